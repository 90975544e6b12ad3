/*
 * Checks a state that counts down and can be ended by expiry, a tap, finished work or a met
 * condition, each leading to the next state or to a chosen index. The fixture puts it at index 0;
 * tests that configure it do so before StartPlaying, then move time with Seconds(step, count) and
 * read the controller's index. Since the default countdown is ten seconds, an index still at 0
 * shows that time remains or that something holds the state back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Colliders2D.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/entities/StateBuilder.h"
#include "game/entities/TimeoutBarProvider.h"
#include "game/level/Resource.h"
#include "tests/game/entities/WaitBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;
using Entities::StateController::States::EStateInteractState;
using Entities::StateController::States::InteractData;
using Entities::StateController::States::StateBuilder;
using Entities::StateController::States::TimeoutBarProvider;
using ENext = TimeoutBarProvider::ENextStateType;
using Services::EResourceType;

// A timeout state on an object standing on the road's last point, before three plain states.
class TimeoutTest : public ::testing::Test
{
protected:
    // Play is not started here, so each test can still set the state's fields. The controller is
    // looked up from the state, as the bed returns only the state.
    TimeoutTest()
    {
        _bed.AddRoad({"home", "field"});
        Timeout = &_bed.AddHost<TimeoutBarProvider>("field", "field");
        Controller = dynamic_cast<ForwardStateController*>(Timeout->GetStateController());
    }

    WaitBed _bed;
    // Neither pointer owns anything; both refer to components on the bed's object and are valid as
    // long as the bed is.
    TimeoutBarProvider* Timeout = nullptr;
    ForwardStateController* Controller = nullptr;
};

TEST_F(TimeoutTest, TheRoundBarFillsWithPlayedTimeOnlyAndTheStateEndsAtExpiry)
{
    EXPECT_EQ(StateBuilder::GetStateType(Timeout), StateBuilder::EStateType::Timeout);
    _bed.StartPlaying();
    ASSERT_EQ(_bed.Bars->GetBars().size(), 1u);
    // A copy is kept so that the bar can still be asked whether it is live after it has left the
    // list.
    const auto bar = _bed.Bars->GetBars().front();
    EXPECT_EQ(bar->GetType(), UI::CoreGame::UIProgressBarService::EProgressBarType::Round);
    EXPECT_FLOAT_EQ(bar->GetProvider()->GetProgress(), 0.0f);

    _bed.Seconds(1.0f, 5);
    EXPECT_FLOAT_EQ(bar->GetProvider()->GetProgress(), 0.5f);
    _bed.Pause->TogglePause(true);
    // Twenty paused seconds are more than the whole countdown, so any leak of paused time would
    // end the state here.
    _bed.Seconds(1.0f, 20);
    EXPECT_FLOAT_EQ(bar->GetProvider()->GetProgress(), 0.5f) << "paused time does not count";
    _bed.Pause->TogglePause(false);
    _bed.Seconds(1.0f, 4);
    EXPECT_EQ(Controller->GetCurrentStateIndex(), 0);
    // Five and four played seconds are gone, so the saved text holds 10 - 9 = 1 second, and the
    // next step ends the state.
    EXPECT_EQ(Timeout->Serialize(), R"({"Condition":"","CurrentTimeout":1.0})");

    _bed.Seconds(1.0f);
    EXPECT_EQ(Controller->GetCurrentStateIndex(), 1);
    EXPECT_FALSE(bar->IsLive());
    EXPECT_TRUE(_bed.Bars->GetBars().empty());
}

TEST_F(TimeoutTest, ASavedTimeLeftWinsOverTheFullCountdownOnResume)
{
    _bed.StartPlaying();
    // The state is already running when the save is read, so the 3.5 replaces a countdown that had
    // begun at its full length. Each entry of StatesData is itself JSON held in a string, hence
    // the escaped quotes.
    Controller->Deserialize(
        R"({"IsCompleted":false,"CurrentStateIndex":0,"StatesData":["{\"Condition\":\"\",\"CurrentTimeout\":3.5}"]})");
    EXPECT_FLOAT_EQ(Timeout->GetCurrentTimeout(), 3.5f);
    // Three seconds leave 0.5, so the state must still be current; the half second after that ends
    // it.
    _bed.Seconds(1.0f, 3);
    EXPECT_EQ(Controller->GetCurrentStateIndex(), 0);
    _bed.Seconds(0.5f);
    EXPECT_EQ(Controller->GetCurrentStateIndex(), 1);
}

TEST_F(TimeoutTest, ATapCollectsTheRewardOnceFromTheCentreOfTheBoundsAndEndsTheState)
{
    Timeout->EnableTap = true;
    Timeout->GiveResources = {{3, EResourceType::Food}};
    auto& box = Timeout->GetSceneObject().AddComponent<Engine::BoxCollider2D>();
    box.SetSize({2.0f, 4.0f});
    // Half the height as offset puts the foot of the box on the object, which places the centre 2
    // above it. The reward must rise from there and not from the object's position.
    box.SetOffset({0.0f, 2.0f});
    _bed.StartPlaying();
    // Enabling taps does not make the state interactable: the tap is handled without a worker.
    EXPECT_EQ(Timeout->GetInteractState(), EStateInteractState::NotInteractable);
    const Engine::Vector3 centre = Timeout->GetBounds().Center;

    _bed.Tap(*Timeout);
    // The first tap has already moved the controller on, so this one must neither pay again nor
    // skip a further state.
    _bed.Tap(*Timeout);
    EXPECT_EQ(_bed.Stock->GetCount(EResourceType::Food), 3);
    ASSERT_EQ(_bed.Floating->GetRequests().size(), 1u);
    EXPECT_EQ(_bed.Floating->GetRequests()[0].Position, centre);
    EXPECT_EQ(_bed.Floating->GetRequests()[0].Resources.ToString(), "Food=3");
    EXPECT_EQ(Controller->GetCurrentStateIndex(), 1);
    EXPECT_TRUE(_bed.Tasks->GetTaskForTarget(QueueBed::Target(*Controller)) == nullptr)
        << "the tap makes no task";
}

TEST_F(TimeoutTest, ATapWhileATaskForTheObjectIsQueuedDoesNothingAndExpiryWaitsForTheTask)
{
    Timeout->EnableTap = true;
    Timeout->StateTimeout = 1.0f;
    Timeout->GiveResources = {{3, EResourceType::Food}};
    _bed.StartPlaying();
    // The assertion makes sure a task is really queued; without it the refused tap below would
    // prove nothing.
    ASSERT_NE(_bed.Tasks->TryAddTask(QueueBed::Target(*Controller), false).Task, nullptr);

    _bed.Tap(*Timeout);
    EXPECT_EQ(_bed.Stock->GetCount(EResourceType::Food), 0);
    EXPECT_TRUE(_bed.Floating->GetRequests().empty());
    // Three seconds pass against a timeout of one, so only the queued task keeps the index at 0.
    _bed.Seconds(1.0f, 3);
    EXPECT_EQ(Controller->GetCurrentStateIndex(), 0) << "expired, but a task is queued";

    _bed.Tasks->TryCancelTask(_bed.Tasks->GetTaskForTarget(QueueBed::Target(*Controller)));
    // Two short steps, 0.2 seconds together, are enough once the task is gone: the expired
    // countdown is not started afresh.
    _bed.Seconds(0.1f, 2);
    EXPECT_EQ(Controller->GetCurrentStateIndex(), 1);
}

TEST_F(TimeoutTest, AWorkerDropsTheConditionAndTheBarButNotTheCountdown)
{
    // The test and the state share the condition, so the test can signal it at a moment of its
    // choosing.
    auto condition = std::make_shared<SignalCondition>();
    Timeout->Condition = condition;
    _bed.StartPlaying();
    ASSERT_EQ(_bed.Bars->GetBars().size(), 1u);
    _bed.Seconds(1.0f, 2);

    // The start of work removes the bar at once and detaches the condition, which is why the
    // signal after it changes nothing.
    Timeout->InteractStarted(InteractData{3.0f});
    EXPECT_TRUE(_bed.Bars->GetBars().empty());
    condition->Signal();
    EXPECT_EQ(Controller->GetCurrentStateIndex(), 0) << "a met condition no longer ends the state";
    // Two seconds before the work and seven during it make nine, one short of expiry. The work is
    // never finished here, so the end at the tenth second comes from the countdown alone.
    _bed.Seconds(1.0f, 7);
    EXPECT_EQ(Controller->GetCurrentStateIndex(), 0);
    _bed.Seconds(1.0f);
    EXPECT_EQ(Controller->GetCurrentStateIndex(), 1) << "the countdown ran on";
    EXPECT_FALSE(condition->IsRunning());
}

TEST_F(TimeoutTest, AWorkFinishedBeforeExpiryEndsTheState)
{
    _bed.StartPlaying();
    Timeout->InteractStarted(InteractData{3.0f});
    _bed.Seconds(1.0f, 3);
    // Only three of the ten seconds have passed, so the move to index 1 is due to the finished
    // work.
    Timeout->InteractFinished();
    EXPECT_EQ(Controller->GetCurrentStateIndex(), 1);
}

// Each way of ending, led to the state at index 3 by CustomState.
struct EndingCase
{
    // Becomes the suffix of the test's name, so it must be unique and made of characters
    // GoogleTest accepts there.
    const char* Name;
    // Runs before play starts, and End runs after it. Both are plain function pointers, so the
    // lambdas given for them cannot capture and receive what they need as arguments.
    void (*Configure)(TimeoutBarProvider&);
    void (*End)(WaitBed&, TimeoutBarProvider&, SignalCondition&);
};

class TimeoutEndingTest : public TimeoutTest, public ::testing::WithParamInterface<EndingCase>
{
};

TEST_P(TimeoutEndingTest, ACustomEndingJumpsToItsIndex)
{
    auto condition = std::make_shared<SignalCondition>();
    Timeout->Condition = condition;
    // Tap and condition are available in every case, whichever ending is being tested. The default
    // endings lead to index 1, so arriving at 3 shows that the setting of the ending used was
    // applied.
    Timeout->EnableTap = true;
    GetParam().Configure(*Timeout);
    _bed.StartPlaying();
    GetParam().End(_bed, *Timeout, *condition);
    EXPECT_EQ(Controller->GetCurrentStateIndex(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TimeoutEndingTest,
    ::testing::Values(
        EndingCase{"AfterTimeout",
                   [](TimeoutBarProvider& state)
                   {
                       // The mode and the index are separate fields, and each case sets both for
                       // its own ending only.
                       state.AfterTimeout = ENext::CustomState;
                       state.AfterTimeoutState = 3;
                   },
                   [](WaitBed& bed, TimeoutBarProvider&, SignalCondition&) { bed.Seconds(1.0f, 10); }},
        EndingCase{"AfterInteract",
                   [](TimeoutBarProvider& state)
                   {
                       state.AfterInteract = ENext::CustomState;
                       state.AfterInteractState = 3;
                   },
                   [](WaitBed&, TimeoutBarProvider& state, SignalCondition&)
                   {
                       state.InteractStarted(InteractData{1.0f});
                       state.InteractFinished();
                   }},
        EndingCase{"AfterTap",
                   [](TimeoutBarProvider& state)
                   {
                       state.AfterTap = ENext::CustomState;
                       state.AfterTapState = 3;
                   },
                   [](WaitBed& bed, TimeoutBarProvider& state, SignalCondition&) { bed.Tap(state); }},
        EndingCase{"AfterCondition",
                   [](TimeoutBarProvider& state)
                   {
                       state.AfterCondition = ENext::CustomState;
                       state.AfterConditionState = 3;
                   },
                   [](WaitBed&, TimeoutBarProvider&, SignalCondition& condition) { condition.Signal(); }}),
    [](const ::testing::TestParamInfo<EndingCase>& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(TimeoutTest, AConditionThatCannotStartIsLoggedAndTheStateStillTimesOut)
{
    auto condition = std::make_shared<SignalCondition>();
    condition->Failure = "No way to the well";
    Timeout->Condition = condition;
    Timeout->StateTimeout = 2.0f;
    // The capture must exist before play starts, because the failure is logged while the state is
    // being entered.
    Engine::ScopedLogCapture log;
    _bed.StartPlaying();
    // Two separate errors in this order: first which object is affected, by its scene path, then
    // the condition's own message.
    EXPECT_EQ(log->Messages(Engine::ELogLevel::Error),
              (std::vector<std::string>{
                  "Can not initialize condition of timeout state: " +
                      Core::Extensions::SceneObjectExtensions::GetScenePath(Timeout->GetSceneObject()),
                  "No way to the well"}));
    // The failed condition must not take the countdown with it: the state ends after its two
    // seconds.
    _bed.Seconds(1.0f, 2);
    EXPECT_EQ(Controller->GetCurrentStateIndex(), 1);
}

TEST_F(TimeoutTest, AConditionMetAtItsStartEndsTheStateWithoutABarOrACountdownLeftBehind)
{
    auto condition = std::make_shared<SignalCondition>();
    condition->MetAtStart = true;
    Timeout->Condition = condition;
    _bed.StartPlaying();
    // No time has been stepped, so the state was entered and left within StartPlaying itself. A
    // bar added after that early end would stay in the list for good, which the next check rules
    // out.
    EXPECT_EQ(Controller->GetCurrentStateIndex(), 1);
    EXPECT_TRUE(_bed.Bars->GetBars().empty());
}

}  // namespace
}  // namespace Quorvane::Testing
