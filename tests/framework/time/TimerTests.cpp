/*
 * Checks two countdown timers by feeding them steps and comparing, tick by tick, whether they
 * fired. The plain timer carries an overshoot into the next period and can be limited to a number
 * of fires, after which it answers true on every tick. The random one draws a new period after
 * each fire and drops the overshoot. Steps are passed to Tick directly or come from a stepped
 * runtime, where the time scale also counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Random.h"
#include "framework/time/RandomRangeTimer.h"
#include "framework/time/Timer.h"

namespace Quorvane::Core::Testing
{
namespace
{

TEST(TimerTest, FiresCarryOverAndCounts)
{
    struct Case
    {
        const char* Name;
        float Period;
        int Count;
        std::vector<float> Steps;
        std::vector<bool> Fires;
        // Time left after the last step. In the first case three steps make 1.125, leaving 0.875
        // of the next period; three more overshoot by 0.25, leaving 0.75. It can be negative: with
        // period 0.125, a step of 0.375 leaves -0.25, and the one fire adds back a single period,
        // giving -0.125.
        float RestAfter;
    };
    const std::vector<Case> cases = {
        {"endless, overshoot carried",
         1.0f,
         -1,
         {0.375f, 0.375f, 0.375f, 0.375f, 0.375f, 0.375f},
         {false, false, true, false, false, true},
         0.75f},
        {"period shorter than a step catches up one fire per tick",
         0.125f,
         -1,
         {0.375f, 0.125f},
         {true, true},
         -0.125f},
        {"count 2, then true on every tick",
         0.5f,
         2,
         {0.5f, 0.25f, 0.25f, 0.01f, 0.01f},
         {true, false, true, true, true},
         0.5f},
        {"count 0 is exhausted at once", 1.0f, 0, {0.01f, 0.01f}, {true, true}, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Timer timer(c.Period, c.Count);
        std::vector<bool> fires;
        for (const float step : c.Steps)
        {
            fires.push_back(timer.Tick(step));
        }
        EXPECT_EQ(fires, c.Fires);
        EXPECT_FLOAT_EQ(timer.GetRest(), c.RestAfter);
    }
}

TEST(TimerTest, ResetKeepsTheCountAndRestartRestoresIt)
{
    Timer timer(1.0f, 1);
    EXPECT_FALSE(timer.Tick(0.75f));
    timer.Reset();
    EXPECT_FLOAT_EQ(timer.GetRest(), 1.0f);
    // Fires only if Reset failed to refill the period, since 0.75 was already spent before it.
    EXPECT_FALSE(timer.Tick(0.75f));
    EXPECT_TRUE(timer.Tick(0.25f));
    timer.Reset();
    EXPECT_TRUE(timer.Tick(0.01f));  // still exhausted

    // Sets a new period and gives back the one fire: 1.5 of 2 s is a progress of 0.75, the next
    // 0.5 s fires, and the timer is exhausted again.
    timer.Restart(2.0f);
    EXPECT_FLOAT_EQ(timer.GetRest(), 2.0f);
    EXPECT_FALSE(timer.Tick(1.5f));
    EXPECT_FLOAT_EQ(timer.Progress(), 0.75f);
    EXPECT_TRUE(timer.Tick(0.5f));
    EXPECT_TRUE(timer.Tick(0.01f));
}

TEST(TimerTest, AZeroPeriodIsAlwaysFullyProgressed)
{
    Timer timer(0.0f, -1);
    // With no period there is no elapsed share to compute, so progress is 1 even before the first
    // tick.
    EXPECT_FLOAT_EQ(timer.Progress(), 1.0f);
    EXPECT_TRUE(timer.Tick(0.25f));
    EXPECT_FLOAT_EQ(timer.Progress(), 1.0f);
    timer.Restart(1.0f);
    EXPECT_FLOAT_EQ(timer.Progress(), 0.0f);
    timer.Restart(0.0f);
    EXPECT_FLOAT_EQ(timer.Progress(), 1.0f);
}

TEST(TimerTest, ANegativeStepTakesTheFramesScaledTime)
{
    Engine::Runtime runtime;
    runtime.GetLoop().SetTimeScale(0.5f);
    Timer timer(1.0f, -1);
    std::vector<bool> fires;
    auto tick = runtime.GetLoop().AddHandler(Engine::EPhase::Tick, [&] { fires.push_back(timer.Tick()); });
    // At scale 0.5 a step of 1 s counts as 0.5 s, so the period of 1 s ends on the second tick.
    runtime.Step(1.0f, 3);
    EXPECT_EQ(fires, (std::vector<bool>{false, true, false}));
}

// Answers the bounds it is asked for in turn, and records them.
class ScriptedRandom final : public Engine::IRandom
{
public:
    explicit ScriptedRandom(std::vector<float> periods) : _periods(std::move(periods)) {}
    float Range(float min, float max) override
    {
        Asked.push_back({min, max});
        // The index wraps round, so the list must not be empty; with two periods the third request
        // gets the first one again.
        return _periods[_next++ % _periods.size()];
    }
    int Range(int min, int /*max*/) override { return min; }
    std::uint32_t NextUInt32() override { return 0; }

    std::vector<std::pair<float, float>> Asked;

private:
    std::vector<float> _periods;
    std::size_t _next = 0;
};

TEST(RandomRangeTimerTest, DrawsEachPeriodAnewAndDropsTheOvershoot)
{
    Engine::Runtime runtime;
    ScriptedRandom random({0.5f, 1.0f});
    // One period is drawn here and one after each of the two fires, which makes three requests.
    // Steps of 0.375 pass 0.5 on the second tick; the new 1.0 then needs three more ticks, where a
    // carried 0.25 would have made it two.
    RandomRangeTimer timer(0.5f, 1.5f, random);
    std::vector<bool> fires;
    auto tick = runtime.GetLoop().AddHandler(Engine::EPhase::Tick, [&] { fires.push_back(timer.Tick()); });
    // 0.5 s, then 1.0 s counted from the tick that fired, not from the end of the first run.
    runtime.Step(0.375f, 5);
    EXPECT_EQ(fires, (std::vector<bool>{false, true, false, false, true}));
    EXPECT_EQ(random.Asked, (std::vector<std::pair<float, float>>{{0.5f, 1.5f}, {0.5f, 1.5f}, {0.5f, 1.5f}}));
}

TEST(RandomRangeTimerTest, EqualBoundsBehaveAsAnEndlessTimerWithoutCarryOver)
{
    Engine::Runtime runtime;
    // Equal bounds leave one possible period, so the expected fires do not depend on the seed.
    Engine::Random random(7);
    RandomRangeTimer timer(0.5f, 0.5f, random);
    std::vector<bool> fires;
    auto tick = runtime.GetLoop().AddHandler(Engine::EPhase::Tick, [&] { fires.push_back(timer.Tick()); });
    runtime.Step(0.375f, 4);
    // A carrying timer would fire on the third tick as well.
    EXPECT_EQ(fires, (std::vector<bool>{false, true, false, true}));
}

}  // namespace
}  // namespace Quorvane::Core::Testing
