#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace Engine::Animation
{

// A smooth curve through control points: a uniform Catmull-Rom spline that passes through every
// point, with its two ends continued by mirroring the neighbouring point (so a curve through
// evenly spaced points on a line is that line, travelled evenly). Positions are parameterised by
// arc length: t = 0.5 is halfway along the curve, not at the middle control point. Lengths come
// from a table of SamplesPerSegment chords per segment, built when the points are set.
//
// Plain value; the points live in whatever space the owner gives them (a SplineContainer's local
// space).
class Spline
{
public:
    static constexpr int SamplesPerSegment = 32;

    Spline() = default;
    explicit Spline(std::vector<Vector3> points);

    const std::vector<Vector3>& GetPoints() const { return _points; }
    void SetPoints(std::vector<Vector3> points);

    // 0 for fewer than two points.
    float GetLength() const { return _cumulative.empty() ? 0.0f : _cumulative.back(); }
    // The point at fraction `t` of the length, t clamped to [0, 1] (not-a-number reads as 0). The
    // zero vector without points, the single point with one.
    Vector3 EvaluatePosition(float t) const;

private:
    // The curve on segment `segment` (from point `segment` to the next) at local u in [0, 1].
    Vector3 EvaluateSegment(int segment, float u) const;
    Vector3 PointOrMirror(int index) const;

    std::vector<Vector3> _points;
    // Arc length at each sample, from 0 at the first point; SamplesPerSegment per segment plus one.
    std::vector<float> _cumulative;
};

}  // namespace Engine::Animation
