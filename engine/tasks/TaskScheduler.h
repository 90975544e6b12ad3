#pragma once

#include <array>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/loop/Loop.h"
#include "engine/tasks/Cancellation.h"

namespace Engine::Detail
{

class LoopWaitBase;

// The suspended waits of one phase of one loop, polled through a single IPoller of that phase.
// Follows the loop's next-frame rule: a wait queued while the phase runs, or queued earlier in
// the frame with `fromNextFrame`, is first polled in the next frame; otherwise at the phase's
// next run.
//
// Two lanes: bare handles of coroutines that only wait for the phase (no token, no condition),
// resumed at their first poll, which is the per-frame wait of most game coroutines and is kept
// as cheap as a queued handle can be; and full waits, polled for cancellation and readiness.
// Each run resumes the due handles, then the due waits, each lane in the order it was queued.
class WaitQueue final : public IPoller
{
public:
    WaitQueue(Loop& loop, EPhase phase) : _loop(loop), _phase(phase) {}
    WaitQueue(const WaitQueue&) = delete;
    WaitQueue& operator=(const WaitQueue&) = delete;

    Loop& GetLoop() const { return _loop; }

    void Add(std::coroutine_handle<> awaiting, bool fromNextFrame)
    {
        Push(_handles, awaiting, fromNextFrame);
    }
    void Add(LoopWaitBase& wait, bool fromNextFrame) { Push(_waits, &wait, fromNextFrame); }
    // Drops a wait that has not been resumed (its coroutine was destroyed while suspended).
    void Remove(LoopWaitBase& wait);
    // Polls what is due this run; stays registered with the loop for good.
    bool Poll() override;

private:
    template <class T>
    struct Lane
    {
        std::vector<T> Due;    // polled at the phase's next run
        std::vector<T> Later;  // polled from the frame after _laterFrame on
        void Promote();
    };

    template <class T>
    void Push(Lane<T>& lane, T entry, bool fromNextFrame);
    // Moves what was put off in an earlier frame to the due entries.
    void PromoteLater()
    {
        if ((!_handles.Later.empty() || !_waits.Later.empty()) && _laterFrame < _loop.Time().FrameCount)
        {
            _handles.Promote();
            _waits.Promote();
        }
    }
    void RunHandles();
    void RunWaits();

    Loop& _loop;
    EPhase _phase;
    bool _running = false;
    bool _removedWhileRunning = false;
    std::int64_t _laterFrame = 0;  // the frame in which the Later entries were queued
    Lane<std::coroutine_handle<>> _handles;
    Lane<LoopWaitBase*> _waits;
};

// The tasks module's side of one frame loop: a WaitQueue per phase, created on first use.
//
// Owned by the loop it serves: it keeps itself alive through a handler it registers there, so
// it goes when the loop goes. A per-thread index finds the scheduler of a loop. Waits still
// queued when the loop is destroyed are never resumed (see LoopAwaitables.h). Main thread only.
//
// The queueing path runs once per await of every waiting coroutine, so it is kept inline and
// free of allocation once the queues have grown to their working size.
class TaskScheduler
{
public:
    explicit TaskScheduler(Loop& loop);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler of `loop`, created on first use.
    static TaskScheduler& For(Loop& loop)
    {
        const auto& last = t_last;
        return last.LoopPtr == &loop ? *last.Scheduler : FindOrCreate(loop);
    }
    // The scheduler of the current runtime's loop.
    static TaskScheduler& Current() { return For(Runtime::Current().GetLoop()); }

    Loop& GetLoop() const { return _loop; }

    // Throws ArgumentOutOfRangeException for EPhase::Count.
    WaitQueue& Queue(EPhase phase)
    {
        if (phase >= EPhase::Count)
        {
            ThrowBadPhase();
        }
        auto& queue = _queues[static_cast<std::size_t>(phase)];
        return queue != nullptr ? *queue : CreateQueue(phase);
    }

private:
    // Holds the keep-alive handler's registration without ever destroying it: the scheduler
    // only dies inside the loop's destructor, when removing a handler would touch a loop half
    // destroyed, and the registration owns nothing else.
    union KeepAlive
    {
        KeepAlive() {}
        ~KeepAlive() {}
        Loop::HandlerRegistration Registration;
    };

