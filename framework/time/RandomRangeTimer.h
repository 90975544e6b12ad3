#pragma once

#include "engine/core/Random.h"
#include "framework/time/Timer.h"

namespace Quorvane::Core
{

// An endless timer whose period is drawn anew, uniformly from [minTimeout, maxTimeout], before
// each run. Unlike Timer it drops the overshoot of a finished run: every run lasts its full drawn
// period from the tick that ended the previous one.
//
// Keeps a reference to `random`, which must outlive the timer.
class RandomRangeTimer
{
public:
    RandomRangeTimer(float minTimeout, float maxTimeout, Engine::IRandom& random);

    // Ticks with the current frame's scaled delta time; true on a fire, after which the next
    // period is drawn.
    bool Tick();

private:
    float _maxTimeout;
    float _minTimeout;
    Engine::IRandom* _random;
    Timer _timer;
};

}  // namespace Quorvane::Core
