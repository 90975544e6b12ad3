/*
 * Holds the level until a pointer-down or the completion of the goals picks the next state.
 * OnStart shows the overlay and puts both subscriptions in RunSubscriptions; OnFinish calls EndRun
 * and hides the overlay again.
 */
#include "game/level/WaitingGameState.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "game/level/GoalService.h"
#include "game/ui/level/GameLayout.h"

namespace Quorvane::Services
{

using EGameState = GameStateManager::EGameState;

WaitingGameState::WaitingGameState(std::shared_ptr<GoalService> goalService,
                                   std::shared_ptr<Engine::ISubscriber<EventInputDown>> inputDown,
                                   Engine::DI::IObjectResolver& resolver)
    : _goalService(std::move(goalService))
    , _inputDown(std::move(inputDown))
    , _layout(resolver)
{
}

void WaitingGameState::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<WaitingGameState>().AsSelf().As<GameStateManager::IGameState>();
}

void WaitingGameState::OnStart(GameStateManager& manager)
{
    // The goals' stream has already emitted and completed: nothing would ever end this state.
    if (_goalService->AreAllCompleted())
    {
        manager.SetState(EGameState::Victory);
        // Leaving here keeps the overlay hidden and adds no subscription for a level that is
        // already won.
        return;
    }
    SetOverlayActive(true);
    RunSubscriptions.Add(_inputDown->Subscribe(
        [&manager](const EventInputDown&)
        {
            // Both handlers test the state, so whichever event comes first decides: a touch
            // arriving after the goals were completed cannot turn Victory back into Gameplay. The
            // manager is captured by reference and must outlive the subscriptions.
            if (manager.GetState() == EGameState::Waiting)
            {
                manager.SetState(EGameState::Gameplay);
            }
        }));
    RunSubscriptions.Add(_goalService->AllGoalCompleted().Subscribe(
        [&manager](const Engine::Unit&)
        {
            if (manager.GetState() == EGameState::Waiting)
            {
                manager.SetState(EGameState::Victory);
            }
        }));
}

void WaitingGameState::OnFinish(GameStateManager&)
{
    EndRun();
    SetOverlayActive(false);
}

void WaitingGameState::SetOverlayActive(bool isActive)
{
    // Looked up by name on each call; a layout without such a child simply runs without an
    // overlay.
    if (Engine::SceneObject* overlay = _layout->GetSceneObject().FindChild(StartOverlayName))
    {
        overlay->SetActive(isActive);
    }
}

}  // namespace Quorvane::Services
