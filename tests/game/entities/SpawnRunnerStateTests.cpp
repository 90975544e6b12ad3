#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/LoopStateController.h"
#include "game/entities/SavedLevelActionsService.h"
#include "game/entities/SpawnRunnerState.h"
#include "game/level/PathSeeker.h"
#include "tests/game/level/WorkerBed.h"

namespace Quorvane::Testing
{
namespace
{

// A walker stops as soon as its last point is within the seeker's reach.
constexpr float Arrived = Services::PathSeeker::Epsilon + 0.01f;
// A point on the way is dropped once within reach, and the frame walks on towards the next.
constexpr float Passed = Services::PathSeeker::Epsilon + 0.06f;

using Entities::StateController::ForwardStateController;
using Entities::StateController::LoopStateController;
using Entities::StateController::States::SpawnRunnerState;
using Entities::StateController::States::State;
using EPathStatus = Entities::StateController::States::EStatePathStatus;

// A level of three way points in a row, p0 (home) at the origin, p1 at x 2 and p2 at x 4, with a
// bridge of five states standing by p2.
class SpawnRunnerStateTest : public ::testing::Test
{
public:
    explicit SpawnRunnerStateTest(bool withHome = true)
    {
        _bed.AddPoint("p0", 0.0f, 0.0f);
        _bed.AddPoint("p1", 2.0f, 0.0f);
        _bed.AddPoint("p2", 4.0f, 0.0f);
        _bed.Link("p0", "p1");
        _bed.Link("p1", "p2");
        if (withHome)
        {
            _bed.AddHome("p0");
        }
        _bridge = &AddController<ForwardStateController>("bridge", 4.0f, 0.0f, 5);
        _runnerTemplate = _bed.LoadTemplate("Assets/Game/Runners/Runner.template");
    }

    template <class T>
    T& AddController(const std::string& name, float x, float y, std::size_t states)
    {
        Engine::SceneObject& object = _bed.Level.CreateChild(name);
        object.GetTransform().SetPosition({x, y, 0.0f});
        T& controller = object.AddComponent<T>();
        for (std::size_t i = 0; i < states; ++i)
        {
            object.CreateChild("s" + std::to_string(i)).AddComponent<State>().PathState = EPathStatus::Free;
        }
        return controller;
    }

    // An object at (x, y) whose first state sends a runner to the bridge, then `after` plain
    // states.
    template <class T = ForwardStateController>
    SpawnRunnerState& AddSender(const std::function<void(SpawnRunnerState&)>& configure, float x = 0.0f,
                                float y = 0.0f, std::size_t after = 1)
    {
        Engine::SceneObject& object = _bed.Level.CreateChild("sawmill");
        object.GetTransform().SetPosition({x, y, 0.0f});
        object.AddComponent<T>();
        auto& sender = object.CreateChild("sending").AddComponent<SpawnRunnerState>();
        sender.PathState = EPathStatus::Free;
        sender.RunnerTemplate = _runnerTemplate;
        sender.TargetPosition = SpawnRunnerState::ETargetMode::TargetObject;
        sender.TargetPositionObject = &_bridge->GetSceneObject();
        configure(sender);
        for (std::size_t i = 0; i < after; ++i)
        {
            object.CreateChild("after" + std::to_string(i)).AddComponent<State>().PathState =
                EPathStatus::Free;
        }
        return sender;
    }

    // A sender at the origin whose runner completes the bridge's state on arrival, then three plain
    // states.
    SpawnRunnerState& AddSwitchingSender()
    {
        return AddSender([](SpawnRunnerState& s)
                         { s.DestroyMode = SpawnRunnerState::EDestroyMode::DestroyAndSwitchTargetState; },
                         0.0f, 0.0f, 3);
    }

    static ForwardStateController& ControllerOf(SpawnRunnerState& sender)
    {
        return *sender.GetSceneObject().GetParent()->GetComponent<ForwardStateController>();
    }
    static bool IsWalking(SpawnRunnerState& sender)
    {
        return sender.GetRunner() != nullptr && sender.GetRunner()->GetRunnerObject().IsActiveSelf();
    }
    std::shared_ptr<Services::SavedLevelActionsService> Actions()
    {
        return _bed.Get<Services::SavedLevelActionsService>();
    }

