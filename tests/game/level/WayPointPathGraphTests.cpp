#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DebugLines.h"
#include "game/level/PathSearchCache.h"
#include "game/level/WayPointPathGraph.h"
#include "tests/game/level/WayPointBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::EPathResult;
using Services::WayPointPathGraph;
using Strings = std::vector<std::string>;

struct Place
{
    std::string Name;
    float X, Y;
};

// The points S, E and the middle ones, in the given order (their graph order), S and E each
// linked to every middle point.
void AddWays(WayPointBed& bed, const std::vector<Place>& points)
{
    for (const Place& point : points)
    {
        bed.AddPoint(point.Name, point.X, point.Y);
    }
    for (const Place& point : points)
    {
        if (point.Name != "S" && point.Name != "E")
        {
            bed.Link("S", point.Name);
            bed.Link(point.Name, "E");
        }
    }
}

// S (0, 0), X (0, 1), Y (9, 0), E (10, 0), links S–X, S–Y, X–E, Y–E.
void AddSquare(WayPointBed& bed)
{
    AddWays(bed, {{"S", 0, 0}, {"X", 0, 1}, {"Y", 9, 0}, {"E", 10, 0}});
}

// S (0, 0), B (0, 1), F (110, 0), E (111, 0): the way by B is the shorter walk and the way by F
// the cheaper one once B holds an object.
void AddDetour(WayPointBed& bed)
{
    AddWays(bed, {{"S", 0, 0}, {"B", 0, 1}, {"F", 110, 0}, {"E", 111, 0}});
}

class SquareGraphTest : public ::testing::Test
{
protected:
    SquareGraphTest() { AddSquare(_bed); }

    std::vector<std::int32_t> Values() const
    {
        const auto values = _bed.Graph.GetSearchValues();
        return {values.begin(), values.end()};
    }

    WayPointBed _bed;
};

TEST_F(SquareGraphTest, CollectsBySteepestDescentAndAnAttachedObjectMakesItsPointExpensive)
{
    WayPointPathGraph& graph = _bed.Start();
    const auto free = graph.SearchPath(&_bed.Point("S"), &_bed.Point("E"));
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{0, 101, 901, 1002}));
    // X has the smaller value next to E, although S, Y, E is the cheaper route.
    EXPECT_EQ(free.Result(), EPathResult::Success);
    EXPECT_EQ(WayPointBed::Names(free), (Strings{"S", "X", "E"}));
    EXPECT_FLOAT_EQ(free.GetLengthInUnits(), 1.0f + 10.049875f);

    WayPointBed withObject;
    AddSquare(withObject);
    withObject.Attach("X", "rock");
    const auto around = withObject.Start().SearchPath(0, 3);
    const auto values = withObject.Graph.GetSearchValues();
    EXPECT_EQ((std::vector<std::int32_t>(values.begin(), values.end())),
              (std::vector<std::int32_t>{0, 10101, 901, 1002}));
    EXPECT_EQ(around.Result(), EPathResult::Success);
    EXPECT_EQ(WayPointBed::Names(around), (Strings{"S", "Y", "E"}));
}

TEST_F(SquareGraphTest, ASecondSearchAfterAnAttachRecomputesAndEveryChangeIsAnnounced)
{
    WayPointPathGraph& graph = _bed.Start();
    int changes = 0;
    auto counting = graph.PathChanged().Subscribe([&](const Engine::Unit&) { ++changes; });

    const auto first = graph.SearchPath(0, 3);
    // The cache hands every caller the same arrays.
    EXPECT_EQ(graph.SearchPath(0, 3).WayPoints().data(), first.WayPoints().data());
    // A new worker announces itself without forgetting computed paths.
    graph.TriggerPathChanged();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(graph.SearchPath(0, 3).WayPoints().data(), first.WayPoints().data());

    Engine::SceneObject& rock = _bed.AddObject("rock", _bed.Point("X").GetTransform().GetPosition());
    graph.RuntimeAttachObject(rock);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(graph.GetWayPointForConnectedSceneObject(rock), &_bed.Point("X"));
    EXPECT_EQ(WayPointBed::Names(graph.SearchPath(0, 3)), (Strings{"S", "Y", "E"}));
    // The earlier result is the caller's own and stays as it was.
    EXPECT_EQ(WayPointBed::Names(first), (Strings{"S", "X", "E"}));

    // Held by two points, it is detached from both, one announcement each.
    _bed.Point("Y").AddConnection(rock);
    graph.RuntimeDetachObject(rock);
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(graph.GetAllWayPointsForConnectedSceneObject(rock).empty());
    EXPECT_EQ(graph.GetWayPointForConnectedSceneObject(rock), nullptr);
    EXPECT_EQ(WayPointBed::Names(graph.SearchPath(0, 3)), (Strings{"S", "X", "E"}));
    // Detaching what no point holds changes nothing.
    graph.RuntimeDetachObject(rock);
    EXPECT_EQ(changes, 4);
}

