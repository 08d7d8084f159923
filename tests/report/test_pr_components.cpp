// Report components: the tree's rules, printing into a PDF document and
// drawing onto a bitmap.
#include "fixture_doc.h"
#include "pdf_tools.h"
#include "print_fixture.h"

#include "platform/qv_codepage.h"
#include "report/qv_pdfembedface.h"
#include "report/qv_prcontrols.h"
#include "report/qv_pritems.h"
#include "report/qv_prshapes.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>
#include <QTemporaryDir>

#include "test_util.h"

using namespace qv;
using testutil::MessageOf;

namespace {

// A page with one panel over its client area, printed into an open document.
class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The export tests' TearDown restores this same value after changing the interface
        // language. Every test here therefore starts with the same text locale for measuring and
        // printing.
        SetPdfTextLocale(2052);
        // The page is 842 by 596 points. The PDF's MediaBox takes these sizes. A PDF y coordinate
        // is 596 minus the page y, so page top 35 becomes PDF y 561 in the rectangle cases.
        page.SetBounds(0, 0, 842, 596);
        page.SetMarginLeft(15);
        // Only left and top are set here. The right and bottom margins keep the value that the
        // margin and alignment tests read back as 32.
        page.SetMarginTop(15);
        panel = PRCreate<TPRLayoutPanel>(&page);
        // The panel's corner sits at page (15, 15), so every item's page position is 15 plus its
        // panel position. For example, a label at panel x 100 prints at page x 115.
        panel->SetBounds(15, 15, 812, 566);
        // Print and Content read the canvas's current page, so a document must be open before any
        // test prints.
        report.OpenDocument();
    }
    std::string Print()
    {
        // Prints the page into the document opened in SetUp or by the test, then returns the
        // content of the page just produced.
        report.PrintPage(&page);
        return Content();
    }
    std::string Content()
    {
        // The cast assumes the page's "Contents" entry is a stream object. The raw operator text
        // is what the tests match against.
        TPdfCanvas *c = report.Canvas().PdfCanvas;
        return static_cast<TPdfStream *>(c->GetPage()->ValueByName("Contents"))->Stream();
    }
    // The content after the page's default font operator.
    std::string Drawn()
    {
        std::string s = Print();
        // If the content has no newline, find returns npos. Then npos + 1 wraps to 0 and the whole
        // content is returned.
        return s.substr(s.find('\n') + 1);
    }
    TPRPage page;
    TPRLayoutPanel *panel = nullptr;
    TPReport report;
};

TEST_F(ComponentTest, PageGetsItsOwnSizeAndEmptyLabelsPrintNothing)
{
    auto *label = PRCreate<TPRLabel>(panel);
    label->SetBounds(10, 10, 100, 14);
    // An empty string means the page's content holds only the default font line: a label with no
    // caption emits no operators at all.
    EXPECT_EQ(Drawn(), "");
    TPdfArray *box = report.Canvas().PdfCanvas->GetPage()->PdfArrayByName("MediaBox");
    // MediaBox is [x0 y0 x1 y1] with its origin at 0. So items 2 and 3 are the page's width and
    // height.
    EXPECT_EQ(static_cast<TPdfNumber *>(box->Items(2))->Value(), 842);
    EXPECT_EQ(static_cast<TPdfNumber *>(box->Items(3))->Value(), 596);

    QImage blank(200, 60, QImage::Format_RGB32);
    blank.fill(Qt::white);
    // QImage is implicitly shared. Painting on the copy detaches it, so blank stays the untouched
    // reference for the comparison.
    QImage drawn = blank;
    QPainter p(&drawn);
    label->DrawOnBitmap(p, 0, 0);
    p.end();
    EXPECT_EQ(drawn, blank);
}

TEST_F(ComponentTest, LabelPrintsItsTextStateAndBox)
{
    auto *label = PRCreate<TPRLabel>(panel);
    label->SetBounds(100, 20, 100, 14);
    label->Caption = QStringLiteral("ab");
    label->FontName = fnSimSun;
    // The colour keeps red in the low byte, so 255 prints as "1 0 0 rg". The rectangle case with
    // 0xFF0000 prints blue as "0 0 1 rg".
    label->SetFontColor(255);
    label->Alignment = taRightJustify;
    // SimSun: every GBK byte 500/1000 of the size, so "ab" is 12 points wide at 12.
    EXPECT_DOUBLE_EQ(label->GetTextWidth(), 12);
    const std::string s = Drawn();
    // The font and colour operators come before the text object, and size 12 is the label's
    // default.
    EXPECT_NE(s.find("/F1 12 Tf\n1 0 0 rg\n"), std::string::npos) << s;
    // Page coordinates (115, 35) of the box, right aligned: 115 + 100 - 12, 596 - 35 - 10.2.
    EXPECT_NE(s.find("BT\n203 550.8 Td\n(ab) Tj\nET\n"), std::string::npos) << s;
}

