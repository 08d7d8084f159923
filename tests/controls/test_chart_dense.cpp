// Curves with more points than pixel columns: the min/max run per column
// must give exactly the picture of the plain point-by-point drawing.
#include "chart_render.h"
#include "controls/qv_compext_curvedraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

enum TShape { shNoisy, shSmooth, shSpiky, shOutOfView, shWithGaps, shBroken };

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
        case shBroken:   // pairs of points between gaps, rows close together
            v += noise(rng) / 6;
            if (i % 3 == 2)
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

// A chart of `points` points without grid lines, so that only the curves
// can differ.
void SetUpDenseChart(TQVStaticCurve &chart, int points, float ymin, float ymax, int drawCurveRes)
{
    chart.DisableRedraw();
    chart.SetCurvePoints(points);
    chart.SetCoordYMin(ymin);
    chart.SetCoordYMax(ymax);
    chart.SetDrawCurveRes(drawCurveRes);
    chart.CoordStyle().HorGridStyle().GridLineStyle().SetVisible(false);
    chart.CoordStyle().VerGridStyle().GridLineStyle().SetVisible(false);
}

// The k-th of a chart's three curves, in a colour of its own, filled with
// the shape (and written again when rewrite is set).
TQVCurve *AddDenseCurve(TQVStaticCurve &chart, int k, TShape shape, bool rewrite, unsigned &seed)
{
    TQVCurve *curve = chart.Curves().Add();
    curve->LineStyle().SetColor(RGBToColor(200 * (k == 0), 150 * (k == 1), 220 * (k == 2)));
    Fill(*curve, shape, seed++);
    if (rewrite)
        Rewrite(*curve, seed++);
    return curve;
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
        SetUpDenseChart(chart, c.points, c.ymin, c.ymax, c.drawCurveRes);
        for (int k = 0; k < 3; ++k) {
            TQVCurve *curve = AddDenseCurve(chart, k, c.shape, c.rewrite, seed);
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

namespace {

class TZoomableChart : public TQVStaticCurve {
public:
    using TQVStaticCurve::SetVisibleRange;
};

// Three curves of `points` points that a case fills and changes.
void SetUpLongChart(TZoomableChart &chart, int points)
{
    chart.DisableRedraw();
    chart.SetCurvePoints(points);
    chart.SetCoordYMin(0);
    chart.SetCoordYMax(100);
    chart.CoordStyle().HorGridStyle().GridLineStyle().SetVisible(false);
    chart.CoordStyle().VerGridStyle().GridLineStyle().SetVisible(false);
    // Narrow plots, to reach the coarse levels, need the whole width.
    chart.CoordStyle().SetSpaceLeft(1);
    chart.CoordStyle().SetSpaceRight(1);
    for (int k = 0; k < 3; ++k)
        chart.Curves().Add()->LineStyle().SetColor(RGBToColor(200 * (k == 0), 150 * (k == 1), 220 * (k == 2)));
}

bool SamePicture(TQVStaticCurve &chart, int width, const QString &name)
{
    QImage reduced = Render(chart, true, 96, width, 240);
    QImage plain = Render(chart, false, 96, width, 240);
    if (reduced == plain)
        return true;
    reduced.save(ArtifactDir() + QStringLiteral("/dense_levels_fail_%1_reduced.png").arg(name));
    plain.save(ArtifactDir() + QStringLiteral("/dense_levels_fail_%1_plain.png").arg(name));
    return false;
}

} // namespace

// Columns of thousands of points are served by the coarser envelope levels
// (256, 4096, 65536 points an entry); where a column starts and ends inside
// an entry, at zoom edges, over gaps and after the values changed, the
// picture must stay that of the plain drawing.
TEST(ChartDense, CoarseLevelsEqualPlainDrawing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *name;
        int points;
        int width;
        int viewFrom, viewTo;   // -1: the whole curve
        std::function<double(int, int)> value;                 // of point i of curve k
        std::function<void(TZoomableChart &)> change = nullptr;  // after a first drawing
    };
    auto wave = [](int i, int k) { return 50 + 30 * std::sin(i * 3e-5 + k) + 8 * std::sin(i * 0.37 * (k + 1)); };
    const Case cases[] = {
        {"levels 0 to 2", 150000, 70, -1, -1, wave},
        {"level 3", 300000, 12, -1, -1, wave},
        {"zoomed, ends inside entries", 150000, 300, 23457, 137653, wave},
        {"zoomed to a few points a column", 150000, 500, 100001, 103007, wave},
        {"gaps and infinite points",
         150000, 80, -1, -1,
         [&](int i, int k) {
             if ((i >= 60000 && i < 110000) || i % 20011 == k)
                 return nan;
             if (i % 30011 == 5)
                 return k == 1 ? -inf : inf;
             return wave(i, k);
         }},
        {"values out of view", 150000, 100, -1, -1, [&](int i, int k) { return wave(i, k) * 2 - 40; }},
        // On the boundaries between rows, where a product and the quotient
        // of the row mapping may truncate differently (the plot is 157 rows
        // high for values 0 .. 100).
        {"values on row boundaries", 150000, 90, -1, -1,
         [&](int i, int k) { return std::floor(wave(i, k) * 1.57) * (100.0 / 157); }},
        {"values changed after drawing",
         150000, 70, -1, -1, wave,
         [&](TZoomableChart &c) {
             TQVCurve &a = *c.Curves().Items(0), &b = *c.Curves().Items(1), &d = *c.Curves().Items(2);
             a.SetValues(133333, 97);   // a new maximum deep inside a coarse entry
             b.SetValues(b.PointCount() / 2, nan);
             for (int i = 0; i < d.PointCount(); ++i)   // every maximum taken back
                 if (d.Values(i) > 85)
                     d.SetValues(i, 85);
             a.FillValuesBy(50000, [](int i) { return 20.0 + i % 7; });
         }},
    };
    for (const Case &c : cases) {
        TZoomableChart chart;
        SetUpLongChart(chart, c.points);
        for (int k = 0; k < 3; ++k)
            chart.Curves().Items(k)->FillValuesBy(c.points, [&](int i) { return c.value(i, k); });
        if (c.viewFrom >= 0)
            chart.SetVisibleRange({c.viewFrom, c.viewTo, 0, 100}, true);
        EXPECT_TRUE(SamePicture(chart, c.width, c.name)) << c.name;
        if (c.change) {
            c.change(chart);
            EXPECT_TRUE(SamePicture(chart, c.width, c.name)) << c.name << ", changed";
        }
    }
}

// The monitor's way: the chart grows by one point per sample and is drawn
// every so often; the envelopes grow with it.
TEST(ChartDense, GrowingChartEqualsPlainDrawing)
{
    TZoomableChart chart;
    SetUpLongChart(chart, 5);
    chart.SetDrawCurveTo(1);
    int shown = 0;
    for (int i = 0; i < 300000; ++i) {
        if (i >= chart.CurvePoints())
            chart.SetCurvePoints(i + 1);
        for (int k = 0; k < 3; ++k)
            chart.Curves().Items(k)->SetValues(i, 50 + 40 * std::sin(i * 1e-4 * (k + 1)) + 3 * std::sin(i * 0.3));
        chart.SetDrawCurveTo(i + 1);
        if (i + 1 == 2000 || i + 1 == 40000 || i + 1 == 70001 || i + 1 == 300000) {
            EXPECT_TRUE(SamePicture(chart, 400, QStringLiteral("growing_%1").arg(i + 1))) << i + 1 << " samples";
            ++shown;
        }
    }
    EXPECT_EQ(shown, 4);
}

// Large charts are traced on helper threads too, into picture buffers kept
// from one drawing to the next: drawing after drawing, with the number of
// curves, their length and their values changed in between, the picture
// stays that of the plain drawing.
TEST(ChartDense, RedrawsOnHelperThreadsEqualPlainDrawing)
{
    struct Step {
        int curves, points;
    };
    const Step steps[] = {{40, 20000}, {40, 20000}, {25, 6000}, {40, 30000}, {2, 900}};
    TZoomableChart chart;
    SetUpLongChart(chart, 5);
    unsigned seed = 7;
    for (const Step &s : steps) {
        while (chart.Curves().Count() > s.curves)
            chart.Curves().Delete(chart.Curves().Count() - 1);
        while (chart.Curves().Count() < s.curves)
            chart.Curves().Add()->LineStyle().SetColor(RGBToColor(37 * chart.Curves().Count() % 256, 90, 200));
        chart.SetCurvePoints(s.points);
        for (int k = 0; k < s.curves; ++k) {
            const double phase = ++seed * 0.37;
            chart.Curves().Items(k)->FillValuesBy(s.points, [&](int i) {
                return 50 + 35 * std::sin(i * 7e-4 + phase) + 6 * std::sin(i * 0.31 * (k + 1));
            });
        }
        const QString name = QStringLiteral("redraw_%1x%2").arg(s.curves).arg(s.points);
        EXPECT_TRUE(SamePicture(chart, 700, name)) << name.toStdString();
    }
}

// Two drawings at once on two threads, each of its own curves: one has the
// helpers, the other traces alone; both give the picture of the curves
// drawn one by one.
TEST(ChartDense, DrawingsOnTwoThreadsAtOnce)
{
    constexpr int kCurves = 32, kPoints = 40000, kWidth = 800, kHeight = 300;
    struct TSet {
        std::vector<std::unique_ptr<TQVCurve>> Curves;
        std::vector<TQVCurvePlot> Plots;
        std::vector<qv::TCanvasPen> Pens;
    };
    auto makeSet = [] {
        TSet set;
        for (int k = 0; k < kCurves; ++k) {
            auto curve = std::make_unique<TQVCurve>();
            curve->SetPointCount(kPoints);
            curve->FillValuesBy(kPoints, [k](int i) { return 50 + 40 * std::sin(i * 2e-4 + k) + 5 * std::sin(i * 0.7); });
            TQVCurvePlot p;
            p.Curve = curve.get();
            p.View = {0, kPoints - 1, 0, 100};
            p.Coord = {10, 10, kWidth - 10, kHeight - 10};
            p.From = 0;
            p.To = kPoints - 1;
            set.Plots.push_back(p);
            set.Pens.push_back({static_cast<uint32_t>(RGBToColor(7 * k, 255 - 7 * k, 120)), 1,
                                qv::TCanvasPenStyle::Solid});
            set.Curves.push_back(std::move(curve));
        }
        return set;
    };
    auto draw = [](const TSet &set, bool oneByOne = false) {
        QImage img(kWidth, kHeight, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        qv::TQPainterCanvas canvas(painter, 96, 96);
        if (oneByOne) {
            for (size_t i = 0; i < set.Plots.size(); ++i) {
                canvas.SetPen(set.Pens[i]);
                DrawCurvePlot(canvas, set.Plots[i]);
            }
        } else {
            DrawCurvePlots(canvas, set.Plots, set.Pens);
        }
        return img;
    };
    const TSet alone = makeSet(), first = makeSet(), second = makeSet();
    const QImage expected = draw(alone, true);
    for (int round = 0; round < 4; ++round) {
        QImage a, b;
        std::thread other([&] { a = draw(first); });
        b = draw(second);
        other.join();
        EXPECT_TRUE(a == expected) << "round " << round;
        EXPECT_TRUE(b == expected) << "round " << round;
    }
}

namespace {

// The plain point-by-point drawing by the painter itself: every segment a
// line of its own, the painter forced by a clip over the whole picture.
QImage RenderByThePainter(TQVStaticCurve &chart, int dpi, int w, int h)
{
    chart.ReduceDenseCurves = false;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.setClipRect(img.rect());
    qv::TQPainterCanvas canvas(painter, dpi, dpi);
    chart.DrawChart(canvas, dpi, dpi, 0, 0, w, h, 0, false, true);
    return img;
}

long DifferingPixels(const QImage &a, const QImage &b)
{
    long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

} // namespace

// Wider pens, on the screen, as the prediction doubles them and in the
// report's picture at 384 dpi, and dashed pens: the fast drawing (the runs
// and steps of the min/max columns with round ends, the dashed segments
// from the painter's own dashes) must give the very picture the painter
// draws point by point: no pixel may differ.
TEST(ChartDense, WideAndDashedPensEqualThePainterDrawing)
{
    struct Case {
        const char *name;
        TShape shape;
        int points, width, height, dpi;
        float lineWidth;   // millimetres
        TQVPenStyle style;
        int drawCurveRes = 0;
        bool rewrite = false;
    };
    const Case cases[] = {
        {"2 px noisy", shNoisy, 20000, 500, 300, 96, 0.5f, psSolid},
        {"3 px spiky", shSpiky, 15000, 600, 300, 96, 0.8f, psSolid},
        {"4 px out of view", shOutOfView, 12000, 450, 300, 96, 1.0f, psSolid},
        {"4 px gaps", shWithGaps, 8000, 300, 300, 96, 1.0f, psSolid, 0, true},
        {"3 px broken", shBroken, 8000, 300, 300, 96, 0.8f, psSolid},
        {"5 px broken, report picture", shBroken, 20000, 1112, 842, 384, 0.3f, psSolid},
        {"2 px smooth, thinning", shSmooth, 9000, 400, 300, 96, 0.5f, psSolid, 5},
        {"5 px report picture", shNoisy, 30000, 1112, 842, 384, 0.3f, psSolid},
        {"8 px report picture, gaps", shWithGaps, 30000, 1112, 842, 384, 0.5f, psSolid, 0, true},
        {"1 px dashed", shNoisy, 6000, 400, 300, 96, 0.25f, psDash},
        {"2 px dotted", shSpiky, 6000, 400, 300, 96, 0.5f, psDot},
        {"5 px dash-dot, report picture", shOutOfView, 6000, 556, 421, 384, 0.3f, psDashDot},
    };
    unsigned seed = 101;
    for (const Case &c : cases) {
        TQVStaticCurve chart;
        SetUpDenseChart(chart, c.points, 0, 100, c.drawCurveRes);
        for (int k = 0; k < 3; ++k) {
            TQVCurve *curve = AddDenseCurve(chart, k, c.shape, c.rewrite, seed);
            curve->LineStyle().SetWidth(c.lineWidth);
            curve->LineStyle().SetStyle(c.style);
        }
        const QImage fast = Render(chart, true, c.dpi, c.width, c.height);
        const QImage painter = RenderByThePainter(chart, c.dpi, c.width, c.height);
        const long differing = DifferingPixels(fast, painter);
        EXPECT_EQ(differing, 0) << c.name;
        if (differing > 0) {
            fast.save(ArtifactDir() + QStringLiteral("/dense_wide_fail_%1_fast.png").arg(c.name));
            painter.save(ArtifactDir() + QStringLiteral("/dense_wide_fail_%1_painter.png").arg(c.name));
        }
    }
}

namespace {

// The painter's drawing of each visible curve alone, laid over one another
// in curve order: the picture of all curves when each keeps its own pen.
QImage EachCurveAloneByThePainter(TQVStaticCurve &chart, int dpi, int w, int h)
{
    TQVCurves &curves = chart.Curves();
    std::vector<int> shown;
    for (int k = 0; k < curves.Count(); ++k)
        if (curves.Items(k)->LineStyle().Visible()) {
            shown.push_back(k);
            curves.Items(k)->LineStyle().SetVisible(false);
        }
    const QImage bare = RenderByThePainter(chart, dpi, w, h);
    QImage out = bare;
    for (int k : shown) {
        curves.Items(k)->LineStyle().SetVisible(true);
        const QImage alone = RenderByThePainter(chart, dpi, w, h);
        curves.Items(k)->LineStyle().SetVisible(false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (alone.pixel(x, y) != bare.pixel(x, y))
                    out.setPixel(x, y, alone.pixel(x, y));
    }
    for (int k : shown)
        curves.Items(k)->LineStyle().SetVisible(true);
    return out;
}

} // namespace

// Curves of different pens, dense and sparse, one of them perhaps selected:
// the fast drawing gives every curve its own width and dashes, and the
// selected one its point marks or its bold line, as the painter draws each
// curve alone.
TEST(ChartDense, EachCurveKeepsItsOwnPenAndPointMarks)
{
    struct TPen {
        float width;   // millimetres: 0.25 is 1 px, 0.5 is 2 px, 1.0 is 4 px at 96 dpi
        TQVPenStyle style;
    };
    struct Case {
        const char *name;
        int points;
        std::vector<TPen> pens;   // one a curve
        int selected;             // -1: none
        TQVSCCurveHighlightStyle highlight = eqvchBoldDot;
    };
    const Case cases[] = {
        {"wide first, then thin and dashed", 3000, {{1.0f, psSolid}, {0.25f, psSolid}, {0.25f, psDash}}, -1},
        {"thin first, the wide one selected", 3000, {{0.25f, psSolid}, {1.0f, psSolid}, {0.5f, psDash}}, 1},
        {"dashed first and selected, then wide", 60, {{0.5f, psDash}, {1.0f, psSolid}, {0.25f, psSolid}}, 0},
        {"one width, solid selected, dashed", 3000, {{0.5f, psSolid}, {0.5f, psDash}}, 0},
        {"dotted first, the thin one bold", 3000, {{0.25f, psDot}, {0.25f, psSolid}, {0.5f, psSolid}}, 1,
         eqvchBoldLine},
    };
    const TShape shapes[] = {shNoisy, shOutOfView, shSpiky};
    constexpr int kWidth = 400, kHeight = 240;
    unsigned seed = 211;
    for (const Case &c : cases) {
        TQVStaticCurve chart;
        SetUpDenseChart(chart, c.points, 0, 100, 0);
        // Nothing but the curves on the background: a curve's pixels are
        // then all those where its own picture differs from the bare one.
        TQVSCCoordStyle &cs = chart.CoordStyle();
        cs.HorGridStyle().SetShowGridMark(false);
        cs.VerGridStyle().SetShowGridMark(false);
        cs.XAxisStyle().AxisLineStyle().SetVisible(false);
        cs.YAxisStyle().AxisLineStyle().SetVisible(false);
        cs.ZeroLineStyle().SetVisible(false);
        cs.SetCurveHighlightStyle(c.highlight);
        for (int k = 0; k < static_cast<int>(c.pens.size()); ++k) {
            TQVCurve *curve = AddDenseCurve(chart, k, shapes[k], false, seed);
            curve->LineStyle().SetWidth(c.pens[k].width);
            curve->LineStyle().SetStyle(c.pens[k].style);
        }
        chart.Curves().SetSelectedIndex(c.selected);
        const QImage fast = Render(chart, true, 96, kWidth, kHeight);
        const QImage alone = EachCurveAloneByThePainter(chart, 96, kWidth, kHeight);
        const long differing = DifferingPixels(fast, alone);
        EXPECT_EQ(differing, 0) << c.name;
        if (differing > 0) {
            fast.save(ArtifactDir() + QStringLiteral("/dense_pens_fail_%1_fast.png").arg(c.name));
            alone.save(ArtifactDir() + QStringLiteral("/dense_pens_fail_%1_alone.png").arg(c.name));
        }
    }
}
