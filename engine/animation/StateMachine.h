#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/streams/Subject.h"

namespace Engine::Animation
{

class StateMachine;

// Behaviour that runs while a state of a StateMachine is current. Each time the state is entered
// the machine makes fresh actions from the state's factories and calls their OnEnter in list
// order; it lets go of them when the state is left. An action reports that it is done with
// Finish; once every action of the current state finished, the machine sends itself
// StateMachine::FinishedEvent.
class StateMachineAction
{
public:
    StateMachineAction() = default;
    // A copy is a new action: it has not run and belongs to no machine.
    StateMachineAction(const StateMachineAction&) {}
    StateMachineAction& operator=(const StateMachineAction&) = delete;
    virtual ~StateMachineAction() = default;

    virtual void OnEnter() {}

    // Marks the action done. Finishing an action whose state was left already only marks it.
    void Finish();
    bool IsFinished() const { return _finished; }

    // The machine running the action, or null once its state was left (or the machine is gone).
    StateMachine* GetStateMachine() const { return _machine; }
    // The scene object of the machine running the action; only while GetStateMachine is set.
    SceneObject& GetOwner() const;

private:
    friend class StateMachine;

    StateMachine* _machine = nullptr;
    bool _finished = false;
};

using StateMachineActionFactory = std::function<std::shared_ptr<StateMachineAction>()>;

// An action that content can author: a graph state lists it under "Actions" by its registered
// "$type" with its fields. The authored object is a prototype that never runs itself; every entry
// into the state runs a fresh copy of it, so what a run changes never reaches the next one.
class AuthoredStateMachineAction : public StateMachineAction
{
public:
    // A new action with this one's authored fields.
    virtual std::shared_ptr<StateMachineAction> Copy() const = 0;
};

// The base of an authorable action class T, copied through T's copy constructor.
template <class T>
class AuthoredStateMachineActionOf : public AuthoredStateMachineAction
{
public:
    std::shared_ptr<StateMachineAction> Copy() const override
    {
        return std::make_shared<T>(static_cast<const T&>(*this));
    }
};

// A factory that makes copies of `prototype`; an empty factory for a null prototype.
StateMachineActionFactory MakeActionFactory(std::shared_ptr<AuthoredStateMachineAction> prototype);
// The prototype a factory of MakeActionFactory copies; null for a factory made any other way.
std::shared_ptr<AuthoredStateMachineAction> AuthoredPrototypeOf(const StateMachineActionFactory& factory);

struct StateMachineTransition
{
    std::string Event;
    std::string To;
};

struct StateMachineState
{
    std::string Name;
    // Checked in order; the first one for the event fires.
    std::vector<StateMachineTransition> Transitions;
    // Content authors them as prototypes (see AuthoredStateMachineAction).
    std::vector<StateMachineActionFactory> Actions;
};

// A state machine as content describes it: named states, each with its transitions on named
// events and its actions. Plain data, shared read-only between the machines that run it.
struct StateMachineGraph
{
    std::string Name;
    // Empty for the first state.
    std::string StartState;
    std::vector<StateMachineState> States;

    const StateMachineState* FindState(std::string_view name) const;
    // Throws ArgumentException naming the first problem: no states, a state name used twice, an
    // unknown start state or transition target, or an empty action factory.
    void Validate() const;
};

// One change of state, as reported to OnStateChanged.
struct StateMachineChange
{
    std::string From;
    std::string To;
    std::string Event;
};

// A visual state machine on a scene object: it follows its graph's transition table on named
// events (the game sends "ON_STATE_ENTER", "ON_STATE_EXIT", "ON_INTERACT_STARTED",
// "ON_INTERACT_FINISHED", "ON_CURRENT_STATE_COMPLETE" and the like).
//
// The machine enters its start state at its Start, or earlier when an event arrives first. An
// event that the current state has no transition for is ignored. Entering a state reports the
// change, then runs the new actions' OnEnter. Events sent while an event is being handled (from
// an action or a change handler) are queued and handled in order once the current one is done, so
// every change completes before the next begins. FinishedEvent is handled only by the stay in the
// state that raised it.
class StateMachine final : public Component
{
public:
    static constexpr std::string_view FinishedEvent = "FINISHED";

    ~StateMachine() override;

    const std::shared_ptr<const StateMachineGraph>& GetGraph() const { return _graph; }
    // Validates the graph (see StateMachineGraph::Validate; nothing changes when it throws). A
    // machine that had started already leaves its state and enters the new graph's start state.
    void SetGraph(std::shared_ptr<const StateMachineGraph> graph);

    // Handles `eventName` as described above; without a graph it is ignored.
    void SendEvent(std::string_view eventName);

    // "" until the machine started.
    const std::string& GetActiveStateName() const { return _activeState; }
    const IObservable<StateMachineChange>& OnStateChanged() const { return _changed; }

    void Start() override;
    void OnDestroy() override;

private:
    friend class StateMachineAction;

    void EnsureStarted();
    void Enter(const StateMachineState& state, std::string event);
    void LeaveState();
    void Process();
    void ActionFinished();

    std::shared_ptr<const StateMachineGraph> _graph;
    std::string _activeState;
    std::vector<std::shared_ptr<StateMachineAction>> _actions;
    struct PendingEvent
    {
        std::string Name;
        // For FinishedEvent: the stay in a state it was raised for, dropped once that stay ended.
        std::uint64_t Stay;
    };

    void QueueFinished();

    std::deque<PendingEvent> _events;
    // Counts the stays in states; 0 before the first, and for events that any state may handle.
    std::uint64_t _stay = 0;
    bool _started = false;
    bool _processing = false;
    // FinishedEvent was sent for the current stay in the state.
    bool _finishedSent = false;
    Subject<StateMachineChange> _changed;
};

}  // namespace Engine::Animation
