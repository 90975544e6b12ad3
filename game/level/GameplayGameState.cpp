/*
 * Runs the level from its start until it is won, runs out of time or is left. OnStart either sends
 * an already completed level straight to Victory, or subscribes to the goals and starts two
 * independent asynchronous steps: WatchClock for the timer and the life, KeepForResume for the
 * save document. Either may finish first. Both ask IsRunEnded after their await, because OnFinish
 * may have run in the meantime. WatchClock and OnFinish share _isLifeReserved, which pairs each
 * reserved life with one return.
 */
#include "game/level/GameplayGameState.h"

#include <utility>

#include "game/common/GlobalContextService.h"
#include "game/data/RemoteSettingsService.h"
#include "game/economy/ILifeService.h"
#include "game/entities/LevelContextService.h"
#include "game/level/GoalService.h"
#include "game/level/TimeService.h"
#include "game/save/GameSaveService.h"
#include "game/save/SceneSerializationService.h"
#include "game/scenes/ScenePreloadService.h"

namespace Quorvane::Services
{

using EGameState = GameStateManager::EGameState;

GameplayGameState::GameplayGameState(
    std::shared_ptr<GoalService> goalService,
    std::shared_ptr<RemoteSettings::RemoteSettingsService> remoteSettingsService,
    std::shared_ptr<ILifeService> lifeService, std::shared_ptr<GameSaveService> gameSaveService,
    std::shared_ptr<GlobalContextService> globalContextService,
    std::shared_ptr<Entities::LevelContextService> levelContextService,
    std::shared_ptr<SceneSerializationService> sceneSerializationService,
    std::shared_ptr<ScenePreloadService> scenePreloadService, Engine::DI::IObjectResolver& resolver)
    : _goalService(std::move(goalService))
    , _remoteSettingsService(std::move(remoteSettingsService))
    , _lifeService(std::move(lifeService))
    , _gameSaveService(std::move(gameSaveService))
    , _globalContextService(std::move(globalContextService))
    , _levelContextService(std::move(levelContextService))
    , _sceneSerializationService(std::move(sceneSerializationService))
    , _scenePreloadService(std::move(scenePreloadService))
    , _timeService(resolver)
{
}

void GameplayGameState::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<GameplayGameState>().AsSelf().As<GameStateManager::IGameState>();
}

void GameplayGameState::OnStart(GameStateManager& manager)
{
    // The goals' stream has already emitted and completed: nothing would ever end this state.
    if (_goalService->AreAllCompleted())
    {
        manager.SetState(EGameState::Victory);
        return;
    }
    RunSubscriptions.Add(_goalService->AllGoalCompleted().Subscribe(
        [&manager](const Engine::Unit&)
        {
            // Acts only while play is on: an emission heard in any other state changes nothing.
            if (manager.GetState() == EGameState::Gameplay)
            {
                manager.SetState(EGameState::Victory);
            }
        }));
    // The lambda only forwards to a member coroutine, which takes its own token, so the captures
    // need not outlive the call.
    StartRun([this, &manager](Engine::CancellationToken token)
             { return WatchClock(manager, std::move(token)); });
    StartRun([this](Engine::CancellationToken token) { return KeepForResume(std::move(token)); });
    _scenePreloadService->PreloadNextLevel();
}

void GameplayGameState::OnFinish(GameStateManager&)
{
    // Runs even if KeepForResume never got as far as turning saving on.
    _sceneSerializationService->SetEnableSaving(false);
    if (_isLifeReserved)
    {
        // Cleared before the call, so a second OnFinish cannot return the same life twice.
        _isLifeReserved = false;
        _lifeService->ReturnLifeFromGameplayState().Forget();
    }
    EndRun();
}

Engine::Task<void> GameplayGameState::WatchClock(GameStateManager& manager, Engine::CancellationToken token)
{
    const Common::LevelReference level = _globalContextService->GetCurrentLevelReference();
    // A level without its row plays on untimed (the clock says so): it still reserves its life.
    co_await _remoteSettingsService->Get<DataObjects::FromBalancy::LevelSettings>(TimeService::IsRowOf(level),
                                                                                  token);
    // Without this check, a row arriving after OnFinish would reserve a life that nothing returns.
    if (IsRunEnded(token))
    {
        co_return;
    }
    RunSubscriptions.Add(_timeService->OnFinished().Subscribe(
        [&manager](const Engine::Unit&)
        {
            // If the last goal completes just before the clock ends, the state is already Victory
            // and the timeout is ignored.
            if (manager.GetState() == EGameState::Gameplay)
            {
                manager.SetState(EGameState::RequestAdditionalTime);
            }
        }));
    // Set before the await, so leaving the state while the reservation is still pending also
    // returns the life.
    _isLifeReserved = true;
    co_await _lifeService->ReserveLifeForGameplayState();
}

Engine::Task<void> GameplayGameState::KeepForResume(Engine::CancellationToken token)
{
    const std::shared_ptr<Common::SaveObject> save = co_await _gameSaveService->GetSaveObjectAndModify(token);
    // A save document that arrives after OnFinish must not mark the level for resume or turn
    // saving back on.
    if (IsRunEnded(token))
    {
        co_return;
    }
    save->SceneData.SetSceneUsedBoosters(_globalContextService->GetCurrentLocation(),
                                         _levelContextService->GetUsedBoosters());
    save->SceneData.RecoverCoreLevel = _globalContextService->GetCurrentLevelReference();
    // Comes last, so that once scene saving is on, the document already names the level and its
    // boosters.
    _sceneSerializationService->SetEnableSaving(true);
}

}  // namespace Quorvane::Services
