#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine
{

class Loop;

// The headless stand-in for the platform's debug-line drawing: diagnostics draw lines in world
// space for a while, and since nothing is drawn here, each line is kept for as long as it would
// show so that tests and tools can read it back. A line shows from the frame it is drawn in for its
// duration in scaled game time; one drawn with a duration of 0 or less shows for that frame only.
// One per runtime; main thread only.
class DebugLines
{
public:
    struct Line
    {
        Vector3 Start;
        Vector3 End;
        Color LineColor;
        float Duration = 0.0f;
        // Scaled game time of the frame the line was drawn in.
        double DrawnAt = 0.0;
    };

    explicit DebugLines(const Loop& loop) : _loop(loop) {}
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;

    void DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration);

    // The lines still showing at the current frame, oldest first.
    std::vector<Line> GetLines() const;
    void Clear() { _lines.clear(); }

private:
    const Loop& _loop;
    std::vector<Line> _lines;
};

}  // namespace Engine
