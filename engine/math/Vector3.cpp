/*
 * Implements the Vector3 operations that need a square root or a clamp, on all three components,
 * so z counts towards Magnitude and Distance.
 */
#include "engine/math/Vector3.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine
{

namespace
{
constexpr float NormalizeThreshold = 1e-5f;
}

float Vector3::Magnitude() const
{
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const
{
    const float magnitude = Magnitude();
    return magnitude > NormalizeThreshold ? *this / magnitude : Zero();
}

float Vector3::Distance(Vector3 a, Vector3 b)
{
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t)
{
    // Beyond the ends t is held, so 1.5 acts as 1.
    t = Mathf::Clamp01(t);
    return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.Z + (b.Z - a.Z) * t};
}

}  // namespace Engine
