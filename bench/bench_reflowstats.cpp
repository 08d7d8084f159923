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

#include "analysis/hv_dataanalysis.h"
#include "bench_common.h"
#include "controls/qv_compext_chart.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_projectfile.h"
#include "platform/qv_edition.h"
#include "platform/ui/qv_stringgrid.h"

namespace {

constexpr int kChannels = 64;
constexpr int kAirChannels = 4;
constexpr int kSamples = 65535;
constexpr float kPeriod = 0.01f;   // 655 s
constexpr float kSpeed = 10;       // mm/s

QString g_file;
TfHVDataAnalysis *g_window = nullptr;

TProjectDef Project()
{
    TProjectDef def;
    ClearProjectDef(def);
    def.ProjectName = QStringLiteral("bench");
    def.OvenType = 0;
    TReflowOvenProjectDef &ro = def.ReflowOven;
    ro.Velo = 60;
    ro.VeloUnitLen = 1;    // cm/min: 10 mm/s
    ro.VeloUnitTime = 1;
    const float temps[10] = {130, 150, 165, 175, 185, 195, 220, 255, 265, 80};
    for (int z = 0; z < 10; ++z)
        ro.TempZones.append({500, QStringLiteral("%1区").arg(z + 1), temps[z], temps[z] + 5});
    ro.HeatingTime = {true, {{QString(), false, 60, false, 150, 50, 90}}};
    ro.AboveTemp = {true, {{QString(), 217, 30, 90}}};
    ro.CoolingTime = {true, {{QString(), true, 0, false, 100, 20, 80}}};
    ro.TopTemp = {true, 235, 255, true};
    ro.HeatingSlopes = {true, {{QString(), false, 50, false, 150, 0.5f, 3, 10}}};
    ro.CoolingSlopes = {true, {{QString(), true, 0, true, 0, -6, -1, 10}}};
    ro.CurveValidTime = {true, QString(), 150, 200};
    for (int i = 0; i < kChannels; ++i) {
        TROChannelDef c = DefaultROChannel(i);
        c.GROUP = i < kAirChannels ? 1 : 0;
        ro.Channels.append(c);
    }
    return def;
}

float ZoneTarget(const TProjectDef &def, float seconds)
{
    const float mm = seconds * kSpeed;
    float start = 0;
    for (const TROTempZoneDef &z : def.ReflowOven.TempZones) {
        if (mm < start + z.Len)
            return (z.Temp1 + z.Temp2) / 2;
        start += z.Len;
    }
    return 35;
}

// Air sensors follow the zones at once, product sensors with their own lag.
TDevData CurveSet(const TProjectDef &def)
{
    TDevData d;
    d.ProjectName = def.ProjectName;
    d.SampleCount = kSamples;
    d.SamplePeriod = kPeriod;
    d.RecordStart = qv::EncodeDateTime(2024, 3, 1, 8, 15, 0);
    for (int c = 0; c < kChannels; ++c) {
        TChannelData ch;
        ch.ChannelId = static_cast<int16_t>(c + 1);
        ch.Samples.resize(kSamples);
        const double tau = c < kAirChannels ? 4 : 24 + (c % 16) * 2;
        double temp = 25;
        for (int i = 0; i < kSamples; ++i) {
            temp += (ZoneTarget(def, i * kPeriod) - temp) * kPeriod / tau;
            ch.Samples[i] = static_cast<float>(std::round(temp * 10) / 10);
        }
        d.Channels.append(ch);
    }
    return d;
}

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
    TProjectDef def = Project();
    if (!SaveCurveDataFile(g_file, CurveSet(def)) ||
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
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double load = reporter.Time("BM_LoadCurveDataFile");
    const double refresh = reporter.Time("BM_ReflowStatisticsRefresh");
    if (load > 0 && refresh > 0)
        std::printf("statistics refresh / load alone = %.2f (target at most 1)\n", refresh / load);
    benchmark::Shutdown();
    g_window = nullptr;
    return 0;
}
