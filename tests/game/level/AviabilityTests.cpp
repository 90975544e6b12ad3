#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/streams/CompositeDisposable.h"
#include "game/entities/LevelContextService.h"
#include "game/entities/ObjectService.h"
#include "game/level/AviabilityService.h"
#include "game/level/ResourceAviabilityService.h"
#include "game/level/ResourceService.h"
#include "game/level/TaskService.h"
#include "game/level/WorkerAviabilityService.h"
#include "game/level/WorkerService.h"
#include "tests/game/level/QueueBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;
using Entities::StateController::States::EStatePathRequire;
using Services::EResourceType;
using Services::EWorkerType;
using Services::Resource;
using EPathStatus = QueueBed::EPathStatus;
using EPathState = QueueBed::EPathState;

// A level with the four availability services installed as the level installs them, over the
// stock, the worker registry and the task queue; each answer service counts its Changed.
class AviabilityTest : public ::testing::Test
{
protected:
    // An object standing free with two Free states: s0 asks for one standard worker and nothing
    // from the stock, s1 for one Morvath and {Food 3}.
    ForwardStateController& AddObject(const std::string& name)
    {
        ForwardStateController& controller = _bed.AddTarget(name, "", {EPathStatus::Free, EPathStatus::Free});
        QueueBed::State(controller, 1).WorkerType = EWorkerType::Morvath;
        QueueBed::State(controller, 1).RequireResources = {{3, EResourceType::Food}};
        return controller;
    }

    void Start(const Services::ResourceService::Settings& stock = {})
    {
        if (_bed.Points.empty())
        {
            _bed.AddRoad({"home"});
        }
        _bed.StateControllerBed::Start(
            [&stock](Engine::DI::ContainerBuilder& builder)
            {
                Entities::LevelContextService::Install(builder);
                Entities::ObjectService::Install(builder);
                Services::WorkerService::Install(builder);
                Services::ResourceService::Install(builder, stock);
                Services::AviabilityService::Install(builder);
                Services::TaskService::Install(builder, {});
            });
        _bed.Workers = _bed.Scope->Resolve<Services::WorkerService>();
        _bed.Stock = _bed.Scope->Resolve<Services::ResourceService>();
        _bed.Tasks = _bed.Scope->Resolve<Services::TaskService>();
        _bed.Paths = _bed.Scope->Resolve<Services::PathAviabilityService>();
        Workers = _bed.Scope->Resolve<Services::WorkerAviabilityService>();
        Resources = _bed.Scope->Resolve<Services::ResourceAviabilityService>();
        Combined = _bed.Scope->Resolve<Services::AviabilityService>();
        _subscriptions.Add(Workers->Changed().Subscribe([this](const Engine::Unit&) { ++WorkerChanges; }));
        _subscriptions.Add(
            Resources->Changed().Subscribe([this](const Engine::Unit&) { ++ResourceChanges; }));
        _subscriptions.Add(Combined->Changed().Subscribe([this](const Engine::Unit&) { ++CombinedChanges; }));
    }

    // Registers a new scripted worker of `type` at home.
    void Hire(EWorkerType type) { _bed.AddWorker(0.0f, 0.0f, type); }

    QueueBed _bed;
    std::shared_ptr<Services::WorkerAviabilityService> Workers;
    std::shared_ptr<Services::ResourceAviabilityService> Resources;
    std::shared_ptr<Services::AviabilityService> Combined;
    int WorkerChanges = 0;
    int ResourceChanges = 0;
    int CombinedChanges = 0;

private:
    Engine::CompositeDisposable _subscriptions;
};

TEST_F(AviabilityTest, AStateChangeKeepsTheWorkerAnswerAndRenewsTheResourceAnswer)
{
    ForwardStateController& rubble = AddObject("rubble");
    Start({{}, {{2, EResourceType::Food}}});
    EXPECT_FALSE(Workers->IsAvailable(rubble));
    EXPECT_TRUE(Resources->IsAvailable(rubble));

    Hire(EWorkerType::Standard);
    EXPECT_TRUE(Workers->IsAvailable(rubble));
    EXPECT_EQ(WorkerChanges, 1);

    // s1 wants a Morvath the level lacks and more food than the stock holds.
    rubble.SetState(1);
    EXPECT_TRUE(Workers->IsAvailable(rubble));
    EXPECT_FALSE(Resources->IsAvailable(rubble));
    EXPECT_EQ(WorkerChanges, 1);
    EXPECT_EQ(ResourceChanges, 1);

    // Any change of the crew asks again, whoever joined.
    Hire(EWorkerType::Standard);
    EXPECT_FALSE(Workers->IsAvailable(rubble));
    Hire(EWorkerType::Morvath);
    EXPECT_TRUE(Workers->IsAvailable(rubble));

    _bed.Stock->Push(Resource{1, EResourceType::Food});
    EXPECT_TRUE(Resources->IsAvailable(rubble));
    _bed.Stock->Pull(Resource{1, EResourceType::Food});
    EXPECT_FALSE(Resources->IsAvailable(rubble));
    EXPECT_EQ(WorkerChanges, 3);
    EXPECT_EQ(ResourceChanges, 3);
}

