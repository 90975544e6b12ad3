/*
 * Translates between the kinds of states and the component classes behind them, in both
 * directions. SetStateType turns a kind into a new component and keeps it in StateComponent;
 * GetStateType turns a component back into its kind by casting and needs no builder instance.
 * StateType joins the two: it looks the state up on the object, has a plain one added when there
 * is none, and classifies the result. A new kind needs a place in both the cast chain and the
 * switch, or the two directions disagree.
 */
#include "game/entities/StateBuilder.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/AnimatedState.h"
#include "game/entities/DropTapState.h"
#include "game/entities/GotoState.h"
#include "game/entities/MoveState.h"
#include "game/entities/RequireWorkerWithResourcesState.h"
#include "game/entities/SpawnRunnerState.h"
#include "game/entities/State.h"
#include "game/entities/TapState.h"
#include "game/entities/TimeoutBarProvider.h"
#include "game/entities/WaitUntilState.h"

namespace Quorvane::Entities::StateController::States
{

// The first cast that succeeds decides. A dynamic_cast of a null pointer gives null, so a null
// `state` fails every test and ends at the throw, as a component of no kind does.
StateBuilder::EStateType StateBuilder::GetStateType(const Engine::Component* state)
{
    // Every kind derives from State, so the kinds are tested before it, in this order: the
    // wait-until state, the timeout, the drop-tap state, the move state, the tap state, the
    // animated state, the spawn-runner state, the GoTo state, the worker-with-resources state.
    if (dynamic_cast<const WaitUntilState*>(state) != nullptr)
    {
        return EStateType::WaitUntil;
    }
    if (dynamic_cast<const TimeoutBarProvider*>(state) != nullptr)
    {
        return EStateType::Timeout;
    }
    if (dynamic_cast<const DropTapState*>(state) != nullptr)
    {
        return EStateType::DropTap;
    }
    if (dynamic_cast<const MoveState*>(state) != nullptr)
    {
        return EStateType::Move;
    }
    if (dynamic_cast<const TapState*>(state) != nullptr)
    {
        return EStateType::Tap;
    }
    if (dynamic_cast<const AnimatedState*>(state) != nullptr)
    {
        return EStateType::Animation;
    }
    if (dynamic_cast<const SpawnRunnerState*>(state) != nullptr)
    {
        return EStateType::SpawnRunner;
    }
    if (dynamic_cast<const GotoState*>(state) != nullptr)
    {
        return EStateType::GoTo;
    }
    if (dynamic_cast<const RequireWorkerWithResourcesState*>(state) != nullptr)
    {
        return EStateType::RequireWorkerWithResources;
    }
    // The base class comes last because this cast succeeds for derived states too: tested first,
    // it would report a TapState as Simple. In this place it also takes a State subclass that has
    // no kind of its own.
    if (dynamic_cast<const State*>(state) != nullptr)
    {
        return EStateType::Simple;
    }
    throw Engine::NotImplementedException("The component is no state of a known kind");
}

StateBuilder::EStateType StateBuilder::StateType()
{
    auto* state = GetComponent<IState>();
    if (state == nullptr)
    {
        SetStateType(EStateType::Simple);
        // SetStateType has just stored the State it added, so that one is classified below and the
        // answer is Simple.
        state = StateComponent.Get();
    }
    // A state that is no Component becomes null here, and GetStateType then throws.
    return GetStateType(dynamic_cast<const Engine::Component*>(state));
}

void StateBuilder::SetStateType(EStateType value)
{
    Engine::SceneObject& object = GetSceneObject();
    switch (value)
    {
        case EStateType::Simple:
            StateComponent = &object.AddComponent<State>();
            return;
        case EStateType::Animation:
            StateComponent = &object.AddComponent<AnimatedState>();
            return;
        case EStateType::RequireWorkerWithResources:
            StateComponent = &object.AddComponent<RequireWorkerWithResourcesState>();
            return;
        case EStateType::DropTap:
            StateComponent = &object.AddComponent<DropTapState>();
            return;
        case EStateType::Tap:
            StateComponent = &object.AddComponent<TapState>();
            return;
        case EStateType::GoTo:
            StateComponent = &object.AddComponent<GotoState>();
            return;
        case EStateType::Timeout:
            StateComponent = &object.AddComponent<TimeoutBarProvider>();
            return;
        case EStateType::SpawnRunner:
            StateComponent = &object.AddComponent<SpawnRunnerState>();
            return;
        case EStateType::WaitUntil:
            StateComponent = &object.AddComponent<WaitUntilState>();
            return;
        case EStateType::Move:
            StateComponent = &object.AddComponent<MoveState>();
            return;
    }
    // The switch has no default label, so an unknown number arrives here before anything was added
    // or stored: 10 gives the message "value: 10".
    throw Engine::ArgumentOutOfRangeException("value: " + std::to_string(static_cast<std::int32_t>(value)));
}

void StateBuilder::InspectorInit()
{
    // Overwrites the remembered state even with null, so a component that is gone does not stay
    // remembered.
    StateComponent = GetComponent<IState>();
}

}  // namespace Quorvane::Entities::StateController::States
