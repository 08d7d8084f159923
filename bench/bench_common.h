#pragma once
// Pieces the timing programs share.
#include <benchmark/benchmark.h>

#include <QString>

#include <map>
#include <string>
#include <vector>

#include "frame/hv_common_datafile.h"

// Reading a curve data file, the yardstick of the other figures.
inline void LoadCurveDataFileLoop(benchmark::State &state, const QString &file)
{
    for (auto _ : state) {
        TDevData d;
        if (!LoadCurveDataFile(file, d))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(d.Channels.data());
    }
}

// Keeps the mean real time of each benchmark, to print ratios between them.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The median of repeated runs (--benchmark_repetitions) when there is
    // one, else the time of the single run; 0 when the benchmark did not run.
    double Time(const std::string &name) const
    {
        auto median = times.find(name + "_median");
        if (median != times.end())
            return median->second;
        auto single = times.find(name);
        return single != times.end() ? single->second : 0;
    }
};
