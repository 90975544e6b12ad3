/*
 * Checks a single state from three sides: what it reports about itself (requirements, bounds, bar
 * position, reward), what it raises or completes when a task or work ends, and how its text
 * variables are stored. The StateTest cases put a bare state on a scene object, change its public
 * fields and read the result straight back. Cases that depend on moving from one state to the next
 * use StateControllerBed instead, which must be started before its states are exercised. The
 * VariableScope cases need neither scene nor runtime.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/physics/Colliders2D.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/entities/InteractiveObject.h"
#include "game/entities/JumpHandler.h"
#include "game/entities/RequireWorkerWithResourcesState.h"
#include "game/entities/State.h"
#include "game/entities/StateBuilder.h"
#include "game/entities/VariableScope.h"
#include "game/level/Task.h"
#include "tests/game/entities/StateControllerBed.h"

namespace Quorvane::Testing
{
namespace
{

using namespace Entities::StateController::States;
using Entities::StateController::ForwardStateController;
using Entities::StateController::VariableScope;

struct StateTest : ::testing::Test
{
    // Each call creates another object, so states made in one test share neither transform nor
    // collider. Nothing is injected or started here: a test sees the default field values until it
    // changes them.
    State& AddState(const Engine::Vector3& position = {})
    {
        Engine::SceneObject& object = Runtime.GetSceneManager().CreateObject("stump");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<State>();
    }

    Engine::Runtime Runtime;
};

// The order of the list is part of what is checked: worker, work time, resources, then path. The
// resource entry is present even when its bag is empty, so the indices below hold for a state that
// costs nothing.
TEST_F(StateTest, AFreshStateAsksForOneStandardWorkerForASecondNothingFromTheStockAndAPathNotBlocked)
{
    State& state = AddState();
    const auto requirements = state.GetRequirements();
    ASSERT_EQ(requirements.size(), 4u);
    const auto* workers = dynamic_cast<const StateWorkerRequirement*>(requirements[0].get());
    ASSERT_NE(workers, nullptr);
    EXPECT_EQ(workers->Count, 1);
    EXPECT_EQ(workers->WorkerType, Services::EWorkerType::Standard);
    const auto* time = dynamic_cast<const StateWorkTimeRequirement*>(requirements[1].get());
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->Time, 1.0f);
    const auto* resources = dynamic_cast<const StateResourceRequirement*>(requirements[2].get());
    ASSERT_NE(resources, nullptr);
    EXPECT_TRUE(resources->Resources->IsEmpty());
    EXPECT_NE(dynamic_cast<const StatePathRequirement*>(requirements[3].get()), nullptr);

    // The list is rebuilt from the current fields at each call. Direct replaces the last entry,
    // while Any leaves the path entry out, which brings the size from 4 to 3.
    state.PathRequire = EStatePathRequire::Direct;
    EXPECT_NE(dynamic_cast<const StateDirectPathRequirement*>(state.GetRequirements().back().get()), nullptr);
    state.PathRequire = EStatePathRequire::Any;
    EXPECT_EQ(state.GetRequirements().size(), 3u);
    // A value outside the enumerators must throw instead of silently dropping the path requirement
    // as Any does.
    state.PathRequire = static_cast<EStatePathRequire>(7);
    EXPECT_THROW((void)state.GetRequirements(), Engine::ArgumentOutOfRangeException);
}

TEST_F(StateTest, TheBoundsAndTheProgressBarComeFromTheStatesCollider)
{
    // Without a collider the bounds shrink to zero size at the object's position, and that is
    // enough to hide the bar.
    State& bare = AddState({3.0f, 4.0f, 1.0f});
    EXPECT_EQ(bare.GetBounds(), Engine::Bounds({3.0f, 4.0f, 1.0f}, Engine::Vector3::Zero()));
    EXPECT_FALSE(bare.IsNeedToShowProgressBar());

    State& boxed = AddState({3.0f, 4.0f, 1.0f});
    boxed.GetSceneObject().AddComponent<Engine::BoxCollider2D>().SetSize({2.0f, 4.0f});
    EXPECT_TRUE(boxed.IsNeedToShowProgressBar());
    // The default place is the top edge of the collider: the box is 4 high and centred on y = 4,
    // so its top is 4 + 4 / 2 = 6. The z of the object is kept.
    EXPECT_EQ(boxed.GetProgressBarPosition(), Engine::Vector3(3.0f, 6.0f, 1.0f));
    boxed.ProgressBarPosition = StateBase::EProgressBarPosition::ColliderCenter;
    EXPECT_EQ(boxed.GetProgressBarPosition(), Engine::Vector3(3.0f, 4.0f, 1.0f));
    boxed.WorkTime = 0.5f;
    EXPECT_FALSE(boxed.IsNeedToShowProgressBar());
    // Work time goes back to the value that showed the bar, so that the next check fails only
    // because of InteractState.
    boxed.WorkTime = 1.0f;
    boxed.InteractState = EStateInteractState::NotInteractable;
    EXPECT_FALSE(boxed.IsNeedToShowProgressBar());

    State& custom = AddState({10.0f, 5.0f, 2.5f});
    custom.ProgressBarPosition = StateBase::EProgressBarPosition::Custom;
    // The custom position is an offset from the object, not a world point: (10, 5) + (0, 2) gives
    // (10, 7), with z still 2.5. No collider is needed for it.
    custom.ProgressBarPositionCustom = {0.0f, 2.0f};
    EXPECT_EQ(custom.GetProgressBarPosition(), Engine::Vector3(10.0f, 7.0f, 2.5f));
    custom.ProgressBarPosition = static_cast<StateBase::EProgressBarPosition>(3);
    EXPECT_THROW((void)custom.GetProgressBarPosition(), Engine::ArgumentOutOfRangeException);
}

TEST_F(StateTest, ItsRewardIsANewBagOfWhatItGivesAndACountOfZeroStillProvidesTheType)
{
    State& state = AddState();
    // The Food entry has a count of zero on purpose: it stays in the bag's text and still counts
    // as a provided type, whereas Water, which is not listed, does not.
    state.GiveResources = {{3, Services::EResourceType::Materials}, {0, Services::EResourceType::Food}};
    EXPECT_EQ(state.GetRewardResources().ToString(), "Materials=3,Food=0");
    EXPECT_TRUE(state.CanProvideResource(Services::EResourceType::Food));
    EXPECT_FALSE(state.CanProvideResource(Services::EResourceType::Water));
}

TEST_F(StateTest, ATaskThatCompletesOrFailsRaisesTaskCompletedEachTimeItsStatusSaysSo)
{
    State& state = AddState();
    auto& target = state.GetSceneObject().AddComponent<Entities::InteractiveObject>();
    int started = 0;
    int ended = 0;
    // The lambdas write to the counters by reference, so the counters are declared first and
    // outlive both subscriptions.
    const auto onStart = state.StateTaskStarted().Subscribe([&](const Engine::Unit&) { ++started; });
    const auto onEnd = state.StateTaskCompleted().Subscribe([&](const Engine::Unit&) { ++ended; });

    Services::Task failing(target);
    state.TaskStarted(failing);
    failing.Running();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 0);
    // Repeated failures are not merged: two calls raise the event twice. Repeated completion below
    // adds only one, which takes the total from 2 to 3.
    failing.Failed();
    failing.Failed();
    EXPECT_EQ(ended, 2);

    Services::Task done(target);
    state.TaskStarted(done);
    done.Complete();
    done.Complete();
    EXPECT_EQ(started, 2);
    EXPECT_EQ(ended, 3);
}

TEST(StateCompletionTest, FinishedWorkCompletesTheStateButAStateThatWasLeftCompletesNothing)
{
    StateControllerBed bed;
    ForwardStateController& crate = bed.AddObject("crate", 3);
    bed.Start();
    // This reference stays on the state at index 0 after the controller has moved on, which lets
    // the test call a state that is no longer current.
    IState& first = *crate.GetStates()[0];
    first.InteractFinished();
    EXPECT_EQ(crate.GetCurrentStateIndex(), 1);

    // A delivery or a flight that belonged to the first visit ends late.
    first.InteractFinished();
    // Completing the left state directly is ignored as well, not just finishing its work. The same
    // call on the current state moves the index from 1 to 2.
    bed.StateOf(crate, 0).CompleteState();
    EXPECT_EQ(crate.GetCurrentStateIndex(), 1);
    bed.StateOf(crate, 1).CompleteState();
    EXPECT_EQ(crate.GetCurrentStateIndex(), 2);
}

TEST(StateInjectionTest, AnInjectedStateFlashesAndFadesItsOwnSprites)
{
    StateControllerBed bed;
    ForwardStateController& barrel = bed.AddObject("barrel", 1);
    // The sprite goes on the state's own child object before the bed starts, so it is already
    // there when the state is set up.
    auto& sprite = barrel.GetSceneObject().FindChild("s0")->AddComponent<Engine::SpriteRenderer>();
    sprite.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    bed.Start();
    RecordingState& state = bed.StateOf(barrel, 0);

    // Fading touches alpha alone; the red channel must keep its 1.
    state.SetAlpha(0.5f);
    EXPECT_EQ(sprite.GetColor().A, 0.5f);
    EXPECT_EQ(sprite.GetColor().R, 1.0f);
    state.PunchHighlight();
    // The flash is animated, so it is read after nine steps and compared with a tolerance. It
    // travels through the property block, leaving the sprite's own colour out of it.
    bed.Step(9);
    Engine::MaterialPropertyBlock block;
    sprite.GetPropertyBlock(block);
    ASSERT_TRUE(block.HasProperty("_Black"));
    EXPECT_NEAR(block.GetColor("_Black").R, 1.0f, 0.05f);
}

TEST_F(StateTest, TheStateBuilderTellsAPlainStateFromABuildingSiteAndRefusesAnythingElse)
{
    State& state = AddState();
    EXPECT_EQ(StateBuilder::GetStateType(&state), StateBuilder::EStateType::Simple);
    auto& site =
        Runtime.GetSceneManager().CreateObject("site").AddComponent<RequireWorkerWithResourcesState>();
    EXPECT_EQ(StateBuilder::GetStateType(&site), StateBuilder::EStateType::RequireWorkerWithResources);
    auto& target = state.GetSceneObject().AddComponent<Entities::InteractiveObject>();
    // A component that is no state and a null pointer end the same way, in an exception, so
    // callers get no default type back.
    EXPECT_THROW(StateBuilder::GetStateType(&target), Engine::NotImplementedException);
    EXPECT_THROW(StateBuilder::GetStateType(nullptr), Engine::NotImplementedException);
}

// Counts its bounces and how often it settled.
class CountingBounce final : public Entities::StateController::Handlers::JumpHandler
{
public:
    int Jumps = 0;
    int Finishes = 0;

protected:
    // Replaces the real bounce with a count, so no movement has to be played for the test.
    void Jump() override { ++Jumps; }
    void OnFinish() override { ++Finishes; }
};

TEST_F(StateTest, ABounceHandlerBouncesAtTheMomentsItChoosesAndSettlesWhenTheStateIsLeft)
{
    State& state = AddState();
    auto& bounce = state.GetSceneObject().AddComponent<CountingBounce>();
    // With this flag off, the five calls made on the state before Exit give three bounces in
    // total, so not every notification makes the object jump.
    bounce.JumpWhenInteractProcessed = false;
    bounce.Initialize();

    state.Enter();
    state.ShowAttention(EAttentionType::PathBlocked);
    state.InteractStarted({2.0f});
    state.InteractTick();
    Services::Task task(state.GetSceneObject().AddComponent<Entities::InteractiveObject>());
    state.TaskStarted(task);
    EXPECT_EQ(bounce.Jumps, 3);
    EXPECT_EQ(bounce.Finishes, 0);
    state.Exit();
    EXPECT_EQ(bounce.Finishes, 1);
}

TEST(VariableScopeTest, AVariableReadsAsAWholeNumberOnlyWhenItsWholeTextIsOne)
{
    VariableScope scope;
    // The fallback passed below is -1, so an expected -1 means the text was rejected. Blanks
    // around the number, a plus sign and leading zeros are accepted; a blank inside is not.
    // 2147483647 is the largest 32-bit int, and one more yields the fallback instead of wrapping
    // round.
    const struct
    {
        const char* Text;
        int Expected;
    } cases[]{{"12", 12},         {"  -4\t", -4}, {"+3", 3},   {"007", 7}, {"2147483647", 2147483647},
              {"2147483648", -1}, {"1.5", -1},    {"+-2", -1}, {"", -1},   {"seven", -1},
              {"3 4", -1}};
    for (const auto& c : cases)
    {
        scope.SetString("counter", c.Text);
        EXPECT_EQ(scope.GetInt("counter", -1), c.Expected) << "'" << c.Text << "'";
    }
    EXPECT_EQ(scope.GetInt("absent", 9), 9);
    EXPECT_EQ(scope.GetString("absent", "none"), "none");
}

TEST(VariableScopeTest, ItsTextKeepsTheVariablesInTheOrderTheyWereFirstSetAndReadsBackWhole)
{
    VariableScope scope;
    int changes = 0;
    const auto watching = scope.OnChanged().Subscribe([&](const Engine::Unit&) { ++changes; });
    scope.SetString("WaitUntilClaimTarget", "/Level(0)//rubble(2)");
    scope.SetInt("counter", 1);
    // Setting the same value again still notifies: three sets, three changes.
    scope.SetInt("counter", 1);
    EXPECT_EQ(changes, 3);
    const std::string text = scope.ToText();
    // The number is stored as the text "1", and HasObservers is true because the subscription
    // above is still alive.
    EXPECT_EQ(text, R"js({"_scope":{"WaitUntilClaimTarget":"/Level(0)//rubble(2)","counter":"1"},)js"
                    R"js("OnChanged":{"HasObservers":true}})js");

    VariableScope restored;
    restored.SetString("stale", "x");
    // Reading replaces the whole content, so "stale" disappears. HasObservers is not taken from
    // the text: it says true there, yet this scope has no subscriber and writes false.
    restored.ReadText(text);
    EXPECT_EQ(restored.GetInt("counter", 0), 1);
    EXPECT_EQ(restored.GetString("stale", "gone"), "gone");
    EXPECT_EQ(restored.ToText(),
              R"js({"_scope":{"WaitUntilClaimTarget":"/Level(0)//rubble(2)","counter":"1"},)js"
              R"js("OnChanged":{"HasObservers":false}})js");
    // One text for each failure: cut off, not an object at the top, _scope not an object, and a
    // variable whose value is not a string.
    for (const char* unreadable : {"{", "[]", R"({"_scope":[]})", R"({"_scope":{"counter":1}})"})
    {
        EXPECT_THROW(restored.ReadText(unreadable), Engine::FormatException) << unreadable;
    }
    // The failed reads left the earlier content in place.
    EXPECT_EQ(restored.GetInt("counter", 0), 1);
}

}  // namespace
}  // namespace Quorvane::Testing
