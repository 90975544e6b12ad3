/*
 * Checks the link between a state controller and the state machine on the same object. Completing
 * the current state sends an event to the machine, whose graph runs an action that sets the
 * controller's next state. The whole exchange happens within the call, so the tests check results
 * without stepping the bed. Machines get their graphs before the bed starts. The second test
 * breaks the link in three places and expects one error for each.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/StateMachine.h"
#include "engine/core/Log.h"
#include "game/entities/FSMStateController.h"
#include "game/entities/StateControllerSetState.h"
#include "tests/game/entities/StateControllerBed.h"

namespace Quorvane::Testing
{
namespace
{

using Engine::Animation::StateMachine;
using Engine::Animation::StateMachineGraph;
using Entities::StateController::FSMStateController;

// The shipped graph: ON_CURRENT_STATE_COMPLETE sets the controller to its state 2, then the machine
// waits again.
std::shared_ptr<const StateMachineGraph> LoadShippedGraph(StateControllerBed& bed)
{
    // Loading is asynchronous and moves on only as the bed steps, so the bed is stepped until it
    // is done, for 10 at most. The null check is an EXPECT because a fatal assertion cannot be
    // used in a function that returns a value.
    auto load =
        bed.Platform.Assets().LoadAssetAsync<StateMachineGraph>("Assets/Game/Objects/SkipToLastState.asset");
    bed.StepUntil([&] { return load.IsDone(); }, 10);
    EXPECT_NE(load.Result(), nullptr);
    return load.Result();
}

TEST(FSMStateControllerTest, ACompletedStateAsksTheObjectsMachineWhoseGraphSetsTheNextState)
{
    StateControllerBed bed;
    FSMStateController& totem = bed.AddObject<FSMStateController>("totem", 3);
    // The machine has to sit on the controller's own object.
    StateMachine& machine = totem.GetSceneObject().AddComponent<StateMachine>();
    machine.SetGraph(LoadShippedGraph(bed));
    bed.Start();

    totem.CompleteCurrentState();
    // The controller goes from state 0 straight to 2, passing over 1. As that is the last of three
    // states, the controller also counts as completed.
    EXPECT_EQ(totem.GetCurrentStateIndex(), 2);
    EXPECT_EQ(bed.ActiveStates(totem), "2");
    EXPECT_TRUE(totem.IsCompleted());
    EXPECT_EQ(machine.GetActiveStateName(), "waiting");
}

TEST(FSMStateControllerTest, AMachineThatFindsNoControllerAndAControllerWithoutAMachineLogTheirErrors)
{
    // Captures from before the set-up, so the total at the end also covers errors logged while
    // loading and starting.
    Engine::ScopedLogCapture log;
    StateControllerBed bed;
    const auto shipped = LoadShippedGraph(bed);
    // The action's path names no object.
    auto lost = std::make_shared<Entities::StateController::StateControllerSetState>();
    lost->StateController = "../nowhere";
    auto astray = std::make_shared<StateMachineGraph>();
    // The event moves the machine from "waiting" to "setting", whose only action is the one with
    // the bad path. "setting" has no transitions, so nothing else can move the machine on.
    astray->States = {{"waiting", {{FSMStateController::CurrentStateCompleteEvent, "setting"}}, {}},
                      {"setting", {}, {Engine::Animation::MakeActionFactory(lost)}}};
    FSMStateController& totem = bed.AddObject<FSMStateController>("totem", 3);
    StateMachine& machine = totem.GetSceneObject().AddComponent<StateMachine>();
    machine.SetGraph(astray);
    // The shipped graph on an object without a controller.
    StateMachine& sign = bed.Level.CreateChild("sign").AddComponent<StateMachine>();
    sign.SetGraph(shipped);
    // A controller with no machine beside it, the third broken link.
    FSMStateController& idol = bed.AddObject<FSMStateController>("idol", 2);
    bed.Start();

    totem.CompleteCurrentState();
    EXPECT_TRUE(
        log->Contains(Engine::ELogLevel::Error, "State controller is not setted in fsm: /Level/totem"));
    EXPECT_EQ(totem.GetCurrentStateIndex(), 0);
    // The action never finished: the machine stays where the action runs.
    EXPECT_EQ(machine.GetActiveStateName(), "setting");

    // With no controller on this object to send the event, the test sends it directly.
    sign.SendEvent(FSMStateController::CurrentStateCompleteEvent);
    EXPECT_TRUE(
        log->Contains(Engine::ELogLevel::Error, "State controller is not founded in fsm: /Level/sign"));
    EXPECT_EQ(sign.GetActiveStateName(), "skipping");

    idol.CompleteCurrentState();
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error,
                              "/Level/idol has no visual state machine to complete its state"));
    EXPECT_EQ(idol.GetCurrentStateIndex(), 0);
    // Exactly one error for each of the three objects, so no failure is reported twice.
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 3);
}

}  // namespace
}  // namespace Quorvane::Testing