    WorkerBed _bed;
    ForwardStateController* _bridge = nullptr;
    Engine::Content::AssetRef<Engine::Content::Template> _runnerTemplate;
};

TEST_F(SpawnRunnerStateTest, ImmediatelyCompletesAFrameLaterFirstThenWithinTheEntryAndTheRunnerWalksOnHome)
{
    SpawnRunnerState& sender = AddSender<LoopStateController>(
        [](SpawnRunnerState& s) { s.TargetPosition = SpawnRunnerState::ETargetMode::MainBuilding; }, 4.0f,
        0.0f);
    _bed.Start();
    ForwardStateController& mill = ControllerOf(sender);
    // The runner has to be made first.
    EXPECT_EQ(mill.GetCurrentStateIndex(), 0);
    _bed.Step();
    EXPECT_EQ(mill.GetCurrentStateIndex(), 1);
    ASSERT_TRUE(IsWalking(sender));
    Engine::SceneObject* runner = &sender.GetRunner()->GetRunnerObject();
    ASSERT_TRUE(_bed.StepUntil([&] { return !IsWalking(sender); }, 240));
    EXPECT_TRUE(WorkerBed::IsNear(runner->GetTransform().GetPosition(), _bed.At("p0"), Arrived));

    // The loop comes back to the sender: the same runner, and the completion within the entry.
    mill.CompleteCurrentState();
    EXPECT_EQ(mill.GetCurrentStateIndex(), 1);
    EXPECT_EQ(&sender.GetRunner()->GetRunnerObject(), runner);
    EXPECT_TRUE(IsWalking(sender));
}

TEST_F(SpawnRunnerStateTest, AfterRunCompleteHoldsTheControllerUntilTheArrival)
{
    SpawnRunnerState& sender = AddSender(
        [](SpawnRunnerState& s)
        {
            s.TargetPosition = SpawnRunnerState::ETargetMode::Position;
            s.TargetPositionVector = {4.0f, 0.0f, 0.0f};
            s.StateCompleteMode = SpawnRunnerState::ECompleteMode::AfterRunComplete;
        });
    _bed.Start();
    ForwardStateController& mill = ControllerOf(sender);
    _bed.Step(30);
    EXPECT_EQ(mill.GetCurrentStateIndex(), 0);
    EXPECT_TRUE(IsWalking(sender));
    ASSERT_TRUE(_bed.StepUntil([&] { return mill.GetCurrentStateIndex() == 1; }, 240));
    EXPECT_FALSE(IsWalking(sender));
    EXPECT_TRUE(WorkerBed::IsNear(sender.GetRunner()->GetRunnerObject().GetTransform().GetPosition(),
                                  _bed.At("p2"), Arrived));
}

TEST_F(SpawnRunnerStateTest, ACustomTargetStateIsSetOnArrivalAndItsSavedActionRemoved)
{
    SpawnRunnerState& sender = AddSender(
        [](SpawnRunnerState& s)
        {
            s.DestroyMode = SpawnRunnerState::EDestroyMode::DestroyAndSetCustomTargetState;
            s.TargetStateIndex = 3;
        });
    _bed.Start();
    _bed.Step();
    ASSERT_TRUE(IsWalking(sender));
    EXPECT_EQ(Actions()->Count(), 1u);
    const std::string saved = Actions()->Serialize();
    EXPECT_NE(saved.find(R"("$type":"Services.SetStateControllerStateSavedAction, Quorvane","Guid":")" +
                         _bridge->GetGuid() + R"(","StateIndex":3)"),
              std::string::npos)
        << saved;

