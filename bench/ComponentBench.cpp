#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace
{

constexpr int ItemCount = 10000;

class Counter final : public Engine::Component
{
public:
    void Update() override { ++Count; }
    int Count = 0;
};

// One frame of 10,000 updating components, each on its own scene object as a level would have them.
void BM_ComponentUpdate(benchmark::State& state)
{
    Engine::Runtime runtime;
    auto& scenes = runtime.GetSceneManager();
    std::vector<Counter*> counters;
    counters.reserve(ItemCount);
    for (int i = 0; i < ItemCount; ++i)
    {
        counters.push_back(&scenes.CreateObject("item").AddComponent<Counter>());
    }
    // The first frame starts them; from then on each frame only updates.
    runtime.Step(0.016f);
    for (auto _ : state)
    {
        runtime.Step(0.016f);
    }
    benchmark::DoNotOptimize(counters.back()->Count);
    state.SetItemsProcessed(state.iterations() * ItemCount);
}

// The same work as a plain loop over std::function calls.
void BM_PlainFunctionCalls(benchmark::State& state)
{
    std::vector<int> counts(ItemCount);
    std::vector<std::function<void()>> calls;
    calls.reserve(ItemCount);
    for (int& count : counts)
    {
        calls.emplace_back([&count] { ++count; });
    }
    for (auto _ : state)
    {
        for (const auto& call : calls)
        {
            call();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counts.back());
    state.SetItemsProcessed(state.iterations() * ItemCount);
}

}  // namespace

BENCHMARK(BM_ComponentUpdate);
BENCHMARK(BM_PlainFunctionCalls);
QUORVANE_BENCH_RATIO(ComponentUpdate, "BM_ComponentUpdate", "BM_PlainFunctionCalls", 3.0);
