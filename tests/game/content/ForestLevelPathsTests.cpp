/*
 * Loads each forest level's scene in turn, activates its root objects without the level scope, and
 * checks the way-point graph found among them. The roots are filtered first, then activated, and
 * the graph is constructed by hand before points or paths are asked of it. The point that the
 * graph ties to the home object is the origin for the path searches and the leaf count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/content/ContentBuilder.h"
#include "engine/scene/SceneManager.h"
#include "game/level/PathDebug.h"
#include "game/level/WayPointPathGraph.h"
#include "tests/game/content/ForestLevelScenes.h"

namespace Quorvane::Testing
{
namespace
{

using Services::WayPoint;

// Each forest level's way-point network as its scene authors it, started as in the level (the
// scope object stays unbuilt, so only the network runs): links both ways, every point reachable
// from the start object's point, a Skip point where the road crosses the stream, and free leaf
// points beside the start's neighbour where resting workers stand.
TEST(ForestLevelPathsTest, EachForestLevelCarriesAConnectedWayPointNetworkAroundItsStartObject)
{
    const ForestLevelSceneTypes types;
    for (const char* address : ForestLevelScenes)
    {
        SCOPED_TRACE(address);
        ForestLevelScene level(types, address);
        // The message is evaluated only when the assertion fails, so front() is not reached on an
        // empty list.
        ASSERT_TRUE(level.Errors.empty()) << level.Errors.front().ToString();
        const Engine::Content::BuiltContent& built = level.Built;
        Engine::Runtime& runtime = level.Runtime;
        Engine::Content::BuiltContent network;
        for (std::size_t i = 0; i < built.Roots.size(); ++i)
        {
            if (built.Roots[i]->GetName() != "GameplayScope")
            {
                // Roots and Active run in parallel, so both are pushed together; skipping a root
                // in just one would shift the flags of those after it.
                network.Roots.push_back(built.Roots[i]);
                network.Active.push_back(built.Active[i]);
            }
        }
        Engine::Content::ContentBuilder::Activate(network);
        auto* graph = runtime.GetSceneManager().FindObjectOfType<Services::WayPointPathGraph>();
        ASSERT_NE(graph, nullptr);
        graph->WayPointPathGraphConstruct(std::make_shared<Services::PathDebug>());

        const auto& points = graph->GetAllWayPoints();
        EXPECT_LT(points.size(), 10000u);
        for (const auto& point : points)
        {
            for (const auto& linked : point->ConnectedPoints)
            {
                EXPECT_TRUE(linked->IsLinked(*point)) << point->GetSceneObject().GetName();
            }
        }
        const auto home =
            std::find_if(network.Roots.begin(), network.Roots.end(),
                         [](const Engine::SceneObject* root) { return root->GetName() == "home"; });
        // A failed ASSERT leaves the whole test, so the end iterator is not dereferenced below and
        // the remaining levels go unchecked.
        ASSERT_NE(home, network.Roots.end());
        WayPoint* start = graph->GetWayPointForConnectedSceneObject(**home);
        ASSERT_NE(start, nullptr);
        for (const auto& point : points)
        {
            // Expects one connected object at the start and none elsewhere. The search below also
            // covers the start itself, whose path to itself must succeed.
            EXPECT_EQ(point.Get() == start ? 1 : 0, point->GetConnectedSceneObjectsCount());
            EXPECT_EQ(graph->SearchPath(start, point.Get()).Result(), Services::EPathResult::Success)
                << point->GetSceneObject().GetName();
        }
        EXPECT_EQ(std::count_if(points.begin(), points.end(),
                                [](const auto& point)
                                { return point->MovementMode == WayPoint::EPathPointMoveMode::Skip; }),
                  1);
        const WayPoint& neighbour = *start->ConnectedPoints.front();
        // Since links go both ways, a point with one link leads only back to the neighbour. Linked
        // points with 1, 1 and 3 links give 2, which passes.
        EXPECT_GE(std::count_if(neighbour.ConnectedPoints.begin(), neighbour.ConnectedPoints.end(),
                                [](const auto& point) { return point->ConnectedPoints.size() == 1; }),
                  2);
    }
}

}  // namespace
}  // namespace Quorvane::Testing