TEST_F(ComponentTest, JustifiedLabelSpreadsTheBlanks)
{
    auto *label = PRCreate<TPRLabel>(panel);
    label->SetBounds(0, 0, 100, 20);
    label->FontName = fnSimSun;
    label->FontSize = 16;   // five bytes of 8 points: 40 points
    // The two trailing blanks are not measured. Only "a b c" counts, as the 40-point comment says.
    label->Caption = QStringLiteral("a b c  ");
    label->AlignJustified = true;
    // The 100-point box minus 40 points of text leaves 60 points. That space is shared by the two
    // inner blanks: 60 / 2 = 30 of word spacing. The trailing blanks take none.
    EXPECT_NE(Drawn().find("30 Tw\n"), std::string::npos);
}

TEST_F(ComponentTest, MarginsRefuseHalfTheWidthAndNegativeValues)
{
    // 421 is half of 842, and it is refused while 420 is accepted, so a margin must stay below
    // half the page width. Refusals raise nothing: the old value simply stays.
    page.SetMarginLeft(421);
    page.SetMarginRight(-1);
    page.SetMarginTop(500);   // checked against the width, not the height
    EXPECT_EQ(page.MarginLeft(), 15);
    // The refused -1 leaves the right margin at its default of 32.
    EXPECT_EQ(page.MarginRight(), 32);
    EXPECT_EQ(page.MarginTop(), 15);
    page.SetMarginLeft(420);
    EXPECT_EQ(page.MarginLeft(), 420);
}

TEST_F(ComponentTest, AlignedPanelFillsTheClientArea)
{
    auto *client = PRCreate<TPRLayoutPanel>(&page);
    client->SetAlign(alClient);
    // An alClient panel spans the page's client area: from the left and top margins of 15 to the
    // width and height minus the right and bottom margins of 32.
    EXPECT_EQ(client->BoundsRect(), (TRect{15, 15, 842 - 32, 596 - 32}));
    page.SetMarginRight(20);
    // Changing a margin lays the aligned panel out again at once: 842 - 15 - 20 = 807.
    EXPECT_EQ(client->Width(), 842 - 15 - 20);
}

