/*
 * Turns the raw contents of asset files into engine objects: sprites, sound clips, materials and
 * shaders. The two binary readers look only at header fields, stop at the first fault and answer
 * with null and one message. The two JSON readers share ReadShadingFile, which goes on past a
 * fault to gather the others and gives a result only when it added no error. Nothing is kept
 * between calls, so the readers can be called in any order.
 */
#include "engine/assets/AssetTypes.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

#include "engine/content/ContentParser.h"
#include "engine/render/Texture.h"

namespace Engine::Assets
{

namespace
{

// Reads the most significant byte first. The caller must already have checked that four bytes
// exist from `at` on.
std::uint32_t ReadBigEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
        // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended where
        // char is signed. The bytes 00 00 01 00 give 256.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Walks from the last byte down, so that the byte at `at` ends up lowest: 10 00 (hex) with a count
// of 2 gives 16. `count` is at most 4, the width of the result, and the caller checks the range.
std::uint32_t ReadLittleEndian(std::string_view bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    // The test comes before the decrement, so the unsigned index ends cleanly after 0.
    for (std::size_t i = count; i-- > 0;)
    {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The channels of a colour or a vector, when `value` is an object whose members are all among
// `names` (numbers each); empty otherwise, with `error` set when a member is known but no number.
std::optional<std::array<float, 4>> ReadChannels(const Data::Json& value,
                                                 std::initializer_list<const char*> names,
                                                 std::array<float, 4> channels, std::string& error)
{
    // An empty object would fit a colour and a vector equally well, so it counts as neither.
    if (!value.is_object() || value.empty())
    {
        return std::nullopt;
    }
    for (const auto& [member, channel] : value.items())
    {
        // The position of the member in `names` is also its slot in `channels`: "B" in {R, G, B,
        // A} is slot 2.
        std::size_t index = 0;
        for (const char* name : names)
        {
            if (member == name)
            {
                break;
            }
            ++index;
        }
        // No name matched, so the object has another form. `error` is left as it was, and the
        // caller may try the next form.
        if (index == names.size())
        {
            return std::nullopt;
        }
        if (!channel.is_number())
        {
            error = "A channel is a number";
            return std::nullopt;
        }
        channels[index] = channel.get<float>();
    }
    // Slots that no member named still hold the defaults passed in.
    return channels;
}

// The members of "Properties", read into `properties`; each fault is appended with its path.
void ReadProperties(const std::string& address, const Data::Json& value, ShaderProperties& properties,
                    std::vector<Content::ContentError>& errors)
{
    if (!value.is_object())
    {
        errors.push_back({address, "Properties", "The properties are an object of named values"});
        return;
    }
    for (const auto& [name, property] : value.items())
    {
        // Declared afresh for each property, so a message never carries over to the next one. The
        // forms are tried in turn, and as the colour and vector names share no letter, no object
        // fits both. {"R": 1} becomes the colour (1, 0, 0, 1), since only alpha defaults to 1.
        std::string error;
        if (property.is_number())
        {
            properties.SetFloat(name, property.get<float>());
        }
        else if (const auto color =
                     ReadChannels(property, {"R", "G", "B", "A"}, {0.0f, 0.0f, 0.0f, 1.0f}, error))
        {
            properties.SetColor(name, Color((*color)[0], (*color)[1], (*color)[2], (*color)[3]));
        }
        else if (const auto vector = ReadChannels(property, {"X", "Y", "Z", "W"}, {}, error))
        {
            properties.SetVector(name, Vector4((*vector)[0], (*vector)[1], (*vector)[2], (*vector)[3]));
        }
        else
        {
            // A message from ReadChannels survives the later attempt, so {"R": "x"} is reported as
            // a bad channel and not as an unknown form.
            errors.push_back({address, "Properties." + name,
                              error.empty()
                                  ? "A property is a number, a colour {R, G, B, A} or a vector {X, Y, Z, W}"
                                  : error});
        }
    }
}

// What a material file and a shader file hold alike: a name (the material's shader, the shader's
// own) in the one string member `nameMember`, and an optional "Properties".
struct ShadingFile
{
    std::string Name;
    ShaderProperties Properties;
};

// Reads the members that both file kinds allow. The caller chooses which member holds the name and
// the message for its absence.
std::optional<ShadingFile> ReadShadingFile(const std::string& address, std::string_view text,
                                           const char* nameMember, const char* missingName,
                                           std::vector<Content::ContentError>& errors)
{
    std::string error;
    const std::optional<Data::Json> json = Content::ContentParser::ParseJson(text, error);
    if (!json || !json->is_object())
    {
        errors.push_back({address, "", json ? "The file is a JSON object" : error});
        return std::nullopt;
    }
    // The list may already hold errors from other files, so only its growth during this call
    // counts as failure.
    const std::size_t before = errors.size();
    ShadingFile file;
    for (const auto& [member, value] : json->items())
    {
        if (member == nameMember)
        {
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
            {
                // The loop carries on after a bad name, so faults in later members are reported in
                // the same pass.
                errors.push_back({address, member, "The name is a text that is not empty"});
                continue;
            }
            file.Name = value.get<std::string>();
        }
        else if (member == "Properties")
        {
            ReadProperties(address, value, file.Properties, errors);
        }
        else
        {
            errors.push_back({address, member, "Unknown member '" + member + "'"});
        }
    }
    // Asks the JSON and not file.Name, so a name that is present but wrong is not also reported as
    // missing.
    if (!json->contains(nameMember))
    {
        errors.push_back({address, nameMember, missingName});
    }
    if (errors.size() != before)
    {
        return std::nullopt;
    }
    return file;
}

}  // namespace

std::shared_ptr<const Sprite> ReadPngSprite(const std::string& address, std::string_view bytes, Vector2 pivot,
                                            std::string& error)
{
    // The signature, then the first chunk, which must be the header: length, "IHDR", width, height.
    constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
    // The length test must come first: it covers the 24 bytes up to the end of the height field,
    // and substr throws when its start lies past the end.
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
    // Both casts to int fit, because larger sizes were refused above.
    auto texture = std::make_shared<Texture>(address, static_cast<int>(width), static_cast<int>(height));
    Sprite::Settings settings;
    settings.Name = address;
    settings.TextureRect = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    settings.Pivot = pivot;
    settings.SourceTexture = std::move(texture);
    return std::make_shared<const Sprite>(std::move(settings));
}

// Walks the chunks up to the first data chunk, so the format chunk has to come before it. The
// length is the data size divided by the bytes per sample frame, then by the frames per second.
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
    // Kept optional so that a data chunk of size 0, which gives a clip of length 0, differs from
    // having none.
    std::optional<std::uint64_t> dataSize;
    // Chunks: a four-letter id, a little-endian size, the body padded to an even length.
    std::size_t at = 12;
    while (at + 8 <= bytes.size() && !dataSize)
    {
        const std::string_view id = bytes.substr(at, 4);
        // Held in 64 bits so that adding a size near 2^32 to `body` does not wrap in the bounds
        // test below.
        const std::uint64_t size = ReadLittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt ")
        {
            // The fields read here lie within the first 16 bytes of the body, so a longer format
            // chunk is accepted and its rest skipped.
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
        // An odd body is followed by one padding byte: a body at 20 with size 5 puts the next
        // chunk at 26.
        at = body + size + (size & 1);
    }
    // Also keeps zero out of both divisions below. A file with neither chunk gets this message, as
    // it is tested before the missing data.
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
    // Whole division drops an incomplete last frame. With 176400 bytes, 4 bytes per frame and
    // 44100 Hz, this is 44100 frames, or 1 second.
    const std::uint64_t sampleFrames = *dataSize / blockAlign;
    return std::make_shared<const Audio::AudioClip>(
        Audio::AudioClip{address, static_cast<float>(static_cast<double>(sampleFrames) / frequency)});
}

std::shared_ptr<const Material> ReadMaterial(const std::string& address, std::string_view text,
                                             std::vector<Content::ContentError>& errors)
{
    std::optional<ShadingFile> file =
        ReadShadingFile(address, text, "Shader", "A material names its shader in \"Shader\"", errors);
    if (!file)
    {
        return nullptr;
    }
    // Made non-const so that the properties can still be added; the caller receives it as const.
    auto material = std::make_shared<Material>(std::move(file->Name), address);
    material->AddMissing(file->Properties);
    return material;
}

std::shared_ptr<const Shader> ReadShader(const std::string& address, std::string_view text,
                                         std::vector<Content::ContentError>& errors)
{
    std::optional<ShadingFile> file =
        ReadShadingFile(address, text, "Name", "A shader has its name in \"Name\"", errors);
    if (!file)
    {
        return nullptr;
    }
    return std::make_shared<const Shader>(std::move(file->Name), std::move(file->Properties));
}

}  // namespace Engine::Assets
