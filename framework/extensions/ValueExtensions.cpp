/*
 * Does the arithmetic for range mapping and reward piles, settling the degenerate inputs before
 * any division.
 */
#include "framework/extensions/ValueExtensions.h"

#include "engine/core/Exceptions.h"

namespace Quorvane::Core::Extensions
{

float FloatExtensions::Remap(float value, float from1, float to1, float from2, float to2)
{
    if (from1 == to1)
    {
        return from2;
    }
    // Remap(15, 0, 10, 100, 200) gives 1.5 * 100 + 100 = 250, past the target range.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

std::vector<int> NumberExtensions::DistributeRewardItems(int total, int maxCount)
{
    if (total < 0)
    {
        throw Engine::ArgumentException("The total of reward items must not be negative");
    }
    if (maxCount <= 0)
    {
        // A total of 0 gives one pile of 0 here, not an empty list.
        return {total};
    }
    if (total <= maxCount)
    {
        return std::vector<int>(static_cast<std::size_t>(total), 1);
    }
    // Rounds down, and the last pile absorbs the remainder: (11, 4) gives piles of 2 and a last
    // one of 11 - 3 * 2 = 5.
    const int pile = total / maxCount;
    std::vector<int> piles(static_cast<std::size_t>(maxCount - 1), pile);
    piles.push_back(total - (maxCount - 1) * pile);
    return piles;
}

}  // namespace Quorvane::Core::Extensions
