#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bus/MessageBroker.h"
#include "engine/core/Exceptions.h"
#include "engine/streams/CompositeDisposable.h"
#include "game/level/TaskEvents.h"
#include "tests/game/level/QueueBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;
using Entities::StateController::States::IStateRequirement;
using Entities::StateController::States::StateDirectPathRequirement;
using Entities::StateController::States::StatePathRequirement;
using Entities::StateController::States::StateResourceRequirement;
using Entities::StateController::States::StateWorkerRequirement;
using Entities::StateController::States::StateWorkTimeRequirement;
using EPathStatus = QueueBed::EPathStatus;
using EResult = Services::TaskAddResult::ETaskAddResult;
using Services::EResourceType;
using Services::EWorkerType;
using Services::Resources;
using Services::Task;

std::shared_ptr<IStateRequirement> Workers(std::int32_t count, EWorkerType type = EWorkerType::Standard)
{
    auto requirement = std::make_shared<StateWorkerRequirement>();
    requirement->Count = count;
    requirement->WorkerType = type;
    return requirement;
}

std::shared_ptr<IStateRequirement> Stock(Resources resources)
{
    auto requirement = std::make_shared<StateResourceRequirement>();
    requirement->Resources = std::make_shared<Resources>(std::move(resources));
    return requirement;
}

// What stands between home and the target.
enum class ERoad
{
    Open,
    Rock,
    Rubble,
};

// home - a - target, with a rock or a rubble without a task on a, a stock of {Food 2} and the
// workers the case asks for.
struct QueueLevel
{
    explicit QueueLevel(ERoad road = ERoad::Open)
    {
        Bed.StockSettings.StartResources = {{2, EResourceType::Food}};
        Bed.AddRoad({"home", "a", "t"});
        if (road == ERoad::Rock)
        {
            Bed.AddRock("rock", "a");
        }
        else if (road == ERoad::Rubble)
        {
            Bed.AddRubble("rubble", "a");
        }
        Controller = &Bed.AddTarget("target", "t", {EPathStatus::Blocked, EPathStatus::Free});
    }

    ScriptedState& Current() { return QueueBed::State(*Controller, Controller->GetCurrentStateIndex()); }
    Services::ITaskTarget& Target() { return QueueBed::Target(*Controller); }

    QueueBed Bed;
    ForwardStateController* Controller = nullptr;
};

TEST(TaskServiceTest, ChecksEachRequirementByItsKind)
{
    struct RequirementCase
    {
        const char* Name;
        std::shared_ptr<IStateRequirement> Requirement;
        ERoad Road;
        // Standard workers registered, the first of them busy.
        int WorkerCount;
        bool Passes;
    };
    const RequirementCase cases[]{
        {"stock covers the bag", Stock({{EResourceType::Food, 2}}), ERoad::Open, 0, true},
        {"stock short of the bag", Stock({{EResourceType::Food, 3}}), ERoad::Open, 0, false},
        {"stock lacks a type asked for 0", Stock({{EResourceType::Water, 0}}), ERoad::Open, 0, false},
        {"two workers, one busy", Workers(2), ERoad::Open, 2, true},
        {"one worker of two", Workers(2), ERoad::Open, 1, false},
        {"no hero of the kind, none asked", Workers(0, EWorkerType::Morvath), ERoad::Open, 1, false},
        {"work time", std::make_shared<StateWorkTimeRequirement>(), ERoad::Rubble, 0, true},
        {"direct path, open road", std::make_shared<StateDirectPathRequirement>(), ERoad::Open, 0, true},
        {"direct path, a rock in the way", std::make_shared<StateDirectPathRequirement>(), ERoad::Rock, 0,
         false},
        {"path, a rock in the way", std::make_shared<StatePathRequirement>(), ERoad::Rock, 0, true},
        {"path, a rubble in the way", std::make_shared<StatePathRequirement>(), ERoad::Rubble, 0, false},
    };
    for (const RequirementCase& row : cases)
    {
        SCOPED_TRACE(row.Name);
        QueueLevel level(row.Road);
        level.Current().ScriptedRequirements = ScriptedState::Requirements{row.Requirement};
        level.Bed.Start();
        for (int i = 0; i < row.WorkerCount; ++i)
        {
            level.Bed.AddWorker(0.0f, 0.0f).Status =
                i == 0 ? Services::Worker::EStatus::Busy : Services::Worker::EStatus::Free;
        }

        const Services::TaskAddResult result = level.Bed.Tasks->TryAddTask(level.Target(), true);
        EXPECT_EQ(result.Result, row.Passes ? EResult::Success : EResult::Failure);
        EXPECT_EQ(result.FailedRequirements,
                  row.Passes ? ScriptedState::Requirements{} : ScriptedState::Requirements{row.Requirement});
        EXPECT_EQ(result.Task != nullptr, row.Passes);
        EXPECT_EQ(level.Bed.Tasks->ContainsTaskTarget(level.Target()), row.Passes);
    }
}

