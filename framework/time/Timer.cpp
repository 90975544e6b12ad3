/*
 * Subtracts frame time from the time left and adds the period back on a fire.
 */
#include "framework/time/Timer.h"

#include "engine/Runtime.h"

namespace Quorvane::Core
{

Timer::Timer(float timeout, int count)
    : _defaultCount(count)
    , _count(count)
    , _maxTimeout(timeout)
    , _timeout(timeout)
{
}

bool Timer::Tick(float dt)
{
    if (dt < 0.0f)
    {
        dt = Engine::Runtime::Current().GetLoop().Time().DeltaTime;
    }
    // Tested before the subtraction, so an exhausted timer's time left stands still.
    if (_count == 0)
    {
        return true;
    }
    _timeout -= dt;
    if (_timeout > 0.0f)
    {
        return false;
    }
    // Adding instead of assigning keeps the overshoot: with period 1.0, 0.1 left and a 0.3 tick,
    // -0.2 becomes 0.8.
    _timeout += _maxTimeout;
    if (_count > 0)
    {
        --_count;
    }
    return true;
}

void Timer::Reset()
{
    _timeout = _maxTimeout;
}

void Timer::Restart(float timeout)
{
    _maxTimeout = timeout;
    _timeout = timeout;
    _count = _defaultCount;
}

float Timer::Progress() const
{
    // A timer without a period fires on every tick: it is always at its end.
    if (_maxTimeout <= 0.0f)
    {
        return 1.0f;
    }
    // Not clamped: a negative time left gives more than 1.
    return 1.0f - _timeout / _maxTimeout;
}

}  // namespace Quorvane::Core
