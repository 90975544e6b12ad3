#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/streams/CompositeDisposable.h"
#include "game/entities/ObjectService.h"
#include "game/level/ResourceAviabilityService.h"
#include "game/level/ResourceService.h"
#include "game/level/WorkerAviabilityService.h"
#include "game/level/WorkerService.h"
#include "tests/game/entities/StateControllerBed.h"
#include "tests/game/fakes/ScriptedWorker.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;
using Services::EResourceType;
using Services::EWorkerType;
using Services::Resource;
using EPathStatus = StateControllerBed::EPathStatus;

// A level with interactive objects, the worker registry and the stock, and the worker and resource
// answers over them, each answer service counting its Changed.
class WorkerAndResourceAviabilityTest : public ::testing::Test
{
protected:
    // An object with two Free states: s0 asks for one standard worker and nothing from the stock,
    // s1 for one Morvath and {Food 3}.
    ForwardStateController& AddObject(const std::string& name)
    {
        ForwardStateController& controller = _bed.AddObject(name, 2);
        StateControllerBed::StateOf(controller, 1).WorkerType = EWorkerType::Morvath;
        StateControllerBed::StateOf(controller, 1).RequireResources = {{3, EResourceType::Food}};
        return controller;
    }

    void Start(const Services::ResourceService::Settings& stock = {})
    {
        _bed.Start(
            [&stock](Engine::DI::ContainerBuilder& builder)
            {
                Entities::ObjectService::Install(builder);
                Services::WorkerService::Install(builder);
                Services::ResourceService::Install(builder, stock);
                builder.Register<Services::WorkerAviabilityService>().AsSelf();
                builder.Register<Services::ResourceAviabilityService>().AsSelf();
            });
        Registry = _bed.Scope->Resolve<Services::WorkerService>();
        Stock = _bed.Scope->Resolve<Services::ResourceService>();
        Workers = _bed.Scope->Resolve<Services::WorkerAviabilityService>();
        Resources = _bed.Scope->Resolve<Services::ResourceAviabilityService>();
        _subscriptions.Add(Workers->Changed().Subscribe([this](const Engine::Unit&) { ++WorkerChanges; }));
        _subscriptions.Add(
            Resources->Changed().Subscribe([this](const Engine::Unit&) { ++ResourceChanges; }));
    }

    // Registers a new scripted worker of `type`.
    void Hire(EWorkerType type)
    {
        ScriptedWorker& worker =
            _bed.Runtime.GetSceneManager().CreateObject("worker").AddComponent<ScriptedWorker>();
        worker.Type = type;
        Registry->RegisterWorker(worker);
    }

    StateControllerBed _bed;
    std::shared_ptr<Services::WorkerService> Registry;
    std::shared_ptr<Services::ResourceService> Stock;
    std::shared_ptr<Services::WorkerAviabilityService> Workers;
    std::shared_ptr<Services::ResourceAviabilityService> Resources;
    int WorkerChanges = 0;
    int ResourceChanges = 0;

private:
    Engine::CompositeDisposable _subscriptions;
};

TEST_F(WorkerAndResourceAviabilityTest, AStateChangeKeepsTheWorkerAnswerAndRenewsTheResourceAnswer)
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

    Stock->Push(Resource{1, EResourceType::Food});
    EXPECT_TRUE(Resources->IsAvailable(rubble));
    Stock->Pull(Resource{1, EResourceType::Food});
    EXPECT_FALSE(Resources->IsAvailable(rubble));
    EXPECT_EQ(WorkerChanges, 3);
    EXPECT_EQ(ResourceChanges, 3);
}

TEST_F(WorkerAndResourceAviabilityTest, ControllersOnInactiveObjectsHaveNoAnswerAndReadAsAvailable)
{
    ForwardStateController& shown = AddObject("shown");
    ForwardStateController& hidden = AddObject("hidden");
    hidden.GetSceneObject().SetActive(false);
    // Both open in a state as demanding as their second.
    for (ForwardStateController* controller : {&shown, &hidden})
    {
        StateControllerBed::StateOf(*controller, 0).WorkerType = EWorkerType::Morvath;
        StateControllerBed::StateOf(*controller, 0).RequireResources = {{3, EResourceType::Food}};
    }
    Start();
    // The controllers load their first state after the answer services started, and a state
    // change is answered for the hidden controller too; the next whole recomputation passes over
    // it again.
    Stock->Push(Resource{1, EResourceType::Water});
    EXPECT_FALSE(Workers->IsAvailable(shown));
    EXPECT_FALSE(Resources->IsAvailable(shown));
    EXPECT_TRUE(Workers->IsAvailable(hidden));
    EXPECT_TRUE(Resources->IsAvailable(hidden));

    hidden.SetState(1);
    EXPECT_FALSE(Resources->IsAvailable(hidden));
    Hire(EWorkerType::Standard);
    Stock->Push(Resource{1, EResourceType::Water});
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

}  // namespace
}  // namespace Quorvane::Testing
