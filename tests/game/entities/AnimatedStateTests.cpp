/*
 * Drives a house of three states through its animated middle state and checks when that state
 * completes by itself. Completing "s0" enters "s1", which fades a sprite or plays a skeleton
 * animation while the bed steps frames, and its end moves the controller to index 2. The sprite's
 * alpha shows how far a fade has come, the controller's index whether it has completed. Animation
 * settings are put on the state before the bed starts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/entities/AnimatedState.h"
#include "game/entities/StateBuilder.h"
#include "tests/game/entities/FeedbackBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;
using Entities::StateController::States::AnimatedState;
using Entities::StateController::States::StateBuilder;

// A house whose states are "s0" (plain), "s1" (animated) and "s2" (plain), with a sprite on the
// animated state's object. Frames are 1/60 s.
struct House
{
    House()
    {
        // The object is added with no states of its own, so the children made here, in this order,
        // are its states 0, 1 and 2.
        for (const char* name : {"s0", "s1", "s2"})
        {
            Engine::SceneObject& object = house.GetSceneObject().CreateChild(name);
            if (std::string(name) == "s1")
            {
                animated = &object.AddComponent<AnimatedState>();
                sprite = &object.AddComponent<Engine::SpriteRenderer>();
            }
            else
            {
                object.AddComponent<RecordingState>().Journal = &bed.Journal;
            }
        }
    }
    float Alpha() const { return sprite->GetColor().A; }

    FeedbackBed bed;
    // Initialised through bed, so it must stay declared after it.
    ForwardStateController& house = bed.AddObject("house", 0);
    AnimatedState* animated = nullptr;
    Engine::SpriteRenderer* sprite = nullptr;
};

struct AnimatedStateTest : ::testing::Test, House
{
};

TEST_F(AnimatedStateTest, IsOfTheAnimationKind)
{
    EXPECT_EQ(StateBuilder::GetStateType(animated), StateBuilder::EStateType::Animation);
}

TEST_F(AnimatedStateTest, AFadeOutOfHalfASecondMakesTheObjectTransparentThenTheNextStateIsEntered)
{
    bed.Start();
    house.CompleteCurrentState();
    // Out-quad: three quarters of the way at half the time.
    bed.Step(15);
    // At 15 of 30 frames the alpha is (1 - 0.5)² = 0.25. One frame early or late would give about
    // 0.28 or 0.22, outside the tolerance.
    EXPECT_NEAR(Alpha(), 0.25f, 0.02f);
    EXPECT_EQ(house.GetCurrentStateIndex(), 1);
    // This makes 31 frames, one more than half a second needs, so rounding in the summed frame
    // times can't leave the fade unfinished.
    bed.Step(16);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(house.GetCurrentStateIndex(), 2);
}

TEST_F(AnimatedStateTest, AFadeInGoesFromTransparentToOpaque)
{
    animated->AnimationType = AnimatedState::EAnimationType::FadeIn;
    // A quarter of a second is 15 frames; the 1 + 16 stepped below go just past it.
    animated->FadeTimeout = 0.25f;
    bed.Start();
    house.CompleteCurrentState();
    bed.Step();
    EXPECT_LT(Alpha(), 0.5f);
    bed.Step(16);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(house.GetCurrentStateIndex(), 2);
}

TEST_F(AnimatedStateTest, LeavingDuringTheFadeStopsItWhereItIsAndCompletesNothing)
{
    bed.Start();
    house.CompleteCurrentState();
    bed.Step(15);
    house.SetState(0);
    const float left = Alpha();
    // Rules out a fade that had already ended: its alpha would stay put for the next 60 frames
    // too, and the check below would prove nothing.
    EXPECT_GT(left, 0.0f);
    bed.Step(60);
    EXPECT_FLOAT_EQ(Alpha(), left);
    EXPECT_EQ(house.GetCurrentStateIndex(), 0);
    // Entered again, it fades from the start and completes.
    house.CompleteCurrentState();
    bed.Step();
    // One frame into a new fade the alpha is (29/30)², about 0.93. Going on from where the last
    // one stopped would give about 0.25 or less.
    EXPECT_GT(Alpha(), 0.9f);
    bed.Step(31);
    EXPECT_EQ(house.GetCurrentStateIndex(), 2);
}

TEST_F(AnimatedStateTest, ARestoredLevelReplaysTheFadeFromTheStartThenCompletes)
{
    bed.Start();
    bed.Resume({{house.Key(), R"({"IsCompleted":false,"CurrentStateIndex":1,"StatesData":["","",""]})"}});
    ASSERT_EQ(house.GetCurrentStateIndex(), 1);
    bed.Step();
    EXPECT_GT(Alpha(), 0.9f);
    bed.Step(31);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(house.GetCurrentStateIndex(), 2);
}

TEST_F(AnimatedStateTest, ASkeletonOneShotCompletesTheStateAtItsDuration)
{
    animated->AnimationType = AnimatedState::EAnimationType::SkeletonAnimation;
    animated->AnimationName = "open";
    // The skeleton sits on a child here and on the state's own object in the error test, so the
    // state has to find it in both places.
    auto& skeleton = FeedbackBed::AddSkeleton(animated->GetSceneObject().CreateChild("view"), "idle", true);
    bed.Start();
    house.CompleteCurrentState();
    EXPECT_EQ(FeedbackBed::Track0(skeleton), "open");
    EXPECT_FALSE(skeleton.GetAnimationState()->GetCurrent(0)->GetLoop());
    // 55 frames are about 0.92 s and 63 are 1.05 s, so the state must complete between those two
    // times.
    bed.Step(55);
    EXPECT_EQ(house.GetCurrentStateIndex(), 1);
    bed.Step(8);
    EXPECT_EQ(house.GetCurrentStateIndex(), 2);
}

TEST(AnimatedStateErrorTest, ASkeletonStateWithoutItsAnimationLogsItsScenePathAndCompletesAtOnce)
{
    struct Case
    {
        const char* Name;
        bool WithSkeleton;
    };
    for (const Case& c : {Case{"no skeleton", false}, Case{"no such animation", true}})
    {
        SCOPED_TRACE(c.Name);
        Engine::ScopedLogCapture log;
        House bed2;
        bed2.animated->AnimationType = AnimatedState::EAnimationType::SkeletonAnimation;
        bed2.animated->AnimationName = "collapse";
        if (c.WithSkeleton)
        {
            FeedbackBed::AddSkeleton(bed2.animated->GetSceneObject());
        }
        bed2.bed.Start();
        bed2.house.CompleteCurrentState();
        // No frame has been stepped: the state completes during its own entry, so a missing
        // animation can't hold up the house.
        EXPECT_EQ(bed2.house.GetCurrentStateIndex(), 2);
        EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "/Level/house/s1"))
            << ::testing::PrintToString(log->Messages(Engine::ELogLevel::Error));
    }
}

}  // namespace
}  // namespace Quorvane::Testing
