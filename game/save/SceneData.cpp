/*
 * Keeps two maps under one key, the location's scene path, so texts and boosters are stored,
 * looked up and erased alike. Reads hand out copies, which a caller can keep while the maps
 * change.
 */
#include "game/save/SceneData.h"

#include "engine/data/TypeRegistry.h"

namespace Quorvane::Common
{

void SceneData::SetSceneData(const Services::GameLocation& location, Texts data)
{
    _data.Set(location.TryGetScenePath(), std::move(data));
}

std::optional<SceneData::Texts> SceneData::GetSceneData(const Services::GameLocation& location) const
{
    const Texts* texts = _data.Find(location.TryGetScenePath());
    return texts != nullptr ? std::optional<Texts>(*texts) : std::nullopt;
}

void SceneData::SetSceneUsedBoosters(const Services::GameLocation& location,
                                     std::vector<DataObjects::FromBalancy::BoosterType> boosters)
{
    _boosterData[location.TryGetScenePath()] = std::move(boosters);
}

std::optional<std::vector<DataObjects::FromBalancy::BoosterType>> SceneData::GetSceneUsedBoosters(
    const Services::GameLocation& location) const
{
    // Unlike the operator[] used for storing, find adds no entry. A location stored with an empty
    // list gives back an empty vector, one never stored gives nullopt.
    const auto found = _boosterData.find(location.TryGetScenePath());
    return found != _boosterData.end() ? std::optional(found->second) : std::nullopt;
}

void SceneData::ClearSceneDataAndRecoverLevel(const Services::GameLocation& location)
{
    // Resolved before the first erase: if this throws, the texts, the boosters and
    // RecoverCoreLevel are all still as they were.
    const std::string key = location.TryGetScenePath();
    _data.Erase(key);
    _boosterData.erase(key);
    RecoverCoreLevel = LevelReference::Invalid();
}

void SceneData::RegisterType(Engine::Data::TypeRegistry& registry)
{
    registry.Register<SceneData>("Common.SceneData")
        .Field("_data", &SceneData::_data)
        .Field("RecoverCoreLevel", &SceneData::RecoverCoreLevel);
}

}  // namespace Quorvane::Common
