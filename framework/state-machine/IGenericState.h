#pragma once

namespace Quorvane::Core::StateMachine
{

// One state of a GenericStateMachine. Every call receives the machine's arguments object (in the
// game, the state manager that owns the machine).
template <typename TArgs>
class IGenericState
{
public:
    virtual ~IGenericState() = default;
    // The machine has entered this state.
    virtual void OnStart(TArgs args) = 0;
    // One frame while this state is current.
    virtual void OnUpdate(TArgs args) = 0;
    // The machine is leaving this state.
    virtual void OnFinish(TArgs args) = 0;
};

}  // namespace Quorvane::Core::StateMachine
