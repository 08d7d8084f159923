// The chart control: properties, redraw rules, events, conversions.
#include "chart_render.h"

#include <gtest/gtest.h>

#include <QTest>

#include <limits>
#include <stdexcept>

namespace {

// Zoom and pan come later; tests set the visible range directly.
class TZoomableChart : public TQVStaticCurve {
public:
    using TQVStaticCurve::SetVisibleRange;
};

// Converts the buffer's dots per meter to dots per inch by multiplying by 0.0254, the meters in an
// inch, and rounds to an integer. For example, 3780 dots per meter gives 96.012, which rounds to
// 96. The result feeds MMToPixels and the probe canvas, so the expected pixel margins use the
// chart's own resolution.
int BufferDpi(const TQVStaticCurve &chart)
{
    return static_cast<int>(std::lround(chart.Buffer().dotsPerMeterX() * 0.0254));
}

} // namespace

TEST(ChartWidget, CurvePointsAndDrawRange)
{
    TQVStaticCurve chart;
    TQVCurve *curve = chart.Curves().Add();
    EXPECT_EQ(curve->PointCount(), 2);
    // Zero and negative counts are ignored, so the count stays at the default of 2 that the new
    // curve already shows.
    chart.SetCurvePoints(0);
    chart.SetCurvePoints(-5);
    EXPECT_EQ(chart.CurvePoints(), 2);
    chart.SetCurvePoints(100);
    // The draw range is one-based and covers 1..100 after setting 100 points. The visible X range
    // is zero-based and covers 0..99. The curve added earlier is resized to the new count.
    EXPECT_EQ(chart.DrawCurveFrom(), 1);
    EXPECT_EQ(chart.DrawCurveTo(), 100);
    EXPECT_EQ(chart.VisibleXFrom(), 0);
    EXPECT_EQ(chart.VisibleXTo(), 99);
    EXPECT_EQ(curve->PointCount(), 100);
    // An end past the point count is rejected, so the end stays at 100. An accepted end is passed
    // on to the curve's own DrawTo.
    chart.SetDrawCurveTo(101);
    EXPECT_EQ(chart.DrawCurveTo(), 100);
    chart.SetDrawCurveTo(50);
    EXPECT_EQ(curve->DrawTo(), 50);
    // Zero is below the one-based start, so it is rejected.
    chart.SetDrawCurveFrom(0);
    EXPECT_EQ(chart.DrawCurveFrom(), 1);
    // Once the curve stops following the chart, moving the chart's start to 10 leaves the curve's
    // start at 1.
    curve->SetDrawFromFollowsChart(false);
    chart.SetDrawCurveFrom(10);
    EXPECT_EQ(curve->DrawFrom(), 1);
    // A negative title space is rejected and 20 remains, the value seen with nothing set.
    chart.SetTitleSpace(-1);
    EXPECT_EQ(chart.TitleSpace(), 20);
}

TEST(ChartWidget, SettingTheValueRangeEndsAZoom)
{
    TZoomableChart chart;
    chart.SetCurvePoints(100);
    // Sets a zoomed visible range directly through the setter that the subclass exposes. The first
    // field is the VisibleXFrom checked below.
    chart.SetVisibleRange({10, 20, 30, 40}, true);
    // Setting a coordinate bound resets the visible value range to 0..150. The X range stays at
    // its zoomed start.
    chart.SetCoordYMax(150);
    EXPECT_FLOAT_EQ(chart.VisibleYMin(), 0);
    EXPECT_FLOAT_EQ(chart.VisibleYMax(), 150);
    EXPECT_EQ(chart.VisibleXFrom(), 10);   // only the value range is reset
    int restored = 0;
    // RestoreView must leave the zoom, widen X back to 0..99 and call the handler exactly once.
    chart.OnRestoreView = [&](TQVStaticCurve *) { ++restored; };
    chart.RestoreView();
    EXPECT_FALSE(chart.Zoomed());
    EXPECT_EQ(chart.VisibleXTo(), 99);
    EXPECT_EQ(restored, 1);
}