TEST(TaskServiceTest, RefusesARequirementOfAnUnknownKind)
{
    struct UnknownRequirement final : IStateRequirement
    {
    };
    for (const auto& requirement :
         {std::shared_ptr<IStateRequirement>(std::make_shared<UnknownRequirement>()),
          std::shared_ptr<IStateRequirement>()})
    {
        QueueLevel level;
        level.Current().ScriptedRequirements = ScriptedState::Requirements{requirement};
        level.Bed.Start();
        EXPECT_THROW(level.Bed.Tasks->TryAddTask(level.Target(), true), Engine::NotImplementedException);
        EXPECT_FALSE(level.Bed.Tasks->ContainsTaskTarget(level.Target()));
    }
}

TEST(TaskServiceTest, ReservesTheSumOfTheStatesResourcesOnce)
{
    QueueLevel level;
    level.Bed.StockSettings.StartResources = {{5, EResourceType::Food}, {1, EResourceType::Materials}};
    const std::shared_ptr<IStateRequirement> food = Stock({{EResourceType::Food, 2}});
    const std::shared_ptr<IStateRequirement> mixed =
        Stock({{EResourceType::Food, 1}, {EResourceType::Materials, 1}});
    const std::shared_ptr<IStateRequirement> lots = Stock({{EResourceType::Food, 9}});
    const std::shared_ptr<IStateRequirement> worker = Workers(1);
    level.Current().ScriptedRequirements = ScriptedState::Requirements{lots, food, worker, mixed, lots};
    level.Bed.AddBranch("aside", "home");
    auto& other = level.Bed.AddTarget("other", "aside", {EPathStatus::Blocked});
    QueueBed::State(other, 0).ScriptedRequirements = ScriptedState::Requirements{lots};
    level.Bed.Start();
    int stockChanges = 0;
    const auto counting =
        level.Bed.Stock->OnChanged().Subscribe([&](const Engine::Unit&) { ++stockChanges; });

    // The failing requirements in the state's order; the stock and the queue are untouched.
    const Services::TaskAddResult refused = level.Bed.Tasks->TryAddTask(level.Target(), true);
    EXPECT_EQ(refused.FailedRequirements, (ScriptedState::Requirements{lots, worker, lots}));
    EXPECT_EQ(stockChanges, 0);
    EXPECT_FALSE(level.Bed.Tasks->GetTaskForTarget(level.Target()));

    level.Current().ScriptedRequirements = ScriptedState::Requirements{food, mixed};
    const Services::TaskAddResult added = level.Bed.Tasks->TryAddTask(level.Target(), true);
    ASSERT_EQ(added.Result, EResult::Success);
    EXPECT_EQ(added.Task->GetAssignedResources().ToString(), "Food=3,Materials=1");
    EXPECT_EQ(level.Bed.Stock->GetResourcesCopy().ToString(), "Food=2,Materials=0");
    EXPECT_EQ(stockChanges, 1);
    EXPECT_EQ(level.Bed.Tasks->GetTaskForTarget(level.Target()), added.Task);

    // Without the check the stock goes below 0.
    ASSERT_EQ(level.Bed.Tasks->TryAddTask(QueueBed::Target(other), false).Result, EResult::Success);
    EXPECT_EQ(level.Bed.Stock->GetResourcesCopy().ToString(), "Food=-7,Materials=0");
}

