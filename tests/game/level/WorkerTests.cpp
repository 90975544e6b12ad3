/*
 * Runs real workers through a small level: they register, walk to an object, work, carry rewards
 * or reservations, rest, show bars and are saved and restored. A test builds the level first, adds
 * workers next, then starts a job either directly with the bed's Run or through the TaskService,
 * and steps frames until a task status or a position is reached. Task status, bag and stock are
 * read at separate moments, because a task completes when the work is done while the reward may
 * still be in the bag. Derived fixtures add parameters, saving or building sites to the same road.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/extensions/BoundsExtensions.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"
#include "game/entities/LevelContextService.h"
#include "game/level/MovementController.h"
#include "game/level/ResourceService.h"
#include "game/level/Task.h"
#include "game/level/TaskAddResult.h"
#include "game/level/TaskService.h"
#include "game/level/WayPointPathGraph.h"
#include "game/level/Worker.h"
#include "game/level/WorkerAnimator.h"
#include "game/level/WorkerService.h"
#include "game/scopes/WorkerScope.h"
#include "game/ui/level/UIFloatingResourceService.h"
#include "game/ui/level/UIProgressBarService.h"
#include "tests/game/level/WorkerBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::EResourceType;
using Services::EWorkerType;
using Services::Resources;
using Services::Task;
using Services::Worker;
using ReturnMode = WorkerBed::ReturnMode;

// A road of way points one unit apart, p0 at the origin to p6, with home at p0, two leaves r1
// (1, 1) and r2 (1, -1) beside p1 where workers rest, a leaf l1 (5, 1) beside p5 where assistants
// step aside, an island point (10, 10) that no road reaches, a tree at p6 and a rock at p3 that
// the test may take away.
class WorkerTest : public ::testing::Test
{
protected:
    // Lays the level in a fixed order: points and links, home, the tree, the optional rock,
    // whatever alsoLay adds, and the start last. Extra points and sites belong in alsoLay, which
    // runs while the level is still being laid. By default the tree takes 2 s of work and gives 3
    // Materials.
    void Build(const std::vector<WorkerBed::StateSpec>& tree = {{2.0f,
                                                                 Resources{{EResourceType::Materials, 3}}}},
               bool withRock = false, const std::function<void()>& alsoLay = {})
    {
        for (int i = 0; i <= 6; ++i)
        {
            _bed.AddPoint("p" + std::to_string(i), static_cast<float>(i), 0.0f);
            // Each point is linked back to the one before it, so p0 is skipped: it has no
            // predecessor.
            if (i > 0)
            {
                _bed.Link("p" + std::to_string(i), "p" + std::to_string(i - 1));
            }
        }
        _bed.AddPoint("r1", 1.0f, 1.0f);
        _bed.AddPoint("r2", 1.0f, -1.0f);
        _bed.Link("r1", "p1");
        _bed.Link("r2", "p1");
        _bed.AddPoint("l1", 5.0f, 1.0f);
        _bed.Link("l1", "p5");
        _bed.AddPoint("island", 10.0f, 10.0f);
        _bed.AddHome("p0");
        // The caller's states are copied so that a final done state can be appended. A tree given
        // one state therefore has its job at index 0 and is finished at index 1.
        std::vector<WorkerBed::StateSpec> states = tree;
        states.push_back(WorkerBed::Done());
        _tree = &_bed.AddObject("tree", "p6", states);
        if (withRock)
        {
            // Two states, so that ClearRock can switch to index 1. Without withRock the pointer
            // stays null and ClearRock must not be called.
            _rock = &_bed.AddObject("rock", "p3", {WorkerBed::StateSpec(), WorkerBed::Done()});
        }
        if (alsoLay)
        {
            alsoLay();
        }
        _bed.Start();
    }

    Entities::StateController::IStateController& TreeController() { return _tree->GetStateController(); }
    // The rock's last state takes it off the road, which changes the level's paths.
    void ClearRock() { _rock->GetStateController().SetState(1); }
    // Looks up the state at the moment of the call. Once the job is done it returns the finished
    // state, so a subscription to the working state has to be made beforehand.
    Entities::StateController::States::IState& TreeState() { return TreeController().GetCurrentState(); }
    // The limit counts frames, not seconds. A false result means that the status was not seen
    // within it; callers assert on it so that later checks don't run on an unfinished job.
    bool StepUntilStatus(const Task& task, Task::ETaskStatus status, int limit = 600)
    {
        return _bed.StepUntil([&] { return task.Status().Value() == status; }, limit);
    }
    std::int32_t Stock(EResourceType type) { return _bed.Get<Services::ResourceService>()->GetCount(type); }
    bool IsRegistered(const Worker& worker)
    {
        return _bed.Get<Services::WorkerService>()->IsRegistered(worker);
    }

    WorkerBed _bed;
    Entities::InteractiveObject* _tree = nullptr;
    Entities::InteractiveObject* _rock = nullptr;
};

// A worker joins once a path leads home and cheers first: the steps that play its Happy animation
// and wait for its end are queued before it announces the new path, so whoever hears the change
// finds it registered and busy; it is free once the animation is over.
TEST_F(WorkerTest, RegistersOnlyOnceAPathLeadsHomeAndCheersBeforeTheLevelHearsOfIt)
{
    // The rock on p3 cuts the road between home at p0 and both p4 and p5. The two workers beyond
    // it differ in their register mode, which is why one of them is registered at once and the
    // other is not.
    Build({WorkerBed::StateSpec()}, true);
    Worker& beyond = _bed.AddWorker("beyond", 4.0f, 0.2f);
    Worker& always =
        _bed.AddWorker("always", 5.0f, 0.2f, EWorkerType::Standard, Worker::ERegisterMode::Always);
    Worker& near = _bed.AddWorker("near", 1.0f, 0.2f);

    EXPECT_FALSE(IsRegistered(beyond));
    EXPECT_EQ(beyond.GetStatus(), Worker::EStatus::Free);
    EXPECT_TRUE(IsRegistered(always));
    EXPECT_TRUE(IsRegistered(near));
    EXPECT_TRUE(WorkerBed::IsNear(near.GetStartPosition(), {1.0f, 0.2f, 0.0f}));

    std::vector<Worker::EStatus> heard;
    const Engine::DisposablePtr listening = _bed.Get<Services::WayPointPathGraph>()->PathChanged().Subscribe(
        [&](const Engine::Unit&)
        {
            // Notifications that arrive before the registration are skipped, so the first entry is
            // the status at the earliest moment a listener could find the worker in the registry.
            if (IsRegistered(beyond))
            {
                heard.push_back(beyond.GetStatus());
            }
        });
    ClearRock();
    EXPECT_TRUE(IsRegistered(beyond));
    // The start position keeps the worker's own height of 0.2 and is not moved onto the way point
    // p4.
    EXPECT_TRUE(WorkerBed::IsNear(beyond.GetStartPosition(), {4.0f, 0.2f, 0.0f}));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), Worker::EStatus::Busy);

    // Resolved from the worker's own scope, because the animator belongs to this worker and not to
    // the level.
    const auto animator = beyond.GetSceneObject()
                              .GetComponent<Scopes::WorkerScope>()
                              ->Resolver()
                              ->Resolve<Services::WorkerAnimator>();
    // The figure takes the trigger at its update of the frame after.
    _bed.Step(2);
    EXPECT_TRUE(animator->IsPlayingIdleAnimation());
    // Starts at 2 for the frames already stepped, so that the product below measures the time
    // since the rock was cleared. The limit of 300 ends the loop if the worker never becomes free.
    int frames = 2;
    while (beyond.GetStatus() == Worker::EStatus::Busy && frames < 300)
    {
        _bed.Step();
        ++frames;
    }
    EXPECT_FALSE(animator->IsPlayingIdleAnimation());
    // The figure's Happy clip lasts 1.2 s.
    const float busy = static_cast<float>(frames) * WorkerBed::Frame;
    EXPECT_GE(busy, 1.2f);
    // Four frames of slack cover the delay before the clip starts and the one before its end is
    // noticed.
    EXPECT_LE(busy, 1.2f + 4.0f * WorkerBed::Frame);
}

TEST_F(WorkerTest, AJobWalksToTheObjectWorksAndBringsTheRewardHome)
{
    Build();
    Worker& worker = _bed.AddWorker("worker", 1.0f, 0.0f);
    const std::int32_t before = Stock(EResourceType::Materials);

    std::shared_ptr<Task> task = _bed.Run(*_tree, {&worker});
    // The worker is busy as soon as the job is handed over, before a frame has passed, so it can't
    // be picked for another one in the meantime.
    EXPECT_EQ(worker.GetStatus(), Worker::EStatus::Busy);
    ASSERT_TRUE(_bed.StepUntil([&] { return task->Status().Value() == Task::ETaskStatus::Running; }, 120));
    // The tree stands on p6, so the walk ends on the point before it. That is four units from the
    // start at p1.
    EXPECT_TRUE(WorkerBed::IsNear(WorkerBed::PositionOf(worker), _bed.At("p5")));
    EXPECT_EQ(worker.WorkTypeAndDirection.Value().first, Worker::EWorkType::Chopping);
    EXPECT_EQ(worker.GetCurrentInteractState(), &TreeController().GetCurrentState());

    ASSERT_TRUE(_bed.StepUntil([&] { return task->Status().Value() == Task::ETaskStatus::Completed; }, 200));
    // At completion the reward is in the bag and the stock is still unchanged. It is credited when
    // the worker unloads, which the next wait looks for.
    EXPECT_EQ(worker.GetBag()->GetCount(EResourceType::Materials), 3);
    EXPECT_EQ(worker.WorkTypeAndDirection.Value().first, Worker::EWorkType::None);
    EXPECT_EQ(worker.GetCurrentInteractState(), nullptr);
    EXPECT_EQ(Stock(EResourceType::Materials), before);

    ASSERT_TRUE(_bed.StepUntil([&] { return worker.GetBag()->IsEmpty(); }, 200));
    EXPECT_EQ(Stock(EResourceType::Materials), before + 3);
    EXPECT_TRUE(WorkerBed::IsNear(WorkerBed::PositionOf(worker), _bed.At("p1")));
    // Unloading and becoming idle are awaited separately, since an empty bag does not yet mean
    // that the worker has finished its way.
    ASSERT_TRUE(_bed.StepUntil([&] { return WorkerBed::IsIdle(worker); }, 200));
    // The one rest point of the only worker is the point next to home.
    EXPECT_TRUE(WorkerBed::IsNear(WorkerBed::PositionOf(worker), _bed.At("p1")));
}

// A return mode, and whether the main worker fetches the reservation from home first.
struct ReturnCase
{
    ReturnMode Mode;
    bool WalksHomeFirst;
};

// Inherits the level fixture as well as the parameter interface, so the parameterized test can use
// Build and the helpers.
class WorkerReturnModeTest : public WorkerTest, public ::testing::WithParamInterface<ReturnCase>
{
};

TEST_P(WorkerReturnModeTest, TheMainWorkerCarriesTheReservationToTheObject)
{
    _bed.Mode = GetParam().Mode;
    Build();
    // Starts on p3, between home on the left and the tree on the right, so a detour home shows up
    // as a smaller X.
    Worker& worker = _bed.AddWorker("worker", 3.0f, 0.0f);

    std::shared_ptr<Task> task = _bed.Run(*_tree, {&worker}, Resources{{EResourceType::Food, 2}});
    // The smallest X seen on the way tells the modes apart. A worker that goes home first reaches
    // p1, about 1.0, which is below the bound of 1.05; one that goes straight to the tree never
    // gets below its start at 3.0.
    float leftmost = WorkerBed::PositionOf(worker).X;
    ASSERT_TRUE(_bed.StepUntil(
        [&]
        {
            leftmost = std::min(leftmost, WorkerBed::PositionOf(worker).X);
            return task->Status().Value() == Task::ETaskStatus::Running;
        },
        300));
    // The walk home ends on the point before home's own.
    EXPECT_EQ(leftmost <= 1.05f, GetParam().WalksHomeFirst) << leftmost;
    // The reservation is in the bag in all three modes once the work runs; only the way it got
    // there differs.
    EXPECT_EQ(worker.GetBag()->GetCount(EResourceType::Food), 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, WorkerReturnModeTest,
                         ::testing::Values(ReturnCase{ReturnMode::ReturnBeforeAndAfter, true},
                                           ReturnCase{ReturnMode::ReturnOnlyAfter, false},
                                           ReturnCase{ReturnMode::None, false}));

TEST_F(WorkerTest, BoostedWorkIsShorterAndTheStateIsToldThePredictedTime)
{
    // The two speed boosters multiply to 1.5 * 1.5 = 2.25, and FreezeTime leaves the factor alone.
    // Nine seconds of work then take 9 / 2.25 = 4 seconds, which is expected both as measured time
    // and as predicted time.
    Build({{9.0f}});
    Worker& worker = _bed.AddWorker("worker", 5.0f, 0.0f);
    auto registry = _bed.Get<Services::WorkerService>();
    registry->ApplyBooster(Worker::BoosterType::Speed);
    registry->ApplyBooster(Worker::BoosterType::SpeedOnLevel);
    registry->ApplyBooster(Worker::BoosterType::FreezeTime);
    EXPECT_FLOAT_EQ(worker.GetWorkSpeedModifier(), 2.25f);
    std::vector<float> predicted;
    // Subscribed before the job runs, because the state reports the start of the work once and a
    // later listener would miss it.
    auto listening = TreeState().StateInteractStarted().Subscribe(
        [&](const Entities::StateController::States::InteractData& data)
        { predicted.push_back(data.PredictedTime); });

    std::shared_ptr<Task> task = _bed.Run(*_tree, {&worker});
    ASSERT_TRUE(StepUntilStatus(*task, Task::ETaskStatus::Running));
    int frames = 0;
    ASSERT_TRUE(_bed.StepUntil(
        [&]
        {
            ++frames;
            return task->Status().Value() == Task::ETaskStatus::Completed;
        },
        600));
    // The frames are counted from outside the job, so its start and end are known only to a frame
    // or so; 2.5 frames of tolerance allow for that.
    EXPECT_NEAR(static_cast<float>(frames) * WorkerBed::Frame, 4.0f, 2.5f * WorkerBed::Frame);
    ASSERT_EQ(predicted.size(), 1u);
    EXPECT_FLOAT_EQ(predicted[0], 4.0f);
    // The callback writes to a local vector by reference, so the subscription is ended while that
    // vector still exists.
    listening->Dispose();
}

TEST_F(WorkerTest, AfterAnEmptyRewardAStandardWorkerRestsNearHomeWhileFree)
{
    // A job without a reward leaves nothing to carry, so the worker is free one frame after
    // completion and its resting behaviour can be seen on its own.
    Build({{1.0f}});
    Worker& first = _bed.AddWorker("first", 1.0f, 0.0f);
    // Added second, which gives it index 1 in the registry. That index, not its distance from
    // home, sends it to r1 while the first worker keeps p1.
    Worker& second = _bed.AddWorker("second", 5.0f, 0.0f);

    std::shared_ptr<Task> task = _bed.Run(*_tree, {&second});
    ASSERT_TRUE(StepUntilStatus(*task, Task::ETaskStatus::Completed));
    _bed.Step();
    EXPECT_EQ(second.GetStatus(), Worker::EStatus::Free);
    // It stands for five seconds before it walks home.
    _bed.Step(static_cast<int>(4.9f / WorkerBed::Frame));
    // 4.9 seconds lie just under the five of standing still, so the worker must not have left the
    // point where it worked.
    EXPECT_TRUE(WorkerBed::IsNear(WorkerBed::PositionOf(second), _bed.At("p5")));
    ASSERT_TRUE(
        _bed.StepUntil([&] { return WorkerBed::IsNear(WorkerBed::PositionOf(second), _bed.At("r1")); }, 300));
    // Walking to a rest point does not occupy the worker; it stays available for jobs.
    EXPECT_EQ(second.GetStatus(), Worker::EStatus::Free);
    // The second worker of the registry rests on the first leaf beside the point next to home.
    EXPECT_TRUE(WorkerBed::IsNear(WorkerBed::PositionOf(first), _bed.At("p1")));
}

TEST_F(WorkerTest, AfterAnEmptyRewardAHeroWalksBackToItsStart)
{
    Build({{1.0f}});
    // The start lies half a unit beside p3, so the walk back is expected to end on p3 itself and
    // not at the exact start.
    Worker& hero = _bed.AddWorker("hero", 3.0f, 0.5f, EWorkerType::Elvarin);

    std::shared_ptr<Task> task = _bed.Run(*_tree, {&hero});
    ASSERT_TRUE(StepUntilStatus(*task, Task::ETaskStatus::Completed));
    // A walk to a point ends on the way point nearest to it.
    EXPECT_TRUE(
        _bed.StepUntil([&] { return WorkerBed::IsNear(WorkerBed::PositionOf(hero), _bed.At("p3")); }, 60));
    EXPECT_EQ(hero.GetStatus(), Worker::EStatus::Free);
}

TEST_F(WorkerTest, AnAssistantStepsAsideAndTheWorkWaitsForBothWorkers)
{
    // The last value asks for two workers. With a single one the job would have no assistant to
    // wait for.
    Build({{1.0f, {}, Worker::EWorkType::Chopping, 2}});
    Worker& main = _bed.AddWorker("main", 4.0f, 0.0f);
    Worker& assistant = _bed.AddWorker("assistant", 1.0f, 0.0f);

    std::shared_ptr<Task> task = _bed.Run(*_tree, {&main, &assistant});
    // Ten frames are enough for the one unit from p4 to p5 but not for the assistant's longer way
    // from p1, so this looks at the job while one worker has arrived and the other has not.
    _bed.Step(10);
    EXPECT_TRUE(WorkerBed::IsNear(WorkerBed::PositionOf(main), _bed.At("p5")));
    EXPECT_EQ(task->Status().Value(), Task::ETaskStatus::Prepare);
    ASSERT_TRUE(StepUntilStatus(*task, Task::ETaskStatus::Running));
    // Index 1 of the task's workers, modulo p5 and its one leaf.
    EXPECT_TRUE(WorkerBed::IsNear(WorkerBed::PositionOf(assistant), _bed.At("l1")));
    EXPECT_TRUE(StepUntilStatus(*task, Task::ETaskStatus::Completed));
}

TEST_F(WorkerTest, ACancelEmptiesTheBagAndFreeGroundOutOfReachLeavesTheWorkerIdle)
{
    _bed.Mode = ReturnMode::ReturnOnlyAfter;
    Build();
    Worker& worker = _bed.AddWorker("worker", 1.0f, 0.0f);
    std::shared_ptr<Task> task = _bed.Run(*_tree, {&worker}, Resources{{EResourceType::Food, 2}});
    _bed.Step();
    // In this mode the reservation is in the bag after one frame, without a walk home. That gives
    // the cancel something to empty.
    EXPECT_EQ(worker.GetBag()->GetCount(EResourceType::Food), 2);

    worker.CancelCurrentTask();
    EXPECT_TRUE(worker.GetBag()->IsEmpty());
    EXPECT_TRUE(WorkerBed::IsIdle(worker));

    _bed.Run(*_tree, {&worker});
    _bed.Step();
    // The walk is refused because no road leads to the island, yet the job that was under way has
    // ended as well. A caller can't expect the old job to continue after a false result.
    EXPECT_FALSE(worker.RunFreeMovementTask(_bed.At("island")));
    EXPECT_TRUE(WorkerBed::IsIdle(worker));

    // The target is not on a way point; the worker ends on the nearest one, p3. A free walk keeps
    // the status Free.
    EXPECT_TRUE(worker.RunFreeMovementTask({3.0f, 0.5f, 0.0f}));
    EXPECT_EQ(worker.GetStatus(), Worker::EStatus::Free);
    EXPECT_TRUE(
        _bed.StepUntil([&] { return WorkerBed::IsNear(WorkerBed::PositionOf(worker), _bed.At("p3")); }, 60));
}

TEST_F(WorkerTest, SpeedBoostersKeepOneFactorAndOneTrailPerKind)
{
    _bed.UseTrail();
    Build();
    Worker& worker = _bed.AddWorker("worker", 1.0f, 0.0f);
    // The worker's object has one child when no booster runs, so the trails are the children
    // beyond that one. Giving the worker another permanent child would shift these counts.
    const auto trails = [&] { return static_cast<int>(worker.GetSceneObject().GetChildCount()) - 1; };

    worker.ApplyBooster(Worker::BoosterType::Speed);
    // Applying the same kind again changes nothing: still one trail, and a factor of 1.5 and not
    // 2.25. A different kind adds its own trail and multiplies the factor.
    worker.ApplyBooster(Worker::BoosterType::Speed);
    EXPECT_EQ(trails(), 1);
    EXPECT_FLOAT_EQ(worker.GetWorkSpeedModifier(), 1.5f);
    worker.ApplyBooster(Worker::BoosterType::SpeedOnLevel);
    EXPECT_EQ(trails(), 2);
    EXPECT_FLOAT_EQ(worker.GetWorkSpeedModifier(), 2.25f);

    // A single stop ends the kind although it was applied twice, since the worker itself does not
    // count instances.
    worker.StopBooster(Worker::BoosterType::Speed);
    // A frame is stepped before the trails are counted again, as the child count is checked only
    // after the removal had time to take effect.
    _bed.Step();
    EXPECT_EQ(trails(), 1);
    EXPECT_FLOAT_EQ(worker.GetWorkSpeedModifier(), 1.5f);
    worker.StopBooster(Worker::BoosterType::SpeedOnLevel);
    _bed.Step();
    EXPECT_EQ(trails(), 0);
    EXPECT_FLOAT_EQ(worker.GetWorkSpeedModifier(), 1.0f);
}

TEST_F(WorkerTest, TheLevelFindsTheObjectOfTheFirstWorkerOfAKind)
{
    Build();
    Worker& first = _bed.AddWorker("first", 1.0f, 0.0f);
    _bed.AddWorker("second", 2.0f, 0.0f);
    auto context = _bed.Get<Entities::LevelContextService>();
    // Both workers are of the same kind, so this depends on the order in which they were added. A
    // kind nobody belongs to gives null.
    EXPECT_EQ(context->GetWorkerObject(EWorkerType::Standard), &first.GetSceneObject());
    EXPECT_EQ(context->GetWorkerObject(EWorkerType::Morvath), nullptr);
}

// How long a job works, and whether its main worker shows a bar.
struct BarCase
{
    float WorkTime;
    Worker::EWorkType WorkType;
    bool ShowsBar;
};

class WorkerBarTest : public WorkerTest, public ::testing::WithParamInterface<BarCase>
{
};

TEST_P(WorkerBarTest, OnlyTheMainWorkerShowsABarAndOnlyAboveOneSecondOfWork)
{
    // Two workers are needed so that a bar shown by the assistant would be noticed: the expected
    // count is one, not two.
    Build({{GetParam().WorkTime, {}, GetParam().WorkType, 2}});
    // Both start on p5, next to the tree.
    Worker& main = _bed.AddWorker("main", 5.0f, 0.0f);
    Worker& assistant = _bed.AddWorker("assistant", 5.0f, 0.0f);
    auto bars = _bed.Get<UI::CoreGame::UIProgressBarService>();

    std::shared_ptr<Task> task = _bed.Run(*_tree, {&main, &assistant});
    ASSERT_TRUE(StepUntilStatus(*task, Task::ETaskStatus::Running));
    _bed.Step();
    // Asserted and not just expected, because the lines below take the first bar and must not run
    // on an empty list.
    ASSERT_EQ(bars->GetBars().size(), GetParam().ShowsBar ? 1u : 0u);
    if (GetParam().ShowsBar)
    {
        const auto& provider = *bars->GetBars().front()->GetProvider();
        // For hidden work the bar's place comes from the object's state; otherwise it sits at the
        // top centre of the main worker's bounds.
        const Engine::Vector3 expected =
            GetParam().WorkType == Worker::EWorkType::Hidden
                ? TreeState().GetProgressBarPosition()
                : Core::Extensions::BoundsExtensions::TopCenter(main.GetBounds());
        EXPECT_TRUE(WorkerBed::IsNear(provider.GetPosition(), expected, 0.001f));
        // One frame into 1.5 seconds of work, progress has to have begun and still be small. This
        // catches a bar that is stuck at zero as well as one that starts full.
        EXPECT_GT(provider.GetProgress(), 0.0f);
        EXPECT_LT(provider.GetProgress(), 0.1f);
    }
    ASSERT_TRUE(StepUntilStatus(*task, Task::ETaskStatus::Completed));
    EXPECT_TRUE(bars->GetBars().empty());
}

// The first case lies exactly on the limit: one second shows no bar, so the comparison is strict.
INSTANTIATE_TEST_SUITE_P(WorkTimes, WorkerBarTest,
                         ::testing::Values(BarCase{1.0f, Worker::EWorkType::Chopping, false},
                                           BarCase{1.5f, Worker::EWorkType::Chopping, true},
                                           BarCase{1.5f, Worker::EWorkType::Hidden, true}));

TEST_F(WorkerTest, ACancelRemovesTheWorkBar)
{
    // Three seconds are well above the limit for showing a bar, so there is one to remove.
    Build({{3.0f}});
    Worker& worker = _bed.AddWorker("worker", 5.0f, 0.0f);
    auto bars = _bed.Get<UI::CoreGame::UIProgressBarService>();
    std::shared_ptr<Task> task = _bed.Run(*_tree, {&worker});
    ASSERT_TRUE(StepUntilStatus(*task, Task::ETaskStatus::Running));
    _bed.Step();
    ASSERT_EQ(bars->GetBars().size(), 1u);

    worker.CancelCurrentTask();
    // No frame is stepped after the cancel; the bar, the work type and the interact state have to
    // be reset by the call itself.
    EXPECT_TRUE(bars->GetBars().empty());
    EXPECT_EQ(worker.WorkTypeAndDirection.Value().first, Worker::EWorkType::None);
    EXPECT_EQ(worker.GetCurrentInteractState(), nullptr);
}

TEST_F(WorkerTest, ARewardBroughtHomeRisesOverHomeAndOneInModeNoneOverTheWorker)
{
    _bed.Mode = ReturnMode::None;
    Build();
    Worker& worker = _bed.AddWorker("worker", 5.0f, 0.0f);
    const std::int32_t before = Stock(EResourceType::Materials);
    std::shared_ptr<Task> task = _bed.Run(*_tree, {&worker});
    ASSERT_TRUE(StepUntilStatus(*task, Task::ETaskStatus::Completed));
    // Nothing is carried in mode None: the reward counts where it was earned.
    EXPECT_EQ(Stock(EResourceType::Materials), before + 3);
    EXPECT_TRUE(worker.GetBag()->IsEmpty());
    const auto& shown = _bed.Get<UI::CoreGame::UIFloatingResourceService>()->GetRequests();
    // One reward makes one floating entry. The size is asserted first because its only element is
    // read next.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(WorkerBed::IsNear(shown[0].Position,
                                  Core::Extensions::BoundsExtensions::TopCenter(worker.GetBounds())));
    EXPECT_EQ(shown[0].Resources.GetCount(EResourceType::Materials), 3);
}

// The worker's saved text, and its restore into a fresh level.
class WorkerSaveTest : public WorkerTest
{
protected:
    // The text of a worker walking the tree's reward home, saved after its task was done.
    std::string SaveOnTheWayHome()
    {
        // Called from a test that has not built a level yet, since it builds its own. Its checks
        // are expectations because an assertion with a plain return can't be used in a function
        // that returns a string.
        Build();
        Worker& worker = _bed.AddWorker("worker", 5.0f, 0.0f);
        std::shared_ptr<Task> task = _bed.Run(*_tree, {&worker});
        EXPECT_TRUE(StepUntilStatus(*task, Task::ETaskStatus::Completed));
        // Five frames put the worker on its way: it has left p5 but not reached home, so the 3
        // Materials are still in the bag.
        _bed.Step(5);
        EXPECT_EQ(worker.GetBag()->GetCount(EResourceType::Materials), 3);
        return worker.Serialize();
    }
};

TEST_F(WorkerSaveTest, AWorkerWalkingACollectedRewardHomeSavesIt)
{
    const std::string text = SaveOnTheWayHome();
    const Worker::SaveData saved = Worker::ReadSaveData(_bed.Platform.Registry(), text);
    EXPECT_EQ(saved.RecoverResources.GetCount(EResourceType::Materials), 3);
    EXPECT_LT(saved.Position.X, 5.0f);
    // Pins the start of the saved text, with the position as the first field. Searching from
    // position 0 makes this a prefix check.
    EXPECT_EQ(text.rfind("{\"Position\":[", 0), 0u) << text;
}

TEST_F(WorkerSaveTest, ReservedResourcesOfAJobUnderWayAreLeftToTheQueue)
{
    _bed.Mode = ReturnMode::ReturnOnlyAfter;
    Build();
    Worker& worker = _bed.AddWorker("worker", 1.0f, 0.0f);
    _bed.Run(*_tree, {&worker}, Resources{{EResourceType::Food, 2}});
    // One frame is enough for the reservation to be in the bag. The bag and the saved resources
    // then differ on purpose: the 2 Food belong to a job that is not finished, while the saved
    // part holds collected rewards.
    _bed.Step();
    EXPECT_EQ(worker.GetBag()->GetCount(EResourceType::Food), 2);
    EXPECT_TRUE(
        Worker::ReadSaveData(_bed.Platform.Registry(), worker.Serialize()).RecoverResources.IsEmpty());
}

TEST_F(WorkerSaveTest, ARestoreCreditsTheRewardAndStartsTheWorkerWhereItWasSaved)
{
    Build();
    Worker& worker = _bed.AddWorker("worker", 1.0f, 0.0f);
    const std::int32_t before = Stock(EResourceType::Materials);
    Worker::SaveData saved{{4.0f, 0.0f, 0.0f}, Resources{{EResourceType::Materials, 3}}};

    // Restoring credits the reward straight to the stock, without a walk and without a frame
    // passing. The bag stays empty, so the 3 Materials are not delivered a second time.
    worker.Deserialize(Worker::WriteSaveData(_bed.Platform.Registry(), saved));
    EXPECT_EQ(Stock(EResourceType::Materials), before + 3);
    EXPECT_TRUE(worker.GetBag()->IsEmpty());
    EXPECT_TRUE(IsRegistered(worker));
    EXPECT_TRUE(WorkerBed::IsNear(worker.GetStartPosition(), {4.0f, 0.0f, 0.0f}));
    // A position of two numbers is rejected with an exception and not filled up with a default.
    EXPECT_THROW(worker.Deserialize("{\"Position\":[1,2]}"), Engine::FormatException);
}

TEST_F(WorkerSaveTest, AWorkerRestoredWithoutAPathHomeRegistersOnceOneLeadsThere)
{
    Build({WorkerBed::StateSpec()}, true);
    Worker& worker = _bed.AddWorker("worker", 1.0f, 0.0f);
    // The worker is added on the home side of the rock and restored to p5 beyond it. Registration
    // follows the restored position, so it is not registered until the rock is gone.
    worker.Deserialize(Worker::WriteSaveData(_bed.Platform.Registry(), {{5.0f, 0.0f, 0.0f}, Resources()}));
    EXPECT_FALSE(IsRegistered(worker));

    ClearRock();
    EXPECT_TRUE(IsRegistered(worker));
}

// Two building sites beside the road, each needing 5 Materials: s-near (4, 1) beside p4 and
// s-far (2, -1) beside p2; the tree gives 8.
class WorkerDeliveryTest : public WorkerTest
{
protected:
    void BuildSites()
    {
        // The sites are laid through Build's callback so that their points and links are in place
        // before the level starts.
        Build({{1.0f, Resources{{EResourceType::Materials, 8}}}}, false,
              [this]
              {
                  _bed.AddPoint("s-near", 4.0f, 1.0f);
                  _bed.Link("s-near", "p4");
                  _bed.AddPoint("s-far", 2.0f, -1.0f);
                  _bed.Link("s-far", "p2");
                  _near = &Site(_bed.AddSite("near", "s-near", {{5, EResourceType::Materials}}));
                  _far = &Site(_bed.AddSite("far", "s-far", {{5, EResourceType::Materials}}));
              });
    }

    // Finds the state component below the object and dereferences it without a check, so the
    // object has to be one made by AddSite.
    static Entities::StateController::States::RequireWorkerWithResourcesState& Site(
        Entities::InteractiveObject& object)
    {
        return *object.GetSceneObject()
                    .GetComponentInChildren<
                        Entities::StateController::States::RequireWorkerWithResourcesState>(true);
    }
    // What the site still needs after the deliveries so far. Reservations don't lower it, and it
    // can fall below zero when more is delivered than was asked for.
    static std::int32_t Missing(
        const Entities::StateController::States::RequireWorkerWithResourcesState& site)
    {
        return site.GetCurrentRequiredResources()->GetCount(EResourceType::Materials);
    }

    Entities::StateController::States::RequireWorkerWithResourcesState* _near = nullptr;
    Entities::StateController::States::RequireWorkerWithResourcesState* _far = nullptr;
};

TEST_F(WorkerDeliveryTest, ARewardWantedByTwoSitesGoesToTheNearerFirstThenTheRest)
{
    BuildSites();
    // From p5 the near site is 2 units away, by p4, and the far one 4, by p4, p3 and p2. The 8
    // Materials split into 5 for the near site and 3 for the far one, which is then left missing 5
    // - 3 = 2.
    Worker& worker = _bed.AddWorker("worker", 5.0f, 0.0f);
    const std::int32_t stock = Stock(EResourceType::Materials);
    ASSERT_EQ(Missing(*_near), 5);
    ASSERT_EQ(Missing(*_far), 5);

    std::shared_ptr<Task> task = _bed.Run(*_tree, {&worker});
    ASSERT_TRUE(StepUntilStatus(*task, Task::ETaskStatus::Completed));
    ASSERT_TRUE(_bed.StepUntil([&] { return Missing(*_near) == 0; }, 300));
    EXPECT_EQ(Missing(*_far), 5);
    EXPECT_EQ(worker.GetBag()->GetCount(EResourceType::Materials), 3);
    // Between the two deliveries the rest of the reward is saved with the worker.
    EXPECT_EQ(Worker::ReadSaveData(_bed.Platform.Registry(), worker.Serialize())
                  .RecoverResources.GetCount(EResourceType::Materials),
              3);

    ASSERT_TRUE(_bed.StepUntil([&] { return Missing(*_far) == 2; }, 300));
    EXPECT_TRUE(worker.GetBag()->IsEmpty());
    // Both sites together want 10, so nothing of the 8 is left over for the stock.
    EXPECT_EQ(Stock(EResourceType::Materials), stock);
    EXPECT_TRUE(_near->GetStateController()->GetCurrentStateIndex() == 1);
}

// Two workers bringing 5 each to a site missing 8, all ordered through the task queue: both
// reserve their 5, after which the site is covered and a third reward of 5, collected while they
// are on their way, goes home instead; the site completes at the second unload, missing -2. The
// site stands at the end of a long branch from p3, down to (3, -8), so the third reward is
// collected before the first two arrive.
TEST_F(WorkerDeliveryTest, TwoRewardsOfFiveCoverASiteMissingEightAndTheThirdGoesHome)
{
    const Resources five{{EResourceType::Materials, 5}};
    Build({{1.0f, five}}, false,
          [&]
          {
              _bed.AddPoint("b1", 5.0f, -1.0f);
              _bed.Link("b1", "p5");
              _bed.AddObject("bush", "b1", {{1.0f, five}, WorkerBed::Done()});
              _bed.AddPoint("g1", 4.0f, -1.0f);
              _bed.Link("g1", "p4");
              // Works 1.6 seconds where the other two need 1, which helps this reward to be the
              // last one collected.
              _bed.AddObject("log", "g1", {{1.6f, five}, WorkerBed::Done()});
              _bed.AddPoint("d1", 3.0f, -3.0f);
              _bed.Link("d1", "p3");
              _bed.AddPoint("s-site", 3.0f, -8.0f);
              _bed.Link("s-site", "d1");
              _near = &Site(_bed.AddSite("site", "s-site", {{8, EResourceType::Materials}}));
          });
    for (const float y : {0.2f, 0.0f, -0.2f})
    {
        _bed.AddWorker("worker", 1.0f, y);
    }
    const std::int32_t stock = Stock(EResourceType::Materials);
    auto tasks = _bed.Get<Services::TaskService>();
    std::vector<std::shared_ptr<Task>> orders;
    for (const char* name : {"tree", "bush", "log"})
    {
        auto* target = _bed.Level.FindChild(name)->GetComponent<Entities::InteractiveObject>();
        // The orders are placed one after another without a frame in between, so the three workers
        // are handed out before any of them moves.
        const Services::TaskAddResult added = tasks->TryAddTask(*target, true);
        ASSERT_EQ(added.Result, Services::TaskAddResult::ETaskAddResult::Success) << name;
        orders.push_back(added.Task);
    }

    // Waiting for the third order and then asserting the first two confirms the order of events
    // that the test relies on. If the third were collected earlier, its reward could be reserved
    // for the site.
    ASSERT_TRUE(StepUntilStatus(*orders[2], Task::ETaskStatus::Completed));
    ASSERT_EQ(orders[0]->Status().Value(), Task::ETaskStatus::Completed);
    ASSERT_EQ(orders[1]->Status().Value(), Task::ETaskStatus::Completed);
    EXPECT_EQ(Missing(*_near), 8) << "the first two are still on their way";
    // Covered by reservations alone: 5 + 5 is at least 8, although nothing has been delivered and
    // the missing count is still 8.
    EXPECT_TRUE(_near->IsFullFilledWithReserve());
    Worker& third = *orders[2]->GetAssignedWorkers().front().Get();

    ASSERT_TRUE(
        _bed.StepUntil([&] { return _near->GetStateController()->GetCurrentStateIndex() == 1; }, 300));
    // The missing count goes 8, 3, -2. It is not held at zero, and the surplus of 2 is neither
    // returned nor kept in a bag.
    EXPECT_EQ(Missing(*_near), -2);
    // Exactly the third reward reaches the stock.
    ASSERT_TRUE(_bed.StepUntil([&] { return Stock(EResourceType::Materials) == stock + 5; }, 300));
    EXPECT_TRUE(third.GetBag()->IsEmpty());
    for (const auto& order : orders)
    {
        EXPECT_TRUE(order->GetAssignedWorkers().front()->GetBag()->IsEmpty());
    }
}

// A two-worker order through the task queue: the worker nearer the tree is its main worker and
// waits there while the other steps aside to the leaf picked by its index 1 modulo p5 and its
// one leaf; the work starts only once both are ready.
TEST_F(WorkerTest, ATwoWorkerOrderThroughTheQueueStartsOnceTheAssistantStoodAside)
{
    Build({{1.0f, {}, Worker::EWorkType::Chopping, 2}});
    // The main worker is 2 units from the tree and the assistant 5, which settles their order in
    // the task's list.
    Worker& main = _bed.AddWorker("main", 4.0f, 0.0f);
    Worker& assistant = _bed.AddWorker("assistant", 1.0f, 0.0f);

    const Services::TaskAddResult added = _bed.Get<Services::TaskService>()->TryAddTask(*_tree, true);
    ASSERT_EQ(added.Result, Services::TaskAddResult::ETaskAddResult::Success);
    const std::shared_ptr<Task> task = added.Task;
    ASSERT_TRUE(StepUntilStatus(*task, Task::ETaskStatus::Prepare));
    ASSERT_EQ(task->GetAssignedWorkers().size(), 2u);
    EXPECT_EQ(task->GetAssignedWorkers()[0].Get(), &main);
    EXPECT_EQ(task->GetAssignedWorkers()[1].Get(), &assistant);

    bool mainWaited = false;
    ASSERT_TRUE(_bed.StepUntil(
        [&]
        {
            // Checked every frame and kept once true, because the moment when the main worker
            // stands at p5 and the assistant is not yet at l1 has passed by the time the work
            // runs.
            mainWaited = mainWaited || (WorkerBed::IsNear(WorkerBed::PositionOf(main), _bed.At("p5")) &&
                                        !WorkerBed::IsNear(WorkerBed::PositionOf(assistant), _bed.At("l1")));
            return task->Status().Value() == Task::ETaskStatus::Running;
        },
        600));
    EXPECT_TRUE(mainWaited);
    EXPECT_TRUE(WorkerBed::IsNear(WorkerBed::PositionOf(assistant), _bed.At("l1")));
    EXPECT_TRUE(StepUntilStatus(*task, Task::ETaskStatus::Completed));
}

// The whole way of an order: the task queue sends the nearest free worker, and the reward ends
// in the stock.
TEST_F(WorkerTest, AnOrderThroughTheTaskQueueIsWalkedToWorkedOnAndBroughtHome)
{
    Build();
    // Added first, so that registration order would favour it; the nearer worker has to win by its
    // path.
    Worker& far = _bed.AddWorker("far", 1.0f, 0.0f);
    Worker& near = _bed.AddWorker("near", 4.0f, 0.0f);
    const std::int32_t before = Stock(EResourceType::Materials);
    auto tasks = _bed.Get<Services::TaskService>();

    const Services::TaskAddResult added = tasks->TryAddTask(*_tree, true);
    ASSERT_EQ(added.Result, Services::TaskAddResult::ETaskAddResult::Success);
    ASSERT_TRUE(StepUntilStatus(*added.Task, Task::ETaskStatus::Completed));
    EXPECT_EQ(near.GetBag()->GetCount(EResourceType::Materials), 3);
    EXPECT_EQ(far.GetStatus(), Worker::EStatus::Free);
    ASSERT_TRUE(_bed.StepUntil([&] { return Stock(EResourceType::Materials) == before + 3; }, 300));
    // The finished job moved the tree to its last state, and the queue no longer holds it as a
    // target.
    EXPECT_EQ(TreeController().GetCurrentStateIndex(), 1);
    EXPECT_FALSE(tasks->ContainsTaskTarget(*_tree));
}

}  // namespace
}  // namespace Quorvane::Testing
