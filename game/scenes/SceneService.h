#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/assets/AssetSystem.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreObject.h"
#include "game/common/GameLocation.h"
#include "game/common/GlobalContextService.h"
#include "game/map/ILevelMapService.h"
#include "game/scenes/SceneLoadProgress.h"
#include "game/scenes/ScenePreloadService.h"

namespace Quorvane::UI
{
class RootWindowManager;
}

namespace Quorvane::Services
{

// Every scene change after start-up: turns a location into a load of its scene that replaces the
// open scenes, makes the location current before the scene exists (so the new scene's scope and
// services see it while they are built), keeps the loader window up over the change, waits for a
// running download of the same location, and answers a failed load with a dialogue that retries
// or falls back to the map.
//
// Loads are not serialised: two may run at once and the later scene load replaces the earlier.
// Root-scope singleton; main thread only.
class SceneService final : public Core::CoreObject
{
public:
    static constexpr const char* LogTag = "SceneLoading";

    using ProgressHandle = SceneLoadProgress;

    using Dependencies = Engine::DI::Deps<GlobalContextService, UI::RootWindowManager, ILevelMapService,
                                          ScenePreloadService, Engine::Assets::AssetSystem>;

    // A singleton of the root scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    SceneService(std::shared_ptr<GlobalContextService> globalContextService,
                 std::shared_ptr<UI::RootWindowManager> rootWindowManager,
                 std::shared_ptr<ILevelMapService> levelMapService,
                 std::shared_ptr<ScenePreloadService> scenePreloadService,
                 std::shared_ptr<Engine::Assets::AssetSystem> assets);

    // Waits for a running download of `location`, then loads its scene under a new loader window.
    // Always ends normally: a failure is logged with the tag "SceneLoading" and answered with the
    // retry dialogue, whose ok loads `location` again and whose cancel and close load the map
    // (LoadMap without a name); neither of those loads is awaited.
    Engine::Task<void> Load(GameLocation location);
    Engine::Task<void> LoadLevel(Common::LevelReference level);
    Engine::Task<void> LoadMetaLevel(Common::MetaLevelReference level);
    // The map of `location`; without one, the map of the current core location, and when there is
    // none (home, a meta level, an event), the map of the level map's next location. An empty name
    // is used as it is. Ends with the failure of the next-location query, if it fails.
    Engine::Task<void> LoadMap(std::optional<std::string> location = std::nullopt);
    Engine::Task<void> LoadHome();
    Engine::Task<void> LoadEventScene(std::shared_ptr<GameEventInfo> event,
                                      std::shared_ptr<Common::EventSceneReference> scene);

    // Starts the scene load of `location` after making it current: home by its scene name, every
    // other kind by its scene address. The handle hears the load's progress and is done when the
    // returned task ends, which it does with the load's failure, if any.
    std::pair<std::shared_ptr<ProgressHandle>, Engine::Task<void>> InternalLoadLocationScene(
        const GameLocation& location);

private:
    Engine::Task<void> LoadUnderLoader(GameLocation location);
    Engine::Task<void> LoadMapOf(std::optional<std::string> location);
    static Engine::Task<void> AwaitScene(Engine::Assets::SceneLoadOperation operation,
                                         std::shared_ptr<ProgressHandle> handle);
    Engine::Task<void> ShowRetryDialogue(GameLocation location);

    std::shared_ptr<GlobalContextService> _globalContextService;
    std::shared_ptr<UI::RootWindowManager> _rootWindowManager;
    std::shared_ptr<ILevelMapService> _levelMapService;
    std::shared_ptr<ScenePreloadService> _scenePreloadService;
    std::shared_ptr<Engine::Assets::AssetSystem> _assets;
};

}  // namespace Quorvane::Services
