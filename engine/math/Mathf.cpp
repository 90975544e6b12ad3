#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine::Mathf
{

namespace
{

// An integral value in float form to int, saturating instead of overflowing (which C++ leaves
// undefined).
int SaturateToInt(float integral)
{
    if (std::isnan(integral))
    {
        return 0;
    }
    if (integral >= 2147483648.0f)
    {
        return std::numeric_limits<int>::max();
    }
    if (integral <= -2147483648.0f)
    {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(integral);
}

}  // namespace

float Round(float value)
{
    const float awayFromZero = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5f)
    {
        // Halving is exact in binary, so this lands on the even neighbour of a tie.
        return 2.0f * std::round(value * 0.5f);
    }
    return awayFromZero;
}

int RoundToInt(float value)
{
    return SaturateToInt(Round(value));
}

int FloorToInt(float value)
{
    return SaturateToInt(std::floor(value));
}

int CeilToInt(float value)
{
    return SaturateToInt(std::ceil(value));
}

int TruncateToInt(float value)
{
    return SaturateToInt(std::trunc(value));
}

}  // namespace Engine::Mathf
