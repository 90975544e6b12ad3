/*
 * Drives timers by stepping a runtime by hand, so the test chooses how much time passes in each
 * frame. Handlers append the running counts to lists, which are compared after the steps. Covered
 * are leftover time, time scale, the first counted frame, ending a timer from its own handler, and
 * what becomes of its callback when the runtime is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/streams/Interval.h"

namespace Engine
{
namespace
{

class IntervalTest : public ::testing::Test
{
protected:
    DisposablePtr Count(EIntervalTime time = EIntervalTime::Scaled, double seconds = 1.0)
    {
        return Interval(seconds, time)
            .Subscribe(
                [this](std::int64_t count)
                {
                    counts.push_back(count);
                    // The running phase is noted at each delivery, so a test can tell where in the
                    // frame the handler was called.
                    phases.push_back(runtime.GetLoop().CurrentPhase());
                });
    }

    Runtime runtime;
    std::vector<std::int64_t> counts;
    std::vector<EPhase> phases;
};

TEST_F(IntervalTest, EmitsARunningCountOncePerElapsedPeriodOnTheUpdatePhase)
{
    auto subscription = Count();

    runtime.Step(0.5f);
    EXPECT_TRUE(counts.empty());
    runtime.Step(0.5f);
    EXPECT_EQ(counts, (std::vector<std::int64_t>{0}));
    runtime.Step(2.5f);  // two periods in one frame, half a period left over
    EXPECT_EQ(counts, (std::vector<std::int64_t>{0, 1, 2}));
    runtime.Step(0.5f);
    EXPECT_EQ(counts, (std::vector<std::int64_t>{0, 1, 2, 3}));

    EXPECT_EQ(phases, std::vector<EPhase>(4, EPhase::Update));
}

TEST_F(IntervalTest, ScaledTimerStopsWithTheTimeScaleAndUnscaledKeepsGoing)
{
    std::vector<std::int64_t> scaled;
    auto a = Interval(1.0).Subscribe([&](std::int64_t c) { scaled.push_back(c); });
    auto b = Count(EIntervalTime::Unscaled);

    runtime.GetLoop().SetTimeScale(0.0f);
    runtime.Step(1.0f, 2);
    runtime.GetLoop().SetTimeScale(2.0f);
    // The scaled timer sees 0 + 0 + 2 seconds and fires twice; the unscaled one sees 1 + 1 + 1 and
    // fires three times.
    runtime.Step(1.0f);

    EXPECT_EQ(scaled, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(counts, (std::vector<std::int64_t>{0, 1, 2}));
}

TEST_F(IntervalTest, CountsFromTheFrameAfterTheSubscription)
{
    DisposablePtr subscription;
    auto handler = runtime.GetLoop().AddHandler(EPhase::Start,
                                                [&]
                                                {
                                                    // The handler runs again in the second frame, where
                                                    // it would otherwise start another timer.
                                                    if (!subscription)
                                                    {
                                                        subscription = Count();
                                                    }
                                                });

    // The subscription is made during this frame, whose second is not counted; the next frame
    // completes the first period.
    runtime.Step(1.0f);
    EXPECT_TRUE(counts.empty());
    runtime.Step(1.0f);
    EXPECT_EQ(counts, (std::vector<std::int64_t>{0}));
}

TEST_F(IntervalTest, StopsWhenDisposedAlsoFromItsOwnHandler)
{
    DisposablePtr self;
    self = Interval(1.0).Subscribe(
        [&](std::int64_t count)
        {
            counts.push_back(count);
            if (count == 1)
            {
                self->Dispose();
            }
        });
    auto other = Count(EIntervalTime::Scaled, 0.5);

    runtime.Step(3.0f);  // three periods of the first timer, six of the second
    other->Dispose();
    runtime.Step(3.0f);

    // Disposing at count 1 drops the third period of the same frame; the second timer then adds
    // its 0 to 5.
    EXPECT_EQ(counts, (std::vector<std::int64_t>{0, 1, 0, 1, 2, 3, 4, 5}));
}

TEST(IntervalLifetimeTest, TimerStillRunningWhenTheRuntimeEndsIsReleasedWithItsLoop)
{
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    DisposablePtr subscription;
    {
        Runtime runtime;
        // Moving the token in leaves the callback as its sole owner, so the weak pointer expires
        // exactly when the callback is destroyed.
        subscription = Interval(1.0).Subscribe([token = std::move(token)](std::int64_t) {});
        runtime.Step(1.0f);
    }

    EXPECT_TRUE(watch.expired());
    EXPECT_NO_THROW(subscription->Dispose());
}

TEST(IntervalArgumentTest, NeedsAPositivePeriod)
{
    Runtime runtime;
    // NaN is neither above nor below zero, so a check for seconds <= 0 alone would let it pass.
    for (double seconds : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
    {
        EXPECT_THROW(Interval(seconds), ArgumentOutOfRangeException) << seconds;
    }
}

}  // namespace
}  // namespace Engine
