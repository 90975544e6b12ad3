/*
 * Turns an EStateScope into the variable store it names. Get handles the state's own store itself
 * and hands every other value to GetShared, which asks the state's controller or resolves the
 * level's store. Failures are thrown, so callers receive a reference and have no null to test.
 */
#include "game/entities/StateScopes.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/entities/ActionSceneScope.h"
#include "game/entities/IStateWithVariableScope.h"
#include "game/entities/VariableScope.h"

namespace Quorvane::Entities::StateController
{

IVariableScope& StateScopes::GetShared(EStateScope scope, States::IState& state,
                                       Engine::DI::IObjectResolver& resolver)
{
    switch (scope)
    {
        case EStateScope::StateController:
            return ControllerOf(state).GetVariableScope();
        case EStateScope::Scene:
            return *resolver.Resolve<ActionSceneScope>();
        case EStateScope::State:
            throw Engine::NotImplementedException("The state's own store is not shared");
    }
    // No default label: a value outside the enumeration leaves the switch and throws here, so 7
    // gives "stateScope: 7". As the function is [[noreturn]], no return has to follow.
    ThrowOutOfRange(scope);
}

IVariableScope& StateScopes::Get(EStateScope scope, States::IState& state,
                                 Engine::DI::IObjectResolver& resolver)
{
    // Unknown values take this way too, and GetShared rejects them.
    if (scope != EStateScope::State)
    {
        return GetShared(scope, state, resolver);
    }
    // Having a store is optional for a state, so it is found by a cast to the separate interface,
    // not through IState.
    auto* own = dynamic_cast<States::IStateWithVariableScope*>(&state);
    if (own == nullptr)
    {
        throw Engine::InvalidOperationException(
            "Can't get local scope of state: " +
            Core::Extensions::SceneObjectExtensions::GetScenePathWithSiblingIndex(state.GetSceneObject()));
    }
    return own->GetScope();
}

IStateController& StateScopes::ControllerOf(States::IState& state)
{
    IStateController* controller = state.GetStateController();
    if (controller == nullptr)
    {
        throw Engine::InvalidOperationException("The state at " + state.GetSceneObject().GetScenePath() +
                                                " has no state controller");
    }
    return *controller;
}

void StateScopes::ThrowOutOfRange(EStateScope scope)
{
    throw Engine::ArgumentOutOfRangeException("stateScope: " +
                                              std::to_string(static_cast<std::int32_t>(scope)));
}

}  // namespace Quorvane::Entities::StateController
