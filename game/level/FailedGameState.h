#pragma once

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/LazyResolve.h"
#include "engine/tasks/Task.h"
#include "game/common/LevelReferences.h"
#include "game/level/GameStateBase.h"

namespace Quorvane::Core::Services
{
class PauseService;
}

namespace Quorvane::Entities
{
class LevelContextService;
}

namespace Quorvane::UI
{
class RootWindowManager;
namespace CoreGame
{
class CoreGameWindowManager;
}
}  // namespace Quorvane::UI

namespace Quorvane::Services
{

class GameSaveService;
class GlobalContextService;
class IBoosterService;
class IGameAnalyticsService;

// The level is lost: it pauses, the loss and the lost life are reported, the interrupted level
// is forgotten in the save (nothing is left to resume), and the lost-life scene plays; after it
// the briefing window of the same level opens in the root window manager, short while no booster
// is unlocked at that level, and closing it goes home. A final state.
class FailedGameState final : public GameStateBase
{
public:
    using Dependencies =
        Engine::DI::Deps<Core::Services::PauseService, IGameAnalyticsService, IBoosterService,
                         GameSaveService, GlobalContextService, Entities::LevelContextService,
                         UI::RootWindowManager, Engine::DI::IObjectResolver>;
    // The level window manager is read at the start: it is made after the states in the level
    // scope.
    FailedGameState(std::shared_ptr<Core::Services::PauseService> pauseService,
                    std::shared_ptr<IGameAnalyticsService> analyticsService,
                    std::shared_ptr<IBoosterService> boosterService,
                    std::shared_ptr<GameSaveService> gameSaveService,
                    std::shared_ptr<GlobalContextService> globalContextService,
                    std::shared_ptr<Entities::LevelContextService> levelContextService,
                    std::shared_ptr<UI::RootWindowManager> rootWindowManager,
                    Engine::DI::IObjectResolver& resolver);

    // A singleton of the level scope, as itself and its interfaces (GameStateManager::Install).
    static void Install(Engine::DI::ContainerBuilder& builder);

    void OnStart(GameStateManager& manager) override;
    // Ends the pause.
    void OnFinish(GameStateManager& manager) override;

private:
    Engine::Task<void> Lose(Common::LevelReference level, Engine::CancellationToken token);
    Engine::Task<void> ShowBriefing(Common::LevelReference level, Engine::CancellationToken token);

    std::shared_ptr<Core::Services::PauseService> _pauseService;
    std::shared_ptr<IGameAnalyticsService> _analyticsService;
    std::shared_ptr<IBoosterService> _boosterService;
    std::shared_ptr<GameSaveService> _gameSaveService;
    std::shared_ptr<GlobalContextService> _globalContextService;
    std::shared_ptr<Entities::LevelContextService> _levelContextService;
    std::shared_ptr<UI::RootWindowManager> _rootWindowManager;
    Engine::DI::LazyResolve<UI::CoreGame::CoreGameWindowManager> _windowManager;
};

}  // namespace Quorvane::Services