TEST_F(ComponentTest, GridPanelPrintsItsCellInEveryCellRowByRow)
{
    auto *grid = PRCreate<TPRGridPanel>(panel);
    grid->SetBounds(0, 0, 300, 100);
    // A 300 by 100 grid of 3 columns and 2 rows gives cells of 100 by 50.
    grid->SetColCount(3);
    grid->SetRowCount(2);
    auto *label = PRCreate<TPRLabel>(grid);
    // Children created on the grid land on its single child panel. That panel is what gets printed
    // once in every cell.
    EXPECT_EQ(label->Parent(), grid->ChildPanel());
    label->Caption = QStringLiteral("x");
    std::vector<std::pair<int, int>> order;
    std::vector<TRect> cells;
    // The hook is called before each cell's print, with the cell's column, its row and its page
    // rectangle, so the test can record the order.
    grid->BeforePrintChild = [&](TPRGridPanel *, TPRCanvas &, int col, int row, const TRect &r) {
        order.emplace_back(col, row);
        cells.push_back(r);
    };
    const std::string s = Drawn();
    const std::vector<std::pair<int, int>> expected{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    EXPECT_EQ(order, expected);
    int shown = 0;
    for (size_t p = s.find("(x) Tj"); p != std::string::npos; p = s.find("(x) Tj", p + 1))
        ++shown;
    // One label in one child panel gives six printed captions, one per cell.
    EXPECT_EQ(shown, 6);
    // Cell (1, 1) is the fifth in row order. Its page rectangle is the panel offset 15 plus one
    // cell across (100) and one down (50), extending one more cell each way.
    EXPECT_EQ(cells[4], (TRect{15 + 100, 15 + 50, 15 + 200, 15 + 100}));
    grid->PrintDirection = pdVert;
    order.clear();
    report.PrintPage(&page);
    // Vertical direction walks down a column first, so the second cell printed is column 0, row 1.
    EXPECT_EQ(order[1], (std::pair<int, int>{0, 1}));
}

TEST_F(ComponentTest, CountsAndParentsAreRefusedWithTheirMessages)
{
    auto *grid = PRCreate<TPRGridPanel>(panel);
    grid->SetBounds(0, 0, 100, 100);
    // The setters throw with these messages rather than silently keeping the value, as the margin
    // setters do.
    EXPECT_EQ(MessageOf<std::exception>([&] { grid->SetColCount(0); }), "invalid colcount");
    EXPECT_EQ(MessageOf<std::exception>([&] { grid->SetRowCount(11); }), "invalid rowcount=11");
    // The refused 11 leaves the row count at 1. With one row, the child panel keeps the grid's
    // full height of 100.
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->ChildPanel()->Height(), 100);

    TPRLabel label;
    TPRPage other;
    TPRLayoutPanel loose;
    EXPECT_EQ(MessageOf<std::exception>([&] { label.SetParent(&page); }), "this component must set on TPRPanel");
    EXPECT_EQ(MessageOf<std::exception>([&] { loose.SetParent(&label); }), "TPRPage can not set on TPRLabel");
    EXPECT_EQ(MessageOf<std::exception>([&] { other.SetParent(panel); }), "TPRPage can not set on TPRLayoutPanel");
    // A refused SetParent leaves the component without a parent.
    EXPECT_EQ(label.Parent(), nullptr);
    // A cell panel of its own goes where any panel goes.
    auto *cell = PRCreate<TPRChildPanel>(&page);
    EXPECT_EQ(cell->Parent(), &page);
    // Setting a panel onto a grid does not make it a sibling of the grid's cell panel. It is
    // placed inside that cell panel, whose parent stays the grid.
    cell->SetParent(grid);
    EXPECT_EQ(cell->Parent(), grid->ChildPanel());
    EXPECT_EQ(grid->ChildPanel()->Parent(), grid);
    // The cell panel keeps the same refusal as any panel when placed on a label.
    EXPECT_EQ(MessageOf<std::exception>([&] { cell->SetParent(&label); }), "TPRPage can not set on TPRLabel");
}

TEST_F(ComponentTest, ReportRefusesChangesWhileOpenAndFinishingWithoutDocument)
{
    // Each document setting paired with the message it throws while a document is open. The
    // message for SetKeywords is spelled "SetKeyWords".
    const std::pair<std::function<void()>, const char *> open[] = {
        {[&] { report.SetAuthor("a"); }, "SetAuthor --invalid operation."},
        {[&] { report.SetCreationDate(1); }, "SetCreationDate --invalid operation."},
        {[&] { report.SetKeywords("k"); }, "SetKeyWords --invalid operation."},
        {[&] { report.SetTitle("t"); }, "SetTitle --invalid operation."},
        {[&] { report.SetPageMode(TPdfPageMode::pmUseThumbs); }, "SetPageMode --invalid operation."},
        {[&] { report.SetUseOutlines(true); }, "SetUseOutlines --invalid operation."},
        {[&] { report.SetViewerPreference(vpFitWindow); }, "SetViewerPreference --invalid operation."},
    };
    // Each call must throw EPdfInvalidOperation, not merely some exception.
    for (const auto &[call, message] : open)
        EXPECT_EQ(MessageOf<EPdfInvalidOperation>(call), message);
    report.CompressionMethod = TPdfCompressionMethod::cmFlateDecode;   // always allowed
    // After abandoning, no document is left. FinishDocument then throws EInvalidOperation instead
    // of writing a file.
    report.AbandonDocument();
    EXPECT_EQ(MessageOf<EInvalidOperation>([&] { report.FinishDocument(); }), "document is null..");
    report.SetNonFullScreenPageMode(TPdfPageMode::pmFullScreen);
    // Full screen cannot be the mode used outside full screen. The setter ignores it, and the
    // default pmUseNone remains.
    EXPECT_EQ(report.NonFullScreenPageMode(), TPdfPageMode::pmUseNone);
}

