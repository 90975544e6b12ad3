/*
 * Flattens the links between way points into rows of indices with the cost of each step, so that a
 * search reads plain arrays instead of scene references. Build first copies each point's position
 * and attached count, then writes the rows that draw on them. FindStepCost depends on the
 * ascending order Build leaves in every row.
 */
#include "game/level/LinkWayPointMatrix.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Transform.h"
#include "game/level/PathDistances.h"
#include "game/level/WayPoint.h"

namespace Quorvane::Services
{

void LinkWayPointMatrix::Build(std::span<const Engine::Ref<WayPoint>> points,
                               const std::function<int(const WayPoint&)>& indexOf, float distanceWeight,
                               std::int64_t connectedObjectWeight)
{
    const std::size_t count = points.size();
    // The leading 0 is the first row's start, and each row then adds its end: rows of 2, 0 and 3
    // links give 0, 2, 2, 5.
    _rowStarts.assign(1, 0);
    _links.clear();
    _stepCosts.clear();
    _positions.resize(count);
    _attachedCounts.resize(count);
    // This pass must finish before any row is written, because a cost reads the entered point,
    // which may have a higher index. A point that is gone keeps its slot with an empty row, so
    // indices still match `points`.
    for (std::size_t i = 0; i < count; ++i)
    {
        const WayPoint* point = points[i].Get();
        _positions[i] = point != nullptr ? point->GetTransform().GetPosition() : Engine::Vector3::Zero();
        _attachedCounts[i] = point != nullptr ? point->GetConnectedSceneObjectsCount() : 0;
    }

    std::vector<std::int32_t> row;
    for (std::size_t i = 0; i < count; ++i)
    {
        row.clear();
        if (const WayPoint* point = points[i].Get())
        {
            for (const Engine::Ref<WayPoint>& linked : point->ConnectedPoints)
            {
                const int j = linked ? indexOf(*linked) : -1;
                if (j >= 0 && static_cast<std::size_t>(j) != i)
                {
                    row.push_back(j);
                }
            }
        }
        // Sorting brings duplicates together for unique and allows the binary search: links 5, 2,
        // 5 become 2, 5.
        std::sort(row.begin(), row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
        for (const std::int32_t j : row)
        {
            const auto entered = static_cast<std::size_t>(j);
            // Summed in 64 bits so that a large weight is clamped below rather than wrapped. With
            // weight 10, two attached objects and a distance cost of 7, the step costs 28.
            const std::int64_t cost =
                connectedObjectWeight * _attachedCounts[entered] +
                PathDistances::DistanceCost(_positions[i], _positions[entered], distanceWeight) + 1;
            _links.push_back(j);
            _stepCosts.push_back(static_cast<std::int32_t>(
                std::min<std::int64_t>(cost, std::numeric_limits<std::int32_t>::max())));
        }
        _rowStarts.push_back(static_cast<std::int32_t>(_links.size()));
    }
}

std::int32_t LinkWayPointMatrix::FindStepCost(int from, int to) const
{
    const std::span<const std::int32_t> links = GetLinks(from);
    const auto found = std::lower_bound(links.begin(), links.end(), to);
    if (found == links.end() || *found != to)
    {
        return -1;
    }
    return GetStepCosts(from)[static_cast<std::size_t>(found - links.begin())];
}

}  // namespace Quorvane::Services
