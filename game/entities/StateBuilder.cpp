#include "game/entities/StateBuilder.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/Component.h"
#include "game/entities/AnimatedState.h"
#include "game/entities/GotoState.h"
#include "game/entities/RequireWorkerWithResourcesState.h"
#include "game/entities/State.h"
#include "game/entities/TimeoutBarProvider.h"
#include "game/entities/WaitUntilState.h"

namespace Quorvane::Entities::StateController::States
{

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
    if (dynamic_cast<const AnimatedState*>(state) != nullptr)
    {
        return EStateType::Animation;
    }
    if (dynamic_cast<const GotoState*>(state) != nullptr)
    {
        return EStateType::GoTo;
    }
    if (dynamic_cast<const RequireWorkerWithResourcesState*>(state) != nullptr)
    {
        return EStateType::RequireWorkerWithResources;
    }
    if (dynamic_cast<const State*>(state) != nullptr)
    {
        return EStateType::Simple;
    }
    throw Engine::NotImplementedException("The component is no state of a known kind");
}

}  // namespace Quorvane::Entities::StateController::States
