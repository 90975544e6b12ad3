#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreObject.h"
#include "game/level/Worker.h"

namespace Quorvane::Entities
{
class LevelContextService;
class ObjectService;
}  // namespace Quorvane::Entities

namespace Quorvane::Entities::StateController
{
class IStateController;
namespace States
{
class IState;
}
}  // namespace Quorvane::Entities::StateController

namespace Quorvane::Services
{

class TaskService;
class WayPoint;
class WayPointPathGraph;
class WorkerService;

// Whether the workers can reach each obstacle of the level: for every active interactive object
// whose current state blocks the road, the state of the path from the workers' start points to the
// object's way point, kept per way point. Recomputed as a whole when the graph changes and when a
// task is queued or leaves the queue, each time followed by Changed. One per level scope; main
// thread only.
class PathAviabilityService final : public Core::CoreObject
{
public:
    // Stored as a 32-bit integer.
    enum class EPathAviabilityState : std::int32_t
    {
        // A path without any blocker.
        Direct = 0,
        // Blocked by one object that will be out of the way in time.
        InTime = 1,
        Blocked = 2,
    };

    using Dependencies = Engine::DI::Deps<WayPointPathGraph, Entities::ObjectService,
                                          Entities::LevelContextService, WorkerService, TaskService>;

    PathAviabilityService(std::shared_ptr<WayPointPathGraph> pathGraph,
                          std::shared_ptr<Entities::ObjectService> objectService,
                          std::shared_ptr<Entities::LevelContextService> levelContextService,
                          std::shared_ptr<WorkerService> workerService,
                          std::shared_ptr<TaskService> taskService);

    // Takes the level's state controllers, computes the map and follows the graph and the queue.
    void Initialize() override;

    // Blocked when no way point holds `object`; otherwise the state kept for its way point, Direct
    // when none is kept.
    EPathAviabilityState GetAvailableState(Engine::SceneObject& object);
    // Direct when none is kept.
    EPathAviabilityState GetAvailableState(const WayPoint& wayPoint) const;
    // The state of the one path from `source` to `target`.
    EPathAviabilityState GetPathAviabilityState(const WayPoint& source, const WayPoint& target);
    // Where workers would set out from for `state`: the start object's way point, then, for a
    // state that asks first for a hero worker of a kind present in the level, the way point
    // nearest to where that worker started. None while no way point holds the start object: every
    // obstacle then reads Blocked.
    std::vector<WayPoint*> GetStartWaypointsForState(const Entities::StateController::States::IState& state);

    // Emits after every recomputation.
    const Engine::IObservable<Engine::Unit>& Changed() const { return _changed; }

private:
    using WorkerStartCache = std::vector<std::pair<EWorkerType, WayPoint*>>;

    // The whole map anew, then Changed.
    void Recompute();
    // The start object's way point, looked up until found; none while no way point holds it.
    WayPoint* GetStartWayPoint();
    // GetStartWaypointsForState, with the way points of the heroes' start positions kept in
    // `heroStarts` for the rest of one recomputation.
    std::vector<WayPoint*> StartWayPoints(const Entities::StateController::States::IState& state,
                                          WorkerStartCache& heroStarts);
    // The way point holding the controller's object; else, logged, the one nearest to it.
    WayPoint* GetTargetWayPoint(Engine::SceneObject& object);
    // The one blocker on a path will be out of the way in time.
    bool IsClearedInTime(Engine::SceneObject* blocker) const;

    std::shared_ptr<WayPointPathGraph> _pathGraph;
    std::shared_ptr<Entities::ObjectService> _objectService;
    std::shared_ptr<Entities::LevelContextService> _levelContextService;
    std::shared_ptr<WorkerService> _workerService;
    std::shared_ptr<TaskService> _taskService;
    // Every state controller of the level, inactive ones included, in scene order; taken once.
    std::vector<Engine::Ref<Entities::StateController::IStateController>> _stateControllers;
    // Way point instance id → the state of the path to it.
    std::unordered_map<std::int64_t, EPathAviabilityState> _states;
    Engine::Ref<WayPoint> _startWayPoint;
    Engine::Subject<Engine::Unit> _changed;
};

}  // namespace Quorvane::Services
