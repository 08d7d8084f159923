// Writing a 5-page report whose pages each carry a 2224 x 1200 chart picture
// (the size the report draws its charts at for PDF), with our PDF engine and,
// for comparison, with Qt's QPdfWriter drawing the same pages through QPainter.
#include "bench_common.h"
#include "report/qv_pdfcanvas.h"
#include "report/qv_pdfdeflate.h"
#include "report/qv_pdfdoc.h"
#include "report/qv_pdfimages.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Five pages, each with a 2224 x 1200 picture.
constexpr int kPages = 5;
constexpr int kWidth = 2224, kHeight = 1200;

// A temperature chart: grid, axes labels and eight curves, drawn as the
// chart draws (lines without antialiasing) or, the harder case for the
// compressor, with antialiased curves.
QImage ChartPicture(int page, bool antialiased)
{
    // Dotted grid lines every 100 pixels across and 80 down, a framed plot area, and labels 0 to
    // 600 in steps of 30.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, antialiased);
    p.setPen(QPen(QColor(200, 200, 200), 2, Qt::DotLine));
    for (int x = 120; x < kWidth; x += 100)
        p.drawLine(x, 40, x, kHeight - 80);
    for (int y = 40; y < kHeight - 80; y += 80)
        p.drawLine(120, y, kWidth - 20, y);
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(120, 40, kWidth - 140, kHeight - 120);
    QFont font("Arial");
    font.setPixelSize(28);
    p.setFont(font);
    for (int i = 0; i <= 20; ++i)
        p.drawText(100 + i * 100, kHeight - 40, QString::number(i * 30));
    const QColor colors[] = {Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta,
                             Qt::darkCyan, Qt::darkYellow, Qt::black, QColor(255, 128, 0)};
    for (int c = 0; c < 8; ++c) {
        QPainterPath path;
        // Points every 4 pixels: 521 for each curve.
        for (int x = 0; x < kWidth - 140; x += 4) {
            double t = x / double(kWidth - 140);
            // The hump's centre moves by 0.01 of the width per page, so no two pages carry the
            // same picture.
            double temp = 25 + 220 * std::exp(-std::pow((t - 0.6 - page * 0.01) / 0.25, 2)) + 6 * c
                          + 3 * std::sin(x * 0.05 + c);
            // Four pixels per degree: a temperature of 245 lands at y = 1200 - 80 - 980 = 140.
            QPointF pt(120 + x, kHeight - 80 - temp * 4);
            // The first point starts the path and each later point extends it.
            x == 0 ? path.moveTo(pt) : path.lineTo(pt);
        }
        p.setPen(QPen(colors[c], 3));
        p.drawPath(path);
    }
    return image;
}

// Chooses which set of pictures Pictures() returns and which ChartPicture draws.
bool g_antialiased = false;

// Builds the five pictures of the current mode on first use and keeps both modes' sets for the
// whole run.
const std::vector<QImage> &Pictures()
{
    static std::vector<QImage> pictures[2];
    std::vector<QImage> &v = pictures[g_antialiased ? 1 : 0];
    if (v.empty())
        for (int i = 0; i < kPages; ++i)
            v.push_back(ChartPicture(i, g_antialiased));
    return v;
}

// Each page gets a title and its chart picture, added under the name Chart0 to Chart4 and then
// drawn at (40, 240), 556 x 300.
void WriteWithEngine(const QString &path)
{
    using namespace qv;
    TPdfDoc doc;
    doc.StartDocument();
    for (int i = 0; i < kPages; ++i) {
        doc.AddPage();
        TPdfCanvas &c = *doc.GetCanvas();
        c.SetPageWidth(842);
        c.SetPageHeight(596);
        c.SelectFont("Arial", 12);
        c.DrawTextInBox({40, 560, 600, 545}, QStringLiteral("Process report, page %1").arg(i + 1), 0, false);
        const QString name = QStringLiteral("Chart%1").arg(i);
        doc.AddImage(name, CreatePdfImage(Pictures()[size_t(i)], "Pdf-Bitmap", doc.ObjectMgr()));
        c.DrawXObject(40, 240, 556, 300, name);
    }
    doc.SaveToFile(path);
}

// At a resolution of 72, painter units equal PDF points, so the page matches the engine's 842 x
// 596.
void WriteWithQPdfWriter(const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(842, 596), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter p(&writer);
    QFont font("Arial");
    font.setPixelSize(12);
    for (int i = 0; i < kPages; ++i) {
        // A new page is started only between pages, never after the last one.
        if (i > 0)
            writer.newPage();
        p.setFont(font);
        p.drawText(QPointF(40, 46), QStringLiteral("Process report, page %1").arg(i + 1));
        p.drawImage(QRectF(40, 56, 556, 300), Pictures()[size_t(i)]);
    }
    p.end();
}

// The write function is a template argument, so one body times both writers.
template <void (*Write)(const QString &)>
void BM_Write(benchmark::State &state)
{
    // The argument chooses antialiased or plain curves.
    g_antialiased = state.range(0) != 0;
    // Draws the pictures before the clock runs, so only the writing is timed.
    Pictures();
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    for (auto _ : state)
        Write(path);
    // The size of the last file written.
    state.counters["file_KiB"] = double(QFileInfo(path).size()) / 1024.0;
}

// The picture conversion alone (samples and mask, before compression).
void BM_ConvertPictures(benchmark::State &state)
{
    // Built once before timing; each iteration then converts all five pictures without an object
    // manager.
    Pictures();
    for (auto _ : state)
        for (const QImage &picture : Pictures())
            benchmark::DoNotOptimize(qv::CreatePdfImage(picture, "Pdf-Bitmap", nullptr));
}
BENCHMARK(BM_ConvertPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

// Compression alone: the five pictures' samples deflated at the highest level.
void BM_DeflatePictures(benchmark::State &state)
{
    // The images stay alive because the inputs point into their streams.
    std::vector<std::unique_ptr<qv::TPdfImage>> images;
    std::vector<const qv::TPdfOutput *> inputs;
    for (const QImage &picture : Pictures()) {
        images.push_back(qv::CreatePdfImage(picture, "Pdf-Bitmap", nullptr));
        inputs.push_back(&images.back()->Stream());
    }
    // The outputs vector is reused by every iteration.
    std::vector<qv::TPdfOutput> outputs;
    for (auto _ : state)
        qv::PdfDeflateAll(inputs, outputs);
}
BENCHMARK(BM_DeflatePictures)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: 0 charts as the chart control draws them, 1 antialiased curves.
BENCHMARK_TEMPLATE(BM_Write, WriteWithEngine)->Name("PdfEngine_5pages")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Write, WriteWithQPdfWriter)->Name("QPdfWriter_5pages")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Offscreen drawing is used when no platform is set; each ratio compares the two writers on the
// same pictures.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The engine should take no longer than QPdfWriter in either mode.
    RunAndPrintRatios(argc, argv,
                      {{"PdfEngine_5pages/0/real_time", "QPdfWriter_5pages/0/real_time",
                        "engine / QPdfWriter, charts as drawn", 1},
                       {"PdfEngine_5pages/1/real_time", "QPdfWriter_5pages/1/real_time",
                        "engine / QPdfWriter, antialiased charts", 1}});
    return 0;
}