    ASSERT_TRUE(_bed.StepUntil([&] { return !IsWalking(sender); }, 240));
    EXPECT_EQ(_bridge->GetCurrentStateIndex(), 3);
    EXPECT_EQ(Actions()->Count(), 0u);
}

TEST_F(SpawnRunnerStateTest, ADestinationWithoutAControllerStillGetsTheRunnerAndNoSavedAction)
{
    Engine::SceneObject& post = _bed.Level.CreateChild("post");
    post.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    SpawnRunnerState& sender = AddSender(
        [&](SpawnRunnerState& s)
        {
            s.DestroyMode = SpawnRunnerState::EDestroyMode::DestroyAndSwitchTargetState;
            s.TargetPositionObject = &post;
        });
    _bed.Start();
    _bed.Step();
    ASSERT_TRUE(IsWalking(sender));
    EXPECT_EQ(Actions()->Count(), 0u);
    ASSERT_TRUE(_bed.StepUntil([&] { return !IsWalking(sender); }, 240));
    EXPECT_TRUE(WorkerBed::IsNear(sender.GetRunner()->GetRunnerObject().GetTransform().GetPosition(),
                                  _bed.At("p2"), Arrived));
}

struct PointsCase
{
    Engine::Vector3 From;
    std::vector<Engine::Vector2> Offsets;
    std::vector<Engine::Vector3> Walked;
};

TEST_F(SpawnRunnerStateTest, PointsAreOffsetsFromTheStateWalkedInOrder)
{
    const PointsCase cases[]{
        {{5.0f, 5.0f, 0.0f}, {{1.0f, 0.0f}, {1.0f, 2.0f}}, {{6.0f, 5.0f, 0.0f}, {6.0f, 7.0f, 0.0f}}},
        {{-3.0f, 1.0f, 0.0f}, {{0.0f, -1.0f}, {-2.0f, -1.0f}}, {{-3.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}}},
    };
    std::vector<SpawnRunnerState*> senders;
    for (const PointsCase& c : cases)
    {
        senders.push_back(&AddSender(
            [&](SpawnRunnerState& s)
            {
                s.PathMode = SpawnRunnerState::EPathMode::Points;
                s.PathPoints = c.Offsets;
            },
            c.From.X, c.From.Y));
    }
    _bed.Start();
    _bed.Step();
    // Both walk at once: each frame, a runner within reach of its next expected point passes it.
    std::vector<std::size_t> passed(senders.size(), 0);
    const auto allPassed = [&]
    {
        for (std::size_t i = 0; i < senders.size(); ++i)
        {
            const Engine::Vector3 at =
                senders[i]->GetRunner()->GetRunnerObject().GetTransform().GetPosition();
            if (passed[i] < cases[i].Walked.size() &&
                WorkerBed::IsNear(at, cases[i].Walked[passed[i]], Passed))
            {
                ++passed[i];
            }
        }
        return std::all_of(passed.begin(), passed.end(), [&](std::size_t n) { return n == 2; });
    };
    EXPECT_TRUE(_bed.StepUntil(allPassed, 240));
    EXPECT_EQ(passed, (std::vector<std::size_t>{2, 2}));
}

TEST_F(SpawnRunnerStateTest, ALoopThatSendsTheRunnerAgainBeforeItArrivedAppliesOneArrival)
{
    SpawnRunnerState& sender = AddSender<LoopStateController>(
        [](SpawnRunnerState& s)
        { s.DestroyMode = SpawnRunnerState::EDestroyMode::DestroyAndSwitchTargetState; });
    _bed.Start();
    ForwardStateController& mill = ControllerOf(sender);
    _bed.Step(10);
    ASSERT_TRUE(IsWalking(sender));
    // Back to the sender while the runner is on its way: the first trip's effect goes.
    mill.CompleteCurrentState();
    EXPECT_EQ(mill.GetCurrentStateIndex(), 1);
    EXPECT_EQ(Actions()->Count(), 1u);
    ASSERT_TRUE(_bed.StepUntil([&] { return !IsWalking(sender); }, 240));
    EXPECT_EQ(_bridge->GetCurrentStateIndex(), 1);
    EXPECT_EQ(Actions()->Count(), 0u);
}

// The first visit waits a frame for its runner to be made. Left meanwhile, it must neither send the
// runner nor arm the bridge's switch a frame later: a left state completes nothing anyway, so the
// trip is what shows that the wait ended with the visit.
TEST_F(SpawnRunnerStateTest, AVisitLeftBeforeItsFrameSendsAndCompletesNothing)
{
    SpawnRunnerState& sender = AddSwitchingSender();
    _bed.Start();
    ForwardStateController& mill = ControllerOf(sender);
    mill.SetState(1);
    _bed.Step(2);
    EXPECT_EQ(mill.GetCurrentStateIndex(), 1);
    EXPECT_FALSE(IsWalking(sender));
    EXPECT_EQ(Actions()->Count(), 0u);
    _bed.Step(240);
    EXPECT_EQ(_bridge->GetCurrentStateIndex(), 0);
}

TEST_F(SpawnRunnerStateTest, AVisitLeftAndEnteredAgainWithinTheFrameSendsAndCompletesOnce)
{
    SpawnRunnerState& sender = AddSwitchingSender();
    _bed.Start();
    ForwardStateController& mill = ControllerOf(sender);
    // Both visits wait for the same frame; only the second sends and completes.
    mill.SetState(1);
    mill.SetState(0);
    _bed.Step(2);
    EXPECT_EQ(mill.GetCurrentStateIndex(), 1);
    EXPECT_TRUE(IsWalking(sender));
    EXPECT_EQ(Actions()->Count(), 1u);
    ASSERT_TRUE(_bed.StepUntil([&] { return !IsWalking(sender); }, 240));
    EXPECT_EQ(_bridge->GetCurrentStateIndex(), 1);
    EXPECT_EQ(Actions()->Count(), 0u);
}

class SpawnRunnerStateWithoutHomeTest : public SpawnRunnerStateTest
{
protected:
    SpawnRunnerStateWithoutHomeTest() : SpawnRunnerStateTest(false) {}
};

TEST_F(SpawnRunnerStateWithoutHomeTest, TheStartObjectMissingLogsAndSendsTheRunnerNowhere)
{
    Engine::ScopedLogCapture log;
    SpawnRunnerState& sender = AddSender([](SpawnRunnerState& s)
                                         { s.TargetPosition = SpawnRunnerState::ETargetMode::MainBuilding; });
    _bed.Start();
    _bed.Step(2);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "no start object"));
    EXPECT_FALSE(IsWalking(sender));
}

