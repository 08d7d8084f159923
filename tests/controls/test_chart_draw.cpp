// Geometry of the drawn chart at screen and print resolution.
#include "chart_render.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cmath>
#include <stdexcept>
#include <tuple>

namespace {

const TColor Back = RGBToColor(250, 250, 250);
const TColor Blue = RGBToColor(0, 0, 255);
const TColor Green = RGBToColor(0, 160, 0);
const TColor Red = RGBToColor(255, 0, 0);
const TColor Navy = RGBToColor(0, 0, 128);
const TColor Magenta = RGBToColor(255, 0, 255);
const TColor Orange = RGBToColor(255, 128, 0);

// A chart that draws nothing but its background until a test turns parts on.
void Bare(TQVStaticCurve &chart)
{
    // Both grids lose their lines and marks, and axes, zero line and memo are hidden, so any pixel
    // that is not Back comes from a part the test turned on itself.
    chart.DisableRedraw();
    TQVSCCoordStyle &cs = chart.CoordStyle();
    cs.SetColor(Back);
    for (TQVSCGridStyle *g : std::initializer_list<TQVSCGridStyle *>{&cs.HorGridStyle(), &cs.VerGridStyle()}) {
        g->GridLineStyle().SetVisible(false);
        g->SetShowGridMark(false);
    }
    cs.XAxisStyle().AxisLineStyle().SetVisible(false);
    cs.YAxisStyle().AxisLineStyle().SetVisible(false);
    cs.ZeroLineStyle().SetVisible(false);
    chart.Memo().SetVisible(false);
}

// The coordinate area of a w x h picture with the default margins.
TQVRect Coord(int dpi, int w, int h)
{
    // Margins are 13.5 mm left and right, 12 mm top and 10 mm bottom; at 96 dpi a 600 x 400
    // picture gives 51, 45, 549, 362, the first case the margins test expects.
    return {MMToPixels(dpi, 0, 13.5f), MMToPixels(dpi, 0, 12), w - MMToPixels(dpi, 0, 13.5f),
            h - MMToPixels(dpi, 0, 10)};
}

// Lengths of the runs of colour c down column x.
std::vector<std::pair<int, int>> RunsDown(const QImage &img, int x, TColor c)
{
    // Rows are scanned top down, so runs come out ordered by first row.
    std::vector<std::pair<int, int>> runs;   // first row, length
    for (int y = 0; y < img.height(); ++y) {
        if (!Is(img, x, y, c))
            continue;
        // A matching pixel extends the last run only if it sits right after its end; rows 5, 6, 7
        // and 10 give {5, 3} and {10, 1}.
        if (!runs.empty() && runs.back().first + runs.back().second == y)
            ++runs.back().second;
        else
            runs.push_back({y, 1});
    }
    return runs;
}

// Uniting 1 x 1 rects into a null QRect yields their bounding box, or a null rect when no pixel of
// colour c lies inside within, right and bottom edges included.
QRect BoundsOf(const QImage &img, TColor c, const QRect &within)
{
    QRect b;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (Is(img, x, y, c))
                b |= QRect(x, y, 1, 1);
    return b;
}

// Text is antialiased: its ink is every pixel that is not background.
QRect InkBounds(const QImage &img, const QRect &within)
{
    // Stays null when the area is pure background, which the tests read through isEmpty as nothing
    // drawn.
    QRect b;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (!Is(img, x, y, Back))
                b |= QRect(x, y, 1, 1);
    return b;
}

// Records what is drawn, in order, with the pen and brush of each call.
class TRecordingCanvas final : public qv::ICanvas {
public:
    // Each op keeps the pen and brush current when the drawing call was made.
    struct TOp {
        char Kind;   // 'L' line, 'P' polygon, 'F' frame
        qv::TCanvasPen Pen;
        qv::TCanvasBrush Brush;
    };
    std::vector<TOp> Ops;
    std::vector<std::pair<int, QString>> Texts;   // left edge and text