TEST(ChartWidget, RedrawRulesAndPaintEvents)
{
    TQVStaticCurve chart;
    int before = 0, after = 0;
    bool heldOff = true;
    // Records whether the chart reports redraw as disabled while it paints itself, for every call.
    // It then throws, and the after-paint count checks that drawing still completed.
    chart.OnBeforePaintCoord = [&](TQVStaticCurve *s, qv::ICanvas &, bool paintSelf) {
        ++before;
        heldOff = heldOff && paintSelf && !s->RedrawEnabled();
        throw std::runtime_error("handler");   // swallowed; drawing goes on
    };
    chart.OnAfterPaintCoord = [&](TQVStaticCurve *, qv::ICanvas &, bool) { ++after; };
    // A setter redraws at once: one before event and one after event, with redraw enabled again
    // afterwards.
    chart.SetTitle("A");
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(heldOff);
    EXPECT_TRUE(chart.RedrawEnabled());

    // While redraw is disabled, the title, style and guide-line changes draw nothing. EnableRedraw
    // then draws once, so the count goes from 1 to 2 rather than 4.
    chart.DisableRedraw();
    chart.SetTitle("B");
    chart.CoordStyle().SetColor(0x123456);
    chart.GuideLines().AddHorGuideLine(50);
    EXPECT_EQ(before, 1);
    chart.EnableRedraw();
    EXPECT_EQ(before, 2);

    // Curve values do not redraw by themselves.
    TQVCurve *curve = chart.Curves().Add();
    curve->SetValues(0, 10);
    EXPECT_EQ(before, 2);

    // The coordinate area of the last own drawing, at the buffer's resolution.
    int dpi = BufferDpi(chart);
    TQVRect c = chart.LastCoordRect();
    int th = 0;
    {
        // Measures the title text on a throwaway canvas at the buffer's dpi. Nine points become 9
        // * dpi / 72 pixels, which is 12 at 96 dpi.
        QImage probe(10, 10, QImage::Format_RGB32);
        QPainter p(&probe);
        qv::TQPainterCanvas cv(p, dpi, dpi);
        cv.SetFont({QStringLiteral("宋体"), static_cast<int>(std::lround(9 * dpi / 72.0))});
        th = cv.TextExtent("B").Height;
    }
    int b = MMToPixels(dpi, 1, 0.3f);   // the single border
    // Each side is the border plus a fixed millimetre margin. The left and right margins are 13.5
    // mm and the bottom is 10 mm. The top adds 12 mm, the title's height and 20 mm.
    EXPECT_EQ(c.Left, b + MMToPixels(dpi, 0, 13.5f));
    EXPECT_EQ(c.Right, chart.width() - b - MMToPixels(dpi, 0, 13.5f));
    EXPECT_EQ(c.Top, b + MMToPixels(dpi, 0, 12) + th + MMToPixels(dpi, 0, 20));
    EXPECT_EQ(c.Bottom, chart.height() - b - MMToPixels(dpi, 0, 10));

    // Drawing elsewhere (the report) fires no paint event and keeps the area.
    RenderChart(chart, 288, 900, 600);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(chart.LastCoordRect().Top, c.Top);
}

TEST(ChartWidget, TheDrawingsEventsNameTheWidget)
{
    TQVStaticCurve chart;
    chart.DisableRedraw();
    chart.SetCurvePoints(11);
    chart.GuideLines().AddHorGuideLine(50);
    chart.GuideLines().AddVerGuideLine(5);
    std::vector<TQVStaticCurve *> senders;
    chart.OnRequestHorGridMark = [&](TQVStaticCurve *s, float, QString &) { senders.push_back(s); };
    chart.OnRequestVerGridMark = [&](TQVStaticCurve *s, int, QString &) { senders.push_back(s); };
    chart.OnRequestHorGuideLineMark = [&](TQVStaticCurve *s, int, float, QString &) { senders.push_back(s); };
    chart.OnRequestVerGuideLineMark = [&](TQVStaticCurve *s, int, int, QString &) { senders.push_back(s); };
    chart.OnBeforePaintCoord = [&](TQVStaticCurve *s, qv::ICanvas &, bool) { senders.push_back(s); };
    chart.OnAfterPaintCoord = [&](TQVStaticCurve *s, qv::ICanvas &, bool) { senders.push_back(s); };
    // Enabling redraw draws the 11 points and both guide lines on the widget's image, so every
    // mark handler and both paint handlers fire. RenderChart then fires the mark handlers again on
    // another canvas.
    chart.EnableRedraw();             // its own image
    RenderChart(chart, 96, 600, 400);   // another canvas
    // Only a lower bound is checked. Every recorded sender must be this chart, whichever drawing
    // produced it.
    EXPECT_GE(senders.size(), 10u);
    for (TQVStaticCurve *s : senders)
        EXPECT_EQ(s, &chart);
}

TEST(ChartWidget, PaintShowsTheBufferAndFollowsTheSize)
{
    TQVStaticCurve chart;
    chart.CoordStyle().SetColor(RGBToColor(10, 200, 10));
    chart.resize(320, 200);
    // Grabbing after a resize must give an image of the new size. Its centre shows the coordinate
    // colour and its corner shows the border.
    QImage shot = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(320, 200));
    EXPECT_TRUE(Is(shot, 160, 100, RGBToColor(10, 200, 10)));
    EXPECT_TRUE(Is(shot, 0, 0, 0));   // the single black border
    int dpi = BufferDpi(chart);
    // The coordinate area's right edge follows the new width of 320, not the earlier one.
    EXPECT_EQ(chart.LastCoordRect().Right, 320 - MMToPixels(dpi, 1, 0.3f) - MMToPixels(dpi, 0, 13.5f));
}

