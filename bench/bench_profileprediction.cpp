// A profile prediction at half the conveyor speed (check, predict, resample,
// chart, statistics) against one statistics refresh of the measured set,
// for a reflow set of 64 channels x 6,000 samples. The chart's painting is
// held off, as in the analysis benchmark, but for the redraws of the chart
// showing the prediction (the predicted curves twice as wide) at 1920 x
// 1080, with the line-width bar at its two steps.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "bench_common.h"
#include "bench_reflow_set.h"
#include "analysis/ui/hv_dataanalysis.h"
#include "analysis/ui/hv_profileprediction.h"
#include "controls/ui/qv_compext_chart.h"
#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_projectfile.h"
#include "platform/qv_edition.h"
#include "platform/qv_msgsink.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_stringgrid.h"

namespace {

constexpr int kChannels = 64;
constexpr int kAirChannels = 4;
constexpr int kSamples = 6000;
constexpr float kPeriod = 0.1f;   // 600 s: 6 m of travel at 10 mm/s

TfHVDataAnalysis *g_window = nullptr;
qv::TRecordingSink g_sink;   // refusals would land here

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
    p.leNewConveyorVelo->setText(QStringLiteral("30"));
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
    TNewSettingsTexts typed{QStringLiteral("30"), {}};
    const qv::TQVStringGrid &g = *p.sgTempZoneSetting;
    for (int r = 1; r < g.RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < g.ColCount(); ++c)
            row << g.Cells(c, r);
        typed.Rows.append(row);
    }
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

// The chart with the measured and the predicted curves, redrawn.
void PredictionRedraw(benchmark::State &state, int lineWidthStep)
{
    TfHVDataAnalysis &w = *g_window;
    OpenProfilePrediction(w);
    TfHVProfilePrediction &p = *fHVProfilePrediction;
    p.leNewConveyorVelo->setText(QStringLiteral("30"));
    p.acPrediction->Execute();
    TQVStaticCurve &chart = *w.scTempCurve;
    chart.resize(1920, 1080);
    for (int i = 0; i < chart.Curves().Count(); ++i) {
        TQVCurve &c = *chart.Curves().Items(i);
        c.LineStyle().SetWidth(lineWidthStep * (c.Tag() <= 0 ? 0.5f : 0.25f));
    }
    chart.EnableRedraw();
    for (auto _ : state)
        chart.Redraw();
    chart.DisableRedraw();
    if (chart.Curves().Count() != 2 * kChannels)
        state.SkipWithError("prediction failed");
    CloseProfilePrediction(w);
}

void BM_PredictionChartRedraw(benchmark::State &state) { PredictionRedraw(state, 1); }
void BM_PredictionChartRedraw_WideLines(benchmark::State &state) { PredictionRedraw(state, 2); }

} // namespace

BENCHMARK(BM_PredictionChartRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PredictionChartRedraw_WideLines)->Unit(benchmark::kMillisecond)->UseRealTime();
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
    TProjectDef def = benchreflow::Project(kChannels, kAirChannels);
    if (!SaveCurveDataFile(file, benchreflow::CurveSet(def, kSamples, kPeriod, kAirChannels)) ||
        !SaveProjectFile(CompanionProjectFile(file), def)) {
        std::fprintf(stderr, "could not write the test files\n");
        return 1;
    }
    TfHVDataAnalysis window;
    window.cbShowRefValue->setChecked(true);
    window.cbShowPWI->setChecked(true);
    g_window = &window;
    if (!window.LoadDataFile(file)) {
        std::fprintf(stderr, "could not load the test files\n");
        return 1;
    }
    window.scTempCurve->DisableRedraw();
    RunAndPrintRatio(argc, argv, "BM_PredictionHalfSpeed", "BM_MeasuredStatistics",
                     "prediction at half speed / statistics of the measured set", 4);
    g_window = nullptr;
    return 0;
}
