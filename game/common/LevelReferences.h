#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace Quorvane::Common
{

// The engine's ending of a scene file, appended directly to every scene address.
inline constexpr std::string_view SceneFileEnding = ".scene";

// A core level: the scene it plays in (a location's scene number) and its place in the whole game
// (LevelNumber, counted across locations; several levels may share a scene).
struct LevelReference
{
    // Scene and level numbers run from 0 to this, so that the number shown to the player, one
    // more than the level number, is a number too. A stored reference outside it is refused.
    static constexpr std::int32_t MaxNumber = std::numeric_limits<std::int32_t>::max() - 1;

    std::string Location;
    std::int32_t SceneNumber = 0;
    std::int32_t LevelNumber = 0;

    static LevelReference From(std::string location, std::int32_t sceneNumber, std::int32_t levelNumber);
    static LevelReference Invalid() { return {}; }

    bool IsValid() const { return !Location.empty(); }
    // The number shown to the player.
    std::int32_t DisplayNumber() const { return LevelNumber + 1; }
    // "{Location}/{SceneNumber}": shared by the levels of one scene.
    std::string GetKeyForSaveData() const;
    // "Assets/Game/Levels/{Location}/{SceneNumber}/{SceneNumber}" + the scene ending.
    std::string GetScenePath() const;
    bool Equals(const LevelReference& other) const { return *this == other; }
    std::size_t GetHashCode() const;
    // "{Location}/{SceneNumber} => {LevelNumber}".
    std::string ToString() const;

    bool operator==(const LevelReference&) const = default;
};

// The map of a location.
struct MapReference
{
    std::string Location;

    static MapReference From(std::string location) { return {std::move(location)}; }
    static MapReference Invalid() { return {}; }

    bool IsValid() const { return !Location.empty(); }
    // "Assets/Game/Levels/{Location}/map" + the scene ending.
    std::string GetScenePath() const;

    bool operator==(const MapReference&) const = default;
};

// A meta level; valid only when made by From, whatever its numbers.
class MetaLevelReference
{
public:
    std::int32_t SceneNumber = 0;
    std::int32_t LevelNumber = 0;

    static MetaLevelReference From(std::int32_t sceneNumber, std::int32_t levelNumber)
    {
        MetaLevelReference reference;
        reference.SceneNumber = sceneNumber;
        reference.LevelNumber = levelNumber;
        reference._isValid = true;
        return reference;
    }
    static MetaLevelReference Invalid() { return {}; }

    bool IsValid() const { return _isValid; }
    std::int32_t DisplayNumber() const { return LevelNumber + 1; }
    // "META/{LevelNumber}".
    std::string GetKeyForSaveData() const;
    // "Assets/Game/MetaLevels/{SceneNumber}/{SceneNumber}" + the scene ending.
    std::string GetScenePath() const;
    // "META/{SceneNumber} => {LevelNumber}".
    std::string ToString() const;

    bool operator==(const MetaLevelReference&) const = default;

private:
    bool _isValid = false;
};

// A comics scene; valid only when made by From.
class ComicsReference
{
public:
    std::int32_t SceneNumber = 0;

    static ComicsReference From(std::int32_t sceneNumber)
    {
        ComicsReference reference;
        reference.SceneNumber = sceneNumber;
        reference._isValid = true;
        return reference;
    }
    static ComicsReference Invalid() { return {}; }

    bool IsValid() const { return _isValid; }
    // "Assets/Game/Comicses/{SceneNumber}/{SceneNumber}" + the scene ending.
    std::string GetScenePath() const;
    // "Comics/{SceneNumber}".
    std::string ToString() const;

    bool operator==(const ComicsReference&) const = default;

private:
    bool _isValid = false;
};

// The scene of a timed event. An object: locations compare it by identity.
class EventSceneReference
{
public:
    // A new valid reference.
    static std::shared_ptr<EventSceneReference> From(std::string scenePath);

    bool IsValid() const { return _isValid; }
    // "Assets/Game/Events/{ScenePath}" + the scene ending.
    std::string GetScenePath() const;
    // "EVENT/{ScenePath}".
    std::string ToString() const;

    std::string ScenePath;

private:
    bool _isValid = false;
};

// Mixes `value`'s hash into `seed`.
void HashCombine(std::size_t& seed, std::size_t value);

}  // namespace Quorvane::Common

template <>
struct std::hash<Quorvane::Common::LevelReference>
{
    std::size_t operator()(const Quorvane::Common::LevelReference& value) const
    {
        return value.GetHashCode();
    }
};