TEST(ChartWidget, AutoAdjustCoord)
{
    // The expected bounds widen outward from the data: 235 goes up to 240, 73 to 74 and 21 down to
    // 20. With no usable values the range falls back to the 100 and 0 passed to AutoAdjustCoord.
    struct Case { double max, min; bool visible; double wantMax, wantMin; };
    const Case cases[] = {
        {235, 0, true, 240, 0},
        {73, 21, true, 74, 20},
        {0, 0, true, 100, 0},
        {235, 0, false, 100, 0},     // invisible curves do not count
    };
    for (const Case &k : cases) {
        TQVStaticCurve chart;
        chart.DisableRedraw();
        chart.SetCurvePoints(3);
        TQVCurve *curve = chart.Curves().Add();
        curve->SetValues(0, k.min);
        curve->SetValues(1, k.max);
        curve->SetPointCount(2);   // a shrink recomputes the range without the zero fill
        curve->LineStyle().SetVisible(k.visible);
        // A maximum of 500 is set first, so a passing result must come from the adjustment and not
        // from a leftover value.
        chart.SetCoordYMax(500);
        chart.AutoAdjustCoord(true, 100, 0);
        EXPECT_DOUBLE_EQ(chart.CoordYMax(), k.wantMax) << k.max << " " << k.min;
        EXPECT_DOUBLE_EQ(chart.CoordYMin(), k.wantMin) << k.max << " " << k.min;
    }
}

TEST(ChartWidget, AutoAdjustCountsGuideLinesAndSkipsWildValues)
{
    TQVStaticCurve chart;
    chart.DisableRedraw();
    chart.SetCurvePoints(3);
    TQVCurve *curve = chart.Curves().Add();
    // Only 120 and the guide line at 217 are usable. Infinity and NaN are skipped, as is -1e300,
    // which cannot be held as a float. The expected range is therefore 0..220.
    curve->SetValues(0, 120);
    curve->SetValues(1, std::numeric_limits<double>::infinity());
    curve->SetValues(2, std::numeric_limits<double>::quiet_NaN());
    chart.GuideLines().AddHorGuideLine(-1e300);   // beyond single precision
    chart.GuideLines().AddHorGuideLine(217);
    chart.AutoAdjustCoord(true, 100, 0);
    EXPECT_DOUBLE_EQ(chart.CoordYMax(), 220);
    EXPECT_DOUBLE_EQ(chart.CoordYMin(), 0);

    // Adjusted while drawing when asked to.
    chart.SetAutoAdjustCoordField(true);
    curve->SetValues(0, 235);
    chart.GuideLines().Clear();
    chart.EnableRedraw();
    EXPECT_DOUBLE_EQ(chart.CoordYMax(), 240);
}

TEST(ChartWidget, ConversionsAndFindCurveAt)
{
    TQVStaticCurve chart;
    chart.SetCurvePoints(101);
    int x = 0, y = 0;
    // With 101 points across 1000 pixels, index 50 maps to 50 * 1000 / 100 = 500.
    EXPECT_TRUE(chart.PointIndexToPixelX(50, {0, 0, 1000, 500}, x));
    EXPECT_EQ(x, 500);
    // Index 150 is past the last point, so the call returns false but still writes the
    // extrapolated 1500.
    EXPECT_FALSE(chart.PointIndexToPixelX(150, {0, 0, 1000, 500}, x));
    EXPECT_EQ(x, 1500);
    // The expected 375 matches a 0..100 value range over 500 pixels: 500 - 25 * 500 / 100 = 375.
    EXPECT_TRUE(chart.ValueToPixelY({0, 0, 1000, 500}, 25, y));
    EXPECT_EQ(y, 375);

    TQVCurve *low = chart.Curves().Add();
    TQVCurve *high = chart.Curves().Add();
    for (int i = 0; i < 101; ++i) {
        low->SetValues(i, 20);
        high->SetValues(i, 80);
    }
    // Redraw refreshes LastCoordRect, so the conversions below use the real drawn area.
    chart.Redraw();
    TQVRect c = chart.LastCoordRect();
    int px = 0, py = 0;
    chart.PointIndexToPixelX(40, c, px);
    chart.ValueToPixelY(c, 80, py);
    float value = 0;
    int idx = -1;
    // Two pixels below the high curve is within the 3-pixel tolerance, so the curve at index 1 and
    // its value 80 are found. Ten pixels below is outside the tolerance.
    EXPECT_TRUE(chart.FindCurveAt(px, py + 2, 3, value, idx));
    EXPECT_EQ(idx, 1);
    EXPECT_FLOAT_EQ(value, 80);
    EXPECT_FALSE(chart.FindCurveAt(px, py + 10, 3, value, idx));
    high->Selectable = false;
    // A curve that is not selectable is never found, even exactly on its line.
    EXPECT_FALSE(chart.FindCurveAt(px, py, 3, value, idx));
    chart.ValueToPixelY(c, 20, py);
    // A tolerance of 0 still finds the low curve when the point lies exactly on it.
    EXPECT_TRUE(chart.FindCurveAt(px, py, 0, value, idx));
    EXPECT_EQ(idx, 0);
}

