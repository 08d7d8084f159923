// Exporting a 5-page process report whose chart has 64 curves of 65,535
// points: our PDF export against Qt's QPdfWriter drawing the same pages (the
// bitmap drawing of the report components onto its painter, with the same
// 288-dpi chart images). Both run in turns in one process; the medians, their
// ratio and the file sizes are printed.
#include "bench_chart_data.h"
#include "frame/hv_common_units.h"
#include "platform/qv_shell.h"
#include "report/hv_print_pages.h"
#include "report/ui/hv_print_chart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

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

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qv::SetShellOpenHook([](const QString &) { return true; });
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;

    std::unique_ptr<TQVStaticCurve> chart = MakeBenchChart();
    const THVPrintHandOver handOver = MakeHandOver(chart.get());
    QTemporaryDir dir;
    const QString ours = dir.filePath("engine.pdf"), theirs = dir.filePath("qpdfwriter.pdf");

    std::vector<double> engineMs, writerMs;
    for (int run = 0; run < runs; ++run) {
        // Fresh pages each time, so no run finds the other's chart pictures drawn.
        THVPrintPages a(handOver);
        a.GenProjectReportPages(true);
        THVPrintPages b(handOver);
        b.GenProjectReportPages(true);
        if (a.Pages().size() != 5) {
            std::fprintf(stderr, "expected 5 pages, got %zu\n", a.Pages().size());
            return 1;
        }
        QElapsedTimer clock;
        qv::TPReport report;
        clock.start();
        if (!a.ExportPdf(report, ours)) {
            std::fprintf(stderr, "export failed\n");
            return 1;
        }
        engineMs.push_back(clock.nsecsElapsed() / 1e6);
        clock.start();
        ExportWithQPdfWriter(b, theirs);
        writerMs.push_back(clock.nsecsElapsed() / 1e6);
    }
    const double e = Median(engineMs), w = Median(writerMs);
    std::printf("5-page report, chart of %d curves x %d points, %d runs each (medians)\n", kCurves, kPoints, runs);
    std::printf("  our PDF export      %8.1f ms  %8.1f KiB\n", e, QFileInfo(ours).size() / 1024.0);
    std::printf("  QPdfWriter          %8.1f ms  %8.1f KiB\n", w, QFileInfo(theirs).size() / 1024.0);
    std::printf("  ratio ours / Qt     %8.2f\n", e / w);
    return 0;
}
