// The exported report: the PDF read back by outside tools, the PNG lined up
// with the PDF rendered at 72 dpi, and failed exports that leave no trace.
#include "pdf_tools.h"
#include "print_fixture.h"

#include "controls/ui/qv_compext.h"
#include "frame/hv_common_units.h"
#include "frame/qvul_i18n.h"
#include "platform/qv_shell.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "test_util.h"

using namespace qv;
using namespace printfixture;
using pdftools::RunTool;
using pdftools::ToolResult;

namespace {

constexpr int kFlaggedCol = 4, kFlaggedRow = 2;   // the cell "2.1"

// A laminator report of three pages: fifteen curves, six items, two
// guide-line columns and the reference row.
class PrintExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetCurrentLCID(2052);
        // The hook records each path and reports success instead of opening a viewer. Tests can
        // then check that a successful export opens its file exactly once.
        SetShellOpenHook([this](const QString &path) {
            opened << path;
            return true;
        });
        data = CurveSet();
        chart = Chart(data);
        handOver = HandOver(LaminatorProject(), data, StatGrid(15, 6, true, 80, 2), chart.get(), true);
        // The value 255 on this cell is what later shows as red ink in both the PNG and the PDF.
        handOver.CellMarks[kFlaggedCol][kFlaggedRow] = 255;
    }
    void TearDown() override
    {
        // Tests change the interface language, and the hook captures this fixture. Both are reset
        // so later tests start the same way.
        SetShellOpenHook({});
        SetCurrentLCID(2052);
        SetPdfTextLocale(2052);
    }
    std::unique_ptr<THVPrintPages> Build()
    {
        auto pages = std::make_unique<THVPrintPages>(handOver);
        // A three-page build is the precondition of every test here. Each expectation fails here,
        // not later in a confusing place.
        EXPECT_EQ(pages->GenProjectReportPages(true), TPrintBuildResult::brPages);
        EXPECT_EQ(pages->Pages().size(), 3u);
        return pages;
    }
    QString Text(const QString &pdf)
    {
        ToolResult r = RunTool("pdftotext", {"-layout", pdf, "-"});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // NFKC folds compatibility forms, such as the full-width colon "：" into ":". Searches then
        // match however the tool outputs those characters.
        return r.out.normalized(QString::NormalizationForm_KC);
    }
    QTemporaryDir dir;
    QStringList opened;
    TDevData data;
    std::unique_ptr<TQVStaticCurve> chart;
    THVPrintHandOver handOver;
    TPReport report;
};

TEST_F(PrintExportTest, OutsideToolsReadThePdf)
{
    auto pages = Build();
    const QString pdf = dir.filePath("report.pdf");
    ASSERT_TRUE(pages->ExportPdf(report, pdf));
    // A successful export opens the written file once.
    EXPECT_EQ(opened, QStringList{pdf});
    // ExportPdf leaves no open document on the report when it returns.
    EXPECT_FALSE(report.HasDocument());

    ToolResult check = RunTool("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    // Pages a person compares with the PNG export after the build.
    const QString pages72 = ArtifactDir() + "/print_report_pdf";
    ToolResult render = RunTool("pdftoppm", {"-r", "72", "-png", pdf, pages72});
    EXPECT_EQ(render.exitCode, 0);
    EXPECT_TRUE(render.err.isEmpty()) << render.err.toStdString();
    QFile::remove(ArtifactDir() + "/print_report.pdf");
    QFile::copy(pdf, ArtifactDir() + "/print_report.pdf");

    ToolResult fonts = RunTool("pdffonts", {pdf});
    bool simsun = false;
    for (const QString &line : fonts.out.split('\n'))
        simsun |= line.contains(QRegularExpression("^[A-Z]{6}\\+\\S+ +CID TrueType +Custom +yes +yes +yes "));
    EXPECT_TRUE(simsun) << fonts.out.toStdString();

    ToolResult images = RunTool("pdfimages", {"-list", pdf});
    QList<int> chartPages;
    for (const QString &line : images.out.split('\n')) {
        const QStringList f = line.simplified().split(' ');
        // In pdfimages -list the fields are page, number, type and width. Only images 2224 pixels
        // wide on a real page count as charts.
        if (f.size() > 4 && f[0].toInt() > 0 && f[2] == "image" && f[3] == "2224")
            chartPages << f[0].toInt();
    }
    EXPECT_EQ(chartPages, (QList<int>{1, 2, 3})) << images.out.toStdString();

    const QString text = Text(pdf);
    for (const char *expected : {"公司名称", "华南电子有限公司", "2024-03-15 09:30:05", "通道", "1段以上温度",
                                 "参考值", "10.0-60.0s", "第1页 共3页", "第2页 共3页", "通道15", "15.7", "+00:02",
                                 "审核:", "首件确认"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected).normalized(QString::NormalizationForm_KC)))
            << expected << "\n" << text.toStdString();
    // Latin text of the Chinese font is ASCII in the file's text, so a search finds it as typed.
    const QString raw = RunTool("pdftotext", {"-layout", pdf, "-"}).out;
    for (const char *expected : {"2024-03-15 09:30:05", "SMT-3", "10.0-60.0s", "15.7", "+00:02", "HV Profiler"})
        EXPECT_TRUE(raw.contains(QLatin1String(expected))) << expected << "\n" << raw.toStdString();
}

