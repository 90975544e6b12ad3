#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace Quorvane::Services
{

class WayPoint;

enum class EPathResult : std::int32_t
{
    Failed = 0,
    Blocked = 1,
    Success = 2,
};

// The answer of a way-point path search: whether a path exists, the way points from the start to
// the end (both included) with their world positions, and, for a blocked path, the objects
// attached to its inner points. The arrays are shared and read-only: the graph's cache hands the
// same ones to every caller, so a copy of a result costs one reference count, and a caller that
// wants to change a list copies it first.
class WayPointsPathSearchResult
{
public:
    // No path: every array is empty.
    static WayPointsPathSearchResult Failed();
    // World points are the way points' positions now.
    static WayPointsPathSearchResult Success(std::vector<Engine::Ref<WayPoint>> wayPoints);
    // `blockers` from the point next to the end towards the start, each point's objects in their
    // attachment order.
    static WayPointsPathSearchResult Blocked(std::vector<Engine::Ref<Engine::SceneObject>> blockers,
                                             std::vector<Engine::Ref<WayPoint>> wayPoints);

    WayPointsPathSearchResult() : WayPointsPathSearchResult(Failed()) {}

    EPathResult Result() const { return _result; }
    std::span<const Engine::Vector3> WorldPoints() const;
    std::span<const Engine::Ref<WayPoint>> WayPoints() const;
    std::span<const Engine::Ref<Engine::SceneObject>> Blockers() const;

    // The sum of the 3D distances between consecutive world points; 0 for one point or none.
    float GetLengthInUnits() const;

private:
    struct Arrays
    {
        std::vector<Engine::Vector3> WorldPoints;
        std::vector<Engine::Ref<WayPoint>> WayPoints;
        std::vector<Engine::Ref<Engine::SceneObject>> Blockers;
    };

    WayPointsPathSearchResult(EPathResult result, std::shared_ptr<const Arrays> arrays)
        : _result(result)
        , _arrays(std::move(arrays))
    {
    }
    static std::shared_ptr<const Arrays> MakeArrays(std::vector<Engine::Ref<Engine::SceneObject>> blockers,
                                                    std::vector<Engine::Ref<WayPoint>> wayPoints);

    EPathResult _result;
    // Null for Failed.
    std::shared_ptr<const Arrays> _arrays;
};

}  // namespace Quorvane::Services
