#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreObject.h"
#include "game/data/RemoteSettingsService.h"
#include "game/map/ILevelMapService.h"
#include "game/save/GameSaveService.h"
#include "game/save/SaveObject.h"
#include "game/scenes/RuntimeResourceAssets.h"
#include "game/scenes/RuntimeResourcesService.h"

namespace Quorvane::Services
{

// The order of play: the map's locations (remote LocationsList), the levels of each (the first
// LevelLists row of the location), the level numbers running on across locations, and the meta
// levels (the authored MetaLevelMapAsset). Progress is read from the save document; the service
// writes location statuses only in RefreshLocationStatuses.
//
// At start it waits for the remote data, loads the meta-level asset (held for the service's
// life), builds the orders and takes the save document. On every remote-data reload it builds
// the orders again; queries that arrive meanwhile wait for the rebuild, and OnReload fires after
// it. Builds that overlap are not held back: the one that ends last decides the orders.
//
// Data that cannot make an order (no location list, an empty one, a location without a level
// list) or a meta-level asset that does not load is logged at Error, and every query waiting
// then, or arriving later, ends with that failure instead of waiting; a later reload that builds
// the orders makes the service answer again (a missing meta-level asset is never reloaded).
//
// A root-scope singleton; its work ends with its dispose token. Main thread only.
class LevelMapService final : public Core::CoreObject, public ILevelMapService
{
public:
    using Token = Engine::CancellationToken;
    using Dependencies =
        Engine::DI::Deps<GameSaveService, RuntimeResourcesService, RemoteSettings::RemoteSettingsService>;

    // A singleton of the root scope, as itself and as the level map of the other areas.
    static void Install(Engine::DI::ContainerBuilder& builder);

    LevelMapService(std::shared_ptr<GameSaveService> gameSaveService,
                    std::shared_ptr<RuntimeResourcesService> runtimeResourcesService,
                    std::shared_ptr<RemoteSettings::RemoteSettingsService> remoteSettingsService);

    // Starts the first build without waiting and rebuilds on every remote-data reload.
    void Initialize() override;

    // Completes at the first frame update that finds the orders ready; fails with the build's
    // failure when they cannot be built, and ends cancelled with `token` or the service's end.
    Engine::Task<void> UntilInitialized(Token token);

    Engine::Task<std::shared_ptr<const Core::DataAssets::LevelMapAsset>> GetLevelMapAsset(
        std::string location, Token token) override;
    Engine::Task<Common::MapReference> GetNextLocation(Token token) override;
    // The first level of the next location that the save does not record as passed; when all are,
    // the first level of the location after it on the map, whether passed or not.
    Engine::Task<Common::LevelReference> GetNextLevel(Token token) override;
    // Throws ArgumentException when `level`'s location is not on the map. A scene number its
    // location does not hold counts as that location's last level.
    Engine::Task<Common::LevelReference> GetNextLevel(Common::LevelReference level, Token token) override;
    // The meta level after those won, once enough core levels are passed: meta levels open strictly
    // in list order, one at a time.
    Engine::Task<Common::MetaLevelReference> GetAvailableMetaLevel(Token token) override;
    // Opens a Closed location that directly follows a Finished one; the first location never
    // changes, and an opened location opens no further one in the same pass.
    Engine::Task<void> RefreshLocationStatuses(Token token) override;

    // Fires after each rebuild on a reload; whoever rewrites saved progress (the level cheat) fires
    // it too, so that views showing the order refresh.
    Engine::Subject<Engine::Unit> OnReload;

private:
    struct Orders
    {
        Core::DataAssets::LocationMapAsset Locations;
        std::vector<std::shared_ptr<Core::DataAssets::LevelMapAsset>> Levels;
    };

    Engine::Task<void> InitializeImpl(Token token);
    Engine::Task<void> ReloadRemoteSettings(Token token);
    // Builds the orders and puts them in place, or records why it could not; counted in
    // _runningBuilds while it runs.
    Engine::Task<void> RunOrdersBuild(bool isReload, Token token);
    Engine::Task<Orders> BuildOrders(bool isReload, Token token);

    bool IsReady() const;
    // Why queries fail now; null while they may still be answered.
    std::exception_ptr Failure() const;
    static void LogFailure(const std::string& what, const std::exception_ptr& failure);

    std::shared_ptr<const Core::DataAssets::LevelMapAsset> FindLevelMap(const std::string& location) const;
    Common::MapReference NextLocation() const;
    // The first level of the location after `location` on the map; invalid when there is none.
    Common::LevelReference FirstLevelAfter(const Common::MapReference& location) const;

    std::shared_ptr<GameSaveService> _gameSaveService;
    std::shared_ptr<RuntimeResourcesService> _runtimeResourcesService;
    // True once the first pass held the meta-level asset and the save document.
    bool _isInitialized = false;
    Core::DataAssets::LocationMapAsset _locationMapAssetHandle;
    // One per location, in location order.
    std::vector<std::shared_ptr<Core::DataAssets::LevelMapAsset>> _locationMapAssetHandles;
    RuntimeResourcesService::Handle<Core::DataAssets::MetaLevelMapAsset> _metaAssetHandle;
    std::shared_ptr<Common::SaveObject> _saveObject;
    std::shared_ptr<RemoteSettings::RemoteSettingsService> _remoteSettingsService;
    int _runningBuilds = 0;
    bool _ordersBuilt = false;
    // Of the build that ended last; cleared by one that succeeds.
    std::exception_ptr _ordersFailure;
    // Of the meta-level asset, which nothing loads again.
    std::exception_ptr _initializeFailure;
};

}  // namespace Quorvane::Services
