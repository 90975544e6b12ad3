#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>

#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "framework/core/CoreObject.h"
#include "game/level/WayPoint.h"
#include "game/level/WayPointsPathSearchResult.h"

namespace Engine
{
class Transform;
}

namespace Quorvane::Services
{

class WayPointPathGraph;

// Turns a walker's target into the points it has to pass, hands its mover the next one, drops
// each point the walker reaches and notices when the way ahead becomes blocked. One per walker,
// in the walker's own scope, which initialises it and ticks it every frame; the mover ticks it
// again within its movement steps. Its path changes only through SetTarget, SetPath and Reset;
// Tick only consumes points. Main thread only.
class PathSeeker final : public Core::CoreObject, public Engine::DI::ITickable
{
public:
    enum class EBlockedMode : std::int32_t
    {
        Disallowed = 0,  // a Blocked search is no path
        Allowed = 1,     // a Blocked search is walked like a Success
    };

    enum class EPathMode : std::int32_t
    {
        Inclusive = 0,  // the walk ends on the target's way point
        Exclusive = 1,  // the walk ends on the way point before it
    };

    struct PointData
    {
        Engine::Vector3 Position;
        WayPoint::EPathPointMoveMode MovementMode = WayPoint::EPathPointMoveMode::Normal;

        static PointData FromWayPoint(const WayPoint& point);
    };

    // A point closer than this in the x-y plane is reached.
    static constexpr float Epsilon = 0.1f;

    using Dependencies = Engine::DI::Deps<WayPointPathGraph, Engine::Transform>;
    // `walker` is the transform of the walker the seeker serves.
    PathSeeker(std::shared_ptr<WayPointPathGraph> graph, std::shared_ptr<Engine::Transform> walker);

    EBlockedMode BlockedMode = EBlockedMode::Disallowed;

    // Follows the graph's PathChanged for the seeker's lifetime, then Reset.
    void Initialize() override;

    // No points, a Success path without way points, the blocked flag cleared.
    void Reset();
    // Searches from the walker's position to `position` (the nearest way points of both) and
    // takes the path's way points after the first, which stands by the walker; Exclusive drops
    // the last of them. A Failed search leaves no points. Clears the blocked flag.
    void SetTarget(const Engine::Vector3& position, EPathMode mode);
    // The same towards the way point that holds `target` (Failed when none does).
    void SetTarget(Engine::SceneObject& target, EPathMode mode);
    // Walks `positions` in order, each Normal, with no way points. Clears the blocked flag.
    void SetPath(std::span<const Engine::Vector3> positions);
    void SetBlockedMode(EBlockedMode mode) { BlockedMode = mode; }

    // The current path is Success, or Blocked while Blocked paths are Allowed.
    bool IsPathExists() const;
    // A path exists and no point remains.
    bool IsPathCompleted() const;
    bool IsAnyPoints() const { return !_points.empty(); }
    bool IsBecameBlocked() const { return _becameBlocked; }

    // The next point's position while a path exists and is not completed; else the zero vector.
    Engine::Vector3 GetDesiredPosition() const;
    // The next point's mode under the same condition; else Normal.
    WayPoint::EPathPointMoveMode GetPathPointMoveMode() const;
    // The last remaining point's position; the walker's own when no point remains.
    Engine::Vector3 GetTargetPosition() const;
    // The way point behind the next point, or none.
    WayPoint* GetCurrentWaypoint() const;

    // Drops the next point once the walker is closer to it than Epsilon in the x-y plane; does
    // nothing without a path, on a completed one, or once blocked while Blocked paths are
    // Disallowed.
    void Tick() override;

private:
    void TakePath(const WayPointsPathSearchResult& path, EPathMode mode);
    // Sets the blocked flag when a way point between the next one and the destination holds an
    // attached object.
    void CheckBlocked();
    bool IsWalking() const { return IsPathExists() && !IsPathCompleted(); }

    std::shared_ptr<WayPointPathGraph> _graph;
    std::shared_ptr<Engine::Transform> _walker;
    WayPointsPathSearchResult _currentPath;
    std::deque<PointData> _points;
    // Behind _points one for one; empty for a path set as positions.
    std::deque<Engine::Ref<WayPoint>> _wayPoints;
    bool _becameBlocked = false;
};

}  // namespace Quorvane::Services
