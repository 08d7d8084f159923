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
};
