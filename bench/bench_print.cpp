// Exporting a 5-page process report whose chart has 64 curves of 65,535
// points: our PDF export against Qt's QPdfWriter drawing the same pages (the
// bitmap drawing of the report components onto its painter, with the same
// 288-dpi chart images). Each export starts from freshly built pages, so
// neither finds the other's chart pictures drawn; the ratios of the times
// and of the file sizes are printed.
#include "bench_chart_data.h"
#include "bench_common.h"
#include "frame/hv_common_units.h"
#include "platform/qv_shell.h"
#include "report/hv_print_pages.h"
#include "report/qv_pdfembedface.h"
#include "report/ui/hv_print_chart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstring>


namespace {

constexpr int kCurves = 64;       // as the benchmark chart has
constexpr int kPoints = 65535;
constexpr int kDataRows = 30;   // six rows a page: five pages

THVPrintHandOver MakeHandOver(TQVStaticCurve *chart)
{
    THVPrintHandOver h;
    h.DrawChart = PrintChartDrawer(chart);
    h.ShowRefValue = true;
    TPrintGridSnapshot &g = h.StatGrid;
    g.SetSize(3 + 6, kDataRows + 2);
    g.SetCell(0, 0, QStringLiteral("通道"));
    g.SetColumn(1, QStringLiteral("名称"), 60);
    g.SetColumn(2, QStringLiteral("当前值"), 50);
    for (int c = 3; c < 9; ++c)
        g.SetColumn(c, QStringLiteral("1段以上温度\r%1.0°C").arg(100 + c), 80);
    for (int r = 1; r <= kDataRows; ++r) {
        g.SetCell(0, r, QString::number(r));
        g.SetCell(1, r, QStringLiteral("通道%1").arg(r));
        for (int c = 3; c < 9; ++c)
            g.SetCell(c, r, QStringLiteral("%1.%2").arg(200 + r).arg(c));
    }
    g.SetCell(0, kDataRows + 1, QStringLiteral("参考值"));
    h.CellMarks.resize(g.ColCount);
    for (auto &column : h.CellMarks)
        column.resize(g.RowCount);
    h.CellMarks[4][3] = 255;
    h.ProjectDef.OvenType = 2;
    h.DevData.Company = QStringLiteral("华南电子有限公司");
    h.DevData.SamplePeriod = 0.5f;
    h.DevData.SampleCount = kPoints;
    return h;
}

void ExportWithQPdfWriter(THVPrintPages &pages, const QString &path)
{
    for (qv::TPRImage *image : pages.ChartImages())
        pages.DrawChartImageForPdf(image);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(842, 596), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter(&writer);
    for (size_t i = 0; i < pages.Pages().size(); ++i) {
        if (i > 0)
            writer.newPage();
        pages.Pages()[i]->DrawOnBitmap(painter, 0, 0);
    }
    painter.end();
    for (qv::TPRImage *image : pages.ChartImages())
        pages.DrawChartImage(image, pages.ReportTitle());
}

std::unique_ptr<TQVStaticCurve> g_chart;
std::unique_ptr<THVPrintHandOver> g_handOver;

// The Chinese face an export embeds: the installed one; none, as on a
// machine without a Chinese face (what the subset of a face costs); or one
// named, opened once before the clock runs: WenQuanYi Zen Hei Mono, or Noto
// Sans Mono CJK SC (CFF outlines) from the faces scripts/testfonts.sh
// unpacks (HV_TEST_FONTS_DIR, by default build-fonts in the source folder).
enum class TFace { Installed, None, ZenHeiMono, Noto };

bool ChooseFace(TFace face)
{
    QString fonts = qEnvironmentVariable("HV_TEST_FONTS_DIR", QStringLiteral(HV_SOURCE_DIR "/build-fonts"));
    switch (face) {
    case TFace::Installed:
        return qv::PdfEmbedFace() != nullptr;
    case TFace::None:
        qv::SetPdfEmbedFaceFile({}, 0);
        return true;
    case TFace::ZenHeiMono:
        qv::SetPdfEmbedFaceFiles({{QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"), 1}});
        break;
    case TFace::Noto:
        qv::SetPdfEmbedFaceFiles({{fonts + "/root/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 7}});
        break;
    }
    return qv::PdfEmbedFace() != nullptr;
}

// Resident memory in KiB: now, or at its peak since the peak was last reset.
long ResidentKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').front().toLong();
    return 0;
}

void ResetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// With chartsDrawn the 288-dpi chart pictures, which both exports draw
// alike, are drawn before the clock runs: what is left is the PDF writing.
template <bool Ours, bool ChartsDrawn, TFace Face = TFace::Installed>
void BM_Export(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    if (Ours && !ChooseFace(Face))
        state.SkipWithError("the Chinese face is not installed (or not unpacked by scripts/testfonts.sh)");
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        THVPrintPages pages(*g_handOver);
        pages.GenProjectReportPages(true);
        if (pages.Pages().size() != 5)
            state.SkipWithError("expected 5 pages");
        qv::TPReport report;
        if (ChartsDrawn)
            for (qv::TPRImage *image : pages.ChartImages())
                pages.DrawChartImageForPdf(image);
        ResetPeakResident();
        const long before = ResidentKiB("VmRSS:");
        state.ResumeTiming();
        if (Ours) {
            if (!pages.ExportPdf(report, path))
                state.SkipWithError("export failed");
        } else {
            ExportWithQPdfWriter(pages, path);
        }
        peak = std::max(peak, ResidentKiB("VmHWM:") - before);
    }
    state.counters["file_KiB"] = QFileInfo(path).size() / 1024.0;
    state.counters["peak_KiB"] = double(peak);
    qv::ResetPdfEmbedFace();
}

} // namespace

BENCHMARK_TEMPLATE(BM_Export, true, false)->Name("BM_OurPdfExport")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Export, false, false)->Name("BM_QPdfWriterExport")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Export, true, true)->Name("BM_OurPdfWriting")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Export, false, true)->Name("BM_QPdfWriterWriting")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Export, true, false, TFace::None)->Name("BM_OurPdfExportUnembedded")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Export, true, false, TFace::ZenHeiMono)->Name("BM_OurPdfExportZenHeiMono")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Export, true, false, TFace::Noto)->Name("BM_OurPdfExportNoto")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qv::SetShellOpenHook([](const QString &) { return true; });
    g_chart = MakeBenchChart();
    g_handOver = std::make_unique<THVPrintHandOver>(MakeHandOver(g_chart.get()));
    RunAndPrintRatios(argc, argv,
                      {{"BM_OurPdfExport/real_time", "BM_QPdfWriterExport/real_time", "export time ours / QPdfWriter", 0.7},
                       {"BM_OurPdfExport/real_time", "BM_QPdfWriterExport/real_time", "file size ours / QPdfWriter", 0.5,
                        "file_KiB"},
                       {"BM_OurPdfWriting/real_time", "BM_QPdfWriterWriting/real_time",
                        "export time without the chart drawing ours / QPdfWriter", 0.7},
                       {"BM_OurPdfExport/real_time", "BM_OurPdfExportUnembedded/real_time",
                        "export time with the Chinese face embedded / without", 1.1},
                       {"BM_OurPdfExportNoto/real_time", "BM_OurPdfExportZenHeiMono/real_time",
                        "export time with Noto Sans CJK / with Zen Hei Mono", 1.2},
                       {"BM_OurPdfExportNoto/real_time", "BM_OurPdfExportZenHeiMono/real_time",
                        "export's peak memory with Noto Sans CJK / with Zen Hei Mono", 1.5, "peak_KiB"}});
    g_handOver.reset();
    g_chart.reset();
    return 0;
}
