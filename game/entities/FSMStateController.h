#pragma once

#include <string>

#include "engine/animation/StateMachine.h"
#include "engine/scene/Ref.h"
#include "game/entities/ForwardStateController.h"

namespace Quorvane::Entities::StateController
{

// A controller that leaves the choice of the next state to the visual state machine on its
// object: a completed state sends the machine ON_CURRENT_STATE_COMPLETE, and the machine's graph
// moves the controller on (StateControllerSetState). It completes when set to its last state L.
class FSMStateController final : public ForwardStateController
{
public:
    static constexpr const char* CurrentStateCompleteEvent = "ON_CURRENT_STATE_COMPLETE";

    // Authored: a note for the designer.
    std::string Comment = "Use [ON_CURRENT_STATE_COMPLETE] event to switch states.";

    // As the forward controller, then takes the first visual state machine on the object or below
    // it, inactive ones included.
    void Initialize() override;
    // Sends the machine ON_CURRENT_STATE_COMPLETE and changes nothing itself. Without a machine it
    // logs an error.
    void CompleteCurrentState() override;
    // Some state of the list gives `type`.
    bool CanProvideResource(Services::EResourceType type) const override;

private:
    Engine::Ref<Engine::Animation::StateMachine> _fsmState;
};

}  // namespace Quorvane::Entities::StateController
