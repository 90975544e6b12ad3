#include "engine/assets/AssetTypes.h"

#include <cstdint>
#include <optional>

#include "engine/render/Texture.h"

namespace Engine::Assets
{

namespace
{

std::uint32_t ReadBigEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::uint32_t ReadLittleEndian(std::string_view bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = count; i-- > 0;)
    {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

}  // namespace

std::shared_ptr<const Sprite> ReadPngSprite(const std::string& address, std::string_view bytes, Vector2 pivot,
                                            std::string& error)
{
    // The signature, then the first chunk, which must be the header: length, "IHDR", width, height.
    constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || bytes.substr(0, 8) != Signature || bytes.substr(12, 4) != "IHDR")
    {
        error = "The file is not a PNG image";
        return nullptr;
    }
    const std::uint32_t width = ReadBigEndian32(bytes, 16);
    const std::uint32_t height = ReadBigEndian32(bytes, 20);
    // The format bounds both by 2^31 - 1.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
    {
        error = "The PNG header gives no valid size";
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(address, static_cast<int>(width), static_cast<int>(height));
    Sprite::Settings settings;
    settings.Name = address;
    settings.TextureRect = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    settings.Pivot = pivot;
    settings.SourceTexture = std::move(texture);
    return std::make_shared<const Sprite>(std::move(settings));
}

Audio::AudioClipPtr ReadWavClip(const std::string& address, std::string_view bytes, std::string& error)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    {
        error = "The file is not a WAV sound";
        return nullptr;
    }
    std::uint32_t channels = 0;  // checked only: the clip keeps its length
    std::uint32_t frequency = 0;
    std::uint32_t blockAlign = 0;
    std::optional<std::uint64_t> dataSize;
    // Chunks: a four-letter id, a little-endian size, the body padded to an even length.
    std::size_t at = 12;
    while (at + 8 <= bytes.size() && !dataSize)
    {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = ReadLittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt ")
        {
            if (size < 16 || body + 16 > bytes.size())
            {
                error = "The WAV format chunk is truncated";
                return nullptr;
            }
            channels = ReadLittleEndian(bytes, body + 2, 2);
            frequency = ReadLittleEndian(bytes, body + 4, 4);
            blockAlign = ReadLittleEndian(bytes, body + 12, 2);
        }
        else if (id == "data")
        {
            if (body + size > bytes.size())
            {
                error = "The WAV data chunk is truncated";
                return nullptr;
            }
            dataSize = size;
        }
        at = body + size + (size & 1);
    }
    if (channels == 0 || frequency == 0 || frequency > 0x7fffffffu || blockAlign == 0)
    {
        error = "The WAV file has no valid format chunk before its data";
        return nullptr;
    }
    if (!dataSize)
    {
        error = "The WAV file has no data chunk";
        return nullptr;
    }
    const std::uint64_t sampleFrames = *dataSize / blockAlign;
    return std::make_shared<const Audio::AudioClip>(
        Audio::AudioClip{address, static_cast<float>(static_cast<double>(sampleFrames) / frequency)});
}

}  // namespace Engine::Assets
