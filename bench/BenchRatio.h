#pragma once

// Side-by-side measurement: each engine benchmark is paired with a plain baseline that does the
// same amount of work, and the run ends with the ratio of their per-iteration times.
//
//   BENCHMARK(BM_EngineThing);
//   BENCHMARK(BM_PlainThing);
//   QUORVANE_BENCH_RATIO(EngineThing, "BM_EngineThing", "BM_PlainThing", 3.0);
//
// The pairs are reported by the shared main in BenchMain.cpp.

#include <string>
#include <vector>

namespace Bench
{

struct RatioPair
{
    std::string Label;
    std::string Engine;    // benchmark name of the engine's version
    std::string Baseline;  // benchmark name of the plain baseline
    double Target;         // the engine's per-item cost should stay within Target times the baseline
};

std::vector<RatioPair>& RatioPairs();

struct RatioRegistrar
{
    RatioRegistrar(std::string label, std::string engine, std::string baseline, double target)
    {
        RatioPairs().push_back({std::move(label), std::move(engine), std::move(baseline), target});
    }
};

}  // namespace Bench

#define QUORVANE_BENCH_RATIO(id, engine, baseline, target) \
    static ::Bench::RatioRegistrar g_ratio_##id(#id, engine, baseline, target)
