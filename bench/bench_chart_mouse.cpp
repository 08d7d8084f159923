// One mouse-move step of the trace (trace marks and value hint over the kept
// chart image) against a full redraw of the same chart: 64 curves of 65,535
// points in a 1920 x 1080 chart on the screen.
#include "bench_chart_data.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <memory>

namespace {

TQVStaticCurve *Chart = nullptr;

void BM_FullRedraw(benchmark::State &state)
{
    for (auto _ : state)
        Chart->Redraw();
}

void TraceSteps(benchmark::State &state, bool crossLines)
{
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
}

void BM_TraceMouseMoveStep(benchmark::State &state) { TraceSteps(state, false); }
void BM_TraceMouseMoveStep_CrossLines(benchmark::State &state) { TraceSteps(state, true); }

} // namespace

BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceMouseMoveStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceMouseMoveStep_CrossLines)->Unit(benchmark::kMillisecond);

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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
