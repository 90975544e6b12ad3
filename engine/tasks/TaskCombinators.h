#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

namespace Engine
{

namespace Detail
{

// Reads the combined outcome of settled tasks: the first failure in list order if any failed,
// otherwise a cancellation if any was cancelled. Every member counts as observed.
template <class T>
void RethrowFirstFailure(std::vector<Task<T>>& tasks)
{
    TaskStateBase* firstFaulted = nullptr;
    TaskStateBase* firstCanceled = nullptr;
    for (auto& task : tasks)
    {
        auto& state = TaskAccess::State(task);
        state.MarkObserved();
        if (state.Status() == ETaskStatus::Faulted && firstFaulted == nullptr)
        {
            firstFaulted = &state;
        }
        if (state.Status() == ETaskStatus::Canceled && firstCanceled == nullptr)
        {
            firstCanceled = &state;
        }
    }
    if (firstFaulted != nullptr)
    {
        firstFaulted->RethrowIfFailed();
    }
    if (firstCanceled != nullptr)
    {
        firstCanceled->RethrowIfFailed();
    }
}

// Reports how one member of WhenAny ended; only the first report changes the result.
template <class T>
Task<void> WatchForWhenAny(Task<T> task, TaskCompletionSource<std::size_t> first, std::size_t index)
{
    co_await SettleAwaiter(TaskAccess::State(task));
    if (first.GetTask().IsCompleted())
    {
        // Not the first: this member is detached now and its failure, if any, is logged when
        // this handle goes.
        co_return;
    }
    auto& state = TaskAccess::State(task);
    switch (state.Status())
    {
        case ETaskStatus::Succeeded:
            state.MarkObserved();
            first.TrySetResult(index);
            break;
        case ETaskStatus::Faulted:
        case ETaskStatus::Canceled:
            try
            {
                state.RethrowIfFailed();
            }
            catch (...)
            {
                first.TrySetException(std::current_exception());
            }
            break;
        case ETaskStatus::Pending:
            break;
    }
}

template <class T, class Fn>
using ContinuationResult =
    std::conditional_t<std::is_void_v<T>, std::invoke_result<Fn>, std::invoke_result<Fn, T>>;

}  // namespace Detail

// Completes when every task in `tasks` has completed: with their values in list order when all
// succeeded; with the exception of the first faulted task in list order when any failed (the
// other failures count as observed); otherwise cancelled when any was cancelled. Completes at
// once, synchronously, when all have already completed (an empty list included).
template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks)
{
    for (auto& task : tasks)
    {
        co_await Detail::SettleAwaiter(Detail::TaskAccess::State(task));
    }
    Detail::RethrowFirstFailure(tasks);
    std::vector<T> values;
    values.reserve(tasks.size());
    for (auto& task : tasks)
    {
        values.push_back(Detail::TaskAccess::State(task).TakeValue(true));
    }
    co_return values;
}

// The same for void tasks.
inline Task<void> WhenAll(std::vector<Task<void>> tasks)
{
    for (auto& task : tasks)
    {
        co_await Detail::SettleAwaiter(Detail::TaskAccess::State(task));
    }
    Detail::RethrowFirstFailure(tasks);
}

// The same for a fixed set of void tasks: WhenAll(FadeOut(), MoveAway()).
template <class... Tasks>
requires(sizeof...(Tasks) > 0 && (std::same_as<Tasks, Task<void>> && ...)) Task<void> WhenAll(Tasks... tasks)
{
    std::vector<Task<void>> list;
    list.reserve(sizeof...(Tasks));
    (list.push_back(std::move(tasks)), ...);
    return WhenAll(std::move(list));
}

// Completes as soon as the first of `tasks` completes, in list order when several already have:
// with that task's index when it succeeded, with its exception or cancellation when it failed or
// was cancelled. The other tasks run on detached, as if forgotten: a failure they end with later
// is logged. Throws ArgumentException for an empty list.
template <class T>
Task<std::size_t> WhenAny(std::vector<Task<T>> tasks)
{
    if (tasks.empty())
    {
        throw ArgumentException("The tasks argument contains no tasks.");
    }
    TaskCompletionSource<std::size_t> first;
    Task<std::size_t> result = first.GetTask();
    for (std::size_t i = 0; i < tasks.size(); ++i)
    {
        Detail::WatchForWhenAny<T>(std::move(tasks[i]), first, i).Forget();
    }
    return result;
}

// Runs `fn` with the value of `task` (nothing for a void task) once it has succeeded and
// completes with what `fn` returns, or with what `fn` throws. When `task` fails or is cancelled,
// `fn` is not called and the returned task ends with the same exception or cancellation. Runs
// synchronously inside the completion of `task`, or at once when it has already completed.
template <class T, class Fn, class R = typename Detail::ContinuationResult<T, Fn>::type>
Task<R> ContinueWith(Task<T> task, Fn fn)
{
    if constexpr (std::is_void_v<T>)
    {
        co_await std::move(task);
        if constexpr (std::is_void_v<R>)
        {
            fn();
        }
        else
        {
            co_return fn();
        }
    }
    else
    {
        if constexpr (std::is_void_v<R>)
        {
            fn(co_await std::move(task));
        }
        else
        {
            co_return fn(co_await std::move(task));
        }
    }
}

}  // namespace Engine
