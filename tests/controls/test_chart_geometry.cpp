/*
 * Table-driven checks of the chart's free geometry functions: point index and value to pixel and
 * back, automatic axis bounds, grid line positions, and clipping of one curve segment to the plot
 * rows. Each case builds a TQVVisibleRange (first and last visible point index, lowest and highest
 * visible value) and a TQVRect plot area, then calls one function. It compares both the boolean
 * result and the output, also on failure. That way callers get a defined value, 0 or a bound of
 * ±100000000, from NaN, infinite or huge input.
 */
#include "controls/ui/qv_compext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST(ChartGeometry, PointIndexToPixelX)
{
    // An index range of 0..100 over 1000 px gives 10 px per index, so index 50 lands on 500. For
    // 0..3, index 1 gives 333.33, truncated to 333. An index outside the range still yields a
    // pixel but returns false.
    struct Case { int from, to, index; int x; bool ok; };
    const Case cases[] = {
        {0, 100, 50, 500, true},
        {0, 100, 150, 1500, false},
        {0, 100, 0, 0, true},
        {0, 100, 100, 1000, true},
        {10, 10, 10, 0, true},          // empty range: 0
        {0, 3, 1, 333, true},           // truncated
        {0, 1, 2000000000, 100000000, false},   // far off: bounded, no overflow
        {0, 1, -2000000000, -100000000, false},
    };
    for (const Case &c : cases) {
        TQVVisibleRange v{c.from, c.to, 0, 100};
        // Preset to -1 so every case proves the function writes x, also when it returns false.
        int x = -1;
        EXPECT_EQ(PointIndexToPixelX(v, c.index, {0, 0, 1000, 500}, x), c.ok) << c.index;
        EXPECT_EQ(x, c.x) << c.index;
    }
}

TEST(ChartGeometry, ValueToPixelY)
{
    // Rows grow downward: over 0..100 and rows 0..500, value 50 maps to 500 - 50*5 = 250, and
    // value 0 maps to the bottom row 500.
    struct Case { float ymin, ymax; double value; int y; bool ok; };
    const Case cases[] = {
        {0, 100, 50, 250, true},
        {0, 100, 0, 500, true},
        {0, 100, 100, 0, true},
        {0, 100, 150, -250, false},
        {0, 0, 50, 0, false},               // empty range
        {10, 5, 7, 0, false},               // reversed range
        {0, 100, 1e300, -100000000, false}, // wild value: bounded
        {0, 100, -1e300, 100000000, false},
        {50, 50.00001f, 1e30, -100000000, false},   // deep zoom
        {0, 100, NaN, 0, false},
        {0, 100, Inf, -100000000, false},
        {0, float(Inf), 5, 0, false},
    };
    for (const Case &c : cases) {
        TQVVisibleRange v{0, 10, c.ymin, c.ymax};
        int y = -1;
        EXPECT_EQ(ValueToPixelY(v, {0, 0, 1000, 500}, c.value, y), c.ok) << c.value;
        EXPECT_EQ(y, c.y) << c.value;
    }
}

