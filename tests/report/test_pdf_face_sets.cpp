// The report font on machines with the Chinese faces other desktops ship:
// Noto Sans CJK (CFF outlines) with and without the package's rules or with
// a user's (some preferring other regions' faces, proportional or typewriter
// ones, the latter also with the simplified-Chinese typewriter face in a
// file of its own), Noto Serif CJK, Droid Sans Fallback (no Latin letters,
// which DejaVu Sans Mono lends, even where a user prefers DejaVu Sans for
// monospace), Noto with Droid, and AR PL UMing. Each set runs in a process
// of its own with its font configuration (ctest's test_report.faces.*);
// without one these tests are skipped.
#include "fixture_doc.h"
#include "fixture_faces.h"
#include "pdf_tools.h"
#include "print_fixture.h"

#include "controls/ui/qv_compext.h"
#include "frame/qvul_i18n.h"
#include "platform/qv_codepage.h"
#include "platform/qv_msgsink.h"
#include "platform/qv_shell.h"
#include "report/qv_pdfembedface.h"
#include "report/qv_pdffonts.h"
#include "report/qv_prdraw.h"
#include "report/qv_preport.h"
#include "report/qv_prcontrols.h"
#include "report/qv_pritems.h"
#include "report/qv_prshapes.h"
#include "report/ui/hv_print.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <string_view>

using namespace qv;
using namespace printfixture;
using pdftools::ReaderName;
using pdftools::RenderPage;
using pdftools::RunTool;
using pdftools::TReader;

namespace {

struct TFace {
    const char *file;   // under the unpacked packages' fonts, or made/ by scripts/testfaces.py
    int index;
};
struct TFaceSet {
    const char *name;
    const char *family;   // of the face the report embeds
    TFace face;
    bool cff;
    const char *lacking;   // characters no face of the set has
    int faces;             // that have the reports' Chinese characters
    int lendersOfZaki;     // the faces that have "﨑", at most three
    TFace otherRegion;     // a face of the same collection made for another region
};
constexpr TFace kNotoMonoSc{"opentype/noto/NotoSansCJK-Regular.ttc", 7};
constexpr TFace kNotoMonoJp{"opentype/noto/NotoSansCJK-Regular.ttc", 5};
const TFaceSet kFaceSets[] = {
    {"noto", "Noto Sans Mono CJK SC", kNotoMonoSc, true, "", 30, 3, kNotoMonoJp},
    {"noto-own", "Noto Sans Mono CJK SC", kNotoMonoSc, true, "", 30, 3, kNotoMonoJp},
    {"noto-user", "Noto Sans Mono CJK SC", kNotoMonoSc, true, "", 20, 3, kNotoMonoJp},
    {"noto-ja", "Noto Sans Mono CJK SC", kNotoMonoSc, true, "", 20, 3, kNotoMonoJp},
    {"noto-ja-sans", "Noto Sans Mono CJK SC", kNotoMonoSc, true, "", 20, 3, kNotoMonoJp},
    {"noto-ja-otf", "Noto Sans Mono CJK SC", {"made/otf/NotoSansMonoCJKsc-Regular.otf", 0}, true, "", 19, 3,
     kNotoMonoJp},
    {"serif", "Noto Serif CJK SC", {"opentype/noto/NotoSerifCJK-Regular.ttc", 2}, true, "", 10, 3,
     {"opentype/noto/NotoSerifCJK-Regular.ttc", 0}},
    {"droid", "Droid Sans Fallback", {"truetype/droid/DroidSansFallbackFull.ttf", 0}, false, "", 1, 1, {}},
    {"droid-user", "Droid Sans Fallback", {"truetype/droid/DroidSansFallbackFull.ttf", 0}, false, "", 1, 1, {}},
    {"noto-droid", "Noto Sans Mono CJK SC", kNotoMonoSc, true, "", 31, 3, kNotoMonoJp},
    {"noto-droid-own", "Noto Sans Mono CJK SC", kNotoMonoSc, true, "", 21, 3, kNotoMonoJp},
    {"uming", "AR PL UMing CN", {"truetype/arphic/uming.ttc", 0}, false, "﨑", 4, 0,
     {"truetype/arphic/uming.ttc", 1}},
};

QString FileOf(const TFace &face)
{
    constexpr std::string_view made = "made/";
    return std::string_view(face.file).starts_with(made) ? facefixture::MadeFont(face.file + made.size())
                                                         : facefixture::UnpackedFont(face.file);
}

const TFaceSet *CurrentSet()
{
    const QByteArray name = qgetenv("HV_FACE_SET");
    for (const TFaceSet &set : kFaceSets)
        if (name == set.name)
            return &set;
    return nullptr;
}

class FaceSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        set = CurrentSet();
        if (!set)
            GTEST_SKIP() << "runs with a set of faces: ctest -R test_report.faces";
        ASSERT_TRUE(QFileInfo::exists(qEnvironmentVariable("FONTCONFIG_FILE")))
            << "no font configuration for " << set->name << ": run scripts/testfonts.sh";
        ASSERT_TRUE(dir.isValid());
        SetPdfTextLocale(2052);
        ResetPdfEmbedFace();
    }
    QString Artifact(const QString &what) const
    {
        return ArtifactDir() + QStringLiteral("/faces_%1_%2").arg(QString::fromLatin1(set->name), what);
    }
    const TFaceSet *set = nullptr;
    QTemporaryDir dir;
};