    // A fixed 96 dpi keeps pixel sizes in tests that use this canvas equal to those of a 96 dpi
    // render.
    int DpiX() const override { return 96; }
    int DpiY() const override { return 96; }
    void SetPen(const qv::TCanvasPen &pen) override { FPen = pen; }
    qv::TCanvasPen Pen() const override { return FPen; }
    void SetBrush(const qv::TCanvasBrush &brush) override { FBrush = brush; }
    qv::TCanvasBrush Brush() const override { return FBrush; }
    void SetFont(const qv::TCanvasFont &font) override { FFont = font; }
    qv::TCanvasFont Font() const override { return FFont; }
    qv::TCanvasTextSize TextExtent(const QString &text) override
    {
        // Every character is 8 px wide and every text 12 px high, so text positions can be
        // computed by hand: a three-character mark is 24 px wide.
        return {8 * static_cast<int>(text.size()), 12};
    }
    void Line(int, int, int, int) override { Add('L'); }
    // One 'L' per count, whatever the points are.
    void Lines(const qv::TCanvasPoint *, int count) override
    {
        for (int i = 0; i < count; ++i)
            Add('L');
    }
    // A polyline records a single 'L' however many points it has.
    void Polyline(const qv::TCanvasPoint *, int) override { Add('L'); }
    void Polygon(const qv::TCanvasPoint *, int) override { Add('P'); }
    // Fills are not recorded, so the background fill leaves no op and Kinds shows only lines,
    // polygons and frames.
    void FillRect(const qv::TCanvasRect &) override {}
    void FillRects(const qv::TCanvasRect *, int) override {}
    void FrameRect(const qv::TCanvasRect &) override { Add('F'); }
    // Only the left edge and the text are kept; the row is ignored.
    void TextOut(int x, int, const QString &text, bool) override { Texts.push_back({x, text}); }
    void TextRect(const qv::TCanvasRect &, int, int, const QString &) override {}
    // Save and Restore work as a stack, each Restore bringing back the pen, brush and font of the
    // latest Save.
    void Save() override { FStack.push_back({FPen, FBrush, FFont}); }
    void Restore() override
    {
        std::tie(FPen, FBrush, FFont) = FStack.back();
        FStack.pop_back();
    }
    // One letter per recorded op, in drawing order, such as "LP" or "LFFLFF".
    QString Kinds() const
    {
        QString k;
        for (const TOp &op : Ops)
            k += QChar(op.Kind);
        return k;
    }

private:
    // Pen and brush are copied now, so later SetPen or SetBrush calls leave recorded ops
    // unchanged.
    void Add(char kind) { Ops.push_back({kind, FPen, FBrush}); }
    qv::TCanvasPen FPen;
    qv::TCanvasBrush FBrush;
    qv::TCanvasFont FFont;
    std::vector<std::tuple<qv::TCanvasPen, qv::TCanvasBrush, qv::TCanvasFont>> FStack;
};

} // namespace

