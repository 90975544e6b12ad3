#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace Quorvane::Services
{

class WayPoint;

// What the way-point graph's searches read of its points, taken at once from the points and kept
// until the next Build: for every point index, the indices it links to in ascending order, the
// cost of entering each of them from it, its position and its number of attached objects. A point
// is never listed among its own links: it can neither lower its own cost nor be collected from
// itself. Rows are stored one after another, so a search walks memory in order.
class LinkWayPointMatrix
{
public:
    // Builds over `points` (graph order). `indexOf` gives a point's index, or -1 for a point that
    // is not in the graph; links to such points are left out. The cost of entering q from p is
    // connectedObjectWeight × (objects attached to q) + the distance cost of p and q
    // (PathDistances::DistanceCost with `distanceWeight`) + 1, held at the 32-bit limit.
    void Build(std::span<const Engine::Ref<WayPoint>> points,
               const std::function<int(const WayPoint&)>& indexOf, float distanceWeight,
               std::int64_t connectedObjectWeight);

    int Count() const { return static_cast<int>(_positions.size()); }
    std::span<const std::int32_t> GetLinks(int index) const { return Row(_links, index); }
    // Parallel to GetLinks(index): the cost of entering each linked point from `index`.
    std::span<const std::int32_t> GetStepCosts(int index) const { return Row(_stepCosts, index); }
    // The cost of entering `to` from `from`; -1 when `from` does not link to `to`.
    std::int32_t FindStepCost(int from, int to) const;
    const Engine::Vector3& GetPosition(int index) const
    {
        return _positions[static_cast<std::size_t>(index)];
    }
    int GetAttachedCount(int index) const { return _attachedCounts[static_cast<std::size_t>(index)]; }

private:
    std::span<const std::int32_t> Row(const std::vector<std::int32_t>& entries, int index) const
    {
        const auto begin = static_cast<std::size_t>(_rowStarts[static_cast<std::size_t>(index)]);
        const auto end = static_cast<std::size_t>(_rowStarts[static_cast<std::size_t>(index) + 1]);
        return std::span<const std::int32_t>(entries).subspan(begin, end - begin);
    }

    // Row i spans [_rowStarts[i], _rowStarts[i + 1]) of _links and _stepCosts.
    std::vector<std::int32_t> _rowStarts;
    std::vector<std::int32_t> _links;
    std::vector<std::int32_t> _stepCosts;
    std::vector<Engine::Vector3> _positions;
    std::vector<std::int32_t> _attachedCounts;
};

}  // namespace Quorvane::Services
