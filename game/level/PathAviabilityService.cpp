/*
 * Keeps, for each way point of a blocking object, how well workers can get to it. Initialize
 * gathers the controllers and ties graph and queue events to Recompute, which collects the
 * obstacles, asks the graph for paths from their start points in rounds, replaces the map and then
 * emits. The GetAvailableState calls only read that map, while GetPathAviabilityState searches
 * anew. Before Initialize the map is empty, so any way point reads Direct.
 */
#include "game/level/PathAviabilityService.h"

#include <algorithm>

#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"
#include "game/entities/LevelContextService.h"
#include "game/entities/ObjectService.h"
#include "game/level/ITaskTarget.h"
#include "game/level/TaskService.h"
#include "game/level/WayPoint.h"
#include "game/level/WayPointPathGraph.h"
#include "game/level/WorkerService.h"

namespace Quorvane::Services
{
namespace
{

using Entities::StateController::IStateController;
using Entities::StateController::States::EStatePathStatus;
using Entities::StateController::States::IState;
using Entities::StateController::States::StateWorkerRequirement;

}  // namespace

PathAviabilityService::PathAviabilityService(
    std::shared_ptr<WayPointPathGraph> pathGraph, std::shared_ptr<Entities::ObjectService> objectService,
    std::shared_ptr<Entities::LevelContextService> levelContextService,
    std::shared_ptr<WorkerService> workerService, std::shared_ptr<TaskService> taskService)
    : _pathGraph(std::move(pathGraph))
    , _objectService(std::move(objectService))
    , _levelContextService(std::move(levelContextService))
    , _workerService(std::move(workerService))
    , _taskService(std::move(taskService))
{
}

void PathAviabilityService::Initialize()
{
    for (IStateController* controller : _objectService->GetAllStateControllers())
    {
        _stateControllers.emplace_back(controller);
    }
    // Fills the map once up front, so readers need not wait for a first graph or queue event.
    Recompute();
    const auto recompute = [this](const auto&) { Recompute(); };
    // The handler captures this, so the subscriptions are registered for disposal with the
    // service. Its auto parameter lets one lambda serve three streams whatever they carry.
    RegisterDisposable(_pathGraph->PathChanged().Subscribe(recompute));
    RegisterDisposable(_taskService->TaskAdded().Subscribe(recompute));
    RegisterDisposable(_taskService->TaskRemoved().Subscribe(recompute));
}

PathAviabilityService::EPathAviabilityState PathAviabilityService::GetAvailableState(
    Engine::SceneObject& object)
{
    const WayPoint* wayPoint = _pathGraph->GetWayPointForConnectedSceneObject(object);
    return wayPoint == nullptr ? EPathAviabilityState::Blocked : GetAvailableState(*wayPoint);
}

PathAviabilityService::EPathAviabilityState PathAviabilityService::GetAvailableState(
    const WayPoint& wayPoint) const
{
    const auto stored = _states.find(wayPoint.GetInstanceId());
    return stored == _states.end() ? EPathAviabilityState::Direct : stored->second;
}

PathAviabilityService::EPathAviabilityState PathAviabilityService::GetPathAviabilityState(
    const WayPoint& source, const WayPoint& target)
{
    const WayPointsPathSearchResult path = _pathGraph->SearchPath(&source, &target);
    switch (path.Result())
    {
        case EPathResult::Success:
            return EPathAviabilityState::Direct;
        case EPathResult::Blocked:
            // The size check comes first because front() needs an element. Two blockers read
            // Blocked even when each is about to be cleared: one queued gate gives InTime, two
            // give Blocked.
            if (path.Blockers().size() == 1 && IsClearedInTime(path.Blockers().front().Get()))
            {
                return EPathAviabilityState::InTime;
            }
            return EPathAviabilityState::Blocked;
        case EPathResult::Failed:
            return EPathAviabilityState::Blocked;
    }
    return EPathAviabilityState::Blocked;
}

std::vector<WayPoint*> PathAviabilityService::GetStartWaypointsForState(const IState& state)
{
    WorkerStartCache heroStarts;
    return StartWayPoints(state, heroStarts);
}

void PathAviabilityService::Recompute()
{
    // One entry per obstacle way point. The answers of the start points are the same whatever
    // order they are asked in, so every obstacle is first asked from the level's start point and
    // then, round by round, from its further start points, grouped by start point: the graph reuses
    // the costs of its last start for every further end, and one start point after another would
    // refill them for every obstacle.
    struct Obstacle
    {
        const WayPoint* Target;
        std::vector<WayPoint*> Starts;
        // Direct also means "not refused yet": the rounds below go on asking only while it holds.
        EPathAviabilityState State = EPathAviabilityState::Direct;
    };
    std::vector<Obstacle> obstacles;
    std::unordered_map<std::int64_t, std::size_t> obstacleOfWayPoint;
    WorkerStartCache heroStarts;
    for (const Engine::Ref<IStateController>& held : _stateControllers)
    {
        IStateController* controller = held.Get();
        // Controllers are held for the service's whole life, so one may be gone by now; inactive
        // ones are passed over but looked at again next time.
        if (controller == nullptr || !controller->GetSceneObject().IsActiveSelf())
        {
            continue;
        }
        const IState& state = controller->GetCurrentState();
        if (state.GetPathState() != EStatePathStatus::Blocked)
        {
            continue;
        }
        const WayPoint* target = GetTargetWayPoint(controller->GetSceneObject());
        if (target == nullptr || obstacleOfWayPoint.contains(target->GetInstanceId()))
        {
            // The first controller in controller order answers for its way point.
            continue;
        }
        obstacleOfWayPoint.emplace(target->GetInstanceId(), obstacles.size());
        Obstacle& obstacle = obstacles.emplace_back(Obstacle{target, StartWayPoints(state, heroStarts)});
        if (obstacle.Starts.empty())
        {
            // No way point holds the start object: no search from it can succeed.
            obstacle.State = EPathAviabilityState::Blocked;
        }
    }

    // Pointers into obstacles are taken only now that the vector has stopped growing; an earlier
    // emplace_back could have moved the elements.
    std::vector<Obstacle*> asked;
    // The first answer other than Direct, in start order, is final. With starts S and H, Direct
    // from S and InTime from H ends as InTime; Blocked from S means H is never asked. The loop
    // ends once round passes the longest list of starts still in play.
    for (std::size_t round = 0;; ++round)
    {
        asked.clear();
        for (Obstacle& obstacle : obstacles)
        {
            if (obstacle.State == EPathAviabilityState::Direct && round < obstacle.Starts.size())
            {
                asked.push_back(&obstacle);
            }
        }
        if (asked.empty())
        {
            break;
        }
        // Puts equal start points next to each other, and stability keeps controller order among
        // them.
        std::stable_sort(asked.begin(), asked.end(),
                         [this, round](const Obstacle* a, const Obstacle* b) {
                             return _pathGraph->GetWayPointIndex(a->Starts[round]) <
                                    _pathGraph->GetWayPointIndex(b->Starts[round]);
                         });
        for (Obstacle* obstacle : asked)
        {
            obstacle->State = GetPathAviabilityState(*obstacle->Starts[round], *obstacle->Target);
        }
    }

    // Built aside and moved in whole, so entries of objects that no longer block vanish. Direct
    // results are stored too, though a missing entry reads the same.
    std::unordered_map<std::int64_t, EPathAviabilityState> states;
    for (const Obstacle& obstacle : obstacles)
    {
        states.emplace(obstacle.Target->GetInstanceId(), obstacle.State);
    }
    _states = std::move(states);
    // Emitted after the swap, so a subscriber that queries from its handler gets the new states.
    _changed.OnNext(Engine::Unit{});
}

WayPoint* PathAviabilityService::GetStartWayPoint()
{
    // Once found, the point is reused without asking for the start object again, for as long as
    // the reference yields it.
    if (WayPoint* cached = _startWayPoint.Get())
    {
        return cached;
    }
    if (Engine::SceneObject* start = _levelContextService->GetStartObject())
    {
        _startWayPoint = _pathGraph->GetWayPointForConnectedSceneObject(*start);
    }
    return _startWayPoint.Get();
}

std::vector<WayPoint*> PathAviabilityService::StartWayPoints(const IState& state,
                                                             WorkerStartCache& heroStarts)
{
    WayPoint* start = GetStartWayPoint();
    if (start == nullptr)
    {
        return {};
    }
    std::vector<WayPoint*> starts{start};
    for (const auto& requirement : state.GetRequirements())
    {
        // Requirements of other kinds are skipped without ending the search for the first worker
        // requirement.
        const auto* workers = dynamic_cast<const StateWorkerRequirement*>(requirement.get());
        if (workers == nullptr)
        {
            continue;
        }
        if (workers->WorkerType != EWorkerType::Standard)
        {
            // A null way point is cached as well, so a kind of hero absent from the level is
            // looked up only once per recomputation.
            auto known =
                std::find_if(heroStarts.begin(), heroStarts.end(),
                             [workers](const auto& entry) { return entry.first == workers->WorkerType; });
            if (known == heroStarts.end())
            {
                const Worker* hero = _workerService->GetWorkerOfType(workers->WorkerType);
                known = heroStarts.insert(
                    heroStarts.end(),
                    {workers->WorkerType,
                     hero == nullptr ? nullptr : _pathGraph->GetNearestWayPoint(hero->GetStartPosition())});
            }
            // Without that hero the obstacle is judged from the level's start point alone.
            if (known->second != nullptr)
            {
                starts.push_back(known->second);
            }
        }
        // Only the first worker requirement names the workers who set out.
        break;
    }
    return starts;
}

WayPoint* PathAviabilityService::GetTargetWayPoint(Engine::SceneObject& object)
{
    if (WayPoint* held = _pathGraph->GetWayPointForConnectedSceneObject(object))
    {
        return held;
    }
    Logging::Log::Error(
        "Interactive object: " + Core::Extensions::SceneObjectExtensions::GetScenePath(object) +
            " has no way point",
        &object);
    // The state is then kept under this neighbouring point. GetAvailableState for the object
    // itself still reads Blocked while no way point holds it.
    return _pathGraph->GetNearestWayPoint(object.GetTransform().GetPosition());
}

bool PathAviabilityService::IsClearedInTime(Engine::SceneObject* blocker) const
{
    // A gone blocker blocks nothing.
    ITaskTarget* target = blocker == nullptr ? nullptr : blocker->GetComponent<ITaskTarget>();
    // An object without an ITaskTarget is treated like a gone one, so a path it alone blocks reads
    // InTime.
    if (target == nullptr)
    {
        return true;
    }
    // Both halves are needed: a task must be queued for the blocker, and the state that follows
    // must free the road. The first half is why queue changes trigger a recomputation.
    return _taskService->ContainsTaskTarget(*target) &&
           target->GetStateController().GetNextState().GetPathState() == EStatePathStatus::Free;
}

}  // namespace Quorvane::Services
