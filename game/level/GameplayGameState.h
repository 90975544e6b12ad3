#pragma once

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/LazyResolve.h"
#include "engine/tasks/Task.h"
#include "game/level/GameStateBase.h"

namespace Quorvane::Entities
{
class LevelContextService;
}

namespace Quorvane::Services
{

class GameSaveService;
class GlobalContextService;
class GoalService;
class ILifeService;
class SceneSerializationService;
class ScenePreloadService;
class TimeService;

namespace RemoteSettings
{
class RemoteSettingsService;
}

// The level being played: won when every goal completes, offered extra time when the clock runs
// out. Once the level's settings row is read (a level without one plays on all the same) it
// listens to the clock and reserves a life for the level, returned when the state is left; once
// the save document is there it marks the level as the one to resume, keeps the used boosters
// for a resume and turns scene saving on, which leaving the state turns off. A level whose goals
// are all complete already when it gets here (a resume that restored them) is won at once.
class GameplayGameState final : public GameStateBase
{
public:
    using Dependencies =
        Engine::DI::Deps<GoalService, RemoteSettings::RemoteSettingsService, ILifeService, GameSaveService,
                         GlobalContextService, Entities::LevelContextService, SceneSerializationService,
                         ScenePreloadService, Engine::DI::IObjectResolver>;
    // The clock is read when the row arrives: it is made from the state manager, so after it.
    GameplayGameState(std::shared_ptr<GoalService> goalService,
                      std::shared_ptr<RemoteSettings::RemoteSettingsService> remoteSettingsService,
                      std::shared_ptr<ILifeService> lifeService,
                      std::shared_ptr<GameSaveService> gameSaveService,
                      std::shared_ptr<GlobalContextService> globalContextService,
                      std::shared_ptr<Entities::LevelContextService> levelContextService,
                      std::shared_ptr<SceneSerializationService> sceneSerializationService,
                      std::shared_ptr<ScenePreloadService> scenePreloadService,
                      Engine::DI::IObjectResolver& resolver);

    // A singleton of the level scope, as itself and its interfaces (GameStateManager::Install).
    static void Install(Engine::DI::ContainerBuilder& builder);

    void OnStart(GameStateManager& manager) override;
    // Turns scene saving off, returns the life this run reserved (if it did) and ends the run.
    void OnFinish(GameStateManager& manager) override;

private:
    Engine::Task<void> WatchClock(GameStateManager& manager, Engine::CancellationToken token);
    Engine::Task<void> KeepForResume(Engine::CancellationToken token);

    std::shared_ptr<GoalService> _goalService;
    std::shared_ptr<RemoteSettings::RemoteSettingsService> _remoteSettingsService;
    std::shared_ptr<ILifeService> _lifeService;
    std::shared_ptr<GameSaveService> _gameSaveService;
    std::shared_ptr<GlobalContextService> _globalContextService;
    std::shared_ptr<Entities::LevelContextService> _levelContextService;
    std::shared_ptr<SceneSerializationService> _sceneSerializationService;
    std::shared_ptr<ScenePreloadService> _scenePreloadService;
    Engine::DI::LazyResolve<TimeService> _timeService;
    bool _isLifeReserved = false;
};

}  // namespace Quorvane::Services