TEST(TaskServiceTest, AnnouncesAQueuedTaskAndRefusesASecondForItsTarget)
{
    QueueLevel level;
    level.Current().ScriptedRequirements = ScriptedState::Requirements{};
    level.Bed.AddBranch("aside", "home");
    auto& second = level.Bed.AddTarget("second", "aside", {EPathStatus::Blocked});
    QueueBed::State(second, 0).ScriptedRequirements = ScriptedState::Requirements{};
    level.Bed.Start();
    Services::TaskService& tasks = *level.Bed.Tasks;
    std::vector<std::string> journal;
    Engine::CompositeDisposable listening;
    listening.Add(tasks.TaskChanged().Subscribe(
        [&](const std::shared_ptr<Task>& task)
        { journal.push_back("changed " + std::to_string(static_cast<int>(task->Status().Value()))); }));
    listening.Add(tasks.OnChanged().Subscribe([&](const Engine::Unit&) { journal.emplace_back("saved"); }));
    listening.Add(
        tasks.TaskAdded().Subscribe([&](const std::shared_ptr<Task>&) { journal.emplace_back("added"); }));
    listening.Add(level.Bed.Scope->Resolve<Engine::ISubscriber<Services::EventTaskAdded>>()->Subscribe(
        [&](const Services::EventTaskAdded& added)
        { journal.push_back("bus " + std::to_string(added.Task->QueueNumber.Value())); }));
    listening.Add(level.Current().StateTaskStarted().Subscribe([&](const Engine::Unit&)
                                                               { journal.emplace_back("started"); }));

    const Services::TaskAddResult first = tasks.TryAddTask(level.Target(), true);
    ASSERT_EQ(first.Result, EResult::Success);
    EXPECT_EQ(journal, (std::vector<std::string>{"changed 0", "saved", "started", "added", "bus 0"}));
    EXPECT_EQ(first.Task->GetTarget(), &level.Target());

    journal.clear();
    const Services::TaskAddResult again = tasks.TryAddTask(level.Target(), false);
    EXPECT_EQ(again.Result, EResult::Failure);
    EXPECT_TRUE(again.FailedRequirements.empty());
    EXPECT_TRUE(journal.empty());

    const Services::TaskAddResult next = tasks.TryAddTask(QueueBed::Target(second), true);
    ASSERT_EQ(next.Result, EResult::Success);
    EXPECT_EQ(next.Task->QueueNumber.Value(), 1);
    EXPECT_EQ(journal.back(), "bus 1");
}

// The statuses a task went through, as their values ("0 1 3").
struct StatusLog
{
    explicit StatusLog(const Task& task)
        : _subscription(task.Status().Subscribe(
              [this](const Task::ETaskStatus& status)
              { Text += (Text.empty() ? "" : " ") + std::to_string(static_cast<int>(status)); }))
    {
    }

    std::string Text;

private:
    Engine::DisposablePtr _subscription;
};

TEST(TaskServiceTest, CompletesATaskWithoutWorkersASecondAfterItRuns)
{
    QueueLevel level;
    // A worker requirement of 0 asks for no worker.
    level.Current().ScriptedRequirements = ScriptedState::Requirements{Workers(0)};
    level.Bed.Start();
    // The queue moves on while the level is paused.
    level.Bed.Pause->TogglePause(true);
    ScriptedWorker& idle = level.Bed.AddWorker(0.0f, 0.0f);
    const std::shared_ptr<Task> task = level.Bed.Tasks->TryAddTask(level.Target(), true).Task;
    ASSERT_TRUE(task);
    StatusLog statuses(*task);

    level.Bed.Step();
    EXPECT_EQ(statuses.Text, "0 1 3");
    level.Bed.Step(54);
    EXPECT_EQ(task->Status().Value(), Task::ETaskStatus::Running);
    level.Bed.Step(8);
    EXPECT_EQ(statuses.Text, "0 1 3 4");
    EXPECT_TRUE(idle.Calls.empty());
    level.Bed.Step();
    EXPECT_FALSE(level.Bed.Tasks->ContainsTaskTarget(level.Target()));
}