// The face of the set made for Simplified Chinese, regular rather than
// bold, whatever rules rank the faces of its collection; the screen draws it
// too, with the face that lends the letters it lacks after it, a face whose
// letters share one width whatever the set prefers. Every face of the set
// serves, and a character several have is lent by as many.
TEST_F(FaceSetTest, TheSetsFaceIsEmbeddedAndTheScreenDrawsIt)
{
    const auto face = PdfEmbedFace();
    ASSERT_TRUE(face);
    EXPECT_EQ(face->Family().toStdString(), set->family);
    EXPECT_EQ(face->File().toStdString(), FileOf(set->face).toStdString());
    EXPECT_EQ(face->Index(), set->face.index);
    EXPECT_EQ(face->CffOutlines(), set->cff);
    EXPECT_FALSE(face->PostScriptName().contains("Bold")) << face->PostScriptName().toStdString();
    EXPECT_EQ(int(PdfEmbedFaces().size()), set->faces);
    const auto lenders = PdfLendingFaces(U'﨑');
    EXPECT_EQ(int(lenders.size()), set->lendersOfZaki);
    if (!lenders.empty()) {
        EXPECT_EQ(lenders.front()->PostScriptName().toStdString(), face->PostScriptName().toStdString());
        EXPECT_EQ(lenders.front()->File().toStdString(), face->File().toStdString());
        EXPECT_EQ(lenders.front()->Index(), face->Index());
    }

    const QStringList families = PRScreenFontFamilies(fnSimSun);
    ASSERT_FALSE(families.isEmpty());
    EXPECT_EQ(families.front(), face->Family());
    const QFont font = PRScreenFont(families, 12, false, false, false);
    EXPECT_EQ(QFontInfo(font).family(), face->Family());
    const bool lacksLatin = !face->GlyphOf(U'A');
    EXPECT_EQ(families.contains("DejaVu Sans Mono"), lacksLatin) << families.join(", ").toStdString();
    if (lacksLatin) {
        const auto latin = PdfLendingFaces(U'A');
        ASSERT_FALSE(latin.empty());
        EXPECT_EQ(latin.front()->Family().toStdString(), "DejaVu Sans Mono");
    }
}

