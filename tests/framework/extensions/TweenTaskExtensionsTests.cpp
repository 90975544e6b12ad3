/*
 * Runs a linear tween inside a coroutine and checks what the await does when the token ends it
 * early, when the tween runs out, and when the token is cancelled beforehand. In all three cases
 * the coroutine goes on past the await without a cancellation being thrown, which resumed and
 * value make visible.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tweens/Tweens.h"
#include "framework/extensions/TweenTaskExtensions.h"

namespace Quorvane::Core::Extensions::Testing
{
namespace
{

class TweenTaskTest : public ::testing::Test
{
protected:
    // Awaits a 1 s tween of `value` from 0 to 10 and notes that the code after the await ran.
    Engine::Task<void> Animate(Engine::CancellationToken token)
    {
        co_await TweenTaskExtensions::ToTaskWithImmediateCancel(
            Engine::Tweens::FromTo([this](float v) { value = v; }, 0.0f, 10.0f, 1.0f)
                .SetEase(Engine::Tweens::EEase::Linear),
            token);
        resumed = true;
    }

    Engine::Runtime runtime;
    Engine::CancellationTokenSource source;
    float value = -1.0f;
    bool resumed = false;
};

TEST_F(TweenTaskTest, AKillByTheTokenLeavesTheValueAndEndsTheAwaitNormally)
{
    Engine::Task<void> task = Animate(source.Token());
    // Two steps of 0.25 s are half of the 1 s tween, so the linear value is 10 * 0.5 = 5.
    runtime.Step(0.25f, 2);
    EXPECT_FALSE(resumed);
    source.Cancel();
    EXPECT_TRUE(resumed);
    EXPECT_EQ(task.Status(), Engine::ETaskStatus::Succeeded);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    // Another 1 s would carry a living tween to 10.
    runtime.Step(0.25f, 4);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
}

TEST_F(TweenTaskTest, RunsToTheEndOrStopsAtOnceOnACancelledToken)
{
    Engine::Task<void> finished = Animate({});
    runtime.Step(0.25f, 5);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(finished.Status(), Engine::ETaskStatus::Succeeded);
    EXPECT_FLOAT_EQ(value, 10.0f);

    resumed = false;
    value = -1.0f;
    source.Cancel();
    Engine::Task<void> stopped = Animate(source.Token());
    EXPECT_TRUE(resumed);
    runtime.Step(0.25f, 2);
    EXPECT_FLOAT_EQ(value, -1.0f);  // never started
}

}  // namespace
}  // namespace Quorvane::Core::Extensions::Testing
