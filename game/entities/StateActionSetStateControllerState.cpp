/*
 * Acts on the authored controller and ignores the state passed in; LoadState comes first so that
 * the goal check is called after it.
 */
#include "game/entities/StateActionSetStateControllerState.h"

#include "engine/core/Exceptions.h"

namespace Quorvane::Entities::StateController::Actions
{

void StateActionSetStateControllerState::Execute(States::IState& /*state*/)
{
    if (!Target)
    {
        throw Engine::ArgumentNullException("Target");
    }
    Target->LoadState(TargetStateIndex);
    Target->CheckGoalCompletion();
}

}  // namespace Quorvane::Entities::StateController::Actions
