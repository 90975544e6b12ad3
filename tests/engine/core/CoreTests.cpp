/*
 * Exercises the core helpers one by one: log capture, the table of services, run-once disposables
 * and seeded random numbers. Each test builds its own objects, and the random tests use fixed
 * seeds, so a run can be repeated exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/EngineServices.h"
#include "engine/core/Disposable.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Engine
{
namespace
{

TEST(LogTest, CaptureSinkSeesEveryLevelAndStopsWhenReleased)
{
    {
        ScopedLogCapture capture;
        Log::Trace("t");
        Log::Info("i");
        Log::Warning("w");
        Log::Error("boom: 1");
        EXPECT_EQ(capture->Count(ELogLevel::Error, "boom"), 1);
        EXPECT_EQ(capture->Entries().size(), 4u);
        EXPECT_EQ(capture->Messages(ELogLevel::Warning), std::vector<std::string>{"w"});
    }
    // Opened after the first capture has ended and before anything else is logged, so it must
    // start empty.
    ScopedLogCapture later;
    EXPECT_TRUE(later->Entries().empty());
}

TEST(EngineServicesTest, SystemsAreFoundByTypeUntilCleared)
{
    struct Assets
    {
        int Id = 7;
    };
    EngineServices services;
    EXPECT_EQ(services.TryGet<Assets>(), nullptr);
    EXPECT_THROW(services.Get<Assets>(), InvalidOperationException);

    Assets assets;
    services.Set(&assets);
    EXPECT_EQ(services.Get<Assets>().Id, 7);
    // Setting null takes the entry out again; the lookup then answers as it did before the first
    // Set.
    services.Set<Assets>(nullptr);
    EXPECT_EQ(services.TryGet<Assets>(), nullptr);
}

TEST(DisposableTest, CreateRunsItsActionOnlyOnce)
{
    int calls = 0;
    auto disposable = Disposable::Create([&] { ++calls; });
    disposable->Dispose();
    disposable->Dispose();
    EXPECT_EQ(calls, 1);
}

TEST(RandomTest, SameSeedReplaysAndRangesKeepTheirBounds)
{
    Random a(42);
    Random b(42);
    for (int i = 0; i < 1000; ++i)
    {
        // Both generators must make the same calls in the same order, or their sequences drift
        // apart.
        const int value = a.Range(3, 7);
        EXPECT_EQ(value, b.Range(3, 7));
        EXPECT_GE(value, 3);
        EXPECT_LT(value, 7);
        const float f = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range returns its bound, even for integers, where the upper end is otherwise
    // excluded.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, IntegerRangeReachesEveryValueAndShuffleKeepsTheItems)
{
    Random random(7);
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 400; ++i)
    {
        // About 100 of the 400 draws fall on each value.
        ++seen[static_cast<std::size_t>(random.Range(0, 4))];
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n > 0; }));

    std::vector<int> items(20);
    std::iota(items.begin(), items.end(), 0);
    auto shuffled = items;
    random.Shuffle(shuffled);
    EXPECT_NE(shuffled, items);
    // Sorting undoes the shuffle, so a lost or repeated item would show.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, items);
}

}  // namespace
}  // namespace Engine
