// What the three families of PDF readers on Linux make of the report's
// fonts: poppler (the desktop viewers), MuPDF and Ghostscript (printing
// through CUPS, ps2pdf). Each draws every character, in its cell, as the
// others do; a rewrite through Ghostscript keeps the text.
#include "fixture_doc.h"
#include "pdf_tools.h"
#include "print_fixture.h"

#include "controls/ui/qv_compext.h"
#include "frame/qvul_i18n.h"
#include "platform/qv_codepage.h"
#include "platform/qv_shell.h"
#include "report/qv_pdfcanvas.h"
#include "report/qv_pdfembedface.h"
#include "report/qv_pdffonts.h"
#include "report/qv_preport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace qv;
using namespace printfixture;
using pdftools::ReaderName;
using pdftools::RenderPage;
using pdftools::RunTool;
using pdftools::TReader;

namespace {

constexpr TReader kReaders[] = {TReader::Poppler, TReader::MuPdf, TReader::Ghostscript};

// Latin, digits and Chinese as the reports show them; codes of lead byte
// 0x81 (亞並亂); "€", one byte in code page 936 but a full-width glyph in
// the face; "﨑", which the face lacks. A wide or borrowed glyph ends a line,
// so that running past its cell shows.
const char *const kLines[] = {"126.8", "华南电子 Co., Ltd.", "Bottom-center 232.0", "亞並亂 tested",
                              "€12 and 12€", "山﨑", "本报表由 HV Profiler 生成", "第1页 共3页"};
constexpr double kSize = 20, kLeft = 40, kTop = 560, kStep = 36;   // points
constexpr int kDpi = 144;
constexpr double kPx = kDpi / 72.0;

double CellWidth(QChar ch)
{
    return kSize * 0.5 * double(ToCodePage(QString(ch), CP_GBK).size());
}

struct TInk {
    int left = -1, right = -1, dark = 0;
};

// Ink of each character's cell in a line, and of the whole line between the
// cells before it and after it.
struct TLineInk {
    std::vector<TInk> cells;
    TInk line;
    int start = 0, end = 0;   // the cells' pixels
};

TLineInk InkOf(const QImage &image, int line, const QString &text)
{
    const int baseline = int(std::lround((596 - (kTop - kStep * line)) * kPx));
    const int top = baseline - int(kSize * kPx), bottom = baseline + int(kSize * 0.3 * kPx);
    auto inkBetween = [&](int from, int to) {
        TInk ink;
        for (int px = std::max(0, from); px < std::min(to, image.width()); ++px)
            for (int py = top; py <= bottom; ++py)
                if (qGray(image.pixel(px, py)) < 128) {
                    if (ink.left < 0)
                        ink.left = px;
                    ink.right = px;
                    ++ink.dark;
                }
        return ink;
    };
    TLineInk r;
    double x = kLeft;
    r.start = int(std::lround(x * kPx));
    for (QChar ch : text) {
        const double w = CellWidth(ch);
        r.cells.push_back(inkBetween(int(std::lround(x * kPx)), int(std::lround((x + w) * kPx))));
        x += w;
    }
    r.end = int(std::lround(x * kPx));
    r.line = inkBetween(r.start - int(kSize * kPx), r.end + int(kSize * kPx));
    return r;
}

class PdfReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetPdfTextLocale(2052);
        ASSERT_TRUE(PdfEmbedFace()) << "no installed Chinese face (fonts-wqy-zenhei)";
    }
    void TearDown() override { SetPdfTextLocale(2052); }
    QTemporaryDir dir;
};