TEST(ChartDraw, MarginsAndLineWidthsScaleWithResolution)
{
    // Hand-computed margins: 13.5, 12 and 10 mm at 96 and 288 dpi.
    struct Case { int dpi, w, h; TQVRect c; int lineWidth; };
    // 0.3 mm is 1 px at 96 dpi and 3 px at 288 dpi; the 288 dpi margins are about three times
    // those at 96 dpi.
    const Case cases[] = {{96, 600, 400, {51, 45, 549, 362}, 1}, {288, 1800, 1200, {153, 136, 1647, 1087}, 3}};
    for (const Case &k : cases) {
        TQVStaticCurve chart;
        Bare(chart);
        // Checks the helper against the hand values before the pixel checks rely on it.
        ASSERT_EQ(Coord(k.dpi, k.w, k.h).Left, k.c.Left);
        for (TQVSCCoordAxisStyle *a : {&chart.CoordStyle().XAxisStyle(), &chart.CoordStyle().YAxisStyle()}) {
            a->AxisLineStyle().SetVisible(true);
            a->AxisLineStyle().SetColor(Blue);
            a->AxisLineStyle().SetWidth(0.3f);
            // Without arrows the axes end as plain lines, so their ends can be checked against the
            // plot edges.
            a->SetShowAxisArrow(false);
        }
        QImage img = RenderChart(chart, k.dpi, k.w, k.h);
        // X axis along the bottom edge, Y axis along the left edge, each as
        // wide as 0.3 mm at this resolution.
        auto rows = RunsDown(img, (k.c.Left + k.c.Right) / 2, Blue);
        // Down the middle column only the X axis is blue, and its single run must cover the row
        // c.Bottom.
        ASSERT_EQ(rows.size(), 1u) << k.dpi;
        EXPECT_EQ(rows[0].second, k.lineWidth);
        EXPECT_LE(rows[0].first, k.c.Bottom);
        EXPECT_GT(rows[0].first + rows[0].second, k.c.Bottom);
        // Rotating by 90 degrees moves pixel (x, y) to (height - 1 - y, x), so the run lengths in
        // column t.width() - 1 - y measure original row y; at 96 dpi the middle row 203 becomes
        // column 196.
        QImage t = img.transformed(QTransform().rotate(90));   // columns become rows
        auto cols = RunsDown(t, t.width() - 1 - (k.c.Top + k.c.Bottom) / 2, Blue);
        ASSERT_EQ(cols.size(), 1u);
        EXPECT_EQ(cols[0].second, k.lineWidth);
        EXPECT_LE(cols[0].first, k.c.Left);
        EXPECT_GT(cols[0].first + cols[0].second, k.c.Left);
        // The X axis reaches c.Right - 1 but not past c.Right by more than its width plus one.
        EXPECT_TRUE(Is(img, k.c.Right - 1, k.c.Bottom, Blue));
        EXPECT_FALSE(Is(img, k.c.Right + k.lineWidth + 1, k.c.Bottom, Blue));
        // The Y axis likewise reaches up to c.Top plus its width and no further than its width
        // above c.Top.
        EXPECT_TRUE(Is(img, k.c.Left, k.c.Top + k.lineWidth, Blue));
        EXPECT_FALSE(Is(img, k.c.Left, k.c.Top - k.lineWidth - 1, Blue));
    }
}

TEST(ChartDraw, GridLinesAtTheirValues)
{
    for (int dpi : {96, 288}) {
        // The picture scales with dpi, 600 x 400 at 96 and 1800 x 1200 at 288, so both renders
        // have the same layout in millimetres.
        int w = 600 * dpi / 96, h = 400 * dpi / 96;
        TQVRect c = Coord(dpi, w, h);
        TQVStaticCurve chart;
        Bare(chart);
        chart.SetCurvePoints(101);
        chart.SetCoordYMax(240);
        TQVSCHorGridStyle &hg = chart.CoordStyle().HorGridStyle();
        // Ten equal divisions of 0..240 give eleven lines, at 0, 24, ..., 240, both plot edges
        // included.
        hg.SetGridResMode(egrmEquallyDivide);
        hg.SetGridRes(10);
        TQVSCVerGridStyle &vg = chart.CoordStyle().VerGridStyle();
        // With 101 points a resolution of 25 gives vertical lines at indices 0, 25, 50, 75 and
        // 100.
        vg.SetGridRes(25);
        for (TQVSCGridStyle *g : std::initializer_list<TQVSCGridStyle *>{&hg, &vg}) {
            g->GridLineStyle().SetVisible(true);
            g->GridLineStyle().SetColor(Green);
        }
        QImage img = RenderChart(chart, dpi, w, h);
        // 1 px at 96 dpi and 3 px at 288 dpi, the widths the first test expects for 0.3 mm.
        int lineWidth = dpi / 96;   // 0.3 mm
        // Ten line widths in from the left keeps the column clear of the vertical line at index 0.
        auto rows = RunsDown(img, c.Left + 10 * lineWidth, Green);
        ASSERT_EQ(rows.size(), 11u) << dpi;
        for (int i = 0; i <= 10; ++i) {
            // Value i * 24 is the fraction i / 10 of the range, so the line for 120 lies half the
            // plot height above c.Bottom.
            int y = c.Bottom - static_cast<int>(i * 24 / 240.0 * c.Height());
            // Runs come top down while values rise upward, so value 0 is the last run and 240 the
            // first.
            int row = static_cast<int>(rows.size()) - 1 - i;
            EXPECT_EQ(rows[row].second, lineWidth) << dpi << " value " << i * 24;
            EXPECT_LE(rows[row].first, y);
            EXPECT_GT(rows[row].first + rows[row].second, y);
        }
        for (int index = 0; index <= 100; index += 25) {
            int x = c.Left + static_cast<int>(index / 100.0 * c.Width());
            // A row 10 line widths plus one below the top misses every horizontal line, since they
            // are at least a tenth of the plot height apart.
            EXPECT_TRUE(Is(img, x, c.Top + 10 * lineWidth + 1, Green)) << dpi << " index " << index;
            // No vertical line is as wide as two line widths.
            EXPECT_FALSE(Is(img, x + 2 * lineWidth, c.Top + 10 * lineWidth + 1, Green));
        }
    }
}

