/*
 * Builds the map's play order from remote data and answers queries about it against the save
 * document. Initialize starts the first build and subscribes to reloads; each build goes through
 * RunOrdersBuild, which either swaps in a complete new set of orders or records the failure. The
 * flags, the build counter and the two failure fields together decide whether queries wait, answer
 * or throw. Every public query passes UntilInitialized before it touches the orders or the save,
 * and then runs to its end without suspending again, so a rebuild cannot change the orders under
 * it.
 */
#include "game/map/LevelMapService.h"

#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tasks/TaskCombinators.h"
#include "framework/logging/Log.h"

namespace Quorvane::Services
{

namespace
{

using Common::LevelReference;
using Common::LocationStatus;
using Common::MapReference;
using Common::MetaLevelReference;
using Core::DataAssets::LevelMapAsset;
using Logging::Log;

}  // namespace

void LevelMapService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<LevelMapService>().AsSelf().As<ILevelMapService>();
}

LevelMapService::LevelMapService(std::shared_ptr<GameSaveService> gameSaveService,
                                 std::shared_ptr<RuntimeResourcesService> runtimeResourcesService,
                                 std::shared_ptr<RemoteSettings::RemoteSettingsService> remoteSettingsService)
    : _gameSaveService(std::move(gameSaveService))
    , _runtimeResourcesService(std::move(runtimeResourcesService))
    , _remoteSettingsService(std::move(remoteSettingsService))
{
}

void LevelMapService::Initialize()
{
    CoreObject::Initialize();
    Run([this](Token token) { return InitializeImpl(token); }).Forget();
    // The subscription goes with the service's bag, before `this` does.
    RegisterDisposable(_remoteSettingsService->OnReload().Subscribe(
        [this](Engine::Unit) { Run([this](Token token) { return ReloadRemoteSettings(token); }).Forget(); }));
}

Engine::Task<void> LevelMapService::InitializeImpl(Token token)
{
    co_await _remoteSettingsService->GetInitialized(token);
    RuntimeResourcesService::Handle<Core::DataAssets::MetaLevelMapAsset> meta =
        co_await _runtimeResourcesService->LoadMetaLevelMapAsset(token);
    if (meta == nullptr)
    {
        // The resources service logged why.
        _initializeFailure = std::make_exception_ptr(Engine::InvalidOperationException(
            "The level map has no meta-level order: its asset did not load"));
        LogFailure("The level map could not start", _initializeFailure);
        co_return;
    }
    _metaAssetHandle = meta;
    RegisterDisposable(std::move(meta));
    // A failure to build the orders is recorded, not thrown, so start-up still takes the save
    // document and a later successful reload can make the service ready.
    co_await RunOrdersBuild(false, token);
    _saveObject = co_await _gameSaveService->GetSaveObject(token);
    // Set last, because queries dereference both _metaAssetHandle and _saveObject once IsReady
    // holds.
    _isInitialized = true;
}

Engine::Task<void> LevelMapService::ReloadRemoteSettings(Token token)
{
    Log::Trace("RELOAD REMOTE SETTINGS");
    co_await RunOrdersBuild(true, token);
    // RunOrdersBuild swallows build errors, so success shows only in _ordersFailure; listeners
    // hear nothing of a failed rebuild.
    if (_ordersFailure == nullptr)
    {
        OnReload.OnNext(Engine::Unit{});
    }
}

