/*
 * Implements the Vector2 operations that need a square root or a clamp; every length here is
 * derived from SqrMagnitude.
 */
#include "engine/math/Vector2.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine
{

namespace
{
constexpr float NormalizeThreshold = 1e-5f;
}

float Vector2::Magnitude() const
{
    return std::sqrt(SqrMagnitude());
}

Vector2 Vector2::Normalized() const
{
    const float magnitude = Magnitude();
    return magnitude > NormalizeThreshold ? *this / magnitude : Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b)
{
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t)
{
    t = Mathf::Clamp01(t);
    return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta)
{
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // The zero test also covers a negative delta, so the division below never divides by 0.
    // Squaring would hide the delta's sign, hence the separate check. From (0,0) to (3,4), delta 2
    // gives (1.2, 1.6).
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

}  // namespace Engine
