#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "bench/BenchRatio.h"

namespace Bench
{

std::vector<RatioPair>& RatioPairs()
{
    static std::vector<RatioPair> pairs;
    return pairs;
}

namespace
{

// Prints as the console reporter does and remembers each benchmark's real time per iteration.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
        {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
            {
                Times[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }

    std::map<std::string, double> Times;
};

}  // namespace

}  // namespace Bench

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const auto& pair : Bench::RatioPairs())
    {
        const auto engine = reporter.Times.find(pair.Engine);
        const auto baseline = reporter.Times.find(pair.Baseline);
        if (engine == reporter.Times.end() || baseline == reporter.Times.end() || baseline->second <= 0.0)
        {
            continue;
        }
        const double ratio = engine->second / baseline->second;
        std::printf("ratio %-28s %6.2fx the plain baseline (target %.1fx): %s\n", pair.Label.c_str(), ratio,
                    pair.Target, ratio <= pair.Target ? "within" : "OVER");
    }
    return 0;
}
