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
class WaitQueue final : public IPoller
{
public:
    WaitQueue(Loop& loop, EPhase phase) : _loop(loop), _phase(phase) {}
    WaitQueue(const WaitQueue&) = delete;
    WaitQueue& operator=(const WaitQueue&) = delete;

    Loop& GetLoop() const { return _loop; }

    inline void Add(LoopWaitBase& wait);
    // Drops a wait that has not been resumed (its coroutine was destroyed while suspended).
    void Remove(LoopWaitBase& wait);
    // Polls the waits due this run; stays registered with the loop for good.
    bool Poll() override;

private:
    // Moves waits put off in an earlier frame to the due ones.
    void PromoteLater()
    {
        if (!_later.empty() && _laterFrame < _loop.Time().FrameCount)
        {
            MergeLater();
        }
    }
    void MergeLater();

    Loop& _loop;
    EPhase _phase;
    bool _running = false;
    bool _removedWhileRunning = false;
    std::int64_t _laterFrame = 0;       // the frame in which the waits in _later were queued
    std::vector<LoopWaitBase*> _due;    // polled at the phase's next run
    std::vector<LoopWaitBase*> _later;  // polled from the frame after _laterFrame on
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

    WaitQueue& Queue(EPhase phase)
    {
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

    bool FromNextFrame() const { return _fromNextFrame; }
    std::coroutine_handle<> Awaiting() const { return _awaiting; }
    void SetQueued(bool queued) { _queued = queued; }

protected:
    // Checks readiness at a poll; null means ready at the first poll.
    using ReadyCheck = bool (*)(LoopWaitBase&);

    LoopWaitBase(EPhase phase, const CancellationToken& token, bool fromNextFrame, ReadyCheck ready)
        : _queue(&TaskScheduler::Current().Queue(CheckedPhase(phase)))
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
        _queue->Add(*this);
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
    static EPhase CheckedPhase(EPhase phase)
    {
        if (phase >= EPhase::Count)
        {
            ThrowBadPhase();
        }
        return phase;
    }
    [[noreturn]] static void ThrowCanceled();
    [[noreturn]] static void ThrowBadPhase();

    WaitQueue* _queue;
    CancellationToken _token;
    std::coroutine_handle<> _awaiting;
    ReadyCheck _ready;
    bool _fromNextFrame;
    bool _queued = false;
    bool _canceled = false;
};

void WaitQueue::Add(LoopWaitBase& wait)
{
    if (_running)
    {
        // The common case: a coroutine this queue just resumed waits again (_laterFrame was set
        // when the run began).
        _later.push_back(&wait);
        return;
    }
    const EPhase now = _loop.CurrentPhase();
    if (_loop.IsInFrame() && (now == _phase || (now < _phase && wait.FromNextFrame())))
    {
        // Waits put off in an earlier frame are due at this frame's run: keep them apart from
        // the ones put off now.
        PromoteLater();
        _later.push_back(&wait);
        _laterFrame = _loop.Time().FrameCount;
    }
    else
    {
        _due.push_back(&wait);
    }
}

}  // namespace Engine::Detail