TEST(TaskServiceTest, RefusesANewTaskWhileTheCompletedOneIsQueued)
{
    QueueLevel level;
    level.Current().ScriptedRequirements = ScriptedState::Requirements{Workers(1)};
    level.Bed.Start();
    ScriptedWorker& worker = level.Bed.AddWorker(0.0f, 0.0f);
    const std::shared_ptr<Task> task = level.Bed.Tasks->TryAddTask(level.Target(), true).Task;
    level.Bed.Step();
    ASSERT_EQ(worker.Tasks, std::vector<std::shared_ptr<Task>>{task});
    // The worker finishes between two ticks.
    task->Complete();
    const Services::TaskAddResult early = level.Bed.Tasks->TryAddTask(level.Target(), true);
    EXPECT_EQ(early.Result, EResult::Failure);
    EXPECT_TRUE(early.FailedRequirements.empty());
    level.Bed.Step();
    EXPECT_FALSE(level.Bed.Tasks->ContainsTaskTarget(level.Target()));
}

TEST(TaskServiceTest, SendsTheMainWorkerAtOnceAndTheAssistantWhenOneIsFree)
{
    QueueLevel level;
    level.Current().ScriptedRequirements = ScriptedState::Requirements{Workers(0), Workers(2)};
    level.Bed.Start();
    ScriptedWorker& main = level.Bed.AddWorker(0.0f, 0.0f);
    ScriptedWorker& busy = level.Bed.AddWorker(0.0f, 0.0f);
    busy.Status = Services::Worker::EStatus::Busy;
    const std::shared_ptr<Task> task = level.Bed.Tasks->TryAddTask(level.Target(), true).Task;

    level.Bed.Step(3);
    EXPECT_EQ(main.Calls, std::vector<std::string>{"RunTask main"});
    EXPECT_EQ(task->Status().Value(), Task::ETaskStatus::Waiting);
    EXPECT_EQ(task->GetAssignedWorkers().size(), 1u);

    busy.Status = Services::Worker::EStatus::Free;
    level.Bed.Step();
    EXPECT_EQ(busy.Calls, std::vector<std::string>{"RunTask assist"});
    EXPECT_EQ(task->Status().Value(), Task::ETaskStatus::Prepare);
    ASSERT_EQ(task->GetAssignedWorkers().size(), 2u);
    EXPECT_EQ(task->GetAssignedWorkers()[0].Get(), &main);
    EXPECT_EQ(task->GetAssignedWorkers()[1].Get(), &busy);
}

TEST(TaskServiceTest, MeasuresFromHomeForAStateThatTakesResources)
{
    struct FromCase
    {
        const char* Name;
        Resources Required;
        // The worker standing at home (0) or the one beside the target (1).
        std::size_t Chosen;
    };
    const FromCase cases[]{
        {"no resources", {}, 1},
        {"an empty bag", {{EResourceType::Food, 0}}, 1},
        {"resources to fetch", {{EResourceType::Food, 1}}, 0},
    };
    for (const FromCase& row : cases)
    {
        SCOPED_TRACE(row.Name);
        QueueLevel level;
        level.Current().ScriptedRequirements = ScriptedState::Requirements{Workers(1), Stock(row.Required)};
        level.Bed.Start();
        ScriptedWorker* workers[]{&level.Bed.AddWorker(0.0f, 0.0f), &level.Bed.AddWorker(2.0f, 0.0f)};
        ASSERT_TRUE(level.Bed.Tasks->TryAddTask(level.Target(), true).Task);
        level.Bed.Step();
        EXPECT_EQ(workers[row.Chosen]->Calls, std::vector<std::string>{"RunTask main"});
        EXPECT_TRUE(workers[1 - row.Chosen]->Calls.empty());
    }
}

