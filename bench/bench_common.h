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

// Keeps the real time and the counters of each benchmark, to print ratios
// between them.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    struct TResult {
        double time = 0;
        std::map<std::string, double> counters;
        int64_t repetitions = 1;
    };
    std::map<std::string, TResult> results;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            TResult &result = results[r.benchmark_name()];
            result.time = r.GetAdjustedRealTime();
            for (const auto &[name, counter] : r.counters)
                result.counters[name] = counter.value;
            result.repetitions = r.repetitions;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median of repeated runs when there is one, else the single run;
    // none when the benchmark did not run.
    const TResult *Find(const std::string &name) const
    {
        for (const std::string &key : {name + "_median", name}) {
            auto it = results.find(key);
            if (it != results.end())
                return &it->second;
        }
        return nullptr;
    }
    // The real time, or the named counter; 0 when there is none.
    double Value(const std::string &name, const std::string &counter = {}) const
    {
        const TResult *r = Find(name);
        if (!r)
            return 0;
        if (counter.empty())
            return r->time;
        auto it = r->counters.find(counter);
        return it != r->counters.end() ? it->second : 0;
    }
};

// One ratio between two benchmarks: of their real times, or of a counter
// both report (a file size, say).
struct TBenchRatio {
    std::string part, base;
    std::string what;
    double target;
    std::string counter = {};
};

// Runs the selected benchmarks, each repeated and the repetitions of all of
// them run in random order (unless the command line says otherwise), so a
// busy machine hits both sides of a ratio alike; then prints each ratio of
// medians against its target, when both benchmarks ran.
inline void RunAndPrintRatios(int &argc, char **argv, const std::vector<TBenchRatio> &ratios)
{
    static std::vector<std::string> defaults = {"--benchmark_repetitions=9",
                                                "--benchmark_enable_random_interleaving=true",
                                                "--benchmark_display_aggregates_only=true"};
    // The value of the last setting of a flag, as the library reads it.
    auto setting = [&](const std::string &flag, std::string &value) {
        bool found = false;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == flag || a.rfind(flag + "=", 0) == 0) {
                value = a.size() > flag.size() ? a.substr(flag.size() + 1) : "true";
                found = true;
            }
        }
        return found;
    };
    static std::vector<char *> args;
    args.assign(argv, argv + argc);
    for (std::string &d : defaults) {
        std::string value;
        if (!setting(d.substr(0, d.find('=')), value))
            args.push_back(d.data());
    }
    std::string interleave = "true";
    setting("--benchmark_enable_random_interleaving", interleave);
    const bool interleaved = interleave == "true" || interleave == "1" || interleave == "yes" || interleave == "t"
                             || interleave == "y";
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const TBenchRatio &r : ratios) {
        const double a = reporter.Value(r.part, r.counter);
        const double b = reporter.Value(r.base, r.counter);
        if (a <= 0 || b <= 0)
            continue;
        const long long repetitions = reporter.Find(r.part)->repetitions;
        std::printf("%s = %.2f (target at most %g; ratio of medians of %lld repetitions%s)\n", r.what.c_str(),
                    a / b, r.target, repetitions, interleaved && repetitions > 1 ? ", randomly interleaved" : "");
    }
    benchmark::Shutdown();
}

// The same for one ratio of real times.
inline void RunAndPrintRatio(int &argc, char **argv, const std::string &part, const std::string &base,
                             const char *what, double target)
{
    RunAndPrintRatios(argc, argv, {{part, base, what, target}});
}
