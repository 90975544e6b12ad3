/*
 * Checks the level's path graph against a slow, simple search on seeded random networks. Both
 * sides get the same points, links and held objects, one through the bed and one through plain
 * arrays. For the first few starts and every end, the graph's search runs first, then the
 * reference search, and the costs, result, path and blockers must agree. The reference keeps its
 * costs between its two phases: the fill writes them from the start, then the walks back from the
 * end read them. The final counts guard against networks too tame to reach each kind of answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/level/PathDistances.h"
#include "game/level/WayPointPathGraph.h"
#include "tests/game/level/WayPointBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::EPathResult;
using Strings = std::vector<std::string>;

// The search as the level's design writes it: a depth-first recursive fill over the link arrays
// (each in ascending order, the point itself included), the steepest-descent collection, and the
// blocked path's second look along the cheapest route (the first linked point, in ascending
// index, whose cost plus the step gives the point's cost).
struct ReferenceSearch
{
    std::vector<Engine::Vector3> Positions;
    std::vector<std::vector<int>> Links;
    std::vector<Strings> Objects;
    std::vector<std::int64_t> Values;

    // Cost of walking one link. Objects are charged on the point entered, not on the one left, so
    // the two directions of a link can differ: entering a point with two objects costs 20000 plus
    // the distance cost plus 1. Swapping the arguments would charge the wrong point.
    std::int64_t Step(int from, int to) const
    {
        const auto entered = static_cast<std::size_t>(to);
        return 10000 * static_cast<std::int64_t>(Objects[entered].size()) +
               Services::PathDistances::DistanceCost(Positions[static_cast<std::size_t>(from)],
                                                     Positions[entered], 100.0f) +
               1;
    }

    // Values holds -1 for a point not reached yet, otherwise the lowest cost found so far. A
    // cheaper way to a point fills again from there, so whatever was reached through it is lowered
    // too.
    void Fill(int point, std::int64_t cost)
    {
        Values[static_cast<std::size_t>(point)] = cost;
        for (const int linked : Links[static_cast<std::size_t>(point)])
        {
            const std::int64_t step = cost + Step(point, linked);
            std::int64_t& value = Values[static_cast<std::size_t>(linked)];
            // The test must be strict: with equal costs let through, two routes of one cost would
            // fill the same points again for nothing. The recursive call stores the new value as
            // its first act.
            if (value == -1 || step < value)
            {
                Fill(linked, step);
            }
        }
    }

    // A default answer is the failed one: no points and no blockers.
    struct Answer
    {
        EPathResult Result = EPathResult::Failed;
        std::vector<int> Points;  // start first
        Strings Blockers;
        // The descent was blocked and the cheapest route free.
        bool AlongCheapestRoute = false;
    };

    Answer Search(int start, int end)
    {
        // The costs of the previous search have to go first, since a lower leftover would stop the
        // fill early. The start costs 0 whatever it holds.
        Values.assign(Positions.size(), -1);
        Fill(start, 0);
        if (Values[static_cast<std::size_t>(end)] < 0)
        {
            return {};
        }
        // Walks from the end to the linked point of lowest cost until no linked point is lower,
        // which is at the start. A point's own entry in its links can't win, as it isn't lower
        // than itself. Nor can -1 turn up here, because the fill gives a cost to whatever is
        // linked to a reached point.
        std::vector<int> descent{end};
        for (int current = end;;)
        {
            int next = -1;
            std::int64_t nextValue = Values[static_cast<std::size_t>(current)];
            for (const int linked : Links[static_cast<std::size_t>(current)])
            {
                // Being strict, this keeps the first of several equal points, the one with the
                // lowest index.
                if (Values[static_cast<std::size_t>(linked)] < nextValue)
                {
                    next = linked;
                    nextValue = Values[static_cast<std::size_t>(linked)];
                }
            }
            if (next < 0)
            {
                break;
            }
            descent.push_back(next);
            current = next;
        }
        Answer answer;
        // Objects on the start and the end don't block, so both are left out. Writing the bound as
        // i + 1 also keeps a one-point descent, where start and end are the same, out of the loop.
        // Blockers are gathered from the end towards the start.
        for (std::size_t i = 1; i + 1 < descent.size(); ++i)
        {
            const Strings& held = Objects[static_cast<std::size_t>(descent[i])];
            answer.Blockers.insert(answer.Blockers.end(), held.begin(), held.end());
        }
        answer.Result = answer.Blockers.empty() ? EPathResult::Success : EPathResult::Blocked;
        answer.Points.assign(descent.rbegin(), descent.rend());
        if (answer.Result == EPathResult::Success)
        {
            return answer;
        }
        // The descent compares the costs of the points and ignores the step from them. Say the end
        // is linked to O, which holds an object and costs 10101, and to a free F costing 12000,
        // with steps to the end of 3001 and 101. The descent takes O, yet the cheapest route comes
        // through F at 12101 against 13102.
        std::vector<int> route{end};
        for (int current = end; current != start;)
        {
            // A match exists for any reached point but the start: its cost came from a linked
            // point, and a later drop in that point's cost would have lowered this one too. It
            // relies on links being held at both ends, since the fill went the other way.
            const auto previous =
                std::find_if(Links[static_cast<std::size_t>(current)].begin(),
                             Links[static_cast<std::size_t>(current)].end(),
                             [&](int linked)
                             {
                                 return linked != current && Values[static_cast<std::size_t>(linked)] >= 0 &&
                                        Values[static_cast<std::size_t>(linked)] + Step(linked, current) ==
                                            Values[static_cast<std::size_t>(current)];
                             });
            current = *previous;
            route.push_back(current);
        }
        // The result was blocked, so start and end differ and the route has at least two points,
        // which keeps this range valid. If the route isn't free, the descent's blocked answer
        // stands.
        const bool free =
            std::all_of(route.begin() + 1, route.end() - 1,
                        [&](int point) { return Objects[static_cast<std::size_t>(point)].empty(); });
        if (free)
        {
            answer = {EPathResult::Success, std::vector<int>(route.rbegin(), route.rend()), {}, true};
        }
        return answer;
    }
};

// Random level-like networks: up to 24 points at positions with two decimals, 20 or 200 units
// across, a few one-sided links each, and objects on about a third of the points.
TEST(PathSearchReferenceTest, TheQueueFillGivesTheRecursiveFillsCostsAndPathsOnRandomGraphs)
{
    // The fixed seed makes a failure repeatable, though the distribution's results may differ
    // between standard libraries.
    std::mt19937 random(20);
    const auto roll = [&](int low, int high)
    { return std::uniform_int_distribution<int>(low, high)(random); };
    // Indexed by the numeric value of the result.
    int kinds[3]{};
    int alongCheapestRoutes = 0;
    for (int graphIndex = 0; graphIndex < 300; ++graphIndex)
    {
        WayPointBed bed;
        ReferenceSearch reference;
        const int count = roll(2, 24);
        // Half the networks are wide enough for a long link to cost more than an object.
        const int extent = graphIndex % 2 == 0 ? 2000 : 20000;
        for (int i = 0; i < count; ++i)
        {
            const Engine::Vector3 position{static_cast<float>(roll(0, extent)) / 100.0f,
                                           static_cast<float>(roll(0, extent)) / 100.0f, 0.0f};
            bed.AddPoint(std::to_string(i), position.X, position.Y);
            reference.Positions.push_back(position);
            reference.Links.push_back({i});
            reference.Objects.emplace_back();
        }
        for (int i = 0; i < count; ++i)
        {
            for (int link = roll(0, 3); link > 0; --link)
            {
                const int other = roll(0, count - 1);
                bed.Link(std::to_string(i), std::to_string(other));
                // A roll can repeat a link or pick the point itself. The reference takes a link
                // into both arrays once and inserts it in ascending place, which its tie rules
                // depend on.
                for (const auto& [from, to] : {std::pair{i, other}, std::pair{other, i}})
                {
                    auto& links = reference.Links[static_cast<std::size_t>(from)];
                    if (std::find(links.begin(), links.end(), to) == links.end())
                    {
                        links.insert(std::upper_bound(links.begin(), links.end(), to), to);
                    }
                }
            }
            // Of the seven equally likely rolls from -4 to 2, just 1 and 2 attach objects.
            for (int held = roll(-4, 2); held > 0; --held)
            {
                const std::string name = std::to_string(i) + "-" + std::to_string(held);
                bed.Attach(std::to_string(i), name);
                reference.Objects[static_cast<std::size_t>(i)].push_back(name);
            }
        }
        Services::WayPointPathGraph& graph = bed.Start();

        for (int start = 0; start < std::min(count, 4); ++start)
        {
            for (int end = 0; end < count; ++end)
            {
                const auto result = graph.SearchPath(start, end);
                const ReferenceSearch::Answer expected = reference.Search(start, end);
                const auto values = graph.GetSearchValues();
                // The costs are read before the next search. Comparing whole ranges also catches a
                // differing number of points.
                ASSERT_TRUE(std::equal(values.begin(), values.end(), reference.Values.begin(),
                                       reference.Values.end()))
                    << "graph " << graphIndex << " from " << start;
                ASSERT_EQ(result.Result(), expected.Result)
                    << "graph " << graphIndex << " from " << start << " to " << end;
                Strings names;
                for (const int point : expected.Points)
                {
                    names.push_back(std::to_string(point));
                }
                ASSERT_EQ(WayPointBed::Names(result), names) << "graph " << graphIndex;
                ASSERT_EQ(WayPointBed::BlockerNames(result), expected.Blockers) << "graph " << graphIndex;
                ++kinds[static_cast<std::size_t>(expected.Result)];
                alongCheapestRoutes += expected.AlongCheapestRoute ? 1 : 0;
            }
        }
    }
    // The random networks reach every kind of answer, the cheapest route's second look included.
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[1], 0);
    EXPECT_GT(kinds[2], 0);
    EXPECT_GT(alongCheapestRoutes, 0);
}

}  // namespace
}  // namespace Quorvane::Testing
