#pragma once

namespace Engine
{

// An RGBA colour with float channels, nominally in [0, 1]; values outside are kept as given.
struct Color
{
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : R(r), G(g), B(b), A(a) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // The same colour with alpha replaced.
    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace Engine
