#pragma once

#include <limits>

namespace Engine::Mathf
{

constexpr float PI = 3.14159274f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 57.29578f;
// The smallest positive float, a denormal (about 1.4e-45); not the machine epsilon.
constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

constexpr float Clamp(float value, float min, float max)
{
    return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max)
{
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

// Interpolates with t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}

// Rounds to the nearest integer; a value exactly halfway goes to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2).
float Round(float value);

// Float to int conversions. Results beyond the int range saturate at its ends; NaN gives 0.
int RoundToInt(float value);     // halves to even, as Round
int FloorToInt(float value);     // towards negative infinity
int CeilToInt(float value);      // towards positive infinity
int TruncateToInt(float value);  // towards zero

}  // namespace Engine::Mathf