TEST_F(SquareGraphTest, AListenerAskingDuringADetachIsNeverToldOfAPointThatNoLongerHoldsTheObject)
{
    WayPointPathGraph& graph = _bed.Start();
    Engine::SceneObject& log = _bed.Attach("X", "log");
    _bed.Point("Y").AddConnection(log);
    ASSERT_EQ(graph.GetWayPointForConnectedSceneObject(log), &_bed.Point("X"));
    std::vector<Services::WayPoint*> heard;
    auto asking = graph.PathChanged().Subscribe(
        [&](const Engine::Unit&) { heard.push_back(graph.GetWayPointForConnectedSceneObject(log)); });

    graph.RuntimeDetachObject(log);

    EXPECT_EQ(heard, (std::vector<Services::WayPoint*>{&_bed.Point("Y"), nullptr}));
}

// A chain A, B, C, D, E along x with a log on C.
TEST(WayPointPathGraphTest, DrawsEachNewlyComputedPathWhileItsDebugFlagIsOn)
{
    WayPointBed bed;
    bed.AddRoad({"A", "B", "C", "D", "E"});
    bed.Attach("C", "log");
    Engine::DebugLines& lines = bed.Runtime.GetDebugLines();
    WayPointPathGraph& graph = bed.Start();
    graph.SearchPath(0, 2);
    EXPECT_TRUE(lines.GetLines().empty());

    graph.DebugDraw = true;
    graph.SearchPath(0, 4);
    const auto drawn = lines.GetLines();
    const Engine::Color red{1, 0, 0}, green{0, 1, 0};
    ASSERT_EQ(drawn.size(), 4u);
    // Green up to the segment that starts at C, red from there on, D onwards included.
    EXPECT_EQ(drawn[0].LineColor, green);
    EXPECT_EQ(drawn[1].LineColor, green);
    EXPECT_EQ(drawn[2].LineColor, red);
    EXPECT_EQ(drawn[3].LineColor, red);
    EXPECT_EQ(drawn[2].Start, bed.Point("C").GetTransform().GetPosition());
    EXPECT_EQ(drawn[2].End, bed.Point("D").GetTransform().GetPosition());
    EXPECT_FLOAT_EQ(drawn[0].Duration, 3.0f);

    // A path taken from the cache was drawn when it was computed.
    graph.SearchPath(0, 4);
    EXPECT_EQ(lines.GetLines().size(), 4u);
    bed.Runtime.Step(WayPointBed::Frame, 181);
    EXPECT_TRUE(lines.GetLines().empty());
}

TEST(WayPointPathGraphTest, APathThatMustPassAttachedPointsIsBlockedByThemFromTheEndTowardsTheStart)
{
    WayPointBed bed;
    bed.AddRoad({"S", "A", "B", "E"});
    bed.Attach("A", "tree");
    bed.Attach("A", "stump");
    bed.Attach("B", "rubble");
    bed.Attach("S", "home");
    bed.Attach("E", "shed");
    WayPointPathGraph& graph = bed.Start();

    const auto blocked = graph.SearchPath(0, 3);
    EXPECT_EQ(blocked.Result(), EPathResult::Blocked);
    EXPECT_EQ(WayPointBed::Names(blocked), (Strings{"S", "A", "B", "E"}));
    EXPECT_EQ(WayPointBed::BlockerNames(blocked), (Strings{"rubble", "tree", "stump"}));
    EXPECT_FLOAT_EQ(blocked.GetLengthInUnits(), 3.0f);
    // Objects on the two ends never block.
    EXPECT_EQ(graph.SearchPath(0, 1).Result(), EPathResult::Success);
    EXPECT_EQ(graph.SearchPath(3, 2).Result(), EPathResult::Success);
}

