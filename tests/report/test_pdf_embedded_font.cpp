// The Chinese fonts carry a subset of the installed face with the engine's
// widths: its dictionaries, what viewers make of it (pdftoppm, pdftotext,
// pdffonts, qpdf) and the unembedded form without such a face.
#include "fixture_doc.h"
#include "pdf_tools.h"
#include "print_fixture.h"

#include "report/qv_pdfcanvas.h"
#include "report/qv_pdfembedface.h"
#include "report/qv_pdffonts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace qv;
using pdftools::RunTool;
using pdftools::ToolResult;

namespace {

// The report's half-width runs that viewers without SimSun used to space
// out, beside Chinese ones.
const char *const kLines[] = {"126.8", "541.0", "200.0-600.0s", "Bottom-center", "Lot 2417 morning",
                              "本报表由 HV Profiler 生成", "第1页 共3页"};
constexpr double kSize = 20, kLeft = 40, kTop = 800, kStep = 40;   // points
constexpr int kDpi = 144;
constexpr double kPx = kDpi / 72.0;   // pixels a point

TPdfDictionary *CidFontOf(TPdfFont *font)
{
    return dynamic_cast<TPdfDictionary *>(font->Data()->PdfArrayByName("DescendantFonts")->Items(0));
}

TPdfStream *FontFileOf(TPdfFont *font)
{
    TPdfDictionary *descriptor = CidFontOf(font)->PdfDictionaryByName("FontDescriptor");
    return dynamic_cast<TPdfStream *>(descriptor->ValueByName("FontFile2"));
}

class PdfEmbeddedFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetPdfTextLocale(2052);
        ASSERT_TRUE(PdfEmbedFace()) << "no installed Chinese face with half-width Latin (fonts-wqy-zenhei)";
    }
    void TearDown() override { SetPdfTextLocale(2052); }
    // One line a text, in "SimSun" at 20 points.
    TPdfFont *Write(TPdfDoc &doc, const QString &path)
    {
        doc.StartDocument();
        doc.AddPage();
        TPdfCanvas *c = doc.GetCanvas();
        c->SelectFont("SimSun", float(kSize));
        for (size_t i = 0; i < std::size(kLines); ++i) {
            c->BeginText();
            c->MoveTextPoint(kLeft, kTop - kStep * double(i));
            c->ShowText(QString::fromUtf8(kLines[i]));
            c->EndText();
        }
        doc.SaveToFile(path);
        return doc.GetFont("SimSun");
    }
    QTemporaryDir dir;
};

// Dark columns of a picture between two rows: the left and right ink of each
// cell the engine gives a character.
struct TCellInk {
    int left = -1, right = -1;
    bool operator==(const TCellInk &) const = default;
};

std::vector<TCellInk> InkOfCells(const QImage &image, int line, const QString &text)
{
    const int baseline = int(std::lround((842 - (kTop - kStep * line)) * kPx));
    const int top = baseline - int(kSize * kPx), bottom = baseline + int(kSize * 0.3 * kPx);
    std::vector<TCellInk> cells;
    double x = kLeft;
    for (QChar ch : text) {
        const double width = kSize * (ch.unicode() < 0x80 ? 0.5 : 1.0);
        TCellInk ink;
        for (int px = int(std::lround(x * kPx)); px < int(std::lround((x + width) * kPx)); ++px)
            for (int py = top; py <= bottom; ++py)
                if (qGray(image.pixel(px, py)) < 128) {
                    if (ink.left < 0)
                        ink.left = px;
                    ink.right = px;
                    break;
                }
        cells.push_back(ink);
        x += width;
    }
    return cells;
}

TEST_F(PdfEmbeddedFontTest, GlyphsStandWhereTheEngineMeasuredThem)
{
    const QString pdf = dir.filePath("runs.pdf");
    TPdfDoc doc;
    TPdfFont *font = Write(doc, pdf);
    ASSERT_EQ(RunTool("pdftoppm", {"-r", QString::number(kDpi), "-png", "-singlefile", pdf, dir.filePath("runs")})
                  .exitCode,
              0);
    const QImage rendered(dir.filePath("runs.png"));
    ASSERT_FALSE(rendered.isNull());

    // The same glyphs, from the face the document carries, drawn by Qt at
    // the engine's steps: 500 thousandths a half-width, 1000 a full-width character.
    TPdfStream *program = FontFileOf(font);
    ASSERT_NE(program, nullptr);
    const QByteArray bytes(program->Stream().data(), qsizetype(program->Stream().size()));
    QRawFont face(bytes, kSize * kPx, QFont::PreferNoHinting);
    ASSERT_TRUE(face.isValid());
    QImage drawn(rendered.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter p(&drawn);
        p.setRenderHint(QPainter::Antialiasing);
        for (size_t i = 0; i < std::size(kLines); ++i) {
            const QString text = QString::fromUtf8(kLines[i]);
            QList<QPointF> positions;
            double x = kLeft;
            for (QChar ch : text) {
                positions << QPointF(x * kPx, (842 - (kTop - kStep * double(i))) * kPx);
                x += kSize * (ch.unicode() < 0x80 ? 0.5 : 1.0);
            }
            QGlyphRun run;
            run.setRawFont(face);
            run.setGlyphIndexes(face.glyphIndexesForString(text));
            run.setPositions(positions);
            p.drawGlyphRun(QPointF(0, 0), run);
        }
    }
    // For a person to compare: the page as a viewer shows it, and Qt's drawing.
    rendered.save(printfixture::ArtifactDir() + "/pdf_embedded_font_pdftoppm.png");
    drawn.save(printfixture::ArtifactDir() + "/pdf_embedded_font_qt.png");
    for (int i = 0; i < int(std::size(kLines)); ++i) {
        const QString text = QString::fromUtf8(kLines[i]);
        const std::vector<TCellInk> got = InkOfCells(rendered, i, text), want = InkOfCells(drawn, i, text);
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].left < 0, want[k].left < 0) << kLines[i] << " character " << k;
            EXPECT_NEAR(got[k].left, want[k].left, 1) << kLines[i] << " character " << k;
            EXPECT_NEAR(got[k].right, want[k].right, 1) << kLines[i] << " character " << k;
        }
    }
}

