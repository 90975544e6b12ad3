#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/tasks/Task.h"

namespace Engine
{

// The producer side of a task that is completed by hand (a callback, a click, a window closing).
//
// Copies share one task, so a source can be captured in callbacks; every GetTask handle reads
// the same outcome. The first completion wins: Set* throws InvalidOperationException once the
// task has completed, TrySet* returns false and changes nothing. Completing resumes every
// awaiting coroutine synchronously, inside the Set call, in the order they started waiting.
//
// When the last copy of a source is destroyed while its task is still pending, the task ends
// cancelled, so coroutines waiting for an answer that can no longer come unwind instead of
// waiting for good. Main thread only.
template <class T = void>
class TaskCompletionSource
{
    using ValueArg = std::conditional_t<std::is_void_v<T>, char, T>;

public:
    TaskCompletionSource() : _state(new Detail::SourceTaskState<T>()) { Acquire(); }
    ~TaskCompletionSource() { Drop(); }
    TaskCompletionSource(const TaskCompletionSource& other) : _state(other._state) { Acquire(); }
    TaskCompletionSource(TaskCompletionSource&& other) noexcept : _state(std::exchange(other._state, nullptr))
    {
    }
    TaskCompletionSource& operator=(TaskCompletionSource other) noexcept
    {
        std::swap(_state, other._state);
        return *this;
    }

    // A new handle to the source's task; may be called any number of times.
    Task<T> GetTask() const { return Detail::TaskAccess::Adopt<T>(State()); }

    void SetResult(const ValueArg& value) requires(!std::is_void_v<T>)
    {
        ThrowIfCompleted(TrySetResult(value));
    }
    void SetResult(ValueArg&& value) requires(!std::is_void_v<T>)
    {
        ThrowIfCompleted(TrySetResult(std::move(value)));
    }
    void SetResult() requires(std::is_void_v<T>) { ThrowIfCompleted(TrySetResult()); }

    bool TrySetResult(const ValueArg& value) requires(!std::is_void_v<T>)
    {
        return TryComplete([&] { State().EmplaceValue(value); });
    }
    bool TrySetResult(ValueArg&& value) requires(!std::is_void_v<T>)
    {
        return TryComplete([&] { State().EmplaceValue(std::move(value)); });
    }
    bool TrySetResult() requires(std::is_void_v<T>)
    {
        return TryComplete([] {});
    }

    // Fails the task with `failure`; an OperationCanceledException cancels it instead. Throws
    // ArgumentNullException for a null pointer.
    void SetException(std::exception_ptr failure) { ThrowIfCompleted(TrySetException(std::move(failure))); }
    bool TrySetException(std::exception_ptr failure)
    {
        if (!failure)
        {
            throw ArgumentNullException("failure");
        }
        return TryComplete([&] { State().RecordFailure(std::move(failure)); });
    }

    bool TrySetCanceled()
    {
        return TryComplete([this]
                           { State().RecordFailure(std::make_exception_ptr(OperationCanceledException())); });
    }

private:
    Detail::SourceTaskState<T>& State() const
    {
        ENGINE_ASSERT(_state != nullptr, "The completion source was moved from");
        return *_state;
    }

    void Acquire() noexcept
    {
        _state->AddRef();
        ++_state->Producers;
    }

    void Drop() noexcept
    {
        if (_state == nullptr)
        {
            return;
        }
        auto* state = std::exchange(_state, nullptr);
        if (--state->Producers == 0 && !state->IsCompleted())
        {
            state->RecordFailure(std::make_exception_ptr(OperationCanceledException()));
            Resume(*state);
        }
        state->Release();
    }

    template <class SetOutcome>
    bool TryComplete(SetOutcome&& setOutcome)
    {
        auto& state = State();
        if (state.IsCompleted())
        {
            return false;
        }
        setOutcome();
        Resume(state);
        return true;
    }

    // A resumed coroutine may destroy this source (and every other copy); the extra reference
    // keeps the state alive until the last awaiter has been resumed.
    static void Resume(Detail::SourceTaskState<T>& state) noexcept
    {
        state.AddRef();
        Detail::TaskStateBase::ResumeAll(state.Complete());
        state.Release();
    }

    static void ThrowIfCompleted(bool completedNow)
    {
        if (!completedNow)
        {
            throw InvalidOperationException(
                "An attempt was made to transition a task to a final state when it had already completed.");
        }
    }

    Detail::SourceTaskState<T>* _state;
};

}  // namespace Engine
