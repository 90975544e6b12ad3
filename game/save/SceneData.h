#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/OrderedMap.h"
#include "game/common/GameLocation.h"
#include "game/common/LevelReferences.h"
#include "game/data/DataObjects.h"

namespace Engine::Data
{
class TypeRegistry;
}

namespace Quorvane::Common
{

// The saved state of an interrupted core level: per scene address, the text of every object of
// the level that keeps state, by its key; and which level is to be resumed.
//
// Every operation takes a location and files under its scene address (GameLocation::
// TryGetScenePath), so each throws Engine::NotImplementedException for home. The record never
// writes by itself.
class SceneData
{
public:
    using Texts = Engine::Data::OrderedMap<std::string, std::string>;

    // The core level to resume; invalid when nothing is interrupted.
    LevelReference RecoverCoreLevel;

    // Replaces all texts stored for the location.
    void SetSceneData(const Services::GameLocation& location, Texts data);
    // None when the location has no texts.
    std::optional<Texts> GetSceneData(const Services::GameLocation& location) const;
    // The boosters used at the level's start. Kept in memory only: after a restart there are none.
    void SetSceneUsedBoosters(const Services::GameLocation& location,
                              std::vector<DataObjects::FromBalancy::BoosterType> boosters);
    std::optional<std::vector<DataObjects::FromBalancy::BoosterType>> GetSceneUsedBoosters(
        const Services::GameLocation& location) const;
    // Forgets the location's texts and used boosters and invalidates RecoverCoreLevel: nothing is
    // left to resume.
    void ClearSceneDataAndRecoverLevel(const Services::GameLocation& location);

    // Declares the stored members ("_data", "RecoverCoreLevel") with the registry.
    static void RegisterType(Engine::Data::TypeRegistry& registry);

private:
    Engine::Data::OrderedMap<std::string, Texts> _data;
    std::map<std::string, std::vector<DataObjects::FromBalancy::BoosterType>, std::less<>> _boosterData;
};

}  // namespace Quorvane::Common
