// The drawing canvas: operators, text state, measuring, text boxes and shapes.
#include "report/qv_pdfcanvas.h"
#include "report/qv_pdfdoc.h"
#include "report/qv_pdffonts.h"

#include <gtest/gtest.h>

#include <QStringList>
#include "test_util.h"

using namespace qv;

using testutil::MessageOf;

namespace {


// A one-page document whose content stream starts empty, so each test compares only the operators
// it writes.
class PdfCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set in both SetUp and TearDown so a test that switches the locale cannot change the
        // encoding later tests see.
        SetPdfTextLocale(2052);
        doc.StartDocument();
        doc.AddPage();
        c = doc.GetCanvas();
        Content().clear();   // drop the default font operator
    }
    void TearDown() override { SetPdfTextLocale(2052); }
    TPdfOutput &Content()
    {
        // Returns the page's live content stream by reference, so clear() here edits what the
        // canvas writes to.
        return static_cast<TPdfStream *>(c->GetPage()->ValueByName("Contents"))->Stream();
    }
    int Count(const std::string &what)
    {
        int n = 0;
        // Searching again from p + 1 counts overlapping matches too.
        for (size_t p = Content().find(what); p != std::string::npos; p = Content().find(what, p + 1))
            ++n;
        return n;
    }
    TPdfDoc doc;
    TPdfCanvas *c = nullptr;
};

TEST_F(PdfCanvasTest, TextStateWritesOnlyChangesAndRefusesBadValues)
{
    // 0 is already the current word space, so nothing is written.
    c->SetWordSpace(0);
    EXPECT_EQ(Content(), "");
    c->SetWordSpace(2.5);
    c->SetCharSpace(1.5);
    c->SetLeading(12);
    EXPECT_EQ(Content(), "2.5 Tw\n1.5 Tc\n12 TL\n");
    struct Case {
        std::function<void()> call;
        const char *message;
    };
    TPdfCanvasAttribute &a = c->Attribute();
    const Case bad[] = {
        {[&] { c->SetWordSpace(-1); }, "SetWordSpace --invalid word space"},
        {[&] { c->SetCharSpace(-31); }, "SetCharSpace --invalid char space"},
        {[&] { c->SelectFont("Arial", 301); }, "SetCharSpace --invalid font size"},
        {[&] { a.SetHorizontalScaling(9); }, "SetHorizontalScaling --invalid font size"},
        {[&] { c->SetLeading(300.5); }, "SetLeading --invalid font size"},
    };
    // Each bad call must throw EPdfInvalidValue with exactly this text.
    for (const Case &b : bad)
        EXPECT_EQ(MessageOf<EPdfInvalidValue>(b.call), b.message);
    // The refused values left the state as it was: word space still 2.5, font size still the
    // default 10, and no operator added.
    EXPECT_EQ(a.WordSpace(), 2.5f);
    EXPECT_EQ(a.FontSize(), 10.0f);
    EXPECT_EQ(Content(), "2.5 Tw\n1.5 Tc\n12 TL\n");
}

TEST_F(PdfCanvasTest, MeasuresWithTheFontMetrics)
{
    // Default font at 10 points: advances 667, 556 and 278 thousandths give 6.67, 5.56 and 2.78.
    EXPECT_DOUBLE_EQ(c->MeasureTextWidth("Aa "), 6.67 + 5.56 + 2.78);
    c->SetCharSpace(1);
    c->SetWordSpace(2);
    // "a b": three advances with character space, the blank also with word space, minus one.
    EXPECT_NEAR(c->MeasureTextWidth("a b"), 5.56 * 2 + 2.78 + 3 + 2 - 1, 1e-9);
    c->SetCharSpace(0);
    c->SetWordSpace(0);
    c->SelectFont("SimSun", 10);
    // Three 10-point ideographs plus a 5-point blank give 35.
    EXPECT_DOUBLE_EQ(c->MeasureTextWidth(QString::fromUtf8("温度计 ")), 35);
    // At 5 points a byte, 12 points holds two bytes, 10 points, the first ideograph; a third byte
    // would reach 15.
    EXPECT_EQ(c->CountFittingChars(QString::fromUtf8("温度计"), 12), 2);
}

