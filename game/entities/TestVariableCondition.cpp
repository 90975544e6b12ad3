/*
 * Compares a stored variable's text with an authored one, so an absent variable matches an empty
 * Value.
 */
#include "game/entities/TestVariableCondition.h"

#include "game/entities/StateScopes.h"

namespace Quorvane::Entities::StateController::States
{

bool TestVariableCondition::Check(IState& state, Engine::DI::IObjectResolver& resolver)
{
    return StateScopes::Get(stateScope, state, resolver).GetString(VariableName, "") == Value;
}

}  // namespace Quorvane::Entities::StateController::States
