/*
 * Measures distances between positions and turns them into bounded integer costs.
 */
#include "game/level/PathDistances.h"

#include <cmath>
#include <limits>

namespace Quorvane::Services
{

float PathDistances::Distance(const Engine::Vector3& a, const Engine::Vector3& b)
{
    const float dx = a.X - b.X;
    const float dy = a.Y - b.Y;
    const float dz = a.Z - b.Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float PathDistances::PlanarDistance(const Engine::Vector3& a, const Engine::Vector3& b)
{
    const float dx = a.X - b.X;
    const float dy = a.Y - b.Y;
    return std::sqrt(dx * dx + dy * dy);
}

std::int64_t PathDistances::DistanceCost(const Engine::Vector3& a, const Engine::Vector3& b, float weight)
{
    // With weight 1, a distance of 2.5 costs 2 and one of 3.5 costs 4.
    const float product = weight * Distance(a, b);
    // The default rounding mode rounds halves to even; the game never changes it.
    const float rounded = std::nearbyint(product);
    constexpr auto limit = static_cast<float>(std::numeric_limits<std::int32_t>::max());
    // As a float the limit becomes 2147483648, so only smaller values reach the cast. The negated
    // test also sends NaN to the limit.
    if (!(rounded < limit))
    {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int64_t>(rounded);
}

}  // namespace Quorvane::Services
