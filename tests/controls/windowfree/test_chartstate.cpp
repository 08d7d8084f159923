// The chart's drawing with the window-free libraries alone: a chart state
// draws on any canvas without a widget.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "controls/qv_compext_chartstate.h"
#include "platform/qv_canvas_qpainter.h"

#include <cmath>
#include <vector>

namespace {

const TColor Red = RGBToColor(255, 0, 0);

// Counts the changes that a widget holding the state would redraw for.
class TCountingState : public TQVChartState {
public:
    int Changes = 0;

protected:
    void Changed() override { ++Changes; }
};

int CountPixels(const QImage &img, TColor c)
{
    const QRgb want = qRgb(RedOf(c), GreenOf(c), BlueOf(c)) & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == want;
    return n;
}

} // namespace

TEST(ChartStateWindowFree, DrawsOnAnyCanvasWithoutAWidget)
{
    TCountingState chart;
    chart.SetCurvePoints(11);
    TQVCurve *curve = chart.Curves().Add();
    curve->LineStyle().SetColor(Red);
    for (int i = 0; i < 11; ++i)
        curve->SetValues(i, 23.5 * i);
    chart.GuideLines().AddHorGuideLine(50);
    chart.GuideLines().AddVerGuideLine(5);
    chart.SetAutoAdjustCoordField(true);

    std::vector<TQVStaticCurve *> senders;
    int paints = 0;
    chart.OnRequestHorGridMark = [&](TQVStaticCurve *s, float, QString &) { senders.push_back(s); };
    chart.OnRequestVerGridMark = [&](TQVStaticCurve *s, int, QString &) { senders.push_back(s); };
    chart.OnRequestHorGuideLineMark = [&](TQVStaticCurve *s, int, float, QString &) { senders.push_back(s); };
    chart.OnRequestVerGuideLineMark = [&](TQVStaticCurve *s, int, int, QString &) { senders.push_back(s); };
    chart.OnBeforePaintCoord = [&](TQVStaticCurve *, qv::ICanvas &, bool) { ++paints; };
    chart.OnAfterPaintCoord = [&](TQVStaticCurve *, qv::ICanvas &, bool) { ++paints; };
    const int changesBefore = chart.Changes;

    const int dpi = 96;
    QImage img(600, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    {
        QPainter painter(&img);
        qv::TQPainterCanvas canvas(painter, dpi, dpi);
        chart.DrawChart(canvas, dpi, dpi, 0, 0, img.width(), img.height(), 0, true, true);
    }

    // The axis bounds were fitted to the values (0 .. 235) while drawing,
    // and the holder heard of it.
    EXPECT_DOUBLE_EQ(chart.CoordYMax(), 240);
    EXPECT_DOUBLE_EQ(chart.CoordYMin(), 0);
    EXPECT_GT(chart.Changes, changesBefore);
    // Every mark was asked for, naming no widget; the paint events and the
    // coordinate area belong to a widget's own image.
    EXPECT_GE(senders.size(), 4u);
    for (TQVStaticCurve *s : senders)
        EXPECT_EQ(s, nullptr);
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(chart.LastCoordRect().IsEmpty());
    // The curve is there: a red line across the plot.
    EXPECT_GT(CountPixels(img, Red), 400);
}

TEST(ChartStateWindowFree, OnlyRealChangesReachTheHolder)
{
    TCountingState chart;
    chart.SetTitle("A");
    chart.SetTitle("A");
    chart.SetTitleSpace(-1);   // refused
    chart.SetCurvePoints(0);   // refused
    EXPECT_EQ(chart.Changes, 1);
    chart.CoordStyle().SetColor(0x123456);
    chart.GuideLines().AddHorGuideLine(50);
    chart.Memo().SetVisible(false);
    chart.TitleFont().SetSize(12);
    chart.MouseCursorValueFont().SetSize(12);
    EXPECT_EQ(chart.Changes, 6);
    // Curve values never ask for a redraw by themselves.
    chart.Curves().Add()->SetValues(0, 10);
    EXPECT_EQ(chart.Changes, 6);
}
