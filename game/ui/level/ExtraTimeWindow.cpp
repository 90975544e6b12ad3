/*
 * Offers extra time and ends in one of two ways: Buy adds the time and returns the level to
 * Gameplay, Close sets it to Failed. Both first wait for the window to hide, so the game state
 * changes only after the window has closed.
 */
#include "game/ui/level/ExtraTimeWindow.h"

#include <limits>
#include <utility>

namespace Quorvane::UI::CoreGame
{

using EGameState = Services::GameStateManager::EGameState;

void ExtraTimeWindow::Inject(Engine::DI::IObjectResolver& resolver)
{
    UIBaseWindow::Inject(resolver);
    Engine::DI::CallConstruct(resolver, this, &ExtraTimeWindow::ExtraTimeWindowConstruct);
}

void ExtraTimeWindow::ExtraTimeWindowConstruct(
    std::shared_ptr<Entities::LevelContextService> levelContextService,
    std::shared_ptr<Services::GameStateManager> gameStateManager,
    std::shared_ptr<Services::TimeService> timeService)
{
    _levelContextService = std::move(levelContextService);
    _gameStateManager = std::move(gameStateManager);
    _timeService = std::move(timeService);
}

Engine::Task<void> ExtraTimeWindow::Buy()
{
    // Buy and Close both test this, so a second tap during the closing animation neither adds time
    // twice nor sets a competing state.
    if (IsHiding())
    {
        return Engine::CompletedTask();
    }
    return Run(
        [this](Engine::CancellationToken) -> Engine::Task<void>
        {
            co_await HideAndDestroy();
            _levelContextService->SetExtraTimeUsed();
            // One second more than the offer names, held to the largest count.
            const std::int32_t seconds =
                Args.Seconds < std::numeric_limits<std::int32_t>::max() ? Args.Seconds + 1 : Args.Seconds;
            // An offer of 30 seconds pushes 31, and 2147483647 stays as it is, since adding one
            // would overflow. The time is pushed before the state goes back to Gameplay.
            _timeService->PushAdditionalTime(seconds);
            _gameStateManager->SetState(EGameState::Gameplay);
        });
}

Engine::Task<void> ExtraTimeWindow::Close()
{
    if (IsHiding())
    {
        return Engine::CompletedTask();
    }
    return Run(
        [this](Engine::CancellationToken) -> Engine::Task<void>
        {
            co_await HideAndDestroy();
            _gameStateManager->SetState(EGameState::Failed);
        });
}

}  // namespace Quorvane::UI::CoreGame
