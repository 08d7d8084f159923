/*
 * Maps between chart data and pixels, and works out axis bounds, grid positions and the clipped
 * pieces of curve segments as free functions over TQVVisibleRange and a plot rectangle. The
 * forward mappings compute in double, truncate and pass through ClampToPixel, so far-off values
 * become bounded ints. The reverse mappings fail on empty rectangles or inverted ranges.
 * AutoAdjustBounds takes rounded bounds from the leading digit of the end with the larger
 * magnitude, then narrows them to fifths of that power of ten. ClipCurveSegment expects the pixel
 * rows that ValueToPixelYF gives for its values.
 */
#include "controls/qv_compext_geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

int ClampToPixel(double p)
{
    // NaN becomes 0 and the infinities become the nearest limit, so the cast to int is always
    // defined.
    if (std::isnan(p))
        return 0;
    return static_cast<int>(std::clamp(p, -QVPixelLimit, QVPixelLimit));
}

double PointIndexToPixelXF(const TQVVisibleRange &v, double index, const TQVRect &r)
{
    double span = static_cast<double>(v.XTo) - v.XFrom;
    // A zero or inverted index range maps to 0, not to r.Left.
    if (span <= 0)
        return 0;
    // XFrom 0, XTo 10 over Left 50 .. Right 250: index 5 gives 50 + trunc(0.5 * 200) = 150;
    // indices outside the range extrapolate.
    return r.Left + std::trunc((index - v.XFrom) / span * (static_cast<double>(r.Right) - r.Left));
}

bool ValueRangeUsable(const TQVVisibleRange &v)
{
    double d = static_cast<double>(v.YMax) - v.YMin;
    return std::isfinite(d) && d > 0;
}

double ValueToPixelYF(const TQVVisibleRange &v, const TQVRect &r, double value)
{
    // Has no check of its own; callers test ValueRangeUsable first. YMin 0, YMax 100, Top 10,
    // Bottom 210: value 25 gives 210 - trunc(0.25 * 200) = 160.
    double d = static_cast<double>(v.YMax) - v.YMin;
    return r.Bottom - std::trunc((value - v.YMin) / d * (static_cast<double>(r.Bottom) - r.Top));
}

bool PointIndexToPixelX(const TQVVisibleRange &v, int index, const TQVRect &r, int &x)
{
    // x is set, clamped, even for indices outside the range; only the result tells whether the
    // point is inside.
    x = ClampToPixel(PointIndexToPixelXF(v, index, r));
    return v.XFrom <= index && index <= v.XTo;
}

bool ValueToPixelY(const TQVVisibleRange &v, const TQVRect &r, double value, int &y)
{
    y = 0;
    if (!ValueRangeUsable(v) || std::isnan(value))
        return false;
    y = ClampToPixel(ValueToPixelYF(v, r, value));
    return v.YMin <= value && value <= v.YMax;
}

bool PixelXToPointIndex(const TQVVisibleRange &v, int x, const TQVRect &r, int &index)
{
    index = 0;
    if (r.IsEmpty() || v.XFrom > v.XTo)
        return false;
    // Rounded to the nearest index: Left 50, width 200, range 0 .. 10 and x 65 give 0.75, so index
    // 1. An x outside the plot gives an index outside the range.
    double f = (static_cast<double>(x) - r.Left) / r.Width() * (static_cast<double>(v.XTo) - v.XFrom);
    index = ClampToPixel(v.XFrom + std::nearbyint(f));
    return true;
}

bool PixelYToValue(const TQVVisibleRange &v, int y, const TQVRect &r, double &value)
{
    value = 0;
    if (r.IsEmpty() || v.YMin > v.YMax)
        return false;
    // Not rounded: Bottom 210, height 200, range 0 .. 100 and y 160 give 25.
    value = v.YMin + (static_cast<double>(r.Bottom) - y) / r.Height() *
                         (static_cast<double>(v.YMax) - v.YMin);
    return true;
}

namespace {

// First digit and digit count - 1 of the integer part of |x|.
void LeadingDigit(double x, int &d, int &e)
{
    // Fixed format with no decimals writes every integer digit, and the largest double has 309, so
    // the buffer holds them. 3456.7 gives d = 3, e = 3; any |x| below 1 gives d = 0, e = 0.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, std::trunc(std::fabs(x)),
                             std::chars_format::fixed, 0);
    int len = static_cast<int>(res.ptr - buf);
    d = buf[0] - '0';
    e = len - 1;
}

double Pow10(int e)
{
    return std::pow(10.0, e);
}

} // namespace

