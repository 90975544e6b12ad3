#pragma once

#include <memory>
#include <unordered_map>
#include <utility>

#include "framework/state-machine/IGenericState.h"

namespace Quorvane::Core::StateMachine
{

// Runs one of a fixed set of states, each named by a value of the enumeration TState and carried
// out by an IGenericState<TArgs>. A state value without an entry is valid: entering, updating or
// leaving it calls nothing.
//
// The machine holds only the current state: no history, no pending transition, no guard. Transite
// to the current state finishes and starts it again; a Transite made from inside OnStart or
// OnFinish runs at once, nested in the outer one, and GetState inside OnStart already answers the
// state being started. Initialize is not guarded either: a second call starts the current state
// again. The state objects are shared with their owner (the scope that made them), which ends them;
// the machine never disposes them. TArgs is usually a reference to the owner.
template <typename TState, typename TArgs>
class GenericStateMachine
{
public:
    using StateMap = std::unordered_map<TState, std::shared_ptr<IGenericState<TArgs>>>;

    // Calls nothing on any state.
    GenericStateMachine(StateMap stateImplementations, TState initialState, TArgs args)
        : _args(std::forward<TArgs>(args))
        , _stateImplementations(std::move(stateImplementations))
        , _state(initialState)
    {
    }

    // Starts the current state.
    void Initialize()
    {
        if (auto* state = GetStateImplementation(_state))
        {
            state->OnStart(_args);
        }
    }

    // Finishes the current state, makes `state` current and starts it.
    void Transite(TState state)
    {
        if (auto* current = GetStateImplementation(_state))
        {
            current->OnFinish(_args);
        }
        _state = state;
        if (auto* next = GetStateImplementation(state))
        {
            next->OnStart(_args);
        }
    }

    // One frame of the current state.
    void Update()
    {
        if (auto* state = GetStateImplementation(_state))
        {
            state->OnUpdate(_args);
        }
    }

    TState GetState() const { return _state; }

private:
    IGenericState<TArgs>* GetStateImplementation(TState state) const
    {
        const auto entry = _stateImplementations.find(state);
        return entry != _stateImplementations.end() ? entry->second.get() : nullptr;
    }

    TArgs _args;
    StateMap _stateImplementations;
    TState _state;
};

}  // namespace Quorvane::Core::StateMachine
