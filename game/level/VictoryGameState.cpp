/*
 * Runs the end of a won level as one coroutine, started by OnStart through StartRun and ended by
 * OnFinish through EndRun. Celebrate waits in turn for the save, a delay and the rewards, and
 * after each wait asks IsRunEnded before it goes on, so a state left midway opens no late window.
 * The level and the star count are read once before the effect, so the window shows the same
 * values that were reported.
 */
#include "game/level/VictoryGameState.h"

#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/LoopAwaitables.h"
#include "framework/effects/PositionProviders.h"
#include "framework/effects/VFXService.h"
#include "framework/logging/Log.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/common/GlobalContextService.h"
#include "game/economy/ILevelRewardService.h"
#include "game/entities/LevelContextService.h"
#include "game/integrations/IGameAnalyticsService.h"
#include "game/level/TimeService.h"
#include "game/save/GameSaveService.h"
#include "game/ui/level/CoreGameWindowManager.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/UITimebar.h"
#include "game/ui/level/VictoryWindow.h"

namespace Quorvane::Services
{

VictoryGameState::VictoryGameState(std::shared_ptr<Settings> settings,
                                   std::shared_ptr<GameSaveService> gameSaveService,
                                   std::shared_ptr<GlobalContextService> globalContextService,
                                   std::shared_ptr<Entities::LevelContextService> levelContextService,
                                   std::shared_ptr<IGameAnalyticsService> analyticsService,
                                   std::shared_ptr<ILevelRewardService> levelRewardService,
                                   std::shared_ptr<Core::VFX::VFXService> vfxService,
                                   Engine::DI::IObjectResolver& resolver)
    : _settings(std::move(settings))
    , _gameSaveService(std::move(gameSaveService))
    , _globalContextService(std::move(globalContextService))
    , _levelContextService(std::move(levelContextService))
    , _analyticsService(std::move(analyticsService))
    , _levelRewardService(std::move(levelRewardService))
    , _vfxService(std::move(vfxService))
    , _timeService(resolver)
    , _audioService(resolver)
    , _layout(resolver)
    , _timebar(resolver)
    , _windowManager(resolver)
{
}

void VictoryGameState::Install(Engine::DI::ContainerBuilder& builder, const Settings& settings)
{
    builder.Register<VictoryGameState>().AsSelf().As<GameStateManager::IGameState>().WithParameter(settings);
}

void VictoryGameState::OnStart(GameStateManager&)
{
    _layout->ToggleInGameInterface(false);
    StartRun([this](Engine::CancellationToken token) { return Celebrate(std::move(token)); });
}

void VictoryGameState::OnFinish(GameStateManager&)
{
    EndRun();
}

Engine::Task<void> VictoryGameState::Celebrate(Engine::CancellationToken token)
{
    // The save object itself is not used: the wait only holds back what follows until it is there.
    co_await _gameSaveService->GetSaveObject(token);
    if (IsRunEnded(token))
    {
        co_return;
    }
    // Kept as a copy across the waits below, so the rewards and the window belong to the level
    // that was won even if the current level changes meanwhile.
    const Common::LevelReference level = _globalContextService->GetCurrentLevelReference();
    // The shared pointer has to stay in a local, because `clock` is a plain reference into the
    // object it owns.
    const std::shared_ptr<TimeService> timeService = _timeService.Value();
    const TimeService& clock = *timeService;
    const std::int32_t stars = clock.GetStarCount();
    _analyticsService->LevelComplete(level, stars, clock.GetOriginalTime(), clock.GetDevTime(),
                                     clock.GetRestTime(), _levelContextService->GetUsedBoosters(),
                                     _levelContextService->GetIsExtraTimeUsedOnLevel());
    PlayVictoryEffect();
    // The sound gets the run's token and the effect does not, so ending the run cancels nothing of
    // the effect from here.
    _audioService->PlayVictory(token);
    co_await Engine::Delay(CelebrationSeconds, token);
    if (IsRunEnded(token))
    {
        co_return;
    }
    ILevelRewardService::RewardWithMultiplier rewards =
        co_await _levelRewardService->GetRewards(level, token);
    if (IsRunEnded(token))
    {
        co_return;
    }
    UI::CoreGame::VictoryWindowArguments result;
    result.Rewards = std::move(rewards);
    result.Level = level;
    result.Stars = stars;
    result.TimeBar = _timebar.Value();
    // Not awaited: the run has nothing left to do once the window is asked for, and `result` is
    // moved into the call.
    _windowManager->Show<UI::CoreGame::VictoryWindow>(std::move(result)).Forget();
}

void VictoryGameState::PlayVictoryEffect()
{
    const Engine::Content::Template* effect = _settings->VictoryFX.Get();
    // A missing effect ends only this method; Celebrate still plays the sound and goes on to the
    // rewards.
    if (effect == nullptr)
    {
        Logging::Log::Error("The level scope has no victory effect: the win is celebrated without it");
        return;
    }
    // The origin serves when there is no main camera. Otherwise the camera's x and y are taken
    // with z set to 0, the plane the way points lie in: a camera at (4, 2, -10) puts the effect at
    // (4, 2, 0).
    Engine::Vector3 position{};
    if (const Engine::Camera* camera = Engine::Camera::Main())
    {
        const Engine::Vector3 eye = camera->GetSceneObject().GetTransform().GetPosition();
        position = {eye.X, eye.Y, 0.0f};
    }
    _vfxService
        ->PlayOneShot(*effect, std::make_shared<Core::VFX::StaticPositionProvider>(
                                   position, Engine::Quaternion::Identity()))
        .Forget();
}

}  // namespace Quorvane::Services