    // The last scheduler looked up on this thread: nearly every lookup asks for it again.
    struct LastLookup
    {
        const Loop* LoopPtr = nullptr;
        TaskScheduler* Scheduler = nullptr;
    };
    static thread_local constinit LastLookup t_last;

    static TaskScheduler& FindOrCreate(Loop& loop);
    [[noreturn]] static void ThrowBadPhase();
    WaitQueue& CreateQueue(EPhase phase);

    Loop& _loop;
    std::array<std::unique_ptr<WaitQueue>, static_cast<std::size_t>(EPhase::Count)> _queues;
    KeepAlive _keepAlive;
};

// One suspended co_await on a loop wait (NextFrame, Delay, WaitUntil...). It lives inside the
// awaiting coroutine's frame and is queued by pointer, so waiting allocates nothing beyond the
// queue's storage, which is reused from frame to frame. It takes the current runtime's
// scheduler when it is created.
class LoopWaitBase
{
public:
    LoopWaitBase(const LoopWaitBase&) = delete;
    LoopWaitBase& operator=(const LoopWaitBase&) = delete;

    // True when the wait is over: its token was cancelled (checked first) or it is ready.
    bool PollOnce()
    {
        if (_token.CanBeCanceled() && _token.IsCancellationRequested())
        {
            _canceled = true;
            return true;
        }
        return _ready == nullptr || _ready(*this);
    }

    std::coroutine_handle<> Awaiting() const { return _awaiting; }
    void SetQueued(bool queued) { _queued = queued; }

protected:
    // Checks readiness at a poll; null means ready at the first poll.
    using ReadyCheck = bool (*)(LoopWaitBase&);

    LoopWaitBase(EPhase phase, const CancellationToken& token, bool fromNextFrame, ReadyCheck ready)
        : _queue(&TaskScheduler::Current().Queue(phase))
        , _token(token)
        , _ready(ready)
        , _fromNextFrame(fromNextFrame)
    {
    }
    ~LoopWaitBase()
    {
        if (_queued)
        {
            _queue->Remove(*this);
        }
    }

    // await_ready of every cancellable wait: an already cancelled token ends it without
    // suspending.
    bool AlreadyCanceled() noexcept
    {
        _canceled = _token.CanBeCanceled() && _token.IsCancellationRequested();
        return _canceled;
    }
    void Suspend(std::coroutine_handle<> awaiting)
    {
        _awaiting = awaiting;
        _queue->Add(*this, _fromNextFrame);
        _queued = true;
    }
    void ThrowIfCanceled() const
    {
        if (_canceled)
        {
            ThrowCanceled();
        }
    }
    const FrameTime& Time() const { return _queue->GetLoop().Time(); }

private:
    [[noreturn]] static void ThrowCanceled();

    WaitQueue* _queue;
    CancellationToken _token;
    std::coroutine_handle<> _awaiting;
    ReadyCheck _ready;
    bool _fromNextFrame;
    bool _queued = false;
    bool _canceled = false;
};

template <class T>
void WaitQueue::Push(Lane<T>& lane, T entry, bool fromNextFrame)
{
    if (_running)
    {
        // The common case: a coroutine this queue just resumed waits again (_laterFrame was set
        // when the run began).
        lane.Later.push_back(entry);
        return;
    }
    const EPhase now = _loop.CurrentPhase();
    if (_loop.IsInFrame() && (now == _phase || (now < _phase && fromNextFrame)))
    {
        // Entries put off in an earlier frame are due at this frame's run: keep them apart from
        // the ones put off now.
        PromoteLater();
        lane.Later.push_back(entry);
        _laterFrame = _loop.Time().FrameCount;
    }
    else
    {
        lane.Due.push_back(entry);
    }
}

}  // namespace Engine::Detail
