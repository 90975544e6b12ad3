#include "engine/render/DebugLines.h"

#include <algorithm>
#include <iterator>

#include "engine/loop/Loop.h"

namespace Engine
{
namespace
{

bool IsShowing(const DebugLines::Line& line, double now)
{
    if (line.Duration <= 0.0f)
    {
        return now == line.DrawnAt;
    }
    return now < line.DrawnAt + static_cast<double>(line.Duration);
}

}  // namespace

void DebugLines::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration)
{
    const double now = _loop.Time().Time;
    // Lines that stopped showing go here rather than every frame, so a runtime that draws nothing
    // does no work for them.
    std::erase_if(_lines, [&](const Line& line) { return !IsShowing(line, now); });
    _lines.push_back({start, end, color, duration, now});
}

std::vector<DebugLines::Line> DebugLines::GetLines() const
{
    const double now = _loop.Time().Time;
    std::vector<Line> showing;
    std::copy_if(_lines.begin(), _lines.end(), std::back_inserter(showing),
                 [&](const Line& line) { return IsShowing(line, now); });
    return showing;
}

}  // namespace Engine
