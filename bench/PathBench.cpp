#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include "bench/BenchDataFolder.h"
#include "bench/BenchRatio.h"
#include "engine/Runtime.h"
#include "engine/assets/ContentStorage.h"
#include "engine/bus/MessageBroker.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Task.h"
#include "framework/app-services/PauseService.h"
#include "framework/core/SceneAutoInjector.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/LevelContextService.h"
#include "game/entities/ObjectService.h"
#include "game/entities/State.h"
#include "game/level/GameStateManager.h"
#include "game/level/PathAviabilityService.h"
#include "game/level/PathDebug.h"
#include "game/level/PathDistances.h"
#include "game/level/ResourceService.h"
#include "game/level/TaskService.h"
#include "game/level/WayPoint.h"
#include "game/level/WayPointPathGraph.h"
#include "game/level/WayPointPathSystemInstaller.h"
#include "game/level/Worker.h"
#include "game/level/WorkerService.h"
#include "game/scopes/RootScope.h"
#include "game/start-up/GameApplication.h"
#include "game/start-up/GamePlatform.h"
#include "game/ui/level/UIOutlineService.h"

namespace
{

using Quorvane::Entities::StateController::ForwardStateController;
using Quorvane::Entities::StateController::States::EStatePathStatus;
using Quorvane::Entities::StateController::States::State;
using Quorvane::Services::EWorkerType;
using Quorvane::Services::WayPoint;
using Quorvane::Services::WayPointPathGraph;
using Quorvane::Services::WayPointsPathSearchResult;

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, std::int32_t>>;

// A level-like network of `count` points under `graph`'s object: a jittered grid of roads 1.5 units
// apart, each point linked to its right and lower neighbours and every third one diagonally. The
// points in graph order.
std::vector<WayPoint*> LayRoads(WayPointPathGraph& graph, int count, std::mt19937& random)
{
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    std::vector<WayPoint*> points;
    for (int i = 0; i < count; ++i)
    {
        Engine::SceneObject& object = graph.GetSceneObject().CreateChild("wp");
        object.GetTransform().SetPosition({1.5f * static_cast<float>(i % columns) + jitter(random),
                                           1.5f * static_cast<float>(i / columns) + jitter(random), 0.0f});
        points.push_back(&object.AddComponent<WayPoint>());
    }
    for (int i = 0; i < count; ++i)
    {
        const bool lastColumn = i % columns == columns - 1;
        for (const int other :
             {lastColumn ? -1 : i + 1, i + columns, i % 3 == 0 && !lastColumn ? i + columns + 1 : -1})
        {
            if (other >= 0 && other < count)
            {
                points[static_cast<std::size_t>(i)]->AddConnection(*points[static_cast<std::size_t>(other)]);
            }
        }
    }
    return points;
}

// The network of a started graph as a Boost graph whose edge weights are the costs of entering each
// point, with the objects attached to the points now.
BoostGraph ToBoostGraph(const WayPointPathGraph& graph)
{
    const auto& points = graph.GetAllWayPoints();
    BoostGraph boostGraph(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const WayPoint& from = *points[i];
        for (const Engine::Ref<WayPoint>& to : from.ConnectedPoints)
        {
            const std::int64_t cost =
                WayPointPathGraph::DefaultConnectedObjectWeight * to->GetConnectedSceneObjectsCount() +
                Quorvane::Services::PathDistances::DistanceCost(
                    from.GetTransform().GetPosition(), to->GetTransform().GetPosition(),
                    static_cast<float>(WayPointPathGraph::DefaultDistanceWeight)) +
                1;
            boost::add_edge(i, static_cast<std::size_t>(graph.GetWayPointIndex(to.Get())),
                            static_cast<std::int32_t>(cost), boostGraph);
        }
    }
    return boostGraph;
}

// The roads of `count` points with an object on one point in twenty, and beside them the same
// network as a Boost graph.
struct Network
{
    explicit Network(int count)
    {
        Engine::SceneObject& level = Runtime.GetSceneManager().CreateObject("Level");
        Graph = &level.CreateChild("WayPoints").AddComponent<WayPointPathGraph>();
        std::mt19937 random(7);
        const std::vector<WayPoint*> points = LayRoads(*Graph, count, random);
        for (int i = 10; i < count; i += 20)
        {
            WayPoint& point = *points[static_cast<std::size_t>(i)];
            Engine::SceneObject& rock = level.CreateChild("rock");
            rock.GetTransform().SetPosition(point.GetTransform().GetPosition());
            point.AddConnection(rock);
        }
        Graph->WayPointPathGraphConstruct(std::make_shared<Quorvane::Services::PathDebug>());
        Boost = ToBoostGraph(*Graph);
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

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int StepLimit = 600;
constexpr int Columns = 20;
constexpr int Rows = 20;
constexpr int ControllerCount = 200;
constexpr int ObstacleCount = 50;
constexpr int StandardWorkerCount = 8;

// A worker that only stands where it started: the path answers read its kind and start position.
class BenchWorker final : public Quorvane::Services::Worker
{
public:
    Engine::Vector3 StartPosition;

    Engine::Vector3 GetStartPosition() const override { return StartPosition; }
    EStatus GetStatus() const override { return EStatus::Free; }
    void RunTask(std::shared_ptr<Quorvane::Services::Task>, bool) override {}
    void CancelCurrentTask() override {}
    bool RunFreeMovementTask(const Engine::Vector3&) override { return false; }
    void ApplyBooster(BoosterType) override {}
    void StopBooster(BoosterType) override {}
    const std::shared_ptr<Quorvane::Services::Resources>& GetBag() const override { return _bag; }

private:
    std::shared_ptr<Quorvane::Services::Resources> _bag = std::make_shared<Quorvane::Services::Resources>();
};

// A generated level under the game's root scope: the roads of 400 points, 20 by 20; the home object
// on the first point; 200 interactive objects, of which 50 stand in the way on points of their own
// (one in five of those asks for a hero first, Elvarin and Morvath in turn) and the others stand
// free; eight standard workers at home and the two heroes in the far corners. The level scope holds
// what the path answers need. Beside it, the same network as a Boost graph whose edge weights are
// the costs of entering each point, its objects attached as the level started.
struct GeneratedLevel
{
    GeneratedLevel()
        : Platform(Runtime, Data.Path, std::make_shared<Engine::Assets::ContentFolder>(QUORVANE_CONTENT_DIR))
        , Game(Platform)
    {
        Await(Platform.Assets().Initialize());
        Await(Game.BuildRootScope());
        BuildScene();
        Scope = Game.Root()->Resolver()->CreateChild(
            [this](Engine::DI::ContainerBuilder& builder)
            {
                builder.RegisterInstance(States);
                Quorvane::Core::Services::PauseService::Install(builder);
                Quorvane::UI::CoreGame::UIOutlineService::Install(builder);
                Quorvane::Services::WayPointPathSystemInstaller::Install(builder);
                Quorvane::Entities::ObjectService::Install(builder);
                Quorvane::Entities::LevelContextService::Install(builder);
                Quorvane::Services::WorkerService::Install(builder);
                Quorvane::Services::ResourceService::Install(builder, {});
                Quorvane::Services::TaskService::Install(builder, {});
                builder.Register<Quorvane::Services::PathAviabilityService>().AsSelf();
                Quorvane::Core::SceneAutoInjector::Install(builder, *Level);
            });
        const auto registry = Scope->Resolve<Quorvane::Services::WorkerService>();
        for (BenchWorker* worker : Workers)
        {
            registry->RegisterWorker(*worker);
        }
        BuildBoostGraph();
    }

    ~GeneratedLevel()
    {
        if (Scope != nullptr)
        {
            Scope->Dispose();
        }
    }

    template <class T>
    void Await(Engine::Task<T> task)
    {
        for (int frame = 0; frame < StepLimit && !task.IsCompleted(); ++frame)
        {
            Runtime.Step(FrameTime);
        }
        task.GetResult();
    }

    void BuildScene()
    {
        Level = &Runtime.GetSceneManager().CreateObject("Level");
        Graph = &Level->CreateChild("WayPoints").AddComponent<WayPointPathGraph>();
        std::mt19937 random(11);
        std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
        const std::vector<WayPoint*> points = LayRoads(*Graph, Columns * Rows, random);

        Engine::SceneObject& home = Level->CreateChild("home");
        home.SetTag("Respawn");
        home.GetTransform().SetPosition(points.front()->GetTransform().GetPosition());
        points.front()->AddConnection(home);

        // The obstacles spread over the grid on points of their own, never on the home point.
        const int stride = Columns * Rows / ObstacleCount;
        for (int i = 0; i < ControllerCount; ++i)
        {
            Engine::SceneObject& object = Level->CreateChild("object" + std::to_string(i));
            object.AddComponent<ForwardStateController>();
            State& first = object.CreateChild("s0").AddComponent<State>();
            State& cleared = object.CreateChild("s1").AddComponent<State>();
            cleared.PathState = EStatePathStatus::Free;
            if (i < ObstacleCount)
            {
                // Attached as authored content attaches its obstacles.
                WayPoint& point = *points[static_cast<std::size_t>(i * stride + stride / 2)];
                object.GetTransform().SetPosition(point.GetTransform().GetPosition());
                point.AddConnection(object);
                first.PathState = EStatePathStatus::Blocked;
                if (i % 5 == 4)
                {
                    first.WorkerType = i % 10 == 4 ? EWorkerType::Elvarin : EWorkerType::Morvath;
                }
            }
            else
            {
                object.GetTransform().SetPosition({jitter(random), jitter(random), 0.0f});
                first.PathState = EStatePathStatus::Free;
            }
        }

        for (int i = 0; i < StandardWorkerCount + 2; ++i)
        {
            auto& worker = Level->CreateChild("worker").AddComponent<BenchWorker>();
            if (i < StandardWorkerCount)
            {
                worker.StartPosition = home.GetTransform().GetPosition();
            }
            else
            {
                worker.Type = i == StandardWorkerCount ? EWorkerType::Elvarin : EWorkerType::Morvath;
                worker.StartPosition = i == StandardWorkerCount
                                           ? points[Columns - 1]->GetTransform().GetPosition()
                                           : points.back()->GetTransform().GetPosition();
            }
            Workers.push_back(&worker);
        }

        // Stands on a free point in the middle of the level, on the way to many obstacles.
        Rock = &Level->CreateChild("rock");
        Rock->GetTransform().SetPosition(
            points[Columns * Rows / 2 + Columns / 2 + 1]->GetTransform().GetPosition());
    }

    void BuildBoostGraph()
    {
        const auto& points = Graph->GetAllWayPoints();
        Boost = ToBoostGraph(*Graph);
        Distances.resize(points.size());
        Predecessors.resize(points.size());

        // The start points of each obstacle's state: home, then the hero's start for a hero's state.
        const auto home = static_cast<std::size_t>(
            Graph->GetWayPointIndex(Graph->GetWayPointForConnectedSceneObject(*Level->FindChild("home"))));
        for (int i = 0; i < ObstacleCount; ++i)
        {
            SearchStarts.push_back(home);
            const State& first =
                *Level->FindChild("object" + std::to_string(i))->FindChild("s0")->GetComponent<State>();
            for (BenchWorker* worker : Workers)
            {
                if (first.WorkerType != EWorkerType::Standard && worker->Type == first.WorkerType)
                {
                    SearchStarts.push_back(static_cast<std::size_t>(
                        Graph->GetWayPointIndex(Graph->GetNearestWayPoint(worker->StartPosition))));
                }
            }
        }
    }

    Bench::DataFolder Data;
    Engine::Runtime Runtime;
    Quorvane::GamePlatform Platform;
    Quorvane::GameApplication Game;
    std::shared_ptr<Engine::MessageBroker<Quorvane::Services::GameStateManager::GameStateChangedEvent>>
        StateBus = std::make_shared<
            Engine::MessageBroker<Quorvane::Services::GameStateManager::GameStateChangedEvent>>();
    std::shared_ptr<Quorvane::Services::GameStateManager> States =
        std::make_shared<Quorvane::Services::GameStateManager>(
            StateBus, Quorvane::Services::GameStateManager::StateMap{});
    Engine::SceneObject* Level = nullptr;
    WayPointPathGraph* Graph = nullptr;
    std::vector<BenchWorker*> Workers;
    Engine::SceneObject* Rock = nullptr;
    Engine::DI::ObjectResolverPtr Scope;
    BoostGraph Boost;
    std::vector<std::int32_t> Distances;
    std::vector<std::size_t> Predecessors;
    // One entry per obstacle controller and start point, in controller order.
    std::vector<std::size_t> SearchStarts;
};

GeneratedLevel& SharedLevel()
{
    static GeneratedLevel level;
    return level;
}

// The path answers recomputed after one object is attached in the middle of the level. Its
// detach, which recomputes them once more, is not timed.
void BM_PathAviabilityAfterAttach(benchmark::State& state)
{
    GeneratedLevel& level = SharedLevel();
    for (auto _ : state)
    {
        level.Graph->RuntimeAttachObject(*level.Rock);
        state.PauseTiming();
        level.Graph->RuntimeDetachObject(*level.Rock);
        state.ResumeTiming();
    }
}

// What a recomputation without reused costs and without kept paths would do: one Boost Graph
// Dijkstra search per obstacle controller and start point, over the same network.
void BM_BoostDijkstraPerObstacle(benchmark::State& state)
{
    GeneratedLevel& level = SharedLevel();
    for (auto _ : state)
    {
        for (const std::size_t start : level.SearchStarts)
        {
            boost::dijkstra_shortest_paths(
                level.Boost, start,
                boost::predecessor_map(level.Predecessors.data()).distance_map(level.Distances.data()));
            benchmark::DoNotOptimize(level.Distances.data());
        }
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

BENCHMARK(BM_PathAviabilityAfterAttach)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoostDijkstraPerObstacle)->Unit(benchmark::kMicrosecond);
QUORVANE_BENCH_RATIO(PathAviabilityAfterAttach, "BM_PathAviabilityAfterAttach", "BM_BoostDijkstraPerObstacle",
                     1.0);