TEST(ChartGeometry, PixelBackToPointAndValue)
{
    // 10 px per point index and 2.5 rows per value unit, so row 250 is value 200 - 250*0.4 = 100.
    TQVVisibleRange v{0, 100, 0, 200};
    TQVRect r{0, 0, 1000, 500};
    int index = -1;
    double value = -1;
    EXPECT_TRUE(PixelXToPointIndex(v, 505, r, index));
    EXPECT_EQ(index, 50);   // 50.5 rounds half to even
    EXPECT_TRUE(PixelXToPointIndex(v, 515, r, index));
    EXPECT_EQ(index, 52);   // 51.5 rounds half to even
    EXPECT_TRUE(PixelYToValue(v, 250, r, value));
    EXPECT_DOUBLE_EQ(value, 100);
    // A zero-width area cannot map a pixel back, so the call fails and resets index to 0. The
    // reversed value range below does the same for value.
    EXPECT_FALSE(PixelXToPointIndex(v, 5, {0, 0, 0, 500}, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(PixelYToValue({0, 100, 5, 1}, 5, r, value));
    EXPECT_EQ(value, 0);
}

TEST(ChartGeometry, AutoBounds)
{
    // Data maximum and minimum go in; whether bounds were chosen and the chart's rounded maximum
    // and minimum come out. For example, 235..0 widens to 240..0 and 73..21 to 74..20.
    struct Case { float max, min; bool found; double cmax, cmin; };
    const Case cases[] = {
        {235, 0, true, 240, 0},
        {73, 21, true, 74, 20},
        {0, 0, false, 0, 0},
        {50, 50, true, 60, 40},           // one value: a unit of its leading digit each side
        {-50, -50, true, -40, -60},
        {3, -5, true, 3, -5},             // the minimum dominates; refined onto the data
        {-30, -50, true, -30, -50},
        {1250, -3, true, 1400, -200},
        {0.5f, 0, true, 0.6, 0},
        {float(Inf), 0, false, 0, 0},     // not finite: left alone
        {float(NaN), 0, false, 0, 0},
        {3e38f, -3e38f, true, 3.2e38, -3.2e38},   // near the float limit: no overflow
    };
    for (const Case &c : cases) {
        double cmax = 0, cmin = 0;
        EXPECT_EQ(AutoAdjustBounds(c.max, c.min, cmax, cmin), c.found) << c.max << " " << c.min;
        if (!c.found)
            continue;
        // Relative tolerance, never tighter than 1e-9 absolute, so the 3.2e38 case is compared at
        // its own scale.
        EXPECT_NEAR(cmax, c.cmax, 1e-9 * std::max(1.0, std::fabs(c.cmax))) << c.max << " " << c.min;
        EXPECT_NEAR(cmin, c.cmin, 1e-9 * std::max(1.0, std::fabs(c.cmin))) << c.max << " " << c.min;
    }
}

TEST(ChartGeometry, HorizontalGridValues)
{
    struct Case {
        float ymin, ymax;
        TQVSCGridResMode mode;
        float res;
        bool zoomed;
        std::vector<double> values;
    };
    // EquallyDivide with res 10 splits 0..240 into steps of 24, but 0..5 yields only six
    // whole-unit lines. FixedValue 50 lists the multiples of 50 and, unless zoomed, the range ends
    // -30 and 120 after them.
    const Case cases[] = {
        {0, 240, egrmEquallyDivide, 10, false, {0, 24, 48, 72, 96, 120, 144, 168, 192, 216, 240}},
        {0, 5, egrmEquallyDivide, 10, false, {0, 1, 2, 3, 4, 5}},
        {-30, 120, egrmFixedValue, 50, false, {0, 50, 100, -30, 120}},
        {-30, 120, egrmFixedValue, 50, true, {0, 50, 100}},
        {-30, 120, egrmFixedValue, 0, false, {}},
        {0, 100, egrmEquallyDivide, 0.5f, false, {}},
        {0, 1e30f, egrmFixedValue, 1, false, {}},      // too many lines: none
        {0, float(Inf), egrmFixedValue, 10, false, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HorGridValues({0, 10, c.ymin, c.ymax}, c.mode, c.res, c.zoomed), c.values)
            << c.ymin << ".." << c.ymax;
}

TEST(ChartGeometry, VerticalGridIndices)
{
    struct Case {
        int from, to;
        TQVSCGridResMode mode;
        int res;
        bool zoomed;
        int points;
        std::vector<int> indices;
    };
    // Indices step from 0 by res, and the last point is appended when it falls off a step (99).
    // EquallyDivide 4 over 0..99 steps by 24, as 99/4 is truncated. Zoomed views list only the
    // steps inside the view, plus the last data point when it is visible.
    const Case cases[] = {
        {0, 100, egrmFixedValue, 25, false, 101, {0, 25, 50, 75, 100}},
        {0, 99, egrmFixedValue, 25, false, 100, {0, 25, 50, 75, 99}},
        {0, 99, egrmEquallyDivide, 4, false, 100, {0, 24, 48, 72, 96, 99}},
        {10, 60, egrmFixedValue, 25, true, 100, {25, 50}},
        {10, 99, egrmFixedValue, 25, true, 100, {25, 50, 75, 99}},
        {0, 5, egrmEquallyDivide, 10, false, 6, {0, 1, 2, 3, 4, 5}},
        {0, 2000000000, egrmFixedValue, 1, false, 2000000001, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VerGridIndices({c.from, c.to, 0, 1}, c.mode, c.res, c.zoomed, c.points), c.indices)
            << c.from << ".." << c.to;
}

TEST(ChartGeometry, SegmentClipping)
{
    // Plot rows 100 .. 300, values 0 .. 200 (1 px per unit), x 0 and 100.
    TQVVisibleRange v{0, 1, 0, 200};
    TQVRect r{0, 100, 100, 300};
    // Both ends map through ValueToPixelYF, so with 200 rows over 200 units a value v sits on row
    // 300 - v, at x 0 and x 100.
    auto clip = [&](double a, double b, TQVSegment &s) {
        return ClipCurveSegment(v, r.Top, r.Bottom, 0, ValueToPixelYF(v, r, a), a, 100,
                                ValueToPixelYF(v, r, b), b, s);
    };
    // Mark1 and Mark2 tell whether each end is a real data point rather than a cut on the top or
    // bottom edge. For 100 to 300 the line runs from row 200 toward row 0 and meets row 100
    // halfway, at x 50, so only the start is marked.
    struct Case { double a, b; bool drawn; TQVSegment s; };
    const Case cases[] = {
        {50, 150, true, {0, 250, 100, 150, true, true}},
        {100, 300, true, {0, 200, 50, 100, true, false}},    // leaves at the top
        {300, 100, true, {50, 100, 100, 200, false, true}},  // enters from the top
        {100, -100, true, {0, 200, 50, 300, true, false}},   // leaves at the bottom
        {-100, 100, true, {50, 300, 100, 200, false, true}}, // enters from the bottom
        {-100, 300, true, {25, 300, 75, 100, false, false}}, // crosses the whole plot
        {300, -100, true, {25, 100, 75, 300, false, false}},
        {300, 400, false, {}},
        {-1, -5, false, {}},
        {100, 1e300, true, {0, 200, 0, 100, true, false}},   // wild: still ends on the edge
        {-1e300, 1e300, true, {50, 300, 50, 100, false, false}},
        {100, NaN, false, {}},
        {Inf, 100, false, {}},
    };
    for (const Case &c : cases) {
        TQVSegment s;
        ASSERT_EQ(clip(c.a, c.b, s), c.drawn) << c.a << " -> " << c.b;
        if (!c.drawn)
            continue;
        EXPECT_EQ(s.X1, c.s.X1) << c.a << " -> " << c.b;
        EXPECT_EQ(s.Y1, c.s.Y1) << c.a << " -> " << c.b;
        EXPECT_EQ(s.X2, c.s.X2) << c.a << " -> " << c.b;
        EXPECT_EQ(s.Y2, c.s.Y2) << c.a << " -> " << c.b;
        EXPECT_EQ(s.Mark1, c.s.Mark1);
        EXPECT_EQ(s.Mark2, c.s.Mark2);
    }
}
