#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include "bench/BenchRatio.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/level/PathDebug.h"
#include "game/level/PathDistances.h"
#include "game/level/WayPoint.h"
#include "game/level/WayPointPathGraph.h"

namespace
{

using Quorvane::Services::WayPoint;
using Quorvane::Services::WayPointPathGraph;
using Quorvane::Services::WayPointsPathSearchResult;

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, std::int32_t>>;

// A level-like network of `count` points: a jittered grid of roads 1.5 units apart, each point
// linked to its right and lower neighbours and every third one diagonally, with an object on one
// point in twenty. Beside it, the same network as a Boost graph whose edge weights are the costs
// of entering each point.
struct Network
{
    explicit Network(int count) : Boost(static_cast<std::size_t>(count))
    {
        Engine::SceneObject& level = Runtime.GetSceneManager().CreateObject("Level");
        Graph = &level.CreateChild("WayPoints").AddComponent<WayPointPathGraph>();
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        std::mt19937 random(7);
        std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
        std::vector<WayPoint*> points;
        for (int i = 0; i < count; ++i)
        {
            Engine::SceneObject& object = Graph->GetSceneObject().CreateChild("wp");
            object.GetTransform().SetPosition({1.5f * static_cast<float>(i % columns) + jitter(random),
                                               1.5f * static_cast<float>(i / columns) + jitter(random),
                                               0.0f});
            points.push_back(&object.AddComponent<WayPoint>());
        }
        for (int i = 0; i < count; ++i)
        {
            WayPoint& point = *points[static_cast<std::size_t>(i)];
            const bool lastColumn = i % columns == columns - 1;
            for (const int other :
                 {lastColumn ? -1 : i + 1, i + columns, i % 3 == 0 && !lastColumn ? i + columns + 1 : -1})
            {
                if (other >= 0 && other < count)
                {
                    point.AddConnection(*points[static_cast<std::size_t>(other)]);
                }
            }
            if (i % 20 == 10)
            {
                Engine::SceneObject& rock = level.CreateChild("rock");
                rock.GetTransform().SetPosition(point.GetTransform().GetPosition());
                point.AddConnection(rock);
            }
        }
        Graph->WayPointPathGraphConstruct(std::make_shared<Quorvane::Services::PathDebug>());

        for (int i = 0; i < count; ++i)
        {
            const WayPoint& from = *points[static_cast<std::size_t>(i)];
            for (const Engine::Ref<WayPoint>& to : from.ConnectedPoints)
            {
                const std::int64_t cost =
                    WayPointPathGraph::DefaultConnectedObjectWeight * to->GetConnectedSceneObjectsCount() +
                    Quorvane::Services::PathDistances::DistanceCost(
                        from.GetTransform().GetPosition(), to->GetTransform().GetPosition(),
                        static_cast<float>(WayPointPathGraph::DefaultDistanceWeight)) +
                    1;
                boost::add_edge(static_cast<std::size_t>(i),
                                static_cast<std::size_t>(Graph->GetWayPointIndex(to.Get())),
                                static_cast<std::int32_t>(cost), Boost);
            }
        }
        Distances.resize(static_cast<std::size_t>(count));
        Predecessors.resize(static_cast<std::size_t>(count));
        Rock = &level.CreateChild("far-rock");
        Rock->GetTransform().SetPosition({-100, -100, 0});
    }

    // Attaching and detaching an object forgets every computed path.
    void ForgetPaths()
    {
        Graph->RuntimeAttachObject(*Rock);
        Graph->RuntimeDetachObject(*Rock);
    }