TEST(WayPointPathGraphTest, EqualNeighbourValuesCollectThroughTheLowerIndex)
{
    // A and B are both 101 from S and lead to E at the same cost.
    const Place s{"S", 0, 0}, a{"A", 0, 1}, b{"B", 0, -1}, e{"E", 1, 0};
    for (const std::vector<Place>& order : {std::vector<Place>{s, a, b, e}, std::vector<Place>{s, b, a, e}})
    {
        WayPointBed bed;
        AddWays(bed, order);
        const auto path = bed.Start().SearchPath(bed.Index("S"), bed.Index("E"));
        EXPECT_EQ(WayPointBed::Names(path), (Strings{"S", order[1].Name, "E"}));
    }
}

TEST(WayPointPathGraphTest, EnteringAPointCostsItsDistanceRoundedHalvesToEvenWithoutAFusedMultiplyAdd)
{
    struct Case
    {
        float X, Y;
        std::int32_t Value;
    };
    const Case cases[]{
        {0.125f, 0, 13},  // 12.5 rounds to 12
        {0.375f, 0, 39},  // 37.5 rounds to 38
        {0.625f, 0, 63},  // 62.5 rounds to 62
        // 100 × the distance is 2304.5 in single precision, 2304.50024 with x² + y² fused into
        // one multiply-add: 2304 + 1 only when neither rounding rule nor contraction differs.
        {13.2f, 18.89f, 2305},
        {27.58f, 29.13f, 4012},  // 4011.49976 as written, 4011.50024 fused
    };
    for (const Case& entry : cases)
    {
        WayPointBed bed;
        bed.AddPoint("S", 0, 0);
        bed.AddPoint("E", entry.X, entry.Y);
        bed.Link("S", "E");
        bed.Start().SearchPath(0, 1);
        EXPECT_EQ(bed.Graph.GetSearchValues()[1], entry.Value) << entry.X << ", " << entry.Y;
    }
}

TEST(WayPointPathGraphTest, TheNearestPointIsTheLaterOnEqualDistancesAndTheFreeOneSkipsHeldPoints)
{
    WayPointBed bed;
    bed.AddPoint("A", 0, 0);
    bed.AddPoint("B", 2, 0);
    bed.AddPoint("C", 2, 2);
    bed.Attach("B", "crate");
    WayPointPathGraph& graph = bed.Start();

    EXPECT_EQ(graph.GetNearestWayPoint({1, 0, 0}), &bed.Point("B"));
    EXPECT_EQ(graph.GetNearestWayPoint({-1, 0, 5}), &bed.Point("A"));
    EXPECT_EQ(graph.GetNearestFreeWayPoint({1.8f, 0, 0}), &bed.Point("A"));
    EXPECT_EQ(graph.GetNearestFreeWayPoint({1, 1, 0}), &bed.Point("C"));

    WayPointBed empty;
    EXPECT_EQ(empty.Start().GetNearestWayPoint({0, 0, 0}), nullptr);
    EXPECT_EQ(empty.Graph.SearchPath(Engine::Vector3{0, 0, 0}, Engine::Vector3{1, 0, 0}).Result(),
              EPathResult::Failed);
}

