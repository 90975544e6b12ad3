/*
 * Wraps an endless Timer and restarts it with a fresh random period on each fire.
 */
#include "framework/time/RandomRangeTimer.h"

namespace Quorvane::Core
{

RandomRangeTimer::RandomRangeTimer(float minTimeout, float maxTimeout, Engine::IRandom& random)
    : _maxTimeout(maxTimeout)
    , _minTimeout(minTimeout)
    , _random(&random)
    , _timer(random.Range(minTimeout, maxTimeout), -1)
{
}

bool RandomRangeTimer::Tick()
{
    if (!_timer.Tick())
    {
        return false;
    }
    // Restart overwrites the time left, which discards the overshoot Timer had just carried over.
    _timer.Restart(_random->Range(_minTimeout, _maxTimeout));
    return true;
}

}  // namespace Quorvane::Core
