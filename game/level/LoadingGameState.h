#pragma once

#include <memory>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/LazyResolve.h"
#include "engine/tasks/Task.h"
#include "game/data/DataObjects.h"
#include "game/level/GameStateBase.h"

namespace Quorvane::Core::Services
{
class PauseService;
}

namespace Quorvane::Entities
{
class LevelContextService;
}

namespace Quorvane::UI::CoreGame
{
class CoreGameWindowManager;
}

namespace Quorvane::Services
{

class CoreGameAudioService;
class GameSaveService;
class GlobalContextService;
class ICoreGameBoosterHandlerService;
class SceneSerializationService;

// The level's first state: once the save document is there (at the end of the first frame), an
// interrupted level that is being resumed is restored and goes straight to Gameplay, paused under
// the pause window with scene saving on; any other level goes on to ApplyBoosters. The boosters
// used when the level was first started are put back into the level context before their effects
// are applied again, so the resumed run names them as the first one did.
class LoadingGameState final : public GameStateBase
{
public:
    using Dependencies = Engine::DI::Deps<GameSaveService, GlobalContextService, SceneSerializationService,
                                          Entities::LevelContextService, Core::Services::PauseService,
                                          Engine::DI::IObjectResolver>;
    // The booster effects, the level's sounds and the window manager are read when the level is
    // restored: they are made after the states in the level scope.
    LoadingGameState(std::shared_ptr<GameSaveService> gameSaveService,
                     std::shared_ptr<GlobalContextService> globalContextService,
                     std::shared_ptr<SceneSerializationService> sceneSerializationService,
                     std::shared_ptr<Entities::LevelContextService> levelContextService,
                     std::shared_ptr<Core::Services::PauseService> pauseService,
                     Engine::DI::IObjectResolver& resolver);

    // A singleton of the level scope, as itself and its interfaces (GameStateManager::Install).
    static void Install(Engine::DI::ContainerBuilder& builder);

    void OnStart(GameStateManager& manager) override;
    void OnFinish(GameStateManager& manager) override;

private:
    Engine::Task<void> Load(GameStateManager& manager, Engine::CancellationToken token);
    // Restores the interrupted level and plays it on, paused.
    void Resume(GameStateManager& manager, const std::vector<DataObjects::FromBalancy::BoosterType>& used);

    std::shared_ptr<GameSaveService> _gameSaveService;
    std::shared_ptr<GlobalContextService> _globalContextService;
    std::shared_ptr<SceneSerializationService> _sceneSerializationService;
    std::shared_ptr<Entities::LevelContextService> _levelContextService;
    std::shared_ptr<Core::Services::PauseService> _pauseService;
    Engine::DI::LazyResolve<ICoreGameBoosterHandlerService> _boosterHandler;
    Engine::DI::LazyResolve<CoreGameAudioService> _audioService;
    Engine::DI::LazyResolve<UI::CoreGame::CoreGameWindowManager> _windowManager;
};

}  // namespace Quorvane::Services