TEST(TaskServiceTest, ReadsTheWorkersFromTheStateCurrentEachFrame)
{
    QueueBed bed;
    bed.AddRoad({"home", "t"});
    auto& controller = bed.AddTarget("target", "t", {EPathStatus::Blocked, EPathStatus::Blocked});
    QueueBed::State(controller, 0).ScriptedRequirements = ScriptedState::Requirements{Workers(2)};
    QueueBed::State(controller, 1).ScriptedRequirements =
        ScriptedState::Requirements{Workers(1, EWorkerType::Elvarin)};
    bed.Start();
    ScriptedWorker& standard = bed.AddWorker(0.0f, 0.0f);
    ScriptedWorker& hero = bed.AddWorker(0.0f, 0.0f, EWorkerType::Elvarin);
    int started[2]{};
    Engine::CompositeDisposable listening;
    for (int i = 0; i < 2; ++i)
    {
        listening.Add(QueueBed::State(controller, i)
                          .StateTaskStarted()
                          .Subscribe([&started, i](const Engine::Unit&) { ++started[i]; }));
    }
    const std::shared_ptr<Task> task = bed.Tasks->TryAddTask(QueueBed::Target(controller), false).Task;
    ASSERT_TRUE(task);

    controller.SetState(1);
    bed.Step();
    EXPECT_TRUE(standard.Calls.empty());
    EXPECT_EQ(hero.Calls, std::vector<std::string>{"RunTask main"});
    EXPECT_EQ(task->Status().Value(), Task::ETaskStatus::Prepare);
    EXPECT_EQ((std::vector<int>{started[0], started[1]}), (std::vector<int>{1, 0}));
}

TEST(TaskServiceTest, CancelsAWaitingTaskAndGivesBackExactlyItsReservation)
{
    QueueLevel level;
    level.Bed.StockSettings.StartResources = {{5, EResourceType::Food}, {1, EResourceType::Materials}};
    level.Current().ScriptedRequirements =
        ScriptedState::Requirements{Workers(2), Stock({{EResourceType::Food, 2}}),
                                    Stock({{EResourceType::Food, 1}, {EResourceType::Materials, 1}})};
    level.Bed.Start();
    ScriptedWorker& worker = level.Bed.AddWorker(0.0f, 0.0f);
    const std::shared_ptr<Task> task = level.Bed.Tasks->TryAddTask(level.Target(), false).Task;
    ASSERT_TRUE(task);
    EXPECT_EQ(level.Bed.Stock->GetResourcesCopy().ToString(), "Food=2,Materials=0");
    level.Bed.Step();
    ASSERT_EQ(task->Status().Value(), Task::ETaskStatus::Waiting);

    std::vector<std::string> journal;
    Engine::CompositeDisposable listening;
    listening.Add(level.Bed.Tasks->TaskCancelled().Subscribe(
        [&](const std::shared_ptr<Task>& cancelled)
        { journal.push_back(cancelled == task ? "cancelled" : "cancelled another"); }));
    listening.Add(level.Bed.Tasks->TaskRemoved().Subscribe([&](const std::shared_ptr<Task>&)
                                                           { journal.emplace_back("removed"); }));
    listening.Add(level.Bed.Scope->Resolve<Engine::ISubscriber<Services::EventTaskRemoved>>()->Subscribe(
        [&](const Services::EventTaskRemoved& removed)
        { journal.push_back(removed.Task == task ? "bus removed" : "bus removed another"); }));
    level.Bed.Tasks->TryCancelTask(task);

    EXPECT_EQ(task->Status().Value(), Task::ETaskStatus::Failed);
    EXPECT_EQ(level.Bed.Stock->GetResourcesCopy().ToString(), "Food=5,Materials=1");
    EXPECT_EQ(worker.Calls, (std::vector<std::string>{"RunTask main", "CancelCurrentTask"}));
    ASSERT_EQ(level.Bed.Icons->GetShownIcons().size(), 1u);
    EXPECT_EQ(level.Bed.Icons->GetShownIcons()[0].Object.Get(), &worker.GetSceneObject());
    EXPECT_EQ(level.Bed.Icons->GetShownIcons()[0].IconAddress,
              "Assets/Game/Packs/RuntimeResources/OtherIcons/cancel_task.png");
    EXPECT_EQ(journal, std::vector<std::string>{"cancelled"});
    // A cancel by the player draws no error.
    EXPECT_TRUE(level.Bed.Errors->GetDrawnTargets().empty());

    // A second cancel finds the task Failed.
    level.Bed.Tasks->TryCancelTask(task);
    level.Bed.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"cancelled", "removed", "bus removed"}));
    EXPECT_EQ(level.Bed.Stock->GetResourcesCopy().ToString(), "Food=5,Materials=1");
}

