/*
 * Waits for a duration, a frame count or a cancellation share one pattern: each hands its static
 * Check to LoopWait, which polls it in the update-awaits phase from the next frame on until it
 * returns true. Running sums and poll counts live in the wait object itself.
 */
#include "engine/tasks/LoopAwaitables.h"

#include <cmath>

namespace Engine
{

namespace Detail
{

namespace
{
// Float frame deltas rarely sum to a duration exactly; this much short of it counts as reached.
constexpr double DelayTolerance = 1e-5;
}  // namespace

void ThrowLoopShutDown()
{
    throw OperationCanceledException("The frame loop shut down.");
}

DelayWait::DelayWait(double seconds, const CancellationToken& token, EDelayType type)
    : LoopWait(EPhase::UpdateAwaits, token, true, &Check)
    , _duration(seconds)
    , _type(type)
{
    // NaN needs the isfinite test: it is not below 0, and no sum would ever compare as reaching
    // it.
    if (!std::isfinite(seconds) || seconds < 0.0)
    {
        throw ArgumentOutOfRangeException("The delay must be a finite, non-negative duration.");
    }
}

bool DelayWait::Check(LoopWaitBase& base)
{
    auto& self = static_cast<DelayWait&>(base);
    const auto& time = self.Time();
    self._elapsed += self._type == EDelayType::Scaled ? time.DeltaTime : time.UnscaledDeltaTime;
    // Five float deltas of 0.02 sum to just under 0.1; the tolerance ends that delay on the fifth
    // poll instead of the sixth.
    return self._elapsed + DelayTolerance >= self._duration;
}

FrameCountWait::FrameCountWait(int frames, const CancellationToken& token)
    : LoopWait(EPhase::UpdateAwaits, token, true, &Check)
    , _frames(frames)
{
    if (frames < 0)
    {
        throw ArgumentOutOfRangeException("The frame count must not be negative.");
    }
}

bool FrameCountWait::Check(LoopWaitBase& base)
{
    auto& self = static_cast<FrameCountWait&>(base);
    // Counts before comparing, so 0 and 1 both end at the first poll and 3 at the third.
    return ++self._polls >= self._frames;
}

// The base gets the none token because a cancelled token there would make the co_await throw
// instead of ending normally.
CancellationWait::CancellationWait(const CancellationToken& watched)
    : LoopWait(EPhase::UpdateAwaits, CancellationToken::None(), true, &Check)
    , _watched(watched)
{
}

bool CancellationWait::Check(LoopWaitBase& base)
{
    return static_cast<CancellationWait&>(base)._watched.IsCancellationRequested();
}

}  // namespace Detail

Detail::DelayWait Delay(float seconds, const CancellationToken& token, EDelayType type)
{
    return {seconds, token, type};
}

Detail::DelayWait Delay(std::chrono::milliseconds duration, const CancellationToken& token, EDelayType type)
{
    return {static_cast<double>(duration.count()) / 1000.0, token, type};
}

Detail::FrameCountWait DelayFrame(int frames, const CancellationToken& token)
{
    return {frames, token};
}

Detail::CancellationWait WaitUntilCanceled(const CancellationToken& token)
{
    return Detail::CancellationWait(token);
}

std::size_t PendingWaitCount()
{
    return Detail::TaskScheduler::Current().PendingWaitCount();
}

}  // namespace Engine