TEST_F(ComponentTest, FontColoursAboveTheColourRangeAreRefusedSystemColoursPrintBlack)
{
    TPRLabel label;
    // The refusal comes from SetFontColor itself, so a label without a parent or document can be
    // used.
    EXPECT_EQ(MessageOf<EPdfInvalidValue>([&] { label.SetFontColor(clNone); }),
              "the color you selected is not allowed.");
    EXPECT_EQ(MessageOf<EPdfInvalidValue>([&] { label.SetFontColor(clDefault); }),
              "the color you selected is not allowed.");
    auto *system = PRCreate<TPRLabel>(panel);
    system->SetFontColor(int32_t(0x80000008));   // clWindowText
    system->Caption = QStringLiteral("s");
    // A system colour is not turned into its screen value. It prints as black.
    EXPECT_NE(Drawn().find("0 0 0 rg\n"), std::string::npos);
}

TEST_F(ComponentTest, RectanglesPrintOutlinesLinesOrNothing)
{
    struct Case {
        TRect bounds;
        int32_t line, fill;
        TPRPenStyle style;
        const char *expected;
    };
    const Case cases[] = {
        // Outline of a 10 x 5 box at page (25, 35): right and bottom one point in.
        {{10, 20, 20, 25}, 0, clNone, TPRPenStyle::psSolid,
         "[] 0 d\n25 561 m\n34 561 l\n34 557 l\n25 557 l\n0 0 0 RG\n0 w\ns\n"},
        {{10, 20, 20, 21}, 0, clNone, TPRPenStyle::psDash, "[16 8 ] 0 d\n25 561 m\n34 561 l\n0 0 0 RG\n0 w\nS\nn\n"},
        {{10, 20, 20, 25}, clNone, clNone, TPRPenStyle::psSolid, "[] 0 d\n25 561 m\n34 561 l\n34 557 l\n25 557 l\nn\n"},
        {{10, 20, 20, 25}, clNone, 0xFF0000, TPRPenStyle::psDot,
         "[3 ] 0 d\n25 561 m\n34 561 l\n34 557 l\n25 557 l\n0 0 1 rg\nh\nf\n"},
        {{10, 20, 11, 21}, 0, 0, TPRPenStyle::psSolid, ""},
        {{10, 20, 20, 21}, clNone, 0, TPRPenStyle::psSolid, ""},
    };
    for (const Case &c : cases) {
        // Each case opens a fresh document and deletes its rectangle at the end. This way each
        // Drawn holds only that case's rectangle.
        report.OpenDocument();
        auto *rect = PRCreate<TPRRect>(panel);
        rect->SetBounds(c.bounds.Left, c.bounds.Top, c.bounds.Width(), c.bounds.Height());
        rect->LineColor = c.line;
        rect->FillColor = c.fill;
        rect->LineStyle = c.style;
        EXPECT_EQ(Drawn(), c.expected);
        delete rect;
    }
}

TEST_F(ComponentTest, SecondGradientAndEllipse)
{
    auto *rect = PRCreate<TPRRect>(panel);
    rect->SetBounds(0, 0, 40, 20);
    // Gradient patterns are numbered in print order: Grad1 for this rectangle, Grad2 for the next.
    rect->FillColor = 0xFF;
    rect->GradientColor = 0xFF0000;
    auto *second = PRCreate<TPRRect>(panel);
    second->SetBounds(50, 0, 40, 20);
    // The second rectangle has a gradient but no fill colour set. It still fills with its pattern.
    second->GradientColor = 0xFF00;
    second->GradientDirection = gdHorizontal;
    second->LineColor = clNone;
    auto *ellipse = PRCreate<TPREllipse>(panel);
    ellipse->SetBounds(0, 30, 21, 11);
    const std::string s = Drawn();
    EXPECT_NE(s.find("/Pattern cs\n/Grad1 scn\n"), std::string::npos) << s;
    // The second rectangle's path starts at page x 15 + 50 = 65, at its top y of 596 - 15 = 581.
    EXPECT_NE(s.find("/Pattern cs\n/Grad2 scn\n65 581 m\n"), std::string::npos) << s;
    EXPECT_NE(s.find("h\nf\n"), std::string::npos) << s;   // the second has no line
    // The ellipse from (15, 551) 20 wide and 10 down.
    EXPECT_NE(s.find("15 546 m\n15 548.75 "), std::string::npos) << s;
}

