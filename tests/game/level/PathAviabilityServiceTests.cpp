/*
 * Checks how the road from home to an obstacle is rated: Direct when nothing stands on it, InTime
 * when one thing stands on it that can be cleared, and Blocked otherwise. A test lays a road, puts
 * obstacles on its points and starts the bed, after which the ratings are read and the graph or
 * the task queue is changed. Such a change makes the service rate the roads anew and announce it,
 * which the tests count from after the start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/level/WayPointPathGraph.h"
#include "tests/game/level/QueueBed.h"

namespace Quorvane::Testing
{
namespace
{

using EPathState = QueueBed::EPathState;
using EPathStatus = QueueBed::EPathStatus;
using Services::EWorkerType;

// What stands on one inner point of the road from home to the target.
enum class EBlocker
{
    // Counts as clearable without any task, unlike a rubble.
    Rock,
    // A rubble that a queued task will clear.
    QueuedRubble,
    // A rubble without a task.
    Rubble,
    // A rubble with a task whose next state blocks as well.
    QueuedBoulder,
};

struct RoadCase
{
    const char* Name;
    // The first entry stands on the point next to home and the last on the one before the target.
    std::vector<EBlocker> Blockers;
    EPathState Expected;
};

TEST(PathAviabilityServiceTest, ReadsTheRoadToATargetByWhatStandsOnIt)
{
    // A single clearable obstacle gives InTime, but two give Blocked even if each alone would be
    // InTime. The target's own blocking state does not count against the road to it, as the open
    // road shows.
    const RoadCase cases[]{
        {"an open road", {}, EPathState::Direct},
        {"a rubble without a task", {EBlocker::Rubble}, EPathState::Blocked},
        {"a rubble that its task clears", {EBlocker::QueuedRubble}, EPathState::InTime},
        {"a rubble that its task leaves in the way", {EBlocker::QueuedBoulder}, EPathState::Blocked},
        {"one rock", {EBlocker::Rock}, EPathState::InTime},
        {"two rubbles that their tasks clear",
         {EBlocker::QueuedRubble, EBlocker::QueuedRubble},
         EPathState::Blocked},
        {"a rock and a rubble", {EBlocker::Rock, EBlocker::QueuedRubble}, EPathState::Blocked},
    };
    for (const RoadCase& road : cases)
    {
        SCOPED_TRACE(road.Name);
        QueueBed bed;
        std::vector<std::string> names{"home"};
        for (std::size_t i = 0; i < road.Blockers.size(); ++i)
        {
            names.push_back("on-" + std::to_string(i));
        }
        names.push_back("end");
        bed.AddRoad(names);
        auto& target = bed.AddTarget("target", "end", {EPathStatus::Blocked});
        // Gathered while the road is laid and used after the start, when tasks can be added for
        // them.
        std::vector<Entities::StateController::ForwardStateController*> queued;
        for (std::size_t i = 0; i < road.Blockers.size(); ++i)
        {
            const std::string point = "on-" + std::to_string(i);
            switch (road.Blockers[i])
            {
                case EBlocker::Rock:
                    // The name carries no index, so a case should hold no more than one rock; the
                    // same goes for the boulder below.
                    bed.AddRock("rock", point);
                    break;
                case EBlocker::Rubble:
                    bed.AddRubble("rubble-" + point, point);
                    break;
                case EBlocker::QueuedRubble:
                    queued.push_back(&bed.AddRubble("rubble-" + point, point));
                    break;
                case EBlocker::QueuedBoulder:
                    // The two entries are the state it is in and the one its task leads to. Both
                    // block, so the task would not open the road.
                    queued.push_back(
                        &bed.AddTarget("boulder", point, {EPathStatus::Blocked, EPathStatus::Blocked}));
                    break;
            }
        }
        bed.Start();
        int changes = 0;
        // Subscribed after the start, so what the start itself computes is not counted.
        const auto counting = bed.Paths->Changed().Subscribe([&](const Engine::Unit&) { ++changes; });
        for (auto* controller : queued)
        {
            ASSERT_EQ(bed.Tasks->TryAddTask(QueueBed::Target(*controller), false).Result,
                      Services::TaskAddResult::ETaskAddResult::Success);
        }

        EXPECT_EQ(bed.PathOf(target), road.Expected);
        // Each queued task recomputes the map at once.
        EXPECT_EQ(changes, static_cast<int>(queued.size()));
    }
}

// A plain object put on the graph while the level runs.
Engine::SceneObject& DropRock(QueueBed& bed, const std::string& name, const std::string& point)
{
    // Placed exactly on the point before it is attached, so that the graph puts it on that way
    // point.
    Engine::SceneObject& rock = bed.Level.CreateChild(name);
    rock.GetTransform().SetPosition(bed.Point(point).GetTransform().GetPosition());
    bed.Graph.RuntimeAttachObject(rock);
    return rock;
}

TEST(PathAviabilityServiceTest, FollowsTheGraphAndAnswersPerWayPoint)
{
    QueueBed bed;
    bed.AddRoad({"home", "a", "b", "c", "d"});
    auto& target = bed.AddTarget("target", "c", {EPathStatus::Blocked});
    // Behind the target, which has no task: it would read Blocked.
    auto& hidden = bed.AddTarget("hidden", "d", {EPathStatus::Blocked});
    hidden.GetSceneObject().SetActive(false);
    auto& loose = bed.AddTarget("loose", "", {EPathStatus::Free});
    bed.Start();
    int changes = 0;
    const auto counting = bed.Paths->Changed().Subscribe([&](const Engine::Unit&) { ++changes; });

    EXPECT_EQ(bed.PathOf(target), EPathState::Direct);
    // No way point holds this one, so there is no road to rate and the answer is Blocked although
    // its state is Free.
    EXPECT_EQ(bed.PathOf(loose), EPathState::Blocked);

    Engine::SceneObject& rock = DropRock(bed, "rock", "a");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bed.PathOf(target), EPathState::InTime);
    EXPECT_EQ(bed.Paths->GetAvailableState(bed.Point("c")), EPathState::InTime);
    EXPECT_EQ(bed.Paths->GetAvailableState(bed.Point("a")), EPathState::Direct);
    // The inactive obstacle gives its point no entry, and the rock's own point has none.
    EXPECT_EQ(bed.PathOf(hidden), EPathState::Direct);
    EXPECT_EQ(bed.Paths->GetAvailableState(rock), EPathState::Direct);

    DropRock(bed, "second-rock", "b");
    EXPECT_EQ(bed.PathOf(target), EPathState::Blocked);
    // Only the second rock is left on the way to the target, so the rating falls back from Blocked
    // to InTime. Two rocks put down and one taken away make the three changes.
    bed.Graph.RuntimeDetachObject(rock);
    EXPECT_EQ(bed.PathOf(target), EPathState::InTime);
    EXPECT_EQ(changes, 3);
}

TEST(PathAviabilityServiceTest, LogsAnObstacleThatNoWayPointHoldsAndUsesTheNearest)
{
    QueueBed bed;
    bed.AddRoad({"home", "a", "b"});
    bed.AddRock("rock", "a");
    auto& stray = bed.AddTarget("stray", "", {EPathStatus::Blocked});
    // The nearest point is b at x = 2. The road there passes the rock on a, which is why the stray
    // obstacle reads InTime at the end.
    stray.GetSceneObject().GetTransform().SetPosition({2.2f, 0.1f, 0.0f});
    Engine::ScopedLogCapture log;
    bed.Start();

    EXPECT_EQ(log->Messages(Engine::ELogLevel::Error),
              std::vector<std::string>{"Interactive object: /Level/stray has no way point"});
    // Its controller has attached it to the nearest point since.
    EXPECT_EQ(bed.PathOf(stray), EPathState::InTime);
}

TEST(PathAviabilityServiceTest, AsksFromAHerosStartTooWhenTheStateNeedsOne)
{
    struct HeroCase
    {
        const char* Name;
        bool RockBeforeTarget;
        EPathState Expected;
    };
    // home - a - target - c - d, the hero starting at d and a rubble without a task on c.
    const HeroCase cases[]{
        {"Direct from home, Blocked from the hero", false, EPathState::Blocked},
        {"InTime from home, Blocked from the hero", true, EPathState::InTime},
    };
    for (const HeroCase& hero : cases)
    {
        SCOPED_TRACE(hero.Name);
        QueueBed bed;
        bed.AddRoad({"home", "a", "t", "c", "d"});
        auto& target = bed.AddTarget("target", "t", {EPathStatus::Blocked});
        // Set before the start, so the first rating already knows that this state needs a hero.
        // While none is in the level, home is the only start point.
        QueueBed::State(target, 0).WorkerType = EWorkerType::Morvath;
        bed.AddRubble("rubble", "c");
        if (hero.RockBeforeTarget)
        {
            bed.AddRock("rock", "a");
        }
        bed.Start();
        const EPathState homeOnly = hero.RockBeforeTarget ? EPathState::InTime : EPathState::Direct;
        EXPECT_EQ(bed.PathOf(target), homeOnly);
        EXPECT_EQ(bed.Paths->GetStartWaypointsForState(QueueBed::State(target, 0)),
                  std::vector<Services::WayPoint*>{&bed.Point("home")});

        // Another kind of hero adds no start point.
        bed.AddWorker(4.1f, 0.0f, EWorkerType::Elvarin);
        bed.AddWorker(4.1f, 0.2f, EWorkerType::Morvath);
        // Adding workers is followed by an explicit change of the graph, so that the ratings are
        // computed again with the hero's start point.
        bed.Graph.TriggerPathChanged();
        EXPECT_EQ(bed.Paths->GetStartWaypointsForState(QueueBed::State(target, 0)),
                  (std::vector<Services::WayPoint*>{&bed.Point("home"), &bed.Point("d")}));
        EXPECT_EQ(bed.PathOf(target), hero.Expected);
        // The road from d to the target runs over c, where the rubble has no task to clear it.
        EXPECT_EQ(bed.Paths->GetPathAviabilityState(bed.Point("d"), bed.Point("t")), EPathState::Blocked);
    }
}

TEST(PathAviabilityServiceTest, BlocksEveryObstacleWhenNoWayPointHoldsHome)
{
    QueueBed bed;
    bed.AddRoad({"home", "a"});
    auto& target = bed.AddTarget("target", "a", {EPathStatus::Blocked});
    // Home keeps its place in the level but is taken off its way point. Without a start point no
    // road can be searched, so even the open one reads Blocked.
    bed.Point("home").RemoveConnection(*bed.Home);
    bed.Start();

    EXPECT_EQ(bed.PathOf(target), EPathState::Blocked);
    EXPECT_TRUE(bed.Paths->GetStartWaypointsForState(QueueBed::State(target, 0)).empty());
}

}  // namespace
}  // namespace Quorvane::Testing
