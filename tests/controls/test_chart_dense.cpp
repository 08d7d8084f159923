// Curves with more points than pixel columns: the min/max run per column
// must give exactly the picture of the plain point-by-point drawing.
#include "chart_render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

enum TShape { shNoisy, shSmooth, shSpiky, shOutOfView, shWithGaps };

void Fill(TQVCurve &c, TShape shape, unsigned seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0, 3);
    std::uniform_real_distribution<double> any(-150, 250);
    int n = c.PointCount();
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / n;
        double v = 50 + 40 * std::sin(t * 7);
        switch (shape) {
        case shNoisy: v += noise(rng); break;
        case shSmooth: break;
        case shSpiky: v = (i % 97 == 0) ? any(rng) : v + noise(rng) / 3; break;
        case shOutOfView: v = 50 + 120 * std::sin(t * 11) + noise(rng); break;
        case shWithGaps:
            v += noise(rng);
            if (i % 211 < 3)
                v = std::numeric_limits<double>::quiet_NaN();
            break;
        }
        c.SetValues(i, v);
    }
}

// Values written again after the fill, as an edit or a live chart does:
// maxima and minima lowered and raised, NaN gaps filled and new ones made.
void Rewrite(TQVCurve &c, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> at(0, c.PointCount() - 1);
    std::uniform_real_distribution<double> any(0, 100);
    for (int k = 0; k < c.PointCount() / 5; ++k)
        c.SetValues(at(rng), k % 50 == 0 ? std::numeric_limits<double>::quiet_NaN() : any(rng));
    for (int i = 0; i < c.PointCount(); i += 211)
        c.SetValues(i, 50);
}

QImage Render(TQVStaticCurve &chart, bool reduce, int dpi, int w, int h)
{
    chart.ReduceDenseCurves = reduce;
    return RenderChart(chart, dpi, w, h);
}

} // namespace

TEST(ChartDense, MinMaxColumnsEqualPlainDrawing)
{
    struct Case {
        TShape shape; int points; int width; float ymin, ymax; int drawCurveRes;
        int drawFrom = 1;        // a start that falls inside a value block
        bool rewrite = false;    // values written again after the fill
        int ownFrom = 0;         // the last curve starts here on its own
    };
    const Case cases[] = {
        {shNoisy, 20000, 500, 0, 100, 0},
        {shSmooth, 9000, 400, 0, 100, 5},    // the analysis window's thinning setting
        {shSpiky, 15000, 600, 0, 100, 0},
        {shOutOfView, 12000, 450, 0, 100, 0},
        {shWithGaps, 8000, 300, 0, 100, 0},
        {shNoisy, 3000, 700, 45, 55, 0},      // deep zoom on the values
        {shSpiky, 70000, 800, 0, 100, 0},     // large enough to be traced by several threads
        {shWithGaps, 30000, 500, 0, 100, 0, 1237, true},
        {shSpiky, 25000, 350, 0, 100, 0, 1, true},
        {shNoisy, 40000, 600, 0, 100, 0, 3001, false, 9777},   // curves share one column table
    };
    unsigned seed = 1;
    for (const Case &c : cases) {
        TQVStaticCurve chart;
        chart.DisableRedraw();
        chart.SetCurvePoints(c.points);
        chart.SetCoordYMin(c.ymin);
        chart.SetCoordYMax(c.ymax);
        chart.SetDrawCurveRes(c.drawCurveRes);
        chart.CoordStyle().HorGridStyle().GridLineStyle().SetVisible(false);
        chart.CoordStyle().VerGridStyle().GridLineStyle().SetVisible(false);
        for (int k = 0; k < 3; ++k) {
            TQVCurve *curve = chart.Curves().Add();
            curve->LineStyle().SetColor(RGBToColor(200 * (k == 0), 150 * (k == 1), 220 * (k == 2)));
            Fill(*curve, c.shape, seed++);
            if (c.rewrite)
                Rewrite(*curve, seed++);
            if (c.ownFrom > 0 && k == 2) {
                curve->SetDrawFromFollowsChart(false);
                curve->SetDrawFrom(c.ownFrom);
            }
        }
        chart.SetDrawCurveFrom(c.drawFrom);
        QImage reduced = Render(chart, true, 96, c.width, 300);
        QImage plain = Render(chart, false, 96, c.width, 300);
        EXPECT_TRUE(reduced == plain) << "shape " << c.shape << ", " << c.points << " points";
        if (reduced != plain) {
            reduced.save(ArtifactDir() + QStringLiteral("/dense_fail_%1_reduced.png").arg(c.shape));
            plain.save(ArtifactDir() + QStringLiteral("/dense_fail_%1_plain.png").arg(c.shape));
        }
    }
}
