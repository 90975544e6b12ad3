#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/StateMachine.h"
#include "engine/core/Log.h"
#include "game/entities/ActionHandlerFSM.h"
#include "game/entities/ActionHandlerStandard.h"
#include "game/entities/StateActionComposite.h"
#include "tests/game/entities/ActionsBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;
using Entities::StateController::Actions::StateActionComposite;
using Entities::StateController::Handlers::ActionHandlerFSM;
using Lines = std::vector<std::string>;

// The handler joins a state its controller entered before the handler's own initialisation: the
// enter action runs once then, the exit action as the state is left, before the state's own exit,
// and the interact action as work starts. Muted, it runs nothing.
TEST(ActionHandlerTest, TheStandardHandlerRunsEachMomentsActionOnceAndNothingWhileMuted)
{
    StateControllerBed bed;
    ForwardStateController& well = bed.AddObject("well", 2);
    auto& handler = AddActionHandler(StateControllerBed::StateOf(well, 0));
    handler.StateEnter = std::make_shared<JournalAction>(bed.Journal, "entered");
    handler.InteractStarted = std::make_shared<JournalAction>(bed.Journal, "working");
    bed.Start();
    EXPECT_EQ(bed.Journal, (Lines{"enter s0", "initialize s0", "inject entered", "inject working",
                                  "entered s0", "initialize s1"}));

    bed.Journal.clear();
    auto& first = StateControllerBed::StateOf(well, 0);
    first.InteractStarted({});
    handler.SetMute(true);
    first.InteractStarted({});
    handler.SetMute(false);
    handler.StateExit = std::make_shared<JournalAction>(bed.Journal, "left");
    well.CompleteCurrentState();
    EXPECT_EQ(bed.Journal, (Lines{"working s0", "left s0", "exit s0", "enter s1"}));
}

// A resumed level enters its saved state again with the object's handlers muted: no enter action
// runs, and once the handlers are heard again the next state's actions run as usual.
TEST(ActionHandlerTest, ARestoredStateRunsNoEnterAction)
{
    StateControllerBed bed;
    ForwardStateController& well = bed.AddObject("well", 3);
    for (int i : {1, 2})
    {
        AddActionHandler(StateControllerBed::StateOf(well, i)).StateEnter =
            std::make_shared<JournalAction>(bed.Journal, "entered");
    }
    bed.Start();
    bed.Journal.clear();
    well.Deserialize(R"({"IsCompleted":false,"CurrentStateIndex":1,"StatesData":["","",""]})");
    EXPECT_EQ(bed.Journal, (Lines{"exit s0 muted", "enter s1 muted"}));
    bed.Journal.clear();
    well.CompleteCurrentState();
    EXPECT_EQ(bed.Journal, (Lines{"exit s1", "entered s2", "enter s2"}));
}

// An action that fails costs only itself: inside a composite the members after it still run,
// and the state's transition completes, announced and followed by the goal check.
TEST(ActionHandlerTest, AFailingActionIsLoggedWithTheStatesPathAndTheTransitionGoesOn)
{
    Engine::ScopedLogCapture log;
    StateControllerBed bed;
    ForwardStateController& well = bed.AddObject("well", 2);
    auto& handler = AddActionHandler(StateControllerBed::StateOf(well, 0));
    auto composite = std::make_shared<StateActionComposite>();
    composite->Actions = {std::make_shared<JournalAction>(bed.Journal, "first"), nullptr,
                          std::make_shared<JournalAction>(bed.Journal, "broken", true),
                          std::make_shared<JournalAction>(bed.Journal, "last")};
    handler.StateExit = composite;
    bed.Start();
    int changes = 0;
    const auto watching = well.StateChanged().Subscribe([&](const Engine::Unit&) { ++changes; });
    bed.Journal.clear();

    well.CompleteCurrentState();
    EXPECT_EQ(bed.Journal, (Lines{"first s0", "last s0", "exit s0", "enter s1"}));
    EXPECT_EQ(well.GetCurrentStateIndex(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(log->Messages(Engine::ELogLevel::Error),
              (Lines{"Execute of a state action at /Level/well/s0 failed: broken failed"}));
}

// A graph that walks one step on each of the handler's four events, in the order a visit sends
// them.
std::shared_ptr<const Engine::Animation::StateMachineGraph> VisitGraph()
{
    auto graph = std::make_shared<Engine::Animation::StateMachineGraph>();
    graph->Name = "visit";
    graph->StartState = "idle";
    graph->States = {{"idle", {{"ON_STATE_ENTER", "entered"}}, {}},
                     {"entered", {{"ON_INTERACT_STARTED", "working"}}, {}},
                     {"working", {{"ON_INTERACT_FINISHED", "finished"}}, {}},
                     {"finished", {{"ON_STATE_EXIT", "left"}}, {}},
                     {"left", {}, {}}};
    return graph;
}

TEST(ActionHandlerTest, TheStateMachineHandlerSendsTheFourMomentsAsEventsUnlessMuted)
{
    struct Case
    {
        const char* Name;
        bool Muted;
        Lines Expected;
    };
    const Case cases[]{
        {"heard",
         false,
         {"idle -> entered on ON_STATE_ENTER", "entered -> working on ON_INTERACT_STARTED",
          "working -> finished on ON_INTERACT_FINISHED", "finished -> left on ON_STATE_EXIT"}},
        {"muted after the entry", true, {"idle -> entered on ON_STATE_ENTER"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        StateControllerBed bed;
        ForwardStateController& well = bed.AddObject("well", 2);
        auto& state = StateControllerBed::StateOf(well, 0);
        auto& machine = state.GetSceneObject().AddComponent<Engine::Animation::StateMachine>();
        machine.SetGraph(VisitGraph());
        Lines heard;
        const auto listening = machine.OnStateChanged().Subscribe(
            [&](const Engine::Animation::StateMachineChange& change)
            {
                if (!change.From.empty())
                {
                    heard.push_back(change.From + " -> " + change.To + " on " + change.Event);
                }
            });
        auto& handler = state.GetSceneObject().AddComponent<ActionHandlerFSM>();
        bed.Start();
        handler.SetMute(c.Muted);
        state.InteractStarted({});
        state.InteractFinished();
        EXPECT_EQ(well.GetCurrentStateIndex(), 1);
        EXPECT_EQ(heard, c.Expected);
    }
}

TEST(ActionHandlerTest, AStateMachineHandlerWithoutAMachineIsLoggedOnceAndSendsNothing)
{
    Engine::ScopedLogCapture log;
    StateControllerBed bed;
    ForwardStateController& well = bed.AddObject("well", 2);
    bed.Journal.clear();
    StateControllerBed::StateOf(well, 0).GetSceneObject().AddComponent<ActionHandlerFSM>();
    bed.Start();
    StateControllerBed::StateOf(well, 0).InteractStarted({});
    well.CompleteCurrentState();
    EXPECT_EQ(log->Messages(Engine::ELogLevel::Error),
              (Lines{"The state at /Level/well/s0 has no visual state machine to send its events to"}));
}

}  // namespace
}  // namespace Quorvane::Testing
