#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreObject.h"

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
    // nearest to where that worker started.
    std::vector<WayPoint*> GetStartWaypointsForState(const Entities::StateController::States::IState& state);

    // Emits after every recomputation.
    const Engine::IObservable<Engine::Unit>& Changed() const { return _changed; }

private:
    // Filled in with the recomputation.
    Engine::Subject<Engine::Unit> _changed;
};

}  // namespace Quorvane::Services
