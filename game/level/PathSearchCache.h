#pragma once

#include <cstdint>
#include <unordered_map>

#include "game/level/WayPointsPathSearchResult.h"

namespace Quorvane::Services
{

// The way-point graph's computed paths, by the pair of point indices they join. The key is
// from × max(point count, 10000) + to in 64 bits: below 10000 points it is the 32-bit key
// from × 10000 + to that tools and logs know, and a larger graph still gives every pair its own
// key. Main thread only.
class PathSearchCache
{
public:
    using Key = std::int64_t;

    // The graph's point count. Keys made for another count name other pairs, so this also forgets
    // every stored result.
    void SetPointCount(int count);

    Key GetCacheKey(int from, int to) const
    {
        return static_cast<Key>(from) * _stride + static_cast<Key>(to);
    }

    void Set(Key key, const WayPointsPathSearchResult& result) { _results.insert_or_assign(key, result); }
    // The result stored under `key`, or null; valid until the next Set or Clear.
    const WayPointsPathSearchResult* TryGetValue(Key key) const
    {
        const auto found = _results.find(key);
        return found != _results.end() ? &found->second : nullptr;
    }
    void Clear() { _results.clear(); }

private:
    static constexpr Key SmallGraphStride = 10000;

    Key _stride = SmallGraphStride;
    std::unordered_map<Key, WayPointsPathSearchResult> _results;
};

}  // namespace Quorvane::Services