TEST(WayPointPathGraphTest, ObjectEndsUseTheirPointOrTheNearestWhilePositionToObjectNeedsAHolder)
{
    WayPointBed bed;
    bed.AddPoint("A", 0, 0);
    bed.AddPoint("B", 4, 0);
    bed.Link("A", "B");
    Engine::SceneObject& home = bed.Attach("A", "home");
    Engine::SceneObject& well = bed.Attach("A", "well");
    Engine::SceneObject& stray = bed.AddObject("stray", {3.5f, 1, 0});
    WayPointPathGraph& graph = bed.Start();

    const auto shared = graph.SearchPath(home, well);
    EXPECT_EQ(shared.Result(), EPathResult::Success);
    EXPECT_EQ(WayPointBed::Names(shared), (Strings{"A"}));
    EXPECT_FLOAT_EQ(shared.GetLengthInUnits(), 0.0f);

    EXPECT_EQ(WayPointBed::Names(graph.SearchPath(home, stray)), (Strings{"A", "B"}));
    const auto toStray = graph.SearchPath(Engine::Vector3{0, 0, 0}, stray);
    EXPECT_EQ(toStray.Result(), EPathResult::Failed);
    EXPECT_TRUE(toStray.WayPoints().empty());
    EXPECT_TRUE(toStray.WorldPoints().empty());
    EXPECT_EQ(WayPointBed::Names(graph.SearchPath(Engine::Vector3{4, 0, 0}, home)), (Strings{"B", "A"}));
}

TEST(WayPointPathGraphTest, StartsWithItsActivePointsInHierarchyOrderLinkedBothWaysOnTheGround)
{
    WayPointBed bed;
    Services::WayPoint& a = bed.AddPoint("A", 0, 0);
    Services::WayPoint& b = bed.AddPoint("B", 1, 0);
    b.GetTransform().SetPosition({1, 0, 7});
    Engine::SceneObject& group = bed.Graph.GetSceneObject().CreateChild("group");
    Services::WayPoint& inner = group.CreateChild("inner").AddComponent<Services::WayPoint>();
    Services::WayPoint& hidden = bed.AddPoint("hidden", 2, 0);
    hidden.GetSceneObject().SetActive(false);
    Services::WayPoint& c = bed.AddPoint("C", 3, 0);
    bed.Link("A", "B");
    c.AddConnection(hidden);
    hidden.AddConnection(a);
    int announced = 0;
    auto counting = bed.Graph.PathChanged().Subscribe([&](const Engine::Unit&) { ++announced; });

    WayPointPathGraph& graph = bed.Start();

    EXPECT_EQ(graph.GetAllWayPoints(), (std::vector<Engine::Ref<Services::WayPoint>>{&a, &b, &inner, &c}));
    EXPECT_EQ(graph.GetWayPointIndex(&hidden), -1);
    EXPECT_EQ(graph.GetWayPointByIndex(4), nullptr);
    EXPECT_TRUE(b.IsLinked(a));
    EXPECT_FLOAT_EQ(b.GetTransform().GetPosition().Z, 0.0f);
    // The inactive point takes no part, so C reaches nothing.
    EXPECT_EQ(graph.SearchPath(&c, &a).Result(), EPathResult::Failed);
    EXPECT_EQ(graph.SearchPath(&a, &hidden).Result(), EPathResult::Failed);
    EXPECT_EQ(announced, 1);
}

TEST(WayPointPathGraphTest, AGraphStartedBeforeItsSceneIsActiveTakesThePointsActiveWithinIt)
{
    WayPointBed bed;
    Services::WayPoint& a = bed.AddPoint("A", 0, 0);
    Services::WayPoint& b = bed.AddPoint("B", 1, 0);
    bed.AddPoint("hidden", 2, 0).GetSceneObject().SetActive(false);
    bed.Link("A", "B");
    // The level scope starts the graph as its scene is activated, before the graph's root is.
    bed.Level.SetActive(false);

    WayPointPathGraph& graph = bed.Start();

    EXPECT_EQ(graph.GetAllWayPoints(), (std::vector<Engine::Ref<Services::WayPoint>>{&a, &b}));
    EXPECT_EQ(graph.SearchPath(&a, &b).Result(), EPathResult::Success);
}