TEST_F(PdfCanvasTest, ChineseFontsAlwaysGetGbkWhateverTheInterfaceLanguage)
{
    // Under 1033 the SimSun text is still encoded as under 2052; only the Arial degree sign
    // changes, one byte under 1033 and two under 2052.
    SetPdfTextLocale(1033);
    c->SelectFont("SimSun", 10);
    c->ShowText(QString::fromUtf8("温度"));
    c->SelectFont("Arial", 10);
    c->ShowText(QString::fromUtf8("°C"));
    SetPdfTextLocale(2052);
    c->ShowText(QString::fromUtf8("°C"));
    // The third ShowText writes no Tf, since the font has not changed since the second.
    EXPECT_EQ(Content(), "/F1 10 Tf\n(\xCE\xC2\xB6\xC8) Tj\n/F0 10 Tf\n(\xB0""C) Tj\n(\xA1\xE3""C) Tj\n");
}

TEST_F(PdfCanvasTest, AlignsAndClipsTextInABox)
{
    // FixedWidth at 10 points makes each character 6 points wide.
    c->SelectFont("FixedWidth", 10);
    c->SetCharSpace(28.4f);   // "WW" is 6 + 28.4 + 6 = 40.4 points wide
    Content().clear();
    // The box runs from x 10 to 110 and from y 100 down to 80; both alignments put the baseline at
    // 91.5.
    c->DrawTextInBox({10, 100, 110, 80}, "WW", paRightJustify, false);
    EXPECT_EQ(Content(), "BT\n70 91.5 Td\n(WW) Tj\nET\n");
    Content().clear();
    // With clip the box becomes a clipping path inside q and Q, so the clip ends with the text.
    c->DrawTextInBox({10, 100, 110, 80}, "WW", paCenter, true);
    EXPECT_EQ(Content(), "q\n10 100 m\n10 80 l\n110 80 l\n110 100 l\nh\nW\nn\n"
                         "BT\n40 91.5 Td\n(WW) Tj\nET\nQ\n");
}

TEST_F(PdfCanvasTest, UnderlinesWithTheFontsPositionAndThickness)
{
    c->Attribute().SetUnderline(true);
    c->DrawTextInBox({0, 100, 100, 80}, "a", paLeftJustify, false);
    // The underline is a filled rectangle after ET, as wide as "a" (5.56), 0.5 thick, just below
    // the 91.5 baseline.
    EXPECT_EQ(Content(), "BT\n0 91.5 Td\n(a) Tj\nET\n0 89.99 5.56 0.5 re\nf\n");
}

TEST_F(PdfCanvasTest, WrapsAtBlanksAndLineBreaks)
{
    c->SetLeading(12);
    Content().clear();
    // "aaa " is 19.46 points, so a second word would pass 30 and each word takes a line; the
    // "\r\n" breaks before "d" whatever the width.
    c->DrawWrappedText({0, 100, 30, 0}, "aaa bbb ccc\r\nd", true);
    EXPECT_EQ(Content(), "BT\n0 91.5 Td\n(aaa ) Tj\nT*\n(bbb ) Tj\nT*\n(ccc) Tj\nT*\n(d) Tj\nET\n");
}

TEST_F(PdfCanvasTest, WrappedTextOutOfHeightStillClosesItsTextObject)
{
    c->SetLeading(12);
    Content().clear();
    // The second baseline, 79.5, would lie below the box bottom of 80, so only the first line is
    // drawn, yet ET still closes the object.
    c->DrawWrappedText({0, 100, 30, 80}, "aaa bbb ccc", true);
    EXPECT_EQ(Content(), "BT\n0 91.5 Td\n(aaa ) Tj\nT*\nET\n");
}

TEST_F(PdfCanvasTest, WrappedLinesAreCutToTheBoxWidth)
{
    c->SelectFont("SimSun", 10);
    c->SetLeading(12);
    Content().clear();
    // 22 points holds four bytes, 20 points; with no blank to break at, the word is cut there.
    c->DrawWrappedText({0, 100, 22, 0}, "abcdefgh", true);   // 500/1000 x 10 = 5 points a byte
    EXPECT_EQ(Content(), "BT\n0 91.5 Td\n(abcd) Tj\nET\n");
}

TEST_F(PdfCanvasTest, UnderlinedWrappedLinesHaveTheirOwnTextObjects)
{
    c->SetLeading(12);
    c->Attribute().SetUnderline(true);
    Content().clear();
    // Underlined, each line gets its own BT/ET with an absolute Td instead of T*, the second at
    // 91.5 - 12 = 79.5, and its own rectangle.
    c->DrawWrappedText({0, 100, 30, 0}, "aaa bbb", true);
    EXPECT_EQ(Count("BT\n"), 2);
    EXPECT_EQ(Count("ET\n"), 2);
    EXPECT_NE(Content().find("BT\n0 79.5 Td\n(bbb) Tj\nET\n"), std::string::npos);
    EXPECT_EQ(Count(" re\nf\n"), 2);
}