TEST_F(PdfEmbeddedFontTest, ViewersListTheSubsetAndGiveTheTextBack)
{
    const QString pdf = dir.filePath("runs.pdf");
    TPdfDoc doc;
    Write(doc, pdf);

    ToolResult check = RunTool("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    EXPECT_FALSE((check.out + check.err).contains("WARNING")) << check.out.toStdString();

    ToolResult fonts = RunTool("pdffonts", {pdf});
    const QRegularExpression embedded("^[A-Z]{6}\\+" + QRegularExpression::escape(PdfEmbedFace()->PostScriptName()) +
                                      " +CID TrueType +Custom +yes +yes +yes ",
                                      QRegularExpression::MultilineOption);
    EXPECT_TRUE(embedded.match(fonts.out).hasMatch()) << fonts.out.toStdString();

    // ASCII comes back as ASCII, so a search finds it.
    ToolResult text = RunTool("pdftotext", {"-layout", pdf, "-"});
    for (const char *line : kLines)
        EXPECT_TRUE(text.out.contains(QString::fromUtf8(line))) << line << "\n" << text.out.toStdString();
}

TEST_F(PdfEmbeddedFontTest, SubsetHoldsTheShownCharactersOnly)
{
    TPdfDoc doc;
    TPdfFont *font = Write(doc, dir.filePath("runs.pdf"));
    TPdfDictionary *cid = CidFontOf(font);
    // One-byte codes first, each 500 wide; every two-byte code the default 1000.
    QSet<QChar> oneByte, twoByte;
    for (const char *line : kLines)
        for (QChar ch : QString::fromUtf8(line))
            (ch.unicode() < 0x80 ? oneByte : twoByte) << ch;
    TPdfArray *w = cid->PdfArrayByName("W");
    ASSERT_EQ(w->ItemCount(), 3);
    EXPECT_EQ(dynamic_cast<TPdfNumber *>(w->Items(0))->Value(), 1);
    EXPECT_EQ(dynamic_cast<TPdfNumber *>(w->Items(1))->Value(), oneByte.size());
    EXPECT_EQ(dynamic_cast<TPdfNumber *>(w->Items(2))->Value(), 500);
    EXPECT_EQ(cid->PdfNumberByName("DW")->Value(), 1000);
    auto *map = dynamic_cast<TPdfStream *>(cid->ValueByName("CIDToGIDMap"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Stream().size(), 2u * size_t(1 + oneByte.size() + twoByte.size()));
    const QByteArray program(FontFileOf(font)->Stream().data(), qsizetype(FontFileOf(font)->Stream().size()));
    QRawFont face(program, 12);
    ASSERT_TRUE(face.isValid());
    for (QChar ch : oneByte + twoByte)
        EXPECT_TRUE(face.supportsCharacter(ch)) << QString(ch).toStdString();
    EXPECT_FALSE(face.supportsCharacter(QChar(u'炉')));
    // The measured widths are the engine's, whatever is embedded.
    EXPECT_DOUBLE_EQ(doc.GetCanvas()->MeasureTextWidth(QStringLiteral("Bottom 中文")), 7 * kSize / 2 + 2 * kSize);
}

TEST_F(PdfEmbeddedFontTest, WithoutAFittingFaceTheFontStaysUnembedded)
{
    test::TNoEmbeddedFace none;
    const QString pdf = dir.filePath("plain.pdf");
    TPdfDoc doc;
    TPdfFont *font = Write(doc, pdf);
    EXPECT_EQ(font->Data()->PdfNameByName("Encoding")->Value(), "GBK-EUC-H");
    EXPECT_EQ(FontFileOf(font), nullptr);
    ToolResult fonts = RunTool("pdffonts", {pdf});
    EXPECT_TRUE(QRegularExpression("^SimSun +CID TrueType +GBK-EUC-H +no +no +no ", QRegularExpression::MultilineOption)
                    .match(fonts.out)
                    .hasMatch())
        << fonts.out.toStdString();
}

TEST(PdfEmbedFace, OnlyAFaceWithTheEnginesWidthsIsTaken)
{
    auto found = PdfEmbedFace();
    ASSERT_TRUE(found);
    EXPECT_TRUE(TPdfEmbedFace::Open(found->File(), found->Index()));
    struct Case {
        QString file;
        int index;
        const char *why;
    };
    const QString wqy = QStringLiteral("/usr/share/fonts/truetype/wqy/");
    for (const Case &c : {Case{wqy + "wqy-zenhei.ttc", 0, "proportional Latin"},
                          Case{wqy + "wqy-microhei.ttc", 1, "monospaced, but Latin 600 wide"},
                          Case{wqy + "wqy-zenhei.ttc", 7, "no such face"},
                          Case{QString::fromUtf8(__FILE__), 0, "not a font"},
                          Case{wqy + "missing.ttc", 0, "no file"}, Case{{}, 0, "nothing"}})
        EXPECT_FALSE(TPdfEmbedFace::Open(c.file, c.index)) << c.why;
}

} // namespace
