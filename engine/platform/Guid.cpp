/*
 * Builds a GUID from four 32-bit draws, overwrites its six fixed bits and writes the bytes as
 * text.
 */
#include "engine/platform/Guid.h"

#include <array>
#include <cstdint>

namespace Engine
{

std::string NewGuid(IRandom& random)
{
    std::array<std::uint8_t, 16> bytes{};
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        if (i % 4 == 0)
        {
            word = random.NextUInt32();
        }
        // Lowest byte first: a word of 0x11223344 fills 44, 33, 22, 11.
        bytes[i] = static_cast<std::uint8_t>(word & 0xFFu);
        word >>= 8;
    }
    // Must follow the fill, which would overwrite it: 0xFF becomes 0x4F here and 0xBF in byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant

    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
        {
            text.push_back('-');
        }
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return text;
}

}  // namespace Engine
