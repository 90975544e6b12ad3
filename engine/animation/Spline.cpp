/*
 * Builds a table of running chord lengths when points are set, then uses it to turn a fraction of
 * the length into a place on the curve. EvaluatePosition searches the table for the distance,
 * converts the hit into a segment and a local u, and hands both to EvaluateSegment, which also
 * supplied the samples for the table. Table and points must stay in step, so SetPoints rebuilds
 * both.
 */
#include "engine/animation/Spline.h"

#include <algorithm>
#include <cmath>

namespace Engine::Animation
{

Spline::Spline(std::vector<Vector3> points)
{
    SetPoints(std::move(points));
}

void Spline::SetPoints(std::vector<Vector3> points)
{
    _points = std::move(points);
    // Cleared before the early return, so that fewer than two points leave an empty table and
    // GetLength gives 0.
    _cumulative.clear();
    const int segments = static_cast<int>(_points.size()) - 1;
    if (segments < 1)
    {
        return;
    }
    _cumulative.reserve(static_cast<std::size_t>(segments * SamplesPerSegment + 1));
    _cumulative.push_back(0.0f);
    Vector3 previous = _points.front();
    for (int segment = 0; segment < segments; ++segment)
    {
        for (int sample = 1; sample <= SamplesPerSegment; ++sample)
        {
            const Vector3 point =
                EvaluateSegment(segment, static_cast<float>(sample) / static_cast<float>(SamplesPerSegment));
            _cumulative.push_back(_cumulative.back() + Vector3::Distance(previous, point));
            previous = point;
        }
    }
}

Vector3 Spline::EvaluatePosition(float t) const
{
    if (_points.empty())
    {
        return Vector3::Zero();
    }
    // One point leaves the table empty, and the search below needs at least two entries.
    if (_points.size() == 1 || GetLength() <= 0.0f)
    {
        return _points.front();
    }
    const float target = (std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f)) * GetLength();
    // The first sample at or past the target; the position lies between it and the one before.
    auto upper = std::lower_bound(_cumulative.begin() + 1, _cumulative.end() - 1, target);
    const auto index = static_cast<int>(upper - _cumulative.begin());
    const float before = _cumulative[static_cast<std::size_t>(index - 1)];
    const float span = *upper - before;
    const float within = span > 0.0f ? (target - before) / span : 0.0f;
    const float sample = static_cast<float>(index - 1) + within;
    // At t = 1 with two points, sample is 32 and the division gives 1, one past the last segment;
    // the minimum brings it back to 0, and u becomes 1.
    const int segment =
        std::min(static_cast<int>(sample) / SamplesPerSegment, static_cast<int>(_points.size()) - 2);
    const float u =
        (sample - static_cast<float>(segment * SamplesPerSegment)) / static_cast<float>(SamplesPerSegment);
    return EvaluateSegment(segment, std::clamp(u, 0.0f, 1.0f));
}

// The weights cancel to p1 at u = 0 and to p2 at u = 1, so neighbouring segments meet at their
// shared point.
Vector3 Spline::EvaluateSegment(int segment, float u) const
{
    const Vector3 p0 = PointOrMirror(segment - 1);
    const Vector3 p1 = PointOrMirror(segment);
    const Vector3 p2 = PointOrMirror(segment + 1);
    const Vector3 p3 = PointOrMirror(segment + 2);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

// Needs at least two points. With points at x = 0 and x = 10, index -1 gives -10 and index 2 gives
// 20.
Vector3 Spline::PointOrMirror(int index) const
{
    const int last = static_cast<int>(_points.size()) - 1;
    if (index < 0)
    {
        return 2.0f * _points[0] - _points[1];
    }
    if (index > last)
    {
        return 2.0f * _points[static_cast<std::size_t>(last)] - _points[static_cast<std::size_t>(last - 1)];
    }
    return _points[static_cast<std::size_t>(index)];
}

}  // namespace Engine::Animation
