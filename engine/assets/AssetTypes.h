#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector2.h"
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

}  // namespace Engine::Assets
