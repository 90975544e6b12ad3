#pragma once

#include "engine/math/Vector2.h"

namespace Engine
{

// A 3D vector of floats. Equality is approximate: two vectors are equal when their squared distance
// is below 1e-10. Distances are in 3D; for a distance in the x-y plane compare XY() values.
struct Vector3
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0.0f) : X(x), Y(y), Z(z) {}
    constexpr explicit Vector3(Vector2 v, float z = 0.0f) : X(v.X), Y(v.Y), Z(z) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }

    // The x and y components; z is dropped.
    constexpr Vector2 XY() const { return {X, Y}; }

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return X * X + Y * Y + Z * Z; }
    // The unit vector in the same direction; the zero vector when the magnitude is 1e-5 or less.
    Vector3 Normalized() const;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    }
    static float Distance(Vector3 a, Vector3 b);
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.X * b.X, a.Y * b.Y, a.Z * b.Z}; }
    // Interpolates with t clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);

    constexpr Vector3 operator-() const { return {-X, -Y, -Z}; }
    constexpr Vector3& operator+=(Vector3 o)
    {
        X += o.X;
        Y += o.Y;
        Z += o.Z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o)
    {
        X -= o.X;
        Y -= o.Y;
        Z -= o.Z;
        return *this;
    }
    constexpr Vector3& operator*=(float s)
    {
        X *= s;
        Y *= s;
        Z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s)
    {
        X /= s;
        Y /= s;
        Z /= s;
        return *this;
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.X * s, v.Y * s, v.Z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return {v.X * s, v.Y * s, v.Z * s}; }
    friend constexpr Vector3 operator/(Vector3 v, float s) { return {v.X / s, v.Y / s, v.Z / s}; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};

}  // namespace Engine
