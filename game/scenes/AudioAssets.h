#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/TypeRegistry.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/audio/UIAudioService.h"

// The authored records behind the game's sound: ambience playlists and the clips of the interface
// and of a core level. Clips are asset references in the files ({"$asset": "Assets/Game/Sounds/..."})
// and load with the asset that names them.
namespace Quorvane::Core::DataAssets
{

// One sound of an ambience, heard at its own volume times its playlist's.
struct AmbientSound
{
    Engine::Audio::AudioClipPtr Clip;
    float Volume = 1.0f;
};

// A level's or a location's ambience: one of its sounds at a time, at random, every MinDelay to
// MaxDelay seconds. An ambience without sounds is silent.
struct AmbientPlaylistAsset
{
    float MinDelay = 10.0f;
    float MaxDelay = 30.0f;
    float Volume = 0.1f;
    std::vector<AmbientSound> Sounds;
};

// The interface sounds, held by the root scope.
struct CommonUIAudioSettingsAsset
{
    Quorvane::Services::UIAudioService::Settings Settings;
};

// The sounds of a core level, held by the level's scope.
struct CoreGameAudioSettingsAsset
{
    Quorvane::Services::CoreGameAudioService::Settings Settings;
};

// Registers the records above and the music playlist under the "$type" names content uses:
// "Core.DataAssets.PlaylistAsset" (its "Tracks"), "Core.DataAssets.AmbientPlaylistAsset",
// "Core.DataAssets.AmbientSound", "Core.DataAssets.CommonUIAudioSettingsAsset",
// "Core.DataAssets.CoreGameAudioSettingsAsset", and the settings records
// "Services.UIAudioService.Settings" and "Services.CoreGameAudioService.Settings".
void RegisterAudioAssetTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Quorvane::Core::DataAssets
