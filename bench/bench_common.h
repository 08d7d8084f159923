#pragma once
// Pieces the timing programs share.
#include <benchmark/benchmark.h>

#include <QString>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "frame/hv_common_datafile.h"

extern char **environ;

// Times a program run on files, its output thrown away: the yardstick a
// figure is set against. The first argument names the program.
inline void RunProgramLoop(benchmark::State &state, const std::vector<QString> &args)
{
    std::vector<QByteArray> bytes;
    for (const QString &a : args)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || status != 0)
            state.SkipWithError("the program failed");
    }
    posix_spawn_file_actions_destroy(&actions);
}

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

// Runs the benchmarks the command line selects and prints the ratio of the
// first named benchmark's time to the second's against its target, when both ran.
inline void RunAndPrintRatio(int &argc, char **argv, const std::string &part, const std::string &base,
                             const char *what, double target)
{
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double a = reporter.Time(part);
    const double b = reporter.Time(base);
    if (a > 0 && b > 0)
        std::printf("%s = %.2f (target at most %g)\n", what, a / b, target);
    benchmark::Shutdown();
}
