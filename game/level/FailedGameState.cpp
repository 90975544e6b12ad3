/*
 * Carries a lost level from the pause to the offer to play it again. OnStart pauses, reports the
 * loss and starts Lose; Lose clears the saved level and opens the lost-life window, whose callback
 * starts ShowBriefing. Both tasks look again after their await whether they have been ended,
 * because the level may be left while they are suspended.
 */
#include "game/level/FailedGameState.h"

#include <utility>

#include "framework/app-services/PauseService.h"
#include "game/common/GlobalContextService.h"
#include "game/economy/IBoosterService.h"
#include "game/entities/LevelContextService.h"
#include "game/integrations/IGameAnalyticsService.h"
#include "game/save/GameSaveService.h"
#include "game/ui/level/CoreGameWindowManager.h"
#include "game/ui/level/LostLifeWindow.h"
#include "game/ui/root/BriefingWindow.h"
#include "game/ui/root/RootWindowManager.h"

namespace Quorvane::Services
{

FailedGameState::FailedGameState(std::shared_ptr<Core::Services::PauseService> pauseService,
                                 std::shared_ptr<IGameAnalyticsService> analyticsService,
                                 std::shared_ptr<IBoosterService> boosterService,
                                 std::shared_ptr<GameSaveService> gameSaveService,
                                 std::shared_ptr<GlobalContextService> globalContextService,
                                 std::shared_ptr<Entities::LevelContextService> levelContextService,
                                 std::shared_ptr<UI::RootWindowManager> rootWindowManager,
                                 Engine::DI::IObjectResolver& resolver)
    : _pauseService(std::move(pauseService))
    , _analyticsService(std::move(analyticsService))
    , _boosterService(std::move(boosterService))
    , _gameSaveService(std::move(gameSaveService))
    , _globalContextService(std::move(globalContextService))
    , _levelContextService(std::move(levelContextService))
    , _rootWindowManager(std::move(rootWindowManager))
    , _windowManager(resolver)
{
}

void FailedGameState::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<FailedGameState>().AsSelf().As<GameStateManager::IGameState>();
}

void FailedGameState::OnStart(GameStateManager&)
{
    _pauseService->TogglePause(true);
    // Read once and passed along by value, so the reports, the window's callback and the briefing
    // all speak of the same level.
    const Common::LevelReference level = _globalContextService->GetCurrentLevelReference();
    _analyticsService->LevelLost(level, _levelContextService->GetUsedBoosters(),
                                 _levelContextService->GetIsExtraTimeUsedOnLevel());
    _analyticsService->LostLife(level);
    StartRun([this, level](Engine::CancellationToken token) { return Lose(level, std::move(token)); });
}

void FailedGameState::OnFinish(GameStateManager&)
{
    _pauseService->TogglePause(false);
    EndRun();
}

// Waits for the save, forgets the level there, then opens the window without waiting for it. The
// task is therefore done while the window is still open, and the callback carries the flow on.
Engine::Task<void> FailedGameState::Lose(Common::LevelReference level, Engine::CancellationToken token)
{
    // Taken for writing: the forgotten level must reach storage.
    const std::shared_ptr<Common::SaveObject> save = co_await _gameSaveService->GetSaveObjectAndModify(token);
    // If the state ended during the wait, the saved level is left as it is and no window opens.
    if (IsRunEnded(token))
    {
        co_return;
    }
    // Done before the window opens, so forgetting the level does not depend on the player
    // finishing the scene.
    save->SceneData.ClearSceneDataAndRecoverLevel(_globalContextService->GetCurrentLocation());
    _windowManager
        ->Show<UI::CoreGame::LostLifeWindow>(
            [this, level]
            {
                // The follow-up belongs to the level rather than to this run of the state: only the
                // level's end cancels it.
                Run([this, level](Engine::CancellationToken scope)
                    { return ShowBriefing(level, std::move(scope)); })
                    .Forget();
            })
        .Forget();
}

Engine::Task<void> FailedGameState::ShowBriefing(Common::LevelReference level,
                                                 Engine::CancellationToken token)
{
    // Asked before the window is shown, because the answer picks its skin: Normal when a booster
    // is unlocked, Short when none is.
    const bool isAnyUnlocked = co_await _boosterService->IsAnyBoosterUnlocked(level.DisplayNumber(), token);
    // This token comes from Run in the callback, not from the StartRun in OnStart, so the end of
    // the state alone does not stop the briefing.
    if (IsRunEnded(token))
    {
        co_return;
    }
    UI::BriefingWindowArguments args;
    args.Level = level;
    args.CloseAction = UI::BriefingWindow::ECloseAction::Home;
    const auto skin = isAnyUnlocked ? UI::BriefingWindow::ESkin::Normal : UI::BriefingWindow::ESkin::Short;
    UI::BriefingWindow::ShowShortcut(*_rootWindowManager, skin, std::move(args)).Forget();
}

}  // namespace Quorvane::Services
