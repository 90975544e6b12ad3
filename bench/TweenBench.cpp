/*
 * Compares one frame of 2,000 looping tweens in the engine with a plain loop that does the same
 * easing. EaseOf and DurationOf derive each value's curve and length from its index, so both
 * benchmarks work on the same mix.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchRatio.h"
#include "engine/Runtime.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/Tweens.h"

namespace
{

constexpr int TweenCount = 2000;
constexpr float FrameDelta = 1.0f / 60.0f;

// The remainder keeps the cast within the real eases, below Count, and spreads them evenly over
// the indices.
Engine::Tweens::EEase EaseOf(int i)
{
    return static_cast<Engine::Tweens::EEase>(i % static_cast<int>(Engine::Tweens::EEase::Count));
}

// Gives 1.0 to 1.9 seconds, 1.3 for i = 13 for instance, so the loops don't all restart in the
// same frame.
float DurationOf(int i)
{
    return 1.0f + 0.1f * static_cast<float>(i % 10);
}

// One frame of 2,000 running float tweens, each looping forever on its own value and ease.
void BM_Tweens2000(benchmark::State& state)
{
    Engine::Runtime runtime;
    // Sized once and never grown afterwards: the tweens' lambdas hold references to the elements,
    // which a reallocation would leave dangling.
    std::vector<float> values(TweenCount);
    for (int i = 0; i < TweenCount; ++i)
    {
        float& value = values[static_cast<std::size_t>(i)];
        Engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, DurationOf(i))
            .SetEase(EaseOf(i))
            .SetLoops(-1);
    }
    runtime.Step(FrameDelta);
    for (auto _ : state)
    {
        runtime.Step(FrameDelta);
    }
    benchmark::DoNotOptimize(values.back());
    state.SetItemsProcessed(state.iterations() * TweenCount);
}

// The same easing work as a plain loop: advance each value's time within its loop, evaluate the
// same curve and write the value.
void BM_PlainEasing2000(benchmark::State& state)
{
    std::vector<float> values(TweenCount);
    std::vector<float> elapsed(TweenCount);
    std::vector<float> durations(TweenCount);
    std::vector<Engine::Tweens::EEase> eases(TweenCount);
    for (int i = 0; i < TweenCount; ++i)
    {
        durations[static_cast<std::size_t>(i)] = DurationOf(i);
        eases[static_cast<std::size_t>(i)] = EaseOf(i);
    }
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            elapsed[i] += FrameDelta;
            // Subtracting keeps the overshoot: 1.01 in a loop of 1.0 goes on at 0.01. One
            // subtraction is enough because a frame is far shorter than the shortest duration, so
            // the fraction passed to EvaluateEase stays below 1.
            if (elapsed[i] >= durations[i])
            {
                elapsed[i] -= durations[i];
            }
            values[i] = Engine::Tweens::EvaluateEase(eases[i], elapsed[i] / durations[i]);
        }
        // Makes the compiler treat the written values as used, so it can't drop the writes of
        // earlier passes.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(values.back());
    state.SetItemsProcessed(state.iterations() * TweenCount);
}

}  // namespace

BENCHMARK(BM_Tweens2000);
BENCHMARK(BM_PlainEasing2000);
QUORVANE_BENCH_RATIO(Tweens2000, "BM_Tweens2000", "BM_PlainEasing2000", 1.5);