TEST(TaskServiceTest, LeavesARunningTaskAlone)
{
    QueueLevel level;
    level.Current().ScriptedRequirements =
        ScriptedState::Requirements{Workers(0), Stock({{EResourceType::Food, 1}})};
    level.Bed.Start();
    const std::shared_ptr<Task> task = level.Bed.Tasks->TryAddTask(level.Target(), false).Task;
    level.Bed.Step();
    ASSERT_EQ(task->Status().Value(), Task::ETaskStatus::Running);
    int announced = 0;
    Engine::CompositeDisposable listening;
    listening.Add(
        level.Bed.Tasks->TaskChanged().Subscribe([&](const std::shared_ptr<Task>&) { ++announced; }));
    listening.Add(
        level.Bed.Tasks->TaskCancelled().Subscribe([&](const std::shared_ptr<Task>&) { ++announced; }));

    level.Bed.Tasks->TryCancelTask(task);
    EXPECT_EQ(task->Status().Value(), Task::ETaskStatus::Running);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(level.Bed.Stock->GetCount(EResourceType::Food), 1);
}

TEST(TaskServiceTest, RenumbersTheQueueWhenAFinishedTaskLeaves)
{
    QueueBed bed;
    bed.AddRoad({"home"});
    std::vector<ForwardStateController*> targets;
    for (const char* point : {"a", "b", "c"})
    {
        bed.AddBranch(point, "home");
        targets.push_back(&bed.AddTarget(std::string("target-") + point, point, {EPathStatus::Blocked}));
        QueueBed::State(*targets.back(), 0).ScriptedRequirements = ScriptedState::Requirements{Workers(1)};
    }
    bed.Start();
    std::vector<std::shared_ptr<Task>> tasks;
    for (ForwardStateController* target : targets)
    {
        tasks.push_back(bed.Tasks->TryAddTask(QueueBed::Target(*target), false).Task);
    }
    ASSERT_EQ(tasks[2]->QueueNumber.Value(), 2);
    tasks[0]->Complete();
    bed.Step();
    EXPECT_FALSE(bed.Tasks->ContainsTaskTarget(QueueBed::Target(*targets[0])));
    EXPECT_EQ(tasks[1]->QueueNumber.Value(), 0);
    EXPECT_EQ(tasks[2]->QueueNumber.Value(), 1);
}