// The chart picture is deflated in several pieces; qpdf reads every stream
// without a warning, whichever font the interface language gives the report.
TEST_F(PrintExportTest, QpdfReadsEveryStreamCleanlyInBothLanguages)
{
    for (int lcid : {1033, 2052}) {
        SetCurrentLCID(lcid);
        auto pages = Build();
        const QString pdf = dir.filePath(QStringLiteral("report_%1.pdf").arg(lcid));
        ASSERT_TRUE(pages->ExportPdf(report, pdf));
        ToolResult images = RunTool("pdfimages", {"-list", pdf});
        // The chart must be an RGB image 2224 wide with a four-digit height in either language.
        EXPECT_TRUE(images.out.contains(QRegularExpression(" image +2224 +\\d{4} +rgb "))) << images.out.toStdString();
        ToolResult check = RunTool("qpdf", {"--check", pdf});
        EXPECT_EQ(check.exitCode, 0) << lcid << check.out.toStdString() << check.err.toStdString();
        // An exit code of 0 still allows warnings, so the output is searched for them too.
        EXPECT_FALSE((check.out + check.err).contains("WARNING")) << lcid << check.out.toStdString();
    }
}

TEST_F(PrintExportTest, TraditionalChineseInterfacePrintsItsCharacters)
{
    SetCurrentLCID(1028);
    handOver.DevData.Remark = QStringLiteral("測試備註：溫度曲線");
    auto pages = Build();
    // Building the pages makes the PDF text locale follow the interface language.
    EXPECT_EQ(PdfTextLocale(), 1028);
    const QString pdf = dir.filePath("zh_TW.pdf");
    ASSERT_TRUE(pages->ExportPdf(report, pdf));
    const QString text = Text(pdf);
    // The remark's full-width colon matches the ASCII colon after normalization.
    for (const char *expected : {"測試備註:溫度曲線", "公司名称", "第3页 共3页", "通道1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected).normalized(QString::NormalizationForm_KC)))
            << expected << "\n" << text.toStdString();
    // Preview and PNG measure the Chinese font in GBK as well: two whole characters.
    TPRLabel *label = pages->PageNumLabels().front();
    label->Caption = QStringLiteral("报表");
    // Two GBK characters of two bytes each at 6 points per byte: 24.
    EXPECT_DOUBLE_EQ(label->GetTextWidth(), 24);
    EXPECT_EQ(UiReportFont(), fnSimSun);
}

// Dark pixels of a page, in the PNG strip or the rendered PDF page.
struct TInk {
    QImage image;
    int x0 = 0, y0 = 0;
    // Takes the darkest channel, so coloured ink such as red counts as dark. Coordinates outside
    // the image are never dark.
    bool Dark(int x, int y, int threshold = 160) const
    {
        x += x0;
        y += y0;
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            return false;
        const QRgb c = image.pixel(x, y);
        return std::min({qRed(c), qGreen(c), qBlue(c)}) < threshold;
    }
    // A lighter threshold of 230 and a square of radius d let faint antialiased edges match a
    // neighbouring pixel.
    bool DarkNear(int x, int y, int d) const
    {
        for (int dy = -d; dy <= d; ++dy)
            for (int dx = -d; dx <= d; ++dx)
                if (Dark(x + dx, y + dy, 230))
                    return true;
        return false;
    }
    // Bounding box of the ink inside r; empty when there is none.
    QRect Box(const QRect &r) const
    {
        QRect box;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (Dark(x, y, 220))
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    // Reddish pixels inside r, measured from the page's corner. There is no bounds check, so r
    // must lie inside the image.
    int Red(const QRect &r) const
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x + x0, y + y0);
                n += c.red() > 160 && c.green() < 110 && c.blue() < 110;
            }
        return n;
    }
};

