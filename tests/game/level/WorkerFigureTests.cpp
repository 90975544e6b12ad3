/*
 * Checks the shipped worker figure from two sides: the data held by its views, read without
 * driving the animator, and what happens when its DirectionalAnimator is given parameters and
 * frames pass. A view's graph and the skeleton on the same object are matched by state name, so a
 * state renamed, retimed or given new events in one of them has to change in the other too. The
 * playing test injects the animator first, then steps the bed's clock and reads the republished
 * event names from a journal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonComponent.h"
#include "engine/animation/SkeletonData.h"
#include "game/level/DirectionalAnimator.h"
#include "game/level/WorkerAnimatorEventListener.h"
#include "tests/game/level/WorkerFigureBed.h"

namespace Quorvane::Testing
{
namespace
{

using Engine::Animation::AnimatorController;
using Engine::Animation::AnimatorState;
using Engine::Animation::EAnimatorParameterType;
using Engine::Animation::SkeletonData;
using Services::WorkerAnimatorEventListener;

// Searches the listener's own list, so a hit name added there is accepted here without a change to
// the test. The comparison is exact, including case.
bool IsHitName(const std::string& name)
{
    const auto& names = WorkerAnimatorEventListener::HitEventNames;
    return std::find(names.begin(), names.end(), name) != names.end();
}

class WorkerFigureTest : public ::testing::Test
{
protected:
    // Declared before the figure because members are initialized in declaration order, and the
    // figure's initializer already calls the bed. Swapping the two lines would use a bed that is
    // not yet constructed.
    WorkerFigureBed _bed;
    Engine::SceneObject& _figure = _bed.MakeFigure();
};

// The graph every view plays: the parameters and the trigger the worker's animation driver writes,
// the tagged happy state, and work clips that each call hits.
TEST_F(WorkerFigureTest, TheViewsPlayTheWorkersGraph)
{
    for (const char* name : WorkerFigureBed::ViewNames)
    {
        // The same assertions run for three views, so the trace is what tells a failure message
        // which view it came from.
        SCOPED_TRACE(name);
        const auto& graph = WorkerFigureBed::View(_figure, name).GetController();
        ASSERT_NE(graph, nullptr);
        for (const char* parameter : {"speed", "motion_type", "interact_type", "idle_animation_type",
                                      "work_speed_multiplier", "move_speed_multiplier"})
        {
            const auto* found = graph->FindParameter(parameter);
            ASSERT_NE(found, nullptr) << parameter;
            EXPECT_EQ(found->Type, EAnimatorParameterType::Float) << parameter;
        }
        ASSERT_NE(graph->FindParameter("play_animation"), nullptr);
        EXPECT_EQ(graph->FindParameter("play_animation")->Type, EAnimatorParameterType::Trigger);

        ASSERT_EQ(graph->Layers.size(), 1u);
        std::set<std::string> states;
        int workStates = 0;
        for (const AnimatorState& state : graph->Layers[0].States)
        {
            states.insert(state.Name);
            // With a search position of 0, rfind can match only at the start of the name, which
            // makes this a prefix test: "work" and "work_x" count, "homework" does not.
            if (state.Name.rfind("work", 0) == 0)
            {
                ++workStates;
                EXPECT_FALSE(state.Events.empty()) << state.Name;
            }
            for (const auto& event : state.Events)
            {
                EXPECT_TRUE(IsHitName(event.FunctionName)) << state.Name << ": " << event.FunctionName;
            }
            // Checks both directions: "happy" must carry the tag, and a state of another name must
            // have an empty one. A second tagged state would make IsPlayingTag true for longer
            // than the happy clip.
            EXPECT_EQ(state.Tag, state.Name == "happy" ? "idle_animation" : "") << state.Name;
        }
        // Without this line a graph with no work state would pass, since the check for events
        // inside the loop would simply not run.
        EXPECT_GE(workStates, 1);
        for (const char* state : {"idle", "walk", "carry", "happy"})
        {
            EXPECT_EQ(states.count(state), 1u) << state;
        }
    }
}

// Each view's skeleton has an animation for every state of its graph, as long and with the same
// calls, and the slot "item" showing the skin's attachment "item" in its setup pose.
TEST_F(WorkerFigureTest, EachViewsSkeletonMatchesItsGraphAndCarriesAnItemSlot)
{
    for (const char* name : WorkerFigureBed::ViewNames)
    {
        SCOPED_TRACE(name);
        Engine::Animation::Animator& view = WorkerFigureBed::View(_figure, name);
        const auto* skeleton = view.GetSceneObject().GetComponent<Engine::Animation::SkeletonComponent>();
        ASSERT_NE(skeleton, nullptr);
        ASSERT_NE(skeleton->GetSkeletonData(), nullptr);
        const SkeletonData& data = *skeleton->GetSkeletonData();
        for (const AnimatorState& state : view.GetController()->Layers[0].States)
        {
            const auto* animation = data.FindAnimation(state.Name);
            ASSERT_NE(animation, nullptr) << state.Name;
            EXPECT_FLOAT_EQ(animation->Duration, state.Length) << state.Name;
            std::vector<std::string> clipCalls;
            std::vector<std::string> skeletonCalls;
            for (const auto& event : state.Events)
            {
                clipCalls.push_back(event.FunctionName + "@" + std::to_string(event.Time));
            }
            for (const auto& event : animation->Events)
            {
                skeletonCalls.push_back(event.Name + "@" + std::to_string(event.Time));
            }
            EXPECT_EQ(clipCalls, skeletonCalls) << state.Name;
        }

        const int item = data.FindSlotIndex("item");
        // Has to stop the test on a negative index, because the cast below would turn -1 into a
        // huge unsigned position in Slots.
        ASSERT_GE(item, 0);
        EXPECT_EQ(data.Slots[static_cast<std::size_t>(item)].AttachmentName, "item");
        ASSERT_NE(data.GetDefaultSkin(), nullptr);
        EXPECT_NE(data.GetDefaultSkin()->GetAttachment(item, "item"), nullptr);
    }
}

// Played: the shown view's work clip hits while the worker works, and the happy clip counts as an
// idle animation until it ends.
TEST_F(WorkerFigureTest, TheShownViewHitsWhileWorkingAndPlaysHappyOnce)
{
    Services::DirectionalAnimator& animator = _bed.Inject(_figure);
    EventJournal journal(animator);

    animator.SetFloat("interact_type", 4.0f);
    // 50 frames of 0.02 s make one second, in which exactly one hit is expected.
    _bed.Step(50);
    EXPECT_EQ(journal.Names, std::vector<std::string>{"hit"});

    animator.SetFloat("interact_type", -1.0f);
    // One frame passes with the new value before the journal is cleared, so a hit from the change
    // itself is dropped and the later emptiness check covers just the happy clip and the return to
    // idle.
    _bed.Step();
    journal.Names.clear();
    animator.SetTrigger("play_animation");
    _bed.Step();
    EXPECT_TRUE(animator.IsPlayingTag("idle_animation"));
    // The limit of 100 frames is two seconds. The expectation after it is needed because reaching
    // the limit also ends the wait.
    _bed.StepUntil([&] { return !animator.IsPlayingTag("idle_animation"); }, 100);
    EXPECT_FALSE(animator.IsPlayingTag("idle_animation"));
    EXPECT_EQ(WorkerFigureBed::View(_figure, "Down").GetCurrentAnimatorStateInfo(0).Name, "idle");
    EXPECT_TRUE(journal.Names.empty());
}

}  // namespace
}  // namespace Quorvane::Testing