TEST(ChartDraw, CurveClippedAtThePlotEdges)
{
    const int w = 600, h = 400;
    TQVRect c = Coord(96, w, h);
    TQVStaticCurve chart;
    Bare(chart);
    // Values swing above and below the 0..100 value range, so each segment after the first leaves
    // or enters the plot.
    const double values[] = {50, 150, 50, -50, 150, -50, 50};
    chart.SetCurvePoints(7);
    TQVCurve *curve = chart.Curves().Add();
    curve->LineStyle().SetColor(Red);
    for (int i = 0; i < 7; ++i)
        curve->SetValues(i, values[i]);
    QImage img = RenderChart(chart, 96, w, h);

    // The view the crossings are computed against: indices 0 to 6 and values 0 to 100.
    TQVVisibleRange v{0, 6, 0, 100};
    auto px = [&](int i) { return c.Left + static_cast<int>(i / 6.0 * c.Width()); };
    // Linear interpolation along the segment, rounded; segment 0 runs from 50 to 150 and meets the
    // top edge, value 100, half way across its width.
    auto cross = [&](int i, int edge) {
        double ya = ValueToPixelYF(v, c, values[i]), yb = ValueToPixelYF(v, c, values[i + 1]);
        return px(i) + static_cast<int>(std::nearbyint((px(i + 1) - px(i)) * (edge - ya) / (yb - ya)));
    };
    // In to above, above to in, in to below, below to in, below to above,
    // above to below: each stretch ends exactly on the edge it crosses.
    const struct { int seg, edge; } hits[] = {{0, c.Top}, {1, c.Top}, {2, c.Bottom}, {3, c.Bottom},
                                              {3, c.Top}, {4, c.Top}, {4, c.Bottom}, {5, c.Bottom}};
    for (const auto &hit : hits)
        EXPECT_TRUE(Is(img, cross(hit.seg, hit.edge), hit.edge, Red)) << "segment " << hit.seg;
    // Clipping keeps every red pixel between the top and bottom edge rows, and the curve reaches
    // both.
    QRect ink = BoundsOf(img, Red, img.rect());
    EXPECT_EQ(ink.top(), c.Top);
    EXPECT_EQ(ink.bottom(), c.Bottom);
}

TEST(ChartDraw, FarOffValuesAndDeepZoomStayExact)
{
    const int w = 600, h = 400;
    TQVRect c = Coord(96, w, h);
    TQVStaticCurve chart;
    Bare(chart);
    chart.SetCurvePoints(3);
    // A value range of 1e-5 around 50 puts the points at ±1e30 enormously far outside the plot in
    // pixels.
    chart.SetCoordYMin(50);
    chart.SetCoordYMax(50.00001);
    TQVCurve *curve = chart.Curves().Add();
    curve->LineStyle().SetColor(Red);
    curve->SetValues(0, -1e30);
    curve->SetValues(1, 1e30);
    curve->SetValues(2, std::numeric_limits<double>::quiet_NaN());
    QImage img = RenderChart(chart, 96, w, h);
    // The first segment crosses the whole plot half way between its points
    // (the values are symmetric); the NaN draws nothing.
    int mid = c.Left + c.Width() / 4;
    for (int y = c.Top; y <= c.Bottom; ++y)
        EXPECT_TRUE(Is(img, mid, y, Red) || Is(img, mid - 1, y, Red) || Is(img, mid + 1, y, Red)) << y;
    // Stricter than the loop: all red ink is one column from top to bottom, and the NaN at point 2
    // adds nothing.
    EXPECT_EQ(BoundsOf(img, Red, img.rect()), QRect(mid, c.Top, 1, c.Height() + 1));
}

