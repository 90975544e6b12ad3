#pragma once

namespace Engine
{

// A 4-component float vector: the value type of vector shader properties (a hole as centre and
// radii, a sprite's rectangle in its texture). Equality is exact: these values are set, not
// computed.
struct Vector4
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}

    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
};

}  // namespace Engine
