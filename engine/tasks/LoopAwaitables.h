#pragma once

#include <chrono>
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/loop/Loop.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/TaskScheduler.h"

namespace Engine
{

// Which clock a delay reads: scaled game time (frozen by a time scale of 0) or unscaled time.
enum class EDelayType : std::uint8_t
{
    Scaled,
    Unscaled,
};

namespace Detail
{

// The default token of the waits below. Bound by reference, so that a wait without a token
// keeps no temporary token alive across its suspension.
inline const CancellationToken NoCancellation;

// The awaiter side of a loop wait. The wait takes the current runtime's loop when it is
// created and resumes its coroutine only from that loop's poll of its phase, never from anywhere
// else (not from Cancel, not from the call).
//
// With a cancellable token: a token already cancelled when the wait is awaited ends it at once,
// without suspending; a token cancelled while waiting ends it at the next poll of its phase
// (the token is checked before the condition). Either way the co_await throws
// OperationCanceledException, so nothing after it runs. Await each wait object once.
class LoopWait : public LoopWaitBase
{
public:
    bool await_ready() noexcept { return AlreadyCanceled(); }
    void await_suspend(std::coroutine_handle<> awaiting) { Suspend(awaiting); }
    void await_resume() const { ThrowIfCanceled(); }

protected:
    using LoopWaitBase::LoopWaitBase;
};

// Cold: kept out of the straight path of the waits that check for it.
[[noreturn, gnu::cold]] void ThrowLoopShutDown();

// Resumes at the first poll of its phase; without a token it is queued as a bare handle. The
// next-frame flag is part of the type, so the awaiter, which lives in every waiting coroutine's
// frame, is a single pointer.
template <bool FromNextFrame>
class [[nodiscard]] BarePhaseWait
{
public:
    explicit BarePhaseWait(EPhase phase) : _queue(QueueFor(phase)) {}
    BarePhaseWait(const BarePhaseWait&) = delete;
    BarePhaseWait& operator=(const BarePhaseWait&) = delete;

    bool await_ready() const noexcept { return _queue->IsShuttingDown(); }
    void await_suspend(std::coroutine_handle<> awaiting) { _queue->Add(awaiting, FromNextFrame); }
    // Ends cancelled when the loop shut down meanwhile.
    void await_resume() const
    {
        if (_queue->IsShuttingDown())
        {
            ThrowLoopShutDown();
        }
    }

private:
    static WaitQueue* QueueFor(EPhase phase)
    {
        WaitQueue* running = WaitQueue::Running();
        if (running != nullptr && running->Phase() == phase) [[likely]]
        {
            return running;
        }
        return &WaitQueue::Current(phase);
    }

    WaitQueue* _queue;
};

// Resumes at the first poll, or ends cancelled.
class [[nodiscard]] PhaseWait final : public LoopWait
{
public:
    PhaseWait(EPhase phase, const CancellationToken& token, bool fromNextFrame)
        : LoopWait(phase, token, fromNextFrame, nullptr)
    {
    }
};

// Resumes at the first poll at which the predicate reads `Until`; a throwing predicate ends the
// wait with its exception.
template <class Predicate, bool Until>
class [[nodiscard]] ConditionWait final : public LoopWait
{
public:
    ConditionWait(Predicate predicate, const CancellationToken& token, EPhase phase)
        : LoopWait(phase, token, true, &Check)
        , _predicate(std::move(predicate))
    {
    }
    void await_resume() const
    {
        ThrowIfCanceled();
        if (_failure)
        {
            std::rethrow_exception(_failure);
        }
    }

private:
    static bool Check(LoopWaitBase& base)
    {
        auto& self = static_cast<ConditionWait&>(base);
        try
        {
            return static_cast<bool>(self._predicate()) == Until;
        }
        catch (...)
        {
            self._failure = std::current_exception();
            return true;
        }
    }

    Predicate _predicate;
    std::exception_ptr _failure;
};

// Resumes at the first poll at which the frame deltas summed since the call reach the duration.
class [[nodiscard]] DelayWait final : public LoopWait
{
public:
    DelayWait(double seconds, const CancellationToken& token, EDelayType type);

private:
    static bool Check(LoopWaitBase& base);

    double _duration;
    double _elapsed = 0.0;
    EDelayType _type;
};

// Resumes at the poll of the given number of frames after the call.
class [[nodiscard]] FrameCountWait final : public LoopWait
{
public:
    FrameCountWait(int frames, const CancellationToken& token);

private:
    static bool Check(LoopWaitBase& base);