TEST(ChartDraw, GuideLinesAndTheirMarks)
{
    for (int dpi : {96, 288}) {
        // lw is 1 px at 96 dpi and 3 px at 288 dpi, the guide line width.
        int w = 600 * dpi / 96, h = 400 * dpi / 96, lw = dpi / 96;
        TQVRect c = Coord(dpi, w, h);
        TQVStaticCurve chart;
        Bare(chart);
        chart.SetCurvePoints(101);
        TQVSCGuideLines &gl = chart.GuideLines();
        gl.HorGuideLineMarkFont().SetColor(Magenta);
        gl.VerGuideLineMarkFont().SetColor(Magenta);
        gl.AddHorGuideLine(60);
        TQVSCHorGuideLine *part = gl.AddHorGuideLine(30);
        // A partial line covers only indices 20 to 60.
        part->SetFullLength(false);
        part->StartIndex = 20;
        part->EndIndex = 60;
        gl.AddHorGuideLine(500);   // outside the view: neither line nor mark
        gl.AddVerGuideLine(40);
        QList<int> horMarks, verMarks;
        // Handlers report the index of each line they are asked about; the line at 500 is index 2
        // and must not be asked.
        chart.OnRequestHorGuideLineMark = [&](TQVStaticCurve *, int idx, float, QString &text) {
            horMarks << idx;
            text = QStringLiteral("H%1").arg(idx);
        };
        // The vertical handler leaves the text alone and checks that the default text is the
        // line's value.
        chart.OnRequestVerGuideLineMark = [&](TQVStaticCurve *, int idx, int value, QString &text) {
            verMarks << idx;
            EXPECT_EQ(text, QString::number(value));
        };
        QImage img = RenderChart(chart, dpi, w, h);
        EXPECT_EQ(horMarks, QList<int>({0, 1})) << dpi;
        EXPECT_EQ(verMarks, QList<int>({0}));

        auto y = [&](double v) { return c.Bottom - static_cast<int>(v / 100 * c.Height()); };
        auto x = [&](int i) { return c.Left + static_cast<int>(i / 100.0 * c.Width()); };
        // The guide colour is never set; these checks expect Navy.
        EXPECT_TRUE(Is(img, c.Left + 2 * lw, y(60), Navy));
        EXPECT_TRUE(Is(img, c.Right - 1, y(60), Navy));
        // The partial line covers x(20) to x(60) and ends within two line widths of them.
        EXPECT_TRUE(Is(img, x(20) + lw, y(30), Navy));
        EXPECT_TRUE(Is(img, x(60) - lw - 1, y(30), Navy));
        EXPECT_FALSE(Is(img, x(20) - 2 * lw - 1, y(30), Navy));
        EXPECT_FALSE(Is(img, x(60) + 2 * lw + 1, y(30), Navy));
        // The vertical line at index 40 runs from the top to the bottom edge.
        EXPECT_TRUE(Is(img, x(40), c.Top + lw, Navy));
        EXPECT_TRUE(Is(img, x(40), c.Bottom - 1, Navy));
        // Marks: right of the plot beside each drawn line, above it for the
        // vertical line.
        int gap = MMToPixels(dpi, 1, 2);
        // Right of the plot only the horizontal guide marks have ink: they start at least gap past
        // the plot, span from y(60) to y(30), and the lower mark ends within 12 line widths of its
        // line.
        QRect right = InkBounds(img, QRect(c.Right, 0, w - c.Right, h));
        EXPECT_GE(right.left(), c.Right + gap);
        EXPECT_LE(right.top(), y(60));
        EXPECT_GE(right.bottom(), y(30));
        EXPECT_LT(right.bottom(), y(30) + 12 * lw);
        QRect above = InkBounds(img, QRect(0, 0, w, c.Top - 2 * lw));   // not the line's round end
        // The vertical line's mark ends at least gap above the plot and spans the line's x.
        EXPECT_LE(above.bottom(), c.Top - gap);
        EXPECT_LE(above.left(), x(40));
        EXPECT_GE(above.right(), x(40));
    }
}

