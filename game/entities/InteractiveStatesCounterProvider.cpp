/*
 * Supplies a counter with the number of interactable states among those the object's forward
 * controller still enumerates, and signals a change whenever that controller enters a state.
 */
#include "game/entities/InteractiveStatesCounterProvider.h"

#include <algorithm>

#include "framework/logging/Log.h"

namespace Quorvane::Entities
{

void StateControllerCounterDisplay::InteractiveStatesCounterProvider::Initialize(Engine::SceneObject& object)
{
    _stateController = object.GetComponent<StateController::ForwardStateController>();
    // Without a controller nothing is subscribed and GetValue stays at 0.
    if (!Logging::Log::Assert(_stateController.Get() != nullptr, "_stateController != null"))
    {
        return;
    }
    Subscriptions().Add(
        _stateController->StateChanged().Subscribe([this](const Engine::Unit&) { RaiseChanged(); }));
}

std::int32_t StateControllerCounterDisplay::InteractiveStatesCounterProvider::GetValue() const
{
    if (!_stateController)
    {
        return 0;
    }
    const auto states = _stateController->EnumerateNextStates();
    // If three states are enumerated and one is not interactable, the result is 2.
    return static_cast<std::int32_t>(std::count_if(
        states.begin(), states.end(),
        [](const StateController::States::IState* state)
        { return state->GetInteractState() == StateController::States::EStateInteractState::Interactable; }));
}

}  // namespace Quorvane::Entities