// The lines in the chosen face, drawn by every reader.
void ExpectEveryReaderDrawsTheLinesAlike(const QString &pdf, const QString &artifact)
{
    {
        TPdfDoc doc;
        doc.DefaultPageWidth = 842;
        doc.DefaultPageHeight = 596;
        test::WriteChineseLines(doc, pdf, {std::begin(kLines), std::end(kLines)}, kSize, kLeft, kTop, kStep);
    }
    std::vector<QImage> pages;
    for (TReader reader : kReaders) {
        pages.push_back(RenderPage(reader, pdf, 1, kDpi, pdf.chopped(4)));
        ASSERT_FALSE(pages.back().isNull()) << ReaderName(reader);
        pages.back().save(ArtifactDir() + "/" + artifact + "_" + ReaderName(reader) + ".png");
    }
    for (int i = 0; i < int(std::size(kLines)); ++i) {
        const QString text = QString::fromUtf8(kLines[i]);
        std::vector<TLineInk> ink;
        for (size_t r = 0; r < pages.size(); ++r) {
            ink.push_back(InkOf(pages[r], i, text));
            const char *who = ReaderName(kReaders[r]);
            // Nothing runs out of the line's cells, nothing is left out.
            EXPECT_GE(ink[r].line.left, ink[r].start - 1) << who << ": " << kLines[i];
            EXPECT_LE(ink[r].line.right, ink[r].end + 1) << who << ": " << kLines[i];
            for (size_t k = 0; k < ink[r].cells.size(); ++k)
                EXPECT_EQ(ink[r].cells[k].dark > 0, text[qsizetype(k)] != ' ')
                    << who << ": " << kLines[i] << " character " << k;
        }
        // The same glyph in each cell: its ink as wide and about as dark.
        for (size_t r = 1; r < pages.size(); ++r)
            for (size_t k = 0; k < ink[0].cells.size(); ++k) {
                const TInk &a = ink[0].cells[k], &b = ink[r].cells[k];
                const std::string where = std::string(ReaderName(kReaders[r])) + " against pdftoppm: " + kLines[i] +
                                          " character " + std::to_string(k);
                EXPECT_NEAR(a.left, b.left, 2) << where;
                EXPECT_NEAR(a.right, b.right, 2) << where;
                EXPECT_NEAR(a.dark, b.dark, 12 + a.dark * 2 / 5) << where;
            }
    }
}

// The face with the engine's widths, and one of other widths whose glyphs
// are fitted into their cells.
TEST_F(PdfReadersTest, EveryReaderDrawsEachCharacterInItsCellAsTheOthersDo)
{
    ExpectEveryReaderDrawsTheLinesAlike(dir.filePath("lines.pdf"), "pdf_readers");
    SetPdfEmbedFaceFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0);
    ASSERT_TRUE(PdfEmbedFace());
    ExpectEveryReaderDrawsTheLinesAlike(dir.filePath("proportional.pdf"), "pdf_readers_proportional");
    ResetPdfEmbedFace();
}

// Lines whose runs of half-width characters extractors used to break apart
// ("126.8° C", "morni ng", "Oper at or") where the font program's widths
// differed from the PDF's.
const char *const kTypedLines[] = {"126.8°C", "541.0", "200.0-600.0s", "Bottom-center", "Lot 2417 morning",
                                   "2026-03-14", "Operator", "本报表由 HV Profiler 生成", "第1页 共3页"};

// Every extractor gives each line back as typed: no space put in, none
// lost, the line whole. With the installed face, and on a machine with
// Micro Hei alone, where its face of one Latin width serves, and with its
// proportional face alone, whose half-width glyphs stand centred in their cells.
TEST_F(PdfReadersTest, EveryExtractorGivesEachLineBackAsTyped)
{
    const QString microHei = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    test::TInstalledFacesAtEnd installed;
    const struct {
        const char *machine;
        std::vector<std::pair<QString, int>> faces;   // none: the installed ones
        int index;                                    // of the face that serves
    } machines[] = {{"installed faces", {}, 0},
                    {"Micro Hei alone", {{microHei, 0}, {microHei, 1}}, 1},
                    {"a proportional face alone", {{microHei, 0}}, 0}};
    for (const auto &m : machines) {
        if (m.faces.empty())
            ResetPdfEmbedFace();
        else
            SetPdfEmbedFaceFiles(m.faces);
        const QString pdf = dir.filePath(QStringLiteral("typed_%1_%2.pdf").arg(m.faces.size()).arg(m.index));
        TPdfDoc doc;
        doc.DefaultPageWidth = 842;
        doc.DefaultPageHeight = 596;
        test::WriteChineseLines(doc, pdf, {std::begin(kTypedLines), std::end(kTypedLines)}, kSize, kLeft, kTop, kStep);
        auto *font = dynamic_cast<TPdfGBFont *>(doc.GetFont("SimSun"));
        ASSERT_TRUE(font && font->EmbeddedFace()) << m.machine;
        if (m.faces.empty()) {
            EXPECT_EQ(font->EmbeddedFace(), PdfEmbedFace()) << m.machine;
        } else {
            EXPECT_EQ(font->EmbeddedFace()->File(), microHei) << m.machine;
            EXPECT_EQ(font->EmbeddedFace()->Index(), m.index) << m.machine << ": Micro Hei Mono before the proportional face";
        }
        for (const pdftools::TExtractor &e : pdftools::kExtractors) {
            const QString text = e.text(pdf, dir.filePath("rewritten.pdf"));
            ASSERT_FALSE(text.isEmpty()) << m.machine << ", " << e.name;
            const QStringList lines = pdftools::TrimmedLines(text);
            for (const char *typed : kTypedLines)
                EXPECT_TRUE(lines.contains(QString::fromUtf8(typed)))
                    << m.machine << ", " << e.name << ": " << typed << "\n" << text.toStdString();
        }
    }
}

