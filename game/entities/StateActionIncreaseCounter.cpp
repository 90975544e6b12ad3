/*
 * Picks a variable store by scope and adds one to a named integer in it. The State scope takes the
 * store from the state itself; the other scopes go through StateScopes with the resolver kept at
 * the injection, so the injection has to come before Execute.
 */
#include "game/entities/StateActionIncreaseCounter.h"

#include <limits>

#include "engine/scene/SceneObject.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"
#include "game/entities/IStateWithVariableScope.h"
#include "game/entities/StateScopes.h"

namespace Quorvane::Entities::StateController::Actions
{

namespace
{

void CountUp(IVariableScope& scope, const std::string& name)
{
    const std::int32_t count = scope.GetInt(name, 0);
    // Adding one to 2147483647 would overflow a signed integer, which is undefined, so the limit
    // is written back unchanged; an absent counter goes from 0 to 1.
    scope.SetInt(name, count == std::numeric_limits<std::int32_t>::max() ? count : count + 1);
}

}  // namespace

void StateActionIncreaseCounter::Execute(States::IState& state)
{
    if (stateScope == EStateScope::State)
    {
        auto* own = dynamic_cast<States::IStateWithVariableScope*>(&state);
        if (own == nullptr)
        {
            Logging::Log::Error("Can't get local scope of state: " +
                                Core::Extensions::SceneObjectExtensions::GetScenePathWithSiblingIndex(
                                    state.GetSceneObject()));
            return;
        }
        CountUp(own->GetScope(), VariableName);
        return;
    }
    CountUp(StateScopes::GetShared(stateScope, state, *GetResolver()), VariableName);
}

}  // namespace Quorvane::Entities::StateController::Actions
