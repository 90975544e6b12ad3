#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchRatio.h"
#include "bench/GameSession.h"

namespace
{

// The short run: about eight minutes of play; the long run is eight times as long.
constexpr int ShortRunFrames = 30000;
constexpr int LongRunFrames = 8 * ShortRunFrames;

// One frame of the first level of a fresh player's game, as the program runs it. Every iteration
// is one frame, all in one game: the time per iteration is the cost of a frame averaged over the
// run, so a cost that grows with the length of the run shows as a long run slower than a short one.
void BM_GameRunFirstLevel(benchmark::State& state)
{
    Bench::GameSession session;
    if (std::string error; !session.StartIntoFirstLevel(error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
    {
        session.Step();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_GameRunFirstLevel)->Iterations(ShortRunFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameRunFirstLevel)->Iterations(LongRunFrames)->Unit(benchmark::kMicrosecond);
// The long run's cost per frame within 10% of the short run's: no cost grows with the run.
QUORVANE_BENCH_RATIO(GameRunFirstLevel, "BM_GameRunFirstLevel/iterations:" + std::to_string(LongRunFrames),
                     "BM_GameRunFirstLevel/iterations:" + std::to_string(ShortRunFrames), 1.10);
