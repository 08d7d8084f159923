// Drawing 64 curves of 65,535 points: into a 1920 x 1080 screen image with
// one-, two- and four-pixel pens (the per-column min/max runs, and once the
// plain point-by-point segments), and into the report's chart picture,
// 2,224 x 1,684 pixels at 384 dpi, as the report draws it. The wide pens and
// the report picture are set against the one-pixel screen redraw.
#include "bench_chart_data.h"
#include "bench_common.h"
#include "platform/qv_canvas_qpainter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <map>
#include <memory>

namespace {

// One chart per pen width (millimetres), made once.
TQVStaticCurve &Chart(float lineWidth, bool reduce = true)
{
    static std::map<std::pair<float, bool>, std::unique_ptr<TQVStaticCurve>> charts;
    std::unique_ptr<TQVStaticCurve> &c = charts[{lineWidth, reduce}];
    if (!c)
        c = MakeBenchChart(reduce, lineWidth);
    return *c;
}

void DrawInto(benchmark::State &state, TQVStaticCurve &chart, int width, int height, int dpi, bool report)
{
    QImage img(width, height, QImage::Format_RGB32);
    for (auto _ : state) {
        if (report)
            img.fill(Qt::white);   // as the report's picture starts
        QPainter painter(&img);
        qv::TQPainterCanvas canvas(painter, dpi, dpi);
        // The report draws neither border nor background.
        chart.DrawChart(canvas, dpi, dpi, 0, 0, width, height, 0, !report, !report);
    }
    state.counters["points"] = 64.0 * 65535;
}

// Pens of 1, 2 and 4 pixels at 96 dpi: 0.25, 0.5 and 1 mm, the analysis
// window's line widths and the prediction's doubled ones.
void Screen(benchmark::State &state, float lineWidth, bool reduce = true)
{
    DrawInto(state, Chart(lineWidth, reduce), 1920, 1080, 96, false);
}
void BM_Chart64x65535_MinMaxColumns(benchmark::State &state) { Screen(state, 0.25f); }
void BM_Chart64x65535_MinMaxColumns_2px(benchmark::State &state) { Screen(state, 0.5f); }
void BM_Chart64x65535_MinMaxColumns_4px(benchmark::State &state) { Screen(state, 1.0f); }
void BM_Chart64x65535_PlainSegments(benchmark::State &state) { Screen(state, 0.25f, false); }
// The report's picture at 384 dpi: 0.25 mm is 4 pixels, 0.3 mm (the curves'
// default) 5 and 0.5 mm 8.
void Report(benchmark::State &state, float lineWidth) { DrawInto(state, Chart(lineWidth), 2224, 1684, 384, true); }
void BM_ReportPicture_4px(benchmark::State &state) { Report(state, 0.25f); }
void BM_ReportPicture_5px(benchmark::State &state) { Report(state, 0.3f); }
void BM_ReportPicture_8px(benchmark::State &state) { Report(state, 0.5f); }

} // namespace

BENCHMARK(BM_Chart64x65535_MinMaxColumns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Chart64x65535_MinMaxColumns_2px)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Chart64x65535_MinMaxColumns_4px)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReportPicture_4px)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReportPicture_5px)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReportPicture_8px)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Chart64x65535_PlainSegments)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string thin = "BM_Chart64x65535_MinMaxColumns/real_time";
    RunAndPrintRatios(argc, argv,
                      {{"BM_Chart64x65535_MinMaxColumns_2px/real_time", thin, "2-pixel pens / 1-pixel pens", 2},
                       {"BM_Chart64x65535_MinMaxColumns_4px/real_time", thin, "4-pixel pens / 1-pixel pens", 2},
                       {"BM_ReportPicture_4px/real_time", thin, "report picture, 4-pixel pens / 1-pixel screen", 2},
                       {"BM_ReportPicture_5px/real_time", thin, "report picture, 5-pixel pens / 1-pixel screen", 2},
                       {"BM_ReportPicture_8px/real_time", thin, "report picture, 8-pixel pens / 1-pixel screen", 2}});
    return 0;
}
