/*
 * Handles a level time-out by pausing, then either offering extra time or failing the level.
 * OnStart picks the branch from _showCount, which this class only ever raises, so one instance
 * makes one offer. The offer runs as a coroutine that waits for the price settings, so the state
 * can finish before the window is shown; OnFinish ends that run and lifts the pause.
 */
#include "game/level/RequestAdditionalTimeGameState.h"

#include <utility>

#include "framework/app-services/PauseService.h"
#include "framework/logging/Log.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/common/GlobalContextService.h"
#include "game/data/RemoteSettingsService.h"
#include "game/entities/LevelContextService.h"
#include "game/integrations/IGameAnalyticsService.h"
#include "game/ui/level/CoreGameWindowManager.h"
#include "game/ui/level/ExtraTimeWindow.h"

namespace Quorvane::Services
{

using EGameState = GameStateManager::EGameState;

RequestAdditionalTimeGameState::RequestAdditionalTimeGameState(
    std::shared_ptr<Core::Services::PauseService> pauseService,
    std::shared_ptr<IGameAnalyticsService> analyticsService,
    std::shared_ptr<GlobalContextService> globalContextService,
    std::shared_ptr<Entities::LevelContextService> levelContextService,
    std::shared_ptr<RemoteSettings::RemoteSettingsService> remoteSettingsService,
    Engine::DI::IObjectResolver& resolver)
    : _pauseService(std::move(pauseService))
    , _analyticsService(std::move(analyticsService))
    , _globalContextService(std::move(globalContextService))
    , _levelContextService(std::move(levelContextService))
    , _remoteSettingsService(std::move(remoteSettingsService))
    , _audioService(resolver)
    , _windowManager(resolver)
{
}

void RequestAdditionalTimeGameState::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<RequestAdditionalTimeGameState>().AsSelf().As<GameStateManager::IGameState>();
}

void RequestAdditionalTimeGameState::OnStart(GameStateManager& manager)
{
    _pauseService->TogglePause(true);
    _audioService->PlayTimeOver();
    // Reported before the counter goes up, so the first time-out sends 0 and the next sends 1.
    _analyticsService->RequestAdditionalTime(_globalContextService->GetCurrentLevelReference(), _showCount,
                                             _levelContextService->GetUsedBoosters());
    if (_showCount > 0)
    {
        // SetState hands control to another state, so nothing more may be started here.
        manager.SetState(EGameState::Failed);
        return;
    }
    // Raised before the coroutine starts, so the window gets 1 on the first offer, and an offer
    // cut short while loading still counts as made.
    ++_showCount;
    StartRun([this](Engine::CancellationToken token) { return Offer(std::move(token)); });
}

void RequestAdditionalTimeGameState::OnFinish(GameStateManager&)
{
    _pauseService->TogglePause(false);
    EndRun();
}

Engine::Task<void> RequestAdditionalTimeGameState::Offer(Engine::CancellationToken token)
{
    const auto economy = co_await _remoteSettingsService->Get<DataObjects::FromBalancy::CoinsEconomy>(token);
    // The state may have been left during the wait; without this check the window would open over
    // whatever state came next.
    if (IsRunEnded(token))
    {
        co_return;
    }
    UI::CoreGame::ExtraTimeWindowArguments offer;
    offer.ShowCount = _showCount;
    // A missing record does not cancel the offer: the arguments keep their default price and
    // seconds, and the player still gets a window to leave the paused level by.
    if (economy != nullptr)
    {
        offer.Price = economy->ExtraTimePrice;
        offer.Seconds = economy->ExtraTimeSeconds;
    }
    else
    {
        Logging::Log::Error(
            "No CoinsEconomy record: the extra time is offered for nothing and adds no seconds");
    }
    // The window's result is not awaited, so the coroutine ends here while the window stays open.
    _windowManager->Show<UI::CoreGame::ExtraTimeWindow>(offer).Forget();
}

}  // namespace Quorvane::Services