// A laminator report whose names hold what the face lacks or draws wide.
class PdfReadersReportTest : public PdfReadersTest {
protected:
    void SetUp() override
    {
        PdfReadersTest::SetUp();
        SetShellOpenHook([](const QString &) { return true; });
        data = CurveSet();
        data.Company = QStringLiteral("华南电子 Co., Ltd.");
        data.Operator = QStringLiteral("山﨑");
        data.Remark = QStringLiteral("亞並亂 €12");
        chart = Chart(data);
        handOver = HandOver(LaminatorProject(), data, StatGrid(6, 6, true, 80, 2), chart.get(), true);
    }
    void TearDown() override
    {
        SetShellOpenHook({});
        SetCurrentLCID(2052);
        PdfReadersTest::TearDown();
    }
    QString Export(int lcid)
    {
        SetCurrentLCID(lcid);
        THVPrintPages pages(handOver);
        EXPECT_EQ(pages.GenProjectReportPages(true), TPrintBuildResult::brPages);
        const QString pdf = dir.filePath(QStringLiteral("report_%1.pdf").arg(lcid));
        EXPECT_TRUE(pages.ExportPdf(report, pdf));
        return pdf;
    }
    TDevData data;
    std::unique_ptr<TQVStaticCurve> chart;
    THVPrintHandOver handOver;
    TPReport report;
};

// Chinese and English reports (Chinese names typed into the English one):
// every reader's ink lies within two pixels of every other's.
TEST_F(PdfReadersReportTest, ReportPagesLookTheSameInEveryReader)
{
    for (int lcid : {2052, 1033}) {
        const QString pdf = Export(lcid);
        std::vector<pdftools::TDark> pages;
        for (TReader reader : kReaders) {
            const QImage page = RenderPage(reader, pdf, 1, 100, dir.filePath("report"));
            ASSERT_FALSE(page.isNull()) << ReaderName(reader);
            page.save(ArtifactDir() + QStringLiteral("/pdf_readers_report_%1_%2.png").arg(lcid).arg(ReaderName(reader)));
            pages.push_back(pdftools::DarkOf(page, 2));
        }
        for (size_t a = 0; a < pages.size(); ++a)
            for (size_t b = 0; b < pages.size(); ++b) {
                if (a == b)
                    continue;
                EXPECT_LT(pdftools::Stray(pages[a], pages[b]), 0.002)
                    << lcid << ": " << ReaderName(kReaders[a]) << " against " << ReaderName(kReaders[b]);
            }
    }
}

// ps2pdf, and every tool that shrinks a PDF through Ghostscript, keeps the
// report's texts.
TEST_F(PdfReadersReportTest, RewrittenThroughGhostscriptTheTextsStay)
{
    const QString pdf = Export(2052), rewritten = dir.filePath("rewritten.pdf");
    const auto ps2pdf = RunTool("ps2pdf", {pdf, rewritten});
    ASSERT_EQ(ps2pdf.exitCode, 0) << ps2pdf.err.toStdString();
    const QString text = RunTool("pdftotext", {"-layout", rewritten, "-"}).out;
    for (const char *expected : {"华南电子 Co., Ltd.", "山﨑", "亞並亂 €12", "公司名称", "2024-03-15 09:30:05", "SMT-3",
                                 "10.0-60.0s", "第1页 共1页", "HV Profiler"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

} // namespace
