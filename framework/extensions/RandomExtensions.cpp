/*
 * Draws the unbiased 64-bit number behind the weighted choice in GetRandomItem, which refuses a
 * total of zero or less first, so the modulo here has a positive divisor.
 */
#include "framework/extensions/RandomExtensions.h"

#include <limits>

namespace Quorvane::Core::Extensions
{

std::int64_t RandomExtensions::DrawBelow(Engine::IRandom& random, std::int64_t bound)
{
    const auto range = static_cast<std::uint64_t>(bound);
    constexpr std::uint64_t Max = std::numeric_limits<std::uint64_t>::max();
    // Draws at or above the last whole multiple of the range are thrown back.
    const std::uint64_t limit = Max - Max % range;
    while (true)
    {
        const std::uint64_t value =
            (static_cast<std::uint64_t>(random.NextUInt32()) << 32) | random.NextUInt32();
        // For a range of 10 the limit ends in 610 and the highest draw in 615; dropping the top
        // six values leaves each remainder equally likely.
        if (value < limit)
        {
            return static_cast<std::int64_t>(value % range);
        }
    }
}

void RandomExtensions::ThrowNothingToChoose()
{
    throw Engine::ArgumentException("Collection count and weights must be greater than 0");
}

}  // namespace Quorvane::Core::Extensions
