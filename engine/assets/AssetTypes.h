#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"

namespace Engine::Assets
{

// Texts by key, as a locale's string table holds them: a JSON object whose members are texts.
struct StringTable
{
    std::string Address;
    std::map<std::string, std::string, std::less<>> Entries;

    // The text under `key`; null when the table has none.
    const std::string* Find(std::string_view key) const;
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
