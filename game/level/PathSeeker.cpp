/*
 * Keeps a walker's route as a queue of points and works out the next place to move to. SetTarget
 * asks the graph for a route and TakePath stores it; SetPath stores bare positions instead. Tick
 * then removes points from the front, and the getters read the ends of what is left. A change in
 * the graph leads to CheckBlocked, which can set a flag that stops Tick until a new route or a
 * Reset clears it.
 */
#include "game/level/PathSeeker.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "game/level/PathDistances.h"
#include "game/level/WayPointPathGraph.h"

namespace Quorvane::Services
{

// A snapshot: position and mode are copied when the path is taken, so a way point that moves later
// does not shift the stored route.
PathSeeker::PointData PathSeeker::PointData::FromWayPoint(const WayPoint& point)
{
    return {point.GetTransform().GetPosition(), point.MovementMode};
}

PathSeeker::PathSeeker(std::shared_ptr<WayPointPathGraph> graph, std::shared_ptr<Engine::Transform> walker)
    : _graph(std::move(graph))
    , _walker(std::move(walker))
{
}

void PathSeeker::Initialize()
{
    CoreObject::Initialize();
    RegisterDisposable(_graph->PathChanged().Subscribe([this](const Engine::Unit&) { CheckBlocked(); }));
    Reset();
}

void PathSeeker::Reset()
{
    _currentPath = WayPointsPathSearchResult::Success({});
    _points.clear();
    _wayPoints.clear();
    _becameBlocked = false;
}

void PathSeeker::SetTarget(const Engine::Vector3& position, EPathMode mode)
{
    _becameBlocked = false;
    TakePath(_graph->SearchPath(_walker->GetPosition(), position), mode);
}

void PathSeeker::SetTarget(Engine::SceneObject& target, EPathMode mode)
{
    _becameBlocked = false;
    TakePath(_graph->SearchPath(_walker->GetPosition(), target), mode);
}

void PathSeeker::TakePath(const WayPointsPathSearchResult& path, EPathMode mode)
{
    _currentPath = path;
    _points.clear();
    _wayPoints.clear();
    const std::span<const Engine::Ref<WayPoint>> wayPoints = path.WayPoints();
    // Index 0 is skipped because the walker stands there. A, B, C gives B, C, or just B when
    // Exclusive; A alone gives no points, and a Success then counts as completed at once.
    for (std::size_t i = 1; i < wayPoints.size(); ++i)
    {
        _points.push_back(PointData::FromWayPoint(*wayPoints[i]));
        _wayPoints.push_back(wayPoints[i]);
    }
    if (mode == EPathMode::Exclusive && !_points.empty())
    {
        _points.pop_back();
        _wayPoints.pop_back();
    }
}

void PathSeeker::SetPath(std::span<const Engine::Vector3> positions)
{
    _becameBlocked = false;
    _currentPath = WayPointsPathSearchResult::Success({});
    _points.clear();
    _wayPoints.clear();
    for (const Engine::Vector3& position : positions)
    {
        _points.push_back({position, WayPoint::EPathPointMoveMode::Normal});
    }
}

bool PathSeeker::IsPathExists() const
{
    // BlockedMode is read on every call, so changing it re-judges the stored path without a new
    // search.
    return _currentPath.Result() == EPathResult::Success ||
           (_currentPath.Result() == EPathResult::Blocked && BlockedMode == EBlockedMode::Allowed);
}

bool PathSeeker::IsPathCompleted() const
{
    // An empty queue alone is not enough: a Failed search also leaves no points, yet was never
    // walked.
    return IsPathExists() && _points.empty();
}

Engine::Vector3 PathSeeker::GetDesiredPosition() const
{
    return IsWalking() ? _points.front().Position : Engine::Vector3::Zero();
}

WayPoint::EPathPointMoveMode PathSeeker::GetPathPointMoveMode() const
{
    return IsWalking() ? _points.front().MovementMode : WayPoint::EPathPointMoveMode::Normal;
}

Engine::Vector3 PathSeeker::GetTargetPosition() const
{
    // Looks only at the points, so a Blocked path that is Disallowed still reports its end here
    // while GetDesiredPosition gives zero.
    return _points.empty() ? _walker->GetPosition() : _points.back().Position;
}

WayPoint* PathSeeker::GetCurrentWaypoint() const
{
    return _wayPoints.empty() ? nullptr : _wayPoints.front().Get();
}

void PathSeeker::Tick()
{
    if (!IsWalking() || (_becameBlocked && BlockedMode == EBlockedMode::Disallowed))
    {
        return;
    }
    // At most one point goes per call, and a distance of exactly Epsilon does not count as
    // reached.
    if (PathDistances::PlanarDistance(_walker->GetPosition(), _points.front().Position) < Epsilon)
    {
        _points.pop_front();
        // Both queues must shrink together to stay paired; a path from SetPath has no way points
        // to drop.
        if (!_wayPoints.empty())
        {
            _wayPoints.pop_front();
        }
    }
}

void PathSeeker::CheckBlocked()
{
    // With fewer than three way points nothing lies between the ends, and the iterator range below
    // would not be valid. With B, C, D, E left, C and D are tested.
    if (!IsWalking() || _wayPoints.size() < 3)
    {
        return;
    }
    // The point being walked to and the destination are where the walker is going anyway: only the
    // points between them can stand in its way.
    const bool held = std::any_of(_wayPoints.begin() + 1, _wayPoints.end() - 1,
                                  [](const Engine::Ref<WayPoint>& point)
                                  { return point && point->GetConnectedSceneObjectsCount() > 0; });
    if (held)
    {
        _becameBlocked = true;
    }
}

}  // namespace Quorvane::Services
