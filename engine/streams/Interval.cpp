/*
 * Turns the loop's Update phase into a stream of counts. Each subscription makes a timer whose
 * handler adds the frame's delta to a running total and emits once per full period in it. The
 * handler holds the timer strongly and the returned handle only weakly, so disposing the handle
 * once the timer is gone does nothing.
 */
#include "engine/streams/Interval.h"

#include <memory>
#include <utility>

#include "engine/Runtime.h"
#include "engine/loop/Loop.h"

namespace Engine
{

namespace
{

// One subscription's timer. The loop's handler owns it; the subscription handle only looks at it.
class IntervalTimer
{
public:
    IntervalTimer(Loop& loop, Observer<std::int64_t> observer, double period, EIntervalTime time)
        : _loop(loop)
        , _observer(std::move(observer))
        , _period(period)
        , _time(time)
        , _firstFrame(loop.Time().FrameCount + 1)
    {
    }

    static DisposablePtr Start(Loop& loop, Observer<std::int64_t> observer, double period, EIntervalTime time)
    {
        auto timer = std::make_shared<IntervalTimer>(loop, std::move(observer), period, time);
        timer->_registration = loop.AddHandler(
            EPhase::Update, [timer] { timer->Tick(); }, "Interval");
        return Disposable::Create(
            [weak = std::weak_ptr<IntervalTimer>(timer)]
            {
                // Held for the call: removing the handler may drop the loop's reference.
                if (auto held = weak.lock())
                {
                    held->Stop();
                }
            });
    }

private:
    void Tick()
    {
        const auto& frame = _loop.Time();
        // A subscription made in frame 7 ignores ticks until frame 8, so time from before it
        // existed is not counted.
        if (_stopped || frame.FrameCount < _firstFrame)
        {
            return;
        }
        _elapsed += _time == EIntervalTime::Scaled ? frame.DeltaTime : frame.UnscaledDeltaTime;
        // The flag is tested again on each pass because OnNext may dispose the subscription.
        while (!_stopped && _elapsed >= _period)
        {
            // Subtracting keeps the remainder, so the rhythm does not drift: with a period of 0.5,
            // a total of 1.2 emits twice and leaves 0.2.
            _elapsed -= _period;
            _observer.OnNext(_count++);
        }
    }

    void Stop()
    {
        _stopped = true;
        _registration.Remove();
    }

    Loop& _loop;
    Observer<std::int64_t> _observer;
    double _period;
    EIntervalTime _time;
    std::int64_t _firstFrame;
    double _elapsed = 0.0;
    std::int64_t _count = 0;
    bool _stopped = false;
    Loop::HandlerRegistration _registration;
};

}  // namespace

Observable<std::int64_t> Interval(double seconds, EIntervalTime time)
{
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(seconds > 0.0))
    {
        throw ArgumentOutOfRangeException("Interval needs a period of more than zero seconds.");
    }
    Loop& loop = Runtime::Current().GetLoop();
    return Observable<std::int64_t>(
        [&loop, seconds, time](Observer<std::int64_t> observer)
        { return IntervalTimer::Start(loop, std::move(observer), seconds, time); });
}

}  // namespace Engine