double AutoLower(double x)
{
    int d, e;
    LeadingDigit(x, d, e);
    // 3456 gives 2000, -3456 gives -4000 and 0 gives -1.
    return x > 0 ? (d - 1) * Pow10(e) : -(d + 1) * Pow10(e);
}

double AutoUpper(double x)
{
    int d, e;
    LeadingDigit(x, d, e);
    // 3456 gives 4000, -3456 gives -2000 and 0 gives 1; a leading 9 reaches the next power, so
    // 9500 gives 10000.
    return x > 0 ? (d + 1) * Pow10(e) : (1 - d) * Pow10(e);
}

namespace {

// The highest k * step below min, k from n down to -n.
double MultipleBelow(double min, double step, int n)
{
    if (min == 0)
        return 0;
    // Negative min starts at k = 0, since no positive multiple lies below it. Min 1234 with step
    // 1000 and n 4 gives 1000. When even -n * step is not below min, AutoLower decides.
    int from = min > 0 ? n : 0;
    for (int k = from; k >= -n; --k)
        if (k * step < min)
            return k * step;
    return AutoLower(min);
}

// The lowest k * step above max, k from -n up to n.
double MultipleAbove(double max, double step, int n)
{
    if (max == 0)
        return 0;
    int from = max > 0 ? 0 : -n;
    for (int k = from; k <= n; ++k)
        if (max < k * step)
            return k * step;
    return AutoUpper(max);
}

void Refine(double max, double min, double step, double &coordMax, double &coordMin)
{
    // Pulls coordMax down, and coordMin up, to the first fifth of step beyond the data within the
    // outer step. Each pass rereads the bound, but after a change only the last pass can match
    // again, and it gives the same value. Max 3456 with coordMax 4000 gives 3600; min 1234 with
    // coordMin 1000 gives 1200.
    double sub = step / 5;
    for (int i = 0; i <= 4; ++i) {
        double base = coordMax - step;
        if (base + i * sub <= max && max <= base + (i + 1) * sub)
            coordMax = base + (i + 1) * sub;
    }
    for (int i = 0; i <= 4; ++i) {
        double base = step + coordMin;
        if (base - (i + 1) * sub <= min && min <= base - i * sub)
            coordMin = base - (i + 1) * sub;
    }
}

} // namespace

bool AutoAdjustBounds(float maxF, float minF, double &coordMax, double &coordMin)
{
    double max = maxF, min = minF;
    if (!std::isfinite(max) || !std::isfinite(min))
        return false;
    // A single nonzero value gets one leading-digit unit on each side, so 50 gives 40 .. 60.
    if (max == min) {
        if (max == 0)
            return false;
        coordMax = AutoUpper(max);
        coordMin = AutoLower(max);
        return true;
    }
    int d, e;
    // The larger magnitude sets the scale. Its own bound comes from AutoUpper or AutoLower, and
    // the other end from multiples of its power of ten, with n one above its leading digit. So
    // 3456 and 1234 give 4000 and 1000 before Refine.
    if (std::fabs(max) > std::fabs(min)) {
        coordMax = AutoUpper(max);
        LeadingDigit(max, d, e);
        coordMin = MultipleBelow(min, Pow10(e), d + 1);
    } else {
        coordMin = AutoLower(min);
        LeadingDigit(min, d, e);
        coordMax = MultipleAbove(max, Pow10(e), d + 1);
    }
    Refine(max, min, Pow10(e), coordMax, coordMin);
    return true;
}

std::vector<double> HorGridValues(const TQVVisibleRange &v, TQVSCGridResMode mode, float gridRes,
                                  bool zoomed)
{
    std::vector<double> out;
    double ymin = v.YMin, ymax = v.YMax;
    if (!ValueRangeUsable(v) || !std::isfinite(gridRes))
        return out;
    double step = 0;
    // egrmFixedValue uses gridRes as the step. Other modes treat gridRes as a line count: the
    // truncated range is divided by it and truncated, with a step of at least 1. So 0 .. 100 with
    // 10 gives step 10.
    if (mode == egrmFixedValue) {
        if (gridRes <= 0)
            return out;
        step = gridRes;
    } else {
        if (gridRes < 1)
            return out;
        step = std::trunc(std::trunc(ymax - ymin) / std::nearbyint(gridRes));
        if (step == 0)
            step = 1;
    }
    double kTop = std::trunc(ymax / step) - (ymax < 0 ? 1 : 0);
    double kBottom = std::trunc(ymin / step) + (ymin > 0 ? 1 : 0);
    // Negated so that a NaN count, from an extremely small step, also gives no lines.
    if (!(kTop - kBottom < QVMaxGridLines))
        return out;
    for (double k = kBottom; k <= kTop; ++k)
        out.push_back(k * step);
    // Unzoomed, the range ends follow the multiples unless a line already lies there: 5 and 95
    // come after 10 .. 90, so the list is not sorted.
    if (!zoomed) {
        if (ymin != kBottom * step)
            out.push_back(ymin);
        if (ymax != kTop * step)
            out.push_back(ymax);
    }
    return out;
}

