/*
 * Forwards the moments of a state to the visual state machine beside it as named events.
 * Initialize finds both components, subscribes, then catches up with a state entered earlier; the
 * events all pass through Send, which checks the mute and the machine at that moment.
 */
#include "game/entities/ActionHandlerFSM.h"

#include "engine/scene/SceneObject.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"

namespace Quorvane::Entities::StateController::Handlers
{

void ActionHandlerFSM::Initialize()
{
    _state = GetComponent<States::IState>();
    if (!_state)
    {
        return;
    }
    _fsmState = GetComponent<Engine::Animation::StateMachine>();
    // There is no return here: the subscriptions are still made, and Send drops their events while
    // _fsmState is empty.
    if (!_fsmState)
    {
        Logging::Log::Error("The state at " +
                                Core::Extensions::SceneObjectExtensions::GetScenePath(GetSceneObject()) +
                                " has no visual state machine to send its events to",
                            &GetSceneObject());
    }
    RegisterDisposable(_state->StateInteractStarted().Subscribe([this](const States::InteractData&)
                                                                { Send("ON_INTERACT_STARTED"); }));
    RegisterDisposable(_state->StateInteractFinished().Subscribe([this](const Engine::Unit&)
                                                                 { Send("ON_INTERACT_FINISHED"); }));
    RegisterDisposable(
        _state->StateEnter().Subscribe([this](const Engine::Unit&) { Send("ON_STATE_ENTER"); }));
    RegisterDisposable(_state->StateExit().Subscribe([this](const Engine::Unit&) { Send("ON_STATE_EXIT"); }));
    // An entry raised before the subscription above was missed, so it is sent now.
    if (_state->IsEntered())
    {
        Send("ON_STATE_ENTER");
    }
}

void ActionHandlerFSM::Send(std::string_view eventName)
{
    // An event that arrives while muted is dropped, not kept for later.
    if (!IsMuted() && _fsmState)
    {
        _fsmState->SendEvent(eventName);
    }
}

}  // namespace Quorvane::Entities::StateController::Handlers