// One run of the level, for a test that plays it twice.
struct Session : SpawnRunnerStateTest
{
    void TestBody() override {}

    // A sender whose runner completes the bridge's state on arrival, and only then its own.
    SpawnRunnerState& AddBridgeSender()
    {
        return AddSender(
            [](SpawnRunnerState& s)
            {
                s.DestroyMode = SpawnRunnerState::EDestroyMode::DestroyAndSwitchTargetState;
                s.StateCompleteMode = SpawnRunnerState::ECompleteMode::AfterRunComplete;
            });
    }
};

TEST(SpawnRunnerStateResumeTest, AResumeWithTheRunnerOnItsWayAppliesTheArrivalOnce)
{
    Common::SceneData::Texts saved;
    {
        Session interrupted;
        SpawnRunnerState& sender = interrupted.AddBridgeSender();
        interrupted._bed.Start();
        interrupted._bed.Step(10);
        ASSERT_TRUE(Session::IsWalking(sender));
        ForwardStateController& mill = Session::ControllerOf(sender);
        saved = {{mill.Key(), mill.Serialize()},
                 {interrupted._bridge->Key(), interrupted._bridge->Serialize()},
                 {"SavedLevelActionsService", interrupted.Actions()->Serialize()}};
    }
    Session resumed;
    SpawnRunnerState& sender = resumed.AddBridgeSender();
    resumed._bed.Start();
    resumed._bed.Resume(saved);
    // The interrupted trip's promise is kept at once; the runner is sent again all the same.
    EXPECT_EQ(resumed._bridge->GetCurrentStateIndex(), 1);
    ForwardStateController& mill = Session::ControllerOf(sender);
    ASSERT_TRUE(resumed._bed.StepUntil([&] { return mill.GetCurrentStateIndex() == 1; }, 240));
    EXPECT_EQ(resumed._bridge->GetCurrentStateIndex(), 1);
    EXPECT_EQ(resumed.Actions()->Count(), 0u);
}

}  // namespace
}  // namespace Quorvane::Testing