// A label of the report font as the preview and the picture draw it.
QImage ScreenLine(const QString &text)
{
    TPRPage page;
    page.SetBounds(0, 0, 842, 596);
    auto *panel = PRCreate<TPRLayoutPanel>(&page);
    panel->SetBounds(15, 15, 812, 566);
    auto *label = PRCreate<TPRLabel>(panel);
    label->SetBounds(0, 0, 800, 60);
    label->Caption = text;
    label->FontName = fnSimSun;
    label->FontSize = 40;
    QImage image(900, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    label->DrawOnBitmap(p, 20, 20);
    return image;
}

// The reports' Chinese characters, with the ones whose forms other regions
// write differently ("直", "骨"), draw in the PDF and on screen as with the
// set's face alone, and not as with its collection's face for another region.
TEST_F(FaceSetTest, ChineseCharactersDrawAsWithTheSetsFaceAlone)
{
    const char *const line = "温度报表工艺通道第页共直骨";
    struct TDrawn {
        QImage page, screen;
    };
    auto draw = [&](const QString &tag) {
        const QString pdf = dir.filePath(tag + ".pdf");
        TPdfDoc doc;
        doc.DefaultPageWidth = 842;
        doc.DefaultPageHeight = 596;
        test::WriteChineseLines(doc, pdf, {line}, 40, 40, 500, 50);
        TDrawn drawn{RenderPage(TReader::Poppler, pdf, 1, 72, dir.filePath(tag)),
                     ScreenLine(QString::fromUtf8(line))};
        drawn.page.save(Artifact(QStringLiteral("glyphs_%1_pdf.png").arg(tag)));
        drawn.screen.save(Artifact(QStringLiteral("glyphs_%1_screen.png").arg(tag)));
        return drawn;
    };
    const TDrawn installed = draw("installed");
    ASSERT_FALSE(installed.page.isNull());
    test::TInstalledFacesAtEnd reset;
    SetPdfEmbedFaceFile(FileOf(set->face), set->face.index);
    ASSERT_TRUE(PdfEmbedFace());
    const TDrawn alone = draw("alone");
    EXPECT_TRUE(installed.page == alone.page);
    EXPECT_TRUE(installed.screen == alone.screen);
    if (!set->otherRegion.file)
        return;
    SetPdfEmbedFaceFile(FileOf(set->otherRegion), set->otherRegion.index);
    ASSERT_TRUE(PdfEmbedFace());
    const TDrawn other = draw("other");
    EXPECT_FALSE(other.page == alone.page);
    EXPECT_FALSE(other.screen == alone.screen);
}

// A letter the set's face lacks stands on screen as the face that lends it
// draws it in the PDF, not in whatever face Qt falls back to.
TEST_F(FaceSetTest, LentLettersOnScreenAreTheLendersGlyphs)
{
    const auto face = PdfEmbedFace();
    ASSERT_TRUE(face);
    if (face->GlyphOf(U'A'))
        GTEST_SKIP() << "the set's face has its letters";
    const auto lenders = PdfLendingFaces(U'A');
    ASSERT_FALSE(lenders.empty());
    const QString letters = QStringLiteral("Ag&Wi7");
    const QImage installed = ScreenLine(letters);
    test::TInstalledFacesAtEnd reset;
    SetPdfEmbedFaceFile(lenders.front()->File(), lenders.front()->Index());
    const QImage lender = ScreenLine(letters);
    installed.save(Artifact("lent_screen.png"));
    lender.save(Artifact("lender_screen.png"));
    EXPECT_TRUE(installed == lender) << lenders.front()->Family().toStdString();
}

// Lines as the reports show them, in half-width and full-width cells.
const char *const kLines[] = {"Bottom-center", "Lot 2417 morning 126.8°C", "山﨑 温度 5€12", "Operator 09:30:00"};
constexpr double kSize = 20, kLeft = 40, kTop = 560, kStep = 36;   // points
constexpr int kDpi = 144;
constexpr double kPx = kDpi / 72.0;

struct TCellInk {
    int left = -1, right = -1, dark = 0;
    double from = 0, to = 0;   // the cell's pixels
};

// Each character's cell of line, and the ink of the line beyond its cells.
std::vector<TCellInk> CellsOf(const QImage &image, int line, const QString &text, int &stray)
{
    const int baseline = int(std::lround((596 - (kTop - kStep * line)) * kPx));
    const int top = baseline - int(kSize * kPx), bottom = baseline + int(kSize * 0.3 * kPx);
    auto inkBetween = [&](double from, double to) {
        TCellInk ink{-1, -1, 0, from, to};
        for (int px = int(std::lround(from)); px < int(std::lround(to)); ++px)
            for (int py = top; py <= bottom; ++py)
                if (px >= 0 && px < image.width() && qGray(image.pixel(px, py)) < 128) {
                    ink.left = ink.left < 0 ? px : ink.left;
                    ink.right = px;
                    ++ink.dark;
                }
        return ink;
    };
    std::vector<TCellInk> cells;
    double x = kLeft * kPx;
    for (QChar ch : text) {
        const double w = kSize * 0.5 * double(ToCodePage(QString(ch), CP_GBK).size()) * kPx;
        cells.push_back(inkBetween(x, x + w));
        x += w;
    }
    stray = inkBetween(kLeft * kPx - kSize * kPx, kLeft * kPx - 1).dark + inkBetween(x + 1, x + kSize * kPx).dark;
    return cells;
}

// Every reader draws each character in its cell, half-width ones centred as
// evenly as the face's own letters, as the others draw it; every extractor
// gives each line back as typed.
TEST_F(FaceSetTest, LinesStandEvenlyInEveryReaderAndComeBackWhole)
{
    const QString pdf = dir.filePath("lines.pdf");
    {
        TPdfDoc doc;
        doc.DefaultPageWidth = 842;
        doc.DefaultPageHeight = 596;
        test::WriteChineseLines(doc, pdf, {std::begin(kLines), std::end(kLines)}, kSize, kLeft, kTop, kStep);
        auto *font = dynamic_cast<TPdfGBFont *>(doc.GetFont("SimSun"));
        ASSERT_TRUE(font && font->EmbeddedFace());
        EXPECT_EQ(font->EmbeddedFace(), PdfEmbedFace());
    }
    const TReader readers[] = {TReader::Poppler, TReader::MuPdf, TReader::Ghostscript};
    std::vector<std::vector<std::vector<TCellInk>>> ink;   // reader, line, cell
    for (TReader reader : readers) {
        const QImage page = RenderPage(reader, pdf, 1, kDpi, dir.filePath("lines"));
        ASSERT_FALSE(page.isNull()) << ReaderName(reader);
        page.save(Artifact(QStringLiteral("lines_%1.png").arg(ReaderName(reader))));
        auto &lines = ink.emplace_back();
        for (int i = 0; i < int(std::size(kLines)); ++i) {
            const QString text = QString::fromUtf8(kLines[i]);
            int stray = 0;
            lines.push_back(CellsOf(page, i, text, stray));
            const std::string where = std::string(ReaderName(reader)) + ": " + kLines[i];
            EXPECT_EQ(stray, 0) << where;
            for (size_t k = 0; k < lines.back().size(); ++k) {
                const QChar ch = text[qsizetype(k)];
                const TCellInk &c = lines.back()[k];
                const bool drawn = ch != ' ' && !QString::fromUtf8(set->lacking).contains(ch);
                EXPECT_EQ(c.dark > 0, drawn) << where << " character " << k;
                // A half-width glyph stands in the middle of its cell.
                if (drawn && c.to - c.from < kSize * kPx * 0.75) {
                    EXPECT_NEAR((c.left + c.right + 1) / 2.0, (c.from + c.to) / 2, (c.to - c.from) * 0.2)
                        << where << " character " << k;
                }
            }
        }
    }
    for (size_t r = 1; r < ink.size(); ++r)
        for (size_t i = 0; i < ink[r].size(); ++i)
            for (size_t k = 0; k < ink[r][i].size(); ++k) {
                const TCellInk &a = ink[0][i][k], &b = ink[r][i][k];
                const std::string where = std::string(ReaderName(readers[r])) + " against pdftoppm: " + kLines[i] +
                                          " character " + std::to_string(k);
                EXPECT_NEAR(a.left, b.left, 2) << where;
                EXPECT_NEAR(a.right, b.right, 2) << where;
            }
    for (const pdftools::TExtractor &e : pdftools::kExtractors) {
        const QString text = e.text(pdf, dir.filePath("rewritten.pdf"));
        ASSERT_FALSE(text.isEmpty()) << e.name;
        const QStringList lines = pdftools::TrimmedLines(text);
        for (const char *typed : kLines)
            EXPECT_TRUE(lines.contains(QString::fromUtf8(typed))) << e.name << ": " << typed << "\n" << text.toStdString();
    }
}

// Columns of a strip of the picture or the page that hold ink darker than
// threshold, coloured ink too (the statistics name their curves in the
// curves' colours).
std::vector<bool> InkedColumns(const QImage &image, const QRect &r, int threshold)
{
    std::vector<bool> inked(size_t(std::max(0, r.width())), false);
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
                continue;
            const QRgb c = image.pixel(x, y);
            if (std::min({qRed(c), qGreen(c), qBlue(c)}) < threshold)
                inked[size_t(x - r.left())] = true;
        }
    return inked;
}

