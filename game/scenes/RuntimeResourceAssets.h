#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/References.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "game/common/LevelReferences.h"
#include "game/scenes/AudioAssets.h"

// The records the game loads by address at run time besides sprites and templates, and the two
// map records it builds from remote data instead.
namespace Quorvane::Core::DataAssets
{

// The goal kinds of one core level, authored beside its scene, for the briefing window: entry i of
// both lists is one kind, its icon and how many of it the level asks for.
struct GoalsInfoAsset
{
    // One goal kind of the level.
    struct GoalKind
    {
        Engine::Content::AssetRef<Engine::Sprite> Sprite;
        std::int32_t Count = 0;
    };

    std::vector<Engine::Content::AssetRef<Engine::Sprite>> Sprites;
    std::vector<std::int32_t> Counts;

    // The kinds in list order, the two lists paired by index up to the shorter one.
    std::vector<GoalKind> GetGoalKinds() const;
};

// One meta level of the play order: its scene number and how many core levels the player must
// have passed before it opens.
struct LevelInfo
{
    std::int32_t Level = 0;
    std::int32_t RequireCoreLevel = 0;
};

// The play order of the meta levels, authored once for the game. Meta scene numbers are unique
// within the list.
struct MetaLevelMapAsset
{
    // Authored, read by nothing.
    bool Auto = true;
    std::vector<LevelInfo> Levels;

    // The meta level at `index` of the list (its level number is the index); invalid outside it.
    Common::MetaLevelReference GetReferenceForIndex(std::int32_t index) const;
    // The meta level whose scene number is `scene` (the first, should two share it); invalid when
    // none has it.
    Common::MetaLevelReference GetReferenceForScene(std::int32_t scene) const;
};

// A location's core levels: scene numbers in play order. Built from remote data; owns nothing.
// Level numbers run on across the locations of the map: the first level of this location is
// numbered after every level of the locations before it (its start index), so they change when
// the remote order does, while each level's save record, keyed by location and scene number, stays.
class LevelMapAsset
{
public:
    std::string Location;
    std::vector<std::int32_t> Levels;

    // The number of levels of all locations before this one; set by whoever orders the map.
    std::int32_t GetStartIndex() const { return _startIndex; }
    void SetStartIndex(std::int32_t startIndex) { _startIndex = startIndex; }

    // The level at `index` of the list; invalid outside it.
    Common::LevelReference GetReferenceForIndex(std::int32_t index) const;
    // Every level of the list, in play order.
    std::vector<Common::LevelReference> LevelReferences() const;
    // The first position of `level`'s scene number (the location is not compared), or -1.
    std::int32_t GetIndex(const Common::LevelReference& level) const;
    // The level after `level` in this location; invalid for its last level and for a scene number
    // the list does not hold.
    Common::LevelReference GetNextLevelReference(const Common::LevelReference& level) const;

private:
    std::int32_t _startIndex = 0;
};

// The locations of the map in map order. Built from remote data; owns nothing.
struct LocationMapAsset
{
    std::vector<Common::MapReference> MapReferences;

    // The location at `index`; invalid outside the list.
    Common::MapReference GetReferenceForIndex(std::int32_t index) const;
    // The location after the first entry of `reference`'s location; invalid when that is the last
    // entry or the location is not on the map.
    Common::MapReference GetNextReference(const Common::MapReference& reference) const;
};

// Registers the data-asset types above under the "$type" names content uses,
// "Core.DataAssets.GoalsInfoAsset" and "Core.DataAssets.MetaLevelMapAsset" (with
// "Core.DataAssets.LevelInfo"), and the audio assets with them (RegisterAudioAssetTypes: the playlists and
// the sound settings).
void RegisterRuntimeResourceTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Quorvane::Core::DataAssets
