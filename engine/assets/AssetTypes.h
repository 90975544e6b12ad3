#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace Engine::Assets
{

// An image asset as the game reads it back: its size in pixels, read from the file's header,
// and the pivot the catalogue gives it (the centre by default). Shared read-only by whoever
// loaded it; the pixels themselves are not kept.
struct Sprite
{
    std::string Address;
    int Width = 0;
    int Height = 0;
    Vector2 Pivot{0.5f, 0.5f};

    // A PNG's size from its header; empty with `error` set for anything else.
    static std::optional<Sprite> FromPng(std::string address, std::string_view bytes, Vector2 pivot,
                                         std::string& error);
};

// A sound asset: its format and length, read from the WAV file's header. The samples are not
// kept.
struct AudioClip
{
    std::string Address;
    int Channels = 0;
    int Frequency = 0;
    std::int64_t SampleFrames = 0;
    // In seconds.
    float Length = 0.0f;

    // A RIFF/WAVE file's format and data length; empty with `error` set for anything else.
    static std::optional<AudioClip> FromWav(std::string address, std::string_view bytes, std::string& error);
};

// Texts by key, as a locale's string table holds them: a JSON object whose members are texts.
struct StringTable
{
    std::string Address;
    std::map<std::string, std::string, std::less<>> Entries;

    // The text under `key`; null when the table has none.
    const std::string* Find(std::string_view key) const;
};

}  // namespace Engine::Assets
