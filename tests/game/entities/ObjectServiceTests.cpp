/*
 * Checks the service that answers a level's queries for controllers, goals and task targets. Each
 * test lays out its scene objects first and then calls BuildLevel, which builds a container over
 * that scene and returns the service. The answers are compared by key or by address, and since a
 * controller's key is its object's name, the expected lists spell out the scene order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"
#include "framework/core/SceneAutoInjector.h"
#include "game/entities/IStateController.h"
#include "game/entities/ObjectService.h"
#include "tests/game/entities/KeyedController.h"

namespace Quorvane::Entities
{
namespace
{

// A level object's controller, keyed by its object's name.
class TestController final : public Testing::KeyedController
{
};

// Adds a controller keyed by the object's name.
void AddController(Engine::SceneObject& object)
{
    object.AddComponent<TestController>().Guid = object.GetName();
}

// A task target beside a controller, as a level's work sites are.
class TestTarget final : public Core::CoreComponent, public Services::ITaskTarget
{
public:
    // An object that carries this target needs a TestController as well, because the lookup is
    // made at each call and its result is dereferenced.
    StateController::IStateController& GetStateController() override
    {
        return *GetSceneObject().GetComponent<TestController>();
    }
};

// Another marked component, which the controller queries must pass over.
class TestMarker final : public Engine::Component, public Core::IAutoInject
{
};

class ObjectServiceTest : public ::testing::Test
{
protected:
    // The level's object service over the scene as it stands now.
    std::shared_ptr<ObjectService> BuildLevel()
    {
        // The container is stored in the fixture, so it stays alive while the test uses the
        // service it resolved. A second call would replace it.
        Engine::DI::ContainerBuilder builder;
        ObjectService::Install(builder);
        Core::SceneAutoInjector::Install(builder, _scopeObject);
        _scope = builder.Build();
        return _scope->Resolve<ObjectService>();
    }

    static std::vector<std::string> Guids(const std::vector<StateController::IStateController*>& controllers)
    {
        // Comparing names in place of pointers makes a failed check print readable keys, and the
        // order is kept as the service gave it.
        std::vector<std::string> guids;
        for (const StateController::IStateController* controller : controllers)
        {
            guids.push_back(controller->GetGuid());
        }
        return guids;
    }

    // The order of these members matters: each of the first three is initialised from the one
    // before it. The container comes last and so is destroyed first, while the scene it was built
    // over still exists.
    Engine::Runtime _runtime;
    Engine::SceneManager& _scenes = _runtime.GetSceneManager();
    Engine::SceneObject& _scopeObject = _scenes.CreateObject("Level");
    std::shared_ptr<Engine::DI::IObjectResolver> _scope;
};

TEST_F(ObjectServiceTest, AnswersInSceneOrderDepthFirstWithInactiveObjects)
{
    Engine::SceneObject& farm = _scenes.CreateObject("farm");
    AddController(farm);
    Engine::SceneObject& field = farm.CreateChild("field");
    AddController(field);
    // Turning off the field also makes the well below it inactive in the scene, so both cases are
    // covered: an object switched off itself and one switched off through its parent.
    field.SetActive(false);
    AddController(field.CreateChild("well"));
    farm.CreateChild("mill").AddComponent<TestMarker>();
    AddController(farm.CreateChild("barn"));
    AddController(_scopeObject.CreateChild("gate"));

    const auto objects = BuildLevel();

    // The gate is added last but comes first, because its parent "Level" was created before the
    // farm. Then the farm is walked depth first: farm, field, the well under the field, and barn,
    // with the mill passed over since it has no controller.
    EXPECT_EQ(Guids(objects->GetAllStateControllers()),
              (std::vector<std::string>{"gate", "farm", "field", "well", "barn"}));
    EXPECT_EQ(objects->GetAll<TestMarker>().size(), 1u);
}

// Goals and task targets need no injection of their own: the level's injector keeps every
// component of the scene.
TEST_F(ObjectServiceTest, FindsGoalsAndTaskTargetsThatAreNotInjected)
{
    Engine::SceneObject& hidden = _scenes.CreateObject("hidden");
    hidden.SetActive(false);
    // The rock's own flag is untouched; only its parent is off. Its goal still has to be found,
    // after the tree's, as "Level" is the earlier root.
    Engine::SceneObject& rock = hidden.CreateChild("rock");
    AddController(rock);
    rock.AddComponent<TestTarget>();
    rock.AddComponent<Services::Goal>().Id = "rock";
    _scopeObject.CreateChild("tree").AddComponent<Services::Goal>().Id = "tree";

    const auto objects = BuildLevel();

    std::vector<std::string> goals;
    for (const Services::Goal* goal : objects->GetAllGoals())
    {
        goals.push_back(goal->Id);
    }
    EXPECT_EQ(goals, (std::vector<std::string>{"tree", "rock"}));
    ASSERT_EQ(objects->GetAllTaskTargets().size(), 1u);
    EXPECT_EQ(&objects->GetAllTaskTargets()[0]->GetStateController(), rock.GetComponent<TestController>());
}

TEST_F(ObjectServiceTest, FindsAControllerByItsKeyEvenOnAnInactiveObject)
{
    Engine::SceneObject& shed = _scenes.CreateObject("shed");
    AddController(shed);
    shed.SetActive(false);
    AddController(_scenes.CreateObject("shed-2"));

    const auto objects = BuildLevel();

    EXPECT_EQ(objects->FindByGuid("shed"), shed.GetComponent<TestController>());
    // "she" is the beginning of both keys in the scene, so a match by prefix would return a
    // controller here.
    EXPECT_EQ(objects->FindByGuid("she"), nullptr) << "keys match exactly";
}

TEST_F(ObjectServiceTest, ForgetsDestroyedControllers)
{
    Engine::SceneObject& hut = _scenes.CreateObject("hut");
    AddController(hut);
    AddController(_scenes.CreateObject("tent"));
    const auto objects = BuildLevel();

    // The service is built before the object is destroyed, so it has to drop something it already
    // knew. The step of zero seconds finishes a frame without moving time on.
    Engine::Destroy(hut);
    _runtime.Step(0.0f);

    EXPECT_EQ(Guids(objects->GetAllStateControllers()), (std::vector<std::string>{"tent"}));
    EXPECT_EQ(objects->FindByGuid("hut"), nullptr);
}

}  // namespace
}  // namespace Quorvane::Entities
