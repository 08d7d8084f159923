// Documents checked by outside tools: qpdf, pdffonts, pdfimages, pdftotext, pdftoppm.
#include "pdf_demo.h"
#include "pdf_tools.h"

#include "report/qv_pdfcanvas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace qv;

namespace {

using pdftools::RunTool;
using pdftools::ToolResult;

class PdfToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("demo.pdf");
        // The document is built and saved under locale 1033, then the locale is set to 2052, and
        // the compressed test repeats this exact pair so that both files are made alike.
        SetPdfTextLocale(1033);   // an English interface: Chinese fonts must still get GBK
        TPdfDoc doc;
        boxes = test::BuildDemoDocument(doc);
        doc.SaveToFile(path);
        SetPdfTextLocale(2052);
        // When HV_KEEP_PDF_DEMO names a path, the demo is copied there. The old file is removed
        // first because QFile::copy does not overwrite an existing file.
        const QByteArray keep = qgetenv("HV_KEEP_PDF_DEMO");
        if (!keep.isEmpty()) {
            QFile::remove(QString::fromLocal8Bit(keep));
            QFile::copy(path, QString::fromLocal8Bit(keep));
        }
    }
    QTemporaryDir dir;
    QString path;
    std::vector<test::DemoBox> boxes;
};

TEST_F(PdfToolsTest, QpdfFindsNoFault)
{
    // A clean document needs both an exit code of 0 and nothing written to stderr.
    ToolResult r = RunTool("qpdf", {"--check", path});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST_F(PdfToolsTest, FontsAreListedWithTheirKinds)
{
    ToolResult r = RunTool("pdffonts", {path});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList lines = r.out.split('\n');
    // Returns the whitespace-collapsed row whose first word is the font name, or an empty string,
    // so a missing font fails the startsWith check below.
    auto lineOf = [&](const QString &name) {
        for (const QString &l : lines)
            if (l.startsWith(name + ' '))
                return l.simplified();
        return QString();
    };
    // The pdffonts columns are name, type, encoding, emb, sub and uni, so Helvetica is expected to
    // be a standard font that is not embedded.
    EXPECT_TRUE(lineOf("Helvetica").startsWith("Helvetica Type 1 WinAnsi no no no")) << r.out.toStdString();
    // The Chinese fonts carry a subset of the installed face.
    int chinese = 0;
    for (const QString &l : lines)
        if (l.contains(QRegularExpression("^[A-Z]{6}\\+\\S+ +CID TrueType +Custom +yes +yes +yes ")))
            ++chinese;
    EXPECT_EQ(chinese, 2) << r.out.toStdString();   // "SimSun" and "SimHei"
}

TEST_F(PdfToolsTest, ImageCarriesItsSoftMask)
{
    ToolResult r = RunTool("pdfimages", {"-list", path});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList rows;
    // Only rows starting with a digit are kept, which drops the header and the dashed separator of
    // pdfimages -list.
    for (const QString &l : r.out.split('\n'))
        if (!l.trimmed().isEmpty() && l.trimmed()[0].isDigit())
            rows << l.simplified();
    // Drawn three times (twice on page 1, once on page 2), each with its mask.
    ASSERT_EQ(rows.size(), 6) << r.out.toStdString();
    // The first pair is the 200×200 RGB image with 3 components at 8 bits, followed by its
    // 1-component gray soft mask.
    EXPECT_TRUE(rows[0].contains(" image 200 200 rgb 3 8 ")) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].contains(" smask 200 200 gray 1 8 ")) << rows[1].toStdString();
}

TEST_F(PdfToolsTest, TextComesBackLatinAndChinese)
{
    ToolResult r = RunTool("pdftotext", {"-layout", path, "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Both sides are NFKC-normalised, so text that differs only in compatibility forms still
    // matches.
    QString text = r.out.normalized(QString::NormalizationForm_KC);
    for (const char *expected :
         {"Temperature profile report", "Peak 245.3 °C (zone 7)", "Underlined text", "工艺分析报表",
          "温度均匀性分析报表", "带下划线的中文", "Second page, default font"}) {
        QString e = QString::fromUtf8(expected).normalized(QString::NormalizationForm_KC);
        EXPECT_TRUE(text.contains(e)) << expected << "\n" << text.toStdString();
    }
}

TEST_F(PdfToolsTest, RendersWithoutComplaint)
{
    // At -r 72 each PDF point is one pixel, and the files are named from the "page" prefix, giving
    // page-1.png and page-2.png.
    ToolResult r = RunTool("pdftoppm", {"-r", "72", "-png", path, dir.filePath("page")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("page-1.png")));
    EXPECT_TRUE(QFile::exists(dir.filePath("page-2.png")));
}

TEST_F(PdfToolsTest, CompressedPagesReadTheSame)
{
    TPdfDoc doc;
    doc.CompressionMethod = TPdfCompressionMethod::cmFlateDecode;
    SetPdfTextLocale(1033);   // as the plain demo was made
    test::BuildDemoDocument(doc);
    SetPdfTextLocale(2052);
    const QString packed = dir.filePath("packed.pdf");
    doc.SaveToFile(packed);
    // Flate compression must make the file smaller and still pass qpdf, and its extracted text
    // must match the plain file byte for byte.
    EXPECT_LT(QFileInfo(packed).size(), QFileInfo(path).size());
    EXPECT_EQ(RunTool("qpdf", {"--check", packed}).exitCode, 0);
    ToolResult plain = RunTool("pdftotext", {path, "-"});
    ToolResult text = RunTool("pdftotext", {packed, "-"});
    EXPECT_TRUE(text.err.isEmpty()) << text.err.toStdString();
    EXPECT_EQ(text.out, plain.out);
}

TEST_F(PdfToolsTest, EveryWordStaysInsideItsBox)
{
    // Word boxes come with y growing downwards, so y is flipped against the page height. For
    // example, a word top of 100 becomes 496, which compares with the demo boxes whose y grows
    // upwards.
    const double pageHeight = 596, slack = 1.0;
    int words = 0;
    for (const pdftools::TWord &w : pdftools::WordsOf(path)) {
        const double x0 = w.box.left(), x1 = w.box.right();
        const double top = pageHeight - w.box.top(), bottom = pageHeight - w.box.bottom();
        const double cx = (x0 + x1) / 2, cy = (top + bottom) / 2;
        const test::DemoBox *home = nullptr;
        // Words cut off by a clipped box still come back from the text layer.
        for (const auto &b : boxes)
            if (cx >= b.Rect.Left && (cx <= b.Rect.Right || b.Clip) && cy <= b.Rect.Top && cy >= b.Rect.Bottom)
                home = &b;
        ASSERT_NE(home, nullptr) << w.text.toStdString();
        ++words;
        // A word in a clipped box only has to find its box; its extent is not checked.
        if (home->Clip)
            continue;
        EXPECT_GE(x0, home->Rect.Left - slack) << w.text.toStdString();
        EXPECT_LE(x1, home->Rect.Right + slack) << w.text.toStdString();
        EXPECT_LE(top, home->Rect.Top + slack) << w.text.toStdString();
        EXPECT_GE(bottom, home->Rect.Bottom - slack) << w.text.toStdString();
    }
    // Requiring more than 50 words keeps an empty extraction from passing vacuously.
    EXPECT_GT(words, 50);
}

} // namespace
