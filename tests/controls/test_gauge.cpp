// The column gauge: property rules, geometry and its picture.
#include "chart_render.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QTest>

namespace {

const TColor Green = RGBToColor(0, 160, 0);
const TColor Orange = RGBToColor(255, 140, 0);

// Renders the widget off screen into a 32-bit RGB image so single pixels can be compared with
// TColor values.
QImage Shot(QWidget &w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(ColumnGauge, DefaultsAndRejectedValues)
{
    TQVColumnGauge g;
    EXPECT_EQ(g.size(), QSize(18, 106));
    EXPECT_EQ(g.Orientation(), pbCGVertical);
    EXPECT_EQ(g.ColumnColor(), RGBToColor(255, 0, 0));
    EXPECT_EQ(g.MarkValueLineColor(), RGBToColor(128, 0, 0));
    EXPECT_EQ(g.ScaleResolution(), 10);
    EXPECT_EQ(g.TextMarkFont().Name(), "Arial");
    EXPECT_EQ(g.TextMarkFont().Size(), 7);

    // A value of 120 is above the maximum of 100 and is rejected, leaving 0. Later, -1 is below
    // the minimum and is also rejected.
    g.SetValue(120);
    EXPECT_EQ(g.Value(), 0);
    g.SetValue(100);
    EXPECT_EQ(g.Value(), 100);
    g.SetValue(-1);
    EXPECT_EQ(g.Value(), 100);
    // Zero is not above the minimum of 0 and 100 is not below the maximum of 100, so both bounds
    // stay unchanged.
    g.SetMaxValue(0);   // not above MinValue 0
    EXPECT_EQ(g.MaxValue(), 100);
    g.SetMinValue(100);
    EXPECT_EQ(g.MinValue(), 0);
    // The resolution must lie between 1 and the range's width of 100 units, so 0 and 101 are both
    // rejected.
    g.SetScaleResolution(0);
    EXPECT_EQ(g.ScaleResolution(), 10);
    g.SetScaleResolution(101);   // more divisions than the range has units
    EXPECT_EQ(g.ScaleResolution(), 10);
    // The bevel must stay under a third of the width of 18, which is 6. So 10 and 6 are rejected,
    // 5 is accepted and -1 is rejected.
    g.SetBevelWidth(10);   // a third of 18 is 6
    EXPECT_EQ(g.BevelWidth(), 2);
    g.SetBevelWidth(6);
    EXPECT_EQ(g.BevelWidth(), 2);
    g.SetBevelWidth(5);
    EXPECT_EQ(g.BevelWidth(), 5);
    g.SetBevelWidth(-1);
    EXPECT_EQ(g.BevelWidth(), 5);
    g.SetMarkValue(0);
    // A mark value equal to the maximum of 100 is rejected, while 99 is accepted.
    g.SetMarkValue(100);
    EXPECT_EQ(g.MarkValue(), 0);
    g.SetMarkValue(99);
    EXPECT_EQ(g.MarkValue(), 99);
}

TEST(ColumnGauge, ValueStaysInsideANewRange)
{
    TQVColumnGauge g;
    g.SetValue(80);
    // Lowering the maximum to 50 pulls the value of 80 down to 50. Raising the minimum to 20 lifts
    // the value of 10 up to 20.
    g.SetMaxValue(50);
    EXPECT_EQ(g.MaxValue(), 50);
    EXPECT_EQ(g.Value(), 50);
    g.SetValue(10);
    g.SetMinValue(20);
    EXPECT_EQ(g.Value(), 20);
    g.SetMinValue(-30);
    EXPECT_EQ(g.Value(), 20);   // still inside: unchanged
}

TEST(ColumnGauge, Geometry)
{
    struct Case { int len; long long value, min, max; int want; };
    const Case cases[] = {
        {69, 50, 0, 100, 34}, {100, 0, 0, 100, 0}, {100, 100, 0, 100, 100},
        {100, 5, -5, 5, 100}, {10, 200, 0, 100, 10},   // kept inside the cell
        {10, 50, 0, 0, 0},    {0, 50, 0, 100, 0},
        {1000, 2147483647LL, -2147483648LL, 2147483647LL, 1000},
    };
    for (const Case &k : cases)
        EXPECT_EQ(GaugeColumnLength(k.len, k.value, k.min, k.max), k.want) << k.len << " " << k.value;

    // Main ticks are the interior division points at len * i / resolution, truncated, so 7 split 3
    // ways gives 2 and 4. A resolution of 1 gives none. Sub ticks fall midway, so 12.5 is
    // truncated to 12.
    EXPECT_EQ(GaugeMainTicks(100, 4), (std::vector<int>{25, 50, 75}));
    EXPECT_EQ(GaugeSubTicks(100, 4), (std::vector<int>{12, 37, 62, 87}));
    EXPECT_TRUE(GaugeMainTicks(100, 1).empty());
    EXPECT_EQ(GaugeMainTicks(7, 3), (std::vector<int>{2, 4}));

    // A factor of 0.5 halves each channel. With a factor of 2, red is capped at 255 and green
    // comes out at 128.
    EXPECT_EQ(ScaleBrightness(RGBToColor(200, 100, 0), 0.5), RGBToColor(100, 50, 0));
    EXPECT_EQ(ScaleBrightness(RGBToColor(200, 100, 0), 2), RGBToColor(255, 128, 0));

    TQVColumnGaugeLook look;
    // A raised frame, a 2-pixel gap and a lowered frame take 4 pixels per side, so a width of 77
    // leaves 69.
    TRect cell = GaugeCellRect(look, {0, 0, 77, 18});
    EXPECT_EQ(cell.Left, 4);   // raised frame, 2 pixels, lowered frame
    EXPECT_EQ(cell.Width(), 69);
    look.BevelOuter = bvNone;
    look.BevelInner = bvSpace;
    // With no outer bevel and a spacing inner bevel, the cell starts one pixel closer, at 3.
    EXPECT_EQ(GaugeCellRect(look, {0, 0, 77, 18}).Left, 3);
}

TEST(ColumnGauge, HalfValueFillsHalfTheCell)
{
    for (TQVColumnGaugeOrientation o : {pbCGHorizontal, pbCGVertical}) {
        TQVColumnGauge g;
        g.SetOrientation(o);
        // The horizontal gauge gets the 77 by 18 size used in the Geometry test, which gives a
        // 69-pixel cell.
        if (o == pbCGHorizontal)
            g.resize(77, 18);
        g.SetValue(50);
        TRect cell = GaugeCellRect(g.Look(), TRect::FromQRect(g.rect()));
        QImage img = Shot(g);
        int len = o == pbCGHorizontal ? cell.Width() : cell.Height();
        // Precondition: the computed fill must be exactly half, so that counting pixels can check
        // it. For 69 pixels that is 34.
        ASSERT_EQ(GaugeColumnLength(len, 50, 0, 100), len / 2);
        // Down the middle of the thickness, away from ticks and shading.
        auto at = [&](int along) {
            // Horizontal columns grow from the left edge. Vertical ones grow from the bottom row,
            // Bottom - 1, upward.
            return o == pbCGHorizontal ? QPoint(cell.Left + along, (cell.Top + cell.Bottom) / 2)
                                       : QPoint((cell.Left + cell.Right) / 2, cell.Bottom - 1 - along);
        };
        int filled = 0;
        for (int i = 0; i < len; ++i)
            filled += Is(img, at(i).x(), at(i).y(), g.ColumnColor());
        // Exactly half the pixels along the centre line are filled. The first one is column colour
        // and the last is still cell colour.
        EXPECT_EQ(filled, len / 2) << o;
        EXPECT_TRUE(Is(img, at(0).x(), at(0).y(), g.ColumnColor()));
        EXPECT_TRUE(Is(img, at(len - 1).x(), at(len - 1).y(), g.CellColor()));
        EXPECT_TRUE(Is(img, 0, 0, clBtnHighlight));   // the raised outer bevel
    }
}

TEST(ColumnGauge, ScaleMarkLineAndGradient)
{
    TQVColumnGauge g;
    g.resize(30, 106);
    g.SetScaleResolution(4);
    g.SetShowSubScaleMark(false);
    g.SetScaleMarkStyle(smTwoSide);
    TRect cell = GaugeCellRect(g.Look(), TRect::FromQRect(g.rect()));
    QImage img = Shot(g);
    // With a resolution of 4, the first main tick lies a quarter of the cell's height up from the
    // bottom row.
    int tickRow = cell.Bottom - 1 - cell.Height() / 4;
    const TColor Gray = RGBToColor(128, 128, 128);
    // Two-sided marks put gray ticks at both cell edges and leave the middle empty. Lowering the
    // resolution to 1 removes the ticks.
    EXPECT_TRUE(Is(img, cell.Left, tickRow, Gray));
    EXPECT_TRUE(Is(img, cell.Right - 1, tickRow, Gray));
    EXPECT_TRUE(Is(img, (cell.Left + cell.Right) / 2, tickRow, g.CellColor()));   // free middle
    g.SetScaleResolution(1);
    EXPECT_TRUE(Is(Shot(g), cell.Left, tickRow, g.CellColor()));

    g.SetShowMarkValueLine(true);
    g.SetMarkValue(50);
    g.SetMarkValueLineStyle(mlsFlat);
    img = Shot(g);
    // The mark value 50 of 0..100 lies at half the cell's height from the bottom row.
    int markRow = cell.Bottom - 1 - cell.Height() / 2;
    const int mid = (cell.Left + cell.Right) / 2;
    EXPECT_TRUE(Is(img, mid, markRow, g.MarkValueLineColor()));
    EXPECT_TRUE(Is(img, mid, markRow - 1, g.MarkValueLineColor()));   // flat: no frame
    // Framed: bevel-in is light (maroon at 1.5 times the brightness) above
    // and dark (half) below; bevel-out the reverse.
    const TColor light = RGBToColor(192, 0, 0), dark = RGBToColor(64, 0, 0);
    g.SetMarkValueLineStyle(mlsBevelIn);
    img = Shot(g);
    EXPECT_TRUE(Is(img, mid, markRow - 1, light));
    EXPECT_TRUE(Is(img, mid, markRow, g.MarkValueLineColor()));
    EXPECT_TRUE(Is(img, mid, markRow + 1, dark));
    g.SetMarkValueLineStyle(mlsBevelOut);
    img = Shot(g);
    EXPECT_TRUE(Is(img, mid, markRow - 1, dark));
    EXPECT_TRUE(Is(img, mid, markRow + 1, light));
    // Not drawn within a pixel of the cell's ends.
    g.SetMaxValue(1000);
    g.SetMarkValue(1);
    EXPECT_TRUE(Is(Shot(g), mid, cell.Bottom - 1, g.CellColor()));
    g.SetMaxValue(100);

    g.SetShowMarkValueLine(false);
    g.SetGradient(true);
    // At full value the gradient runs from near black at the bottom (brightness under 20) to pure
    // red at the top.
    g.SetValue(100);
    img = Shot(g);
    int x = (cell.Left + cell.Right) / 2;
    QColor start = img.pixelColor(x, cell.Bottom - 1), end = img.pixelColor(x, cell.Top);
    EXPECT_LT(start.value(), 20);
    EXPECT_EQ(end.red(), 255);
}

TEST(ColumnGauge, Screenshot)
{
    QWidget panel;
    panel.setAutoFillBackground(true);
    auto *row = new QHBoxLayout(&panel);
    const struct { int value; TColor color; } battery[] = {{30, RGBToColor(255, 0, 0)}, {65, Orange}, {95, Green}};
    std::vector<TQVColumnGauge *> levels;
    for (auto b : battery) {
        auto *g = new TQVColumnGauge(&panel);
        g->setFixedSize(18, 106);
        g->SetColumnColor(b.color);
        g->SetValue(b.value);
        row->addWidget(g);
        levels.push_back(g);
    }
    auto *grad = new TQVColumnGauge(&panel);
    grad->setFixedSize(24, 106);
    grad->SetGradient(true);
    grad->SetColumnColor(RGBToColor(30, 144, 255));
    grad->SetValue(70);
    grad->SetShowMarkValueLine(true);
    grad->SetMarkValue(80);
    row->addWidget(grad);
    auto *labelled = new TQVColumnGauge(&panel);
    labelled->SetOrientation(pbCGHorizontal);
    labelled->setFixedSize(260, 40);
    labelled->SetTextMark(true);
    labelled->SetScaleMarkStyle(smTwoSide);
    labelled->SetScaleResolution(5);
    labelled->SetColumnColor(Green);
    labelled->SetValue(50);
    labelled->SetShowMarkValueLine(true);
    labelled->SetMarkValue(80);
    labelled->SetMarkValueLineStyle(mlsBevelOut);
    row->addWidget(labelled);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const QImage shot = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The picture is saved to the artifact directory for inspection. The pixel checks below do not
    // depend on the saved file.
    EXPECT_TRUE(shot.save(ArtifactDir() + "/column_gauge.png"));
    // Each battery column is filled to its level, and only to it.
    for (size_t i = 0; i < levels.size(); ++i) {
        const QRect g = levels[i]->geometry();
        const int x = g.left() + 6;
        // The level row is the gauge's bottom minus the value's share of its height. For example,
        // 30 of 106 pixels is 31, so the level is 31 rows up. The x position 6 pixels in lies
        // inside the bevels of the 18-pixel-wide gauge.
        const int level = g.bottom() - battery[i].value * g.height() / 100;
        // Six rows below the level must be the column colour and six rows above must not, so the
        // fill stops near the level.
        EXPECT_EQ(shot.pixel(x, level + 6), Rgb(battery[i].color)) << i;
        EXPECT_NE(shot.pixel(x, level - 6), Rgb(battery[i].color)) << i;
    }
}
