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
//
// A benchmark of one frame of the game is measured against the frame budget of a 60 Hz display
// as well, beside a plain loop that does the irreducible work of that frame:
//
//   QUORVANE_BENCH_FRAME(BusyLevelFrame, "BM_BusyLevelFrame", "BM_PlainBusyFrame", 0.03);
//
// prints the frame's time, its share of the budget against the target share, and its ratio to
// the plain loop's time.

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

// 16.7 ms: one frame at 60 frames per second.
constexpr double FrameBudgetSeconds = 1.0 / 60.0;

struct FramePair
{
    std::string Label;
    std::string Frame;     // benchmark name of one frame of the game per iteration
    std::string Baseline;  // benchmark name of the plain loop
    double TargetShare;    // the frame should take at most this share of FrameBudgetSeconds
};

std::vector<FramePair>& FramePairs();

struct FrameRegistrar
{
    FrameRegistrar(std::string label, std::string frame, std::string baseline, double targetShare)
    {
        FramePairs().push_back({std::move(label), std::move(frame), std::move(baseline), targetShare});
    }
};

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

#define QUORVANE_BENCH_FRAME(id, frame, baseline, targetShare) \
    static ::Bench::FrameRegistrar g_frame_##id(#id, frame, baseline, targetShare)
