/*
 * Checks a spline index before returning a reference into the container's vector, which adding or
 * replacing splines can invalidate; world positions are the local result put through the object's
 * transform.
 */
#include "engine/animation/SplineContainer.h"

#include <string>

#include "engine/core/Exceptions.h"

namespace Engine::Animation
{

const Spline& SplineContainer::GetSpline(int index) const
{
    if (index < 0 || index >= GetSplineCount())
    {
        throw ArgumentOutOfRangeException("Spline index is out of range: " + std::to_string(index));
    }
    return _splines[static_cast<std::size_t>(index)];
}

Vector3 SplineContainer::EvaluateWorldPosition(int index, float t) const
{
    return GetTransform().TransformPoint(EvaluatePosition(index, t));
}

}  // namespace Engine::Animation