void ShowOnly(THVPrintPages &pages, bool frames, bool labels)
{
    for (const auto &page : pages.Pages())
        for (TPRControl *c : page->Children().front()->Children())
            if (auto *item = dynamic_cast<TPRItem *>(c))
                item->Printable = dynamic_cast<TPRRect *>(c) ? frames : dynamic_cast<TPRLabel *>(c) && labels;
}

class PrintAlignmentTest : public PrintExportTest {
protected:
    // Renders the PNG and the PDF of the pages as they are now.
    void Render(THVPrintPages &pages, const QString &name)
    {
        const QString pdf = dir.filePath(name + ".pdf");
        ASSERT_TRUE(pages.ExportPdf(report, pdf));
        // pdftoppm writes one file per page, named name-1.png, name-2.png and name-3.png, which
        // the loop below reads.
        ASSERT_EQ(RunTool("pdftoppm", {"-r", "72", "-png", pdf, dir.filePath(name)}).exitCode, 0);
        png = pages.RenderPicture();
        pdfPages.clear();
        for (int i = 1; i <= 3; ++i)
            pdfPages << QImage(dir.filePath(QStringLiteral("%1-%2.png").arg(name).arg(i))).convertToFormat(QImage::Format_RGB32);
    }
    // The PNG stacks the pages in strips 606 pixels tall, each page 10 pixels in from the left and
    // top. For example, page 2 starts at y = 10 + 1212 = 1222.
    TInk PngPage(int i) const { return TInk{png, 10 + 0, 10 + 606 * i}; }
    TInk PdfPage(int i) const { return TInk{pdfPages[i], 0, 0}; }
    QImage png;
    QList<QImage> pdfPages;
};

TEST_F(PrintAlignmentTest, PictureHasOneStripPerPage)
{
    auto pages = Build();
    const QString file = dir.filePath("report.png");
    ASSERT_TRUE(pages->ExportPicture(file));
    EXPECT_EQ(opened, QStringList{file});
    QImage picture(file);
    // 862 = 842 + 2 × 10, and 1818 = 3 × 606.
    EXPECT_EQ(picture.size(), QSize(862, 1818));
    picture.save(ArtifactDir() + "/print_report.png");
}

TEST_F(PrintAlignmentTest, RuleLinesLineUpWithinOnePixel)
{
    auto pages = Build();
    ShowOnly(*pages, true, false);
    Render(*pages, "lines");
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(pdfPages[i].size(), QSize(842, 596));
        const TInk a = PngPage(i), b = PdfPage(i);
        int dark = 0, unmatched = 0;
        // The picture frames each page (the PDF page has no border).
        for (int y = 1; y < 595; ++y)
            for (int x = 1; x < 841; ++x) {
                if (a.Dark(x, y)) {
                    ++dark;
                    // Every dark pixel on either side needs ink within one pixel on the other
                    // side, so a missing or an extra line shows up.
                    unmatched += !b.DarkNear(x, y, 1);
                }
                if (b.Dark(x, y))
                    unmatched += !a.DarkNear(x, y, 1);
            }
        // More than 5000 dark pixels shows the rule lines were actually drawn.
        EXPECT_GT(dark, 5000) << "page " << i;
        EXPECT_EQ(unmatched, 0) << "page " << i;
    }
}

TEST_F(PrintAlignmentTest, TextBoxesLineUpWithinThreePixelsAndOnTheSameBaseline)
{
    auto pages = Build();
    ShowOnly(*pages, false, true);
    Render(*pages, "text");
    int compared = 0;
    for (int i = 0; i < 3; ++i) {
        const TInk a = PngPage(i), b = PdfPage(i);
        for (TPRControl *c : pages->Pages()[size_t(i)]->Children().front()->Children()) {
            auto *label = dynamic_cast<TPRLabel *>(c);
            if (!label || label->Caption.trimmed().isEmpty())
                continue;
            // Rows of cells are 13 apart: the label's last line belongs to the next row.
            const QRect r(15 + label->Left(), 15 + label->Top(), label->Width(), std::min(13, label->Height()));
            const QRect inPng = a.Box(r), inPdf = b.Box(r);
            ASSERT_FALSE(inPng.isEmpty()) << label->Caption.toStdString();
            ASSERT_FALSE(inPdf.isEmpty()) << label->Caption.toStdString();
            EXPECT_LE(std::abs(inPng.left() - inPdf.left()), 3) << label->Caption.toStdString();
            EXPECT_LE(std::abs(inPng.right() - inPdf.right()), 3) << label->Caption.toStdString();
            // The baselines are the PDF's: glyph shapes of the stand-in fonts differ by a pixel at most.
            EXPECT_LE(std::abs(inPng.top() - inPdf.top()), 1) << label->Caption.toStdString();
            EXPECT_LE(std::abs(inPng.bottom() - inPdf.bottom()), 1) << label->Caption.toStdString();
            ++compared;
        }
    }
    // Over 250 compared labels shows the loop did not skip nearly everything.
    EXPECT_GT(compared, 250);
}