TEST(TaskServiceTest, HoldsATaskInTimeAndCancelsItWhenItsWayIsBlocked)
{
    QueueBed bed;
    bed.AddRoad({"home", "a", "t"});
    auto& rubble = bed.AddRubble("rubble", "a");
    auto& target = bed.AddTarget("target", "t", {EPathStatus::Blocked});
    bed.Start();
    ScriptedWorker& worker = bed.AddWorker(0.0f, 0.0f);
    const std::shared_ptr<Task> clearing = bed.Tasks->TryAddTask(QueueBed::Target(rubble), true).Task;
    ASSERT_TRUE(clearing);
    ASSERT_EQ(bed.PathOf(target), QueueBed::EPathState::InTime);
    const std::shared_ptr<Task> behind = bed.Tasks->TryAddTask(QueueBed::Target(target), true).Task;
    ASSERT_TRUE(behind);

    bed.Step(3);
    EXPECT_EQ(worker.Tasks, std::vector<std::shared_ptr<Task>>{clearing});
    EXPECT_EQ(behind->Status().Value(), Task::ETaskStatus::Waiting);
    EXPECT_TRUE(behind->GetAssignedWorkers().empty());

    // The rubble's task leaves the queue at the tick after its cancel: the rubble stays, and the
    // way behind it is blocked from then on.
    bed.Tasks->TryCancelTask(clearing);
    EXPECT_EQ(behind->Status().Value(), Task::ETaskStatus::Waiting);
    bed.Step();
    EXPECT_EQ(behind->Status().Value(), Task::ETaskStatus::Failed);
    ASSERT_EQ(bed.Errors->GetDrawnTargets().size(), 1u);
    EXPECT_EQ(bed.Errors->GetDrawnTargets()[0].Get(), &QueueBed::Target(target));
}

TEST(TaskServiceTest, CancelsAWaitingTaskWhoseObjectIsGoneWithoutTheErrorIcon)
{
    QueueLevel level;
    level.Current().ScriptedRequirements = ScriptedState::Requirements{Workers(1)};
    level.Bed.StockSettings.StartResources = {{2, EResourceType::Food}};
    level.Current().ScriptedRequirements->push_back(Stock({{EResourceType::Food, 2}}));
    level.Bed.Start();
    const std::shared_ptr<Task> task = level.Bed.Tasks->TryAddTask(level.Target(), false).Task;
    level.Bed.Step();
    ASSERT_EQ(task->Status().Value(), Task::ETaskStatus::Waiting);

    Engine::Destroy(level.Controller->GetSceneObject());
    level.Bed.Step();
    EXPECT_EQ(task->Status().Value(), Task::ETaskStatus::Failed);
    EXPECT_EQ(level.Bed.Stock->GetCount(EResourceType::Food), 2);
    EXPECT_TRUE(level.Bed.Errors->GetDrawnTargets().empty());
    level.Bed.Step();
    EXPECT_EQ(task.use_count(), 1);
}

TEST(TaskServiceTest, SavesTheUnfinishedReservationsAndRefundsThemOnRestore)
{
    std::string stockText;
    std::string queueText;
    {
        QueueBed bed;
        bed.StockSettings.StartResources = {{9, EResourceType::Food}, {3, EResourceType::Materials}};
        bed.AddRoad({"home"});
        // Waiting with one of its two workers, Running, Waiting without one, cancelled (Failed but
        // still queued), and Added after the tick.
        const std::vector<ScriptedState::Requirements> orders{
            {Workers(2), Stock({{EResourceType::Food, 2}})},
            {Workers(0), Stock({{EResourceType::Food, 1}, {EResourceType::Materials, 1}})},
            {Workers(1), Stock({{EResourceType::Materials, 1}})},
            {Workers(1), Stock({{EResourceType::Food, 4}})},
            {Workers(1), Stock({{EResourceType::Food, 1}})},
        };
        std::vector<ForwardStateController*> targets;
        for (std::size_t i = 0; i < orders.size(); ++i)
        {
            const std::string point = "p" + std::to_string(i);
            bed.AddBranch(point, "home");
            targets.push_back(&bed.AddTarget("target-" + point, point, {EPathStatus::Blocked}));
            QueueBed::State(*targets.back(), 0).ScriptedRequirements = orders[i];
        }
        bed.Start();
        bed.AddWorker(0.0f, 0.0f);
        std::vector<std::shared_ptr<Task>> tasks;
        for (std::size_t i = 0; i < 4; ++i)
        {
            tasks.push_back(bed.Tasks->TryAddTask(QueueBed::Target(*targets[i]), false).Task);
        }
        bed.Step();
        bed.Tasks->TryCancelTask(tasks[3]);
        tasks.push_back(bed.Tasks->TryAddTask(QueueBed::Target(*targets[4]), false).Task);
        const std::vector<Task::ETaskStatus> statuses{Task::ETaskStatus::Waiting, Task::ETaskStatus::Running,
                                                      Task::ETaskStatus::Waiting, Task::ETaskStatus::Failed,
                                                      Task::ETaskStatus::Added};
        for (std::size_t i = 0; i < tasks.size(); ++i)
        {
            ASSERT_EQ(tasks[i]->Status().Value(), statuses[i]) << i;
        }
        EXPECT_EQ(bed.Stock->GetResourcesCopy().ToString(), "Food=5,Materials=1");

        stockText = bed.Stock->Serialize();
        queueText = bed.Tasks->Serialize();
        EXPECT_EQ(queueText, R"({"_resources":{"Food":4,"Materials":2}})");
        bed.Tasks->TryCancelTask(tasks[0]);
        EXPECT_EQ(bed.Tasks->Serialize(), R"({"_resources":{"Food":2,"Materials":2}})");
    }

    QueueBed resumed;
    resumed.AddRoad({"home"});
    auto& target = resumed.AddTarget("target", "", {EPathStatus::Free});
    resumed.Start();
    resumed.Stock->Deserialize(stockText);
    resumed.Tasks->Deserialize(queueText);
    EXPECT_EQ(resumed.Stock->GetResourcesCopy().ToString(), "Food=9,Materials=3");
    EXPECT_FALSE(resumed.Tasks->ContainsTaskTarget(QueueBed::Target(target)));
    EXPECT_EQ(resumed.Tasks->Serialize(), R"({"_resources":{}})");
    EXPECT_EQ(resumed.Tasks->Key(), "task-service");
}

