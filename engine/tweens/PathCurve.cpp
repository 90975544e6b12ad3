#include "engine/tweens/PathCurve.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Exceptions.h"

namespace Engine::Tweens
{

namespace
{

// The uniform Catmull-Rom curve between p1 and p2, with p0 and p3 as the neighbours.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

std::vector<Vector3> SampleCatmullRom(const std::vector<Vector3>& points, int resolution)
{
    std::vector<Vector3> samples{points.front()};
    const std::size_t last = points.size() - 1;
    for (std::size_t i = 0; i < last; ++i)
    {
        // The ends have no outer neighbour; their own point stands in, so the curve starts and
        // ends heading straight for the next point.
        const Vector3 p0 = points[i == 0 ? 0 : i - 1];
        const Vector3 p3 = points[std::min(i + 2, last)];
        for (int step = 1; step < resolution; ++step)
        {
            const float t = static_cast<float>(step) / static_cast<float>(resolution);
            samples.push_back(CatmullRom(p0, points[i], points[i + 1], p3, t));
        }
        samples.push_back(points[i + 1]);
    }
    return samples;
}

}  // namespace

PathCurve::PathCurve(const std::vector<Vector3>& points, EPathType type, int resolution)
{
    if (points.empty())
    {
        throw ArgumentException("A path needs at least one point.");
    }
    _samples = type == EPathType::CatmullRom && points.size() > 2
                   ? SampleCatmullRom(points, std::max(resolution, 1))
                   : points;
    _lengths.reserve(_samples.size());
    _lengths.push_back(0.0f);
    for (std::size_t i = 1; i < _samples.size(); ++i)
    {
        _lengths.push_back(_lengths.back() + Vector3::Distance(_samples[i - 1], _samples[i]));
    }
}

Vector3 PathCurve::PositionAt(float t) const
{
    if (!(t > 0.0f) || Length() <= 0.0f)
    {
        return _samples.front();
    }
    if (t >= 1.0f)
    {
        return _samples.back();
    }
    const float distance = t * Length();
    // The first sample at or beyond the distance; the piece before it holds the point.
    const auto after = std::lower_bound(_lengths.begin() + 1, _lengths.end(), distance);
    const auto index = static_cast<std::size_t>(after - _lengths.begin());
    const float pieceStart = _lengths[index - 1];
    const float piece = _lengths[index] - pieceStart;
    const float along = piece > 0.0f ? (distance - pieceStart) / piece : 0.0f;
    return _samples[index - 1] + (_samples[index] - _samples[index - 1]) * along;
}

}  // namespace Engine::Tweens
