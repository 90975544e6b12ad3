/*
 * Check counts the visit, stores the new count and then compares, so every call changes the
 * variable, whatever it answers.
 */
#include "game/entities/CounterCondition.h"

#include <limits>

#include "game/entities/StateScopes.h"

namespace Quorvane::Entities::StateController::States
{

bool CounterCondition::Check(IState& state, Engine::DI::IObjectResolver& resolver)
{
    const std::int32_t counted = GetCount(state, resolver);
    // Adding 1 at the limit would be signed overflow, which is undefined.
    const std::int32_t count = counted == std::numeric_limits<std::int32_t>::max() ? counted : counted + 1;
    StateScopes::Get(stateScope, state, resolver).SetInt(VariableName, count);
    // With CounterValue 2, three visits store 1, 2, 3 and answer false, false, true.
    return CounterValue < count;
}

std::int32_t CounterCondition::GetCount(IState& state, Engine::DI::IObjectResolver& resolver) const
{
    return StateScopes::Get(stateScope, state, resolver).GetInt(VariableName, 0);
}

}  // namespace Quorvane::Entities::StateController::States
