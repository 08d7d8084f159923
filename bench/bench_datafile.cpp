// Loading a large curve data file against `wc -l` on the same file.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

#include "bench_common.h"
#include "frame/hv_common_datafile.h"

namespace {

// Set by main before any benchmark runs; both benchmarks read this same file.
QString g_file;

// Channel ids start at 1. The samples are uniform in [-40, 1370) from a fixed seed, so every run
// writes the same file.
TDevData LargeSet(int channels, int samples)
{
    TDevData d;
    d.ProjectName = "bench";
    d.SampleCount = samples;
    d.SamplePeriod = 1;
    d.RecordStart = qv::EncodeDateTime(2024, 3, 1, 8, 15, 0);
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> temp(-40.0f, 1370.0f);
    d.Channels.resize(channels);
    for (int c = 0; c < channels; ++c) {
        d.Channels[c].ChannelId = static_cast<int16_t>(c + 1);
        d.Channels[c].Samples.resize(samples);
        for (float &v : d.Channels[c].Samples)
            v = temp(rng);
    }
    return d;
}

void BM_LoadCurveDataFile(benchmark::State &state) { LoadCurveDataFileLoop(state, g_file); }

// The baseline: a separate process counting lines of the same file, its output discarded by
// RunProgramLoop.
void BM_WcLines(benchmark::State &state) { RunProgramLoop(state, {QStringLiteral("wc"), QStringLiteral("-l"), g_file}); }

} // namespace

BENCHMARK(BM_LoadCurveDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WcLines)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The folder and the test file are removed when main returns, after all benchmarks have run.
    QTemporaryDir dir;
    g_file = dir.filePath("bench 20240301 081500.hvsd");
    // The same 64 x 65,535 size as the benchmark chart.
    if (!SaveCurveDataFile(g_file, LargeSet(64, 65535))) {
        std::fprintf(stderr, "could not write the test file\n");
        return 1;
    }
    // The load should take at most three times as long as wc -l.
    RunAndPrintRatio(argc, argv, "BM_LoadCurveDataFile", "BM_WcLines", "load / wc -l", 3);
    return 0;
}
