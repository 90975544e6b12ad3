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
        // The hot path: a coroutine this queue just resumed waits again, and the storage grown in
        // earlier frames has room.
        auto& later = _handles.Later;
        if (_running && later.size() != later.capacity()) [[likely]]
        {
            later.push_back(awaiting);
            return;
        }
        AddSlow(awaiting, fromNextFrame);
    }
    void Add(LoopWaitBase& wait, bool fromNextFrame)
    {
        if (_running) [[likely]]
        {
            _waits.Later.push_back(&wait);
            return;
        }
        AddSlow(&wait, fromNextFrame);
    }
    // Drops a wait that has not been resumed (its coroutine was destroyed while suspended).
    void Remove(LoopWaitBase& wait);
    // Polls what is due this run; stays registered with the loop for good.
    bool Poll() override;

    // The queue whose run is resuming coroutines on this thread right now, if any: a coroutine
    // it resumes that waits for the same phase again finds its queue without a lookup.
    static WaitQueue* Running() { return t_running; }
    // The queue of `phase` in the current runtime's loop, created on first use.
    static WaitQueue& Current(EPhase phase);
    EPhase Phase() const { return _phase; }

    // True once the loop shuts down: every wait of this queue ends as cancelled.
    bool IsShuttingDown() const { return _shuttingDown; }
    // The coroutines queued now, in both lanes.
    std::size_t Size() const
    {
        return _handles.Due.size() + _handles.Later.size() + _waits.Due.size() + _waits.Later.size();
    }
    // Starts the shutdown and resumes everything queued; true when anything was resumed.
    bool Drain();

private:
    template <class T>
    struct Lane
    {
        std::vector<T> Due;    // polled at the phase's next run
        std::vector<T> Later;  // polled from the frame after _laterFrame on
        void Promote();
    };

    // Queue an entry following the next-frame rule, growing the storage as needed; out of line,
    // so that the awaiting coroutines carry only the fast paths of Add.
    void AddSlow(std::coroutine_handle<> awaiting, bool fromNextFrame);
    void AddSlow(LoopWaitBase* wait, bool fromNextFrame);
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

    static thread_local constinit WaitQueue* t_running;

    Loop& _loop;
    EPhase _phase;
    bool _running = false;
    bool _removedWhileRunning = false;
    bool _shuttingDown = false;
    std::int64_t _laterFrame = 0;  // the frame in which the Later entries were queued
    Lane<std::coroutine_handle<>> _handles;
    Lane<LoopWaitBase*> _waits;
};

// The tasks module's side of one frame loop: a WaitQueue per phase, created on first use. The
// loop owns it as its tasks extension, so it goes when the loop goes; Loop::Shutdown ends every
// wait still queued as cancelled (and every later wait at once), so that suspended coroutines
// unwind and free their frames instead of waiting for good. Main thread only.
//
// The queueing path runs once per await of every waiting coroutine, so it is kept inline and
// free of allocation once the queues have grown to their working size.
class TaskScheduler final : public LoopExtension
{
public:
    explicit TaskScheduler(Loop& loop) : _loop(loop) {}
    ~TaskScheduler() override;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler of `loop`, created on first use.
    static TaskScheduler& For(Loop& loop)
    {
        auto* extension = loop.GetExtension(ELoopExtension::Tasks);
        return extension != nullptr ? static_cast<TaskScheduler&>(*extension) : Create(loop);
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

    // Resumes every queued wait as cancelled, round after round while the unwinding coroutines
    // leave more behind, and makes every later wait end cancelled at once.
    void Shutdown() override;

    // The coroutines waiting in every phase now.
    std::size_t PendingWaitCount() const;

private:
    static TaskScheduler& Create(Loop& loop);
    [[noreturn]] static void ThrowBadPhase();
    WaitQueue& CreateQueue(EPhase phase);

    Loop& _loop;
    std::array<std::unique_ptr<WaitQueue>, static_cast<std::size_t>(EPhase::Count)> _queues;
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
        if (_queue->IsShuttingDown() || (_token.CanBeCanceled() && _token.IsCancellationRequested()))
        {
            _canceled = true;
            return true;
        }
        return _ready == nullptr || _ready(*this);
    }

    std::coroutine_handle<> Awaiting() const { return _awaiting; }
    void SetQueued(bool queued) { _queued = queued; }
    // Ends the wait as cancelled without polling it (the loop shuts down).
    void Abandon() { _canceled = true; }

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
        _canceled = _queue->IsShuttingDown() || (_token.CanBeCanceled() && _token.IsCancellationRequested());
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
        // A coroutine this queue just resumed waits again, off Add's fast path (_laterFrame was
        // set when the run began).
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

template <class T>
inline void WaitQueue::Lane<T>::Promote()
{
    // Put-off entries join the due ones in a later frame, not at the end of the run that put
    // them off: a queue created during its own phase is first polled a frame late.
    if (Due.empty())
    {
        std::swap(Due, Later);
    }
    else
    {
        Due.insert(Due.end(), Later.begin(), Later.end());
        Later.clear();
    }
}

}  // namespace Engine::Detail
