// Drawing 64 curves of 65,535 points into a 1920 x 1080 image, with the
// per-column min/max runs and with plain point-by-point segments.
#include "bench_chart_data.h"
#include "platform/qv_canvas_qpainter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

void DrawInto(benchmark::State &state, bool reduce)
{
    std::unique_ptr<TQVStaticCurve> chart = MakeBenchChart(reduce);
    QImage img(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&img);
        qv::TQPainterCanvas canvas(painter, 96, 96);
        chart->DrawChart(canvas, 96, 96, 0, 0, 1920, 1080, 0, true, true);
    }
    state.counters["points"] = 64.0 * 65535;
}

void BM_Chart64x65535_MinMaxColumns(benchmark::State &state) { DrawInto(state, true); }
void BM_Chart64x65535_PlainSegments(benchmark::State &state) { DrawInto(state, false); }

} // namespace

BENCHMARK(BM_Chart64x65535_MinMaxColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chart64x65535_PlainSegments)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
