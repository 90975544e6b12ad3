#include "engine/core/Random.h"

namespace Engine
{

float Random::Range(float min, float max)
{
    // 24 random bits over [0, 2^24 - 1] give a fraction in [0, 1] with both ends reachable.
    const std::uint32_t bits = NextUInt32() >> 8;
    const double fraction = static_cast<double>(bits) / static_cast<double>((1u << 24) - 1u);
    return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * fraction);
}

int Random::Range(int min, int max)
{
    if (max <= min)
    {
        return min;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps the draw unbiased for every span.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t value;
    do
    {
        value = NextUInt32();
    } while (value >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(value % span));
}

}  // namespace Engine
