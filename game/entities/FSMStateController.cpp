/*
 * Completes a controller's current state by sending an event to the visual state machine that
 * Initialize finds on the object or under it.
 */
#include "game/entities/FSMStateController.h"

#include "engine/scene/SceneObject.h"
#include "framework/logging/Log.h"

namespace Quorvane::Entities::StateController
{

void FSMStateController::Initialize()
{
    ForwardStateController::Initialize();
    _fsmState = GetSceneObject().GetComponentInChildren<Engine::Animation::StateMachine>(true);
}

void FSMStateController::CompleteCurrentState()
{
    Engine::Animation::StateMachine* machine = _fsmState.Get();
    if (machine == nullptr)
    {
        Logging::Log::Error(GetScenePath() + " has no visual state machine to complete its state");
        return;
    }
    machine->SendEvent(CurrentStateCompleteEvent);
}

bool FSMStateController::CanProvideResource(Services::EResourceType type) const
{
    // The range covers every state, whichever is current: with 4 states it runs from 0 to 3.
    return CanProvideResourceIn(0, GetStateCount() - 1, type);
}

}  // namespace Quorvane::Entities::StateController
