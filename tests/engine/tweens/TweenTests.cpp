/*
 * Drives plain floats, colours, vectors and integers through getters and setters and checks the
 * whole life of a tween: start, delay, loops, completion, kill, callbacks and awaiting. A tween is
 * registered with a runtime when it is created and moves when that runtime is stepped; the
 * returned handle configures, ends or queries it. The start value is read when the tween first
 * moves, not when it is created, so many tests change the value in between. A tween ends either
 * completed, on its end value, or killed, where it stands, and the tests tell the two apart
 * through the handle, the callbacks and the await.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tweens/Tweens.h"
#include "tests/engine/tweens/TweenTestSupport.h"

namespace Engine::Tweens
{
namespace
{

using Testing::TweenTest;

TEST_F(TweenTest, HalfSecondFadeWithTheDefaultEaseIsThreeQuartersDoneAtAQuarterSecond)
{
    Value = 1.0f;
    Tween fade = TweenValue(0.0f, 0.5f);

    // Five frames of 0.05 s are half of the fade. Out-quad is 0.75 done by then, which leaves 1 -
    // 0.75 = 0.25.
    runtime.Step(0.05f, 5);
    EXPECT_NEAR(Value, 0.25f, 1e-5f);
    EXPECT_TRUE(fade.IsPlaying());

    runtime.Step(0.05f, 5);
    // The last frame applies the end value itself, so the comparison can be exact although the
    // summed frame times are rounded.
    EXPECT_EQ(Value, 0.0f);
    EXPECT_TRUE(fade.IsComplete());
    EXPECT_FALSE(fade.IsActive());
    // A finished tween leaves the manager in the frame in which it ends.
    EXPECT_EQ(runtime.GetTweenManager().RunningCount(), 0u);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayIsOver)
{
    // Delay and duration add up, so this tween ends at 0.6 s.
    Tween tween = TweenValue(1.0f, 0.4f).SetEase(EEase::Linear).SetDelay(0.2f);

    runtime.Step(0.1f);
    EXPECT_EQ(Value, 0.0f);
    // Changed during the delay: the tween starts from here.
    Value = 0.5f;
    // These frames reach 0.4 s, which is 0.2 s after the delay and half of the duration: 0.5 + (1
    // - 0.5) * 0.5 = 0.75.
    runtime.Step(0.1f, 3);
    EXPECT_NEAR(Value, 0.75f, 1e-5f);
    runtime.Step(0.1f, 2);
    EXPECT_EQ(Value, 1.0f);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, LoopsRestartOrPlayBackAndForth)
{
    struct Case
    {
        int Loops;
        ELoopType Type;
        float At;
        float Expected;
        bool Active;
    };
    // With Restart, 2.25 is a quarter into the third loop. With Yoyo, odd loops counted from zero
    // run backwards: 1.75 gives 1 - 0.75 = 0.25, and 5.25 gives 1 - 0.25 = 0.75. Two yoyo loops
    // therefore end on the start value, while three restarting ones end on the end value. A loop
    // count of -1 has no end.
    const Case cases[] = {
        {3, ELoopType::Restart, 1.5f, 0.5f, true},    {3, ELoopType::Restart, 2.25f, 0.25f, true},
        {3, ELoopType::Restart, 3.0f, 1.0f, false},   {2, ELoopType::Yoyo, 1.75f, 0.25f, true},
        {2, ELoopType::Yoyo, 2.0f, 0.0f, false},      {-1, ELoopType::Yoyo, 5.25f, 0.75f, true},
        {-1, ELoopType::Restart, 100.5f, 0.5f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Loops << " loops to " << c.At << " s");
        // The call that creates the tween names no runtime. It goes to this one, although the
        // fixture's runtime is alive too, so this has to be constructed before the tween.
        Runtime caseRuntime;
        float value = 0.0f;
        Tween tween = To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                          .SetEase(EEase::Linear)
                          .SetLoops(c.Loops, c.Type);
        // The times are multiples of 0.25, which floats hold exactly, so the cast to a frame count
        // loses nothing.
        caseRuntime.Step(0.25f, static_cast<int>(c.At / 0.25f));
        EXPECT_NEAR(value, c.Expected, 1e-5f);
        EXPECT_EQ(tween.IsActive(), c.Active);
    }
}

TEST_F(TweenTest, EveryFrameOfALoopOfAnyLengthLandsWhereItsTimeSays)
{
    // Loop lengths and frame times that are no powers of two, so frames land just short of, on
    // and just past the ends of loops (frames one loop long land on every end); each frame is
    // checked against the loop and fraction its time gives: the time over the length, its whole
    // part and the rest.
    struct Case
    {
        float Duration;
        float Frame;
        ELoopType Type;
    };
    const Case cases[] = {{0.3f, 0.1f, ELoopType::Restart},         {0.7f, 0.1f, ELoopType::Yoyo},
                          {1.1f, 1.0f / 60.0f, ELoopType::Restart}, {0.05f, 1.0f / 60.0f, ELoopType::Yoyo},
                          {0.9f, 0.9f, ELoopType::Restart},         {0.9f, 0.9f, ELoopType::Yoyo}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Duration << " s loops, " << c.Frame << " s frames");
        Runtime caseRuntime;
        // A start of -1 that is replaced before the first frame would show up in the results if
        // the tween had read its start on creation.
        float value = -1.0f;
        To([&] { return value; }, [&](float v) { value = v; }, 1.0f, c.Duration)
            .SetEase(EEase::Linear)
            .SetLoops(-1, c.Type);
        // The start is read at the first frame; from then on the tween runs from 0 to 1.
        value = 0.0f;
        // Summed in double, because 600 frames of 0.9 s reach 540 s, where neighbouring floats lie
        // further apart than the tolerance of 1e-6.
        double time = 0.0;
        for (int frame = 0; frame < 600; ++frame)
        {
            caseRuntime.Step(c.Frame);
            time += static_cast<double>(c.Frame);
            const double loops = time / static_cast<double>(c.Duration);
            // The cast drops the fraction, which leaves the number of finished loops. With loops
            // of 0.7 s, the tenth frame of 0.1 s is at 1.0 / 0.7 = 1.43, so one loop is finished
            // and 0.43 of the next has passed; as a yoyo it shows about 0.57.
            const auto cycle = static_cast<std::int64_t>(loops);
            auto fraction = static_cast<float>(loops - static_cast<double>(cycle));
            if (c.Type == ELoopType::Yoyo && cycle % 2 == 1)
            {
                fraction = 1.0f - fraction;
            }
            // An assertion that ends the test, since one wrong frame would usually be followed by
            // hundreds more.
            ASSERT_NEAR(value, fraction, 1e-6f) << "frame " << frame;
        }
    }
}

TEST_F(TweenTest, ChangesToARunningTweenTakeEffectInTheNextFrame)
{
    SceneObject& object = runtime.GetSceneManager().CreateObject("owner");
    int updates = 0;
    Tween tween = TweenValue(1.0f, 1.0f).SetEase(EEase::Linear).SetLoops(-1);
    runtime.Step(0.25f, 2);
    // The steps below count on from this position, so the test stops here if it is wrong.
    ASSERT_EQ(Value, 0.5f);

    tween.OnUpdate([&] { ++updates; });
    runtime.Step(0.25f);
    EXPECT_EQ(updates, 1);

    // Two loops in all: the tween, half way through its second, ends there.
    tween.OnUpdate(nullptr);
    // The new count includes the loop in progress. At 0.75 s the tween is still in its first loop;
    // three more frames bring it to 1.5 s, half way through the second and last one.
    tween.SetLoops(2);
    runtime.Step(0.25f, 3);
    EXPECT_EQ(Value, 0.5f);
    runtime.Step(0.25f, 2);
    EXPECT_EQ(Value, 1.0f);
    EXPECT_FALSE(tween.IsActive());

    Tween linked = TweenValue(0.0f, 1.0f).SetLoops(-1);
    runtime.Step(0.25f);
    // A link may be added while the tween runs and takes effect in the same way as one set at
    // creation.
    linked.SetLink(object);
    Destroy(object);
    const float reached = Value;
    // The link is checked before the value is written, so the destroyed owner's tween makes no
    // last move.
    runtime.Step(0.25f);
    EXPECT_EQ(Value, reached);
    EXPECT_FALSE(linked.IsActive());
}

TEST_F(TweenTest, KillWithoutCompletingKeepsTheValueAndRunsNoCompletion)
{
    std::vector<std::string> calls;
    Tween tween = TweenValue(1.0f, 1.0f)
                      .SetEase(EEase::Linear)
                      .OnUpdate([&] { calls.push_back("update"); })
                      .OnComplete([&] { calls.push_back("complete"); })
                      .OnKill([&] { calls.push_back("kill"); });
    runtime.Step(0.5f);
    // Drops the update entry of the first frame, so that the list shows what the kill alone sets
    // off.
    calls.clear();

    tween.Kill();
    // Enough time to finish the tween had it still been running, so a late update or completion
    // would be noticed.
    runtime.Step(0.5f, 2);

    EXPECT_EQ(Value, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
}

TEST_F(TweenTest, KillWithCompleteAppliesTheEndValueAndRunsTheCompletion)
{
    std::vector<std::string> calls;
    Tween tween = TweenValue(1.0f, 1.0f)
                      .SetLoops(3, ELoopType::Yoyo)
                      .OnComplete([&] { calls.push_back("complete"); })
                      .OnKill([&] { calls.push_back("kill"); });
    runtime.Step(0.3f);

    tween.Kill(true);
    // The second call finds the tween already ended and does nothing; each callback appears once
    // in the list.
    tween.Kill(true);

    // Three yoyo loops end forwards, on the end value.
    EXPECT_EQ(Value, 1.0f);
    // Completion is reported before the kill callback, which also runs when a tween ends by
    // completing.
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CompletingATweenThatHasNotStartedReadsItsStartFirst)
{
    Value = 0.25f;
    Tween tween = TweenValue(2.0f, 1.0f).SetDelay(5.0f);
    // Completing skips the five seconds of delay and applies the end value within the call,
    // without a frame.
    tween.Complete();
    EXPECT_EQ(Value, 2.0f);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, TweensMoveInCreationOrder)
{
    // The handles are dropped at once. The runtime keeps its tweens going without them.
    TweenValue(1.0f, 1.0f).SetEase(EEase::Linear);
    TweenValue(2.0f, 1.0f).SetEase(EEase::Linear);
    // In this frame the first tween writes 0.5, then the second reads 0.5 as its start and writes
    // 1.25. With the order reversed the result would differ, since both drive the same value.
    runtime.Step(0.5f);
    // The later tween writes last; it started from the value the earlier one had just written.
    EXPECT_NEAR(Value, 0.5f + (2.0f - 0.5f) * 0.5f, 1e-5f);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeScaleIsZero)
{
    float scaled = 0.0f;
    // Passing true lets this tween follow unscaled time; the other one keeps the default and
    // follows the scaled clock.
    TweenValue(1.0f, 1.0f).SetEase(EEase::Linear).SetUpdate(true);
    To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(EEase::Linear);
    runtime.GetLoop().SetTimeScale(0.0f);

    runtime.Step(0.25f);

    EXPECT_EQ(Value, 0.25f);
    // A scale of zero hands the other tween a time step of zero, so it stays at its start.
    EXPECT_EQ(scaled, 0.0f);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObject)
{
    SceneObject& object = runtime.GetSceneManager().CreateObject("fader");
    // Held past the end of the frame that releases the destroyed object.
    const auto keep = object.shared_from_this();
    std::vector<std::string> calls;
    Tween tween = TweenValue(1.0f, 1.0f)
                      .SetLink(object)
                      .OnComplete([&] { calls.push_back("complete"); })
                      .OnKill([&] { calls.push_back("kill"); });
    runtime.Step(0.5f);
    const float reached = Value;

    Destroy(object);
    // The tween dies with its object in this frame and runs the kill callback, but neither moves
    // on nor reports completion.
    runtime.Step(0.1f);

    EXPECT_EQ(Value, reached);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));

    // Linking to an object that is already gone kills at once.
    Tween late = TweenValue(1.0f, 1.0f).SetLink(object);
    // No frame has run since the link was set, so the kill happened inside SetLink.
    EXPECT_FALSE(late.IsActive());
}

TEST_F(TweenTest, TweensAreKilledOrCompletedByTarget)
{
    SceneObject& object = runtime.GetSceneManager().CreateObject("view");
    float other = 0.0f;
    int marker = 0;
    Tween first = TweenValue(1.0f, 1.0f).SetTarget(object);
    // A reference and a pointer to the same object name the same target, so one call below finds
    // both tweens.
    Tween second = TweenValue(3.0f, 1.0f).SetTarget(&object);
    // Any address can serve as a target; the marker is neither read nor changed by the tween.
    Tween byPointer = To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetTarget(&marker);
    Tween byId = TweenValue(5.0f, 1.0f).SetTarget(TweenTarget::Id(42));
    runtime.Step(0.25f);

    // The count is the number of tweens that matched. Both drive the same value, and the later one
    // writes last, which leaves 3. The tween with the number as its target drives this value too,
    // but it does not match and goes on.
    EXPECT_EQ(CompleteTweensOf(object), 2);
    EXPECT_TRUE(first.IsComplete());
    EXPECT_TRUE(second.IsComplete());
    EXPECT_EQ(Value, 3.0f);
    EXPECT_TRUE(byPointer.IsActive());

    EXPECT_EQ(KillTweensOf(&marker), 1);
    EXPECT_FALSE(byPointer.IsActive());
    EXPECT_FALSE(byPointer.IsComplete());
    // An unused number matches nothing, and an empty target matches nothing either, rather than
    // all tweens without a target.
    EXPECT_EQ(KillTweensOf(TweenTarget::Id(41)), 0);
    EXPECT_EQ(KillTweensOf(TweenTarget()), 0);
    // With true the matching tweens are completed instead of stopped, so the value jumps to 5.
    EXPECT_EQ(KillTweensOf(TweenTarget::Id(42), true), 1);
    EXPECT_EQ(Value, 5.0f);
}

// Awaits the tween's end and records how the await ended.
Task<void> AwaitTween(Tween tween, CancellationToken token, std::vector<std::string>& log)
{
    // The await returns normally after a kill as well, so the handle has to be asked how the tween
    // ended. The coroutine holds its own copies of the tween and the token but a reference to the
    // log, which must therefore outlive the returned task.
    co_await tween.AwaitEnd(token);
    log.push_back(tween.IsComplete() ? "completed" : "killed");
}

TEST_F(TweenTest, AwaitEndsOnCompletionAndOnKill)
{
    std::vector<std::string> log;
    Tween completing = TweenValue(1.0f, 0.5f);
    Tween killed = TweenValue(1.0f, 0.5f);
    Task<void> awaitCompleting = AwaitTween(completing, {}, log);
    Task<void> awaitKilled = AwaitTween(killed, {}, log);
    runtime.Step(0.25f);
    // Half of the duration has passed, so neither await may be over yet.
    EXPECT_TRUE(log.empty());

    killed.Kill();
    // The waiting coroutine has already gone on within the Kill call; no frame is needed in
    // between.
    EXPECT_EQ(log, (std::vector<std::string>{"killed"}));
    runtime.Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"killed", "completed"}));
    EXPECT_EQ(awaitCompleting.Status(), ETaskStatus::Succeeded);
    // Killing the tween is no failure or cancellation for the one who awaits it.
    EXPECT_EQ(awaitKilled.Status(), ETaskStatus::Succeeded);

    // A tween that already ended, and the empty handle, give an await that is already over.
    EXPECT_TRUE(killed.AwaitEnd().IsCompleted());
    EXPECT_TRUE(Tween().AwaitEnd().IsCompleted());
}

TEST_F(TweenTest, CancellingTheAwaitTokenKillsTheTweenAndEndsTheAwaitNormally)
{
    std::vector<std::string> log;
    CancellationTokenSource source;
    Tween tween = TweenValue(1.0f, 1.0f).SetEase(EEase::Linear);
    Task<void> awaiting = AwaitTween(tween, source.Token(), log);
    runtime.Step(0.5f);

    // Cancelling kills the tween and resumes the coroutine before the call returns, so the log can
    // be checked right away.
    source.Cancel();

    // The task succeeds although its token was cancelled: the token stops the tween and does not
    // raise an exception in the awaiting code.
    EXPECT_EQ(awaiting.Status(), ETaskStatus::Succeeded);
    EXPECT_EQ(log, (std::vector<std::string>{"killed"}));
    runtime.Step(0.5f);
    // The value stays where the cancellation found it, although the second frame would have
    // brought the tween to its end.
    EXPECT_EQ(Value, 0.5f);

    // An already cancelled token kills at once.
    Tween another = TweenValue(2.0f, 1.0f);
    EXPECT_TRUE(another.AwaitEnd(source.Token()).IsCompleted());
    EXPECT_FALSE(another.IsActive());
}

TEST_F(TweenTest, AwaitOfATweenStillRunningWhenTheRuntimeEndsIsCancelled)
{
    std::vector<std::string> calls;
    // Declared outside the block, so that its status can still be read when the inner runtime is
    // gone.
    Task<void> awaiting;
    {
        Runtime inner;
        float value = 0.0f;
        Tween tween = To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                          .OnKill([&] { calls.push_back("kill"); });
        awaiting = tween.AwaitEnd();
        // Leaves the tween half done, so the end of the block finds it still running.
        inner.Step(0.5f);
    }
    // Here the await is cancelled rather than ended normally, so code after it does not go on with
    // a runtime that is gone. The kill callback stays silent too, because a runtime that shuts
    // down does not kill its tweens one by one.
    EXPECT_EQ(awaiting.Status(), ETaskStatus::Canceled);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenTest, FailingCallbacksAreLoggedAndFailingSettersKillTheirTween)
{
    // Set up before the frames that fail, so that their log entries are caught.
    ScopedLogCapture capture;
    // An exception from a callback is logged and the tween carries on; the value still reaches its
    // end below.
    Tween noisy = TweenValue(1.0f, 0.5f).OnUpdate([] { throw std::runtime_error("update failed"); });
    int writes = 0;
    // The start is given here instead of read through a getter, so the setter is the one user
    // function that can fail.
    Tween broken = FromTo(
        [&](float)
        {
            ++writes;
            throw std::runtime_error("setter failed");
        },
        0.0f, 1.0f, 0.5f);

    runtime.Step(0.25f, 2);

    EXPECT_EQ(Value, 1.0f);
    EXPECT_TRUE(noisy.IsComplete());
    // Two frames ran but the setter was called once: its first exception ended the tween.
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_TRUE(capture->Contains(ELogLevel::Error, "update failed"));
    EXPECT_TRUE(capture->Contains(ELogLevel::Error, "setter failed"));
}

TEST_F(TweenTest, ValueKindsInterpolateTheirComponents)
{
    // Alpha starts at 0 while the other channels start at 1, so the components move in different
    // directions and by different amounts.
    Color color = Color::White().WithAlpha(0.0f);
    Vector2 anchor;
    int count = 0;
    std::vector<int> counts;
    To([&] { return color; }, [&](Color c) { color = c; }, Color(0.0f, 0.5f, 1.0f, 1.0f), 1.0f)
        .SetEase(EEase::Linear);
    To([&] { return anchor; }, [&](Vector2 v) { anchor = v; }, Vector2(4.0f, -2.0f), 1.0f)
        .SetEase(EEase::Linear);
    // The setter records its calls, which shows how often it is called as well as what it
    // receives.
    FromTo(
        [&](int c)
        {
            count = c;
            counts.push_back(c);
        },
        0, 10, 1.0f)
        .SetEase(EEase::Linear);

    runtime.Step(0.25f);

    // A quarter of the way for each channel: red 1 to 0 gives 0.75, green 1 to 0.5 gives 0.875,
    // blue stays at 1 and alpha has risen to 0.25.
    EXPECT_EQ(color, Color(0.75f, 0.875f, 1.0f, 0.25f));
    EXPECT_EQ(anchor, Vector2(1.0f, -0.5f));
    EXPECT_EQ(count, 3);  // 2.5 rounds away from zero
    runtime.Step(0.75f);
    // One write for each frame, and the last one is the end value itself.
    EXPECT_EQ(counts, (std::vector<int>{3, 10}));
}

TEST_F(TweenTest, NegativeDurationsAndDelaysAreRejected)
{
    // The exception comes from the call that creates the tween, so no handle is returned.
    EXPECT_THROW(TweenValue(1.0f, -0.1f), ArgumentOutOfRangeException);
    Tween tween = TweenValue(1.0f, 0.1f);
    EXPECT_THROW(tween.SetDelay(-1.0f), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Engine::Tweens