TEST(WayPointPathGraphTest, ADescentThroughABlockerBesideAFreeCheapestRouteIsSuccessAlongThatRoute)
{
    WayPointBed bed;
    AddDetour(bed);
    bed.Attach("B", "rock");
    WayPointPathGraph& graph = bed.Start();

    const auto path = graph.SearchPath(0, 3);
    // The descent from E goes to B (10101), below F (11001), and B's rock would block it.
    EXPECT_LT(graph.GetSearchValues()[1], graph.GetSearchValues()[2]);
    EXPECT_EQ(path.Result(), EPathResult::Success);
    EXPECT_EQ(WayPointBed::Names(path), (Strings{"S", "F", "E"}));

    // Equal free routes: the first linked point, in ascending index, that gave E its cost.
    const Place s{"S", 0, 0}, b{"B", 0, 1}, f1{"F1", 110, 0.5f}, f2{"F2", 110, -0.5f}, e{"E", 111, 0};
    for (const std::vector<Place>& order :
         {std::vector<Place>{s, b, f1, f2, e}, std::vector<Place>{s, b, f2, f1, e}})
    {
        WayPointBed twoWays;
        AddWays(twoWays, order);
        twoWays.Attach("B", "rock");
        const auto route = twoWays.Start().SearchPath(twoWays.Index("S"), twoWays.Index("E"));
        EXPECT_EQ(WayPointBed::Names(route), (Strings{"S", order[2].Name, "E"}));
    }

    // With the other way held too, the path stays the blocked descent.
    WayPointBed bothHeld;
    AddDetour(bothHeld);
    bothHeld.Attach("B", "rock");
    bothHeld.Attach("F", "log");
    const auto held = bothHeld.Start().SearchPath(0, 3);
    EXPECT_EQ(held.Result(), EPathResult::Blocked);
    EXPECT_EQ(WayPointBed::Names(held), (Strings{"S", "B", "E"}));
    EXPECT_EQ(WayPointBed::BlockerNames(held), (Strings{"rock"}));
}

TEST(PathSearchCacheTest, KeysAreTheSmallGraphKeysBelowTenThousandPointsAndNeverCollideAbove)
{
    Services::PathSearchCache cache;
    cache.SetPointCount(9999);
    EXPECT_EQ(cache.GetCacheKey(0, 0), 0);
    EXPECT_EQ(cache.GetCacheKey(3, 7), 30007);
    EXPECT_EQ(cache.GetCacheKey(9998, 9998), 99989998);
    cache.SetPointCount(10001);
    EXPECT_NE(cache.GetCacheKey(1, 0), cache.GetCacheKey(0, 10000));
    EXPECT_EQ(cache.GetCacheKey(10000, 10000), 10000LL * 10001 + 10000);
}

// Past 10000 points the pair (0, 10000) and the pair (1, 0) shared one key as from × 10000 + to:
// the second search answered with the first one's path.
TEST(WayPointPathGraphTest, ALongChainPastTenThousandPointsKeepsEveryPairsOwnPath)
{
    WayPointBed bed;
    constexpr int Count = 10001;
    Strings names;
    for (int i = 0; i < Count; ++i)
    {
        names.push_back(std::to_string(i));
    }
    bed.AddRoad(names);
    WayPointPathGraph& graph = bed.Start();

    EXPECT_EQ(graph.SearchPath(0, Count - 1).WayPoints().size(), static_cast<std::size_t>(Count));
    EXPECT_EQ(WayPointBed::Names(graph.SearchPath(1, 0)), (Strings{"1", "0"}));
}

TEST(WayPointPathGraphTest, AttachingToAnEmptyGraphIsAnErrorThatChangesNothing)
{
    WayPointBed bed;
    WayPointPathGraph& graph = bed.Start();
    Engine::SceneObject& crate = bed.AddObject("crate", {0, 0, 0});
    Engine::ScopedLogCapture log;
    int announced = 0;
    auto counting = graph.PathChanged().Subscribe([&](const Engine::Unit&) { ++announced; });

    graph.RuntimeAttachObject(crate);

    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "No way point to attach /Level/crate to"));
    EXPECT_EQ(announced, 0);
}

}  // namespace
}  // namespace Quorvane::Testing