TEST_F(ComponentTest, ImagesAreNamedByComponentOrNumbered)
{
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    auto *shared = PRCreate<TPRImage>(panel);
    shared->Name = QStringLiteral("Logo");
    // Images left shared under the same name share one image object named after the component.
    shared->Picture = picture;
    auto *again = PRCreate<TPRImage>(panel);
    again->Name = QStringLiteral("Logo");
    again->Picture = picture;
    auto *own = PRCreate<TPRImage>(panel);
    own->Name = QStringLiteral("Chart");
    // An unshared image gets a fresh numbered name after its component name each time its page
    // prints.
    own->SharedImage = false;
    own->Picture = picture;
    own->SetBounds(0, 100, 100, 50);
    const std::string s = Print();
    TPdfDoc *doc = report.Canvas().PdfCanvas->GetDoc();
    // A shared image's XObject is found under the component name itself.
    EXPECT_NE(doc->FindXObject("Logo"), nullptr);
    int logos = 0;
    for (size_t p = s.find("/Logo Do"); p != std::string::npos; p = s.find("/Logo Do", p + 1))
        ++logos;
    EXPECT_EQ(logos, 2);   // one image object drawn twice
    report.PrintPage(&page);   // the unshared one again: another number
    int charts = 0;
    // The numbered names are not exposed, so every number up to 65534 is probed.
    for (int i = 0; i < 65535; ++i)
        charts += doc->FindXObject(QStringLiteral("Chart%1").arg(i)) != nullptr;
    // Two prints of the page give the unshared image two numbers.
    EXPECT_EQ(charts, 2);
    // Stretched to the item, its top-left at the item's.
    EXPECT_NE(s.find("q\n100 0 0 50 15 431 cm\n/Chart"), std::string::npos) << s;
}

TEST_F(ComponentTest, SamePixelsOnEveryPageAreOneImageObjectUnderEachName)
{
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(3, 3, qRgba(255, 0, 0, 255));
    auto *image = PRCreate<TPRImage>(panel);
    // With no name and sharing off, each page's image name is just a number.
    image->SharedImage = false;
    image->Picture = picture;
    // The same pixels in a picture of its own, and one pixel changed.
    auto *twin = PRCreate<TPRImage>(panel);
    twin->Name = QStringLiteral("Twin");
    twin->Picture = picture.copy();
    auto *other = PRCreate<TPRImage>(panel);
    other->Name = QStringLiteral("Other");
    other->Picture = picture.copy();
    other->Picture.setPixel(4, 3, qRgba(0, 0, 255, 255));
    // Different cache keys show that reuse is decided by equal pixels, not by the two QImages
    // sharing data.
    ASSERT_NE(twin->Picture.cacheKey(), picture.cacheKey());
    report.PrintPage(&page);
    report.PrintPage(&page);
    TPdfDoc *doc = report.Canvas().PdfCanvas->GetDoc();
    std::vector<TPdfStream *> numbered;
    for (int i = 0; i < 65535; ++i)
        if (TPdfStream *s = doc->FindXObject(QString::number(i)))
            numbered.push_back(s);
    // One numbered name per printed page.
    ASSERT_EQ(numbered.size(), 2u);   // a name per page, as before
    TPdfStream *first = numbered[0];
    // Equal pixels on both pages resolve to the same stream object.
    EXPECT_EQ(numbered[1], first);
    EXPECT_EQ(doc->FindXObject("Twin"), first);
    ASSERT_NE(doc->FindXObject("Other"), nullptr);
    // One changed pixel is enough for Other to get an object of its own.
    EXPECT_NE(doc->FindXObject("Other"), first);

    TPdfOutput file;
    doc->SaveToStream(file);
    // Two pictures with their soft masks: four image objects in the file.
    int images = 0;
    for (size_t p = file.find("/Subtype /Image"); p != std::string::npos; p = file.find("/Subtype /Image", p + 1))
        ++images;
    // The transparent ARGB pictures each carry a soft mask image. Two distinct pixel sets
    // therefore give four image objects in total.
    EXPECT_EQ(images, 4);
    // Each page's resources refer to the one object under their own name.
    const std::string ref = " " + std::to_string(first->ObjectNumber()) + " 0 R";
    int refs = 0;
    for (size_t p = file.find(ref); p != std::string::npos; p = file.find(ref, p + 1))
        ++refs;
    // The shared object is referenced four times: on each of the two pages, once under the page's
    // number and once as Twin.
    EXPECT_EQ(refs, 4) << file;   // two pages, each its number and "Twin"
}

