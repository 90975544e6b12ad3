/*
 * Checks the life of a single coroutine task: its body starts during the call, stops at the first
 * await that is not yet satisfied, and resumes its awaiter from inside its own completion. Small
 * helper coroutines supply tasks that end in each possible way, at once or a frame later, and wrap
 * them in awaiting layers so an outcome can be followed outwards. Tests that wait for a frame
 * create a Runtime before calling the coroutine and advance it with Step; the others finish within
 * the call or through a TaskCompletionSource. Where failures could go unnoticed the log is
 * captured too, since a failure is logged once if nobody observes it and not at all if somebody
 * does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

namespace Engine
{
namespace
{

// How a test task is to end: Value leads to Succeeded, Throw to Faulted and Cancel to Canceled.
enum class EEnd
{
    Value,
    Throw,
    Cancel,
};

// Ends as `end`, after one frame when `wait` is set, at once otherwise.
Task<int> EndAs(EEnd end, bool wait)
{
    if (wait)
    {
        // Without this wait the body never suspends, so the task is already over when the call
        // returns, with any exception stored in it rather than thrown at the caller.
        co_await NextFrame();
    }
    if (end == EEnd::Throw)
    {
        throw std::runtime_error("boom");
    }
    if (end == EEnd::Cancel)
    {
        throw OperationCanceledException();
    }
    co_return 7;
}

// The message of what the task ended with, or "" when it succeeded.
std::string FailureOf(Task<int>& task)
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

// Takes the inner task by value so that this frame owns it while suspended. If the inner task
// failed or was canceled, the await throws, the addition is skipped and the same outcome passes to
// this task.
Task<int> AddOne(Task<int> inner)
{
    co_return co_await std::move(inner) + 1;
}

TEST(TaskTest, RunsEagerlyAndCompletesAtTheCallWhenItsAwaitsAreSatisfied)
{
    std::vector<std::string> steps;
    TaskCompletionSource<int> done;
    // Completed before its task is awaited, so that await finds a result and does not suspend.
    done.SetResult(2);
    auto body = [](std::vector<std::string>& out, Task<int> ready) -> Task<int>
    {
        out.push_back("start");
        const int a = co_await Task<int>::FromResult(1);
        const int b = co_await std::move(ready);
        co_await CompletedTask();
        const int c = co_await AddOne(Task<int>::FromResult(2));
        out.push_back("end");
        co_return a + b + c;
    };

    auto task = body(steps, done.GetTask());

    EXPECT_EQ(steps, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(task.Status(), ETaskStatus::Succeeded);
    // 1 + 2 + (2 + 1) = 6. No Runtime exists here, so a body that suspended for a frame could not
    // have got this far.
    EXPECT_EQ(task.GetResult(), 6);
}

TEST(TaskTest, BodyRunsUpToItsFirstRealSuspensionDuringTheCall)
{
    Runtime runtime;
    int stage = 0;
    auto body = [](int& out) -> Task<void>
    {
        out = 1;
        co_await NextFrame();
        out = 2;
    };

    auto task = body(stage);

    EXPECT_EQ(stage, 1);
    EXPECT_FALSE(task.IsCompleted());
    // Reading a pending task throws instead of waiting for it.
    EXPECT_THROW(task.GetResult(), InvalidOperationException);
    runtime.Step(0.1f);
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(task.Status(), ETaskStatus::Succeeded);
}

TEST(TaskTest, OutcomesPropagateThroughNestedAwaitsInTheSameFrame)
{
    struct Case
    {
        EEnd End;
        ETaskStatus Expected;
        std::string Message;
    };
    const Case cases[] = {
        {EEnd::Value, ETaskStatus::Succeeded, ""},
        {EEnd::Throw, ETaskStatus::Faulted, "boom"},
        {EEnd::Cancel, ETaskStatus::Canceled, OperationCanceledException().what()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToString(c.Expected));
        Runtime runtime;
        // All three bodies have started and are suspended when this line ends.
        auto outer = AddOne(AddOne(EndAs(c.End, true)));
        EXPECT_EQ(outer.Status(), ETaskStatus::Pending);

        // The innermost task resumes from the loop; both awaiters resume inside its completion.
        runtime.Step(0.1f);

        EXPECT_EQ(outer.Status(), c.Expected);
        EXPECT_EQ(FailureOf(outer), c.Message);
        if (c.End == EEnd::Value)
        {
            // EndAs returns 7 and each of the two layers adds one.
            EXPECT_EQ(outer.GetResult(), 9);
        }
    }
}

TEST(TaskTest, AwaiterResumesInsideTheCompletionOfTheAwaitedTask)
{
    TaskCompletionSource<int> source;
    std::vector<std::string> steps;
    auto waiter = [](std::vector<std::string>& out, Task<int> task) -> Task<void>
    { out.push_back("got " + std::to_string(co_await std::move(task))); };
    auto task = waiter(steps, source.GetTask());

    // Runs the waiter to its end before returning, which is why its entry comes first in the list.
    source.SetResult(5);
    steps.push_back("after SetResult");

    EXPECT_EQ(steps, (std::vector<std::string>{"got 5", "after SetResult"}));
    EXPECT_TRUE(task.IsCompleted());
}

TEST(TaskTest, DroppedPendingTaskRunsOnAndReleasesItsFrame)
{
    Runtime runtime;
    auto owner = std::make_shared<int>(0);
    auto body = [](std::shared_ptr<int> counter) -> Task<void>
    {
        co_await NextFrame();
        ++*counter;
        co_await NextFrame();
        ++*counter;
    };
    {
        auto dropped = body(owner);
    }
    // Releasing the handle and calling Forget must behave alike here: neither stops the body.
    body(owner).Forget();
    // One reference is held here and one by each of the two suspended frames.
    EXPECT_EQ(owner.use_count(), 3);

    runtime.Step(0.1f, 2);

    // Two bodies add one after each of their two frames.
    EXPECT_EQ(*owner, 4);
    // Both frames, and the references they held, are gone once the coroutines have finished.
    EXPECT_EQ(owner.use_count(), 1);
}

TEST(TaskTest, HandleOutlivingItsCoroutineKeepsTheResult)
{
    Runtime runtime;
    auto task = [](std::string text) -> Task<std::string>
    {
        co_await NextFrame();
        co_return text + "!";
    }("done");

    // The body finishes in this step, so the result is read through the handle alone.
    runtime.Step(0.1f);

    EXPECT_EQ(task.GetResult(), "done!");
}

TEST(TaskTest, AwaitingAnRvalueHandsAMoveOnlyValueOver)
{
    auto make = []() -> Task<std::unique_ptr<int>> { co_return std::make_unique<int>(3); };
    // Awaiting the moved task moves the pointer out of it. A copy would not compile, because
    // unique_ptr has none.
    auto take = [](Task<std::unique_ptr<int>> inner) -> Task<int> { co_return *(co_await std::move(inner)); };

    EXPECT_EQ(take(make()).GetResult(), 3);
}

TEST(TaskTest, ForgetLogsOnlyAnUnobservedFailureAndOnlyOnce)
{
    struct Case
    {
        EEnd End;
        bool Wait;
        int ExpectedErrors;
    };
    // The Wait flag covers both orders: the failure is already stored when Forget is called, or it
    // arrives a frame later. A cancellation is not an error in either case.
    const Case cases[] = {
        {EEnd::Throw, false, 1}, {EEnd::Throw, true, 1}, {EEnd::Cancel, false, 0},
        {EEnd::Cancel, true, 0}, {EEnd::Value, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.End) << (c.Wait ? " after a frame" : " at once"));
        Runtime runtime;
        ScopedLogCapture log;

        EndAs(c.End, c.Wait).Forget();
        // The second step gives a repeated report the chance to show up.
        runtime.Step(0.1f, 2);

        EXPECT_EQ(log->Count(ELogLevel::Error), c.ExpectedErrors);
        // Equal to the total above, so the one logged error is the expected failure and not some
        // other message.
        EXPECT_EQ(log->Count(ELogLevel::Error, "boom"), c.ExpectedErrors);
    }
}

TEST(TaskTest, ObservedFailureIsNotLogged)
{
    Runtime runtime;
    ScopedLogCapture log;
    // Awaiting the inner task observes its failure, so only the outer one is left to be read.
    auto awaited = AddOne(EndAs(EEnd::Throw, true));
    auto read = EndAs(EEnd::Throw, false);

    runtime.Step(0.1f);
    EXPECT_THROW(read.GetResult(), std::runtime_error);
    // The outer task carries the failure on: reading it observes it.
    EXPECT_THROW(awaited.GetResult(), std::runtime_error);
    // Releasing both handles before the count means that a failure still regarded as unobserved
    // would have been logged by then.
    awaited = Task<int>();
    read = Task<int>();

    EXPECT_EQ(log->Count(ELogLevel::Error), 0);
}

TEST(TaskTest, CompletedTaskFactories)
{
    struct Case
    {
        const char* Name;
        Task<int> Made;
        ETaskStatus Expected;
    };
    Case cases[] = {
        {"from result", Task<int>::FromResult(4), ETaskStatus::Succeeded},
        {"from exception", Task<int>::FromException(std::make_exception_ptr(std::logic_error("bad"))),
         ETaskStatus::Faulted},
        {"from cancellation exception",
         Task<int>::FromException(std::make_exception_ptr(OperationCanceledException())),
         ETaskStatus::Canceled},
        {"from canceled", Task<int>::FromCanceled(), ETaskStatus::Canceled},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // FromException looks at what it is given: a cancellation exception makes a canceled task,
        // not a faulted one.
        EXPECT_EQ(c.Made.Status(), c.Expected);
        if (c.Expected == ETaskStatus::Succeeded)
        {
            EXPECT_EQ(c.Made.GetResult(), 4);
        }
        else
        {
            EXPECT_ANY_THROW(c.Made.GetResult());
        }
    }
    EXPECT_EQ(CompletedTask().Status(), ETaskStatus::Succeeded);
    // A null exception is refused by the factory itself, as Forget does not throw a task's stored
    // failure.
    EXPECT_THROW(Task<>::FromException(nullptr).Forget(), ArgumentNullException);
}

}  // namespace
}  // namespace Engine
