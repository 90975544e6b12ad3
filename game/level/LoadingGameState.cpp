/*
 * Decides how a level begins: by restoring an interrupted scene or by going on to the boosters.
 * OnStart launches Load as the state's run and OnFinish ends that run. Load waits for the save
 * document, then either sets ApplyBoosters or calls Resume, which rebuilds the level in a fixed
 * order before it enters Gameplay and pauses.
 */
#include "game/level/LoadingGameState.h"

#include <utility>

#include "engine/tasks/LoopAwaitables.h"
#include "framework/app-services/PauseService.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/common/GlobalContextService.h"
#include "game/economy/ICoreGameBoosterHandlerService.h"
#include "game/entities/LevelContextService.h"
#include "game/save/GameSaveService.h"
#include "game/save/SceneSerializationService.h"
#include "game/ui/level/CoreGameWindowManager.h"
#include "game/ui/level/PauseWindow.h"

namespace Quorvane::Services
{

using EGameState = GameStateManager::EGameState;

LoadingGameState::LoadingGameState(std::shared_ptr<GameSaveService> gameSaveService,
                                   std::shared_ptr<GlobalContextService> globalContextService,
                                   std::shared_ptr<SceneSerializationService> sceneSerializationService,
                                   std::shared_ptr<Entities::LevelContextService> levelContextService,
                                   std::shared_ptr<Core::Services::PauseService> pauseService,
                                   Engine::DI::IObjectResolver& resolver)
    : _gameSaveService(std::move(gameSaveService))
    , _globalContextService(std::move(globalContextService))
    , _sceneSerializationService(std::move(sceneSerializationService))
    , _levelContextService(std::move(levelContextService))
    , _pauseService(std::move(pauseService))
    , _boosterHandler(resolver)
    , _audioService(resolver)
    , _windowManager(resolver)
{
}

void LoadingGameState::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<LoadingGameState>().AsSelf().As<GameStateManager::IGameState>();
}

void LoadingGameState::OnStart(GameStateManager& manager)
{
    // The run keeps references to this state and to `manager`, so both must outlive it.
    StartRun([this, &manager](Engine::CancellationToken token) { return Load(manager, std::move(token)); });
}

void LoadingGameState::OnFinish(GameStateManager&)
{
    EndRun();
}

Engine::Task<void> LoadingGameState::Load(GameStateManager& manager, Engine::CancellationToken token)
{
    co_await Engine::WaitForEndOfFrame(token);
    const std::shared_ptr<Common::SaveObject> save = co_await _gameSaveService->GetSaveObject(token);
    // The waits above give control back to the loop, and the state may be finished meanwhile.
    // Going on would then pull the manager out of the state it has moved to.
    if (IsRunEnded(token))
    {
        co_return;
    }
    const GameLocation& location = _globalContextService->GetCurrentLocation();
    // Both conditions are needed: a stored scene outside recover mode is not restored, and recover
    // mode without a stored scene starts the level through ApplyBoosters.
    if (save->SceneData.GetSceneData(location).has_value() && _globalContextService->IsRecoverMode)
    {
        // A scene stored without a booster list resumes with an empty one, so no effect is
        // applied.
        Resume(manager, save->SceneData.GetSceneUsedBoosters(location).value_or(
                            std::vector<DataObjects::FromBalancy::BoosterType>{}));
        co_return;
    }
    manager.SetState(EGameState::ApplyBoosters);
}

void LoadingGameState::Resume(GameStateManager& manager,
                              const std::vector<DataObjects::FromBalancy::BoosterType>& used)
{
    _levelContextService->SetUsedBoosters(used);
    for (const DataObjects::FromBalancy::BoosterType booster : used)
    {
        _boosterHandler->ApplyBoosterEffect(booster);
    }
    // The restored objects must not replay the sounds of what they did before the interruption.
    _audioService->Mute = true;
    // This passes the object's own dispose token, not the run's, so ending the run does not cancel
    // the restore.
    _sceneSerializationService->DeserializeScene(GetDisposeCancellationToken());
    _audioService->Mute = false;
    // What follows runs after this state has been left, which is why Resume takes no run token and
    // asks the manager for its state instead.
    manager.SetState(EGameState::Gameplay);
    // A restore that completed every goal has already moved the level on to Victory.
    if (manager.GetState() != EGameState::Gameplay)
    {
        return;
    }
    _pauseService->TogglePause(true);
    _windowManager->Show<UI::CoreGame::PauseWindow>(Engine::Unit{}).Forget();
    // Saving is turned on last, once the scene is whole again. The window is not awaited, so this
    // does not wait for the player to close it.
    _sceneSerializationService->SetEnableSaving(true);
}

}  // namespace Quorvane::Services
