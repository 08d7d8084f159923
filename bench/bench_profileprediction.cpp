// A profile prediction at half the conveyor speed (check, predict, resample,
// chart, statistics) against one statistics refresh of the measured set,
// for a reflow set of 64 channels x 6,000 samples. The chart's painting is
// held off, as in the analysis benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

#include "bench_common.h"
#include "analysis/hv_dataanalysis.h"
#include "analysis/hv_profileprediction.h"
#include "controls/qv_compext_chart.h"
#include "controls/qv_compext_labeledit.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_projectfile.h"
#include "platform/qv_edition.h"
#include "platform/qv_msgsink.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_stringgrid.h"

namespace {

constexpr int kChannels = 64;
constexpr int kSamples = 6000;
constexpr float kPeriod = 0.1f;
constexpr float kSpeedMmPerMin = 600;   // 10 mm/s: 6 m of travel
constexpr int kZones = 10;
constexpr float kZoneMm = 500;
constexpr float kLeadMm = 500;
constexpr float kZoneTemps[kZones] = {130, 150, 165, 175, 180, 190, 235, 255, 245, 80};

TfHVDataAnalysis *g_window = nullptr;
qv::TRecordingSink g_sink;   // refusals would land here

TProjectDef Project()
{
    TProjectDef def;
    ClearProjectDef(def);
    def.ProjectName = QStringLiteral("bench");
    def.OvenType = 0;
    TReflowOvenProjectDef &ro = def.ReflowOven;
    ro.Velo = kSpeedMmPerMin;
    ro.VeloUnitTime = 1;
    ro.TempZoneType = 1;
    for (int i = 0; i < kZones; ++i) {
        TROTempZoneDef z;
        z.Name = QStringLiteral("Z%1").arg(i + 1);
        z.Len = kZoneMm;
        z.Temp1 = z.Temp2 = kZoneTemps[i];
        ro.TempZones.append(z);
    }
    ro.HeatingTime = {true, {{QString(), false, 150, false, 200, 60, 120}}};
    ro.AboveTemp = {true, {{QString(), 217, 30, 90}, {QString(), 183, 60, 150}}};
    ro.CoolingTime = {true, {{QString(), true, 0, false, 100, 20, 120}}};
    ro.TopTemp = {true, 230, 250, true};
    ro.HeatingSlopes = {true, {{QString(), true, 0, false, 150, 0, 3, 10}}};
    ro.CoolingSlopes = {true, {{QString(), true, 0, true, 0, -4, 0, 10}}};
    ro.CurveValidTime = {true, QString(), 150, 200};
    for (int i = 0; i < kChannels; ++i) {
        TROChannelDef c = DefaultROChannel(i);
        c.ShowHeatingTime = c.ShowAboveTemp = c.ShowCoolingTime = c.ShowTopTemp = true;
        c.ShowHeatingSlope = c.ShowCoolingSlope = c.ShowCurveValidTime = true;
        ro.Channels.append(c);
    }
    return def;
}

// Each sensor follows the zone air over it with its own lag.
TDevData CurveSet()
{
    TDevData d;
    d.ProjectName = QStringLiteral("bench");
    d.SampleCount = kSamples;
    d.SamplePeriod = kPeriod;
    d.RecordStart = qv::EncodeDateTime(2024, 3, 1, 8, 15, 0);
    const double speed = kSpeedMmPerMin / 60.0;
    for (int c = 0; c < kChannels; ++c) {
        TChannelData ch;
        ch.ChannelId = static_cast<int16_t>(c + 1);
        ch.Samples.resize(kSamples);
        const double tau = 25 + (c % 16) * 2;
        double temp = 25;
        for (int i = 0; i < kSamples; ++i) {
            const double x = speed * i * kPeriod - kLeadMm;
            const double air = x < 0 || x >= kZones * kZoneMm ? 25 : kZoneTemps[static_cast<int>(x / kZoneMm)];
            temp += (air - temp) * kPeriod / tau;
            ch.Samples[i] = static_cast<float>(std::round(temp * 10) / 10);
        }
        d.Channels.append(ch);
    }
    return d;
}

void BM_MeasuredStatistics(benchmark::State &state)
{
    TfHVDataAnalysis &w = *g_window;
    CloseProfilePrediction(w);
    for (auto _ : state) {
        w.ClearStatGrids();
        w.RefreshStatistics();
    }
    if (w.sgStatData->RowCount() < kChannels + 1)
        state.SkipWithError("no statistics");
}

void BM_PredictionHalfSpeed(benchmark::State &state)
{
    TfHVDataAnalysis &w = *g_window;
    OpenProfilePrediction(w);
    TfHVProfilePrediction &p = *fHVProfilePrediction;
    p.leNewConveyorVelo->setText(QStringLiteral("300"));
    for (auto _ : state)
        p.acPrediction->Execute();
    if (w.scTempCurve->Curves().Count() != 2 * kChannels || !g_sink.entries.isEmpty())
        state.SkipWithError("prediction failed");
    CloseProfilePrediction(w);
}

// The prediction in its steps: the computation, the chart with its
// statistics, and the statistics of measured and predicted curves alone.
void BM_PredictionSplit(benchmark::State &state)
{
    TfHVDataAnalysis &w = *g_window;
    OpenProfilePrediction(w);
    TfHVProfilePrediction &p = *fHVProfilePrediction;
    TNewSettingsTexts typed{QStringLiteral("300"), {}};
    for (const TROTempZoneDef &z : w.Data.ProjectDef.ReflowOven.TempZones)
        typed.Rows.append({z.Name, QString(), QString(), QString::number(z.Temp1)});
    double compute = 0, show = 0, stats = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        TPredictionError error;
        if (!p.Prediction.Run(typed, error))
            state.SkipWithError("prediction failed");
        compute += clock.nsecsElapsed();
        clock.restart();
        p.ShowResult();
        show += clock.nsecsElapsed();
        clock.restart();
        w.ClearStatGrids();
        w.RefreshStatistics();
        stats += clock.nsecsElapsed();
    }
    const double n = static_cast<double>(state.iterations()) * 1e6;
    state.counters["check_predict_resample_ms"] = compute / n;
    state.counters["chart_ms"] = (show - stats) / n;
    state.counters["statistics_ms"] = stats / n;
    CloseProfilePrediction(w);
}

} // namespace

BENCHMARK(BM_MeasuredStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PredictionHalfSpeed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PredictionSplit)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qv::Edition().EnableAll();
    qv::SetMessageSink(&g_sink);
    QTemporaryDir dir;
    const QString file = dir.filePath("bench 20240301 081500.hvsd");
    TProjectDef def = Project();
    if (!SaveCurveDataFile(file, CurveSet()) || !SaveProjectFile(CompanionProjectFile(file), def)) {
        std::fprintf(stderr, "could not write the test files\n");
        return 1;
    }
    TfHVDataAnalysis window;
    g_window = &window;
    if (!window.LoadDataFile(file)) {
        std::fprintf(stderr, "could not load the test files\n");
        return 1;
    }
    window.scTempCurve->DisableRedraw();
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double stats = reporter.Time("BM_MeasuredStatistics");
    const double predict = reporter.Time("BM_PredictionHalfSpeed");
    if (stats > 0 && predict > 0)
        std::printf("prediction at half speed / statistics of the measured set = %.2f (target at most 4)\n",
                    predict / stats);
    benchmark::Shutdown();
    g_window = nullptr;
    return 0;
}
