#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"

namespace Bench
{

std::vector<RatioPair>& RatioPairs()
{
    static std::vector<RatioPair> pairs;
    return pairs;
}

std::vector<FramePair>& FramePairs()
{
    static std::vector<FramePair> pairs;
    return pairs;
}

namespace
{

// What the reporter saw of one benchmark: the real time per iteration of each repetition, and
// the median aggregate when there was one, in seconds.
struct Timing
{
    std::vector<double> Repetitions;
    std::optional<double> MedianAggregate;

    // The median of the repetitions: their own when the runs were reported, else the aggregate's.
    std::optional<double> Median() const
    {
        if (Repetitions.empty())
        {
            return MedianAggregate;
        }
        std::vector<double> sorted = Repetitions;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t middle = sorted.size() / 2;
        return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
    }

    std::size_t Count() const { return Repetitions.size(); }
};

// Prints as the console reporter does and keeps each benchmark's timings.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
        {
            if (run.error_occurred)
            {
                continue;
            }
            // Benchmarks may set different time units; the ratio compares seconds.
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            Timing& timing = Timings[NameOf(run)];
            if (run.run_type == Run::RT_Iteration)
            {
                timing.Repetitions.push_back(seconds);
            }
            else if (run.aggregate_name == "median")
            {
                timing.MedianAggregate = seconds;
            }
        }
    }

    std::map<std::string, Timing> Timings;

private:
    // The name pairs use: the console's, without the repetitions a benchmark may set itself.
    static std::string NameOf(const Run& run)
    {
        benchmark::BenchmarkName name = run.run_name;
        name.repetitions.clear();
        return name.str();
    }
};

// A time per iteration in the unit that keeps it readable.
std::string FormatSeconds(double seconds)
{
    struct Unit
    {
        double Scale;
        const char* Name;
    };
    constexpr Unit Units[] = {{1e-9, "ns"}, {1e-6, "us"}, {1e-3, "ms"}, {1.0, "s"}};
    const Unit* unit = &Units[0];
    for (const Unit& candidate : Units)
    {
        if (seconds >= candidate.Scale)
        {
            unit = &candidate;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.4g %s", seconds / unit->Scale, unit->Name);
    return text;
}

// The medians of a measured benchmark and its reference with the note on how they were taken,
// or none when either did not run.
struct MedianPair
{
    double Measured;
    double Baseline;
    std::string Note;
};

std::optional<MedianPair> Medians(const RatioReporter& reporter, const std::string& measured,
                                  const std::string& baseline)
{
    const auto measuredTiming = reporter.Timings.find(measured);
    const auto baselineTiming = reporter.Timings.find(baseline);
    if (measuredTiming == reporter.Timings.end() || baselineTiming == reporter.Timings.end())
    {
        return std::nullopt;
    }
    const std::optional<double> measuredTime = measuredTiming->second.Median();
    const std::optional<double> baselineTime = baselineTiming->second.Median();
    if (!measuredTime || !baselineTime || *baselineTime <= 0.0)
    {
        return std::nullopt;
    }
    // No runs but a median: only the aggregates were reported.
    const std::size_t repetitions = std::min(measuredTiming->second.Count(), baselineTiming->second.Count());
    std::string note;
    if (repetitions == 0)
    {
        note = " (medians of the repetitions)";
    }
    else if (repetitions > 1)
    {
        note = " (medians of " + std::to_string(repetitions) + " repetitions)";
    }
    return MedianPair{*measuredTime, *baselineTime, std::move(note)};
}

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
        const std::optional<Bench::MedianPair> medians = Bench::Medians(reporter, pair.Engine, pair.Baseline);
        if (!medians)
        {
            continue;
        }
        const double ratio = medians->Measured / medians->Baseline;
        std::printf("ratio %-20s %s / %s = %.2fx%s, target %.2fx: %s\n", pair.Label.c_str(),
                    Bench::FormatSeconds(medians->Measured).c_str(),
                    Bench::FormatSeconds(medians->Baseline).c_str(), ratio, medians->Note.c_str(),
                    pair.Target, ratio <= pair.Target ? "within" : "OVER");
    }
    for (const auto& pair : Bench::FramePairs())
    {
        const std::optional<Bench::MedianPair> medians = Bench::Medians(reporter, pair.Frame, pair.Baseline);
        if (!medians)
        {
            continue;
        }
        const double share = medians->Measured / Bench::FrameBudgetSeconds;
        std::printf(
            "frame %-20s %s = %.3f of the %s frame budget, target %.3f: %s; %.0fx the plain loop's %s%s\n",
            pair.Label.c_str(), Bench::FormatSeconds(medians->Measured).c_str(), share,
            Bench::FormatSeconds(Bench::FrameBudgetSeconds).c_str(), pair.TargetShare,
            share <= pair.TargetShare ? "within" : "OVER", medians->Measured / medians->Baseline,
            Bench::FormatSeconds(medians->Baseline).c_str(), medians->Note.c_str());
    }
    return 0;
}