TEST(ChartWidget, OperationModeDeselectsAndSetsTheCursor)
{
    TQVStaticCurve chart;
    chart.Curves().Add();
    chart.Curves().SetSelectedIndex(0);
    // Changing the mode clears the curve selection and picks a cursor for each mode.
    chart.SetCurveOperationMode(ecomPan);
    EXPECT_EQ(chart.Curves().SelectedIndex(), -1);
    EXPECT_EQ(chart.cursor().shape(), Qt::SizeAllCursor);
    chart.SetCurveOperationMode(ecomGuideLineOper);
    EXPECT_EQ(chart.cursor().shape(), Qt::CrossCursor);
    chart.SetCurveOperationMode(ecomView);
    EXPECT_EQ(chart.cursor().shape(), Qt::ArrowCursor);
}

TEST(ChartWidget, EveryRepaintDrawsTheCurrentModel)
{
    const TColor Red = RGBToColor(255, 0, 0);
    TQVStaticCurve chart;
    chart.resize(320, 200);
    chart.CoordStyle().ZeroLineStyle().SetVisible(false);
    TQVCurve *curve = chart.Curves().Add();
    curve->LineStyle().SetColor(Red);
    curve->LineStyle().SetWidth(1);
    curve->SetValues(0, 50);
    curve->SetValues(1, 50);
    // Grabs a fresh image and checks the pixel at x = 160 on the row that the value 50 maps to in
    // the last drawn area.
    auto redAtMiddle = [&] {
        QImage shot = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int y = 0;
        chart.ValueToPixelY(chart.LastCoordRect(), 50, y);
        return Is(shot, 160, y, Red);
    };
    EXPECT_TRUE(redAtMiddle());
    // Hiding a curve redraws nothing by itself; the caller's repaint shows it.
    curve->LineStyle().SetVisible(false);
    EXPECT_FALSE(redAtMiddle());

    // The repaint of a redraw copies the buffer without drawing it again.
    chart.show();
    // The chart is shown and exposed so that the redraw from SetTitle goes through a real paint
    // event. A count of 1 shows that this paint did not draw the model a second time.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    int drawn = 0;
    chart.OnBeforePaintCoord = [&](TQVStaticCurve *, qv::ICanvas &, bool) { ++drawn; };
    chart.SetTitle("T");
    EXPECT_EQ(drawn, 1);
}

TEST(ChartWidget, OneFontNameForEveryTextOfTheChart)
{
    TQVStaticCurve chart;
    // The size is changed beforehand so the test can check that renaming the fonts keeps it.
    chart.CoordStyle().YAxisStyle().AxisMarkFont().SetSize(11);
    // All nine fonts of the chart, from the title to the memo, must take the one name.
    SetChartFontName(chart, QStringLiteral("WenQuanYi Micro Hei"));
    TQVSCCoordStyle &coord = chart.CoordStyle();
    const TQVFont *fonts[] = {&chart.TitleFont(), &chart.MouseCursorValueFont(), &coord.XAxisStyle().AxisMarkFont(),
                              &coord.YAxisStyle().AxisMarkFont(), &coord.HorGridStyle().GridMarkFont(),
                              &coord.VerGridStyle().GridMarkFont(), &chart.GuideLines().HorGuideLineMarkFont(),
                              &chart.GuideLines().VerGuideLineMarkFont(), &chart.Memo().Font()};
    for (const TQVFont *f : fonts)
        EXPECT_EQ(f->Name(), QStringLiteral("WenQuanYi Micro Hei"));
    EXPECT_EQ(coord.YAxisStyle().AxisMarkFont().Size(), 11);   // only the name changes
    // The X axis mark font keeps its bold style after the rename.
    EXPECT_EQ(coord.XAxisStyle().AxisMarkFont().Style(), unsigned(fsBold));
}
