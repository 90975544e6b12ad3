/*
 * Runs a graph of named states through one loop, Process, which enters the start state and then
 * takes queued events in order. Calls made while it runs only queue work, so a handler can send
 * events or finish actions without nesting a transition. Enter detaches the old actions, reports
 * the change, then creates and runs the new ones. The stay counter ties a finished event to the
 * visit that raised it, and SetGraph validates first because the loop dereferences looked-up
 * states unchecked.
 */
#include "engine/animation/StateMachine.h"

#include <algorithm>
#include <set>

#include "engine/core/Assert.h"
#include "engine/core/Exceptions.h"

namespace Engine::Animation
{

namespace
{

// Kept as a named type so that AuthoredPrototypeOf can find its prototype again.
struct PrototypeCopier
{
    std::shared_ptr<AuthoredStateMachineAction> Prototype;

    std::shared_ptr<StateMachineAction> operator()() const { return Prototype->Copy(); }
};

}  // namespace

StateMachineActionFactory MakeActionFactory(std::shared_ptr<AuthoredStateMachineAction> prototype)
{
    if (prototype == nullptr)
    {
        // An empty function, which Validate rejects when a state lists it.
        return {};
    }
    return PrototypeCopier{std::move(prototype)};
}

std::shared_ptr<AuthoredStateMachineAction> AuthoredPrototypeOf(const StateMachineActionFactory& factory)
{
    // target gives null unless the function holds exactly this type, so other factories fall
    // through to a null result.
    const auto* copier = factory.target<PrototypeCopier>();
    return copier != nullptr ? copier->Prototype : nullptr;
}

void StateMachineAction::Finish()
{
    if (_finished)
    {
        return;
    }
    // Set before the machine is told, because ActionFinished tests every action, this one
    // included.
    _finished = true;
    if (_machine != nullptr)
    {
        _machine->ActionFinished();
    }
}

SceneObject& StateMachineAction::GetOwner() const
{
    ENGINE_ASSERT(_machine != nullptr, "A state machine action asked for its owner outside its state");
    return _machine->GetSceneObject();
}

const StateMachineState* StateMachineGraph::FindState(std::string_view name) const
{
    auto found = std::find_if(States.begin(), States.end(),
                              [name](const StateMachineState& state) { return state.Name == name; });
    return found != States.end() ? &*found : nullptr;
}

// Process and Enter rely on these checks: a start state or transition target that passed here can
// be found. Unique names also make FindState's first match the sole one.
void StateMachineGraph::Validate() const
{
    if (States.empty())
    {
        throw ArgumentException("State machine graph has no states: " + Name);
    }
    std::set<std::string> names;
    for (const StateMachineState& state : States)
    {
        if (!names.insert(state.Name).second)
        {
            throw ArgumentException("State machine state name is used twice: " + state.Name);
        }
    }
    if (!StartState.empty() && FindState(StartState) == nullptr)
    {
        throw ArgumentException("State machine start state is unknown: " + StartState);
    }
    for (const StateMachineState& state : States)
    {
        for (const StateMachineTransition& transition : state.Transitions)
        {
            if (FindState(transition.To) == nullptr)
            {
                throw ArgumentException("State machine transition enters an unknown state: " + state.Name +
                                        " -" + transition.Event + "-> " + transition.To);
            }
        }
        if (std::any_of(state.Actions.begin(), state.Actions.end(),
                        [](const StateMachineActionFactory& factory) { return !factory; }))
        {
            throw ArgumentException("State machine state has an empty action: " + state.Name);
        }
    }
}

// Others may still share ownership of an action; detaching it keeps its machine pointer from
// outliving the machine.
StateMachine::~StateMachine()
{
    LeaveState();
}

void StateMachine::SetGraph(std::shared_ptr<const StateMachineGraph> graph)
{
    if (graph != nullptr)
    {
        graph->Validate();
    }
    // Read before the reset below. After a null graph _started is false, so a graph set later
    // waits for Start or an event. When called from a handler, the Process below returns at once
    // and the outer loop enters the new start state.
    const bool wasStarted = _started;
    LeaveState();
    _events.clear();
    _activeState.clear();
    _started = false;
    _graph = std::move(graph);
    if (wasStarted && _graph != nullptr)
    {
        Process();
    }
}

void StateMachine::SendEvent(std::string_view eventName)
{
    if (_graph == nullptr)
    {
        return;
    }
    _events.push_back({std::string(eventName), 0});
    Process();
}

void StateMachine::Start()
{
    if (_graph != nullptr)
    {
        Process();
    }
}

void StateMachine::OnDestroy()
{
    LeaveState();
    _events.clear();
}

void StateMachine::Process()
{
    // A nested call leaves its event in the queue for the loop already running further up the
    // stack.
    if (_processing)
    {
        return;
    }
    _processing = true;
    try
    {
        while (_graph != nullptr)
        {
            if (!_started)
            {
                // Set before Enter, since a handler there may call SetGraph, whose reset to false
                // must survive for the loop to enter the new graph.
                _started = true;
                const StateMachineState& start = _graph->StartState.empty()
                                                     ? _graph->States.front()
                                                     : *_graph->FindState(_graph->StartState);
                Enter(start, {});
                continue;
            }
            if (_events.empty())
            {
                break;
            }
            PendingEvent pending = std::move(_events.front());
            _events.pop_front();
            // If stay 3 queued its finished event behind another event that moved the machine on
            // to stay 4, the 3 no longer matches and the event is dropped. Ordinary events carry 0
            // and pass.
            if (pending.Stay != 0 && pending.Stay != _stay)
            {
                continue;
            }
            std::string event = std::move(pending.Name);
            const StateMachineState* current = _graph->FindState(_activeState);
            auto transition =
                std::find_if(current->Transitions.begin(), current->Transitions.end(),
                             [&event](const StateMachineTransition& t) { return t.Event == event; });
            if (transition != current->Transitions.end())
            {
                Enter(*_graph->FindState(transition->To), std::move(event));
            }
        }
    }
    catch (...)
    {
        // Resetting the flag matters most: left set, it would make later calls to Process return
        // at once and events would pile up unhandled.
        _events.clear();
        _processing = false;
        throw;
    }
    _processing = false;
}

void StateMachine::Enter(const StateMachineState& state, std::string event)
{
    // The state may belong to a graph that a handler below replaces; keep it alive meanwhile.
    const std::shared_ptr<const StateMachineGraph> graph = _graph;
    std::string from = std::move(_activeState);
    // Detached before the change is reported, so an old action finished by a change handler is
    // merely marked and cannot raise an event for the new state.
    LeaveState();
    _activeState = state.Name;
    ++_stay;
    _finishedSent = false;
    _changed.OnNext({std::move(from), _activeState, std::move(event)});
    // A change handler may have called SetGraph. Setting the same graph again leaves _graph equal
    // but clears _activeState, so both are compared.
    if (_graph != graph || _activeState != state.Name)
    {
        return;
    }
    // All actions are attached before any OnEnter runs. Otherwise a first action finishing at once
    // would look like the whole state finishing.
    for (const StateMachineActionFactory& factory : state.Actions)
    {
        if (auto action = factory())
        {
            action->_machine = this;
            _actions.push_back(std::move(action));
        }
    }
    // Iterates over a copy, because leaving the state inside OnEnter clears _actions and could
    // destroy the action that is running.
    const auto actions = _actions;
    for (const auto& action : actions)
    {
        // An earlier action may have replaced the graph, which lets go of this state's actions.
        if (action->_machine == this)
        {
            action->OnEnter();
        }
    }
    // Covers a state without actions, where all_of over an empty list is true. Process need not be
    // called, as Enter runs inside its loop.
    if (_graph == graph && !_finishedSent &&
        std::all_of(_actions.begin(), _actions.end(),
                    [](const auto& action) { return action->IsFinished(); }))
    {
        QueueFinished();
    }
}

void StateMachine::LeaveState()
{
    for (const auto& action : _actions)
    {
        action->_machine = nullptr;
    }
    _actions.clear();
}

void StateMachine::ActionFinished()
{
    if (_finishedSent || !std::all_of(_actions.begin(), _actions.end(),
                                      [](const auto& action) { return action->IsFinished(); }))
    {
        return;
    }
    QueueFinished();
    Process();
}

void StateMachine::QueueFinished()
{
    _finishedSent = true;
    _events.push_back({std::string(FinishedEvent), _stay});
}

}  // namespace Engine::Animation