TEST(ChartDraw, MemoInsideThePlotByAlignment)
{
    const int w = 600, h = 400;
    TQVRect c = Coord(96, w, h);
    struct Case { TQVMemoHorAlignment hor; TQVMemoVerAlignment ver; };
    for (const Case &k : {Case{tmhaRight, tmvaTop}, Case{tmhaLeft, tmvaBottom}, Case{tmhaCenter, tmvaCenter}}) {
        TQVStaticCurve chart;
        Bare(chart);
        TQVStaticCurveMemo &m = chart.Memo();
        m.SetVisible(true);
        m.Font().SetColor(Orange);
        m.Font().SetName("Arial");
        // The empty middle line still takes a row, which the height checks below rely on.
        m.SetLines({"MEMO LINE ONE", "", "TWO"});
        m.SetHorAlignment(k.hor);
        m.SetVerAlignment(k.ver);
        m.SetBorderSpacing(2);
        // b is the border spacing of 2 in pixels at 96 dpi.
        int b = MMToPixels(96, 0, 2);
        QImage img = RenderChart(chart, 96, w, h);
        QRect box = InkBounds(img, img.rect());
        ASSERT_FALSE(box.isEmpty());
        // The text, with border spacing, stays inside the plot.
        EXPECT_TRUE(QRect(c.Left + b, c.Top + b, c.Width() - 2 * b, c.Height() - 2 * b).contains(box));
        EXPECT_LT(box.height(), 3 * 12 * 1.1 + 2);   // three rows of a 9 pt font
        EXPECT_GT(box.height(), 2 * 12);             // the empty middle row keeps its place
        int cx = (c.Left + c.Right) / 2, cy = (c.Top + c.Bottom) / 2;
        // Right alignment puts the ink's right edge at c.Right - b and centring puts it half the
        // ink width right of the centre; the 0 of the left case is unused, as it is checked just
        // below.
        int wantRight = k.hor == tmhaRight ? c.Right - b : k.hor == tmhaCenter ? cx + box.width() / 2 : 0;
        if (k.hor == tmhaLeft) {
            EXPECT_LE(box.left(), c.Left + b + 2);
        } else {
            EXPECT_NEAR(box.right(), wantRight, 3);
        }
        int wantTop = k.ver == tmvaTop ? c.Top + b : k.ver == tmvaCenter ? cy - box.height() / 2 : 0;
        if (k.ver == tmvaBottom) {
            // Capital letters leave space below their ink in their row, hence 8 px slack at the
            // bottom.
            EXPECT_GE(box.bottom(), c.Bottom - b - 8);
        } else {
            EXPECT_NEAR(box.top(), wantTop, 6);
        }
    }
}

TEST(ChartDraw, MarkTextsFromHandlers)
{
    const int w = 600, h = 400;
    TQVRect c = Coord(96, w, h);
    TQVStaticCurve chart;
    Bare(chart);
    TQVSCHorGridStyle &hg = chart.CoordStyle().HorGridStyle();
    // A resolution of 25 over 0..100 gives five marks, hence five handler calls.
    hg.SetGridRes(25);
    hg.SetShowGridMark(true);
    hg.GridMarkFont().SetColor(Magenta);
    int calls = 0;
    chart.OnRequestHorGridMark = [&](TQVStaticCurve *, float, QString &text) {
        ++calls;
        text.clear();   // suppresses every mark
    };
    QImage img = RenderChart(chart, 96, w, h);
    EXPECT_EQ(calls, 5);   // 0, 25, 50, 75, 100
    // With every text cleared, nothing is drawn left of the plot.
    EXPECT_TRUE(InkBounds(img, QRect(0, 0, c.Left, h)).isEmpty());

    chart.OnRequestHorGridMark = [](TQVStaticCurve *, float, QString &) {
        throw std::runtime_error("handler");
    };
    img = RenderChart(chart, 96, w, h);   // the failure is swallowed, default texts drawn
    QRect marks = InkBounds(img, QRect(0, 0, c.Left, h));
    EXPECT_FALSE(marks.isEmpty());
    // The default marks end at least gap left of the plot.
    EXPECT_LE(marks.right(), c.Left - MMToPixels(96, 1, 2));
}

