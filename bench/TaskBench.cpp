#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/Runtime.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tasks/Task.h"

namespace
{

constexpr int CoroutineCount = 10000;

// The shape of a game coroutine that does a little work every frame until it is told to stop.
Engine::Task<void> CountFrames(std::int64_t& frames, const bool& stop)
{
    while (!stop)
    {
        co_await Engine::NextFrame();
        ++frames;
    }
}

// One frame of the loop in which every one of the coroutines resumes once.
void BM_AwaitingCoroutinesPerFrame(benchmark::State& state)
{
    Engine::Runtime runtime;
    bool stop = false;
    std::vector<std::int64_t> frames(CoroutineCount, 0);
    std::vector<Engine::Task<void>> tasks;
    tasks.reserve(CoroutineCount);
    for (auto& counter : frames)
    {
        tasks.push_back(CountFrames(counter, stop));
    }
    runtime.Step(0.016f);

    for (auto _ : state)
    {
        runtime.Step(0.016f);
    }

    stop = true;
    runtime.Step(0.016f);
    benchmark::DoNotOptimize(frames.data());
    state.SetItemsProcessed(state.iterations() * CoroutineCount);
}

// The same number of plain std::function calls doing the same work.
void BM_PlainFunctionCallsPerFrame(benchmark::State& state)
{
    std::vector<std::int64_t> frames(CoroutineCount, 0);
    std::vector<std::function<void()>> calls;
    calls.reserve(CoroutineCount);
    for (auto& counter : frames)
    {
        calls.emplace_back([&counter] { ++counter; });
    }

    for (auto _ : state)
    {
        for (auto& call : calls)
        {
            call();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(frames.data());
    state.SetItemsProcessed(state.iterations() * CoroutineCount);
}

}  // namespace

BENCHMARK(BM_AwaitingCoroutinesPerFrame);
BENCHMARK(BM_PlainFunctionCallsPerFrame);
QUORVANE_BENCH_RATIO(AwaitingCoroutines, "BM_AwaitingCoroutinesPerFrame", "BM_PlainFunctionCallsPerFrame",
                     3.0);
