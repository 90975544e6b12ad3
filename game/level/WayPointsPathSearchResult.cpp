/*
 * Builds the answers of path searches and reads them back. The factories pair a verdict with one
 * shared block of arrays, which MakeArrays fills once; Failed carries no block, so the accessors
 * turn a null block into empty spans and callers can loop without checking the verdict first.
 */
#include "game/level/WayPointsPathSearchResult.h"

#include "engine/scene/Transform.h"
#include "game/level/PathDistances.h"
#include "game/level/WayPoint.h"

namespace Quorvane::Services
{

WayPointsPathSearchResult WayPointsPathSearchResult::Failed()
{
    return {EPathResult::Failed, nullptr};
}

WayPointsPathSearchResult WayPointsPathSearchResult::Success(std::vector<Engine::Ref<WayPoint>> wayPoints)
{
    return {EPathResult::Success, MakeArrays({}, std::move(wayPoints))};
}

WayPointsPathSearchResult WayPointsPathSearchResult::Blocked(
    std::vector<Engine::Ref<Engine::SceneObject>> blockers, std::vector<Engine::Ref<WayPoint>> wayPoints)
{
    return {EPathResult::Blocked, MakeArrays(std::move(blockers), std::move(wayPoints))};
}

std::shared_ptr<const WayPointsPathSearchResult::Arrays> WayPointsPathSearchResult::MakeArrays(
    std::vector<Engine::Ref<Engine::SceneObject>> blockers, std::vector<Engine::Ref<WayPoint>> wayPoints)
{
    // Writable only inside this function: the return converts the pointer to one to const, so
    // copies of a result can share the lists.
    auto arrays = std::make_shared<Arrays>();
    arrays->WorldPoints.reserve(wayPoints.size());
    for (const Engine::Ref<WayPoint>& point : wayPoints)
    {
        // A point destroyed since the search keeps its place in the list, at the origin.
        arrays->WorldPoints.push_back(point ? point->GetTransform().GetPosition() : Engine::Vector3::Zero());
    }
    // Moved only after the loop has read the points. Entry i of WorldPoints belongs to entry i of
    // WayPoints.
    arrays->WayPoints = std::move(wayPoints);
    arrays->Blockers = std::move(blockers);
    return arrays;
}

// The span borrows from the shared block, so it stays valid only while some result holding that
// block lives.
std::span<const Engine::Vector3> WayPointsPathSearchResult::WorldPoints() const
{
    return _arrays != nullptr ? std::span<const Engine::Vector3>(_arrays->WorldPoints)
                              : std::span<const Engine::Vector3>();
}

std::span<const Engine::Ref<WayPoint>> WayPointsPathSearchResult::WayPoints() const
{
    return _arrays != nullptr ? std::span<const Engine::Ref<WayPoint>>(_arrays->WayPoints)
                              : std::span<const Engine::Ref<WayPoint>>();
}

std::span<const Engine::Ref<Engine::SceneObject>> WayPointsPathSearchResult::Blockers() const
{
    return _arrays != nullptr ? std::span<const Engine::Ref<Engine::SceneObject>>(_arrays->Blockers)
                              : std::span<const Engine::Ref<Engine::SceneObject>>();
}

float WayPointsPathSearchResult::GetLengthInUnits() const
{
    const std::span<const Engine::Vector3> points = WorldPoints();
    float length = 0.0f;
    // Starts at 1 to pair each point with the one before it: (0,0,0), (3,4,0), (3,4,2) give 5 + 2
    // = 7.
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        length += PathDistances::Distance(points[i - 1], points[i]);
    }
    return length;
}

}  // namespace Quorvane::Services
