// A statistics refresh of a reflow-oven set in the analysis window (curves
// back to °C, every reflow item of one record per group with its index, the
// zone table of 10 zones, both grids filled) against loading the set's
// curve data file, for 64 channels x 65,535 samples.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

#include <QCheckBox>

#include "analysis/ui/hv_dataanalysis.h"
#include "bench_common.h"
#include "bench_reflow_set.h"
#include "controls/ui/qv_compext_chart.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_projectfile.h"
#include "platform/qv_edition.h"
#include "platform/ui/qv_stringgrid.h"

namespace {

constexpr int kChannels = 64;
constexpr int kAirChannels = 4;
constexpr int kSamples = 65535;
constexpr float kPeriod = 0.01f;   // 655 s

QString g_file;
TfHVDataAnalysis *g_window = nullptr;

void BM_LoadCurveDataFile(benchmark::State &state) { LoadCurveDataFileLoop(state, g_file); }

void BM_ReflowStatisticsRefresh(benchmark::State &state)
{
    TfHVDataAnalysis &w = *g_window;
    for (auto _ : state) {
        w.ClearStatGrids();
        w.RefreshStatistics();
        if (w.sgStatData->ColCount() != 3 + 8 || w.ZoneStatGrid()->ColCount() != 11)
            state.SkipWithError("statistics incomplete");
    }
}

// Both in turn, each timed on its own, so that a busy machine weighs on
// both alike.
void BM_InTurn(benchmark::State &state)
{
    TfHVDataAnalysis &w = *g_window;
    double load = 0, refresh = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        TDevData d;
        if (!LoadCurveDataFile(g_file, d))
            state.SkipWithError("load failed");
        load += clock.nsecsElapsed();
        clock.restart();
        w.ClearStatGrids();
        w.RefreshStatistics();
        refresh += clock.nsecsElapsed();
    }
    const double n = static_cast<double>(state.iterations()) * 1e6;
    state.counters["load_ms"] = load / n;
    state.counters["refresh_ms"] = refresh / n;
    state.counters["ratio"] = load > 0 ? refresh / load : 0;
}

} // namespace

BENCHMARK(BM_LoadCurveDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReflowStatisticsRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InTurn)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qv::Edition().EnableAll();
    QTemporaryDir dir;
    g_file = dir.filePath("bench 20240301 081500.hvsd");
    TProjectDef def = benchreflow::Project(kChannels, kAirChannels);
    if (!SaveCurveDataFile(g_file, benchreflow::CurveSet(def, kSamples, kPeriod, kAirChannels)) ||
        !SaveProjectFile(dir.filePath("bench 20240301 081500.hvsp"), def)) {
        std::fprintf(stderr, "could not write the test files\n");
        return 1;
    }
    TfHVDataAnalysis window;
    window.cbShowRefValue->setChecked(true);
    window.cbShowPWI->setChecked(true);
    // Painting aside: the chart stays without redraws for the whole run.
    window.scTempCurve->DisableRedraw();
    if (!window.LoadDataFile(g_file)) {
        std::fprintf(stderr, "could not load the test files\n");
        return 1;
    }
    g_window = &window;
    RunAndPrintRatio(argc, argv, "BM_ReflowStatisticsRefresh", "BM_LoadCurveDataFile",
                     "statistics refresh / load alone", 1);
    g_window = nullptr;
    return 0;
}
