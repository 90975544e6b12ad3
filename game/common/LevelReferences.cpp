/*
 * Builds the scene addresses, save keys, log texts and hashes of the reference types. Each address
 * is put together from a fixed folder and the reference's own fields, then passed through
 * WithEnding. Validity is not checked on the way, so an invalid reference still yields text.
 */
#include "game/common/LevelReferences.h"

#include <functional>

namespace Quorvane::Common
{

namespace
{

std::string WithEnding(std::string path)
{
    path += SceneFileEnding;
    return path;
}

}  // namespace

void HashCombine(std::size_t& seed, std::size_t value)
{
    // The shifted copies of the seed make the order of calls matter, and the added constant lets a
    // zero value change a zero seed. Unsigned arithmetic wraps.
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

LevelReference LevelReference::From(std::string location, std::int32_t sceneNumber, std::int32_t levelNumber)
{
    return {std::move(location), sceneNumber, levelNumber};
}

std::string LevelReference::GetKeyForSaveData() const
{
    return Location + "/" + std::to_string(SceneNumber);
}

std::string LevelReference::GetScenePath() const
{
    const std::string scene = std::to_string(SceneNumber);
    // The number names both folder and file: location "forest" with scene 3 gives
    // "Assets/Game/Levels/forest/3/3.scene".
    return WithEnding("Assets/Game/Levels/" + Location + "/" + scene + "/" + scene);
}

std::size_t LevelReference::GetHashCode() const
{
    // Covers the same three fields that equality compares.
    std::size_t seed = std::hash<std::string>{}(Location);
    HashCombine(seed, std::hash<std::int32_t>{}(SceneNumber));
    HashCombine(seed, std::hash<std::int32_t>{}(LevelNumber));
    return seed;
}

std::string LevelReference::ToString() const
{
    return Location + "/" + std::to_string(SceneNumber) + " => " + std::to_string(LevelNumber);
}

std::string MapReference::GetScenePath() const
{
    return WithEnding("Assets/Game/Levels/" + Location + "/map");
}

std::string MetaLevelReference::GetKeyForSaveData() const
{
    // Keyed by level, unlike a core level's key, which uses the scene: scene 2, level 7 gives
    // "META/7", so meta levels sharing a scene have separate keys.
    return "META/" + std::to_string(LevelNumber);
}

std::string MetaLevelReference::GetScenePath() const
{
    const std::string scene = std::to_string(SceneNumber);
    return WithEnding("Assets/Game/MetaLevels/" + scene + "/" + scene);
}

std::string MetaLevelReference::ToString() const
{
    return "META/" + std::to_string(SceneNumber) + " => " + std::to_string(LevelNumber);
}

std::string ComicsReference::GetScenePath() const
{
    const std::string scene = std::to_string(SceneNumber);
    return WithEnding("Assets/Game/Comicses/" + scene + "/" + scene);
}

std::string ComicsReference::ToString() const
{
    return "Comics/" + std::to_string(SceneNumber);
}

std::shared_ptr<EventSceneReference> EventSceneReference::From(std::string scenePath)
{
    // Each call makes a distinct object, so event locations built from two calls with the same
    // path are unequal. A reference created without From stays invalid.
    auto reference = std::make_shared<EventSceneReference>();
    reference->ScenePath = std::move(scenePath);
    reference->_isValid = true;
    return reference;
}

std::string EventSceneReference::GetScenePath() const
{
    // ScenePath is given without the ending and may include folders: "a/b" becomes
    // "Assets/Game/Events/a/b.scene".
    return WithEnding("Assets/Game/Events/" + ScenePath);
}

std::string EventSceneReference::ToString() const
{
    return "EVENT/" + ScenePath;
}

}  // namespace Quorvane::Common
