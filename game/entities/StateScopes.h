#pragma once

#include "engine/di/IObjectResolver.h"
#include "game/entities/EStateScope.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"
#include "game/entities/IVariableScope.h"

namespace Quorvane::Entities::StateController
{

// Finds the variable stores that actions and selectors name by an EStateScope.
class StateScopes
{
public:
    // The store of `state`'s controller (StateController) or the level's ActionSceneScope from
    // `resolver` (Scene). Throws InvalidOperationException for a state without a controller,
    // NotImplementedException for State (a state's own store is the caller's to look for) and
    // ArgumentOutOfRangeException naming the value for any other value.
    static IVariableScope& GetShared(EStateScope scope, States::IState& state,
                                     Engine::DI::IObjectResolver& resolver);
    // As GetShared, with the state's own store for State. Throws InvalidOperationException ("Can't
    // get local scope of state: " and the state object's scene key) for a state without one.
    static IVariableScope& Get(EStateScope scope, States::IState& state,
                               Engine::DI::IObjectResolver& resolver);
    // The controller of `state`. Throws InvalidOperationException for a state without one.
    static IStateController& ControllerOf(States::IState& state);

private:
    // The argument-out-of-range error for a value outside the three.
    [[noreturn]] static void ThrowOutOfRange(EStateScope scope);
};

}  // namespace Quorvane::Entities::StateController
