/*
 * Builds sequences from linear tweens on three floats, steps the runtime and reads the floats and
 * a log of callbacks. A sequence takes over the tweens given to it and moves them along one
 * timeline, so they no longer run by themselves. Each test lays out the timeline first and steps
 * afterwards, since a sequence that has run accepts no more children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/tweens/Tweens.h"

namespace Engine::Tweens
{
namespace
{

// Three channels that linear tweens drive; each tween reads its channel when it starts.
class SequenceTest : public ::testing::Test
{
protected:
    // Getter and setter hold a reference to the channel, so the float must outlive the tween. The
    // ease is linear so that expected values are plain fractions of the way.
    Tween Channel(float& channel, float endValue, float duration)
    {
        return To([&channel] { return channel; }, [&channel](float v) { channel = v; }, endValue, duration)
            .SetEase(EEase::Linear);
    }

    Vector3 Values() const { return {X, Y, Z}; }

    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    std::vector<std::string> Log;
    // Declared last and therefore destroyed first, while the channels and the log that the tweens
    // refer to still exist.
    Runtime runtime;
};

TEST_F(SequenceTest, AppendJoinAndInsertLayOutOneTimeline)
{
    Sequence sequence = CreateSequence();
    sequence
        .Append(Channel(X, 1.0f, 1.0f))                                             // 0 .. 1
        .Join(Channel(Y, 2.0f, 0.5f).OnComplete([&] { Log.push_back("y done"); }))  // 0 .. 0.5
        .Append(Channel(X, 0.0f, 1.0f))         // 1 .. 2, from where x stands then
        .Insert(0.25f, Channel(Z, 1.0f, 0.5f))  // 0.25 .. 0.75
        .AppendCallback([&] { Log.push_back("end"); });
    sequence.OnComplete([&] { Log.push_back("complete"); });
    // The two appended tweens give 1 + 1 seconds. The joined and inserted ones end at 0.5 and
    // 0.75, inside that span, and the callback adds no time.
    EXPECT_EQ(sequence.GetDuration(), 2.0f);

    runtime.Step(0.25f, 2);
    // At 0.5 s x is halfway, y has just ended, and z, which began at 0.25, is (0.5 - 0.25) / 0.5 =
    // half done.
    EXPECT_EQ(Values(), Vector3(0.5f, 2.0f, 0.5f));
    EXPECT_EQ(Log, (std::vector<std::string>{"y done"}));

    runtime.Step(0.25f, 4);
    // At 1.5 s x has been to 1 and is halfway back to 0, which gives 0.5 again.
    EXPECT_EQ(Values(), Vector3(0.5f, 2.0f, 1.0f));

    runtime.Step(0.25f, 2);
    EXPECT_EQ(Values(), Vector3(0.0f, 2.0f, 1.0f));
    // A callback at the very end of the timeline runs before the sequence's own completion
    // callback.
    EXPECT_EQ(Log, (std::vector<std::string>{"y done", "end", "complete"}));
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(SequenceTest, OneLongFrameStillPlaysChildrenInOrder)
{
    Sequence sequence = CreateSequence();
    sequence.Append(Channel(X, 2.0f, 1.0f)).Append(Channel(X, 1.0f, 1.0f));

    // One frame crosses the border at 1 s. The first child must be played out to 2 before the
    // second reads its start; then half of the way from 2 to 1 is 1.5.
    runtime.Step(1.5f);

    // The second tween started from the first one's end value.
    EXPECT_NEAR(X, 1.5f, 1e-5f);
}

TEST_F(SequenceTest, ChildrenBelongToTheSequence)
{
    Tween late = Channel(Z, 1.0f, 1.0f).SetDelay(0.5f);
    Sequence sequence = CreateSequence();
    sequence.AppendInterval(1.0f).Append(late);
    // The child's delay counts towards the length: 1 for the interval, 0.5 for the delay and 1 for
    // the tween.
    EXPECT_EQ(sequence.GetDuration(), 2.5f);
    // The delay is already part of the sequence's layout, so the child refuses to change it.
    EXPECT_THROW(late.SetDelay(0.0f), InvalidOperationException);

    runtime.Step(1.0f);
    EXPECT_EQ(Z, 0.0f);  // not running on its own
    // At 2.0 s the child, which began to move at 1.0 + 0.5, is half done.
    runtime.Step(1.0f);
    EXPECT_NEAR(Z, 0.5f, 1e-5f);

    // Only fresh tweens join, and only a sequence that has not run takes them.
    Tween ran = Channel(X, 1.0f, 1.0f);
    runtime.Step(0.1f);
    Sequence fresh = CreateSequence();
    // Refused in turn: a tween that has already run, one owned by another sequence, one without a
    // finite length, the sequence itself, an empty handle, a negative position, and any child for
    // a sequence that is under way.
    EXPECT_THROW(fresh.Append(ran), InvalidOperationException);
    EXPECT_THROW(fresh.Append(late), InvalidOperationException);
    EXPECT_THROW(fresh.Append(Channel(Y, 1.0f, 1.0f).SetLoops(-1)), InvalidOperationException);
    EXPECT_THROW(fresh.Append(fresh), InvalidOperationException);
    EXPECT_THROW(fresh.Append(Tween()), ArgumentNullException);
    EXPECT_THROW(fresh.Insert(-1.0f, Channel(Y, 1.0f, 1.0f)), ArgumentOutOfRangeException);
    EXPECT_THROW(sequence.Append(Channel(Y, 1.0f, 1.0f)), InvalidOperationException);
}

TEST_F(SequenceTest, EndlessLoopsRewindTheChildrenAndRunTheCallbacksAgain)
{
    int calls = 0;
    Sequence sequence = CreateSequence();
    sequence.AppendInterval(1.0f).Append(Channel(X, 1.0f, 0.5f)).AppendCallback([&] { ++calls; });
    sequence.SetLoops(-1);

    // At 1.25 s the tween behind the one-second interval is 0.25 / 0.5 = half done.
    runtime.Step(0.25f, 5);
    EXPECT_NEAR(X, 0.5f, 1e-5f);
    runtime.Step(0.25f, 2);  // 1.75: the second loop's interval, children back at their start
    EXPECT_EQ(X, 0.0f);
    EXPECT_EQ(calls, 1);
    runtime.Step(0.25f, 4);  // 2.75
    EXPECT_NEAR(X, 0.5f, 1e-5f);
    runtime.Step(0.25f);  // 3.0: the second loop played out, the third begins
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(sequence.IsPlaying());
}

TEST_F(SequenceTest, SequenceEaseShapesThePlayheadAndNestedSequencesPlayInside)
{
    Sequence inner = CreateSequence();
    inner.Append(Channel(Y, 1.0f, 1.0f));
    Sequence outer = CreateSequence();
    outer.Append(Channel(X, 1.0f, 1.0f)).Append(inner);
    // The ease acts on the whole two seconds and yields a playhead position; the children then
    // apply their own linear ease to that position.
    outer.SetEase(EEase::InQuad);

    runtime.Step(0.5f, 2);  // playhead at 2 * 0.5^2 = 0.5
    EXPECT_NEAR(X, 0.5f, 1e-5f);
    runtime.Step(0.5f);  // 2 * 0.75^2 = 1.125
    // The inner sequence begins at 1 on the outer timeline, so a playhead at 1.125 is 0.125 into
    // it.
    EXPECT_NEAR(Y, 0.125f, 1e-5f);
}

TEST_F(SequenceTest, KillingStopsTheChildrenWhereTheyAreAndCompletingPlaysEverythingOut)
{
    Tween first = Channel(X, 1.0f, 1.0f).OnKill([&] { Log.push_back("x killed"); });
    Sequence killed = CreateSequence();
    killed.Append(first).Append(Channel(Y, 1.0f, 1.0f)).OnComplete([&] { Log.push_back("complete"); });
    // Awaiting a child works although the sequence drives it; the await ends normally when the
    // sequence is killed.
    Task<void> awaitChild = first.AwaitEnd();
    runtime.Step(0.5f);

    killed.Kill();
    runtime.Step(1.0f);
    // x stays where the kill found it, and y keeps 0 because its tween had not begun.
    EXPECT_EQ(Values(), Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(Log, (std::vector<std::string>{"x killed"}));
    EXPECT_EQ(awaitChild.Status(), ETaskStatus::Succeeded);
    EXPECT_FALSE(first.IsActive());

    Sequence completed = CreateSequence();
    completed.Append(Channel(Z, 1.0f, 1.0f)).AppendCallback([&] { Log.push_back("callback"); });
    // No frame has run yet, so completing must start the child, bring it to its end and run the
    // callback within this call.
    completed.Complete();
    EXPECT_EQ(Z, 1.0f);
    EXPECT_EQ(Log, (std::vector<std::string>{"x killed", "callback"}));
}

}  // namespace
}  // namespace Engine::Tweens