std::vector<int> VerGridIndices(const TQVVisibleRange &v, TQVSCGridResMode mode, int gridRes,
                                bool zoomed, int curvePoints)
{
    std::vector<int> out;
    if (gridRes <= 0 || v.XTo < v.XFrom)
        return out;
    long long step = gridRes;
    // With range 3 .. 47 and gridRes 4, the step is 44 / 4 = 11.
    if (mode == egrmEquallyDivide) {
        step = (static_cast<long long>(v.XTo) - v.XFrom) / gridRes;
        if (step == 0)
            step = 1;
    }
    // Positive XFrom starts one multiple higher: XFrom 3, XTo 47 and step 10 give 10 .. 40.
    long long kFrom = v.XFrom / step + (v.XFrom > 0 ? 1 : 0);
    long long kTo = v.XTo / step;
    if (kTo - kFrom >= QVMaxGridLines)
        return out;
    for (long long k = kFrom; k <= kTo; ++k)
        out.push_back(static_cast<int>(k * step));
    // XTo is added always when unzoomed, but when zoomed only if the view ends at the curve's last
    // point; XFrom is never added.
    bool addEnd = zoomed ? v.XTo == curvePoints - 1 : true;
    if (addEnd && v.XTo != kTo * step)
        out.push_back(v.XTo);
    return out;
}

namespace {

int RoundEven(double v)
{
    return ClampToPixel(std::nearbyint(v));
}

// x where the segment crosses row edge.
int CrossX(int x1, double y1, int x2, double y2, double edge)
{
    // Linear interpolation to the row; callers ensure y1 != y2. (0, 50) to (100, 150) meets row
    // 100 at x 50.
    return x1 + RoundEven((static_cast<double>(x2) - x1) * (edge - y1) / (y2 - y1));
}

} // namespace

bool ClipCurveSegment(const TQVVisibleRange &v, int top, int bottom, int x1, double y1, double a,
                      int x2, double y2, double b, TQVSegment &out)
{
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(y1) || !std::isfinite(y2))
        return false;
    // Visibility is decided by the values; y1 and y2 are only truncated to int for drawing.
    bool aIn = v.YMin <= a && a <= v.YMax;
    bool bIn = v.YMin <= b && b <= v.YMax;
    out.Mark1 = aIn;
    out.Mark2 = bIn;
    if (aIn && bIn) {
        out = {x1, static_cast<int>(y1), x2, static_cast<int>(y2), true, true};
        return true;
    }
    if (aIn) {
        out.X1 = x1;
        out.Y1 = static_cast<int>(y1);
        if (x1 == x2) {
            out.X2 = x2;
            // With a in and b out, a <= b means b lies above YMax, and above is the top row
            // because rows grow downward.
            out.Y2 = a <= b ? top : bottom;
        } else if (y1 == y2) {
            out.X2 = x1;
            out.Y2 = static_cast<int>(y1);
        } else {
            out.Y2 = a <= b ? top : bottom;
            out.X2 = CrossX(x1, y1, x2, y2, out.Y2);
        }
        return true;
    }
    if (bIn) {
        out.X2 = x2;
        out.Y2 = static_cast<int>(y2);
        if (x1 == x2) {
            out.X1 = x2;
            out.Y1 = a <= b ? bottom : top;
        } else if (y1 == y2) {
            out.X1 = x2;
            out.Y1 = static_cast<int>(y2);
        } else {
            out.Y1 = a <= b ? bottom : top;
            out.X1 = CrossX(x1, y1, x2, y2, out.Y1);
        }
        return true;
    }
    // With neither end in range, the segment shows only when one end is below the range and the
    // other above it.
    bool aBelow = a < v.YMin, bBelow = b < v.YMin;
    bool aAbove = a > v.YMax, bAbove = b > v.YMax;
    if (!((aBelow && bAbove) || (aAbove && bBelow)))
        return false;
    if (x1 == x2) {
        out = {x2, bottom, x2, top, false, false};
        return true;
    }
    // Runs from the edge on a's side to the edge on b's side.
    int yStart = aBelow ? bottom : top;
    int yEnd = aBelow ? top : bottom;
    out = {CrossX(x1, y1, x2, y2, yStart), yStart, CrossX(x1, y1, x2, y2, yEnd), yEnd, false, false};
    return true;
}