TEST(ChartDraw, GridMarksDoNotOverlap)
{
    TQVStaticCurve chart;
    Bare(chart);
    TQVSCHorGridStyle &hg = chart.CoordStyle().HorGridStyle();
    hg.SetGridRes(1);   // 101 lines, about 3 px apart
    hg.SetShowGridMark(true);
    hg.GridLineStyle().SetVisible(true);
    hg.GridLineStyle().SetColor(Green);
    hg.GridMarkFont().SetColor(Magenta);
    QImage img = RenderChart(chart, 96, 600, 400);
    TQVRect c = Coord(96, 600, 400);
    EXPECT_EQ(RunsDown(img, c.Left + 5, Green).size(), 101u);   // every line drawn
    // Marks left of the plot: text rows with gaps between them, none on top
    // of another (overlapping texts would leave no gap).
    int rowsWithInk = 0, gaps = 0;
    bool last = false;
    // Each row left of the plot is ink or blank; gaps counts changes from ink to blank, one after
    // each visible mark.
    for (int y = 0; y < 400; ++y) {
        bool ink = !InkBounds(img, QRect(0, y, c.Left - 1, 1)).isEmpty();
        rowsWithInk += ink;
        gaps += last && !ink;
        last = ink;
    }
    // Marks for all 101 lines would leave about 100 gaps; only between 11 and 39 means marks that
    // would overlap are dropped but many are kept.
    EXPECT_GT(gaps, 10);
    EXPECT_LT(gaps, 40);
    EXPECT_LT(rowsWithInk, c.Height() * 3 / 4);
}

TEST(ChartDraw, MarksSideBySideKeepABlankBetweenThem)
{
    // Eight pixels a character: the plot is 240 px wide over points 0..10,
    // so the marks of 9 and of the end, 10, would touch.
    TQVStaticCurve chart;
    Bare(chart);
    chart.SetCurvePoints(11);
    TQVSCVerGridStyle &vg = chart.CoordStyle().VerGridStyle();
    // Marks every 3 points over 0..10 give candidates at 0, 3, 6, 9 and the end, 10.
    vg.SetGridRes(3);
    vg.SetShowGridMark(true);
    // Texts are three characters, 24 px wide on the recording canvas.
    chart.OnRequestVerGridMark = [](TQVStaticCurve *, int i, QString &text) { text = QStringLiteral("%1\"").arg(i + 80); };
    TRecordingCanvas canvas;
    // Two 13.5 mm margins plus 240 px leave a plot exactly 240 px wide, 24 px per point.
    const int w = 240 + 2 * MMToPixels(96, 0, 13.5f);
    chart.DrawChart(canvas, 96, 96, 0, 0, w, 400, 0, false, true);
    std::vector<std::pair<int, QString>> marks = canvas.Texts;
    const int left = MMToPixels(96, 0, 13.5f);
    // Each mark is centred on its point: point i starts at left + 24 * i - 12, so 3 gives left +
    // 60; mark 9 ends at left + 228 where mark 10 would begin, so 10 is dropped.
    EXPECT_EQ(marks, (std::vector<std::pair<int, QString>>{
                         {left - 12, "80\""}, {left + 60, "83\""}, {left + 132, "86\""}, {left + 204, "89\""}}));
}