// Columns of clear ink in one strip with not even faint ink a column away
// in the other: renderers draw thin strokes grey, each its own shade.
int UnmatchedColumns(const QImage &a, const QRect &inA, const QImage &b, const QRect &inB)
{
    const auto near = [](const std::vector<bool> &v, size_t i) {
        return v[i] || (i > 0 && v[i - 1]) || (i + 1 < v.size() && v[i + 1]);
    };
    const std::vector<bool> clearA = InkedColumns(a, inA, 160), faintA = InkedColumns(a, inA, 230);
    const std::vector<bool> clearB = InkedColumns(b, inB, 160), faintB = InkedColumns(b, inB, 230);
    int unmatched = 0;
    for (size_t i = 0; i < clearA.size(); ++i)
        unmatched += (clearA[i] && !near(faintB, i)) + (clearB[i] && !near(faintA, i));
    return unmatched;
}

// The report through its window, as PDF and as picture: the PDF carries the
// set's face, the preview and the picture draw as with that face alone, and
// in the picture each label's characters stand where the PDF puts them,
// column for column.
TEST_F(FaceSetTest, ReportWindowExportsPdfAndPictureThatAgree)
{
    SetCurrentLCID(2052);
    TRecordingSink sink;
    SetMessageSink(&sink);
    SetShellOpenHook([](const QString &) { return true; });
    TDevData data = CurveSet();
    data.Company = QStringLiteral("华南电子 Co., Ltd.");
    data.Line = QStringLiteral("Bottom-center");
    data.Operator = QStringLiteral("Operator 09:30:00");
    data.Remark = QStringLiteral("Lot 2417 morning 126.8°C");
    auto chart = Chart(data);
    TfHVPrint window;
    window.HandOver = HandOver(LaminatorProject(), data, StatGrid(6, 6, true, 80, 2), chart.get(), true);
    window.resize(1200, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.alPrint->UpdateAll();
    const QImage preview = window.grab().toImage();
    preview.save(Artifact("window.png"));
    const QString pdf = dir.filePath("report.pdf"), png = dir.filePath("report.png"),
                  alonePng = dir.filePath("alone.png");
    sink.fileAnswers = {pdf, png, alonePng};
    ASSERT_TRUE(window.acExportPDF->Execute());
    ASSERT_TRUE(window.acExportPic->Execute());
    {
        test::TInstalledFacesAtEnd reset;
        SetPdfEmbedFaceFile(FileOf(set->face), set->face.index);
        window.update();
        EXPECT_TRUE(window.grab().toImage() == preview);
        ASSERT_TRUE(window.acExportPic->Execute());
        EXPECT_TRUE(QImage(alonePng) == QImage(png));
    }
    SetMessageSink(nullptr);
    SetShellOpenHook({});
    EXPECT_TRUE(sink.Texts().filter("失败").isEmpty()) << sink.Texts().join("\n").toStdString();

    const QString fonts = RunTool("pdffonts", {pdf}).out;
    EXPECT_TRUE(fonts.contains(TPdfEmbedFace::Open(FileOf(set->face), set->face.index)->PostScriptName()))
        << fonts.toStdString();
    ASSERT_EQ(RunTool("pdftoppm", {"-r", "72", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, dir.filePath("page")})
                  .exitCode,
              0);
    const QImage page = QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    ASSERT_FALSE(picture.isNull());
    page.save(Artifact("report_pdf.png"));
    picture.save(Artifact("report_picture.png"));

    int compared = 0;
    for (TPRControl *c : window.Pages().Pages().front()->Children().front()->Children()) {
        auto *label = dynamic_cast<TPRLabel *>(c);
        if (!label || label->Caption.trimmed().isEmpty())
            continue;
        // Rows of cells are 13 apart: the label's last line belongs to the next row.
        const QRect r(15 + label->Left(), 15 + label->Top() + 1, label->Width(), std::min(13, label->Height()) - 2);
        EXPECT_EQ(UnmatchedColumns(picture, r.translated(10, 10), page, r), 0) << label->Caption.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 50);
}

} // namespace
