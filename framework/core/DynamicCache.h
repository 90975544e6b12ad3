#pragma once

#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/core/Exceptions.h"
#include "framework/core/StableKey.h"

namespace Quorvane::Core
{

// A map filled on demand through a getter (a scene object to the way point it connects to). Keys
// are values or Engine::Ref handles (StableKey); Get with a handle that reads none throws
// ArgumentNullException. Whatever the getter answers is kept, an empty answer too, until the key's
// entry is cleared.
template <typename TKey, typename TValue>
class DynamicCache
{
public:
    // Throws ArgumentNullException for an empty getter.
    explicit DynamicCache(std::function<TValue(const TKey&)> getter) : _getter(std::move(getter))
    {
        if (!_getter)
        {
            throw Engine::ArgumentNullException("getter");
        }
    }

    // The kept value of `key`, asking the getter first when there is none.
    TValue Get(const TKey& key)
    {
        const auto storedKey = StableKey<TKey>::Of(key);
        auto entry = _cache.find(storedKey);
        if (entry == _cache.end())
        {
            entry = _cache.emplace(storedKey, _getter(key)).first;
        }
        return entry->second;
    }

    void Clear() { _cache.clear(); }
    // Drops the entry of `key`, when there is one (never for a handle that reads none).
    void Clear(const TKey& key)
    {
        if (const auto storedKey = StableKey<TKey>::TryOf(key))
        {
            _cache.erase(*storedKey);
        }
    }

private:
    std::unordered_map<typename StableKey<TKey>::Type, TValue> _cache;
    std::function<TValue(const TKey&)> _getter;
};

}  // namespace Quorvane::Core