TEST(PRFontTable, PdfNamesScreenFontsAndSizes)
{
    struct Case {
        TPRFontName font;
        const char *regular, *boldItalic, *screen;
        int charset;
    };
    const Case cases[] = {
        {fnFixedWidth, "FixedWidth", "FixedWidth-BoldItalic", "Courier New", 0},
        {fnArial, "Arial", "Arial-BoldItalic", "Arial", 0},
        {fnTimesRoman, "Times-Roman", "Times-BoldItalic", "TimesNewRoman", 0},
        {fnSimSun, "SimSun", "SimSun,BoldItalic", "宋体", 134},
        {fnSimHei, "SimHei", "SimHei,BoldItalic", "黑体", 134},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PRPdfFontName(c.font, false, false), c.regular);
        EXPECT_EQ(PRPdfFontName(c.font, true, true), c.boldItalic);
        EXPECT_EQ(PRScreenFontName(c.font), QString::fromUtf8(c.screen));
        EXPECT_EQ(PRScreenCharset(c.font), c.charset);
        // The Chinese fonts are drawn in the face the PDF embeds.
        const QStringList families = PRScreenFontFamilies(c.font);
        // Chinese fonts (charset 134) draw first in the embedded face. The other fonts draw first
        // in their own screen face. Every list keeps the screen name as a fallback.
        EXPECT_EQ(families.front(), c.charset == 134 ? PdfEmbedFace()->Family() : QString::fromUtf8(c.screen));
        EXPECT_TRUE(families.contains(QString::fromUtf8(c.screen)));
    }
    EXPECT_EQ(PRPdfFontName(fnArial, true, false), "Arial-Bold");
    EXPECT_EQ(PRPdfFontName(fnTimesRoman, false, true), "Times-Italic");
    // round(size x 0.75) points, halves to even, at 96 pixels per inch.
    const std::pair<float, int> sizes[] = {{12, 12}, {10, 11}, {14, 13}, {8, 8}};
    for (const auto &[size, pixels] : sizes) {
        TPRLabel label;
        label.FontSize = size;
        label.FontBold = true;
        EXPECT_EQ(label.ScreenFont().pixelSize(), pixels) << size;
        EXPECT_TRUE(label.ScreenFont().bold());
    }
}

