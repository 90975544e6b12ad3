/*
 * Runs a StateMachine on a scene object and checks how events, actions and state changes follow
 * one another. State changes and action entries go into one shared list of lines, so a comparison
 * shows their relative order. The first tests build the graph in code with functions that create
 * actions; the last reads a graph from JSON whose actions are prototypes to be copied. A machine
 * starts on the first runtime step or the first event, so a test can set the graph and subscribe
 * before anything is recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/Runtime.h"
#include "engine/animation/StateMachine.h"
#include "engine/content/ComponentTypes.h"
#include "engine/core/Exceptions.h"
#include "engine/data/JsonSerializer.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

namespace Engine::Animation
{
namespace
{

using Lines = std::vector<std::string>;

// Records its entry; finishes at once when asked to, otherwise when the test says so.
class RecordingAction final : public StateMachineAction
{
public:
    // Keeps a reference to the caller's list, which has to outlive the action.
    RecordingAction(Lines& lines, std::string label, bool finishAtOnce)
        : _lines(lines)
        , _label(std::move(label))
        , _finishAtOnce(finishAtOnce)
    {
    }

    void OnEnter() override
    {
        // Recorded before Finish, so that the entry stands ahead of whatever finishing sets off.
        _lines.push_back(_label + " on " + GetOwner().GetName());
        if (_finishAtOnce)
        {
            Finish();
        }
    }

private:
    Lines& _lines;
    std::string _label;
    bool _finishAtOnce;
};

class StateMachineTest : public ::testing::Test
{
protected:
    // idle -ON_INTERACT_STARTED-> working -ON_INTERACT_FINISHED-> done -FINISHED-> idle
    // "working" runs an action that finishes when the test tells it; "done" one that finishes at
    // once.
    std::shared_ptr<StateMachineGraph> Graph()
    {
        auto graph = std::make_shared<StateMachineGraph>();
        graph->StartState = "idle";
        // A function and not a finished action: the machine calls it when the state is entered. It
        // also stores the newest action in "working", which lets a test finish it by hand.
        auto work = [this]
        {
            auto action = std::make_shared<RecordingAction>(lines, "work", false);
            working = action;
            return action;
        };
        auto celebrate = [this] { return std::make_shared<RecordingAction>(lines, "celebrate", true); };
        // A state lists its name, its transitions as event and target, and the functions that make
        // its actions.
        graph->States = {
            {"idle", {{"ON_INTERACT_STARTED", "working"}}, {}},
            {"working", {{"ON_INTERACT_FINISHED", "done"}, {"FINISHED", "idle"}}, {work}},
            {"done", {{"FINISHED", "idle"}}, {celebrate}},
        };
        return graph;
    }

    void SetUp() override
    {
        // The start has not happened yet at this point, so the change into "idle" still reaches
        // the subscription made next.
        machine.SetGraph(Graph());
        subscription = machine.OnStateChanged().Subscribe(
            [this](const StateMachineChange& change)
            { lines.push_back(change.From + " -" + change.Event + "-> " + change.To); });
    }

    // Declared before the runtime and therefore destroyed after it, because the actions and the
    // handler write to this list.
    Lines lines;
    std::shared_ptr<StateMachineAction> working;
    Runtime runtime;
    StateMachine& machine = runtime.GetSceneManager().CreateObject("house").AddComponent<StateMachine>();
    DisposablePtr subscription;
};

TEST_F(StateMachineTest, FollowsItsTransitionTable)
{
    // No state is active until the machine has started.
    EXPECT_EQ(machine.GetActiveStateName(), "");
    runtime.Step(0.1f);
    EXPECT_EQ(machine.GetActiveStateName(), "idle");

    // Events without a transition from the current state change nothing.
    machine.SendEvent("ON_INTERACT_FINISHED");
    machine.SendEvent("ON_STATE_ENTER");
    EXPECT_EQ(machine.GetActiveStateName(), "idle");

    machine.SendEvent("ON_INTERACT_STARTED");
    EXPECT_EQ(machine.GetActiveStateName(), "working");
    machine.SendEvent("ON_INTERACT_FINISHED");
    // "done" finishes at once, and its FINISHED is handled after the change into it completed.
    EXPECT_EQ(machine.GetActiveStateName(), "idle");
    // The first line has an empty source and an empty event, which leaves " --> idle". A change is
    // reported before the new state's actions are entered: "working" appears ahead of "work on
    // house".
    EXPECT_EQ(lines,
              (Lines{" --> idle", "idle -ON_INTERACT_STARTED-> working", "work on house",
                     "working -ON_INTERACT_FINISHED-> done", "celebrate on house", "done -FINISHED-> idle"}));
}

TEST_F(StateMachineTest, FinishingTheLastActionSendsFinishedOnlyWhileItsStateIsCurrent)
{
    // An event before the machine's start starts it first.
    machine.SendEvent("ON_INTERACT_STARTED");
    EXPECT_EQ(machine.GetActiveStateName(), "working");
    // Kept because the next entry into "working" overwrites that member with a new action.
    auto first = working;
    first->Finish();
    EXPECT_EQ(machine.GetActiveStateName(), "idle");

    machine.SendEvent("ON_INTERACT_STARTED");
    // Entering the state again made another action, and the old one no longer belongs to any
    // machine.
    ASSERT_NE(working, first);
    EXPECT_EQ(first->GetStateMachine(), nullptr);
    // Leaves "working" by its other transition and passes through "done" back to "idle", while the
    // action is still unfinished.
    machine.SendEvent("ON_INTERACT_FINISHED");
    lines.clear();
    // Its state was left before it finished, so no FINISHED is sent. An empty list proves that
    // nothing moved, which the state name alone would not show.
    working->Finish();
    EXPECT_EQ(machine.GetActiveStateName(), "idle");
    EXPECT_TRUE(lines.empty());
}

TEST_F(StateMachineTest, InvalidGraphsAreRefused)
{
    auto unknownTarget = Graph();
    unknownTarget->States[0].Transitions.push_back({"ON_STATE_EXIT", "gone"});
    auto unknownStart = Graph();
    unknownStart->StartState = "gone";
    auto emptyAction = Graph();
    emptyAction->States[0].Actions.push_back(nullptr);
    // The last graph has no states at all.
    for (const auto& graph :
         {unknownTarget, unknownStart, emptyAction, std::make_shared<StateMachineGraph>()})
    {
        EXPECT_THROW(machine.SetGraph(graph), ArgumentException);
    }
    // The graph from SetUp survives the refusals and starts as usual.
    runtime.Step(0.1f);
    EXPECT_EQ(machine.GetActiveStateName(), "idle");
}

// An authored action: it writes its label and how often this copy ran, then finishes.
class Stamp final : public AuthoredStateMachineActionOf<Stamp>
{
public:
    // Copies are made by the machine from data, so the test cannot pass them a list; they find it
    // through this pointer. It must be set before the first entry.
    static inline Lines* Journal = nullptr;

    std::string Label;
    // Not registered as a field, so it is neither read nor written. It counts the entries of one
    // copy.
    int Runs = 0;

    void OnEnter() override
    {
        ++Runs;
        Journal->push_back(Label + " #" + std::to_string(Runs) + " on " + GetOwner().GetName());
        Finish();
    }
};

TEST(StateMachineContentTest, AGraphAuthorsItsActionsAndEveryEntryRunsAFreshCopyOfThem)
{
    Data::TypeRegistry registry{"Tests"};
    Content::ComponentTypes types{registry};
    RegisterEngineTypes(types);
    // The "$type" texts below are made of this name and the registry's name "Tests".
    registry.Register<Stamp>("Engine.Animation.Stamp")
        .Base<AuthoredStateMachineAction>()
        .Field("Label", &Stamp::Label);
    const Data::JsonSerializer serializer(registry);
    // No start state is given, so the machine begins in the first one, "shut".
    const auto read = serializer.ReadSettings<StateMachineGraph>(R"({
        "Name": "door",
        "States": [
            {"Name": "shut", "Transitions": [{"Event": "OPEN", "To": "opening"}]},
            {"Name": "opening", "Actions": [{"$type": "Engine.Animation.Stamp, Tests", "Label": "creak"},
                                            {"$type": "Engine.Animation.Stamp, Tests", "Label": "bang"}],
             "Transitions": [{"Event": "FINISHED", "To": "shut"}]}
        ]})");
    // Stops here with the reader's message, since the value is dereferenced below.
    ASSERT_NE(read.Value, nullptr) << read.Error;

    Lines lines;
    Stamp::Journal = &lines;
    Runtime runtime;
    StateMachine& machine = runtime.GetSceneManager().CreateObject("gate").AddComponent<StateMachine>();
    machine.SetGraph(read.Value);
    // One event makes a full round: "opening" runs both stamps, and their FINISHED leads back to
    // "shut", where the second "OPEN" finds its transition again.
    machine.SendEvent("OPEN");
    machine.SendEvent("OPEN");
    // Every count is 1. If the second round reused the actions of the first, its lines would say
    // "#2".
    EXPECT_EQ(lines, (Lines{"creak #1 on gate", "bang #1 on gate", "creak #1 on gate", "bang #1 on gate"}));
    EXPECT_EQ(machine.GetActiveStateName(), "shut");
    // The graph keeps its authored prototypes as they were read.
    EXPECT_EQ(serializer.WritePlain(read.Value->States[1]),
              R"({"Name":"opening","Transitions":[{"Event":"FINISHED","To":"shut"}],)"
              R"("Actions":[{"Label":"creak"},{"Label":"bang"}]})");

    // An action left empty makes a graph that no machine takes.
    const auto empty =
        serializer.ReadSettings<StateMachineGraph>(R"({"States": [{"Name": "shut", "Actions": [null]}]})");
    // Reading accepts the null action; the refusal comes only from SetGraph.
    ASSERT_NE(empty.Value, nullptr) << empty.Error;
    EXPECT_THROW(machine.SetGraph(empty.Value), ArgumentException);
    // The list is a local variable, so the static pointer must not outlast the test.
    Stamp::Journal = nullptr;
}

}  // namespace
}  // namespace Engine::Animation
