/*
 * Fits the key stride to the point count and empties the cache.
 */
#include "game/level/PathSearchCache.h"

#include <algorithm>

namespace Quorvane::Services
{

void PathSearchCache::SetPointCount(int count)
{
    _stride = std::max<Key>(count, SmallGraphStride);
    _results.clear();
}

}  // namespace Quorvane::Services
