#pragma once

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Exceptions.h"
#include "engine/tasks/TaskState.h"

namespace Engine
{

template <class T = void>
class Task;

namespace Detail
{
template <class T>
class TaskPromise;
struct TaskAccess;
}  // namespace Detail

// An asynchronous operation of the game, written as a C++20 coroutine that returns Task<T>.
//
// Start: eager. Calling the coroutine runs its body synchronously up to its first real
// suspension; a body whose awaits are all satisfied has completed when the call returns.
//
// Outcome: a value (co_return), an exception (Faulted) or cancelled (Canceled). An
// OperationCanceledException that leaves the body makes the task cancelled, not faulted.
// Awaiting the task yields the value or rethrows the exception, the cancellation as
// OperationCanceledException, so cancellation unwinds through awaiting callers.
//
// Awaiting: the awaiting coroutine resumes synchronously inside the completion of the awaited
// task, with no frame in between; awaiting a completed task does not suspend. Awaiting an
// rvalue task hands its value over (moved when this handle is the task's only one, copied
// otherwise); awaiting an lvalue copies it, unless the value is move-only.
//
// Lifetime: the handle and the coroutine share the task's state, so either may finish first.
// Destroying or reassigning a handle never stops the coroutine: dropping a pending task
// detaches it, exactly as Forget does. A failure that nobody observed (by awaiting, GetResult or
// a combinator) is logged once at Error when it can no longer be observed; cancellations are
// never logged.
//
// The empty (default-constructed or moved-from) handle only supports assignment, destruction,
// Forget and IsValid. Main thread only.
template <class T>
class [[nodiscard]] Task
{
    static_assert(!std::is_reference_v<T>, "Task results are values");

public:
    using ValueType = T;
    using promise_type = Detail::TaskPromise<T>;

    Task() = default;
    ~Task() { Reset(); }
    Task(Task&& other) noexcept : _state(std::exchange(other._state, nullptr)) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            _state = std::exchange(other._state, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // A task that has already succeeded with `value`.
    template <class U>
    requires(!std::is_void_v<T> && std::is_constructible_v<T, U&&>) static Task FromResult(U&& value);
    // A task that has already failed with `failure`; an OperationCanceledException makes it
    // cancelled. Throws ArgumentNullException for a null pointer.
    static Task FromException(std::exception_ptr failure);
    // A task that has already ended cancelled.
    static Task FromCanceled();

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return State().IsCompleted(); }
    ETaskStatus Status() const { return State().Status(); }

    // The value of a succeeded task (a reference into the task, valid while this handle lives);
    // rethrows a failure or the cancellation. Throws InvalidOperationException while pending.
    // Meant for tests and for code that checked IsCompleted; game code awaits.
    decltype(auto) GetResult()
    {
        if (!State().IsCompleted())
        {
            throw InvalidOperationException("The task has not completed yet.");
        }
        return State().Value();
    }

    // Detaches the task: the coroutine runs on, and a failure it ends with is logged at Error
    // (a cancellation is not). Leaves this handle empty.
    void Forget() { Reset(); }

    Detail::TaskAwaiter<T> operator co_await() & noexcept { return {State(), false}; }
    Detail::TaskAwaiter<T> operator co_await() && noexcept { return {State(), true}; }

private:
    friend struct Detail::TaskAccess;

    // A new handle on `state`.
    explicit Task(Detail::TaskState<T>& state) noexcept : _state(&state) { _state->AddHandle(); }

    Detail::TaskState<T>& State() const
    {
        ENGINE_ASSERT(_state != nullptr, "The task handle is empty");
        return *_state;
    }

    void Reset() noexcept
    {
        if (_state != nullptr)
        {
            std::exchange(_state, nullptr)->ReleaseHandle();
        }
    }

    Detail::TaskState<T>* _state = nullptr;
};

// A task that has already succeeded.
Task<void> CompletedTask();

namespace Detail
{

// The engine's own way into Task handles (promises, completion sources, combinators).
struct TaskAccess
{
    template <class T>
    static Task<T> Adopt(TaskState<T>& state) noexcept
    {
        return Task<T>(state);
    }
    template <class T>
    static TaskState<T>& State(const Task<T>& task)
    {
        return task.State();
    }
    // A task that has already completed: failed with `failure`, or succeeded when it is null
    // (only for void tasks, which need no value).
    template <class T>
    static Task<T> MakeCompleted(std::exception_ptr failure);
};

// At the end of the body: fixes the outcome, resumes the awaiting coroutines (the last one by
// symmetric transfer, so chains of finishing tasks do not grow the stack) and gives up the
// running coroutine's reference, which destroys the frame when no handle is left.
struct TaskFinalAwaiter
{
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> finished) noexcept
    {
        // Out of line: kept in every coroutine's body, this path would make the compiler save
        // registers on each resumption, including the per-frame ones that never finish.
        return static_cast<TaskStateBase&>(finished.promise()).Finish();
    }
    void await_resume() const noexcept {}
};

template <class T>
class TaskPromiseBase : public TaskState<T>
{
public:
    std::suspend_never initial_suspend() const noexcept { return {}; }
    TaskFinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { this->RecordFailure(std::current_exception()); }

    Task<T> get_return_object() noexcept
    {
        // The running coroutine's own reference, given up at the final suspension.
        this->AddRef();
        return TaskAccess::Adopt<T>(*this);
    }

private:
    void Destroy() noexcept override
    {
        std::coroutine_handle<TaskPromise<T>>::from_promise(static_cast<TaskPromise<T>&>(*this)).destroy();
    }
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T>
{
public:
    void return_value(T value) { this->EmplaceValue(std::move(value)); }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void>
{
public:
    void return_void() const noexcept {}
};

}  // namespace Detail

template <class T>
Task<T> Detail::TaskAccess::MakeCompleted(std::exception_ptr failure)
{
    auto* state = new SourceTaskState<T>();
    Task<T> task = Adopt<T>(*state);
    if (failure)
    {
        state->RecordFailure(std::move(failure));
    }
    // Nobody can be waiting for a task that did not exist a moment ago.
    (void)state->Complete();
    return task;
}

template <class T>
template <class U>
requires(!std::is_void_v<T> && std::is_constructible_v<T, U&&>) Task<T> Task<T>::FromResult(U&& value)
{
    auto* state = new Detail::SourceTaskState<T>();
    Task task(*state);
    state->EmplaceValue(std::forward<U>(value));
    (void)state->Complete();
    return task;
}

template <class T>
Task<T> Task<T>::FromException(std::exception_ptr failure)
{
    if (!failure)
    {
        throw ArgumentNullException("failure");
    }
    return Detail::TaskAccess::MakeCompleted<T>(std::move(failure));
}

template <class T>
Task<T> Task<T>::FromCanceled()
{
    return Detail::TaskAccess::MakeCompleted<T>(std::make_exception_ptr(OperationCanceledException()));
}

}  // namespace Engine
