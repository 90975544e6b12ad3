#pragma once

#include <cstdint>
#include <functional>
#include <ranges>
#include <span>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"

namespace Quorvane::Core::Extensions
{

struct RandomExtensions
{
    // An element at an index drawn uniformly from [0, size) from `random`; the value-initialised
    // T (none, zero) for an empty array, without drawing.
    template <class T>
    static T GetRandomItem(std::span<const T> items, Engine::IRandom& random)
    {
        if (items.empty())
        {
            return T{};
        }
        return items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
    }
    template <class T>
    static T GetRandomItem(const std::vector<T>& items, Engine::IRandom& random)
    {
        return GetRandomItem(std::span<const T>(items), random);
    }

    // Weighted choice: each item is chosen with probability weight / total of the weights; items
    // of weight 0 are never chosen, and among equal weights the earlier item covers the lower
    // draws. `weight` is asked once per item. Throws ArgumentException "Collection count and
    // weights must be greater than 0" when the weights (summed in 64 bits) are not positive in
    // total, an empty sequence included.
    template <std::ranges::input_range Range, class Weight>
    static std::ranges::range_value_t<Range> GetRandomItem(Range&& sequence, Weight&& weight,
                                                           Engine::IRandom& random)
    {
        using Item = std::ranges::range_value_t<Range>;
        std::vector<Item> items;
        std::vector<std::int64_t> weights;
        std::int64_t total = 0;
        for (auto&& item : sequence)
        {
            const std::int64_t itemWeight = static_cast<std::int64_t>(std::invoke(weight, item));
            items.push_back(item);
            weights.push_back(itemWeight);
            total += itemWeight;
        }
        if (total <= 0)
        {
            ThrowNothingToChoose();
        }
        const std::int64_t draw = DrawBelow(random, total);
        std::int64_t running = 0;
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            running += weights[i];
            if (running > draw)
            {
                return std::move(items[i]);
            }
        }
        // Only negative weights can bring the running sum back under the draw at the end.
        ThrowNothingToChoose();
    }

private:
    // Uniform in [0, bound) for a positive bound, without the bias of a plain modulo.
    static std::int64_t DrawBelow(Engine::IRandom& random, std::int64_t bound);
    [[noreturn]] static void ThrowNothingToChoose();
};

}  // namespace Quorvane::Core::Extensions
