#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentError.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"

namespace Engine::Assets
{

// The text of a file that another module reads itself: a locale's string tables, which the
// localisation module parses (see engine/localization/LocaleFile.h). Loading checks only that the
// text is a JSON object.
struct TextAsset
{
    std::string Address;
    std::string Text;
};

// The sprite of a PNG file: the whole image, its size read from the file's header, with `pivot`,
// over a texture of that size named after the address (the pixels are not kept). Null with `error`
// set for anything that is no PNG.
std::shared_ptr<const Sprite> ReadPngSprite(const std::string& address, std::string_view bytes, Vector2 pivot,
                                            std::string& error);

// The clip of a RIFF/WAVE file, its length worked out from the format and data chunks (the samples
// are not kept). Null with `error` set for anything that is no WAV sound.
Audio::AudioClipPtr ReadWavClip(const std::string& address, std::string_view bytes, std::string& error);

// The material of a ".mat" file, named by its address:
//   {"Shader": "Sprites/Extended", "Properties": {"_Black": {"R": 0, "G": 0, "B": 0}, "_Alpha": 0.5}}
// "Shader" is the name of the shader it draws with, and only a name: a material holds the
// properties its file lists ("Properties", which may be left out), whatever its shader declares.
// A property is a number (a float), a colour {"R", "G", "B", "A"} or a vector {"X", "Y", "Z",
// "W"}; a channel left out is 0, and a colour's alpha 1. Every member the format does not know,
// and every value of the wrong form, is an error appended with its path; null when there is one.
std::shared_ptr<const Material> ReadMaterial(const std::string& address, std::string_view text,
                                             std::vector<Content::ContentError>& errors);

// The shader of a ".shader" file: {"Name": "Sprites/Extended", "Properties": {"_Black": {...}}},
// the properties it declares, each at its default, written as a material's are. Errors as for
// ReadMaterial.
std::shared_ptr<const Shader> ReadShader(const std::string& address, std::string_view text,
                                         std::vector<Content::ContentError>& errors);

}  // namespace Engine::Assets