Engine::Task<void> LevelMapService::RunOrdersBuild(bool isReload, Token token)
{
    // A counter rather than a flag, since builds can overlap: with two running, the first to end
    // leaves 1 and queries keep waiting for the second.
    ++_runningBuilds;
    std::exception_ptr failure;
    try
    {
        // Built into a local and moved in only when complete, with no suspension between the
        // moves, so a failed build leaves the previous orders whole and locations never mismatch
        // their lists.
        Orders orders = co_await BuildOrders(isReload, token);
        _locationMapAssetHandle = std::move(orders.Locations);
        _locationMapAssetHandles = std::move(orders.Levels);
        _ordersBuilt = true;
    }
    catch (const Engine::OperationCanceledException&)
    {
        // Cancellation says nothing about the data, so it leaves _ordersFailure as it was, but the
        // count must still drop or queries would wait forever.
        --_runningBuilds;
        throw;
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    --_runningBuilds;
    // Assigned on success too: the null clears the failure of an earlier build.
    _ordersFailure = failure;
    if (failure != nullptr)
    {
        LogFailure(isReload ? "The level map could not be rebuilt" : "The level map could not be built",
                   failure);
    }
}

Engine::Task<LevelMapService::Orders> LevelMapService::BuildOrders(bool isReload, Token token)
{
    Orders orders;
    orders.Locations = co_await _runtimeResourcesService->LoadLocationMapAsset(token);
    // NextLocation falls back to index 0, so an empty list must never become the orders.
    if (orders.Locations.MapReferences.empty())
    {
        throw Engine::InvalidOperationException("The remote location list names no location");
    }
    if (isReload)
    {
        Log::Trace("First location is: " + orders.Locations.MapReferences.front().Location);
    }
    std::vector<Engine::Task<LevelMapAsset>> loads;
    for (const MapReference& location : orders.Locations.MapReferences)
    {
        loads.push_back(_runtimeResourcesService->LoadLevelMapAsset(location.Location, token));
    }
    // A failed load of one list surfaces here and fails the whole build; no partial map is put in
    // place.
    std::vector<LevelMapAsset> levels = co_await Engine::WhenAll(std::move(loads));
    std::int32_t startIndex = 0;
    for (LevelMapAsset& level : levels)
    {
        // Numbers levels across the whole map: lists of 10, 12 and 8 levels start at 0, 10 and 22.
        level.SetStartIndex(startIndex);
        startIndex += static_cast<std::int32_t>(level.Levels.size());
        orders.Levels.push_back(std::make_shared<LevelMapAsset>(std::move(level)));
    }
    co_return orders;
}

bool LevelMapService::IsReady() const
{
    // All four are needed: _isInitialized covers the meta asset and the save, _ordersBuilt the
    // first successful build, the counter a rebuild in progress, and the failure a bad latest
    // build that left older orders in place.
    return _isInitialized && _ordersBuilt && _runningBuilds == 0 && _ordersFailure == nullptr;
}

std::exception_ptr LevelMapService::Failure() const
{
    if (_initializeFailure != nullptr)
    {
        return _initializeFailure;
    }
    // Hidden while a build runs, so queries wait for its outcome instead of failing on the
    // previous one.
    return _runningBuilds == 0 ? _ordersFailure : nullptr;
}

void LevelMapService::LogFailure(const std::string& what, const std::exception_ptr& failure)
{
    try
    {
        // An exception_ptr cannot be inspected directly; rethrowing it here lets the handlers
        // below reach the message.
        std::rethrow_exception(failure);
    }
    catch (const std::exception& error)
    {
        Log::Error(what + ": " + error.what());
    }
    catch (...)
    {
        Log::Error(what + ": an unknown error");
    }
}

Engine::Task<void> LevelMapService::UntilInitialized(Token token)
{
    return Run(
        [this](Token bound) -> Engine::Task<void>
        {
            co_await Engine::WaitUntil([this] { return IsReady() || Failure() != nullptr; }, bound);
            // The wait ends on either condition, so not being ready here means Failure() is set;
            // rethrow_exception must not be given null.
            if (!IsReady())
            {
                std::rethrow_exception(Failure());
            }
        },
        std::move(token));
}

Engine::Task<std::shared_ptr<const LevelMapAsset>> LevelMapService::GetLevelMapAsset(std::string location,
                                                                                     Token token)
{
    return Run(
        [this,
         location = std::move(location)](Token bound) -> Engine::Task<std::shared_ptr<const LevelMapAsset>>
        {
            co_await UntilInitialized(bound);
            co_return FindLevelMap(location);
        },
        std::move(token));
}

Engine::Task<MapReference> LevelMapService::GetNextLocation(Token token)
{
    return Run(
        [this](Token bound) -> Engine::Task<MapReference>
        {
            co_await UntilInitialized(bound);
            co_return NextLocation();
        },
        std::move(token));
}

Engine::Task<LevelReference> LevelMapService::GetNextLevel(Token token)
{
    return Run(
        [this](Token bound) -> Engine::Task<LevelReference>
        {
            co_await UntilInitialized(bound);
            const MapReference location = NextLocation();
            const std::shared_ptr<const LevelMapAsset> levels = FindLevelMap(location.Location);
            if (levels == nullptr)
            {
                co_return LevelReference::Invalid();
            }
            // Goes by list order, not by count: with levels 1 and 3 of three passed, level 2 is
            // returned.
            for (const LevelReference& level : levels->LevelReferences())
            {
                if (!_saveObject->LevelData.IsLevelPassed(level))
                {
                    co_return level;
                }
            }
            co_return FirstLevelAfter(location);
        },
        std::move(token));
}

Engine::Task<LevelReference> LevelMapService::GetNextLevel(LevelReference level, Token token)
{
    return Run(
        [this, level = std::move(level)](Token bound) -> Engine::Task<LevelReference>
        {
            co_await UntilInitialized(bound);
            const std::shared_ptr<const LevelMapAsset> levels = FindLevelMap(level.Location);
            if (levels == nullptr)
            {
                throw Engine::ArgumentException("The level's location is not on the map: " +
                                                level.ToString());
            }
            // Invalid past the location's last level, where play moves to the next location's
            // first one.
            const LevelReference next = levels->GetNextLevelReference(level);
            co_return next.IsValid() ? next : FirstLevelAfter(MapReference::From(level.Location));
        },
        std::move(token));
}

Engine::Task<MetaLevelReference> LevelMapService::GetAvailableMetaLevel(Token token)
{
    return Run(
        [this](Token bound) -> Engine::Task<MetaLevelReference>
        {
            co_await UntilInitialized(bound);
            const Core::DataAssets::MetaLevelMapAsset& meta = *_metaAssetHandle->Object();
            const std::int32_t won = _saveObject->MetaLevelData.PassedLevelCount;
            // A negative count only comes from a damaged save; it opens nothing.
            if (won < 0 || static_cast<std::size_t>(won) >= meta.Levels.size())
            {
                co_return MetaLevelReference::Invalid();
            }
            // The count of won levels doubles as the index of the next: after two wins this is
            // Levels[2], the third entry.
            const Core::DataAssets::LevelInfo& next = meta.Levels[static_cast<std::size_t>(won)];
            // The requirement is inclusive: a RequireCoreLevel of 15 holds back 14 passed levels
            // and lets 15 through.
            if (_saveObject->LevelData.PassedLevelCount < next.RequireCoreLevel)
            {
                co_return MetaLevelReference::Invalid();
            }
            co_return meta.GetReferenceForScene(next.Level);
        },
        std::move(token));
}

Engine::Task<void> LevelMapService::RefreshLocationStatuses(Token token)
{
    return Run(
        [this](Token bound) -> Engine::Task<void>
        {
            co_await UntilInitialized(bound);
            Common::LevelData& levelData = _saveObject->LevelData;
            // Anything but Finished works as a start: the first location has no predecessor and so
            // must not open.
            LocationStatus previous = LocationStatus::Opened;
            for (const MapReference& location : _locationMapAssetHandle.MapReferences)
            {
                const LocationStatus status = levelData.GetLocationStatus(location.Location);
                if (status == LocationStatus::Closed && previous == LocationStatus::Finished)
                {
                    levelData.SetLocationStatus(location.Location, LocationStatus::Opened);
                    // Recording the new status stops the chain: Finished, Closed, Closed becomes
                    // Finished, Opened, Closed.
                    previous = LocationStatus::Opened;
                }
                else
                {
                    previous = status;
                }
            }
        },
        std::move(token));
}

// The result shares ownership, so a list a caller holds outlives a rebuild, which replaces the
// assets and does not alter them.
std::shared_ptr<const LevelMapAsset> LevelMapService::FindLevelMap(const std::string& location) const
{
    for (const auto& levels : _locationMapAssetHandles)
    {
        if (levels->Location == location)
        {
            return levels;
        }
    }
    return nullptr;
}

MapReference LevelMapService::NextLocation() const
{
    for (const MapReference& location : _locationMapAssetHandle.MapReferences)
    {
        if (_saveObject->LevelData.GetLocationStatus(location.Location) == LocationStatus::Opened)
        {
            return location;
        }
    }
    return _locationMapAssetHandle.GetReferenceForIndex(0);
}

LevelReference LevelMapService::FirstLevelAfter(const MapReference& location) const
{
    const MapReference next = _locationMapAssetHandle.GetNextReference(location);
    if (!next.IsValid())
    {
        return LevelReference::Invalid();
    }
    const std::shared_ptr<const LevelMapAsset> levels = FindLevelMap(next.Location);
    return levels != nullptr ? levels->GetReferenceForIndex(0) : LevelReference::Invalid();
}

}  // namespace Quorvane::Services
