/*
 * Checks the scope that sits on a worker's scene object: its step order, how it shares the level's
 * services while keeping its own, and what happens without a level. The second test starts a small
 * level in a WorkerBed and compares the containers of two workers by address; the third adds the
 * same components to an object outside a level.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/SceneManager.h"
#include "game/level/MovementController.h"
#include "game/level/Worker.h"
#include "game/level/WorkerService.h"
#include "game/scopes/WorkerScope.h"
#include "tests/game/level/WorkerBed.h"
#include "tests/game/scopes/ScopeOrder.h"

namespace Quorvane::Testing
{
namespace
{

using Scopes::WorkerScope;

// A worker scope's registration order as the game is designed.
const DesignedStep DesignedWorkerOrder[]{
    {"WorkerSettings"},     {"EffectsController"},   {"PathSeeker"},
    {"MovementController"}, {"WorkerAnimator"},      {"AITaskRunner"},
    {"Transform"},          {"DirectionalAnimator"}, {"Worker"},
};

// No row is marked NotBuiltYet, so all nine names must be present.
TEST(WorkerScopeTest, RegistersInTheDesignedOrder)
{
    EXPECT_EQ(StepNames(WorkerScope::Steps()), BuiltRows(DesignedWorkerOrder));
}

TEST(WorkerScopeTest, EachWorkerBuildsItsOwnScopeUnderItsLevelsScope)
{
    WorkerBed bed;
    bed.AddPoint("p0", 0.0f, 0.0f);
    bed.AddPoint("p1", 1.0f, 0.0f);
    bed.Link("p1", "p0");
    bed.AddHome("p0");
    bed.Start();
    Services::Worker& first = bed.AddWorker("first", 1.0f, 0.0f);
    Services::Worker& second = bed.AddWorker("second", 1.0f, 0.0f);

    const auto& firstScope = first.GetSceneObject().GetComponent<WorkerScope>()->Resolver();
    const auto& secondScope = second.GetSceneObject().GetComponent<WorkerScope>()->Resolver();
    // Both resolvers are dereferenced below, so a null one must end the test here.
    ASSERT_NE(firstScope, nullptr);
    ASSERT_NE(secondScope, nullptr);
    // The level's service is reached through the worker's scope as the same instance, while the
    // movement controller below differs for each worker.
    EXPECT_EQ(firstScope->Resolve<Services::WorkerService>(), bed.Get<Services::WorkerService>());
    EXPECT_NE(firstScope->Resolve<Services::MovementController>(),
              secondScope->Resolve<Services::MovementController>());
    // The container must hand out the component already on the scene object, not create a second
    // Worker.
    EXPECT_EQ(firstScope->Resolve<Services::Worker>().get(), &first);
    EXPECT_EQ(&first.GetMovementController(), firstScope->Resolve<Services::MovementController>().get());
    EXPECT_EQ(bed.Get<Services::WorkerService>()->GetAllWorkers().size(), 2u);
}

TEST(WorkerScopeTest, AScopeOutsideALevelLeavesItsWorkerUnbuilt)
{
    // The bed is never started, so the object gets its scope without a running level around it.
    WorkerBed bed;
    Engine::SceneObject& stray = bed.Runtime.GetSceneManager().CreateObject("stray");
    auto& worker = stray.AddComponent<Services::Worker>();
    EXPECT_FALSE(stray.AddComponent<WorkerScope>().IsBuilt());
    EXPECT_EQ(worker.GetStatus(), Services::Worker::EStatus::Free);
}

}  // namespace
}  // namespace Quorvane::Testing
