#pragma once

namespace Engine
{

// A 2D vector of floats. Equality is approximate: two vectors are equal when their squared distance
// is below 1e-10, so values that went through a little arithmetic still compare equal.
struct Vector2
{
    float X = 0.0f;
    float Y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : X(x), Y(y) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return X * X + Y * Y; }
    // The unit vector in the same direction; the zero vector when the magnitude is 1e-5 or less.
    Vector2 Normalized() const;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.X * b.X + a.Y * b.Y; }
    static float Distance(Vector2 a, Vector2 b);
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.X * b.X, a.Y * b.Y}; }
    // Interpolates with t clamped to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // Moves `current` towards `target` by at most `maxDistanceDelta`, landing exactly on the target
    // when it is that close; a negative delta moves away from the target.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);

    constexpr Vector2 operator-() const { return {-X, -Y}; }
    constexpr Vector2& operator+=(Vector2 o)
    {
        X += o.X;
        Y += o.Y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o)
    {
        X -= o.X;
        Y -= o.Y;
        return *this;
    }
    constexpr Vector2& operator*=(float s)
    {
        X *= s;
        Y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s)
    {
        X /= s;
        Y /= s;
        return *this;
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.X * s, v.Y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return {v.X * s, v.Y * s}; }
    friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.X / s, v.Y / s}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};

}  // namespace Engine