TEST(PdfWrapUnits, UnitsEndAfterBlanksLineBreaksAndAroundWideCharacters)
{
    const QString text = QString::fromUtf8("ab cd\r\nef温度gh");
    QStringList units;
    qsizetype pos = 0;
    // NextWrapUnit moves pos past the unit it returns; a blank or a line break stays at the end of
    // its unit, and each wide character is a unit of its own.
    while (pos < text.size())
        units << NextWrapUnit(text, pos);
    EXPECT_EQ(units, (QStringList{"ab ", "cd\r\n", "ef", QString::fromUtf8("温"), QString::fromUtf8("度"), "gh"}));
}

TEST_F(PdfCanvasTest, DashPatterns)
{
    c->SetDash({}, 0);
    // A pattern holding 0 is written as solid, like the empty one; unlike text state, an unchanged
    // dash is written again.
    c->SetDash({0, 4}, 0);
    c->SetDash({3}, 0);
    c->SetDash({16, 8}, 2);
    EXPECT_EQ(Content(), "[] 0 d\n[] 0 d\n[3 ] 0 d\n[16 8 ] 2 d\n");
}

TEST_F(PdfCanvasTest, ShapesUseElevenTwentiethsForCurves)
{
    // Half-axes 10 and 5 give control points 5.5 and 2.75 from each end, hence 4.5 and 2.25.
    c->AddEllipsePath(0, 0, 20, 10);
    EXPECT_EQ(Content(), "0 5 m\n0 2.25 4.5 0 10 0 c\n15.5 0 20 2.25 20 5 c\n"
                         "20 7.75 15.5 10 10 10 c\n4.5 10 0 7.75 0 5 c\n");
    Content().clear();
    // Only the top-left corner is curved, 10 wide and 4 tall with the same 0.55 offsets (4.5 and
    // 1.8); the other corners are joined by straight lines.
    c->AddRoundedRectPath(TPdfCorners(pcTopLeft), 10, 10, 40, 8, 0, 0);
    EXPECT_EQ(Content().substr(0, Content().find('\n', Content().find('\n') + 1) + 1),
              "0 4 m\n0 1.8 4.5 0 10 0 c\n");
    EXPECT_NE(Content().find("10 8 l\n0 8 l\n0 4 l\n0 4 l\n"), std::string::npos);
}

TEST_F(PdfCanvasTest, GradientsAreNumberedPerPage)
{
    // Each call adds a pattern, numbered from 1 on this page.
    c->SetGradientFill(2, 0x0000FF, {0, 10, 0, 20}, 0xFF0000);
    c->SetGradientFill(2, 0x00FF00, {0, 10, 0, 20}, 0xFF0000);
    EXPECT_EQ(Content(), "/Pattern cs\n/Grad1 scn\n/Pattern cs\n/Grad2 scn\n");
    auto *patterns = c->GetPage()->PdfDictionaryByName("Resources")->PdfDictionaryByName("Pattern");
    auto *shading = patterns->PdfDictionaryByName("Grad2")->PdfDictionaryByName("Shading");
    ASSERT_NE(shading, nullptr);
    // The shading is written as an object of its own, so it has a number above 0.
    EXPECT_GT(shading->ObjectNumber(), 0);
    auto *c0 = shading->PdfDictionaryByName("Function")->PdfArrayByName("C0");
    // The second gradient starts from 0x00FF00, whose middle component is 1.
    EXPECT_EQ(static_cast<TPdfReal *>(c0->Items(1))->Value(), 1.0);
}

TEST_F(PdfCanvasTest, ColoursAndMeasuringDocument)
{
    // The low byte is red: 0x0080FF writes red 1, green 0.5, blue 0; a negative colour writes
    // black.
    c->SetRGBFillColor(0x0080FF);
    c->SetRGBStrokeColor(-5);
    EXPECT_EQ(Content(), "1 0.5 0 rg\n0 0 0 RG\n");
    TPdfDoc measuring;
    measuring.StartMeasuringDocument();
    TPdfCanvas *m = measuring.GetCanvas();
    auto &stream = static_cast<TPdfStream *>(m->GetPage()->ValueByName("Contents"))->Stream();
    const std::string before = stream;
    m->SelectFont("SimSun", 12);
    m->DrawWrappedText({0, 100, 50, 0}, "abc def", true);
    // A measuring document writes nothing when drawing, yet measures: "ab" in SimSun at 12 points
    // is two 6-point bytes.
    EXPECT_EQ(stream, before);
    EXPECT_DOUBLE_EQ(m->MeasureTextWidth("ab"), 12);
}

} // namespace
