/*
 * Converts between bytes and Base64 text through a 24-bit block: three bytes become four
 * characters, and back. Both directions share one alphabet, in which a character's position is its
 * 6-bit value. Empty input gives empty output either way.
 */
#include "remote-settings/Base64.h"

#include <algorithm>

namespace Quorvane::RemoteSettings::Base64
{
namespace
{

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c)
{
    const std::size_t index = Alphabet.find(c);
    return index == std::string_view::npos ? -1 : static_cast<int>(index);
}

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3)
    {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t block = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (count > 1)
        {
            block |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        }
        if (count > 2)
        {
            block |= bytes[i + 2];
        }
        for (std::size_t k = 0; k < 4; ++k)
        {
            // A group of count bytes fills count + 1 characters and pads the rest: the single byte
            // 0x4D makes the block 0x4D0000 and the text "TQ==".
            text.push_back(k <= count ? Alphabet[(block >> (18 - 6 * k)) & 0x3F] : '=');
        }
    }
    return text;
}

std::optional<Engine::Bytes> Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
    {
        return std::nullopt;
    }
    Engine::Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4)
    {
        const bool last = i + 4 == text.size();
        // Only the end of the last group may hold padding. An "=" anywhere else goes to ValueOf,
        // gives -1 and rejects the text. For "TQ==" the padding is 2, so one byte comes out.
        const std::size_t padding =
            last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::uint32_t block = 0;
        for (std::size_t k = 0; k < 4; ++k)
        {
            const int value = k >= 4 - padding ? 0 : ValueOf(text[i + k]);
            if (value < 0)
            {
                return std::nullopt;
            }
            block = (block << 6) | static_cast<std::uint32_t>(value);
        }
        for (std::size_t k = 0; k < 3 - padding; ++k)
        {
            bytes.push_back(static_cast<std::uint8_t>((block >> (16 - 8 * k)) & 0xFF));
        }
    }
    return bytes;
}

}  // namespace Quorvane::RemoteSettings::Base64
