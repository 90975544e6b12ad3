#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/SceneManager.h"
#include "framework/app-services/PauseService.h"
#include "game/common/TypeModule.h"
#include "game/level/AITaskKinds.h"
#include "game/level/AITaskRunner.h"
#include "tests/support/HeadlessRuntime.h"

namespace Quorvane::Testing
{
namespace
{

enum class ETag : std::int32_t
{
    Priority = 0,
    NonPriority = 1,
};

enum class EPathMode : std::int32_t
{
    Inclusive = 0,
    Exclusive = 1,
};

enum class EBlocked : std::int32_t
{
    Stop = 0,
    WaitForPath = 2,
    Ignore = 3,
};

// Where a walk goes: a point or an object, as a mover's target is made from either.
struct WalkTarget
{
    WalkTarget() = default;
    WalkTarget(const Engine::Vector3& point) : Point(point) {}    // NOLINT: made implicitly
    WalkTarget(Engine::SceneObject& object) : Object(&object) {}  // NOLINT: made implicitly

    std::optional<Engine::Vector3> Point;
    Engine::SceneObject* Object = nullptr;
};

struct WalkRequest
{
    WalkTarget Target;
    EPathMode PathMode = EPathMode::Inclusive;
    EBlocked PathBecameBlockedBehaviour = EBlocked::Stop;
};

// Keeps every request; stands until the test lets it arrive.
struct RecordingMover
{
    std::vector<WalkRequest> Requests;
    bool Reached = true;

    void RequestMovement(const WalkRequest& request)
    {
        Requests.push_back(request);
        Reached = false;
    }
    bool IsReached() const { return Reached; }
};

class Walker final : public Engine::Component
{
public:
    RecordingMover& GetMovementController() { return _mover; }

private:
    RecordingMover _mover;
};

using Step = Services::AITask<Walker, ETag>;
using Runner = Services::AITaskRunner<Walker, ETag>;
using Action = Services::AIActionTask<Walker, ETag>;
using Function = Services::AIFunctionTask<Walker, ETag>;
using WaitFrames = Services::AITaskWaitForFrame<Walker, ETag>;
using WaitTime = Services::AITaskWaitForTime<Walker, ETag>;
using MoveToObject = Services::AITaskMoveToObject<Walker, ETag, WalkRequest>;
using MoveToVector = Services::AITaskMoveToVector<Walker, ETag, WalkRequest>;

// A walker's runner in a scope of its own that the frame loop ticks, with frames of 0.125 s (exact
// in binary, so a wait's remaining time reaches exactly 0). What the steps do goes into one journal.
class AITaskRunnerTest : public ::testing::Test
{
protected:
    static constexpr float Frame = 0.125f;

    AITaskRunnerTest()
    {
        Engine::DI::ContainerBuilder builder;
        Core::Services::PauseService::Install(builder);
        builder.Register<Runner>().AsSelf();
        _scope = builder.Build();
        _runner = _scope->Resolve<Runner>();
        _pause = _scope->Resolve<Core::Services::PauseService>();
        _runner->Initialize(_walker);
    }
    ~AITaskRunnerTest() override { _scope->Dispose(); }

    std::shared_ptr<Step> Note(const std::string& name)
    {
        return std::make_shared<Action>([this, name] { _journal.push_back(name); }, ETag::Priority);
    }
    // The journal since the last call.
    std::vector<std::string> Frames(int count = 1)
    {
        _bed.Step(count);
        return std::exchange(_journal, {});
    }

