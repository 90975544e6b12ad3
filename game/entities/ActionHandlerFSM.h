#pragma once

#include <string>
#include <string_view>

#include "engine/animation/StateMachine.h"
#include "engine/scene/Ref.h"
#include "game/entities/ActionHandler.h"
#include "game/entities/IState.h"

namespace Quorvane::Entities::StateController::Handlers
{

// Tells the visual state machine on its state's object about the state's moments, as the events
// "ON_STATE_ENTER", "ON_STATE_EXIT", "ON_INTERACT_STARTED" and "ON_INTERACT_FINISHED"; the
// machine's graph reacts. Nothing is sent while muted.
class ActionHandlerFSM final : public ActionHandler
{
public:
    // Authored: a note for the designer.
    std::string Comment =
        "You can use [ON_STATE_ENTER], [ON_STATE_EXIT], [ON_INTERACT_STARTED], "
        "[ON_INTERACT_FINISHED] transitions.";

    // Follows the state on the same object (without one the handler stays inert) and, when the
    // state is entered already, sends "ON_STATE_ENTER" now. An object without a state machine is
    // logged at Error once, with its scene path, and the handler sends nothing.
    void Initialize() override;

private:
    void Send(std::string_view eventName);

    Engine::Ref<States::IState> _state;
    Engine::Ref<Engine::Animation::StateMachine> _fsmState;
};

}  // namespace Quorvane::Entities::StateController::Handlers
