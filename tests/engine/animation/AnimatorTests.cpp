/*
 * Drives an Animator through a small state graph and checks its parameters, transitions, timed
 * events and refusal of bad graphs. Each test gets a new runtime with one animated object, and the
 * graph is built anew on each call so that a test may alter its copy. Time moves only when a test
 * steps the runtime or advances the animator, which makes the expected state after each step
 * exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/animation/Animator.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace Engine::Animation
{
namespace
{

// A worker-like graph: idle and walk on a speed, a one-shot interaction from any state on a
// trigger that returns to idle when its clip ends.
std::shared_ptr<AnimatorController> WorkerController()
{
    auto controller = std::make_shared<AnimatorController>();
    // The two trailing values are the float and the integer default, so "interact_type" starts at
    // 2.
    controller->Parameters = {
        {"move_speed_multiplier", EAnimatorParameterType::Float},
        {"interact_type", EAnimatorParameterType::Int, 0.0f, 2},
        {"carrying", EAnimatorParameterType::Bool},
        {"play_animation", EAnimatorParameterType::Trigger},
    };
    AnimatorLayer layer;
    layer.Name = "Base";
    // A state lists its name, tag, length in seconds, whether it loops, and its events. An event
    // gives its time in seconds, the name handlers listen for, and a text passed to them.
    layer.States = {
        {"idle", "idle_animation", 1.0f, true, {}},
        {"walk", "move", 0.5f, true, {}},
        {"interact", "", 0.5f, false, {{0.25f, "AnimationEvent", "hit"}, {0.5f, "AnimationEvent", ""}}},
    };
    // An empty source name stands for any state. The last transition has no conditions and instead
    // waits for exit time 1.0, which is one full play of the clip.
    layer.Transitions = {
        {"", "interact", {{"play_animation", EAnimatorConditionMode::If}}},
        {"idle", "walk", {{"move_speed_multiplier", EAnimatorConditionMode::Greater, 0.1f}}},
        {"walk", "idle", {{"move_speed_multiplier", EAnimatorConditionMode::Less, 0.1f}}},
        {"interact", "idle", {}, true, 1.0f},
    };
    controller->Layers = {layer};
    return controller;
}

class AnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override { animator.SetController(WorkerController()); }

    std::string State() const { return animator.GetCurrentAnimatorStateInfo(0).Name; }

    // Must stay above the animator: members are initialised in declaration order, and the
    // reference below is taken from an object created in this runtime's scene.
    Runtime runtime;
    Animator& animator = runtime.GetSceneManager().CreateObject("worker").AddComponent<Animator>();
};

TEST_F(AnimatorTest, ParametersKeepTheirTypeAndMisuseReadsDefaults)
{
    EXPECT_EQ(animator.GetInteger("interact_type"), 2);
    animator.SetFloat("move_speed_multiplier", 0.05f);
    animator.SetInteger("interact_type", 3);
    animator.SetBool("carrying", true);
    EXPECT_FLOAT_EQ(animator.GetFloat("move_speed_multiplier"), 0.05f);
    EXPECT_EQ(animator.GetInteger("interact_type"), 3);
    EXPECT_TRUE(animator.GetBool("carrying"));

    ScopedLogCapture log;
    // Writing with the wrong type warns and leaves the value at 3. Reading an unknown name warns
    // too and gives false, which makes the two warnings counted below.
    animator.SetFloat("interact_type", 9.0f);
    EXPECT_EQ(animator.GetInteger("interact_type"), 3);
    EXPECT_FALSE(animator.GetBool("missing"));
    EXPECT_EQ(log->Count(ELogLevel::Warning), 2);
    EXPECT_TRUE(log->Contains(ELogLevel::Warning, "parameter interact_type as a float, it is a int"));

    // A new controller starts over from the defaults.
    animator.SetController(WorkerController());
    EXPECT_FALSE(animator.GetBool("carrying"));
}

TEST_F(AnimatorTest, StatesFollowTheGraphWithTagsTriggersAndExitTime)
{
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsTag("idle_animation"));

    animator.SetFloat("move_speed_multiplier", 1.0f);
    // Advancing by 0 seconds still evaluates the transitions, so the state changes although no
    // time passes: 1.0 is greater than the threshold 0.1.
    animator.Advance(0.0f);
    EXPECT_EQ(State(), "walk");
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsTag("move"));

    std::vector<std::string> events;
    auto handler = animator.AddEventHandler("AnimationEvent", [&events](const AnimationEvent& event)
                                            { events.push_back(event.StringParameter); });
    animator.SetTrigger("play_animation");
    // The state is entered during this step, and the 0.1 s does not count towards its time. The
    // two steps of 0.2 s that follow therefore give 0.4 s of a 0.5 s clip, a normalized time of
    // 0.8.
    runtime.Step(0.1f);
    EXPECT_EQ(State(), "interact");

    // The trigger was used up: the interaction plays to its end, then idle hands over to walk.
    runtime.Step(0.2f, 2);
    EXPECT_EQ(State(), "interact");
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.8f, 1e-5f);
    // At 0.6 s the clip is past its end, so both events, at 0.25 s and 0.5 s, have fired. The
    // speed is still 1.0, yet the animator rests in idle until the next step: one step does not
    // run through both transitions.
    runtime.Step(0.2f);
    EXPECT_EQ(State(), "idle");
    EXPECT_EQ(events, (std::vector<std::string>{"hit", ""}));
    runtime.Step(0.1f);
    EXPECT_EQ(State(), "walk");

    // Speed 0 holds time, so an exit time is never reached.
    animator.SetTrigger("play_animation");
    // The trigger still works at speed 0, because its transition depends on a condition and not on
    // time.
    animator.SetSpeed(0.0f);
    runtime.Step(1.0f, 3);
    EXPECT_EQ(State(), "interact");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.0f);

    handler->Dispose();
    animator.SetSpeed(1.0f);
    ScopedLogCapture log;
    // Time runs on from 0 to 0.3 s and passes the event at 0.25 s. With the handler disposed it
    // ends in a warning, and the list keeps its two earlier entries.
    runtime.Step(0.3f);
    EXPECT_TRUE(log->Contains(ELogLevel::Warning, "Animation event has no handler: AnimationEvent"));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(AnimatorTest, InvalidControllersAreRefusedAndTheOldOneKept)
{
    auto unknownState = WorkerController();
    // The target "run" is not among the states.
    unknownState->Layers[0].Transitions.push_back({"idle", "run", {}, true, 1.0f});
    auto noCondition = WorkerController();
    // Neither a condition nor an exit time, so nothing would say when to take the transition.
    noCondition->Layers[0].Transitions.push_back({"idle", "walk", {}});
    auto wrongMode = WorkerController();
    // "carrying" is a Bool, which has no order for Greater to compare.
    wrongMode->Layers[0].Transitions.push_back(
        {"idle", "walk", {{"carrying", EAnimatorConditionMode::Greater}}});

    for (const auto& controller : {unknownState, noCondition, wrongMode})
    {
        EXPECT_THROW(animator.SetController(controller), ArgumentException);
    }
    // The controller from SetUp is still in use after three refusals.
    EXPECT_EQ(State(), "idle");
    EXPECT_EQ(animator.GetLayerCount(), 1);
    // A layer index past the end gives an empty info and does not throw.
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(1).Name, "");
}

}  // namespace
}  // namespace Engine::Animation