    Engine::Testing::HeadlessRuntime _bed{Common::TypeModuleName, Frame};
    Walker& _walker = _bed.Runtime.GetSceneManager().CreateObject("Walker").AddComponent<Walker>();
    std::shared_ptr<Engine::DI::IObjectResolver> _scope;
    std::shared_ptr<Runner> _runner;
    std::shared_ptr<Core::Services::PauseService> _pause;
    std::vector<std::string> _journal;
};

using Journal = std::vector<std::string>;

TEST_F(AITaskRunnerTest, RunsDoneStepsWithinAFrameAndTheStepAfterAWaitOnceItsTimeIsUp)
{
    auto wait = std::make_shared<WaitTime>(0.5f, ETag::Priority);
    _runner->PushTasks({Note("A"), Note("B"), wait, Note("C")});

    EXPECT_EQ(Frames(), (Journal{"A", "B"}));
    EXPECT_EQ(_runner->GetCurrentTask(), wait.get());
    EXPECT_TRUE(wait->IsRunning());
    EXPECT_EQ(_runner->GetTaskCount(), 2);

    // The ticks of frames 1 to 4 use the half second up; C runs in frame 5, whose tick starts at 0.
    EXPECT_EQ(Frames(3), Journal{});
    EXPECT_EQ(Frames(), Journal{"C"});
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_EQ(_runner->GetTaskCount(), 0);
}

TEST_F(AITaskRunnerTest, AFunctionTrueAtOnceAndAWaitOfNoFramesEndInTheirFirstTick)
{
    int checks = 0;
    _runner->PushTasks({std::make_shared<Function>(
                            [&checks]
                            {
                                ++checks;
                                return true;
                            },
                            ETag::Priority),
                        std::make_shared<WaitFrames>(0, ETag::Priority), Note("C"),
                        std::make_shared<WaitFrames>(2, ETag::Priority), Note("D")});

    EXPECT_EQ(Frames(), Journal{"C"});
    EXPECT_EQ(checks, 1);
    // A wait of n frames ends on its (n + 1)-th tick.
    EXPECT_EQ(Frames(), Journal{});
    EXPECT_EQ(Frames(), Journal{"D"});
}

TEST_F(AITaskRunnerTest, StepsPushedAfterTheCurrentOneRunNextWhetherPushedAtItsStartOrInItsTicks)
{
    struct Case
    {
        const char* Name;
        bool AtStart;
    };
    for (const Case& pushing : {Case{"at start", true}, Case{"in a tick", false}})
    {
        SCOPED_TRACE(pushing.Name);
        std::shared_ptr<Step> extending;
        if (pushing.AtStart)
        {
            extending = std::make_shared<Action>(
                [this]
                {
                    _journal.push_back("A");
                    _runner->PushTasksAfterCurrent({Note("X"), Note("Y")});
                },
                ETag::Priority);
        }
        else
        {
            // Pushes in its first tick and is done in its second, so the inserted steps wait behind it.
            auto ticks = std::make_shared<int>(0);
            extending = std::make_shared<Function>(
                [this, ticks]
                {
                    _journal.push_back("A" + std::to_string(++*ticks));
                    if (*ticks == 1)
                    {
                        _runner->PushTasksAfterCurrent({Note("X"), Note("Y")});
                    }
                    return *ticks == 2;
                },
                ETag::Priority);
        }
        _runner->PushTasks({extending, Note("B")});

        const Journal expected =
            pushing.AtStart ? Journal{"A", "X", "Y", "B"} : Journal{"A1", "A2", "X", "Y", "B"};
        EXPECT_EQ(Frames(2), expected);
        EXPECT_EQ(_runner->GetTaskCount(), 0);
    }
}

TEST_F(AITaskRunnerTest, ResetDuringAMoveStopsOnlyTheRunningStepLeavesTheMoverAndSignalsOnce)
{
    Engine::SceneObject& shed = _bed.Runtime.GetSceneManager().CreateObject("Shed");
    auto move = std::make_shared<MoveToObject>(shed, ETag::Priority, EBlocked::WaitForPath);
    int laterStops = 0;
    auto later =
        std::make_shared<Function>([] { return true; }, ETag::NonPriority, [&laterStops] { ++laterStops; });
    _runner->PushTasks({move, later});
    Frames(2);
    ASSERT_TRUE(move->IsRunning());
    ASSERT_EQ(_walker.GetMovementController().Requests.size(), 1u);

    int resets = 0;
    const Engine::DisposablePtr subscription =
        _runner->OnReset().Subscribe([&resets](Engine::Unit) { ++resets; });
    _runner->Reset();

    EXPECT_FALSE(move->IsRunning());
    EXPECT_EQ(laterStops, 0);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(_runner->GetTaskCount(), 0);
    EXPECT_EQ(_runner->GetCurrentTask(), nullptr);
    // The walker resets its own mover: it is still on its way.
    EXPECT_FALSE(_walker.GetMovementController().IsReached());
    EXPECT_EQ(_walker.GetMovementController().Requests.size(), 1u);
}

TEST_F(AITaskRunnerTest, MoveStepsHandTheMoverTheirRequestAndEndOnceItStands)
{
    Engine::SceneObject& shed = _bed.Runtime.GetSceneManager().CreateObject("Shed");
    const Engine::Vector3 ford{5.0f, 0.5f, 0.0f};
    _runner->PushTasks(
        {std::make_shared<MoveToVector>(ford, ETag::NonPriority, EPathMode::Inclusive, EBlocked::Ignore),
         std::make_shared<MoveToObject>(shed, ETag::Priority, EBlocked::WaitForPath), Note("there")});
    RecordingMover& mover = _walker.GetMovementController();

    EXPECT_EQ(Frames(3), Journal{});
    ASSERT_EQ(mover.Requests.size(), 1u);
    EXPECT_EQ(mover.Requests[0].Target.Point, ford);
    EXPECT_EQ(mover.Requests[0].PathMode, EPathMode::Inclusive);
    EXPECT_EQ(mover.Requests[0].PathBecameBlockedBehaviour, EBlocked::Ignore);

    mover.Reached = true;
    EXPECT_EQ(Frames(), Journal{});
    ASSERT_EQ(mover.Requests.size(), 2u);
    EXPECT_EQ(mover.Requests[1].Target.Object, &shed);
    EXPECT_EQ(mover.Requests[1].PathMode, EPathMode::Exclusive);
    EXPECT_EQ(mover.Requests[1].PathBecameBlockedBehaviour, EBlocked::WaitForPath);
    EXPECT_EQ(_runner->GetTaskCount([](const Step& step) { return step.Tag == ETag::Priority; }), 2);

    mover.Reached = true;
    EXPECT_EQ(Frames(), Journal{"there"});
}

TEST_F(AITaskRunnerTest, APausedLevelFreezesTheQueueWithItsStepRunningAndUncounted)
{
    auto wait = std::make_shared<WaitTime>(0.25f, ETag::Priority);
    _runner->PushTasks({wait, Note("C")});
    Frames();

    _pause->TogglePause(true);
    EXPECT_EQ(Frames(10), Journal{});
    EXPECT_EQ(_runner->GetCurrentTask(), wait.get());
    EXPECT_TRUE(wait->IsRunning());

    // The wait has 0.125 s left, as when the level paused: one tick uses it, the next ends it.
    _pause->TogglePause(false);
    EXPECT_EQ(Frames(), Journal{});
    EXPECT_EQ(Frames(), Journal{"C"});
}

// A step whose last tick resets its runner through a chain of notices, after which the chain
// queues a new step: the new step is kept and run, and the old one is stopped once, by the reset.
TEST_F(AITaskRunnerTest, AStepThatRebuildsItsQueueAsItEndsLosesNoNewStep)
{
    int stops = 0;
    auto rebuilding = std::make_shared<Function>(
        [this]
        {
            _runner->Reset();
            _runner->PushTask(Note("new"));
            return true;
        },
        ETag::Priority, [&stops] { ++stops; });
    _runner->PushTasks({rebuilding, Note("dropped")});

    EXPECT_EQ(Frames(), Journal{"new"});
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(_runner->GetTaskCount(), 0);
}

TEST_F(AITaskRunnerTest, ADestroyedWalkerRunsNothingMore)
{
    _runner->PushTasks({std::make_shared<WaitFrames>(1, ETag::Priority), Note("C")});
    Frames();

    Engine::Destroy(_walker.GetSceneObject());
    EXPECT_EQ(Frames(3), Journal{});
    EXPECT_EQ(_runner->GetTaskCount(), 2);
}

TEST_F(AITaskRunnerTest, PushingAfterTheCurrentStepNeedsOne)
{
    EXPECT_THROW(_runner->PushTasksAfterCurrent({Note("X")}), Engine::InvalidOperationException);
    EXPECT_EQ(_runner->GetTaskCount(), 0);
}

}  // namespace
}  // namespace Quorvane::Testing
