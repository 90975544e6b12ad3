#pragma once

#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/Format.h"

// Small value operations: colours, numbers, rewards and texts.
namespace Quorvane::Core::Extensions
{

struct ColorExtensions
{
    static constexpr Engine::Color WithAlpha(Engine::Color color, float alpha)
    {
        color.A = alpha;
        return color;
    }
};

struct FloatExtensions
{
    // Maps `value` from [from1, to1] onto [from2, to2], not clamped. An empty source range
    // (from1 == to1) has no slope and answers from2 instead of dividing by zero.
    static float Remap(float value, float from1, float to1, float from2, float to2);
};

struct NumberExtensions
{
    // Splits `total` items into at most `maxCount` piles for the victory animation: one pile of
    // the total when maxCount is 0 or less; piles of 1 when the total does not exceed maxCount
    // (none for 0); otherwise maxCount - 1 equal piles and a last, never smaller, one with the
    // rest: (10, 3) gives [3, 3, 4]. Throws ArgumentException for a negative total.
    static std::vector<int> DistributeRewardItems(int total, int maxCount);
};

struct StringExtensions
{
    // The elements' texts (as the game's formatting writes them) joined with `separator`.
    template <std::ranges::input_range Range>
    static std::string JoinToString(Range&& sequence, std::string_view separator)
    {
        std::string joined;
        bool first = true;
        for (auto&& item : sequence)
        {
            if (!first)
            {
                joined.append(separator);
            }
            first = false;
            Engine::FormatArg(item).AppendTo(joined, {});
        }
        return joined;
    }
};

}  // namespace Quorvane::Core::Extensions
