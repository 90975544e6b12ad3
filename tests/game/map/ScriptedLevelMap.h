#pragma once

#include <memory>
#include <string>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/map/ILevelMapService.h"

namespace Quorvane::Testing
{

// A level map that answers at once with what the test set: the next core level and the next
// location (none of each unless set), counting the next-location queries. It knows no level lists
// and no meta levels, and refreshing the location statuses does nothing.
class ScriptedLevelMap final : public Services::ILevelMapService
{
public:
    Common::LevelReference Next;
    Common::MapReference NextLocation;
    int NextLocationQueries = 0;

    Engine::Task<std::shared_ptr<const Core::DataAssets::LevelMapAsset>> GetLevelMapAsset(
        std::string, Engine::CancellationToken) override
    {
        return Engine::Task<std::shared_ptr<const Core::DataAssets::LevelMapAsset>>::FromResult(nullptr);
    }
    Engine::Task<Common::MapReference> GetNextLocation(Engine::CancellationToken) override
    {
        ++NextLocationQueries;
        return Engine::Task<Common::MapReference>::FromResult(NextLocation);
    }
    Engine::Task<Common::LevelReference> GetNextLevel(Engine::CancellationToken) override
    {
        return Engine::Task<Common::LevelReference>::FromResult(Next);
    }
    Engine::Task<Common::LevelReference> GetNextLevel(Common::LevelReference,
                                                      Engine::CancellationToken) override
    {
        return Engine::Task<Common::LevelReference>::FromResult(Common::LevelReference::Invalid());
    }
    Engine::Task<Common::MetaLevelReference> GetAvailableMetaLevel(Engine::CancellationToken) override
    {
        return Engine::Task<Common::MetaLevelReference>::FromResult(Common::MetaLevelReference::Invalid());
    }
    Engine::Task<void> RefreshLocationStatuses(Engine::CancellationToken) override
    {
        return Engine::CompletedTask();
    }
};

}  // namespace Quorvane::Testing
