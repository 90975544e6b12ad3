#pragma once

#include <memory>
#include <string>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/common/LevelReferences.h"
#include "game/scenes/RuntimeResourceAssets.h"

namespace Quorvane::Services
{

// The order of play as the rest of the game asks for it: the map's locations, the levels of each,
// and what comes next. Every query first waits, once per frame, until the orders are loaded (they
// come from remote data); `token` ends that wait as cancelled. A query also ends with a failure
// when the orders could not be built. Main thread only.
class ILevelMapService
{
public:
    virtual ~ILevelMapService() = default;

    // The level list of `location` (exact name); null when the map has no such location.
    virtual Engine::Task<std::shared_ptr<const Core::DataAssets::LevelMapAsset>> GetLevelMapAsset(
        std::string location, Engine::CancellationToken token) = 0;
    // The first location in map order whose saved status is Opened; the map's first location when
    // none is.
    virtual Engine::Task<Common::MapReference> GetNextLocation(Engine::CancellationToken token) = 0;
    // The core level the player should play next; an invalid reference when there is none.
    virtual Engine::Task<Common::LevelReference> GetNextLevel(Engine::CancellationToken token) = 0;
    // The core level that follows `level` in play order, whatever the locations' statuses; an
    // invalid reference after the last level of the last location.
    virtual Engine::Task<Common::LevelReference> GetNextLevel(Common::LevelReference level,
                                                              Engine::CancellationToken token) = 0;
    // The meta level that may be played now, or an invalid reference.
    virtual Engine::Task<Common::MetaLevelReference> GetAvailableMetaLevel(
        Engine::CancellationToken token) = 0;
    // Opens each closed location that directly follows a finished one, in the kept save document
    // only: the change reaches storage with the next write anyone asks for.
    virtual Engine::Task<void> RefreshLocationStatuses(Engine::CancellationToken token) = 0;
};

}  // namespace Quorvane::Services
