/*
 * Checks the feedback an object gives while it is worked on: bounces by tween or by skeleton
 * animation, sounds and effects. Handlers sit on a state's object and are set up before the bed
 * starts; the tests then call the state's moments, such as a work hit or a finish, and look at
 * positions, track 0, playing sources and effect instances. Skeleton, sound and effect changes
 * show at once, while a tween needs steps to move anything. The last test runs the same moments on
 * shipped templates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "game/entities/AudioHandlerStandard.h"
#include "game/entities/JumpHandlerCustom.h"
#include "game/entities/JumpHandlerSkeleton.h"
#include "game/entities/JumpHandlerTween.h"
#include "game/entities/VFXHandlerStandard.h"
#include "tests/game/entities/FeedbackBed.h"

namespace Quorvane::Testing
{
namespace
{

using namespace Entities::StateController::Handlers;
using Entities::StateController::ForwardStateController;
using Entities::StateController::States::EAttentionType;
using Entities::StateController::States::IState;

// Frames of the bed: 0.3 s is 18 of them.
constexpr int PunchFrames = 18;

TEST(BounceHandlerTest, AWorkHitBurstGivesOnePunchThatEndsWhereItBeganAndTheNextHitAfterItAnother)
{
    FeedbackBed bed;
    ForwardStateController& rock = bed.AddObject("rock", 1);
    Engine::SceneObject& s0 = FeedbackBed::StateObject(rock, 0);
    // A resting place away from the origin shows that the punch is added to the position the
    // object has, and returns to it.
    s0.GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    s0.AddComponent<JumpHandlerTween>();
    bed.Start();
    IState& state = bed.StateOf(rock, 0);
    const Engine::Vector3 rest{1.0f, 2.0f, 0.0f};

    float highest = 0.0f;
    for (int frame = 0; frame < PunchFrames; ++frame)
    {
        // Five hits in the first quarter second.
        if (frame % 3 == 0 && frame < 15)
        {
            state.InteractTick();
        }
        bed.Step();
        // Measured from the resting height, so the limits below are the height of the punch
        // itself.
        highest = std::max(highest, s0.GetTransform().GetLocalPosition().Y - rest.Y);
        EXPECT_FLOAT_EQ(s0.GetTransform().GetLocalPosition().X, rest.X);
    }
    EXPECT_GT(highest, 0.1f);
    EXPECT_LE(highest, 0.3f + 1e-4f);
    // A punch of a later hit would still swing after 0.3 s.
    for (int frame = 0; frame < 6; ++frame)
    {
        EXPECT_EQ(s0.GetTransform().GetLocalPosition(), rest) << "frame " << frame;
        bed.Step();
    }

    state.InteractTick();
    bed.Step();
    EXPECT_NE(s0.GetTransform().GetLocalPosition(), rest);
    // With the step above this makes 18 frames, a full punch, so the later hit got one of normal
    // length.
    bed.Step(PunchFrames - 1);
    EXPECT_EQ(s0.GetTransform().GetLocalPosition(), rest);
}

TEST(BounceHandlerTest, EachMomentBouncesAsItsFlagSaysAndEnteringTheStateDoesNotByDefault)
{
    // Flags changes the handler before the bed starts, and Moment is called on the state
    // afterwards.
    struct Case
    {
        const char* Name;
        std::function<void(JumpHandler&)> Flags;
        std::function<void(IState&)> Moment;
        bool Bounces;
    };
    // Leaves the flags at their defaults, so the rows that use it pin those defaults.
    const auto keep = [](JumpHandler&) {};
    const Case cases[]{
        {"attention", keep, [](IState& s) { s.ShowAttention(EAttentionType::PathBlocked); }, true},
        {"work start", keep, [](IState& s) { s.InteractStarted({2.0f}); }, true},
        {"work hit", keep, [](IState& s) { s.InteractTick(); }, true},
        {"entry, by default", keep, [](IState& s) { s.Enter(); }, false},
        {"entry, chosen", [](JumpHandler& h) { h.JumpWhenStateEntered = true; }, [](IState& s) { s.Enter(); },
         true},
        {"work hit, not chosen", [](JumpHandler& h) { h.JumpWhenInteractProcessed = false; },
         [](IState& s) { s.InteractTick(); }, false},
        {"attention, not chosen", [](JumpHandler& h) { h.JumpWhenRequireAttention = false; },
         [](IState& s) { s.ShowAttention(EAttentionType::PathBlocked); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        FeedbackBed bed;
        ForwardStateController& rock = bed.AddObject("rock", 2);
        // The handler sits on the second state because the controller enters the first by itself;
        // here only the tested moment can cause a bounce.
        Engine::SceneObject& s1 = FeedbackBed::StateObject(rock, 1);
        c.Flags(s1.AddComponent<JumpHandlerTween>());
        bed.Start();
        c.Moment(bed.StateOf(rock, 1));
        // Three frames are 0.05 s, well inside the 0.3 s of a punch, so a bounce is still away
        // from its resting place.
        bed.Step(3);
        EXPECT_EQ(s1.GetTransform().GetLocalPosition() != Engine::Vector3{}, c.Bounces);
    }
}

// Each test calls Build first, with the animation the figure should be playing before the bounce.
// Until then the skeleton pointer is null and the bed has not started.
struct SkeletonBounceTest : ::testing::Test
{
    // A rock whose first state bounces with "hop" at speed 2 on the skeleton of a child "view".
    void Build(const std::string& starting, bool loop)
    {
        Engine::SceneObject& s0 = FeedbackBed::StateObject(rock, 0);
        // The skeleton is on a child, so the handler has to look below its own object to find it.
        skeleton = &FeedbackBed::AddSkeleton(s0.CreateChild("view"), starting, loop);
        auto& handler = s0.AddComponent<JumpHandlerSkeleton>();
        handler.Animation = "hop";
        handler.Speed = 2.0f;
        bed.Start();
    }
    IState& State() { return bed.StateOf(rock, 0); }

    // Must come before rock, which is created in it.
    FeedbackBed bed;
    ForwardStateController& rock = bed.AddObject("rock", 3);
    Engine::Animation::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonBounceTest, OnALoopingFigureTheBouncePlaysOnceAtItsSpeedAndTheLoopComesBack)
{
    Build("idle", true);
    State().InteractTick();
    // The bounce replaces the loop within the call, before any frame has passed.
    EXPECT_EQ(FeedbackBed::Track0(*skeleton), "hop");
    EXPECT_FLOAT_EQ(skeleton->GetTimeScale(), 2.0f);
    // 0.5 s of bounce at speed 2.
    bed.Step(16);
    // The bounce takes 0.5 / 2 = 0.25 s, which is 15 frames, so after 16 the loop is back.
    EXPECT_EQ(FeedbackBed::Track0(*skeleton), "idle");
    EXPECT_TRUE(skeleton->GetAnimationState()->GetCurrent(0)->GetLoop());
    // Kept as the bounce left it.
    EXPECT_FLOAT_EQ(skeleton->GetTimeScale(), 2.0f);
}

TEST_F(SkeletonBounceTest, OnAFinishedOneShotTheBounceKeepsItsLastPoseAndTheOneShotDoesNotReplay)
{
    Build("open", false);
    // "open" lasts 60 frames, so after 70 it has ended and rests on its last pose. The assertion
    // below makes sure of that before the hit.
    bed.Step(70);
    ASSERT_TRUE(skeleton->GetAnimationState()->GetCurrent(0)->IsComplete());
    State().InteractTick();
    bed.Step(40);
    // By now the bounce of 15 frames is long over. Unlike a loop, a finished one-shot is not put
    // back, since it would play from its start again.
    EXPECT_EQ(FeedbackBed::Track0(*skeleton), "hop");
    EXPECT_TRUE(skeleton->GetAnimationState()->GetCurrent(0)->IsComplete());
}

TEST_F(SkeletonBounceTest, LeavingTheStateSetsTheRememberedAnimationAgainAlsoAfterAVisitWithoutBounce)
{
    Build("idle", true);
    // The only hit of the test. The first visit therefore has a bounce and the second has none,
    // yet leaving must restore "idle" both times.
    State().InteractTick();
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE(visit);
        // Puts another animation on the track, so that "idle" after leaving can only come from the
        // handler.
        skeleton->GetAnimationState()->SetAnimation(0, "wave", false);
        rock.CompleteCurrentState();
        EXPECT_EQ(FeedbackBed::Track0(*skeleton), "idle");
        EXPECT_TRUE(skeleton->GetAnimationState()->GetCurrent(0)->GetLoop());
        // Goes back into the first state for the next visit, with no hit this time.
        rock.SetState(0);
    }
}

TEST(SkeletonBounceErrorTest, ABounceWithoutASkeletonLogsTheObjectsScenePathAndChangesNothing)
{
    Engine::ScopedLogCapture log;
    FeedbackBed bed;
    ForwardStateController& rock = bed.AddObject("rock", 1);
    // Neither the state's object nor a child of it has a skeleton. The error must name this
    // state's object, not the rock.
    FeedbackBed::StateObject(rock, 0).AddComponent<JumpHandlerSkeleton>().Animation = "hop";
    bed.Start();
    bed.StateOf(rock, 0).InteractTick();
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 1);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error,
                              "SkeletonAnimation or AnimationState is for: /Level/rock/s0"));
}

TEST(CustomBounceTest, EachMomentBouncesWithItsOwnSettingsAndLeavingTheStateChangesNothing)
{
    FeedbackBed bed;
    ForwardStateController& rock = bed.AddObject("rock", 2);
    Engine::SceneObject& s0 = FeedbackBed::StateObject(rock, 0);
    auto& skeleton = FeedbackBed::AddSkeleton(s0, "idle", true);
    auto& handler = s0.AddComponent<JumpHandlerCustom>();
    // Only the work hit is changed to a skeleton bounce; the other moments keep their default
    // settings.
    handler.WhenInteractProcessed = {JumpAnimationSettings::EJumpAnimationType::Skeleton, "hop", 2.0f};
    bed.Start();
    IState& state = bed.StateOf(rock, 0);

    state.InteractStarted({1.0f});
    bed.Step(3);
    // The work start moves the object and leaves the skeleton alone, so its default is a tween.
    EXPECT_NE(s0.GetTransform().GetLocalPosition(), Engine::Vector3{});
    EXPECT_EQ(FeedbackBed::Track0(skeleton), "idle");

    state.InteractTick();
    EXPECT_EQ(FeedbackBed::Track0(skeleton), "hop");
    EXPECT_FLOAT_EQ(skeleton.GetTimeScale(), 2.0f);
    bed.Step(16);
    EXPECT_EQ(FeedbackBed::Track0(skeleton), "idle");

    skeleton.GetAnimationState()->SetAnimation(0, "wave", true);
    rock.CompleteCurrentState();
    // Unlike the skeleton handler, this one does not restore a remembered animation when the state
    // is left.
    EXPECT_EQ(FeedbackBed::Track0(skeleton), "wave");

    // Changed after the start, so the handler must read its settings at each hit. It has no bounce
    // for the value 5 and throws instead of skipping it; entering the state again does not throw.
    handler.WhenInteractProcessed.Type = static_cast<JumpAnimationSettings::EJumpAnimationType>(5);
    rock.SetState(0);
    EXPECT_THROW(state.InteractTick(), Engine::ArgumentOutOfRangeException);
}

// A rock of three states; its second carries a sound and an effect handler, which the scope
// initialises after the controller entered the first.
struct SoundAndEffectTest : ::testing::Test
{
    // The clips are declared below the handlers but are ready here, since all members are
    // initialised before this body runs. Making an effect template steps the bed by a frame, so
    // frames pass before the start.
    SoundAndEffectTest()
    {
        rock.GetSceneObject().GetTransform().SetPosition({2.0f, 3.0f, 0.0f});
        Engine::SceneObject& s1 = FeedbackBed::StateObject(rock, 1);
        sounds.InteractStarted = start;
        sounds.InteractTick = hit;
        sounds.StateEntered = enter;
        sounds.StateFinished = done;
        effects.InteractStart = bed.Effect("dust");
        effects.InteractFinish = bed.Effect("sparkle");
        effects.StateEnter = bed.Effect("glow");
        effects.StateExit = bed.Effect("puff");
        (void)s1;
    }
    IState& State() { return bed.StateOf(rock, 1); }

    FeedbackBed bed;
    ForwardStateController& rock = bed.AddObject("rock", 3);
    // Both handlers are found through the second state's object, which exists once rock has been
    // added, so these members must stay below it.
    AudioHandlerStandard& sounds = FeedbackBed::StateObject(rock, 1).AddComponent<AudioHandlerStandard>();
    VFXHandlerStandard& effects = FeedbackBed::StateObject(rock, 1).AddComponent<VFXHandlerStandard>();
    Engine::Audio::AudioClipPtr start = FeedbackBed::Clip("start");
    Engine::Audio::AudioClipPtr hit = FeedbackBed::Clip("hit");
    Engine::Audio::AudioClipPtr enter = FeedbackBed::Clip("enter");
    Engine::Audio::AudioClipPtr done = FeedbackBed::Clip("done");
};

TEST_F(SoundAndEffectTest, EachMomentPlaysItsClipAndEffectOnceAndAnEmptyOneIsSilentForItsMomentOnly)
{
    bed.Start();
    // Completing the first state enters the second, which is what plays the entry clip and effect.
    rock.CompleteCurrentState();
    EXPECT_EQ(bed.Playing(enter), 1);
    EXPECT_EQ(bed.Effects("glow").size(), 1u);
    State().InteractStarted({1.0f});
    EXPECT_EQ(bed.Playing(start), 1);
    // Asserted because the first element is read below.
    ASSERT_EQ(bed.Effects("dust").size(), 1u);
    // One unit nearer the viewer than the state's object.
    bed.Step();
    EXPECT_EQ(bed.Effects("dust")[0]->GetTransform().GetPosition(), (Engine::Vector3{2.0f, 3.0f, -1.0f}));
    // The work hit has a clip but no effect.
    State().InteractTick();
    EXPECT_EQ(bed.Playing(hit), 1);
    sounds.InteractTick = nullptr;
    State().InteractTick();
    // The count stays at 1 because the clip of the first hit, half a second long, is still
    // playing; the second hit added nothing.
    EXPECT_EQ(bed.Playing(hit), 1);
    // The finished work completes the state.
    State().InteractFinished();
    // One call gives both the finish feedback and the feedback for leaving, as the rock moves on
    // to its last state.
    EXPECT_EQ(rock.GetCurrentStateIndex(), 2);
    EXPECT_EQ(bed.Effects("sparkle").size(), 1u);
    EXPECT_EQ(bed.Playing(done), 1);
    EXPECT_EQ(bed.Effects("puff").size(), 1u);
}

TEST_F(SoundAndEffectTest, EnteringTheRestoredStateIsSilentAndTheNextWorkStartPlaysAgain)
{
    bed.Start();
    // The saved data puts the rock in its second state, unfinished and with no data for its three
    // states.
    bed.Resume({{rock.Key(), R"({"IsCompleted":false,"CurrentStateIndex":1,"StatesData":["","",""]})"}});
    ASSERT_EQ(rock.GetCurrentStateIndex(), 1);
    // A restored state was entered before the save, so its entry must not be heard or seen again.
    EXPECT_EQ(bed.Playing(enter), 0);
    EXPECT_TRUE(bed.Effects("glow").empty());
    // The silence covers only the restored entry, so work started afterwards plays as usual.
    State().InteractStarted({1.0f});
    EXPECT_EQ(bed.Playing(start), 1);
    EXPECT_EQ(bed.Effects("dust").size(), 1u);
}

TEST_F(SoundAndEffectTest, HandlersOnAnObjectWithoutAStatePlayNothing)
{
    Engine::SceneObject& stone = bed.Level.CreateChild("stone");
    auto& loneEffects = stone.AddComponent<VFXHandlerStandard>();
    // The effect has the same name as the rock's, and the clip below is the rock's own, so
    // anything the stone played would raise the counts at the end to 2.
    loneEffects.InteractStart = bed.Effect("dust");
    stone.AddComponent<AudioHandlerStandard>().InteractStarted = start;
    bed.Start();
    // The rock's own handlers still follow the rock.
    rock.CompleteCurrentState();
    State().InteractStarted({1.0f});
    EXPECT_EQ(bed.Effects("dust").size(), 1u);
    EXPECT_EQ(bed.Playing(start), 1);
}

TEST(ShippedFeedbackTest, TheRubbleAndTheTreeBounceSoundAndRaiseDustWhileWorkedAndPuffWhenCleared)
{
    for (const char* address : {"Assets/Game/Objects/rubble.template", "Assets/Game/Objects/tree.template"})
    {
        SCOPED_TRACE(address);
        FeedbackBed bed;
        auto loading = bed.Platform.Assets().LoadAssetAsync<Engine::Content::Template>(address);
        ASSERT_TRUE(bed.StepUntil([&] { return loading.IsDone(); }, 10));
        ASSERT_NE(loading.Result(), nullptr);
        // Placed under the level before the start, so that the scope finds it and sets up its
        // handlers.
        Engine::SceneObject& object = Engine::Content::Instantiate(*loading.Result(), &bed.Level);
        bed.Start();
        auto& controller = *object.GetComponent<ForwardStateController>();
        IState& worked = *controller.GetStates().front();
        // The handlers are fields of the base class and not of the interface, hence the cast.
        // Asserting each cast stops the test before a null pointer is used.
        auto* state = dynamic_cast<Entities::StateController::States::StateBase*>(&worked);
        ASSERT_NE(state, nullptr);
        auto* sounds = dynamic_cast<AudioHandlerStandard*>(state->AudioHandler.Get());
        auto* effects = dynamic_cast<VFXHandlerStandard*>(state->VFXHandler.Get());
        ASSERT_NE(dynamic_cast<JumpHandlerTween*>(state->JumpHandler.Get()), nullptr);
        ASSERT_NE(sounds, nullptr);
        ASSERT_NE(effects, nullptr);

        worked.InteractStarted({1.0f});
        worked.InteractTick();
        bed.Step();
        // The step gives the tween a frame in which to move. The state's object rests at its
        // parent's origin, so another local position means that it bounces.
        EXPECT_NE(worked.GetSceneObject().GetTransform().GetLocalPosition(), Engine::Vector3{});
        EXPECT_EQ(bed.Playing(sounds->InteractTick), 1);
        // The start and the hit together raise the dust exactly once.
        EXPECT_EQ(bed.Effects("WorkDust").size(), 1u);
        worked.InteractFinished();
        // Read before another step, while the clip is still playing.
        EXPECT_EQ(bed.Playing(sounds->StateFinished), 1);
        EXPECT_EQ(bed.Effects("ExitPuff").size(), 1u);
    }
}

}  // namespace
}  // namespace Quorvane::Testing
