#pragma once

#include <cstdint>
#include <string>

#include "engine/animation/StateMachine.h"

namespace Quorvane::Entities::StateController
{

// An action of a visual state machine's graph: when the machine enters the state that holds it,
// it sets the state of an interactive object's controller, then finishes. Authored in the graph.
class StateControllerSetState final
    : public Engine::Animation::AuthoredStateMachineActionOf<StateControllerSetState>
{
public:
    // Authored: the object whose controller is set, as a path from the machine's object written as
    // content writes references ("..", "../Gate"); empty for the machine's own object. The
    // controller is the first one on that object or below it, inactive ones included.
    std::string StateController;
    // Authored: the state to set.
    std::int32_t StateIndex = 0;

    // A path that names no object, or an object without a controller, is logged at Error with the
    // machine's scene path, and the action never finishes.
    void OnEnter() override;
};

}  // namespace Quorvane::Entities::StateController