    Engine::Runtime Runtime;
    WayPointPathGraph* Graph = nullptr;
    BoostGraph Boost;
    std::vector<std::int32_t> Distances;
    std::vector<std::size_t> Predecessors;
    Engine::SceneObject* Rock = nullptr;
};

Network& SharedNetwork(int count)
{
    static std::map<int, std::unique_ptr<Network>> networks;
    std::unique_ptr<Network>& network = networks[count];
    if (network == nullptr)
    {
        network = std::make_unique<Network>(count);
    }
    return *network;
}

// A search from a new start each time, to an end never searched from it since the paths were
// forgotten: the costs are filled, the path collected, its result built and kept.
void BM_PathColdSearch(benchmark::State& state)
{
    Network& network = SharedNetwork(static_cast<int>(state.range(0)));
    const int count = static_cast<int>(state.range(0));
    network.ForgetPaths();
    int from = 0;
    int offset = count / 2;
    for (auto _ : state)
    {
        WayPointsPathSearchResult result = network.Graph->SearchPath(from, (from + offset) % count);
        benchmark::DoNotOptimize(result);
        if (++from == count)
        {
            from = 0;
            offset = offset % (count - 1) + 1;
        }
    }
}

// Boost Graph's Dijkstra search from the same starts over the same costs.
void BM_BoostDijkstra(benchmark::State& state)
{
    Network& network = SharedNetwork(static_cast<int>(state.range(0)));
    const int count = static_cast<int>(state.range(0));
    int from = 0;
    for (auto _ : state)
    {
        boost::dijkstra_shortest_paths(
            network.Boost, static_cast<std::size_t>(from),
            boost::predecessor_map(network.Predecessors.data()).distance_map(network.Distances.data()));
        benchmark::DoNotOptimize(network.Distances.data());
        from = (from + 1) % count;
    }
}

constexpr int LookupPairs = 256;

std::vector<std::pair<int, int>> LookupPairList(int count)
{
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < LookupPairs; ++i)
    {
        pairs.emplace_back(i * 7 % count, i * 13 % count);
    }
    return pairs;
}

// Paths asked for again, each already computed.
void BM_PathCachedLookup(benchmark::State& state)
{
    Network& network = SharedNetwork(2000);
    const auto pairs = LookupPairList(2000);
    // The same pairs as the plain map's, and nothing else.
    network.ForgetPaths();
    for (const auto& [from, to] : pairs)
    {
        (void)network.Graph->SearchPath(from, to);
    }
    std::size_t next = 0;
    for (auto _ : state)
    {
        const auto& [from, to] = pairs[next];
        WayPointsPathSearchResult result = network.Graph->SearchPath(from, to);
        benchmark::DoNotOptimize(result);
        next = (next + 1) % pairs.size();
    }
}

// The same results from a plain hash map by the same keys.
void BM_PlainHashMapLookup(benchmark::State& state)
{
    Network& network = SharedNetwork(2000);
    const auto pairs = LookupPairList(2000);
    std::unordered_map<std::int64_t, WayPointsPathSearchResult> results;
    for (const auto& [from, to] : pairs)
    {
        results.emplace(static_cast<std::int64_t>(from) * 10000 + to, network.Graph->SearchPath(from, to));
    }
    std::size_t next = 0;
    for (auto _ : state)
    {
        const auto& [from, to] = pairs[next];
        WayPointsPathSearchResult result = results.find(static_cast<std::int64_t>(from) * 10000 + to)->second;
        benchmark::DoNotOptimize(result);
        next = (next + 1) % pairs.size();
    }
}

}  // namespace

BENCHMARK(BM_PathColdSearch)->Arg(200)->Arg(2000);
BENCHMARK(BM_BoostDijkstra)->Arg(200)->Arg(2000);
BENCHMARK(BM_PathCachedLookup);
BENCHMARK(BM_PlainHashMapLookup);
QUORVANE_BENCH_RATIO(PathColdSearch200, "BM_PathColdSearch/200", "BM_BoostDijkstra/200", 1.0);
QUORVANE_BENCH_RATIO(PathColdSearch2000, "BM_PathColdSearch/2000", "BM_BoostDijkstra/2000", 1.0);
QUORVANE_BENCH_RATIO(PathCachedLookup, "BM_PathCachedLookup", "BM_PlainHashMapLookup", 2.0);
