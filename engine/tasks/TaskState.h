#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Assert.h"

namespace Engine
{

// How a task ended, or that it has not yet.
enum class ETaskStatus : std::uint8_t
{
    Pending,
    Succeeded,
    Faulted,
    Canceled,
};

const char* ToString(ETaskStatus status);

namespace Detail
{

// One coroutine waiting for a task. The node lives inside the waiting coroutine's awaiter, so
// waiting for a task never allocates.
struct TaskContinuation
{
    std::coroutine_handle<> Handle;
    TaskContinuation* Next = nullptr;
};

// The outcome of one task and the coroutines waiting for it, shared by every Task handle, the
// running coroutine and completion sources. Reference counted by hand: a coroutine's state is its
// promise, so the counts decide when the coroutine frame is destroyed, and a completion source's
// state is a plain heap object. Main thread only.
//
// Counts: every Task handle, the coroutine while it runs, every completion source copy and every
// suspended awaiter hold one reference; Destroy runs when the last one goes. Handles are also
// counted on their own: a failure that completes with no handle left, or whose last handle goes
// after it completed, can no longer be observed and is logged once at Error.
class TaskStateBase
{
public:
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    ETaskStatus Status() const { return _status; }
    bool IsCompleted() const { return _status != ETaskStatus::Pending; }

    void AddRef() noexcept { ++_refs; }
    void Release() noexcept
    {
        if (--_refs == 0)
        {
            Destroy();
        }
    }
    void AddHandle() noexcept
    {
        ++_handles;
        ++_refs;
    }
    void ReleaseHandle() noexcept;
    std::uint32_t HandleCount() const { return _handles; }

    // Queues `continuation` to be resumed when the task completes; the task must be pending.
    void AddContinuation(TaskContinuation& continuation) noexcept;

    // Records a failure for Complete. An OperationCanceledException makes the outcome cancelled.
    void RecordFailure(std::exception_ptr failure) noexcept;
    // Fixes the outcome (Succeeded unless a failure was recorded) and hands back the waiting
    // coroutines in the order they started waiting; the caller resumes them.
    TaskContinuation* Complete() noexcept;
    // The end of a coroutine's body: Complete, then resumes every waiting coroutine but the
    // last, which it hands back for symmetric transfer (a no-op handle when nobody waits), and
    // gives up the running coroutine's reference, which may destroy the frame holding this
    // state: nothing may touch the state after the call.
    std::coroutine_handle<> Finish() noexcept;
    // Resumes a list from Complete. A resumed coroutine may free its own node, so each next
    // pointer is read before the resumption.
    static void ResumeAll(TaskContinuation* continuations);

    // Rethrows the failure or cancellation; either way the outcome counts as observed.
    void RethrowIfFailed();
    void MarkObserved() noexcept { _observed = true; }

protected:
    TaskStateBase() = default;
    virtual ~TaskStateBase() = default;

    // Frees the state (and the coroutine frame that holds it).
    virtual void Destroy() noexcept = 0;

private:
    void ReportIfUnobserved() noexcept;

    std::exception_ptr _failure;
    TaskContinuation* _first = nullptr;
    TaskContinuation* _last = nullptr;
    std::uint32_t _refs = 0;
    std::uint32_t _handles = 0;
    ETaskStatus _status = ETaskStatus::Pending;
    bool _failureIsCancellation = false;
    bool _observed = false;
};

template <class T>
class TaskState : public TaskStateBase
{
public:
    template <class... Args>
    void EmplaceValue(Args&&... args)
    {
        _value.emplace(std::forward<Args>(args)...);
    }

    // The value of a succeeded task; rethrows a failure or cancellation.
    T& Value()
    {
        RethrowIfFailed();
        return *_value;
    }

    // The value handed to an awaiter: moved out when `mayMove` and no other handle can read it
    // later, copied otherwise.
    T TakeValue(bool mayMove)
    {
        RethrowIfFailed();
        if constexpr (std::is_copy_constructible_v<T>)
        {
            if (!mayMove || HandleCount() > 1)
            {
                return *_value;
            }
        }
        else
        {
            ENGINE_ASSERT(HandleCount() <= 1, "A task with a move-only value has a single reader");
        }
        return std::move(*_value);
    }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> : public TaskStateBase
{
public:
    void Value() { RethrowIfFailed(); }
    void TakeValue(bool) { RethrowIfFailed(); }
};

// A task state that is not a coroutine: completion sources and already completed tasks. It
// counts the completion source copies that can still complete it.
template <class T>
class SourceTaskState final : public TaskState<T>
{
public:
    std::uint32_t Producers = 0;

private:
    void Destroy() noexcept override { delete this; }
};

// Waits for a task to complete without reading its outcome (the combinators use it directly).
// It does not suspend when the task has already completed.
class SettleAwaiter
{
public:
    explicit SettleAwaiter(TaskStateBase& state) : _state(state) {}
    SettleAwaiter(const SettleAwaiter&) = delete;
    SettleAwaiter& operator=(const SettleAwaiter&) = delete;
    ~SettleAwaiter()
    {
        if (_holdsRef)
        {
            _state.Release();
        }
    }

    bool await_ready() const noexcept { return _state.IsCompleted(); }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept
    {
        // The reference keeps the state alive even if every handle is dropped while we wait.
        _state.AddRef();
        _holdsRef = true;
        _node.Handle = awaiting;
        _state.AddContinuation(_node);
    }
    void await_resume() const noexcept {}

protected:
    TaskStateBase& _state;

private:
    TaskContinuation _node;
    bool _holdsRef = false;
};

// The awaiter of `co_await task`: the awaiting coroutine resumes synchronously inside the task's
// completion and receives its value or its exception.
template <class T>
class TaskAwaiter : public SettleAwaiter
{
public:
    TaskAwaiter(TaskState<T>& state, bool mayMove) : SettleAwaiter(state), _mayMove(mayMove) {}

    decltype(auto) await_resume() { return static_cast<TaskState<T>&>(_state).TakeValue(_mayMove); }

private:
    bool _mayMove;
};

}  // namespace Detail

}  // namespace Engine
