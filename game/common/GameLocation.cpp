/*
 * Compares, names, addresses and hashes the kinds held in a GameLocation's variant. Scene paths
 * and data hashes go through Match, so each kind supplies its own handler, and a path comes from
 * the reference the kind holds. Comics are recursive: equality and hashing both follow the next
 * location by content, whereas event scenes use pointer identity in both. The two must stay in
 * step for locations to work as hash map keys.
 */
#include "game/common/GameLocation.h"

#include <functional>

namespace Quorvane::Services
{

using namespace LocationKinds;

bool ComicsScene::operator==(const ComicsScene& other) const
{
    if (ComicsReference != other.ComicsReference)
    {
        return false;
    }
    // With at least one pointer null, they are equal only if both are null. Past this check both
    // can be dereferenced.
    if (!NextLocation || !other.NextLocation)
    {
        return NextLocation == other.NextLocation;
    }
    return *NextLocation == *other.NextLocation;
}

std::string GameLocation::KindName(const Variant& value)
{
    // Indexed by the variant's index, so the order must match the alternatives of Variant: Home is
    // 3 in both.
    static constexpr const char* names[] = {"CoreLevel", "MetaLevel",  "Map",
                                            "Home",      "EventScene", "ComicsScene"};
    return names[value.index()];
}

std::string GameLocation::TryGetScenePath() const
{
    return Match(Overloaded{
        [](const CoreLevel& level) { return level.LevelReference.GetScenePath(); },
        [](const MetaLevel& level) { return level.LevelReference.GetScenePath(); },
        [](const Map& map) { return map.MapReference.GetScenePath(); },
        [](const Home&) -> std::string { throw Engine::NotImplementedException(); },
        [](const EventScene& scene)
        {
            // A null reference falls back to a default one, whose empty ScenePath gives
            // "Assets/Game/Events/.scene".
            return scene.EventSceneReference ? scene.EventSceneReference->GetScenePath()
                                             : Common::EventSceneReference().GetScenePath();
        },
        [](const ComicsScene& comics) { return comics.ComicsReference.GetScenePath(); },
    });
}

std::size_t GameLocation::GetHashCode() const
{
    // Seeding with the kind separates kinds whose data hash alike, such as Home's constant 0.
    std::size_t seed = _value.index();
    const std::size_t data = Match(Overloaded{
        [](const CoreLevel& level) { return level.LevelReference.GetHashCode(); },
        [](const MetaLevel& level)
        {
            std::size_t hash = std::hash<std::int32_t>{}(level.LevelReference.SceneNumber);
            Common::HashCombine(hash, std::hash<std::int32_t>{}(level.LevelReference.LevelNumber));
            Common::HashCombine(hash, level.LevelReference.IsValid() ? 1 : 0);
            return hash;
        },
        [](const Map& map) { return std::hash<std::string>{}(map.MapReference.Location); },
        [](const Home&) { return std::size_t{0}; },
        [](const EventScene& scene)
        {
            // By identity, as equality compares them.
            std::size_t hash = std::hash<const void*>{}(scene.EventSceneReference.get());
            Common::HashCombine(hash, std::hash<const void*>{}(scene.Event.get()));
            return hash;
        },
        [](const ComicsScene& comics)
        {
            std::size_t hash = std::hash<std::int32_t>{}(comics.ComicsReference.SceneNumber);
            Common::HashCombine(hash, comics.ComicsReference.IsValid() ? 1 : 0);
            // Hashes the next location's content, not its pointer: two separately allocated but
            // equal next locations must give equal hashes.
            Common::HashCombine(hash, comics.NextLocation ? comics.NextLocation->GetHashCode() : 0);
            return hash;
        },
    });
    Common::HashCombine(seed, data);
    return seed;
}

}  // namespace Quorvane::Services
