/*
 * Drives a path seeker along a five-point road, and a virtual seeker along a plain list of points,
 * and checks where each says to go next. In the first part a test sets a target, moves the walker
 * by hand and ticks the seeker, which drops the points the walker has reached. The bed's graph
 * finds the paths and reports objects attached or detached while the walk is under way. The graph
 * has to be started before a seeker is made on it, and a seeker is disposed before its bed goes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "game/level/PathSeeker.h"
#include "game/level/VirtualPathSeeker.h"
#include "tests/game/level/WayPointBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::PathSeeker;
using Services::VirtualPathSeeker;
using Services::WayPoint;
using BlockedMode = PathSeeker::EBlockedMode;
using PathMode = PathSeeker::EPathMode;

// A road of five points along x, A (0, 0) to E (4, 0), C a Skip point.
void AddRoad(WayPointBed& bed)
{
    bed.AddRoad({"A", "B", "C", "D", "E"});
    bed.Point("C").MovementMode = WayPoint::EPathPointMoveMode::Skip;
}

// Starts the bed's graph and an initialised seeker for `walker`, as the walker's scope would.
std::shared_ptr<PathSeeker> StartSeeker(WayPointBed& bed, Engine::SceneObject& walker)
{
    Services::WayPointPathGraph& graph = bed.Start();
    // Both pointers share ownership with the scene object while pointing at a part of it, so the
    // seeker keeps the whole object alive. This needs objects that are already held by a shared
    // pointer.
    auto seeker = std::make_shared<PathSeeker>(
        std::shared_ptr<Services::WayPointPathGraph>(graph.GetSceneObject().shared_from_this(), &graph),
        std::shared_ptr<Engine::Transform>(walker.shared_from_this(), &walker.GetTransform()));
    seeker->Initialize();
    return seeker;
}

// The road with a walker standing by A.
class PathSeekerTest : public ::testing::Test
{
protected:
    PathSeekerTest() { AddRoad(_bed); }
    // Runs while the bed is still whole, so the seeker is disposed before the graph and the walker
    // go.
    ~PathSeekerTest() override
    {
        if (_seeker != nullptr)
        {
            _seeker->Dispose();
        }
    }

    // Called once in a test, after any object the first search should find has been attached.
    PathSeeker& Start()
    {
        _seeker = StartSeeker(_bed, _walker);
        return *_seeker;
    }

    void WalkTo(float x, float y = 0) { _walker.GetTransform().SetPosition({x, y, 0}); }

    Engine::Vector3 At(const std::string& point) { return _bed.Point(point).GetTransform().GetPosition(); }

    WayPointBed _bed;
    // Declared after the bed it comes from, as members are initialised in that order. At 0.2 from
    // A the walker is nearest to A but not close enough to count as having reached it.
    Engine::SceneObject& _walker = _bed.AddObject("walker", {0, 0.2f, 0});
    std::shared_ptr<PathSeeker> _seeker;
};

// The first desired point is B although the walker is 0.2 away from A: the start of a path isn't
// walked to.
TEST_F(PathSeekerTest, WalksTheRoadPointByPointAndTakesEachPointsMode)
{
    PathSeeker& seeker = Start();
    seeker.SetTarget(At("E"), PathMode::Inclusive);
    EXPECT_TRUE(seeker.IsPathExists());
    EXPECT_EQ(seeker.GetDesiredPosition(), At("B"));
    EXPECT_EQ(seeker.GetTargetPosition(), At("E"));
    EXPECT_EQ(seeker.GetCurrentWaypoint(), &_bed.Point("B"));

    // Within 0.05 of B, so the tick drops B and C becomes next, bringing its own move mode.
    WalkTo(1.05f);
    seeker.Tick();
    EXPECT_EQ(seeker.GetDesiredPosition(), At("C"));
    EXPECT_EQ(seeker.GetPathPointMoveMode(), WayPoint::EPathPointMoveMode::Skip);
    for (const float x : {2.0f, 3.0f, 4.0f})
    {
        WalkTo(x);
        seeker.Tick();
    }
    // With E dropped no point is left. The desired position falls back to zero, which is also
    // where A stands, so completion has to be read from the flag. The target position still gives
    // E.
    EXPECT_TRUE(seeker.IsPathCompleted());
    EXPECT_EQ(seeker.GetDesiredPosition(), Engine::Vector3::Zero());
    EXPECT_EQ(seeker.GetCurrentWaypoint(), nullptr);
    EXPECT_EQ(seeker.GetTargetPosition(), At("E"));
}

// An exclusive path leaves out its destination. From A to B that leaves nothing to walk, so the
// target position is the walker's own; from A to D the walk ends at C.
TEST_F(PathSeekerTest, ATargetOnTheWalkersOwnPointAndATwoPointExclusiveWalkAreCompletedAtOnce)
{
    PathSeeker& seeker = Start();
    seeker.SetTarget(At("A") + Engine::Vector3{0, 0.3f, 0}, PathMode::Inclusive);
    EXPECT_TRUE(seeker.IsPathCompleted());
    EXPECT_FALSE(seeker.IsAnyPoints());

    seeker.SetTarget(At("B"), PathMode::Exclusive);
    EXPECT_TRUE(seeker.IsPathCompleted());
    EXPECT_EQ(seeker.GetTargetPosition(), _walker.GetTransform().GetPosition());

    seeker.SetTarget(At("D"), PathMode::Exclusive);
    EXPECT_EQ(seeker.GetTargetPosition(), At("C"));
}

TEST_F(PathSeekerTest, APointIsReachedOnlyCloserThanATenthInThePlane)
{
    PathSeeker& seeker = Start();
    struct Case
    {
        float Distance;
        bool Dropped;
    };
    // Standing at (1, d, 9) puts the walker d away from B in the plane, and the 9 in depth must
    // not count. At exactly 0.1 B stays next; at 0.0999 it is dropped and C follows. Each case
    // first returns to A so that the new path begins there.
    for (const Case entry : {Case{0.1f, false}, Case{0.0999f, true}})
    {
        WalkTo(0);
        seeker.SetTarget(At("C"), PathMode::Inclusive);
        _walker.GetTransform().SetPosition({1.0f, entry.Distance, 9.0f});
        seeker.Tick();
        EXPECT_EQ(seeker.GetDesiredPosition() == At("C"), entry.Dropped) << entry.Distance;
    }
}

TEST_F(PathSeekerTest, AFailedSearchIsNoPath)
{
    // It stands right where E is, but no way point holds it, and an object target is looked up by
    // the point holding it. The failure is neither an existing path nor a completed one.
    Engine::SceneObject& stray = _bed.AddObject("stray", {4, 0, 0});
    PathSeeker& seeker = Start();
    seeker.SetTarget(stray, PathMode::Inclusive);
    EXPECT_FALSE(seeker.IsPathExists());
    EXPECT_FALSE(seeker.IsPathCompleted());
    EXPECT_EQ(seeker.GetDesiredPosition(), Engine::Vector3::Zero());
    EXPECT_EQ(seeker.GetTargetPosition(), _walker.GetTransform().GetPosition());
    EXPECT_EQ(seeker.GetCurrentWaypoint(), nullptr);

    // Once held, it is a target like a point.
    _bed.Graph.RuntimeAttachObject(stray);
    seeker.SetTarget(stray, PathMode::Inclusive);
    EXPECT_EQ(seeker.GetTargetPosition(), At("E"));
}

TEST_F(PathSeekerTest, ABlockedSearchIsNoPathUnlessBlockedPathsAreAllowed)
{
    _bed.Attach("C", "rubble");
    PathSeeker& seeker = Start();
    seeker.SetTarget(At("E"), PathMode::Inclusive);
    EXPECT_FALSE(seeker.IsPathExists());
    EXPECT_EQ(seeker.GetDesiredPosition(), Engine::Vector3::Zero());

    // Changing the mode is enough to bring out the blocked path; the target isn't set again.
    seeker.SetBlockedMode(BlockedMode::Allowed);
    EXPECT_TRUE(seeker.IsPathExists());
    EXPECT_EQ(seeker.GetDesiredPosition(), At("B"));
    WalkTo(1);
    seeker.Tick();
    EXPECT_EQ(seeker.GetDesiredPosition(), At("C"));

    // A path given as positions isn't searched for, so disallowing blocked paths doesn't hide it.
    // It has no way points to report either.
    seeker.SetPath(std::vector<Engine::Vector3>{{7, 7, 0}});
    seeker.SetBlockedMode(BlockedMode::Disallowed);
    EXPECT_EQ(seeker.GetDesiredPosition(), (Engine::Vector3{7, 7, 0}));
    EXPECT_EQ(seeker.GetCurrentWaypoint(), nullptr);
}

// With the walker at A, B is next and E the destination. An object on either leaves the walk open,
// while one on C or D blocks it. A fresh bed for each case keeps the trees apart.
TEST(PathSeekerChangeTest, AChangeOfTheGraphBlocksTheWalkOnlyBetweenTheNextPointAndTheDestination)
{
    struct Case
    {
        const char* Point;
        bool Blocked;
    };
    for (const Case entry : {Case{"B", false}, Case{"E", false}, Case{"C", true}, Case{"D", true}})
    {
        WayPointBed bed;
        AddRoad(bed);
        Engine::SceneObject& walker = bed.AddObject("walker", {0, 0, 0});
        const std::shared_ptr<PathSeeker> seeker = StartSeeker(bed, walker);
        seeker->SetTarget(bed.Point("E").GetTransform().GetPosition(), PathMode::Inclusive);

        bed.Graph.RuntimeAttachObject(
            bed.AddObject("tree", bed.Point(entry.Point).GetTransform().GetPosition()));
        EXPECT_EQ(seeker->IsBecameBlocked(), entry.Blocked) << entry.Point;

        // Blocked, it stops taking points.
        walker.GetTransform().SetPosition(bed.Point("B").GetTransform().GetPosition());
        seeker->Tick();
        // Standing on B, an unblocked seeker drops it and moves on to C; a blocked one still
        // reports B.
        EXPECT_EQ(seeker->GetCurrentWaypoint() == &bed.Point("B"), entry.Blocked) << entry.Point;
        seeker->Dispose();
    }
}

// Freeing C doesn't lift the flag, since the seeker doesn't search again by itself. Setting the
// target anew or resetting does, and a reset also leaves the path completed.
TEST_F(PathSeekerTest, OnlyANewPathClearsTheBlockedFlag)
{
    PathSeeker& seeker = Start();
    seeker.SetTarget(At("E"), PathMode::Inclusive);
    _bed.Graph.RuntimeAttachObject(_bed.AddObject("tree", At("C")));
    ASSERT_TRUE(seeker.IsBecameBlocked());
    _bed.Graph.RuntimeDetachObject(*_bed.Level.FindChild("tree"));
    EXPECT_TRUE(seeker.IsBecameBlocked());

    seeker.SetTarget(At("E"), PathMode::Inclusive);
    EXPECT_FALSE(seeker.IsBecameBlocked());
    _bed.Graph.RuntimeAttachObject(_bed.AddObject("log", At("D")));
    seeker.Reset();
    EXPECT_FALSE(seeker.IsBecameBlocked());
    EXPECT_TRUE(seeker.IsPathCompleted());
}

// Way points at the given x positions along y = 0.
class VirtualPathSeekerTest : public ::testing::Test
{
protected:
    // Names the points by their index, so "0" is the first. No links are made, as the virtual
    // seeker takes the list as its path.
    std::vector<Engine::Ref<WayPoint>> Road(std::initializer_list<float> xs)
    {
        std::vector<Engine::Ref<WayPoint>> points;
        for (const float x : xs)
        {
            points.emplace_back(&_bed.AddPoint(std::to_string(points.size()), x, 0));
        }
        return points;
    }

    WayPointBed _bed;
};

// From 1.5 another 1.5 would lead to 3, so the seeker stops at 2 with distance left over and is
// completed. Afterwards a step hands back its whole length unused. Arriving with nothing left
// over, as from 10 to 11 by 1, doesn't complete the path until the next move.
TEST_F(VirtualPathSeekerTest, MovesAlongThePointsAndPassesAPointReachedExactlyOnTheNextMove)
{
    VirtualPathSeeker three(Road({0, 1, 2}));
    three.Move(1.5f);
    EXPECT_EQ(three.GetPosition(), (Engine::Vector3{1.5f, 0, 0}));
    EXPECT_FALSE(three.IsCompleted());
    three.Move(1.5f);
    EXPECT_EQ(three.GetPosition(), (Engine::Vector3{2, 0, 0}));
    EXPECT_TRUE(three.IsCompleted());
    EXPECT_FLOAT_EQ(three.Step(0.7f), 0.7f);

    VirtualPathSeeker two(Road({10, 11}));
    two.Move(1.0f);
    EXPECT_EQ(two.GetPosition(), (Engine::Vector3{11, 0, 0}));
    EXPECT_FALSE(two.IsCompleted());
    two.Move(1.0f);
    EXPECT_TRUE(two.IsCompleted());
    EXPECT_EQ(two.GetPosition(), (Engine::Vector3{11, 0, 0}));
}

// The object on the starting point doesn't count. At 1.5 the seeker is heading for the occupied
// point 2 and is still available; it stops being so once it gets there.
TEST_F(VirtualPathSeekerTest, IsAvailableWhileEveryPointItWentOnToIsFree)
{
    const auto road = Road({0, 1, 2});
    _bed.Attach("0", "home");
    _bed.Attach("2", "shed");
    VirtualPathSeeker seeker(road);
    seeker.Move(1.5f);
    EXPECT_TRUE(seeker.IsAvailable());
    seeker.Move(1.5f);
    EXPECT_FALSE(seeker.IsAvailable());

    EXPECT_THROW(VirtualPathSeeker(std::vector<Engine::Ref<WayPoint>>{}), Engine::ArgumentException);
}

}  // namespace
}  // namespace Quorvane::Testing