TEST_F(PrintAlignmentTest, FlaggedCellShowsRedInkInBothAndOthersNone)
{
    auto pages = Build();
    Render(*pages, "colour");
    auto cellOf = [&](const QString &caption) {
        for (TPRControl *c : pages->Pages().front()->Children().front()->Children())
            if (auto *label = dynamic_cast<TPRLabel *>(c); label && label->Caption == caption)
                return QRect(15 + label->Left() + 1, 15 + label->Top(), label->Width() - 2, 12);
        return QRect();
    };
    const QRect flagged = cellOf("2.1"), plain = cellOf("2.2");
    ASSERT_FALSE(flagged.isEmpty());
    EXPECT_GT(PngPage(0).Red(flagged), 5);
    EXPECT_GT(PdfPage(0).Red(flagged), 5);
    EXPECT_EQ(PngPage(0).Red(plain), 0);
    EXPECT_EQ(PdfPage(0).Red(plain), 0);
}

TEST_F(PrintExportTest, FailedPdfExportLeavesNoTraceAndScreenCharts)
{
    auto pages = Build();
    const QString target = dir.filePath("earlier.pdf");
    testutil::WriteFile(target, "earlier report");
    // A failure while printing the second page.
    pages->Pages()[1]->OnPrintPage = [](TPRPage *, TPRCanvas &) { throw std::runtime_error("printer jam"); };
    // A throw while printing the second page makes ExportPdf return false instead of passing the
    // exception on.
    EXPECT_FALSE(pages->ExportPdf(report, target));
    EXPECT_FALSE(report.HasDocument());
    EXPECT_EQ(testutil::ReadFile(target), "earlier report");
    for (TPRImage *image : pages->ChartImages())
        EXPECT_EQ(image->Picture.width(), 556);
    pages->Pages()[1]->OnPrintPage = nullptr;
    {
        testutil::TFileSizeLimit full(4096);   // the disk fills while the file is written
        EXPECT_FALSE(pages->ExportPdf(report, target));
    }
    EXPECT_EQ(testutil::ReadFile(target), "earlier report");
    // A target in a missing directory fails without creating that directory.
    EXPECT_FALSE(pages->ExportPdf(report, dir.filePath("missing/report.pdf")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
    // Only the earlier file remains, so the failed exports left no partial or temporary files.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"earlier.pdf"});
    // Failed exports never open anything.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(pages->ChartImages().back()->Picture.width(), 556);
    // The same pages export once nothing is in the way.
    EXPECT_TRUE(pages->ExportPdf(report, target));
    // The same pages succeed once the obstacles are gone. The file starts with a PDF 1.2 header.
    EXPECT_TRUE(testutil::ReadFile(target).startsWith("%PDF-1.2"));
}

TEST_F(PrintExportTest, FailedPictureExportLeavesNoTrace)
{
    auto pages = Build();
    const QString target = dir.filePath("earlier.png");
    testutil::WriteFile(target, "earlier picture");
    {
        testutil::TFileSizeLimit full(4096);
        EXPECT_FALSE(pages->ExportPicture(target));
    }
    EXPECT_EQ(testutil::ReadFile(target), "earlier picture");
    // Picture export refuses a missing directory too, and writes nothing there.
    EXPECT_FALSE(pages->ExportPicture(dir.filePath("missing/report.png")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"earlier.png"});
    EXPECT_TRUE(opened.isEmpty());
    // An unknown extension is written as PNG.
    ASSERT_TRUE(pages->ExportPicture(dir.filePath("report.picture")));
    // The PNG signature shows the file was written as PNG despite its extension.
    EXPECT_TRUE(testutil::ReadFile(dir.filePath("report.picture")).startsWith("\x89PNG"));
}

} // namespace