TEST(TaskServiceTest, SendsTheNearestFreeStandardWorkerToFreeGround)
{
    QueueBed bed;
    bed.AddRoad({"home"});
    bed.Start();
    EXPECT_FALSE(bed.Tasks->TryAddFreeMovementTask({3.0f, 0.0f, 0.0f}));

    // Only the plane counts: the first two stand as far from the point, the hero and the busy
    // worker nearer.
    ScriptedWorker& first = bed.AddWorker(1.0f, 0.0f);
    ScriptedWorker& second = bed.AddWorker(3.0f, 2.0f);
    bed.AddWorker(3.0f, 0.5f, EWorkerType::Morvath);
    bed.AddWorker(3.0f, 0.2f).Status = Services::Worker::EStatus::Busy;
    second.GetTransform().SetPosition({3.0f, 2.0f, -9.0f});
    EXPECT_TRUE(bed.Tasks->TryAddFreeMovementTask({3.0f, 0.0f, 4.0f}));
    EXPECT_EQ(first.Calls, std::vector<std::string>{"RunFreeMovementTask 3,0"});
    EXPECT_TRUE(second.Calls.empty());

    first.FindsFreeGround = false;
    EXPECT_FALSE(bed.Tasks->TryAddFreeMovementTask({3.0f, 0.0f, 0.0f}));
}

TEST(TaskServiceTest, ForgetsAPendingCompletionWhenTheLevelEnds)
{
    QueueLevel level;
    level.Current().ScriptedRequirements = ScriptedState::Requirements{Workers(0)};
    level.Bed.Start();
    const std::shared_ptr<Task> task = level.Bed.Tasks->TryAddTask(level.Target(), false).Task;
    level.Bed.Step();
    ASSERT_EQ(task->Status().Value(), Task::ETaskStatus::Running);
    const std::weak_ptr<Services::TaskService> service = level.Bed.Tasks;

    level.Bed.Tasks.reset();
    level.Bed.Paths.reset();
    level.Bed.Scope->Dispose();
    level.Bed.Scope.reset();
    level.Bed.Step(90);
    EXPECT_EQ(task->Status().Value(), Task::ETaskStatus::Running);
    EXPECT_TRUE(service.expired());
}

}  // namespace
}  // namespace Quorvane::Testing
