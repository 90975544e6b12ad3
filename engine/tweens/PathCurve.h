#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine::Tweens
{

// How a path joins its points: straight segments, or a Catmull-Rom curve through every point.
enum class EPathType : std::uint8_t
{
    Linear,
    CatmullRom,
};

// A path through points in 3D, walked at constant speed: PositionAt(t) is the point a fraction t
// of the path's length along it. A curved path is measured and walked as `resolution` straight
// pieces per segment between two points (at least 1). A path of one point, or of points that all
// coincide, stays on its first point.
class PathCurve
{
public:
    // Needs at least one point (ArgumentException otherwise).
    PathCurve(const std::vector<Vector3>& points, EPathType type, int resolution);

    // t is clamped to [0, 1]; 0 gives the first point and 1 exactly the last.
    Vector3 PositionAt(float t) const;
    float Length() const { return _lengths.back(); }

private:
    // The polyline walked: the points themselves, or the curve sampled along each segment.
    std::vector<Vector3> _samples;
    // Distance along the polyline at each sample.
    std::vector<float> _lengths;
};

}  // namespace Engine::Tweens
