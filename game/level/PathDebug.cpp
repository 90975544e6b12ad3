/*
 * Turns a path result into coloured segments, reading points and way points by the same index.
 */
#include "game/level/PathDebug.h"

#include "engine/Runtime.h"
#include "engine/math/Color.h"
#include "game/level/WayPoint.h"
#include "game/level/WayPointsPathSearchResult.h"

namespace Quorvane::Services
{

void PathDebug::DrawResult(const WayPointsPathSearchResult& result) const
{
    constexpr Engine::Color Free{0.0f, 1.0f, 0.0f};
    constexpr Engine::Color Held{1.0f, 0.0f, 0.0f};
    const auto points = result.WorldPoints();
    const auto wayPoints = result.WayPoints();
    Engine::DebugLines& lines = Engine::Runtime::Current().GetDebugLines();
    bool held = false;
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        const WayPoint* start = wayPoints[i - 1].Get();
        // Once set, held stays set: with objects only on point 1 of 0 to 3, segment 0-1 is green,
        // 1-2 and 2-3 are red.
        held = held || (start != nullptr && start->GetConnectedSceneObjectsCount() > 0);
        lines.DrawLine(points[i - 1], points[i], held ? Held : Free, DrawDuration);
    }
}

}  // namespace Quorvane::Services
