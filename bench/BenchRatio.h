#pragma once

// Side-by-side measurement: each benchmark of the game's code is paired with a reference that does
// the same amount of work (a plain baseline, or a shorter run of the same thing), and the program
// ends with the ratio of their real times per iteration and the pair's target.
//
//   BENCHMARK(BM_EngineThing);
//   BENCHMARK(BM_PlainThing);
//   QUORVANE_BENCH_RATIO(EngineThing, "BM_EngineThing", "BM_PlainThing", 3.0);
//
// The names are the benchmarks' full names as the console shows them, without a "repeats:" part.
// Each side's time is the median of its repetitions (--benchmark_repetitions), read from the
// runs or, when only aggregates are reported, from the median aggregate. The pairs are reported
// by the shared main in BenchMain.cpp.

#include <string>
#include <vector>

namespace Bench
{

struct RatioPair
{
    std::string Label;
    std::string Engine;    // benchmark name of the measured version
    std::string Baseline;  // benchmark name of the reference
    double Target;         // the measured per-iteration time should stay within Target times the reference's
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
