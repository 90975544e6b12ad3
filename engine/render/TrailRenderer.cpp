/*
 * Records an object's path as timed world-space points. LateUpdate drops aged points, then may
 * append one at the back, which keeps the list oldest first; GetLocalBounds brings the points into
 * the object's current space.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{

Vector3 TrailRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= GetPositionCount())
    {
        throw ArgumentOutOfRangeException("Index was out of range of the trail's positions.");
    }
    return _points[static_cast<std::size_t>(index)].Position;
}

Bounds TrailRenderer::GetLocalBounds() const
{
    if (_points.empty())
    {
        return {};
    }
    const Transform& transform = GetTransform();
    // Seeded with a recorded point so that the local origin is not taken in by default.
    Bounds bounds(transform.InverseTransformPoint(_points.front().Position), Vector3::Zero());
    for (const Point& point : _points)
    {
        bounds.Encapsulate(transform.InverseTransformPoint(point.Position));
    }
    return bounds;
}

void TrailRenderer::LateUpdate()
{
    const double now = Runtime::Current().GetLoop().Time().Time;
    // Runs before the emitting check so that a stopped trail still ages. With a time of 5, a point
    // laid at 10 survives at 15 and goes after that.
    std::erase_if(_points, [&](const Point& point) { return now - point.Time > _time; });
    if (!_emitting)
    {
        return;
    }
    const Vector3 position = GetTransform().GetPosition();
    // An empty list takes a point even when the object has not moved.
    if (_points.empty() || Vector3::Distance(_points.back().Position, position) >= _minVertexDistance)
    {
        _points.push_back({position, now});
    }
}

}  // namespace Engine
