#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "game/start-up/AudioAssets.h"
#include "game/start-up/LevelReferences.h"

// The records the game loads by address at run time besides sprites and templates, and the two
// map records it builds from remote data instead.
namespace Quorvane::Services
{

// The level resources a player delivers; the names are part of the icon addresses.
enum class EResourceType
{
    Food,
    Materials,
    Pie,
    Water,
    MagicDust,
    Dust,
    MagicLock,
    Potion,
};

// The member name as declared ("MagicDust"); the number in decimal for a value without a member.
std::string ToString(EResourceType type);

}  // namespace Quorvane::Services

namespace Quorvane::Core::DataAssets
{

// The goal definitions of one level scene, authored beside the scene.
struct GoalsInfoAsset
{
};

// The play order of the meta levels, authored once for the game.
struct MetaLevelMapAsset
{
};

// A location's core levels: scene numbers in play order. Built from remote data; owns nothing.
struct LevelMapAsset
{
    std::string Location;
    std::vector<std::int32_t> Levels;
};

// The locations of the map in map order. Built from remote data; owns nothing.
struct LocationMapAsset
{
    std::vector<Common::MapReference> MapReferences;
};

// Registers the data-asset types above under the "$type" names content uses,
// "DataAssets.GoalsInfoAsset" and "DataAssets.MetaLevelMapAsset", and the audio assets with them
// (RegisterAudioAssetTypes: the playlists and the sound settings).
void RegisterRuntimeResourceTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Quorvane::Core::DataAssets
