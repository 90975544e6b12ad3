/*
 * Carries a task from pending to its final status, wakes its waiters and logs faults nobody read.
 * The outcome must be stored before Complete, which derives the status from the failure and hands
 * back the waiter list. A coroutine does this through Finish, while a completion source passes the
 * list to ResumeAll. The handle count and the observed flag together decide whether a fault is
 * logged.
 */
#include "engine/tasks/Task.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine
{

const char* ToString(ETaskStatus status)
{
    switch (status)
    {
        case ETaskStatus::Pending:
            return "Pending";
        case ETaskStatus::Succeeded:
            return "Succeeded";
        case ETaskStatus::Faulted:
            return "Faulted";
        case ETaskStatus::Canceled:
            return "Canceled";
    }
    return "Unknown";
}

Task<void> CompletedTask()
{
    return Detail::TaskAccess::MakeCompleted<void>(nullptr);
}

namespace Detail
{

void TaskStateBase::ReleaseHandle() noexcept
{
    ENGINE_ASSERT(_handles > 0, "Task handle count underflow");
    // A task still pending here is left to Complete, which finds zero handles and makes the
    // report.
    if (--_handles == 0 && IsCompleted())
    {
        ReportIfUnobserved();
    }
    Release();
}

// Appends to an intrusive list without allocating, so the node must stay alive until it is
// resumed.
void TaskStateBase::AddContinuation(TaskContinuation& continuation) noexcept
{
    ENGINE_ASSERT(!IsCompleted(), "Only a pending task can be waited for");
    continuation.Next = nullptr;
    if (_last == nullptr)
    {
        _first = &continuation;
    }
    else
    {
        _last->Next = &continuation;
    }
    _last = &continuation;
}

void TaskStateBase::RecordFailure(std::exception_ptr failure) noexcept
{
    _failure = std::move(failure);
    // Rethrowing is how the type behind the pointer is found; Complete later turns the flag into
    // Canceled or Faulted.
    try
    {
        std::rethrow_exception(_failure);
    }
    catch (const OperationCanceledException&)
    {
        _failureIsCancellation = true;
    }
    catch (...)
    {
        _failureIsCancellation = false;
    }
}

TaskContinuation* TaskStateBase::Complete() noexcept
{
    ENGINE_ASSERT(!IsCompleted(), "A task completes once");
    if (!_failure)
    {
        _status = ETaskStatus::Succeeded;
    }
    else
    {
        _status = _failureIsCancellation ? ETaskStatus::Canceled : ETaskStatus::Faulted;
    }
    if (_handles == 0)
    {
        ReportIfUnobserved();
    }
    TaskContinuation* waiting = _first;
    _first = nullptr;
    _last = nullptr;
    return waiting;
}

std::coroutine_handle<> TaskStateBase::Finish() noexcept
{
    TaskContinuation* waiting = Complete();
    std::coroutine_handle<> next = std::noop_coroutine();
    while (waiting != nullptr)
    {
        // Read before resuming, since the resumed coroutine may destroy its node.
        TaskContinuation* following = waiting->Next;
        if (following == nullptr)
        {
            // With waiters A, B and C, A and B resume in this loop and C is returned to run next;
            // with none, the no-op handle is returned.
            next = waiting->Handle;
            break;
        }
        waiting->Handle.resume();
        waiting = following;
    }
    // Every awaiter holds a reference, so this cannot free the frame while `next` still has to
    // read the outcome.
    Release();
    return next;
}

void TaskStateBase::ResumeAll(TaskContinuation* continuations)
{
    while (continuations != nullptr)
    {
        TaskContinuation* following = continuations->Next;
        continuations->Handle.resume();
        continuations = following;
    }
}

void TaskStateBase::RethrowIfFailed()
{
    // Set before the throw, so the rethrown failure is not logged as well.
    _observed = true;
    if (_failure)
    {
        std::rethrow_exception(_failure);
    }
}

void TaskStateBase::ReportIfUnobserved() noexcept
{
    if (_status != ETaskStatus::Faulted || _observed)
    {
        return;
    }
    // Keeps a later call from logging the same failure twice.
    _observed = true;
    std::string what = "an exception that is not a std::exception";
    try
    {
        std::rethrow_exception(_failure);
    }
    catch (const std::exception& e)
    {
        what = e.what();
    }
    catch (...)
    {
    }
    try
    {
        Log::Error("Unobserved task failure: " + what);
    }
    catch (...)
    {
        // A sink that throws must not take the frame loop down with it.
    }
}

}  // namespace Detail

}  // namespace Engine
