#pragma once

namespace Quorvane::Services
{

class WayPointsPathSearchResult;

// Shows computed paths in the world while a level is being looked into: the graph hands it each
// new result when the graph's debug flag is on. Drawing goes to the runtime's debug lines
// (Engine::DebugLines), which a headless run only records. One per level scope; main thread only.
class PathDebug final
{
public:
    // How long a drawn path shows, in seconds.
    static constexpr float DrawDuration = 3.0f;

    // Draws a line between each two consecutive world points of `result`: green up to the first
    // segment that starts at a way point holding attached objects, red from that segment on.
    // A result without points draws nothing.
    void DrawResult(const WayPointsPathSearchResult& result) const;
};

}  // namespace Quorvane::Services
