/*
 * Checks adding tasks to a level's queue: which requirements let a target's task in, what it takes
 * from the stock, and who hears of it in what order. A test builds a QueueLevel, scripts the
 * requirements of the target's current state, starts the bed and calls TryAddTask, whose second
 * argument turns the requirement check on or off. The result is then compared with what the
 * service, the stock and the listeners show. Settings such as the starting stock have to be in
 * place before Start, while requirements can be swapped between attempts.
 */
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

// Makes a new object on every call, so a test can tell two equal requirements apart by pointer
// when it reads FailedRequirements.
std::shared_ptr<IStateRequirement> Workers(std::int32_t count, EWorkerType type = EWorkerType::Standard)
{
    auto requirement = std::make_shared<StateWorkerRequirement>();
    requirement->Count = count;
    requirement->WorkerType = type;
    return requirement;
}

// The bag lists type before amount, the reverse of StartResources, which takes the amount first.
std::shared_ptr<IStateRequirement> Stock(Resources resources)
{
    auto requirement = std::make_shared<StateResourceRequirement>();
    requirement->Resources = std::move(resources);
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
    // Prepares the bed without starting it, so a test can still replace the stock or script the
    // states before it calls Start itself.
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

    // Looks the index up on each call, so the result follows the controller if its state changes;
    // don't keep the reference across such a change.
    ScriptedState& Current() { return QueueBed::State(*Controller, Controller->GetCurrentStateIndex()); }
    Services::ITaskTarget& Target() { return QueueBed::Target(*Controller); }

    QueueBed Bed;
    // Not owned here. The constructor points it at the target it adds, so it is never null
    // afterwards.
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
    // Asking for 0 is no free pass: a resource type the stock lacks, or a worker type nobody
    // registered has, still fails. Busy workers count, so two with one busy satisfy a demand for
    // two. A rock stops the direct path but not the plain path; a rubble without a task stops the
    // plain path too. Work time passes even with no workers and a blocked road.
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
        // A new level for every row, so no task, worker or spent stock carries over to the next.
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
        // A refusal hands back the very requirement object that failed, and a success an empty
        // list.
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
    // A null requirement is treated like a kind the service doesn't know: both throw instead of
    // passing or failing quietly.
    for (const auto& requirement :
         {std::shared_ptr<IStateRequirement>(std::make_shared<UnknownRequirement>()),
          std::shared_ptr<IStateRequirement>()})
    {
        QueueLevel level;
        level.Current().ScriptedRequirements = ScriptedState::Requirements{requirement};
        level.Bed.Start();
        EXPECT_THROW(level.Bed.Tasks->TryAddTask(level.Target(), true), Engine::NotImplementedException);
        // The throw comes before anything is queued, so the target is still free.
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
    // With 5 food and no workers, both entries of lots (9 food) and the worker fail, while food
    // and mixed pass. The same object listed twice is reported twice.
    level.Current().ScriptedRequirements = ScriptedState::Requirements{lots, food, worker, mixed, lots};
    auto& other = level.Bed.AddTarget("other", "", {EPathStatus::Free});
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

    // Swapped after Start, which works because the requirements are read anew at each attempt.
    level.Current().ScriptedRequirements = ScriptedState::Requirements{food, mixed};
    const Services::TaskAddResult added = level.Bed.Tasks->TryAddTask(level.Target(), true);
    ASSERT_EQ(added.Result, EResult::Success);
    // The two bags are added up by type: 2 + 1 food and 1 material.
    EXPECT_EQ(added.Task->GetAssignedResources().ToString(), "Food=3,Materials=1");
    // 5 - 3 leaves 2 food. Materials used up stay listed at 0 rather than disappearing.
    EXPECT_EQ(level.Bed.Stock->GetResourcesCopy().ToString(), "Food=2,Materials=0");
    // One notice for the whole sum, not one per requirement or resource type.
    EXPECT_EQ(stockChanges, 1);
    EXPECT_EQ(level.Bed.Tasks->GetTaskForTarget(level.Target()), added.Task);

    // Without the check the stock goes below 0.
    ASSERT_EQ(level.Bed.Tasks->TryAddTask(QueueBed::Target(other), false).Result, EResult::Success);
    // The 2 food left minus the 9 of lots gives -7: skipping the check still takes the resources.
    EXPECT_EQ(level.Bed.Stock->GetResourcesCopy().ToString(), "Food=-7,Materials=0");
}

TEST(TaskServiceTest, AnnouncesAQueuedTaskAndRefusesASecondForItsTarget)
{
    QueueLevel level;
    level.Current().ScriptedRequirements = ScriptedState::Requirements{};
    auto& second = level.Bed.AddTarget("second", "", {EPathStatus::Free});
    QueueBed::State(second, 0).ScriptedRequirements = ScriptedState::Requirements{};
    level.Bed.Start();
    Services::TaskService& tasks = *level.Bed.Tasks;
    std::vector<std::string> journal;
    // Declared after the journal, so it is destroyed first; the listeners hold the journal by
    // reference.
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
    // This one comes from the target's state, not from the service, so its entry shows when the
    // service tells the state about its task.
    listening.Add(level.Current().StateTaskStarted().Subscribe([&](const Engine::Unit&)
                                                               { journal.emplace_back("started"); }));

    const Services::TaskAddResult first = tasks.TryAddTask(level.Target(), true);
    ASSERT_EQ(first.Result, EResult::Success);
    // The order is part of the contract: the state has started before the added notice, and the
    // bus hears last. The first task gets queue number 0.
    EXPECT_EQ(journal, (std::vector<std::string>{"changed 0", "saved", "started", "added", "bus 0"}));
    EXPECT_EQ(first.Task->GetTarget(), &level.Target());

    journal.clear();
    // Even with the check off, a target that already has a task is refused. The empty list of
    // failed requirements sets this apart from a refusal for unmet ones, and no listener is told.
    const Services::TaskAddResult again = tasks.TryAddTask(level.Target(), false);
    EXPECT_EQ(again.Result, EResult::Failure);
    EXPECT_TRUE(again.FailedRequirements.empty());
    EXPECT_TRUE(journal.empty());

    const Services::TaskAddResult next = tasks.TryAddTask(QueueBed::Target(second), true);
    ASSERT_EQ(next.Result, EResult::Success);
    // Follows directly on 0, so the refused attempt used up no queue number.
    EXPECT_EQ(next.Task->QueueNumber.Value(), 1);
    EXPECT_EQ(journal.back(), "bus 1");
}

}  // namespace
}  // namespace Quorvane::Testing
