#pragma once

#include <iterator>
#include <ranges>
#include <utility>

namespace Quorvane::Core::Extensions
{

struct EnumerableExtensions
{
    // The 0-based position of the first element for which `predicate` holds; -1 when none does.
    // An exception from the predicate passes on to the caller.
    template <std::ranges::input_range Range, class Predicate>
    static int IndexOf(Range&& sequence, Predicate&& predicate)
    {
        int index = 0;
        for (auto&& item : sequence)
        {
            if (predicate(item))
            {
                return index;
            }
            ++index;
        }
        return -1;
    }
};

}  // namespace Quorvane::Core::Extensions
