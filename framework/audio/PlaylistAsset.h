#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

namespace Quorvane::Core::DataAssets
{

// An authored list of music tracks (the map's, a level's, the comics'), loaded by address.
struct PlaylistAsset
{
    std::vector<Engine::Audio::AudioClipPtr> Tracks;
};

}  // namespace Quorvane::Core::DataAssets
