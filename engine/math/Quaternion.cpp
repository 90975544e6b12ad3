/*
 * Builds rotations from degrees, composes and inverts them, turns vectors and reads the angles
 * back. Euler multiplies three single-axis rotations and EulerAngles takes that same product
 * apart, so the two must change together. Rotating a vector and reading angles assume unit length.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine
{

namespace
{

Quaternion AboutAxis(float degrees, int axis)
{
    // A quaternion holds half the angle: 90 degrees about z gives about (0, 0, 0.707, 0.707).
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    const float c = std::cos(half);
    switch (axis)
    {
        case 0:
            return {s, 0.0f, 0.0f, c};
        case 1:
            return {0.0f, s, 0.0f, c};
        default:
            return {0.0f, 0.0f, s, c};
    }
}

float ToDegrees360(float radians)
{
    float degrees = radians * Mathf::Rad2Deg;
    // fmod keeps the sign, so -450 becomes -90 and then 270.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f)
    {
        degrees += 360.0f;
    }
    // fmod of a tiny negative value can round up to exactly 360 after the addition.
    return degrees >= 360.0f ? 0.0f : degrees;
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    return AboutAxis(yDegrees, 1) * AboutAxis(xDegrees, 0) * AboutAxis(zDegrees, 2);
}

Quaternion Quaternion::RotationZ(float degrees)
{
    return AboutAxis(degrees, 2);
}

Vector3 Quaternion::EulerAngles() const
{
    // Entries of the rotation matrix R = Ry * Rx * Rz that the three angles can be read from.
    const float m00 = 1.0f - 2.0f * (Y * Y + Z * Z);
    const float m02 = 2.0f * (X * Z + W * Y);
    const float m10 = 2.0f * (X * Y + W * Z);
    const float m11 = 1.0f - 2.0f * (X * X + Z * Z);
    const float m12 = 2.0f * (Y * Z - W * X);
    const float m20 = 2.0f * (X * Z - W * Y);
    const float m22 = 1.0f - 2.0f * (X * X + Y * Y);

    // m12 is -sin(x); rounding can carry it just past 1, where asin gives NaN.
    const float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y;
    float z;
    if (std::fabs(sinX) < 0.999999f)
    {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    }
    else
    {
        // Here cos(x) nearly vanishes and takes m02, m22, m10 and m11 with it. With z fixed at 0,
        // m20 is -sin(y) and m00 is cos(y).
        y = std::atan2(-m20, m00);
        z = 0.0f;
    }
    return {ToDegrees360(x), ToDegrees360(y), ToDegrees360(z)};
}

Quaternion Quaternion::Inverse() const
{
    const float norm = Dot(*this, *this);
    if (norm <= 0.0f)
    {
        return Identity();
    }
    // Dividing by the squared length also inverts the scale: (0, 0, 0, 2) gives (0, 0, 0, 0.5).
    return {-X / norm, -Y / norm, -Z / norm, W / norm};
}

Quaternion Quaternion::Normalized() const
{
    const float length = std::sqrt(Dot(*this, *this));
    if (length <= 0.0f || !std::isfinite(length))
    {
        return Identity();
    }
    return {X / length, Y / length, Z / length, W / length};
}

Quaternion operator*(Quaternion a, Quaternion b)
{
    return {a.W * b.X + a.X * b.W + a.Y * b.Z - a.Z * b.Y, a.W * b.Y + a.Y * b.W + a.Z * b.X - a.X * b.Z,
            a.W * b.Z + a.Z * b.W + a.X * b.Y - a.Y * b.X, a.W * b.W - a.X * b.X - a.Y * b.Y - a.Z * b.Z};
}

Vector3 operator*(Quaternion q, Vector3 v)
{
    const Vector3 axis{q.X, q.Y, q.Z};
    // Two cross products give the same result as q * v * inverse(q) for a unit q.
    const Vector3 t = 2.0f * Vector3::Cross(axis, v);
    return v + q.W * t + Vector3::Cross(axis, t);
}

bool operator==(Quaternion a, Quaternion b)
{
    // The dot is the cosine of half the angle between them, so unit rotations within about 0.16
    // degrees compare equal.
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}

}  // namespace Engine
