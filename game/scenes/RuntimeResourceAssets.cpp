/*
 * Registers the level and goal records and answers position questions about the authored lists:
 * which entry is at an index, where an entry is, and what follows it. Lookups scan from the front,
 * and the reference getters share one bounds test, so an unknown entry or a step past the end
 * gives an Invalid reference instead of an exception.
 */
#include "game/scenes/RuntimeResourceAssets.h"

#include <algorithm>

namespace Quorvane::Core::DataAssets
{

void RegisterRuntimeResourceTypes(Engine::Data::TypeRegistry& registry)
{
    // Includes the audio records, so a caller of this function does not register them separately.
    RegisterAudioAssetTypes(registry);
    registry.Register<GoalsInfoAsset>("Core.DataAssets.GoalsInfoAsset")
        .Field("Sprites", &GoalsInfoAsset::Sprites)
        .Field("Counts", &GoalsInfoAsset::Counts);
    registry.Register<LevelInfo>("Core.DataAssets.LevelInfo")
        .Field("Level", &LevelInfo::Level)
        .Field("RequireCoreLevel", &LevelInfo::RequireCoreLevel);
    registry.Register<MetaLevelMapAsset>("Core.DataAssets.MetaLevelMapAsset")
        .Field("Auto", &MetaLevelMapAsset::Auto)
        .Field("Levels", &MetaLevelMapAsset::Levels);
}

namespace
{

// Whether `index` is a position of `list`.
template <class List>
bool IsIndexOf(std::int32_t index, const List& list)
{
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    // A list of three accepts 0 to 2 and refuses -1 and 3; an empty list refuses everything.
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

std::vector<GoalsInfoAsset::GoalKind> GoalsInfoAsset::GetGoalKinds() const
{
    std::vector<GoalKind> kinds;
    // The two lists are paired by position and the longer one is cut: three sprites with two
    // counts give two kinds.
    const std::size_t count = std::min(Sprites.size(), Counts.size());
    kinds.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        kinds.push_back({Sprites[i], Counts[i]});
    }
    return kinds;
}

Common::MetaLevelReference MetaLevelMapAsset::GetReferenceForIndex(std::int32_t index) const
{
    if (!IsIndexOf(index, Levels))
    {
        return Common::MetaLevelReference::Invalid();
    }
    // The reference carries the plain list position, without the start offset that LevelMapAsset
    // adds to its own.
    return Common::MetaLevelReference::From(Levels[static_cast<std::size_t>(index)].Level, index);
}

Common::MetaLevelReference MetaLevelMapAsset::GetReferenceForScene(std::int32_t scene) const
{
    for (std::size_t i = 0; i < Levels.size(); ++i)
    {
        // The first match wins, so a scene listed twice is always reported at its lower position.
        if (Levels[i].Level == scene)
        {
            return GetReferenceForIndex(static_cast<std::int32_t>(i));
        }
    }
    return Common::MetaLevelReference::Invalid();
}

Common::LevelReference LevelMapAsset::GetReferenceForIndex(std::int32_t index) const
{
    if (!IsIndexOf(index, Levels))
    {
        return Common::LevelReference::Invalid();
    }
    // `index` is a position in this map, while the reference gets it shifted by _startIndex: with
    // a start of 10, position 1 gives 11.
    return Common::LevelReference::From(Location, Levels[static_cast<std::size_t>(index)],
                                        index + _startIndex);
}

std::vector<Common::LevelReference> LevelMapAsset::LevelReferences() const
{
    std::vector<Common::LevelReference> references;
    references.reserve(Levels.size());
    for (std::size_t i = 0; i < Levels.size(); ++i)
    {
        references.push_back(GetReferenceForIndex(static_cast<std::int32_t>(i)));
    }
    return references;
}

std::int32_t LevelMapAsset::GetIndex(const Common::LevelReference& level) const
{
    for (std::size_t i = 0; i < Levels.size(); ++i)
    {
        // Only the scene number is compared, not the location. The result is a position in Levels
        // without _startIndex, which is what GetReferenceForIndex expects.
        if (Levels[i] == level.SceneNumber)
        {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

Common::LevelReference LevelMapAsset::GetNextLevelReference(const Common::LevelReference& level) const
{
    // With Levels 4, 7, 9, the level of scene 7 is at 1 and leads to position 2, scene 9; scene 9
    // leads to position 3, which is Invalid.
    const std::int32_t index = GetIndex(level);
    // Past the end for the last level; -1 stays -1, not the first position.
    return index < 0 ? Common::LevelReference::Invalid() : GetReferenceForIndex(index + 1);
}

Common::MapReference LocationMapAsset::GetReferenceForIndex(std::int32_t index) const
{
    return IsIndexOf(index, MapReferences) ? MapReferences[static_cast<std::size_t>(index)]
                                           : Common::MapReference::Invalid();
}

Common::MapReference LocationMapAsset::GetNextReference(const Common::MapReference& reference) const
{
    for (std::size_t i = 0; i < MapReferences.size(); ++i)
    {
        if (MapReferences[i].Location == reference.Location)
        {
            // For the last map i + 1 equals the list's size and gives Invalid, the same answer as
            // for a location that is not listed, so callers cannot tell the two apart.
            return GetReferenceForIndex(static_cast<std::int32_t>(i + 1));
        }
    }
    return Common::MapReference::Invalid();
}

}  // namespace Quorvane::Core::DataAssets
