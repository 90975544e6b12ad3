/*
 * Runs move states in a small level of linked way points and checks the journey from the start of
 * the walk to its effect on the target and the mover. AddMover gives an object a moving state with
 * a runner and then a resting state, so reaching index 1 means that the move is complete. The
 * tests start the bed and step frames until that happens, with a limit so that a walker that never
 * arrives fails instead of hanging. They also cover a target found by key, a second move in a loop
 * and leaving the state while its runner is not ready.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/LoopAwaitables.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/LoopStateController.h"
#include "game/entities/MoveState.h"
#include "game/entities/MoveStateTargetSelector.h"
#include "game/entities/VariableScope.h"
#include "game/level/PathSeeker.h"
#include "game/scopes/RunnerScope.h"
#include "tests/game/level/WorkerBed.h"

namespace Quorvane::Testing
{
namespace
{

// A walker stops as soon as its last point is within the seeker's reach.
constexpr float Arrived = Services::PathSeeker::Epsilon + 0.01f;

using Entities::StateController::ForwardStateController;
using Entities::StateController::LoopStateController;
using Entities::StateController::States::MoveState;
using Entities::StateController::States::MoveStateTargetSceneObjectSelector;
using Entities::StateController::States::MoveStateTargetSelectorByGuid;
using Entities::StateController::States::State;
using EPathStatus = Entities::StateController::States::EStatePathStatus;

// A level of three way points in a row, p0 at the origin, p1 at x 2 and p2 at x 4, and a patch of
// grass of two states near p2 but on none of them.
class MoveStateTest : public ::testing::Test
{
protected:
    MoveStateTest()
    {
        _bed.AddPoint("p0", 0.0f, 0.0f);
        _bed.AddPoint("p1", 2.0f, 0.0f);
        _bed.AddPoint("p2", 4.0f, 0.0f);
        _bed.Link("p0", "p1");
        _bed.Link("p1", "p2");
        Engine::SceneObject& grass = _bed.Level.CreateChild("grass");
        // About 0.5 from p2 (0.3 across and 0.4 up) and 2.3 from p1, so p2 is clearly the nearest
        // point, and landing there can be told from landing on the grass.
        grass.GetTransform().SetPosition({4.3f, 0.4f, 0.0f});
        _grass = &grass.AddComponent<ForwardStateController>();
        for (const char* name : {"growing", "eaten"})
        {
            grass.CreateChild(name).AddComponent<State>().PathState = EPathStatus::Free;
        }
        _runnerTemplate = _bed.LoadTemplate("Assets/Game/Runners/Runner.template");
    }

    // An object at the origin whose first state moves it with a runner from the shipped template
    // (or `runner`, placed under the state), then a plain state.
    template <class T = ForwardStateController>
    MoveState& AddMover(const std::string& name,
                        std::shared_ptr<Entities::StateController::States::MoveStateTargetSelector> target,
                        Engine::SceneObject* runner = nullptr)
    {
        Engine::SceneObject& object = _bed.Level.CreateChild(name);
        object.AddComponent<T>();
        Engine::SceneObject& moving = object.CreateChild("moving");
        // Authored hidden, as the controller keeps every state's object: the runner's scope
        // builds only when the state shows it, under the level's built scope.
        moving.SetActive(false);
        auto& move = moving.AddComponent<MoveState>();
        move.PathState = EPathStatus::Free;
        move.Target = std::move(target);
        if (runner == nullptr)
        {
            // The copy is placed under the moving state, so it is shown and hidden along with that
            // state's object.
            runner = &Engine::Content::Instantiate(*_runnerTemplate.Asset(), &moving);
        }
        // The runner is switched off on its own as well, so it stays hidden until the move turns
        // it on; the tests read this flag to see whether it is walking.
        runner->SetActive(false);
        move.Facade = runner->GetComponent<Scopes::RunnerScope>();
        object.CreateChild("resting").AddComponent<State>().PathState = EPathStatus::Free;
        return move;
    }
    std::shared_ptr<MoveStateTargetSceneObjectSelector> ToGrass()
    {
        auto selector = std::make_shared<MoveStateTargetSceneObjectSelector>();
        selector->Target = &_grass->GetSceneObject();
        return selector;
    }
    // The controller sits on the parent of the state's object. A mover built with another T must
    // therefore still be found as a ForwardStateController, as LoopStateController is.
    static ForwardStateController& ControllerOf(MoveState& move)
    {
        return *move.GetSceneObject().GetParent()->GetComponent<ForwardStateController>();
    }
    static Engine::Vector3 PositionOf(MoveState& move)
    {
        return ControllerOf(move).GetSceneObject().GetTransform().GetPosition();
    }

    WorkerBed _bed;
    ForwardStateController* _grass = nullptr;
    Engine::Content::AssetRef<Engine::Content::Template> _runnerTemplate;
};

TEST_F(MoveStateTest, TheTargetCompletesFirstThenTheObjectLandsOnTheWayPointNearestToIt)
{
    MoveState& goat = AddMover("goat", ToGrass());
    _bed.Start();
    EXPECT_EQ(goat.InteractState, Entities::StateController::States::EStateInteractState::NotInteractable);
    std::vector<std::string> heard;
    const auto grassHeard = _grass->StateChanged().Subscribe(
        [&](const Engine::Unit&)
        {
            // Written while the grass is changing: the goat must still be in state 0 and its
            // object at the origin, because the runner does the walking and the object is moved at
            // the end.
            heard.push_back("grass, goat in state " +
                            std::to_string(ControllerOf(goat).GetCurrentStateIndex()) +
                            (WorkerBed::IsNear(PositionOf(goat), {}) ? " at home" : " away"));
        });
    const auto goatHeard =
        ControllerOf(goat).StateChanged().Subscribe([&](const Engine::Unit&) { heard.push_back("goat"); });

    // Stopping on the state index instead of after a fixed time keeps the test independent of the
    // walking speed.
    ASSERT_TRUE(_bed.StepUntil([&] { return ControllerOf(goat).GetCurrentStateIndex() == 1; }, 240));
    EXPECT_EQ(heard, (std::vector<std::string>{"grass, goat in state 0 at home", "goat"}));
    EXPECT_TRUE(WorkerBed::IsNear(PositionOf(goat), _bed.At("p2"), Arrived));
    // The runner is put away once the object has taken its place at the way point.
    EXPECT_FALSE(goat.Facade->GetRunnerObject().IsActiveSelf());
}

TEST_F(MoveStateTest, TheClaimSelectorGoesToTheKeyItsVariableHoldsAndStaysWithoutOne)
{
    MoveState& waiting = AddMover("waiting", std::make_shared<MoveStateTargetSelectorByGuid>());
    MoveState& going = AddMover("going", std::make_shared<MoveStateTargetSelectorByGuid>());
    _bed.Start();
    // The key is set after Start and still counts, so the selector reads its variable while the
    // frames are stepped and not when the state is first entered.
    ControllerOf(going).GetVariableScope().SetString("WaitUntilClaimTarget", _grass->GetGuid());

    Engine::ScopedLogCapture log;
    ASSERT_TRUE(_bed.StepUntil([&] { return ControllerOf(going).GetCurrentStateIndex() == 1; }, 240));
    EXPECT_TRUE(WorkerBed::IsNear(PositionOf(going), _bed.At("p2"), Arrived));
    EXPECT_EQ(_grass->GetCurrentStateIndex(), 1);
    // One error for all the frames stepped: the mover without a key reports it once and stays in
    // state 0 instead of repeating it each frame.
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error, "Variable is empty"), 1);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "/Level/waiting/moving"));
    EXPECT_EQ(ControllerOf(waiting).GetCurrentStateIndex(), 0);
}

TEST_F(MoveStateTest, ALoopThatMovesAgainReusesItsRunner)
{
    MoveState& goat = AddMover<LoopStateController>("goat", ToGrass());
    _bed.Start();
    ASSERT_TRUE(_bed.StepUntil([&] { return ControllerOf(goat).GetCurrentStateIndex() == 1; }, 240));
    auto* scope = dynamic_cast<Scopes::RunnerScope*>(goat.Facade.Get());
    ASSERT_NE(scope, nullptr);
    // Remembered to show below that the second move uses the same built scope and does not build
    // another.
    const auto built = scope->Resolver();

    // Completing the last state wraps round to the moving state, and the runner is shown again
    // within this call.
    ControllerOf(goat).CompleteCurrentState();
    EXPECT_TRUE(goat.Facade->GetRunnerObject().IsActiveSelf());
    ASSERT_TRUE(_bed.StepUntil([&] { return ControllerOf(goat).GetCurrentStateIndex() == 1; }, 240));
    EXPECT_EQ(scope->Resolver(), built);
    // The true argument includes inactive objects, so a second runner left hidden would be counted
    // too.
    EXPECT_EQ(_bed.Level.FindChild("goat")->GetComponentsInChildren<Scopes::RunnerScope>(true).size(), 1u);
}

TEST_F(MoveStateTest, LeavingTheStateEndsItsWaitForTheRunner)
{
    Engine::ScopedLogCapture log;
    // A runner without its views never builds: the move waits for it.
    Engine::SceneObject& broken = _bed.Level.CreateChild("broken-runner");
    broken.AddComponent<Scopes::RunnerScope>();
    MoveState& goat = AddMover("goat", ToGrass(), &broken);
    _bed.Start();
    // Two frames let the move get as far as its wait, so that the count taken next includes it.
    _bed.Step(2);
    const std::size_t waiting = Engine::PendingWaitCount();

    ControllerOf(goat).SetState(1);
    _bed.Step(2);
    // Exactly one wait fewer: leaving ends the move's own wait and touches no other. Without that
    // it would stay pending, since this runner's scope does not build.
    EXPECT_EQ(Engine::PendingWaitCount(), waiting - 1);
}

}  // namespace
}  // namespace Quorvane::Testing