TEST_F(AviabilityTest, ControllersOnInactiveObjectsHaveNoAnswerAndReadAsAvailable)
{
    ForwardStateController& shown = AddObject("shown");
    ForwardStateController& hidden = AddObject("hidden");
    hidden.GetSceneObject().SetActive(false);
    // Both open in a state as demanding as their second.
    for (ForwardStateController* controller : {&shown, &hidden})
    {
        QueueBed::State(*controller, 0).WorkerType = EWorkerType::Morvath;
        QueueBed::State(*controller, 0).RequireResources = {{3, EResourceType::Food}};
    }
    Start();
    // The controllers load their first state after the answer services started, and a state
    // change is answered for the hidden controller too; the next whole recomputation passes over
    // it again.
    _bed.Stock->Push(Resource{1, EResourceType::Water});
    EXPECT_FALSE(Workers->IsAvailable(shown));
    EXPECT_FALSE(Resources->IsAvailable(shown));
    EXPECT_TRUE(Workers->IsAvailable(hidden));
    EXPECT_TRUE(Resources->IsAvailable(hidden));

    hidden.SetState(1);
    EXPECT_FALSE(Resources->IsAvailable(hidden));
    Hire(EWorkerType::Standard);
    _bed.Stock->Push(Resource{1, EResourceType::Water});
    EXPECT_TRUE(Workers->IsAvailable(hidden));
    EXPECT_TRUE(Resources->IsAvailable(hidden));

    // Once shown, the next recomputations answer for it, and forget it again when it hides.
    hidden.GetSceneObject().SetActive(true);
    Hire(EWorkerType::Standard);
    EXPECT_FALSE(Workers->IsAvailable(hidden));
    hidden.GetSceneObject().SetActive(false);
    Hire(EWorkerType::Standard);
    EXPECT_TRUE(Workers->IsAvailable(hidden));
}

// home - gate - end: a rubble on the gate, a chest blocking the end; the chest's first state asks for
// a standard worker, a road that is not blocked and {Food 2}.
TEST_F(AviabilityTest, AnswersWorkersThenThePathThenTheStock)
{
    _bed.AddRoad({"home", "gate", "end"});
    ForwardStateController& rubble = _bed.AddRubble("rubble", "gate");
    ForwardStateController& chest = _bed.AddTarget("chest", "end", {EPathStatus::Blocked, EPathStatus::Free});
    auto& first = QueueBed::State(chest, 0);
    first.RequireResources = {{2, EResourceType::Food}};
    // Asks for a Morvath, whom the level lacks at first, and {Water 1}, with a path requirement
    // out of range: reading that throws, so every recomputation that gets past the workers shows.
    ForwardStateController& probe = AddObject("probe");
    auto morvath = std::make_shared<Entities::StateController::States::StateWorkerRequirement>();
    morvath->WorkerType = EWorkerType::Morvath;
    auto water = std::make_shared<Entities::StateController::States::StateResourceRequirement>();
    water->Resources = Services::Resources{{EResourceType::Water, 1}};
    QueueBed::State(probe, 0).ScriptedRequirements = ScriptedState::Requirements{morvath, water};
    QueueBed::State(probe, 0).PathRequire = static_cast<EStatePathRequire>(7);
    Start();
    EXPECT_FALSE(Combined->IsAvailable(chest));

    Hire(EWorkerType::Standard);
    ASSERT_EQ(_bed.PathOf(chest), EPathState::Blocked);
    EXPECT_FALSE(Combined->IsAvailable(chest));

    ASSERT_EQ(_bed.Tasks->TryAddTask(QueueBed::Target(rubble), false).Result,
              Services::TaskAddResult::ETaskAddResult::Success);
    ASSERT_EQ(_bed.PathOf(chest), EPathState::InTime);
    EXPECT_FALSE(Combined->IsAvailable(chest));
    _bed.Stock->Push(Resource{2, EResourceType::Food});
    EXPECT_TRUE(Combined->IsAvailable(chest));
    // One recomputation for each report of the three services behind it.
    EXPECT_EQ(CombinedChanges, 4);

    const struct
    {
        EStatePathRequire Require;
        bool Expected;
    } rows[]{{EStatePathRequire::Direct, false},
             {EStatePathRequire::Any, true},
             {EStatePathRequire::NotBlocked, true}};
    for (const auto& row : rows)
    {
        first.PathRequire = row.Require;
        _bed.Stock->Push(Resource{0, EResourceType::Food});
        EXPECT_EQ(Combined->IsAvailable(chest), row.Expected) << static_cast<int>(row.Require);
    }

    // With its Morvath the probe gets past the workers to its path, though the stock lacks its
    // water: the recomputation fails as a whole and the last answers stay.
    EXPECT_THROW(Hire(EWorkerType::Morvath), Engine::ArgumentOutOfRangeException);
    EXPECT_TRUE(Workers->IsAvailable(probe));
    EXPECT_FALSE(Resources->IsAvailable(probe));
    EXPECT_TRUE(Combined->IsAvailable(chest));
    EXPECT_FALSE(Combined->IsAvailable(probe));
}

TEST_F(AviabilityTest, CombinedAnswersSkipControllersOnInactiveObjects)
{
    ForwardStateController& shown = AddObject("shown");
    ForwardStateController& hidden = AddObject("hidden");
    hidden.GetSceneObject().SetActive(false);
    // Standing on no way point, they read Blocked: only the workers decide.
    for (ForwardStateController* controller : {&shown, &hidden})
    {
        QueueBed::State(*controller, 0).PathRequire = EStatePathRequire::Any;
    }
    Start();
    EXPECT_FALSE(Combined->IsAvailable(shown));
    EXPECT_TRUE(Combined->IsAvailable(hidden));

    // Shown, it is answered from the next recomputation on, by the worker answer it then has.
    hidden.GetSceneObject().SetActive(true);
    Hire(EWorkerType::Morvath);
    EXPECT_FALSE(Combined->IsAvailable(hidden));
    Hire(EWorkerType::Standard);
    EXPECT_TRUE(Combined->IsAvailable(hidden));
    EXPECT_TRUE(Combined->IsAvailable(shown));
}

}  // namespace
}  // namespace Quorvane::Testing
