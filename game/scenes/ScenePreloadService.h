#pragma once

#include <memory>
#include <unordered_map>

#include "engine/assets/AssetSystem.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreObject.h"
#include "game/common/GameLocation.h"
#include "game/map/ILevelMapService.h"
#include "game/scenes/RuntimeResourcesService.h"

namespace Quorvane::Services
{

// Downloads, by location, everything a location's scene depends on, so that a later load of the
// scene finds it in place. A location goes None -> Preloading -> Loaded and is not downloaded
// again once Loaded; a preload that fails puts it back to None, so the location's loads are not
// held up and a later preload tries again. Locations are keys by value (an event scene by its
// reference object). Every status change is logged at Info. Root-scope singleton; main thread
// only.
class ScenePreloadService final : public Core::CoreObject
{
public:
    enum class EStatus
    {
        None = 0,
        Preloading = 1,
        Loaded = 2,
    };

    using Dependencies =
        Engine::DI::Deps<ILevelMapService, RuntimeResourcesService, Engine::Assets::AssetSystem>;

    // A singleton of the root scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    ScenePreloadService(std::shared_ptr<ILevelMapService> levelMapService,
                        std::shared_ptr<RuntimeResourcesService> runtimeResourcesService,
                        std::shared_ptr<Engine::Assets::AssetSystem> assets);

    // Ends when the download ends, failing with its failure. A location already Preloading or
    // Loaded gets a completed task and starts nothing. A core level also loads (and drops) its goal
    // definitions; home has nothing to download and is Loaded at once.
    Engine::Task<void> PreloadLocation(const GameLocation& location);
    // Preloads the next core level, if there is one; nothing waits for it.
    void PreloadNextLevel();

    bool IsPreloading(const GameLocation& location) const
    {
        return GetStatus(location) == EStatus::Preloading;
    }
    bool IsPreloaded(const GameLocation& location) const { return GetStatus(location) == EStatus::Loaded; }
    EStatus GetStatus(const GameLocation& location) const;

    // Ends at once when `location` is not Preloading, otherwise at the first frame's update that
    // finds it no longer is.
    Engine::Task<void> WaitIfPreloading(const GameLocation& location);

private:
    Engine::Task<void> RunPreload(GameLocation location, Engine::CancellationToken token);
    static Engine::Task<void> DownloadScene(std::shared_ptr<Engine::Assets::AssetSystem> assets,
                                            std::string address);
    static Engine::Task<void> LoadGoals(std::shared_ptr<RuntimeResourcesService> resources,
                                        Common::LevelReference level, Engine::CancellationToken token);
    Engine::Task<void> Download(const GameLocation& location, Engine::CancellationToken token);
    void SetStatus(const GameLocation& location, EStatus status);

    std::shared_ptr<ILevelMapService> _levelMapService;
    std::shared_ptr<RuntimeResourcesService> _runtimeResourcesService;
    std::shared_ptr<Engine::Assets::AssetSystem> _assets;
    std::unordered_map<GameLocation, EStatus> _status;
};

const char* ToString(ScenePreloadService::EStatus status);

}  // namespace Quorvane::Services
