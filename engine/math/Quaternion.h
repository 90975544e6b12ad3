#pragma once

#include "engine/math/Vector3.h"

namespace Engine
{

// A rotation as a unit quaternion. Euler angles are in degrees and compose as a rotation about z,
// then about x, then about y (so a pure z angle is the 2D rotation of a sprite). Equality means
// "the same rotation": |dot| above 1 - 1e-6, so q and -q compare equal.
struct Quaternion
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.X, degrees.Y, degrees.Z); }
    // The rotation about the z axis by `degrees` (counter-clockwise seen from the camera).
    static Quaternion RotationZ(float degrees);

    // Euler angles in degrees, each in [0, 360), that Euler() turns back into this rotation. At
    // x = ±90 degrees, where y and z turn about the same axis, z is reported as 0.
    Vector3 EulerAngles() const;

    // The opposite rotation. A zero quaternion has none and gives identity.
    Quaternion Inverse() const;
    // This rotation scaled to unit length; a zero quaternion gives identity.
    Quaternion Normalized() const;

    static constexpr float Dot(Quaternion a, Quaternion b)
    {
        return a.X * b.X + a.Y * b.Y + a.Z * b.Z + a.W * b.W;
    }

    // Composition: (a * b) rotates by b first, then by a.
    friend Quaternion operator*(Quaternion a, Quaternion b);
    // Rotates a vector.
    friend Vector3 operator*(Quaternion q, Vector3 v);
    friend bool operator==(Quaternion a, Quaternion b);
};

}  // namespace Engine
