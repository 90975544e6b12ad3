#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace Engine
{

// A 2D affine map (linear part, then translation): how the physics module carries a collider's
// shapes from the collider's own space into the space of the body that holds them. Equality is
// exact, since it only answers "did anything change since the last rebuild".
struct Affine2D
{
    float M00 = 1.0f;
    float M01 = 0.0f;
    float M10 = 0.0f;
    float M11 = 1.0f;
    Vector2 Translation;

    static Affine2D Scale(Vector2 scale) { return {scale.X, 0.0f, 0.0f, scale.Y, {}}; }
    static Affine2D Rotation(float radians)
    {
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        return {c, -s, s, c, {}};
    }

    Vector2 Apply(Vector2 p) const
    {
        return {M00 * p.X + M01 * p.Y + Translation.X, M10 * p.X + M11 * p.Y + Translation.Y};
    }
    // How much a circle's radius grows: the longest of the images of the two unit axes.
    float RadiusScale() const { return std::fmax(std::hypot(M00, M10), std::hypot(M01, M11)); }

    // (a * b) applies b first.
    friend Affine2D operator*(const Affine2D& a, const Affine2D& b)
    {
        return {a.M00 * b.M00 + a.M01 * b.M10, a.M00 * b.M01 + a.M01 * b.M11, a.M10 * b.M00 + a.M11 * b.M10,
                a.M10 * b.M01 + a.M11 * b.M11, a.Apply(b.Translation)};
    }
    friend bool operator==(const Affine2D& a, const Affine2D& b)
    {
        return a.M00 == b.M00 && a.M01 == b.M01 && a.M10 == b.M10 && a.M11 == b.M11 &&
               a.Translation.X == b.Translation.X && a.Translation.Y == b.Translation.Y;
    }
};

}  // namespace Engine