TEST(ChartDraw, TitleMovesThePlotOnlyWhenSet)
{
    TQVStaticCurve chart;
    Bare(chart);
    TQVSCHorGridStyle &hg = chart.CoordStyle().HorGridStyle();
    // A resolution of 100 gives lines at 0 and 100 only; the top one marks the plot's top row.
    hg.SetGridRes(100);
    hg.GridLineStyle().SetVisible(true);
    hg.GridLineStyle().SetColor(Green);
    chart.SetShowTitleOn(etsShowOnTop);
    TQVRect c = Coord(96, 600, 400);
    // Renders and returns the first row of the first green run down the middle column, the top
    // grid line.
    auto topRow = [&] { return RunsDown(RenderChart(chart, 96, 600, 400), 300, Green).front().first; };
    // Showing the title on top while it is empty leaves the plot where it was.
    EXPECT_EQ(topRow(), c.Top);
    chart.SetTitle("Title");
    chart.SetTitleSpace(3);
    int moved = topRow();
    // With a title the plot moves down by more than the title space of 3 in pixels plus 8.
    EXPECT_GT(moved, c.Top + MMToPixels(96, 0, 3) + 8);
    chart.SetShowTitleOn(etsHide);
    EXPECT_EQ(topRow(), c.Top);
}

TEST(ChartDraw, ColourModes)
{
    TQVStaticCurve chart;
    Bare(chart);
    chart.SetCurvePoints(2);
    TQVCurve *curve = chart.Curves().Add();
    curve->LineStyle().SetColor(Red);
    curve->SetValues(0, 50);
    curve->SetValues(1, 50);
    TQVRect c = Coord(96, 600, 400);
    int y = c.Bottom - c.Height() / 2;
    struct Case { int mode; TColor back, line; };
    // Mode 0 keeps colours, 1 turns them grey, 2 draws a white background with black lines, 3 a
    // black background with white lines.
    for (const Case &k : {Case{0, Back, Red}, Case{1, ColorToGray(Back), ColorToGray(Red)},
                          Case{2, 0xFFFFFF, 0}, Case{3, 0, 0xFFFFFF}}) {
        QImage img = RenderChart(chart, 96, 600, 400, false, k.mode);
        // (10, 10) lies in the margin, so it shows the background.
        EXPECT_TRUE(Is(img, 10, 10, k.back)) << k.mode;
        // The curve is flat at 50, half way up the plot, and passes through column 300.
        EXPECT_TRUE(Is(img, 300, y, k.line)) << k.mode;
    }
}

TEST(ChartDraw, ArrowHeadKeepsTheAxisPenStyle)
{
    TQVStaticCurve chart;
    Bare(chart);
    TQVLineStyle &axis = chart.CoordStyle().XAxisStyle().AxisLineStyle();
    axis.SetVisible(true);
    axis.SetColor(Blue);
    axis.SetStyle(psDash);
    TRecordingCanvas canvas;
    chart.DrawChart(canvas, 96, 96, 0, 0, 600, 400, 0, false, true);
    // The axis is one line and its arrow one polygon; no other drawing is recorded.
    ASSERT_EQ(canvas.Kinds(), "LP");
    const TRecordingCanvas::TOp &arrow = canvas.Ops[1];
    // The arrow is drawn with the axis pen, dash style included, and filled with the axis colour.
    EXPECT_EQ(arrow.Pen.Width, 1);
    EXPECT_EQ(arrow.Pen.Style, qv::TCanvasPenStyle::Dash);
    EXPECT_EQ(arrow.Pen.Color, Blue);
    EXPECT_EQ(arrow.Brush.Color, Blue);
}

TEST(ChartDraw, PointMarksFollowTheirSegment)
{
    TQVStaticCurve chart;
    Bare(chart);
    chart.SetCurvePoints(3);
    TQVCurve *curve = chart.Curves().Add();
    curve->LineStyle().SetColor(Red);
    for (int i = 0; i < 3; ++i)
        curve->SetValues(i, 20 + 30 * i);
    // A selected curve gets a framed mark at each point, drawn with a pen of colour 0.
    curve->SetSelected(true);
    TRecordingCanvas canvas;
    chart.DrawChart(canvas, 96, 96, 0, 0, 600, 400, 0, false, true);
    // Each segment, then the marks at its two ends: the next segment is
    // drawn over the marks before it.
    ASSERT_EQ(canvas.Kinds(), "LFFLFF");
    for (const TRecordingCanvas::TOp &op : canvas.Ops) {
        bool mark = op.Kind == 'F';
        // Marks use pen colour 0 and segments the curve's red, all 1 px wide.
        EXPECT_EQ(op.Pen.Color, mark ? 0u : Red);
        EXPECT_EQ(op.Pen.Width, 1);
    }
}
