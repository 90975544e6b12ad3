/*
 * Keeps a status for each location and drives the downloads that change it; the status map is the
 * one state that starting, waiting and asking share. PreloadLocation marks the location,
 * RunPreload awaits Download and writes the outcome, and WaitIfPreloading polls the map until the
 * mark is gone. The mark has to be set before the work starts and replaced however the work ends,
 * or a repeated call would start a second download and a wait would not finish. Work that spans
 * frames goes through Run, which supplies the cancellation token.
 */
#include "game/scenes/ScenePreloadService.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/LoopAwaitables.h"
#include "engine/tasks/TaskCombinators.h"
#include "framework/logging/Log.h"

namespace Quorvane::Services
{

namespace
{

// Text for the log. Kinds other than home and core levels carry their scene path in brackets,
// which tells apart two locations of the same kind.
std::string LocationText(const GameLocation& location)
{
    if (location.Is<LocationKinds::CoreLevel>())
    {
        return location.As<LocationKinds::CoreLevel>().ToString();
    }
    if (location.Is<LocationKinds::Home>())
    {
        return location.KindName();
    }
    return location.KindName() + " (" + location.TryGetScenePath() + ")";
}

}  // namespace

void ScenePreloadService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<ScenePreloadService>().AsSelf();
}

ScenePreloadService::ScenePreloadService(std::shared_ptr<ILevelMapService> levelMapService,
                                         std::shared_ptr<RuntimeResourcesService> runtimeResourcesService,
                                         std::shared_ptr<Engine::Assets::AssetSystem> assets)
    : _levelMapService(std::move(levelMapService))
    , _runtimeResourcesService(std::move(runtimeResourcesService))
    , _assets(std::move(assets))
{
}

Engine::Task<void> ScenePreloadService::PreloadLocation(const GameLocation& location)
{
    if (GetStatus(location) != EStatus::None)
    {
        return Engine::CompletedTask();
    }
    // Set before Run: a call made meanwhile then finds Preloading and starts nothing, and a
    // preload that finishes at once, as that of home can, does not get its Loaded overwritten.
    SetStatus(location, EStatus::Preloading);
    // The location is copied, as the caller's reference may end before the download does.
    return Run([this, location](Engine::CancellationToken token) { return RunPreload(location, token); });
}

Engine::Task<void> ScenePreloadService::RunPreload(GameLocation location, Engine::CancellationToken token)
{
    std::exception_ptr failure;
    try
    {
        co_await Download(location, token);
    }
    catch (...)
    {
        // Cancellation is caught here too, so a cancelled preload also returns to None and can be
        // tried again.
        failure = std::current_exception();
    }
    if (failure != nullptr)
    {
        // Left at Preloading, every later load of the location would wait for good.
        SetStatus(location, EStatus::None);
        std::rethrow_exception(failure);
    }
    SetStatus(location, EStatus::Loaded);
}

Engine::Task<void> ScenePreloadService::Download(const GameLocation& location,
                                                 Engine::CancellationToken token)
{
    if (location.Is<LocationKinds::Home>())
    {
        return Engine::CompletedTask();
    }
    if (location.Is<LocationKinds::CoreLevel>())
    {
        // Refers into the location held by RunPreload's frame. Both steps take their arguments by
        // value, so their coroutines do not rely on this reference.
        const Common::LevelReference& level = location.As<LocationKinds::CoreLevel>().LevelReference;
        std::vector<Engine::Task<void>> steps;
        steps.push_back(DownloadScene(_assets, level.GetScenePath()));
        // Goals that fail to load give an empty handle and no exception, so they do not fail the
        // preload, while an exception from the scene download does.
        steps.push_back(LoadGoals(_runtimeResourcesService, level, std::move(token)));
        return Engine::WhenAll(std::move(steps));
    }
    return DownloadScene(_assets, location.TryGetScenePath());
}

Engine::Task<void> ScenePreloadService::DownloadScene(std::shared_ptr<Engine::Assets::AssetSystem> assets,
                                                      std::string address)
{
    std::vector<std::string> keys{std::move(address)};
    const Engine::Assets::DownloadOperation download = assets->DownloadDependenciesAsync(std::move(keys));
    co_await download;
}

Engine::Task<void> ScenePreloadService::LoadGoals(std::shared_ptr<RuntimeResourcesService> resources,
                                                  Common::LevelReference level,
                                                  Engine::CancellationToken token)
{
    // Loading them once puts them in the cache; they are not kept.
    const auto goals = co_await resources->LoadGoalsInfo(level, token);
    if (goals != nullptr)
    {
        goals->Dispose();
    }
}

void ScenePreloadService::PreloadNextLevel()
{
    Run(
        [this](Engine::CancellationToken token) -> Engine::Task<void>
        {
            const Common::LevelReference next = co_await _levelMapService->GetNextLevel(token);
            if (next.IsValid())
            {
                // Runs as work of its own, so the outer task ends without waiting for the
                // download. A level already Preloading or Loaded is left alone by PreloadLocation.
                PreloadLocation(GameLocation::Core(next)).Forget();
            }
        })
        .Forget();
}

ScenePreloadService::EStatus ScenePreloadService::GetStatus(const GameLocation& location) const
{
    // Looked up with find, since operator[] would add an entry for each location merely asked
    // about. A location never seen reads as None, the same as one whose preload failed.
    const auto found = _status.find(location);
    return found == _status.end() ? EStatus::None : found->second;
}

Engine::Task<void> ScenePreloadService::WaitIfPreloading(const GameLocation& location)
{
    if (!IsPreloading(location))
    {
        return Engine::CompletedTask();
    }
    return Run(
        [this, location](Engine::CancellationToken token) -> Engine::Task<void>
        {
            // Failure ends the wait as well, since it sets None. A caller that needs to know
            // whether the files arrived has to ask IsPreloaded afterwards.
            auto preloading = [this, &location] { return IsPreloading(location); };
            co_await Engine::WaitWhile(std::move(preloading), token, Engine::EPhase::Update);
        });
}

void ScenePreloadService::SetStatus(const GameLocation& location, EStatus status)
{
    // Adds the entry on first use. Entries are not erased; a failure overwrites the status with
    // None.
    _status[location] = status;
    Logging::Log::Info("Preloading status of: " + LocationText(location) + " is " + ToString(status));
}

const char* ToString(ScenePreloadService::EStatus status)
{
    switch (status)
    {
        case ScenePreloadService::EStatus::None:
            return "None";
        case ScenePreloadService::EStatus::Preloading:
            return "Preloading";
        case ScenePreloadService::EStatus::Loaded:
            return "Loaded";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new enumerator is left out.
    return "Unknown";
}

}  // namespace Quorvane::Services