TEST_F(ComponentTest, LatinLettersOfTheChineseFontStayInTheirHalfWidthCells)
{
    // 48 points in the PDF: eight single-byte characters of six points.
    auto *label = PRCreate<TPRLabel>(panel);
    label->SetBounds(100, 50, 200, 14);
    label->Caption = QStringLiteral("WWWWMMMM");
    label->FontName = fnSimSun;
    // At size 12, SimSun gives each single-byte character half the size, 6 points: 8 × 6 = 48.
    ASSERT_DOUBLE_EQ(label->GetTextWidth(), 48);
    QImage img(400, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    label->DrawOnBitmap(p, 20, 20);
    p.end();
    int right = -1;
    for (int y = 10; y < 50; ++y)
        for (int x = 0; x < 400; ++x)
            if (qGray(img.pixel(x, y)) < 160)
                right = std::max(right, x);
    // Past 40, the last M does reach its own cell. Within 48, the wide W and M glyphs do not spill
    // past the eight cells, at one pixel per point.
    EXPECT_GT(right, 20 + 40);
    EXPECT_LE(right, 20 + 48);
}

// Where a rectangle of a picture is dark.
struct TInk {
    // -1 on every side means no dark pixel was found.
    int left = -1, right = -1, top = -1, bottom = -1;
};

TInk InkIn(const QImage &image, const QRect &area)
{
    TInk ink;
    // The area is clipped to the image, so a column reaching past its edge is safe to scan.
    const QRect r = area.intersected(image.rect());
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 160) {
                // Columns are scanned left to right, so the first dark x is the left edge and the
                // last dark x is the right edge. Top and bottom need min and max across columns.
                ink.left = ink.left < 0 ? x : ink.left;
                ink.right = x;
                ink.top = ink.top < 0 ? y : std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// The screen draws the face the PDF embeds and, as the PDF does, narrows a
// glyph wider than its cell into it and centres a narrower half-width one:
// a proportional face's "m" and "i" stand in their cells as "o" does. Every
// glyph's ink, narrowed or not, lies where the PDF drawn at a pixel a point
// has it: as wide, as high and as low.
TEST_F(ComponentTest, ScreenGlyphsOfTheChineseFontStandInTheirCellsAsInThePdf)
{
    const QString microHei = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    test::TInstalledFacesAtEnd installed;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString caption = QStringLiteral("Bottom-center im 温度");
    auto *label = PRCreate<TPRLabel>(panel);
    label->SetBounds(0, 0, 800, 60);
    label->Caption = caption;
    label->FontName = fnSimSun;
    label->FontSize = 40;
    // The label's corner on the bitmap, and how far that lies from its corner on the page.
    const QPoint screenAt(20, 20), shift = screenAt - QPoint(15, 15);
    // Pass 0 uses the default embedded face. Pass 1 embeds a proportional face from a system font
    // file, so both the screen and the PDF switch to it.
    for (int proportional : {0, 1}) {
        if (proportional)
            SetPdfEmbedFaceFiles({{microHei, 0}});
        else
            ResetPdfEmbedFace();
        // The screen font must resolve to the same family the PDF embeds, or the ink comparison
        // would compare different glyphs.
        EXPECT_EQ(QFontInfo(label->ScreenFont()).family(), PdfEmbedFace()->Family());
        QImage img(900, 100, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        label->DrawOnBitmap(p, screenAt.x(), screenAt.y());
        p.end();
        img.save(printfixture::ArtifactDir() + QStringLiteral("/label_cells_%1.png").arg(proportional));
        report.FileName = dir.filePath(QStringLiteral("label_cells_%1.pdf").arg(proportional));
        report.OpenDocument();
        report.PrintPage(&page);
        report.FinishDocument();
        // Rendered at 72 dpi, one PDF point is one pixel. The last argument is the file name
        // without ".pdf".
        const QImage pdf = pdftools::RenderPage(pdftools::TReader::Poppler, report.FileName, 1, 72,
                                                report.FileName.chopped(4));
        ASSERT_FALSE(pdf.isNull());
        double x = screenAt.x();
        for (QChar ch : caption) {
            // At size 40, each GBK byte takes 20 points. A Latin letter is one byte (20) and a
            // Chinese character is two bytes (40).
            const double cell = 20.0 * double(ToCodePage(QString(ch), CP_GBK).size());
            // The right edge is rounded, then reduced by one, so neighbouring columns never share
            // a pixel.
            const QRect column(QPoint(int(std::lround(x)), 0),
                               QPoint(int(std::lround(x + cell)) - 1, img.height() - 1));
            // The label sits at (20, 20) on the bitmap and at page (15, 15) in the PDF. The PDF
            // column is therefore moved back by (5, 5).
            const TInk screen = InkIn(img, column), printed = InkIn(pdf, column.translated(-shift));
            const std::string what = std::to_string(proportional) + ": " + QString(ch).toStdString();
            // A glyph too wide spills into the next cell, whose ink then
            // stands off its middle.
            if (ch != ' ' && cell < 30) {
                EXPECT_NEAR((screen.left + screen.right + 1) / 2.0, x + cell / 2, cell * 0.2) << what;
            }
            if (ch != ' ') {
                // A one-pixel tolerance on each side allows for rounding between the screen and
                // the PDF renderer.
                EXPECT_NEAR(screen.left, printed.left + shift.x(), 1) << what;
                EXPECT_NEAR(screen.right, printed.right + shift.x(), 1) << what;
                EXPECT_NEAR(screen.top, printed.top + shift.y(), 1) << what;
                EXPECT_NEAR(screen.bottom, printed.bottom + shift.y(), 1) << what;
            }
            x += cell;
        }
    }
}

TEST_F(ComponentTest, BitmapDrawsPageFramesAndItemsAtTheOffset)
{
    auto *rect = PRCreate<TPRRect>(panel);
    rect->SetBounds(10, 20, 30, 10);
    auto *label = PRCreate<TPRLabel>(panel);
    label->SetBounds(100, 50, 60, 14);
    label->Caption = QStringLiteral("工艺");
    label->FontName = fnSimSun;
    label->SetFontColor(255);
    QImage img(900, 650, QImage::Format_RGB32);
    img.fill(Qt::gray);
    QPainter p(&img);
    page.DrawOnBitmap(p, 7, 9);
    p.end();
    EXPECT_EQ(img.pixel(6, 9), QColor(Qt::gray).rgb());       // outside the page
    // The page frame is drawn at the offset, and the page is white inside it.
    EXPECT_EQ(img.pixel(7, 9), qRgb(0, 0, 0));                // page border
    EXPECT_EQ(img.pixel(8, 10), qRgb(255, 255, 255));
    // The frame's corners: page offset + panel + item; right and bottom one pixel in.
    const int x = 7 + 15 + 10, y = 9 + 15 + 20;
    EXPECT_EQ(img.pixel(x, y), qRgb(0, 0, 0));
    // The frame of a 30 by 10 rectangle ends 29 and 9 pixels in. The pixels one further out are
    // already white.
    EXPECT_EQ(img.pixel(x + 29, y + 9), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(x + 30, y + 10), qRgb(255, 255, 255));
    // The middle stays white because a rectangle has no fill by default.
    EXPECT_EQ(img.pixel(x + 15, y + 5), qRgb(255, 255, 255));
    // Red ink of the two characters within their 24 points from the label's left.
    int red = 0, minX = 9999, maxX = -1;
    for (int yy = 9 + 15 + 50; yy < 9 + 15 + 64; ++yy)
        for (int xx = 7 + 15 + 100; xx < 7 + 15 + 160; ++xx) {
            QColor c = img.pixelColor(xx, yy);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                ++red;
                minX = std::min(minX, xx);
                maxX = std::max(maxX, xx);
            }
        }
    EXPECT_GT(red, 20);
    EXPECT_GE(minX, 7 + 15 + 100);
    // Two Chinese characters at size 12 are 24 points wide. One more pixel is allowed for
    // antialiasing.
    EXPECT_LE(maxX, 7 + 15 + 100 + 25);
}

TEST_F(ComponentTest, GridsBoundariesAndMarginsShowOnScreenOnly)
{
    page.ShowGrid = true;
    page.ShowMarginBorder = true;
    panel->ShowGrid = true;
    auto *rect = PRCreate<TPRRect>(panel);
    rect->SetBounds(300, 200, 40, 20);
    rect->LineColor = clNone;
    rect->DrawBoundary = true;
    auto *ellipse = PRCreate<TPREllipse>(panel);
    ellipse->SetBounds(400, 200, 40, 20);
    ellipse->FillColor = 0xFF00;
    // Counts pixels exactly equal to a colour, so antialiased edges are not counted.
    auto count = [](const QImage &img, QColor c) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == c;
        return n;
    };
    QImage screen(842, 596, QImage::Format_RGB32), bitmap = screen;
    QPainter s(&screen), b(&bitmap);
    // PaintOnScreen adds the page grid, the margin border, the panel grid and the item boundaries
    // that DrawOnBitmap leaves out.
    page.PaintOnScreen(s, 0, 0);
    page.DrawOnBitmap(b, 0, 0);
    s.end();
    b.end();
    EXPECT_GT(count(screen, QColor(192, 192, 192)), 1000);   // half-centimetre grid
    EXPECT_GT(count(screen, QColor(0, 128, 0)), 500);        // the panel's frame
    EXPECT_GT(count(screen, QColor(0, 0, 128)), 30);         // the item's boundary
    EXPECT_GT(count(screen, QColor(0, 255, 0)), 300);        // the ellipse
    for (QColor c : {QColor(192, 192, 192), QColor(0, 128, 0), QColor(0, 0, 128), QColor(0, 255, 0)})
        EXPECT_EQ(count(bitmap, c), 0);
    // The panel frame's green (0, 128, 0) would print as "0 0.5 0". Its absence shows the frame
    // stays off the PDF.
    EXPECT_EQ(Drawn().find("0 0.5 0"), std::string::npos);
}

TEST_F(ComponentTest, TextWrapsAndStopsAtTheSameLinesOnBitmapAndPdf)
{
    auto *text = PRCreate<TPRText>(panel);
    text->SetBounds(0, 0, 143, 42);
    text->FontName = fnSimSun;
    text->Lines = QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四")};
    const std::string s = Drawn();
    // Three lines fit 42 points at a leading of 14; the fourth is left out.
    EXPECT_NE(s.find("14 TL\n"), std::string::npos);
    int lines = 0;
    for (size_t p = s.find(") Tj"); p != std::string::npos; p = s.find(") Tj", p + 1))
        ++lines;
    // Each printed line is one "Tj". Three lines shows the PDF stops where the box height runs
    // out.
    EXPECT_EQ(lines, 3) << s;
    QImage img(200, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    text->DrawOnBitmap(p, 0, 0);
    p.end();
    auto inkRows = [&](int from, int to) {
        int n = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < 30; ++x)
                n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(inkRows(0, 14), 0);
    EXPECT_GT(inkRows(28, 42), 0);
    // Nothing below 42 shows that the bitmap drops the fourth line just as the PDF does.
    EXPECT_EQ(inkRows(42, 80), 0);
}

} // namespace
