/*
 * Checks how tasks are combined, completed by hand and continued. The timed cases turn (frames,
 * value) pairs into running members, hand them to a combinator, then advance a Runtime step by
 * step and look at the combined status between steps. The Runtime is created before the members,
 * because their bodies start running during the call that makes them. A ScopedLogCapture beside it
 * counts the errors logged for failures that nobody observed. The remaining cases drive a
 * TaskCompletionSource directly or start from finished tasks, so completion happens inside the
 * call under test and no frame has to pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tasks/TaskCombinators.h"

namespace Engine
{
namespace
{

// A member that ends after `frames` frames with `value`, or throws when `value` is negative
// (-1: a failure, -2: a cancellation).
Task<int> After(int frames, int value)
{
    // The wait comes before the value checks, so a failure or cancellation also lands in the
    // chosen frame instead of during the call.
    co_await DelayFrame(frames);
    if (value == -1)
    {
        // The frame count in the message tells members apart: {3, -1} fails with "member 3
        // failed".
        throw std::runtime_error("member " + std::to_string(frames) + " failed");
    }
    if (value == -2)
    {
        throw OperationCanceledException();
    }
    co_return value;
}

// Starts the members in list order. Each has run up to its delay when it is stored, so all delays
// count from the same frame, and a member's index in the result equals its index in the list,
// which the WhenAny cases compare against.
std::vector<Task<int>> Members(const std::vector<std::pair<int, int>>& framesAndValues)
{
    std::vector<Task<int>> tasks;
    for (const auto& [frames, value] : framesAndValues)
    {
        tasks.push_back(After(frames, value));
    }
    return tasks;
}

// Gets the message by letting GetResult rethrow what the task ended with. The task is taken by
// reference so the caller can still read or release it afterwards. Call it on a completed task:
// GetResult throws on a pending one too, which would look like a failure of the task itself.
std::string FailureOf(Task<std::vector<int>>& task)
{
    try
    {
        task.GetResult();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "";
}

TEST(WhenAllTest, EndsWhenTheLastMemberEndsWithTheCombinedOutcome)
{
    struct Case
    {
        const char* Name;
        std::vector<std::pair<int, int>> Members;
        ETaskStatus Expected;
        std::string Failure;
    };
    const Case cases[] = {
        {"all succeed", {{3, 1}, {1, 2}, {2, 3}}, ETaskStatus::Succeeded, ""},
        // The later-listed failure ends first; the first in list order is the one reported.
        {"failures", {{1, 1}, {3, -1}, {2, -1}}, ETaskStatus::Faulted, "member 3 failed"},
        {"failure beats cancellation", {{1, -2}, {3, -1}}, ETaskStatus::Faulted, "member 3 failed"},
        {"cancellation", {{1, 1}, {3, -2}}, ETaskStatus::Canceled, OperationCanceledException().what()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Runtime runtime;
        ScopedLogCapture log;
        auto all = WhenAll(Members(c.Members));

        // The slowest member of every case takes three frames, so the combined task must still be
        // pending after two steps, even where a member has already failed, and must end with the
        // third.
        runtime.Step(0.1f, 2);
        EXPECT_FALSE(all.IsCompleted());
        runtime.Step(0.1f);

        EXPECT_EQ(all.Status(), c.Expected);
        EXPECT_EQ(FailureOf(all), c.Failure);
        if (c.Expected == ETaskStatus::Succeeded)
        {
            // Values keep list order although the members ended in the order 2, 3, 1.
            EXPECT_EQ(all.GetResult(), (std::vector<int>{1, 2, 3}));
        }
        // Every member's failure was observed by WhenAll, the unreported ones included.
        all = {};
        // Read only after the handle is released, so an error logged on release would be counted
        // as well.
        EXPECT_EQ(log->Count(ELogLevel::Error), 0);
    }
}

TEST(WhenAllTest, CompletedMembersCompleteAtTheCall)
{
    std::vector<Task<int>> values;
    values.push_back(Task<int>::FromResult(1));
    values.push_back(Task<int>::FromResult(2));

    // No Runtime exists in this test: finished members leave nothing to wait for, so the result
    // can be read straight from the call. An empty list counts as success with no values.
    EXPECT_EQ(WhenAll(std::move(values)).GetResult(), (std::vector<int>{1, 2}));
    EXPECT_EQ(WhenAll(std::vector<Task<int>>{}).GetResult(), std::vector<int>{});
    EXPECT_EQ(WhenAll(CompletedTask(), CompletedTask()).Status(), ETaskStatus::Succeeded);
}

TEST(WhenAllTest, VoidMembers)
{
    Runtime runtime;
    TaskCompletionSource<> first;
    TaskCompletionSource<> second;
    auto all = WhenAll(first.GetTask(), second.GetTask());

    // Ending the last-listed member first shows that the combined task waits for both, whatever
    // the order.
    second.SetResult();
    EXPECT_FALSE(all.IsCompleted());
    first.SetResult();

    EXPECT_EQ(all.Status(), ETaskStatus::Succeeded);
}

TEST(WhenAnyTest, EndsWithTheFirstMemberToEnd)
{
    struct Case
    {
        const char* Name;
        std::vector<std::pair<int, int>> Members;
        ETaskStatus Expected;
        // The winner's position in the list, not its value. Compared only where success is
        // expected, so the 0 in the other rows is not checked.
        std::size_t Index;
        int LoggedLater;  // failures of members that ended after the first
    };
    // In "list order among equals" the members at index 1 and 2 both end after one frame, and the
    // earlier one wins. A failure or cancellation that comes first decides the outcome too; it is
    // not skipped in favour of a later success.
    const Case cases[] = {
        {"first to end wins", {{3, 1}, {1, 2}, {2, 3}}, ETaskStatus::Succeeded, 1, 0},
        {"list order among equals", {{2, 1}, {1, 2}, {1, 3}}, ETaskStatus::Succeeded, 1, 0},
        {"failing first", {{2, 1}, {1, -1}}, ETaskStatus::Faulted, 0, 0},
        {"cancelled first", {{2, 1}, {1, -2}}, ETaskStatus::Canceled, 0, 0},
        {"loser fails later", {{2, -1}, {1, 7}}, ETaskStatus::Succeeded, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Runtime runtime;
        ScopedLogCapture log;
        auto any = WhenAny(Members(c.Members));

        // Every case has a member that ends after one frame, so a single step must settle the
        // outcome.
        runtime.Step(0.1f);
        EXPECT_EQ(any.Status(), c.Expected);
        if (c.Expected == ETaskStatus::Succeeded)
        {
            EXPECT_EQ(any.GetResult(), c.Index);
        }
        else
        {
            EXPECT_ANY_THROW(any.GetResult());
        }
        // Three steps in total cover the longest delay, so the losers have ended before errors are
        // counted. In "loser fails later" the member {2, -1} throws in the second frame, when the
        // winner is already known, and is logged once.
        runtime.Step(0.1f, 2);

        EXPECT_EQ(log->Count(ELogLevel::Error), c.LoggedLater);
    }
}

TEST(WhenAnyTest, AlreadyCompletedMemberWinsAtTheCallAndEmptyIsAnError)
{
    TaskCompletionSource<int> pending;
    std::vector<Task<int>> tasks;
    tasks.push_back(pending.GetTask());
    tasks.push_back(Task<int>::FromResult(5));

    // The member at index 0 is still pending, so the finished one at index 1 wins without a frame
    // passing.
    auto any = WhenAny(std::move(tasks));

    EXPECT_EQ(any.GetResult(), 1u);
    // Forget logs a stored failure instead of throwing it, so the exception seen here comes from
    // the WhenAny call itself.
    EXPECT_THROW(WhenAny(std::vector<Task<int>>{}).Forget(), ArgumentException);
    // The loser may still complete normally after the combined task has ended.
    pending.SetResult(1);
}

TEST(TaskCompletionSourceTest, FirstResultWinsAndResumesEveryAwaiterInOrder)
{
    TaskCompletionSource<std::string> source;
    std::vector<std::string> seen;
    // The lambda captures nothing. Its parameters are kept in the coroutine frame, while captures
    // would belong to the lambda object and could be gone when the body resumes.
    auto waiter = [](std::vector<std::string>& out, std::string name, Task<std::string> task) -> Task<void>
    { out.push_back(name + ":" + co_await std::move(task)); };
    auto a = waiter(seen, "a", source.GetTask());
    auto b = waiter(seen, "b", source.GetTask());

    // Both waiters run before TrySetResult returns, in the order in which they began to wait, so
    // the list is complete on the next line.
    EXPECT_TRUE(source.TrySetResult("open"));
    EXPECT_EQ(seen, (std::vector<std::string>{"a:open", "b:open"}));

    // Once the source is completed, the Try forms report false and the Set forms throw. Neither
    // changes the stored result, which a task fetched later still returns.
    EXPECT_FALSE(source.TrySetResult("closed"));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_THROW(source.SetResult("closed"), InvalidOperationException);
    EXPECT_THROW(source.SetException(std::make_exception_ptr(std::runtime_error("late"))),
                 InvalidOperationException);
    EXPECT_EQ(source.GetTask().GetResult(), "open");
}

TEST(TaskCompletionSourceTest, FailureCancellationAndAbandonment)
{
    struct Case
    {
        const char* Name;
        std::function<void(TaskCompletionSource<int>&)> End;
        ETaskStatus Expected;
    };
    // The type of the exception decides the status: SetException with a logic_error gives Faulted,
    // with an OperationCanceledException it gives Canceled.
    const Case cases[] = {
        {"exception", [](auto& s) { s.SetException(std::make_exception_ptr(std::logic_error("no"))); },
         ETaskStatus::Faulted},
        {"cancelled", [](auto& s) { EXPECT_TRUE(s.TrySetCanceled()); }, ETaskStatus::Canceled},
        {"cancellation exception",
         [](auto& s) { s.SetException(std::make_exception_ptr(OperationCanceledException())); },
         ETaskStatus::Canceled},
        // Every copy gone before an answer: the waiter unwinds instead of waiting for good.
        {"abandoned", [](auto& s) { s = TaskCompletionSource<int>(); }, ETaskStatus::Canceled},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TaskCompletionSource<int> source;
        auto copy = source;
        auto waiter = [](Task<int> task) -> Task<int>
        { co_return co_await std::move(task); }(source.GetTask());

        // Dropping one of two copies must not abandon the task, as source still holds it. It also
        // leaves source as the last copy, which the "abandoned" case needs: with another copy
        // alive, replacing source would leave the waiter pending.
        copy = TaskCompletionSource<int>();
        c.End(source);

        EXPECT_EQ(waiter.Status(), c.Expected);
        EXPECT_ANY_THROW(waiter.GetResult());
    }
}

TEST(ContinueWithTest, RunsOnlyOnSuccess)
{
    int calls = 0;
    auto doubled = ContinueWith(Task<int>::FromResult(4),
                                [&calls](int value)
                                {
                                    ++calls;
                                    return value * 2;
                                });
    auto afterVoid = ContinueWith(CompletedTask(), [&calls] { ++calls; });
    // The callback's result type differs from the awaited task's, yet the stored runtime_error
    // must come through unchanged.
    auto failed = ContinueWith(Task<int>::FromException(std::make_exception_ptr(std::runtime_error("x"))),
                               [&calls](int) { ++calls; });
    auto canceled = ContinueWith(Task<>::FromCanceled(), [&calls] { ++calls; });

    EXPECT_EQ(doubled.GetResult(), 8);
    EXPECT_EQ(afterVoid.Status(), ETaskStatus::Succeeded);
    EXPECT_EQ(failed.Status(), ETaskStatus::Faulted);
    EXPECT_THROW(failed.GetResult(), std::runtime_error);
    EXPECT_EQ(canceled.Status(), ETaskStatus::Canceled);
    // Only the two continuations of successful tasks ran; the failed and canceled ones passed
    // their outcome on without a call.
    EXPECT_EQ(calls, 2);
}

TEST(ContinueWithTest, RunsInsideTheCompletionOfAPendingTask)
{
    TaskCompletionSource<int> source;
    std::vector<std::string> steps;
    auto continued = ContinueWith(source.GetTask(),
                                  [&steps](int v) { steps.push_back("continued " + std::to_string(v)); });

    // The continuation runs before SetResult returns, so code that completes a source must be
    // ready for foreign code to run at this point.
    source.SetResult(3);
    steps.push_back("after SetResult");

    EXPECT_EQ(steps, (std::vector<std::string>{"continued 3", "after SetResult"}));
    EXPECT_TRUE(continued.IsCompleted());
}

}  // namespace
}  // namespace Engine
