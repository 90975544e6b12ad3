/*
 * Builds small scenes with skeletons and view components, steps them frame by frame, and checks
 * which animation plays, how fast it plays, and what text is saved. The idle tests share one
 * fixture that starts its scene in the constructor, while the other tests build a bed per block or
 * per case so that nothing carries over. In each test the components are attached before `Start`,
 * and saved texts are handed to `Resume` only after it. Frame counts are reckoned at 60 frames a
 * second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "game/entities/IdlePlayer.h"
#include "game/entities/SerializableSkeletonAnimation.h"
#include "game/entities/SerializedSceneObject.h"
#include "game/entities/SkeletonSyncWithInteract.h"
#include "tests/game/entities/FeedbackBed.h"
#include "tests/game/level/LevelStatesBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::IdlePlayer;
using Entities::SerializableSkeletonAnimation;
using Entities::SerializedSceneObject;
using Entities::SkeletonSyncWithInteract;
using Entities::StateController::ForwardStateController;

// A resting fox that loops "idle" (2 s) and has the idle variants "wave" (1 s, with a sound) and
// "yawn" (1 s, silent), tried every 0.75 s; pauses and picks come from the level scope's random
// source.
struct IdlePlayerTest : ::testing::Test
{
    // The scene is complete when a test body begins. `bed.Start` runs here in the constructor
    // body, after every member initialiser, so `random` and `waveSound` already exist although
    // they are declared after `bed`.
    IdlePlayerTest()
    {
        Engine::SceneObject& fox = bed.Level.CreateChild("fox");
        skeleton = &FeedbackBed::AddSkeleton(fox.CreateChild("view"), "idle", true);
        auto& idle = fox.AddComponent<IdlePlayer>();
        idle.Animations = {{"wave", waveSound}, {"yawn", nullptr}};
        // Equal bounds make every pause exactly 0.75 s, about 45 frames, so the tests can count
        // frames and the random source decides only the variant.
        idle.MinTimeout = 0.75f;
        idle.MaxTimeout = 0.75f;
        bed.Start([this](Engine::DI::ContainerBuilder& builder)
                  { builder.RegisterInstance(random).As<Engine::IRandom>(); });
    }

    FeedbackBed bed;
    std::shared_ptr<PickingRandom> random = std::make_shared<PickingRandom>();
    Engine::Audio::AudioClipPtr waveSound = FeedbackBed::Clip("wave");
    Engine::Animation::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(IdlePlayerTest, AfterThePauseTheRandomSourcePicksTheVariantWhichPlaysOnceWithItsSound)
{
    // `Next` is the index into `Animations`: 1 gives "yawn", 0 gives "wave". It has to be set
    // before the pause ends, because the pick is made then.
    random->Next = 1;
    bed.Step(40);
    EXPECT_EQ(FeedbackBed::Track0(*skeleton), "idle");
    bed.Step(10);
    EXPECT_EQ(FeedbackBed::Track0(*skeleton), "yawn");
    EXPECT_FALSE(skeleton->GetAnimationState()->GetCurrent(0)->GetLoop());
    EXPECT_EQ(bed.Playing(waveSound), 0);
    // Pauses keep running during a variant. "yawn" starts near frame 45 and ends near 105, and the
    // pause ending near 90 is passed over, so frame 110 shows "idle" again.
    bed.Step(60);
    EXPECT_EQ(FeedbackBed::Track0(*skeleton), "idle");
    EXPECT_TRUE(skeleton->GetAnimationState()->GetCurrent(0)->GetLoop());

    random->Next = 0;
    // The next pause ends near frame 135, and frame 155 falls inside the 1 s of "wave". A much
    // longer step would find "idle" back on the track.
    bed.Step(45);
    EXPECT_EQ(FeedbackBed::Track0(*skeleton), "wave");
    EXPECT_EQ(bed.Playing(waveSound), 1);
}

TEST_F(IdlePlayerTest, AFigureBusyWithAnotherAnimationStartsNoVariantAndIdlesResumeOnceItRestsAgain)
{
    // It rests when it starts.
    bed.Step();
    int variants = 0;
    // Counting starts of entries rather than reading the current track also catches a variant that
    // began and ended between two checks.
    const auto counting = skeleton->GetAnimationState()->OnStart().Subscribe(
        [&](const Engine::Animation::TrackEntryPtr& entry)
        { variants += entry->GetAnimationName() == "wave" || entry->GetAnimationName() == "yawn" ? 1 : 0; });
    skeleton->GetAnimationState()->SetAnimation(0, "work", false);
    // Queued behind "work", the looping "idle" is what brings the figure back to rest. Without it
    // no later pause would find the figure resting.
    skeleton->GetAnimationState()->AddAnimation(0, "idle", true, 0.0f);
    // Two pauses end during the 2 s of work.
    bed.Step(125);
    EXPECT_EQ(variants, 0);
    EXPECT_EQ(FeedbackBed::Track0(*skeleton), "idle");
    // One pause ends at rest, the next during the 1 s variant.
    bed.Step(60);
    EXPECT_EQ(variants, 1);
    // The one after it finds the figure resting again.
    bed.Step(60);
    EXPECT_EQ(variants, 2);
}

TEST(SkeletonSyncTest, TheWorkAnimationRunsOnceOverThePredictedTimeAndTheEarlierScaleComesBack)
{
    struct Case
    {
        const char* Name;
        float PredictedTime;
        float ScaleDuringWork;
    };
    // The scale is the animation's length divided by the predicted time: 2 / 4 = 0.5 and 2 / 1 =
    // 2. A time of 0 gives no quotient, so the 1.5 set beforehand stays.
    const Case cases[]{
        {"a 2 s animation over 4 s", 4.0f, 0.5f},
        {"over 1 s", 1.0f, 2.0f},
        {"no predicted time leaves the scale", 0.0f, 1.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        FeedbackBed bed;
        ForwardStateController& tree = bed.AddObject("tree", 3);
        Engine::SceneObject& view = FeedbackBed::StateObject(tree, 0).CreateChild("view");
        auto& skeleton = FeedbackBed::AddSkeleton(view, "work", true);
        // A value other than the default 1 shows that finishing restores the earlier scale instead
        // of resetting it.
        skeleton.SetTimeScale(1.5f);
        view.AddComponent<SkeletonSyncWithInteract>();
        bed.Start();
        // Half a second of play moves the track well away from its beginning, so the 0.001 s
        // expected below proves that the interaction restarts the animation, even when no time is
        // predicted.
        bed.Step(30);
        auto& state = bed.StateOf(tree, 0);

        state.InteractStarted({c.PredictedTime});
        EXPECT_FLOAT_EQ(skeleton.GetTimeScale(), c.ScaleDuringWork);
        EXPECT_NEAR(skeleton.GetAnimationState()->GetCurrent(0)->GetTrackTime(), 0.001f, 1e-6f);
        state.InteractFinished();
        EXPECT_FLOAT_EQ(skeleton.GetTimeScale(), 1.5f);
    }
}

TEST(SkeletonSyncTest, AStateWithoutASkeletonUnderItIsLeftAlone)
{
    FeedbackBed bed;
    ForwardStateController& tree = bed.AddObject("tree", 3);
    FeedbackBed::StateObject(tree, 0).AddComponent<SkeletonSyncWithInteract>();
    // This skeleton lies outside the tree's state. If the search went beyond the state's own
    // children, its scale would become 2 / 4 = 0.5 instead of staying 1.
    auto& elsewhere = FeedbackBed::AddSkeleton(bed.Level.CreateChild("fox"), "work", true);
    bed.Start();
    bed.Step();
    bed.StateOf(tree, 0).InteractStarted({4.0f});
    EXPECT_FLOAT_EQ(elsewhere.GetTimeScale(), 1.0f);
}

// Saved texts are found by these keys. The number in brackets is the sibling index, so creating
// another child of the level before the object would change the key, and the last part need not
// equal the class name.
constexpr const char* BridgeKey = "/Level(0)//bridge(1)/SerializedGameObject";
constexpr const char* FoxKey = "/Level(0)//fox(1)/SerializableSkeletonAnimation";

TEST(SavedViewTest, ADecorationSavesItsActivityAtEveryChangeAndAResumeSetsItAgain)
{
    {
        FeedbackBed bed;
        Engine::SceneObject& bridge = bed.Level.CreateChild("bridge");
        auto& view = bridge.AddComponent<SerializedSceneObject>();
        bed.Start();
        EXPECT_EQ(view.Key(), BridgeKey);
        EXPECT_EQ(view.Serialize(), R"({"IsActive":true})");
        int changes = 0;
        // The change is reported within `SetActive` itself: no frame is stepped before the count
        // is checked.
        const auto watching = view.OnChanged().Subscribe([&](const Engine::Unit&) { ++changes; });
        // An action switches the decoration off.
        bridge.SetActive(false);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(view.Serialize(), R"({"IsActive":false})");
    }
    struct Case
    {
        const char* Name;
        bool ActiveAtStart;
        const char* Saved;
        bool Active;
    };
    // Each case saves the opposite of the starting activity, so a resume that did nothing would
    // fail. The second also shows that a component on an object inactive from the start is still
    // reached.
    const Case cases[]{
        {"switched off during play", true, R"({"IsActive":false})", false},
        {"switched on, starting inactive", false, R"({"IsActive":true})", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        FeedbackBed bed;
        Engine::SceneObject& bridge = bed.Level.CreateChild("bridge");
        bridge.AddComponent<SerializedSceneObject>();
        bridge.SetActive(c.ActiveAtStart);
        bed.Start();
        bed.Resume({{BridgeKey, c.Saved}});
        EXPECT_EQ(bridge.IsActiveSelf(), c.Active);
    }
}

TEST(SavedViewTest, AFigureSavesWhatItPlaysAndResumesWithItOrKeepsItsAnimationWhenItPlayedNone)
{
    {
        FeedbackBed bed;
        Engine::SceneObject& fox = bed.Level.CreateChild("fox");
        auto& skeleton = FeedbackBed::AddSkeleton(fox.CreateChild("view"), "", false);
        auto& view = fox.AddComponent<SerializableSkeletonAnimation>();
        bed.Start();
        EXPECT_EQ(view.Key(), FoxKey);
        // With nothing on the track the name is written as null, not as an empty text, and `Loop`
        // as false. The comparison is exact, so field order matters too.
        EXPECT_EQ(view.Serialize(), R"({"AnimationName":null,"Loop":false,"IsActive":true})");
        int changes = 0;
        const auto watching = view.OnChanged().Subscribe([&](const Engine::Unit&) { ++changes; });
        // An action wakes the figure.
        skeleton.GetAnimationState()->SetAnimation(0, "wave", true);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(view.Serialize(), R"({"AnimationName":"wave","Loop":true,"IsActive":true})");
    }
    struct Case
    {
        const char* Name;
        const char* Saved;
        const char* Playing;
        bool Loop;
        bool Active;
    };
    // A null name means that the saved animation part is ignored as a whole: the second case keeps
    // "idle" looping although its text says `Loop` false. `IsActive` is applied in both cases.
    const Case cases[]{
        {"woken, looping", R"({"AnimationName":"wave","Loop":true,"IsActive":true})", "wave", true, true},
        {"never played, hidden", R"({"AnimationName":null,"Loop":false,"IsActive":false})", "idle", true,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        FeedbackBed bed;
        Engine::SceneObject& fox = bed.Level.CreateChild("fox");
        auto& skeleton = FeedbackBed::AddSkeleton(fox.CreateChild("view"), "idle", true);
        fox.AddComponent<SerializableSkeletonAnimation>();
        bed.Start();
        bed.Resume({{FoxKey, c.Saved}});
        EXPECT_EQ(FeedbackBed::Track0(skeleton), c.Playing);
        EXPECT_EQ(skeleton.GetAnimationState()->GetCurrent(0)->GetLoop(), c.Loop);
        EXPECT_EQ(fox.IsActiveSelf(), c.Active);
    }
}

}  // namespace
}  // namespace Quorvane::Testing
