#pragma once

namespace Quorvane::Core
{

// A frame-driven countdown with a period and a repeat count. The owner ticks it once per frame and
// acts on the fires it reports; it keeps no reference to anything.
//
// Count: a negative count fires for ever, a positive one counts down by one per fire, and 0 means
// exhausted: an exhausted timer reports a fire on every later tick instead of falling silent, so
// callers that use a finite count stop ticking it themselves.
class Timer
{
public:
    // The period and the first time left are `timeout`; `count` is also what Restart restores.
    Timer(float timeout, int count);

    // Advances by `dt` seconds (a negative `dt` takes the current frame's scaled delta time) and
    // answers whether the timer fires on this tick. At most one fire per tick: the overshoot is
    // carried into the next run, so a period shorter than the frame catches up one fire per tick.
    bool Tick(float dt = -1.0f);

    // Time left = period; the count stays.
    void Reset();
    // Period and time left = `timeout`; the count goes back to the one given at construction.
    void Restart(float timeout);

    // 1 - time left / period; 1 for a period of zero or less.
    float Progress() const;
    // The time left until the next fire; zero or negative right after a fire that overshot.
    float GetRest() const { return _timeout; }
    // Brings the next fire `time` seconds closer.
    void Append(float time) { _timeout -= time; }

private:
    int _defaultCount;
    int _count;
    float _maxTimeout;
    float _timeout;
};

}  // namespace Quorvane::Core
