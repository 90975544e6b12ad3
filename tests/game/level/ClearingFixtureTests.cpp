/*
 * Loads the clearing scene through ClearingBed and checks the ground the other clearing tests
 * stand on, so that a broken layout shows up here first. One test goes from names to task targets,
 * starting stock and way points, and ends with path searches whose result and blockers are
 * compared with a table. The other adds two scripted workers and asks the level's worker registry
 * about them. Each test builds its own bed, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "game/entities/ObjectService.h"
#include "game/level/GoalService.h"
#include "game/level/ResourceService.h"
#include "game/level/WayPointPathGraph.h"
#include "tests/game/level/ClearingBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::EPathResult;
using Services::EWorkerType;

// Keeps the order of the path's own list, so callers compare order as well as content. A reference
// whose object no longer exists becomes "(gone)" instead of being dereferenced, and the comparison
// then fails with a readable name.
std::vector<std::string> BlockerNames(const Services::WayPointsPathSearchResult& path)
{
    std::vector<std::string> names;
    for (const Engine::Ref<Engine::SceneObject>& blocker : path.Blockers())
    {
        names.push_back(blocker ? blocker->GetName() : "(gone)");
    }
    return names;
}

// The clearing loads into a built level scope without an error, its two interactive objects in
// their first states blocking their own way points, the stock at its authored start, and its roads
// blocked where its layout says.
TEST(ClearingFixtureTest, TheClearingStandsAsItsLayoutSays)
{
    // Must be created before the bed: the errors checked at the end of the test include those
    // logged while the scene loads.
    Engine::ScopedLogCapture log;
    ClearingBed bed;

    for (const char* name :
         {"home", "rock", "rubble", "tree", "worker-place-1", "worker-place-2", "wp-home", "wp-yard",
          "wp-rest-1", "wp-rest-2", "wp-gate", "wp-fork", "wp-grove", "wp-ledge", "wp-pool"})
    {
        // Object throws for an unknown name; catching that here lets the loop go on and report
        // every missing object in one run.
        EXPECT_NO_THROW(bed.Object(name)) << name;
    }
    std::vector<std::string> targets;
    for (Services::ITaskTarget* target : bed.Resolve<Entities::ObjectService>()->GetAllTaskTargets())
    {
        targets.push_back(target->GetSceneObject().GetName());
    }
    // The rock is absent because it is no task target; the order of the two names is compared too.
    EXPECT_EQ(targets, (std::vector<std::string>{"rubble", "tree"}));
    EXPECT_EQ(bed.Rubble().GetCurrentStateIndex(), 0);
    EXPECT_EQ(bed.Tree().GetCurrentStateIndex(), 0);
    EXPECT_EQ(bed.Resolve<Services::ResourceService>()->GetResourcesCopy().ToString(), "Food=5,Materials=0");

    const auto graph = bed.Resolve<Services::WayPointPathGraph>();
    EXPECT_EQ(graph->GetAllWayPoints().size(), 9u);
    for (const auto& [object, point] : std::vector<std::pair<std::string, std::string>>{
             {"home", "wp-home"}, {"rock", "wp-ledge"}, {"rubble", "wp-gate"}, {"tree", "wp-grove"}})
    {
        // Compares addresses, so the graph must return the very component that the scene object
        // carries.
        EXPECT_EQ(graph->GetWayPointForConnectedSceneObject(bed.Object(object)), &bed.Point(point)) << object;
    }
    for (const char* free : {"wp-rest-1", "wp-rest-2"})
    {
        // The worker places stand on these points, yet must not count as connected objects.
        EXPECT_EQ(bed.Point(free).GetConnectedSceneObjectsCount(), 0) << free;
    }

    struct Road
    {
        const char* From;
        const char* To;
        EPathResult Result;
        std::vector<std::string> Blockers;
    };
    // A blocker on the destination itself does not count: wp-gate is reached although the rubble
    // stands on it, and the road to wp-grove names the rubble but not the tree.
    for (const Road& road : std::vector<Road>{
             {"wp-home", "wp-rest-1", EPathResult::Success, {}},
             {"wp-home", "wp-gate", EPathResult::Success, {}},
             {"wp-home", "wp-grove", EPathResult::Blocked, {"rubble"}},
             {"wp-fork", "wp-pool", EPathResult::Blocked, {"rock"}},
             // The blockers are collected from the end back.
             {"wp-home", "wp-pool", EPathResult::Blocked, {"rock", "rubble"}},
         })
    {
        SCOPED_TRACE(std::string(road.From) + " to " + road.To);
        const auto path = graph->SearchPath(&bed.Point(road.From), &bed.Point(road.To));
        EXPECT_EQ(path.Result(), road.Result);
        EXPECT_EQ(BlockerNames(path), road.Blockers);
    }
    // The tree itself, as the player's target, sits behind the rubble alone.
    const auto toTree = graph->SearchPath(bed.Object("home"), bed.Object("tree"));
    EXPECT_EQ(toTree.Result(), EPathResult::Blocked);
    EXPECT_EQ(BlockerNames(toTree), std::vector<std::string>{"rubble"});

    for (const auto& entry : log->Entries())
    {
        EXPECT_NE(entry.Level, Engine::ELogLevel::Error) << entry.Message;
    }
}

// Workers added at the two places stand there, register with the level's registry in order and
// are found from home.
TEST(ClearingFixtureTest, WorkersAddedAtTheirPlacesRegisterWithTheLevel)
{
    ClearingBed bed;
    const auto registry = bed.Resolve<Services::WorkerService>();
    // With nobody registered the answer is false even for 0.
    EXPECT_FALSE(registry->HasWorkers(EWorkerType::Standard, 0));

    ScriptedWorker& first = bed.AddWorker("worker-place-1");
    ScriptedWorker& second = bed.AddWorker("worker-place-2");
    bed.Frame(2);

    EXPECT_EQ(first.GetSceneObject().GetTransform().GetPosition(),
              bed.Object("worker-place-1").GetTransform().GetPosition());
    EXPECT_EQ(second.GetStartPosition(), bed.Object("worker-place-2").GetTransform().GetPosition());
    EXPECT_TRUE(registry->HasWorkers(EWorkerType::Standard, 2));
    // Indices start at 0 and follow the order of the AddWorker calls.
    EXPECT_EQ(registry->GetWorkerIndex(first), 0);
    EXPECT_EQ(registry->GetWorkerIndex(second), 1);
    EXPECT_EQ(registry->GetNearestFreeWorker(EWorkerType::Standard, bed.Object("home")), &first);
}

}  // namespace
}  // namespace Quorvane::Testing
