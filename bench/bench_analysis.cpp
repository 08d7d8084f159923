// From a curve data file to a filled statistics grid in the analysis window
// (load with the process, curves in display units, statistics; the chart's
// painting held off) against loading the curve data file alone, for a
// three-phase laminator set of 64 channels x 65,535 samples.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

#include "bench_common.h"
#include "analysis/ui/hv_dataanalysis.h"
#include "controls/ui/qv_compext_chart.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_common_rules.h"
#include "frame/hv_projectfile.h"
#include "platform/qv_edition.h"
#include "platform/ui/qv_stringgrid.h"

namespace {

// 65,535 samples at 0.05 s each span 3,276.7 s, past the three phases' end.
constexpr int kChannels = 64;
constexpr int kSamples = 65535;
constexpr float kPeriod = 0.05f;

// Written by main before the runs and read by every benchmark; g_window is cleared only after they
// finish.
QString g_file;
TfHVDataAnalysis *g_window = nullptr;

TLMPhase Phase(float start, float vacuum, float laminat, float air, float plate)
{
    TLMPhase p;
    p.StartTimeSetting = start;
    p.VacuumizingTimeSetting = vacuum;
    p.LaminatTimeSetting = laminat;
    p.AirInflationTimeSetting = air;
    p.PlateTempSetting = plate;
    p.PeakTemp.ShowCol = true;
    p.AboveTemp.ShowCol = true;
    // Two above-temperature records, so the statistics compute two columns for each phase.
    p.AboveTemp.Recs = {{QString(), 120, 300, 900}, {QString(), 140, 200, 800}};
    p.LaminatTime.ShowCol = true;
    // E.g. a plate of 150 gives a laminating range of 135 to 155.
    p.LaminatTime.TempRangeFrom = plate - 15;
    p.LaminatTime.TempRangeTo = plate + 5;
    p.LaminatTime.TimeLowLimit = 200;
    p.LaminatTime.TimeHighLimit = 800;
    return p;
}

TProjectDef Project()
{
    TProjectDef def;
    ClearProjectDef(def);
    def.ProjectName = QStringLiteral("bench");
    def.OvenType = 2;
    def.Laminator.Phases = {Phase(120, 240, 900, 120, 150), Phase(60, 180, 720, 120, 145),
                            Phase(60, 120, 600, 180, 140)};
    // Turns the phase durations into time points; CurveSet reads StartTimePoint and
    // AirInflationTimePoint, so this must come first.
    LMPhaseDurationsToTimes(def.Laminator.Phases);
    for (int i = 0; i < kChannels; ++i)
        def.Laminator.Channels.append(DefaultLMChannel(i));
    return def;
}

// Each channel follows the plate with its own lag: hot during the phases,
// cooler between them.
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
        // Lags of 40 to 130 repeat every 16 channels, e.g. channel 17 gets 46.
        const double tau = 40 + (c % 16) * 6;
        double temp = 25;
        for (int i = 0; i < kSamples; ++i) {
            const float t = i * kPeriod;
            // 30 outside every phase; inside one, the plate setting plus 5.
            double target = 30;
            for (const TLMPhase &p : def.Laminator.Phases)
                if (t >= p.StartTimePoint && t < p.AirInflationTimePoint)
                    target = p.PlateTempSetting + 5;
            // Each step closes kPeriod / tau of the gap, 0.00125 of it with tau 40.
            temp += (target - temp) * kPeriod / tau;
            // Rounded to tenths of a degree.
            ch.Samples[i] = static_cast<float>(std::round(temp * 10) / 10);
        }
        d.Channels.append(ch);
    }
    return d;
}

void BM_LoadCurveDataFile(benchmark::State &state) { LoadCurveDataFileLoop(state, g_file); }

void BM_FileToStatisticsGrid(benchmark::State &state)
{
    TfHVDataAnalysis &w = *g_window;
    // Painting aside: the chart stays without redraws for the whole run.
    w.scTempCurve->DisableRedraw();
    for (auto _ : state) {
        // A filled grid has a title row plus one row per channel, 65 rows.
        if (!w.LoadDataFile(g_file) || w.sgStatData->RowCount() != kChannels + 1)
            state.SkipWithError("analysis failed");
    }
}

// The same road in its steps, each timed on its own.
void BM_Split(benchmark::State &state)
{
    TfHVDataAnalysis &w = *g_window;
    // Totals in nanoseconds, divided per iteration once the loop ends.
    double load = 0, curves = 0, stats = 0;
    w.scTempCurve->DisableRedraw();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Chart and grids are emptied first, so each iteration starts from the same empty window.
        w.ResetCurveControl();
        w.ClearStatGrids();
        if (!LoadAnalysisSet(g_file, w.Data))
            state.SkipWithError("load failed");
        load += clock.nsecsElapsed();
        clock.restart();
        w.SetupCurves();
        curves += clock.nsecsElapsed();
        clock.restart();
        w.RefreshStatistics();
        stats += clock.nsecsElapsed();
    }
    // Iterations times 1e6 turns the nanosecond totals into milliseconds per iteration.
    const double n = static_cast<double>(state.iterations()) * 1e6;
    state.counters["load_ms"] = load / n;
    state.counters["curves_ms"] = curves / n;
    state.counters["statistics_ms"] = stats / n;
}

} // namespace

BENCHMARK(BM_LoadCurveDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileToStatisticsGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Split)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Offscreen unless the caller already chose a platform, so the runs need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qv::Edition().SetProduction();
    // The directory and both files are removed when main returns.
    QTemporaryDir dir;
    g_file = dir.filePath("bench 20240301 081500.hvsd");
    const TProjectDef def = Project();
    TProjectDef saved = def;
    // Both files are written under one base name, the curves and the process beside them.
    if (!SaveCurveDataFile(g_file, CurveSet(def)) || !SaveProjectFile(dir.filePath("bench 20240301 081500.hvsp"), saved)) {
        std::fprintf(stderr, "could not write the test files\n");
        return 1;
    }
    // On main's stack for the whole run; all three benchmarks load into this same window.
    TfHVDataAnalysis window;
    g_window = &window;
    RunAndPrintRatio(argc, argv, "BM_FileToStatisticsGrid", "BM_LoadCurveDataFile",
                     "file to statistics grid / load alone", 4);
    g_window = nullptr;
    return 0;
}
