// One mouse-move step of the trace (trace marks and value hint over the kept
// chart image) against a full redraw of the same chart: 64 curves of 65,535
// points in a 1920 x 1080 chart on the screen, with one-pixel lines and with
// the analysis window's wider ones (2 and 4 pixels).
#include "bench_chart_data.h"
#include "bench_common.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <memory>
#include <string>

namespace {

TQVStaticCurve *Chart = nullptr;

// The curves' line width in millimetres, the chart drawn with it.
void UseLineWidth(float mm)
{
    for (int c = 0; c < Chart->Curves().Count(); ++c)
        Chart->Curves().Items(c)->LineStyle().SetWidth(mm);
    Chart->Redraw();
}

void FullRedraw(benchmark::State &state, float mm)
{
    UseLineWidth(mm);
    for (auto _ : state)
        Chart->Redraw();
}

void TraceSteps(benchmark::State &state, float mm, bool crossLines)
{
    UseLineWidth(mm);
    Chart->ShowCrossLine = crossLines;
    const TQVRect c = Chart->LastCoordRect();
    int step = 0;
    for (auto _ : state) {
        // Back and forth over the area, so every step moves the trace.
        QPointF at(c.Left + 1 + (step++ * 37) % (c.Width() - 2), (c.Top + c.Bottom) / 2.0);
        QMouseEvent move(QEvent::MouseMove, at, Chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(Chart, &move);
    }
    if (!Chart->Overlay().Trace || !Chart->Overlay().Hint)
        state.SkipWithError("the move drew no trace");
    state.counters["traced curves"] = static_cast<double>(Chart->Overlay().Marks.size());
    Chart->ShowCrossLine = false;
}

// 0.25 mm is one pixel at 96 dpi, 0.5 mm two and 1 mm four.
void BM_FullRedraw(benchmark::State &state) { FullRedraw(state, 0.25f); }
void BM_TraceMouseMoveStep(benchmark::State &state) { TraceSteps(state, 0.25f, false); }
void BM_TraceMouseMoveStep_CrossLines(benchmark::State &state) { TraceSteps(state, 0.25f, true); }
void BM_FullRedraw_2px(benchmark::State &state) { FullRedraw(state, 0.5f); }
void BM_TraceMouseMoveStep_2px(benchmark::State &state) { TraceSteps(state, 0.5f, false); }
void BM_FullRedraw_4px(benchmark::State &state) { FullRedraw(state, 1.0f); }
void BM_TraceMouseMoveStep_4px(benchmark::State &state) { TraceSteps(state, 1.0f, false); }

} // namespace

BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TraceMouseMoveStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TraceMouseMoveStep_CrossLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullRedraw_2px)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TraceMouseMoveStep_2px)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullRedraw_4px)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TraceMouseMoveStep_4px)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<TQVStaticCurve> chart = MakeBenchChart();
    Chart = chart.get();
    chart->MouseTrace = true;
    chart->MouseCursorValueHint = true;
    chart->resize(1920, 1080);
    chart->EnableRedraw();
    chart->show();
    for (int i = 0; i < 20 && !(chart->windowHandle() && chart->windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    chart->Redraw();
    const std::string step = "BM_TraceMouseMoveStep", redraw = "BM_FullRedraw";
    RunAndPrintRatios(argc, argv,
                      {{step + "/real_time", redraw + "/real_time", "trace step / full redraw, 1-pixel lines", 0.1},
                       {step + "_2px/real_time", redraw + "_2px/real_time", "trace step / full redraw, 2-pixel lines",
                        0.1},
                       {step + "_4px/real_time", redraw + "_4px/real_time", "trace step / full redraw, 4-pixel lines",
                        0.1}});
    return 0;
}
