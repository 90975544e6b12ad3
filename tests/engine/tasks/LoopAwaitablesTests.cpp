/*
 * Pins down in which frame and phase a coroutine resumes from each kind of wait, and how waits end
 * through tokens, throwing conditions or the end of the runtime. Record wraps a wait and notes the
 * loop's frame, phase and result when it ends; RunWait starts such a recorder between frames or
 * inside a phase and steps the loop until it has finished. Runtimes are created per test or per
 * table case, so frame numbers start afresh.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tasks/Task.h"

namespace Engine
{
namespace
{

using namespace std::chrono_literals;

// Where and how a waiting coroutine came back: the frame and phase running at that moment.
struct Outcome
{
    // The start values stand for a wait that has not ended; RunWait keeps stepping while Status is
    // Pending.
    std::int64_t Frame = -1;
    EPhase Phase = EPhase::Count;
    ETaskStatus Status = ETaskStatus::Pending;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome)
{
    return out << "frame " << outcome.Frame << " " << ToString(outcome.Phase) << " "
               << ToString(outcome.Status);
}

// Awaits `inner` and records where its end was seen; awaiters resume inside the inner task's
// completion, so this is where the inner wait resumed.
Task<void> Record(Task<void> inner, Outcome& out)
{
    // Stays Succeeded unless a handler below replaces it. Cancellation is caught first, since the
    // catch-all would report it as a fault.
    ETaskStatus status = ETaskStatus::Succeeded;
    try
    {
        co_await std::move(inner);
    }
    catch (const OperationCanceledException&)
    {
        status = ETaskStatus::Canceled;
    }
    catch (...)
    {
        status = ETaskStatus::Faulted;
    }
    // Read after the await, so the values belong to the moment of resumption; a runtime has to be
    // current then.
    const auto& loop = Runtime::Current().GetLoop();
    out = {loop.Time().FrameCount, loop.CurrentPhase(), status};
}

using StartWait = std::function<Task<void>()>;

// Starts `start` between frames (`from` = Count) or from a handler of `from` in frame 1, then
// steps frames of 0.1 s until it has ended (at most `frames`).
Outcome RunWait(Runtime& runtime, const StartWait& start, EPhase from = EPhase::Count, int frames = 10)
{
    // Locals are destroyed in reverse order, so the handler registration and the recorder go
    // before the outcome they write to.
    Outcome outcome;
    Task<void> recorder;
    Loop::HandlerRegistration starter;
    if (from == EPhase::Count)
    {
        recorder = Record(start(), outcome);
    }
    else
    {
        starter = runtime.GetLoop().AddHandler(from,
                                               [&]
                                               {
                                                   // The handler runs in each frame, but the recorder
                                                   // becomes valid with the first start, so a single
                                                   // wait is started, in frame 1.
                                                   if (!recorder.IsValid())
                                                   {
                                                       recorder = Record(start(), outcome);
                                                   }
                                               });
    }
    // The limit turns a wait that never ends into a failed comparison instead of an endless loop.
    for (int i = 0; i < frames && outcome.Status == ETaskStatus::Pending; ++i)
    {
        runtime.Step(0.1f);
    }
    return outcome;
}

CancellationToken CanceledToken()
{
    // The source dies on return; the token it leaves behind still reports the cancellation.
    CancellationTokenSource source;
    source.Cancel();
    return source.Token();
}

// A token that can be cancelled but never is.
CancellationToken LiveToken()
{
    // The temporary source is gone once the token is returned. The table below uses such tokens to
    // show that a wait keeps its timing when it is given one.
    return CancellationTokenSource().Token();
}

TEST(LoopAwaitablesTest, EachWaitResumesFromTheLoopAtItsPhaseAndFrame)
{
    struct Case
    {
        const char* Name;
        StartWait Start;
        EPhase From;
        std::int64_t Frame;
        EPhase Phase;
    };
    // From Update in frame 1, NextFrame passes over the UpdateAwaits still to come and resumes in
    // frame 2, whereas Yield to UpdateAwaits resumes in frame 1. Yielding to the phase already
    // running means that phase of the next frame. Zero frames, zero seconds and a condition that
    // is true from the start still wait for the next frame. 0.3 s takes three steps: 0.1, 0.2,
    // 0.3.
    const Case cases[] = {
        {"next frame", []() -> Task<void> { co_await NextFrame(); }, EPhase::Count, 1, EPhase::UpdateAwaits},
        {"next frame from update", []() -> Task<void> { co_await NextFrame(); }, EPhase::Update, 2,
         EPhase::UpdateAwaits},
        {"yield to a later phase", []() -> Task<void> { co_await Yield(EPhase::UpdateAwaits); },
         EPhase::Update, 1, EPhase::UpdateAwaits},
        {"yield to the running phase", []() -> Task<void> { co_await Yield(EPhase::Update); }, EPhase::Update,
         2, EPhase::Update},
        {"yield between frames", []() -> Task<void> { co_await Yield(EPhase::LateAwaits); }, EPhase::Count, 1,
         EPhase::LateAwaits},
        {"next frame with a token from update", []() -> Task<void> { co_await NextFrame(LiveToken()); },
         EPhase::Update, 2, EPhase::UpdateAwaits},
        {"yield with a token to the running phase",
         []() -> Task<void> { co_await Yield(EPhase::Update, LiveToken()); }, EPhase::Update, 2,
         EPhase::Update},
        {"end of frame with a token", []() -> Task<void> { co_await WaitForEndOfFrame(LiveToken()); },
         EPhase::Update, 1, EPhase::EndOfFrame},
        {"end of frame", []() -> Task<void> { co_await WaitForEndOfFrame(); }, EPhase::Update, 1,
         EPhase::EndOfFrame},
        {"end of frame from end of frame", []() -> Task<void> { co_await WaitForEndOfFrame(); },
         EPhase::EndOfFrame, 2, EPhase::EndOfFrame},
        {"wait until already true", []() -> Task<void> { co_await WaitUntil([] { return true; }); },
         EPhase::Update, 2, EPhase::UpdateAwaits},
        {"wait until on the late phase",
         []() -> Task<void> { co_await WaitUntil([] { return true; }, {}, EPhase::LateAwaits); },
         EPhase::Count, 1, EPhase::LateAwaits},
        {"wait while already false", []() -> Task<void> { co_await WaitWhile([] { return false; }); },
         EPhase::Count, 1, EPhase::UpdateAwaits},
        {"three frames", []() -> Task<void> { co_await DelayFrame(3); }, EPhase::Count, 3,
         EPhase::UpdateAwaits},
        {"zero frames", []() -> Task<void> { co_await DelayFrame(0); }, EPhase::Count, 1,
         EPhase::UpdateAwaits},
        {"0.3 s", []() -> Task<void> { co_await Delay(0.3f); }, EPhase::Count, 3, EPhase::UpdateAwaits},
        {"zero seconds", []() -> Task<void> { co_await Delay(0.0f); }, EPhase::Count, 1,
         EPhase::UpdateAwaits},
        // Counted from frame 2: 0.1, 0.2, 0.3 >= 0.25.
        {"250 ms from update", []() -> Task<void> { co_await Delay(250ms); }, EPhase::Update, 4,
         EPhase::UpdateAwaits},
        {"until an already cancelled token",
         []() -> Task<void> { co_await WaitUntilCanceled(CanceledToken()); }, EPhase::Count, 1,
         EPhase::UpdateAwaits},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Runtime runtime;
        EXPECT_EQ(RunWait(runtime, c.Start, c.From), (Outcome{c.Frame, c.Phase, ETaskStatus::Succeeded}));
    }
}

TEST(LoopAwaitablesTest, WaitsPutOffInDifferentFramesEachResumeOnTime)
{
    Runtime runtime;
    int resumptions = 0;
    // The counter comes in as a parameter, not a capture: the lambda object is a temporary that
    // dies at the end of this statement, while the coroutine goes on and would read a capture
    // through it. A reference parameter is kept in the coroutine's own frame.
    auto everyFrame = [](int& count) -> Task<void>
    {
        while (count < 3)
        {
            co_await NextFrame();
            ++count;
        }
    }(resumptions);
    // Each frame, before the awaits run, another coroutine puts a wait off to the next frame.
    auto starter = runtime.GetLoop().AddHandler(EPhase::Update,
                                                []
                                                {
                                                    // Started in Update and due in the next frame, so
                                                    // UpdateAwaits finds a fresh wait that must stay
                                                    // beside older ones that must resume.
                                                    []() -> Task<void> { co_await NextFrame(); }().Forget();
                                                });

    runtime.Step(0.1f, 3);

    EXPECT_EQ(resumptions, 3);
    EXPECT_TRUE(everyFrame.IsCompleted());
    // Stops new waits first, so that the last step lets the wait begun in frame 3 finish.
    starter.Remove();
    runtime.Step(0.1f);
}

TEST(LoopAwaitablesTest, WaitUntilChecksOncePerFrameStartingWithTheNextFrame)
{
    Runtime runtime;
    int checks = 0;
    auto task = [](int& count) -> Task<void>
    { co_await WaitUntil([&count] { return ++count == 3; }); }(checks);

    // Awaiting does not test the condition; the first test comes with frame 1 and the third, in
    // frame 3, returns true.
    EXPECT_EQ(checks, 0);
    for (int frame = 1; frame <= 3; ++frame)
    {
        EXPECT_FALSE(task.IsCompleted());
        runtime.Step(0.1f);
        EXPECT_EQ(checks, frame);
    }
    EXPECT_EQ(task.Status(), ETaskStatus::Succeeded);
}

TEST(LoopAwaitablesTest, ThrowingConditionFailsTheWait)
{
    Runtime runtime;
    auto task = []() -> Task<void>
    { co_await WaitWhile([]() -> bool { throw std::runtime_error("sensor gone"); }); }();

    // The exception from the condition does not leave Step; it is kept in the task and thrown
    // again by GetResult.
    runtime.Step(0.1f);

    EXPECT_EQ(task.Status(), ETaskStatus::Faulted);
    EXPECT_THROW(task.GetResult(), std::runtime_error);
}

TEST(LoopAwaitablesTest, ScaledDelayStopsAtTimeScaleZeroAndUnscaledDoesNot)
{
    struct Case
    {
        EDelayType Type;
        std::int64_t Frame;
    };
    // Five frames at scale 0, then scale 1 again: the scaled delay counts only frames 6 to 8.
    const Case cases[] = {{EDelayType::Scaled, 8}, {EDelayType::Unscaled, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Type == EDelayType::Scaled ? "scaled" : "unscaled");
        Runtime runtime;
        runtime.GetLoop().SetTimeScale(0.0f);
        Outcome outcome;
        auto recorder =
            Record([](EDelayType type) -> Task<void> { co_await Delay(0.3f, {}, type); }(c.Type), outcome);

        runtime.Step(0.1f, 5);
        runtime.GetLoop().SetTimeScale(1.0f);
        runtime.Step(0.1f, 3);

        EXPECT_EQ(outcome, (Outcome{c.Frame, EPhase::UpdateAwaits, ETaskStatus::Succeeded}));
    }
}

// The cancellable waits, each long enough not to end on its own in the first frame.
struct CancellableCase
{
    const char* Name;
    std::function<Task<void>(CancellationToken)> Start;
    EPhase Phase;
};

const std::vector<CancellableCase>& CancellableWaits()
{
    // Built on the first call and shared by both cancellation tests. The token is a by-value
    // parameter, so each coroutine frame keeps its own copy after the lambda call returns.
    static const std::vector<CancellableCase> waits{
        {"next frame", [](CancellationToken t) -> Task<void> { co_await NextFrame(t); },
         EPhase::UpdateAwaits},
        {"yield", [](CancellationToken t) -> Task<void> { co_await Yield(EPhase::LateAwaits, t); },
         EPhase::LateAwaits},
        {"end of frame", [](CancellationToken t) -> Task<void> { co_await WaitForEndOfFrame(t); },
         EPhase::EndOfFrame},
        {"wait until", [](CancellationToken t) -> Task<void> { co_await WaitUntil([] { return false; }, t); },
         EPhase::UpdateAwaits},
        {"wait while", [](CancellationToken t) -> Task<void> { co_await WaitWhile([] { return true; }, t); },
         EPhase::UpdateAwaits},
        {"delay", [](CancellationToken t) -> Task<void> { co_await Delay(10.0f, t); }, EPhase::UpdateAwaits},
        {"unscaled delay ms",
         [](CancellationToken t) -> Task<void> { co_await Delay(10000ms, t, EDelayType::Unscaled); },
         EPhase::UpdateAwaits},
        {"frames", [](CancellationToken t) -> Task<void> { co_await DelayFrame(100, t); },
         EPhase::UpdateAwaits},
    };
    return waits;
}

TEST(LoopAwaitablesTest, AlreadyCancelledTokenEndsTheAwaitAtOnce)
{
    for (const auto& wait : CancellableWaits())
    {
        SCOPED_TRACE(wait.Name);
        Runtime runtime;

        // No frame is stepped: the cancelled token makes the await throw within Start, so the task
        // is finished when it is returned.
        auto task = wait.Start(CanceledToken());

        EXPECT_EQ(task.Status(), ETaskStatus::Canceled);
    }
}

TEST(LoopAwaitablesTest, TokenCancelledWhileWaitingEndsTheAwaitAtTheNextPollOfItsPhase)
{
    for (const auto& wait : CancellableWaits())
    {
        SCOPED_TRACE(wait.Name);
        Runtime runtime;
        CancellationTokenSource source;
        Outcome outcome;
        auto recorder = Record(wait.Start(source.Token()), outcome);

        // Cancelling does not resume the coroutine, which would run it outside its phase in the
        // middle of the caller's code. The next poll, in frame 1, does.
        source.Cancel();
        EXPECT_EQ(outcome.Status, ETaskStatus::Pending) << "resumed inside Cancel";
        runtime.Step(0.1f);

        EXPECT_EQ(outcome, (Outcome{1, wait.Phase, ETaskStatus::Canceled}));
    }
}

TEST(LoopAwaitablesTest, WaitUntilCanceledEndsNormallyFromTheLoop)
{
    Runtime runtime;
    CancellationTokenSource source;
    Outcome outcome;
    auto recorder = Record(
        [](CancellationToken t) -> Task<void> { co_await WaitUntilCanceled(t); }(source.Token()), outcome);
    runtime.Step(0.1f, 2);

    // Two frames have passed, so the poll that sees this is in frame 3. Here cancellation is the
    // awaited event, so the wait returns normally instead of throwing.
    source.Cancel();
    EXPECT_EQ(outcome.Status, ETaskStatus::Pending);
    runtime.Step(0.1f);

    EXPECT_EQ(outcome, (Outcome{3, EPhase::UpdateAwaits, ETaskStatus::Succeeded}));
}

TEST(LoopAwaitablesTest, PendingWaitCountCountsEveryWaitUntilItResumes)
{
    Runtime runtime;
    CancellationTokenSource source;
    auto bare = []() -> Task<void> { co_await NextFrame(); }();
    auto late = [](CancellationToken t) -> Task<void>
    { co_await Yield(EPhase::LateUpdate, t); }(source.Token());
    auto forGood = []() -> Task<void> { co_await WaitUntil([] { return false; }); }();
    EXPECT_EQ(PendingWaitCount(), 3u);

    runtime.Step(0.1f);

    // bare and late have ended, at UpdateAwaits and LateUpdate; a condition that stays false keeps
    // its wait in the count.
    EXPECT_EQ(PendingWaitCount(), 1u);
    EXPECT_FALSE(forGood.IsCompleted());
}

TEST(LoopAwaitablesTest, InvalidDurationsAreArgumentErrors)
{
    Runtime runtime;
    // The call itself makes the check, without an await. NaN has its own case because a plain
    // comparison with zero would not catch it.
    EXPECT_THROW((void)Delay(-0.5f), ArgumentOutOfRangeException);
    EXPECT_THROW((void)Delay(std::numeric_limits<float>::quiet_NaN()), ArgumentOutOfRangeException);
    EXPECT_THROW((void)Delay(-1ms), ArgumentOutOfRangeException);
    EXPECT_THROW((void)DelayFrame(-1), ArgumentOutOfRangeException);
}

TEST(LoopAwaitablesTest, DestroyingTheRuntimeEndsEveryPendingWaitAsCancelledAndUnwinds)
{
    struct Guard
    {
        int& Released;
        // Runs when the coroutine's locals are destroyed, so the count tells how many coroutines
        // really left their bodies.
        ~Guard() { ++Released; }
    };
    int released = 0;
    // Declared outside the block so that the tasks outlive the runtime and their status can be
    // read afterwards.
    Task<void> bare;
    Task<void> delayed;
    Task<void> unwindingAwaitsAgain;
    {
        Runtime runtime;
        auto waitBare = [&]() -> Task<void>
        {
            Guard guard{released};
            for (;;)
            {
                co_await NextFrame();
            }
        };
        auto waitDelay = [&]() -> Task<void>
        {
            Guard guard{released};
            co_await Delay(100.0f);
        };
        // A coroutine that catches the cancellation and waits again still ends: later waits end
        // at once.
        auto waitAgain = [&]() -> Task<void>
        {
            Guard guard{released};
            try
            {
                co_await WaitUntil([] { return false; });
            }
            catch (const OperationCanceledException&)
            {
            }
            // Throws at once when reached during teardown, so the task ends as cancelled although
            // the first cancellation was swallowed.
            co_await NextFrame();
        };
        // The lambdas are destroyed before the runtime, which was declared first, yet the
        // coroutines still unwind during its destruction. They may not read a capture by then;
        // each guard took its own reference to the counter at the start.
        bare = waitBare();
        delayed = waitDelay();
        unwindingAwaitsAgain = waitAgain();
        runtime.Step(0.1f, 2);
        EXPECT_EQ(released, 0);
    }
    EXPECT_EQ(released, 3);
    EXPECT_EQ(bare.Status(), ETaskStatus::Canceled);
    EXPECT_EQ(delayed.Status(), ETaskStatus::Canceled);
    EXPECT_EQ(unwindingAwaitsAgain.Status(), ETaskStatus::Canceled);
}

}  // namespace
}  // namespace Engine
