#pragma once

#include <unordered_map>

#include "engine/Runtime.h"
#include "framework/core/StableKey.h"

namespace Quorvane::Core
{

// Lets an action for a key happen at most once per time span (a warning mark over one target at
// most once a second). Keys are values or Engine::Ref handles (StableKey). Time is the current
// runtime's real time since start, as of the current frame, so a paused or slowed game clock
// does not stretch the limit. Every key ever accepted is kept for the limiter's lifetime.
template <typename T>
class RateLimiter
{
public:
    // True, stamping the key with the current time, when the key has no stamp or more than
    // `timeout` seconds passed since it; false otherwise, leaving the stamp as it was (so a call
    // exactly `timeout` seconds later is refused).
    bool TryPerform(const T& obj, double timeout)
    {
        const auto key = StableKey<T>::Of(obj);
        const double now = Engine::Runtime::Current().GetLoop().Time().RealtimeSinceStartup;
        const auto stamp = _hash.find(key);
        if (stamp != _hash.end() && now <= stamp->second + timeout)
        {
            return false;
        }
        _hash[key] = now;
        return true;
    }

private:
    std::unordered_map<typename StableKey<T>::Type, double> _hash;
};

}  // namespace Quorvane::Core
