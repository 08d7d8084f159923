// A demo chart saved as a picture for people to look at.
#include "chart_render.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>

namespace {

const TColor DemoColors[] = {RGBToColor(220, 20, 60),  RGBToColor(30, 144, 255), RGBToColor(34, 139, 34),
                             RGBToColor(255, 140, 0),  RGBToColor(148, 0, 211),  RGBToColor(0, 139, 139)};

// A reflow-like profile: preheat, soak, peak, cooling; n points of one second.
double Profile(int i, int n, double peak, double shift)
{
    double t = static_cast<double>(i) / n;
    double v;
    // Phases by t: ramp 25 to 160 up to 0.3, soak 160 to 190 up to 0.55, quarter sine from 190 to
    // peak up to 0.7, then a straight fall toward 40, which t never reaches.
    if (t < 0.3)
        v = 25 + (160 - 25) * t / 0.3;
    else if (t < 0.55)
        v = 160 + 30 * (t - 0.3) / 0.25;
    else if (t < 0.7)
        v = 190 + (peak - 190) * std::sin((t - 0.55) / 0.15 * M_PI / 2);
    else
        v = peak - (peak - 40) * (t - 0.7) / 0.3;
    // Adds a ripple of amplitude shift, so curves with a larger shift wander further from the
    // profile.
    return v + shift * std::sin(i * 0.05);
}

void BuildDemo(TQVStaticCurve &chart)
{
    chart.DisableRedraw();
    const int n = 600;
    chart.SetCurvePoints(n);
    chart.SetTitle(QStringLiteral("回流焊温度曲线 (演示)"));
    chart.SetTitleSpace(3);
    chart.TitleFont().SetSize(12);
    TQVSCCoordStyle &cs = chart.CoordStyle();
    cs.SetSpaceTop(14);
    cs.SetSpaceRight(22);
    cs.HorGridStyle().SetGridRes(25);
    cs.HorGridStyle().GridLineStyle().SetStyle(psDot);
    cs.VerGridStyle().SetGridRes(60);
    cs.VerGridStyle().GridLineStyle().SetStyle(psDot);
    cs.XAxisStyle().SetAxisMarkStr(QStringLiteral("时间(s)"));
    cs.YAxisStyle().SetAxisMarkStr(QStringLiteral("温度(°C)"));
    chart.SetAutoAdjustCoordField(true);
    // Curve c peaks at 235 + 3c, so the six peaks run from 235 to 250, which matches the 250.0 in
    // the memo.
    for (int c = 0; c < 6; ++c) {
        TQVCurve *curve = chart.Curves().Add();
        curve->SetName(QStringLiteral("CH%1").arg(c + 1));
        curve->LineStyle().SetColor(DemoColors[c]);
        for (int i = 0; i < n; ++i)
            curve->SetValues(i, Profile(i, n, 235 + 3 * c, 1.5 + c));
    }
    chart.Curves().Items(2)->SetSelected(true);
    cs.SetCurveHighlightStyle(eqvchBoldLine);
    TQVSCGuideLines &gl = chart.GuideLines();
    TQVSCHorGuideLine *liquidus = gl.AddHorGuideLine(217);
    liquidus->LineStyle().SetColor(RGBToColor(200, 0, 0));
    liquidus->LineStyle().SetStyle(psDash);
    gl.AddHorGuideLine(150);
    TQVSCHorGuideLine *soak = gl.AddHorGuideLine(190);
    soak->SetFullLength(false);
    // With n = 600, indices 180 and 330 are t = 0.3 and 0.55, the bounds of the soak phase; the
    // two vertical guide lines mark the same points.
    soak->StartIndex = 180;
    soak->EndIndex = 330;
    gl.AddVerGuideLine(180);
    gl.AddVerGuideLine(330);
    chart.OnRequestHorGuideLineMark = [](TQVStaticCurve *, int, float value, QString &mark) {
        // Shows the value with no decimals plus the unit, e.g. 217 gives "217°C".
        mark = QStringLiteral("%1°C").arg(value, 0, 'f', 0);
    };
    chart.Memo().SetBorderSpacing(2);
    chart.Memo().SetLines({QStringLiteral("曲线数: 6"), QStringLiteral("峰值: 250.0 °C"),
                           QStringLiteral("液相线以上: 62 s")});
    chart.EnableRedraw();
}

} // namespace

TEST(ChartDemo, SavesPicturesAtScreenAndPrintResolution)
{
    TQVStaticCurve chart;
    BuildDemo(chart);
    QString dir = ArtifactDir();
    QImage screen = RenderChart(chart, 96, 1000, 560, true);
    EXPECT_TRUE(screen.save(dir + "/chart_demo.png"));
    // Three times the dpi on three times the pixels, so the print picture covers the same physical
    // size as the screen one.
    QImage print = RenderChart(chart, 288, 3000, 1680, true);
    EXPECT_TRUE(print.save(dir + "/chart_demo_288dpi.png"));
    // Auto-adjusted to the data: the top lies above the highest peak.
    EXPECT_GE(chart.CoordYMax(), 250);
    // The automatic range keeps the bottom at zero even though the lowest values are near 25.
    EXPECT_EQ(chart.CoordYMin(), 0);
    chart.resize(800, 450);
    chart.Redraw();
    // After the resize the redraw fills the widget's buffer, which is cut to the 800 x 450 widget
    // area before saving.
    EXPECT_TRUE(chart.Buffer().copy(0, 0, 800, 450).save(dir + "/chart_widget.png"));
}
