/*
 * Runs single state actions against a state of a small scene and checks what they leave behind in
 * variable stores, services, scene objects and skeletons. Most tests share a fixture: the scene is
 * built, `Start` creates the scope, and `Run` injects the action from that scope and executes it
 * through the guard. Because the guard turns a failure into an error log entry, tests of failing
 * actions read the captured log. The last test does the same by hand in a full level, where a
 * counter also has to reach the saved game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/animation/SkeletonComponent.h"
#include "engine/bus/MessageBroker.h"
#include "engine/core/Log.h"
#include "engine/di/MessageBrokerRegistration.h"
#include "engine/scene/SceneManager.h"
#include "engine/tweens/Ease.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/common/GlobalContextService.h"
#include "game/entities/ActionSceneScope.h"
#include "game/entities/ClaimService.h"
#include "game/entities/EnvironmentEffect.h"
#include "game/entities/IStateWithVariableScope.h"
#include "game/entities/ObjectService.h"
#include "game/entities/ReferenceSceneObjectSelector.h"
#include "game/entities/StateActionApplyBooster.h"
#include "game/entities/StateActionBroadcastStateMessage.h"
#include "game/entities/StateActionCleanEnvironemnt.h"
#include "game/entities/StateActionIncreaseCounter.h"
#include "game/entities/StateActionPushTime.h"
#include "game/entities/StateActionRotateTransform.h"
#include "game/entities/StateActionRunSkeletonAnimation.h"
#include "game/entities/StateActionSetSkeletonSkinRecursively.h"
#include "game/entities/StateActionSetStateControllerState.h"
#include "game/entities/StateActionShakeCamera.h"
#include "game/entities/StateActionToggleSceneObject.h"
#include "game/entities/StateActionUnclaimAll.h"
#include "game/entities/StateActionUnclaimLatest.h"
#include "game/entities/VariableSceneObjectSelector.h"
#include "game/level/ShakeService.h"
#include "game/level/TimeService.h"
#include "game/save/GameSaveService.h"
#include "game/save/SceneSerializationService.h"
#include "tests/game/entities/ActionsBed.h"
#include "tests/game/fakes/RecordingTimeBoosters.h"
#include "tests/game/level/ClearingBed.h"

namespace Quorvane::Testing
{
namespace
{

using namespace Entities::StateController::Actions;
using Entities::StateController::EStateScope;
using Entities::StateController::ForwardStateController;
using Entities::StateController::VariableScope;
using Entities::StateController::States::IStateWithVariableScope;
using Lines = std::vector<std::string>;
using Points = std::vector<Engine::Vector3>;
using EPathStatus = StateControllerBed::EPathStatus;

// A plain state with a store of its own.
class StateWithScope final : public RecordingState, public IStateWithVariableScope
{
public:
    // Hands out the member by reference, so what an action writes can be read directly from
    // `Scope`.
    VariableScope& GetScope() override { return Scope; }
    VariableScope Scope;
};

// An effect that notes where it was played.
class NotedEffect final : public Entities::EnvironmentEffect
{
public:
    // Keeps every call in order, so a test sees both how often the effect was played and with
    // which position.
    void Play(const Engine::Vector3& position) override { Played.push_back(position); }
    std::vector<Engine::Vector3> Played;
};

// A well of two states whose level scope holds the object, claim and variable services, the bus
// of broadcasts and a recording of timed boosters; actions are injected from that scope and run
// guarded, as the handler runs them.
struct ActionTest : ::testing::Test
{
    // Creates the scope that `Run` injects from, so it has to come before the first `Run`. Tests
    // add their controllers and extra states before calling it.
    void Start()
    {
        Bed.Start(
            [this](Engine::DI::ContainerBuilder& builder)
            {
                Entities::ObjectService::Install(builder);
                Entities::ClaimService::Install(builder);
                Entities::StateController::ActionSceneScope::Install(builder);
                Engine::DI::RegisterMessageBroker<Entities::StateBroadcastMessage>(builder, {});
                // Registered under the interface, the recording receives the calls that an action
                // makes to the booster controller.
                builder.RegisterInstance(Boosters).As<Services::ICoreTimeBoosterController>();
            });
    }
    // An action that throws does not fail the test by itself, since the guard catches and logs the
    // error. Each test therefore has to check the effect or the log. Injecting again on a repeated
    // run is harmless for the actions used here.
    void Run(StateActionBase& action, int state = 0)
    {
        action.Inject(*Bed.Scope);
        StateActionBase::ExecuteGuarded(&action, StateControllerBed::StateOf(Well, state));
    }

    // `Bed` has to stay above `Well`: members are initialised in declaration order, and `Well` is
    // a reference to an object that `Bed` creates.
    StateControllerBed Bed;
    ForwardStateController& Well = Bed.AddObject("well", {EPathStatus::Free, EPathStatus::Free}, 1.0f, 1.0f);
    std::shared_ptr<RecordingTimeBoosters> Boosters = std::make_shared<RecordingTimeBoosters>();
};

TEST_F(ActionTest, CountingReadsTheTextAsAnIntegerFromZeroAndStoresItsSuccessor)
{
    Start();
    struct Case
    {
        const char* Name;
        const char* Before;
        const char* After;
    };
    // Text that does not give a 32-bit integer counts as 0, so "many" and 2147483648 both become
    // 1. The largest value, 2147483647, has no successor in range and stays as it is instead of
    // wrapping round.
    const Case cases[]{
        {"absent", nullptr, "1"},
        {"not an integer", "many", "1"},
        {"signed, with white space", " +41 ", "42"},
        {"outside 32 bits", "2147483648", "1"},
        {"at the 32-bit limit", "2147483647", "2147483647"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        VariableScope& variables = Well.GetVariableScope();
        // The cases share one controller, so its store is emptied first. Otherwise the "absent"
        // case could see a value left by an earlier one.
        variables.ReadText(R"({"_scope":{}})");
        if (c.Before != nullptr)
        {
            variables.SetString("counter", c.Before);
        }
        StateActionIncreaseCounter count;
        // Selects the store of the whole controller. Left unset, the action uses the store of the
        // state it runs at, as the next test does.
        count.stateScope = EStateScope::StateController;
        Run(count);
        EXPECT_EQ(variables.GetString("counter", "absent"), c.After);
    }
}

TEST_F(ActionTest, CountingAtStateScopeUsesTheStatesOwnStoreAndLogsAStateWithoutOne)
{
    // Added before `Start`, this child joins the states s0 and s1 of the well and is addressed as
    // index 2.
    Engine::SceneObject& own = Well.GetSceneObject().CreateChild("s2");
    StateWithScope& withScope = own.AddComponent<StateWithScope>();
    Start();
    Engine::ScopedLogCapture log;
    StateActionIncreaseCounter count;
    Run(count, 2);
    EXPECT_EQ(withScope.Scope.GetString("counter", ""), "1");
    Run(count, 0);
    // A value outside the enumeration reaches no store. The action fails with an error that names
    // the number, and the guard logs it.
    count.stateScope = static_cast<EStateScope>(7);
    Run(count, 0);
    // Neither of the two failed counts falls back to the controller's store.
    EXPECT_EQ(Well.GetVariableScope().GetString("counter", "absent"), "absent");
    const std::string key = Core::Extensions::SceneObjectExtensions::GetScenePathWithSiblingIndex(
        StateControllerBed::StateOf(Well, 0).GetSceneObject());
    // The full list is compared, so an extra error would fail too. The first line is logged
    // without the guard's wording and identifies the state by its path with sibling indices, while
    // the second is the guard's own message about a failed execution.
    EXPECT_EQ(log->Messages(Engine::ELogLevel::Error),
              (Lines{"Can't get local scope of state: " + key,
                     "Execute of a state action at /Level/well/s0 failed: stateScope: 7"}));
}

TEST_F(ActionTest, TheServicesActionsBroadcastStartABoosterAndReleaseTheObjectsClaims)
{
    Start();
    Lines heard;
    // Subscribed before the action runs. The message arrives during `Run`, so `heard` can be
    // checked without stepping a frame.
    const auto listening =
        Bed.Scope->Resolve<Engine::ISubscriber<Entities::StateBroadcastMessage>>()->Subscribe(
            [&](const Entities::StateBroadcastMessage& message) { heard.push_back(message.Message); });
    StateActionBroadcastStateMessage broadcast;
    broadcast.Message = "gate-open";
    Run(broadcast);
    EXPECT_EQ(heard, (Lines{"gate-open"}));

    StateActionApplyBooster booster;
    booster.BoosterType = DataObjects::FromBalancy::BoosterType::Speed;
    booster.Timeout = 12.5f;
    Run(booster);
    EXPECT_EQ(Boosters->Calls, (Lines{"Run Speed 12.500000"}));

    auto claims = Bed.Scope->Resolve<Entities::ClaimService>();
    Engine::SceneObject& a = Bed.Level.CreateChild("a");
    Engine::SceneObject& b = Bed.Level.CreateChild("b");
    Engine::SceneObject& c = Bed.Level.CreateChild("c");
    // The well's object owns the claims, not its state, though the actions run at the state. The
    // order a, b, c makes c the latest.
    for (Engine::SceneObject* target : {&a, &b, &c})
    {
        ASSERT_TRUE(claims->TryPushClaim(Well.GetSceneObject(), *target));
    }
    StateActionUnclaimLatest latest;
    Run(latest);
    // Trying to claim for another owner works as a probe, because it succeeds only once the well's
    // claim is gone. After the first action c is free and b is still held; a is left untested
    // until everything is released.
    EXPECT_TRUE(claims->TryPushClaim(Bed.Level, c));
    EXPECT_FALSE(claims->TryPushClaim(Bed.Level, b));
    StateActionUnclaimAll all;
    Run(all);
    EXPECT_TRUE(claims->TryPushClaim(Bed.Level, a));
    EXPECT_TRUE(claims->TryPushClaim(Bed.Level, b));
}

TEST_F(ActionTest, CleaningPlaysTheActiveEffectsWithinTheRadiusInXAndYForTheStatesPosition)
{
    struct Placed
    {
        const char* Name;
        Engine::Vector3 Position;
        bool Active;
        bool Plays;
    };
    // The state stands at (1, 1, 0) with its well.
    const Placed effects[]{
        {"4 right, deep behind", {5.0f, 1.0f, 9.0f}, true, true},
        {"4 down", {1.0f, -3.0f, 0.0f}, true, true},
        {"diagonal inside", {3.8f, 3.8f, -2.0f}, true, true},
        {"just outside", {5.01f, 1.0f, 0.0f}, true, false},
        {"inactive, on the spot", {1.0f, 1.0f, 0.0f}, false, false},
    };
    std::vector<NotedEffect*> noted;
    for (const Placed& placed : effects)
    {
        Engine::SceneObject& object = Bed.Level.CreateChild(placed.Name);
        object.GetTransform().SetPosition(placed.Position);
        noted.push_back(&object.AddComponent<NotedEffect>());
        // Deactivated only after the component is attached, so the inactive effect is a complete
        // one that is skipped for its activity alone, at distance 0.
        object.SetActive(placed.Active);
    }
    Start();
    StateActionCleanEnvironemnt clean;
    Run(clean);
    for (std::size_t i = 0; i < noted.size(); ++i)
    {
        SCOPED_TRACE(effects[i].Name);
        // The position passed on is that of the cleaning state, not the effect's own, and each
        // effect within reach is played exactly once.
        const Points expected = effects[i].Plays ? Points{{1.0f, 1.0f, 0.0f}} : Points{};
        EXPECT_EQ(noted[i]->Played, expected);
    }
}

// The turn runs on the frame loop after the action returns, on top of the rotation the object had,
// by the ease its data names (linear when it names none), and stops with its object.
TEST_F(ActionTest, TheRotationTurnsOnTopOfTheObjectsRotationByItsEaseAndStopsWithItsObject)
{
    Engine::SceneObject& wheel = Bed.Level.CreateChild("wheel");
    Start();
    struct Case
    {
        const char* Name;
        std::optional<Engine::Tweens::EEase> Ease;
        float Halfway;
    };
    // The action's default turn is 45 degrees, added to the starting 10. Halfway, the linear ease
    // gives 10 + 22.5 = 32.5, and in-quad gives 10 + 45 * 0.25 = 21.25.
    const Case cases[]{
        {"by default", std::nullopt, 32.5f},
        {"in-quad", Engine::Tweens::EEase::InQuad, 21.25f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The cases share one wheel, which the previous case left at 55, so each has to set the
        // starting angle again.
        wheel.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
        StateActionRotateTransform turn;
        turn.Transform = &wheel;
        turn.Time = 1.0f;
        // Leaving `Ease` untouched is the point of the first case, which tests the action's own
        // default.
        if (c.Ease)
        {
            turn.Ease = *c.Ease;
        }
        Run(turn);
        EXPECT_FLOAT_EQ(wheel.GetTransform().GetLocalEulerAngles().Z, 10.0f);
        Bed.Step(30);
        // At this point both eases move about 0.75 degrees a frame, so the tolerance allows for
        // two frames of difference and still tells the two curves apart.
        EXPECT_NEAR(wheel.GetTransform().GetLocalEulerAngles().Z, c.Halfway, 1.5f);
        // Together with the first 30 this makes 70 frames, past the 60 of the turn, so the final
        // angle can be checked closely.
        Bed.Step(40);
        EXPECT_NEAR(wheel.GetTransform().GetLocalEulerAngles().Z, 55.0f, 0.01f);
    }
    StateActionRotateTransform turn;
    turn.Transform = &wheel;
    Run(turn);
    Bed.Step(5);
    Engine::Destroy(wheel);
    // Frames go on after the wheel is destroyed to show that the turn does not touch it any more.
    // The action's reference then tests as empty rather than dangling.
    Bed.Step(60);
    EXPECT_FALSE(turn.Transform);
}

TEST_F(ActionTest, TheToggleShowsOrHidesItsObjectAndTheSetStateMovesAnotherControllerToItsGoal)
{
    ForwardStateController& gate = Bed.AddObject("gate", 3);
    Engine::SceneObject& sign = Bed.Level.CreateChild("sign");
    Start();
    // Hiding comes first because a new object starts active. Each pass then has to change
    // something.
    for (const bool activate : {false, true})
    {
        StateActionToggleSceneObject toggle;
        toggle.Target = &sign;
        toggle.Activate = activate;
        Run(toggle);
        EXPECT_EQ(sign.IsActiveSelf(), activate);
    }
    StateActionSetStateControllerState open;
    open.Target = &gate;
    // Index 2 is the last of the gate's three states, which is why the controller also counts as
    // completed. The action runs at the well's state but moves only its target.
    open.TargetStateIndex = 2;
    Run(open);
    EXPECT_EQ(gate.GetCurrentStateIndex(), 2);
    EXPECT_TRUE(gate.IsCompleted());
}

// Skeleton data with a 0.5 s "jump", a 1 s "idle" and the skins `skins` beside the default one.
std::shared_ptr<Engine::Animation::SkeletonData> Data(const std::vector<std::string>& skins)
{
    auto data = std::make_shared<Engine::Animation::SkeletonData>();
    data->Name = "figure";
    // The default skin is added to every skeleton, so a figure created with an empty list still
    // has one.
    data->Skins.emplace_back("default");
    for (const std::string& skin : skins)
    {
        data->Skins.emplace_back(skin);
    }
    data->Animations = {{"jump", 0.5f, {}}, {"idle", 1.0f, {}}};
    return data;
}

// Not built yet: the data comes after the component's Awake.
Engine::Animation::SkeletonAnimation& AddSkeleton(Engine::SceneObject& object,
                                                  const std::vector<std::string>& skins)
{
    auto& skeleton = object.AddComponent<Engine::Animation::SkeletonAnimation>();
    // Setting the data does not build the skeleton. Until `Initialize` is called, by a test or by
    // an action that needs it, `IsValid` is false and there is no skeleton to read.
    skeleton.SetSkeletonData(Data(skins));
    return skeleton;
}

TEST_F(ActionTest, ASinglePlayHandsTrackZeroBackToTheLoopingIdleAndALoopQueuesNothing)
{
    Start();
    for (const bool loop : {false, true})
    {
        SCOPED_TRACE(loop ? "looping" : "once");
        auto& skeleton = AddSkeleton(Bed.Level.CreateChild("figure"), {});
        // Built by hand because the next line already needs the animation state to put "idle" on
        // the track.
        skeleton.Initialize();
        (void)skeleton.GetAnimationState()->SetAnimation(0, "idle", true);
        StateActionRunSkeletonAnimation play;
        play.Target = &skeleton;
        play.Animation = "jump";
        play.Loop = loop;
        Run(play);
        const auto playing = skeleton.GetAnimationState()->GetCurrent(0);
        EXPECT_EQ(playing->GetAnimationName(), "jump");
        EXPECT_EQ(playing->GetLoop(), loop);
        // Advances the animation state directly, without the scene's frames. 0.6 s is past the 0.5
        // s of "jump", so a single play has given way to "idle", while a looping one is still
        // current.
        skeleton.GetAnimationState()->Update(0.6f);
        const auto after = skeleton.GetAnimationState()->GetCurrent(0);
        EXPECT_EQ(after->GetAnimationName(), loop ? "jump" : "idle");
        // Holds in both passes: the current entry is either the repeated "jump" or the "idle" that
        // followed it.
        EXPECT_TRUE(after->GetLoop());
    }
}

TEST_F(ActionTest, TheSkinActionCopiesTheStatesSkinOntoEveryTargetSkeletonThatHasIt)
{
    auto& worn =
        AddSkeleton(StateControllerBed::StateOf(Well, 0).GetSceneObject().CreateChild("look"), {"autumn"});
    // The skin name is set before the skeleton is built, so that it already wears "autumn" when
    // the action looks for a skin to copy.
    worn.SetInitialSkinName("autumn");
    worn.Initialize();
    Engine::SceneObject& target = Bed.Level.CreateChild("herd");
    // The two targets differ on purpose: the cow has the skin but is not built, and the pig is
    // built and inactive but lacks the skin.
    auto& unbuilt = AddSkeleton(target.CreateChild("cow"), {"autumn"});
    auto& without = AddSkeleton(target.CreateChild("pig"), {"winter"});
    without.Initialize();
    target.FindChild("pig")->SetActive(false);
    Start();
    // Makes sure that `Start` has not built the cow, so the skeleton found after the run must have
    // been built by the action.
    ASSERT_FALSE(unbuilt.IsValid());

    auto selector = std::make_shared<ReferenceSceneObjectSelector>();
    selector->Target = &target;
    StateActionSetSkeletonSkinRecursively dress;
    dress.Target = selector;
    dress.CopyMySkin = true;
    Run(dress);
    ASSERT_NE(unbuilt.GetSkeleton(), nullptr);
    ASSERT_NE(unbuilt.GetSkeleton()->GetSkin(), nullptr);
    EXPECT_EQ(unbuilt.GetSkeleton()->GetSkin()->GetName(), "autumn");
    // A skeleton without the wanted skin is passed over without an error. It keeps no skin at all
    // and is not given the default one.
    EXPECT_EQ(without.GetSkeleton()->GetSkin(), nullptr);
}

// The variable selector of a skin action finds the object whose key the controller's variable
// holds; an empty variable or an unknown key is the selector's error, contained by the guard.
TEST_F(ActionTest, TheVariableSelectorFindsTheObjectByItsKeyAndItsErrorsAreContained)
{
    ForwardStateController& other = Bed.AddObject("other", 1);
    auto& skeleton = AddSkeleton(other.GetSceneObject().CreateChild("look"), {"winter"});
    Start();
    // The selector is left as it is, so it reads its default variable, "WaitUntilClaimTarget",
    // from the controller whose state runs the action.
    auto selector = std::make_shared<VariableSceneObjectSelector>();
    StateActionSetSkeletonSkinRecursively dress;
    dress.Target = selector;
    dress.SkinName = "winter";
    Engine::ScopedLogCapture log;
    Run(dress);
    // Well formed but matching no object in the scene, this key gets past the check for an empty
    // variable and fails in the lookup instead.
    Well.GetVariableScope().SetString("WaitUntilClaimTarget", "/Level(0)//gone(9)");
    Run(dress);
    EXPECT_EQ(log->Messages(Engine::ELogLevel::Error),
              (Lines{"Execute of a state action at /Level/well/s0 failed: Variable is empty",
                     "Execute of a state action at /Level/well/s0 failed: Object not found"}));
    // Both errors arise while the target is being selected, before any skeleton is touched.
    EXPECT_FALSE(skeleton.IsValid());

    // The controller's GUID is the key under which its object is found, and the skeleton is then
    // reached as a child of that object.
    Well.GetVariableScope().SetString("WaitUntilClaimTarget", other.GetGuid());
    Run(dress);
    ASSERT_NE(skeleton.GetSkeleton()->GetSkin(), nullptr);
    EXPECT_EQ(skeleton.GetSkeleton()->GetSkin()->GetName(), "winter");
}

// In the clearing, played as the first forest level, with every service of the level's table.
TEST(LevelActionTest, TwoCountsAtSceneScopeRewriteTheSavedStatePushedTimeAddsToTheClockAndTheCameraShakes)
{
    ClearingBed bed;
    auto& state = bed.Rubble().GetCurrentState();
    auto& root = *bed.Scope->Resolver();
    // As the level does once it is played.
    root.Resolve<Services::SceneSerializationService>()->SetEnableSaving(true);
    auto store = bed.Resolve<Entities::StateController::ActionSceneScope>();
    int changes = 0;
    // Watching begins before the first count, so that both changes are seen. The store reports
    // them during execution, before any frame.
    const auto watching = store->OnChanged().Subscribe([&](const Engine::Unit&) { ++changes; });
    StateActionIncreaseCounter count;
    count.stateScope = EStateScope::Scene;
    // One injection serves both executions. The count lives in the scene's store and not in the
    // action, so the same action can run again and go on from 1 to 2.
    count.Inject(*bed.Scope->Resolver());
    StateActionBase::ExecuteGuarded(&count, state);
    StateActionBase::ExecuteGuarded(&count, state);
    EXPECT_EQ(changes, 2);
    // The frame comes before the save is read, and saving has to be switched on by then.
    bed.Frame();
    const auto texts = root.Resolve<Services::GameSaveService>()->GetSaveObjectSync().SceneData.GetSceneData(
        root.Resolve<Services::GlobalContextService>()->GetCurrentLocation());
    ASSERT_TRUE(texts.has_value());
    const std::string* saved = texts->Find("ActionSceneScope");
    ASSERT_NE(saved, nullptr);
    // `HasObservers` is false in the text although `watching` is still subscribed, so it does not
    // mirror the live subscriptions. The counter is saved as text, not as a number.
    EXPECT_EQ(*saved, R"({"_scope":{"counter":"2"},"OnChanged":{"HasObservers":false}})");

    auto clock = bed.Resolve<Services::TimeService>();
    // No frame passes between the two readings, so the clock does not run on and the difference is
    // exactly the 15 pushed seconds.
    const float before = clock->GetRestTime();
    StateActionPushTime push;
    push.Seconds = 15;
    push.Inject(*bed.Scope->Resolver());
    StateActionBase::ExecuteGuarded(&push, state);
    EXPECT_FLOAT_EQ(clock->GetRestTime(), before + 15.0f);

    auto shakes = bed.Resolve<Services::ShakeService>();
    StateActionShakeCamera shake;
    shake.Inject(*bed.Scope->Resolver());
    StateActionBase::ExecuteGuarded(&shake, state);
    // The shake begins within the execution, and 60 frames later the service is waiting again.
    EXPECT_EQ(shakes->GetState(), Services::ShakeService::EState::Shaking);
    bed.Frame(60);
    EXPECT_EQ(shakes->GetState(), Services::ShakeService::EState::Waiting);
}

}  // namespace
}  // namespace Quorvane::Testing