    int _frames;
    int _polls = 0;
};

// Resumes normally at the first poll that finds `watched` cancelled; cannot itself be cancelled.
class [[nodiscard]] CancellationWait final : public LoopWait
{
public:
    explicit CancellationWait(const CancellationToken& watched);

private:
    static bool Check(LoopWaitBase& base);

    CancellationToken _watched;
};

}  // namespace Detail

// Every wait below is polled in its phase by the frame loop of the current runtime, taken at the
// call, and resumes its coroutine only from there: none of them completes synchronously, except
// that a token already cancelled ends any cancellable one at once as cancelled.
//
// When the loop shuts down (its runtime is destroyed), every coroutine still waiting is resumed
// with OperationCanceledException, and every later wait ends that way at once, so coroutines
// unwind and free their frames.

// Resumes in the update-awaits phase of the next frame (of the frame after the one running now).
inline Detail::BarePhaseWait<true> NextFrame()
{
    return Detail::BarePhaseWait<true>(EPhase::UpdateAwaits);
}
inline Detail::PhaseWait NextFrame(const CancellationToken& token)
{
    return {EPhase::UpdateAwaits, token, true};
}

// Resumes at the next run of `phase`: later in this frame when that phase has not run yet,
// otherwise in the next frame. Throws ArgumentOutOfRangeException for EPhase::Count.
inline Detail::BarePhaseWait<false> Yield(EPhase phase = EPhase::UpdateAwaits)
{
    return Detail::BarePhaseWait<false>(phase);
}
inline Detail::PhaseWait Yield(EPhase phase, const CancellationToken& token)
{
    return {phase, token, false};
}

// Resumes in this frame's end-of-frame phase (the next frame's when called during or after it).
inline Detail::BarePhaseWait<false> WaitForEndOfFrame()
{
    return Detail::BarePhaseWait<false>(EPhase::EndOfFrame);
}
inline Detail::PhaseWait WaitForEndOfFrame(const CancellationToken& token)
{
    return {EPhase::EndOfFrame, token, false};
}

// Checks `predicate` once per run of `phase`, the first time in the next frame, and resumes at
// the first check that finds it true. A predicate that throws ends the wait with its exception.
//
// With g++ 12, a closure that captures by value and is written inside the co_await operand is
// destroyed twice (its captured shared counts are released twice). Name such a predicate first
// and move it in: `auto done = [token] {...}; co_await WaitUntil(std::move(done));`. Closures that
// capture only references or `this` are unaffected.
template <class Predicate>
requires std::predicate<Predicate&> Detail::ConditionWait<Predicate, true> WaitUntil(
    Predicate predicate, const CancellationToken& token = Detail::NoCancellation,
    EPhase phase = EPhase::UpdateAwaits)
{
    return {std::move(predicate), token, phase};
}

// The same, resuming at the first check that finds `predicate` false.
template <class Predicate>
requires std::predicate<Predicate&> Detail::ConditionWait<Predicate, false> WaitWhile(
    Predicate predicate, const CancellationToken& token = Detail::NoCancellation,
    EPhase phase = EPhase::UpdateAwaits)
{
    return {std::move(predicate), token, phase};
}

// Waits in the update-awaits phase until the frame deltas of `type`, summed from the frame after
// the call, reach `seconds`; a sum within 10 microseconds of it counts, so float deltas that add
// up to the duration complete on that frame. A scaled delay does not advance while the time
// scale is 0. Throws ArgumentOutOfRangeException for a negative or non-finite duration.
Detail::DelayWait Delay(float seconds, const CancellationToken& token = Detail::NoCancellation,
                        EDelayType type = EDelayType::Scaled);
Detail::DelayWait Delay(std::chrono::milliseconds duration,
                        const CancellationToken& token = Detail::NoCancellation,
                        EDelayType type = EDelayType::Scaled);
// A bare integer could mean seconds or milliseconds: write 2.0f or 2000ms.
template <std::integral Integer>
void Delay(Integer, const CancellationToken& = Detail::NoCancellation,
           EDelayType = EDelayType::Scaled) = delete;

// Resumes in the update-awaits phase of the `frames`-th frame after the call; 0 behaves as 1.
// Throws ArgumentOutOfRangeException for a negative count.
Detail::FrameCountWait DelayFrame(int frames, const CancellationToken& token = Detail::NoCancellation);

// Ends normally in the update-awaits phase once `token` is cancelled, checked the first time in
// the next frame (also when it already is). It cannot itself be cancelled; with the none token
// it never ends.
Detail::CancellationWait WaitUntilCanceled(const CancellationToken& token);

// How many coroutines wait on the current runtime's loop now, in every phase: what tests and
// diagnostics read to find waits that nobody ends.
std::size_t PendingWaitCount();

}  // namespace Engine
