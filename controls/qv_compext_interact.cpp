/*
 * Implements the chart's mouse rules as plain functions on rectangles, visible ranges and the
 * model, with no widget involved. Zoom and pan compute new visible ranges. The pick functions turn
 * a mouse position, already converted by the caller to a point index and value, into the index of
 * a curve or guide line. CoalesceStrips merges repaint rectangles. No function keeps state between
 * calls.
 */
#include "controls/qv_compext_interact.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool IsInCoordArea(const TQVRect &c, int x, int y)
{
    return x >= c.Left && x <= c.Right && y >= c.Top && y <= c.Bottom;
}

void ClampToCoordArea(const TQVRect &c, int &x, int &y)
{
    // std::max keeps the upper bound at or above the lower one, as std::clamp requires. An
    // inverted area with Left 10 and Right 5 pins x to 10.
    x = std::clamp(x, c.Left, std::max(c.Left, c.Right));
    y = std::clamp(y, c.Top, std::max(c.Top, c.Bottom));
}

bool ZoomView(int index0, double value0, int index1, double value1, TQVVisibleRange &view)
{
    int xFrom = std::min(index0, index1), xTo = std::max(index0, index1);
    double yMin = std::min(value0, value1), yMax = std::max(value0, value1);
    // A drag with no width or no height (same index or same value) is refused before view is
    // written.
    if (!(xFrom < xTo) || !(yMin < yMax))
        return false;
    view = {xFrom, xTo, static_cast<float>(yMin), static_cast<float>(yMax)};
    // Two values can differ as doubles yet be equal after narrowing to float, so the order is
    // checked again.
    return view.YMin < view.YMax;
}

TQVVisibleRange PanView(const TQVVisibleRange &view, int deltaIndex, double deltaValue, int curvePoints,
                        double coordYMin, double coordYMax)
{
    // Widened to long long so the subtractions below cannot overflow int.
    long long di = deltaIndex;
    // The view moves against the drag. With XTo 90, 100 points and a delta of -20, XTo would reach
    // 110, so di becomes -9 and XTo stops at 99.
    if (di < 0 && view.XTo - di > curvePoints - 1LL)
        di = view.XTo - (curvePoints - 1LL);
    if (di > 0 && view.XFrom - di < 0)
        di = view.XFrom;
    double dv = deltaValue;
    // Values follow the same rule: YMin 2, lower limit 0 and a delta of 5 give dv 2, so YMin ends
    // at 0.
    if (dv > 0 && view.YMin - dv < coordYMin)
        dv = view.YMin - coordYMin;
    if (dv < 0 && view.YMax - dv > coordYMax)
        dv = view.YMax - coordYMax;
    TQVVisibleRange out = view;
    out.XFrom = static_cast<int>(view.XFrom - di);
    out.XTo = static_cast<int>(view.XTo - di);
    out.YMin = static_cast<float>(view.YMin - dv);
    out.YMax = static_cast<float>(view.YMax - dv);
    return out;
}

int PickCurveNear(const TQVCurves &curves, int index, double value, const TQVVisibleRange &view)
{
    // With a range of 200 the tolerance is 2 value units. A zero, negative or NaN range picks
    // nothing.
    double range = static_cast<double>(view.YMax) - view.YMin;
    if (!(range > 0))
        return -1;
    // Searched from the end, so when two curves both lie within tolerance, the later one in the
    // list wins.
    for (int i = curves.Count() - 1; i >= 0; --i) {
        const TQVCurve *c = curves.Items(i);
        if (c->Selectable && std::fabs((c->Values(index) - value) / range) <= 0.01)
            return i;
    }
    return -1;
}

namespace {

// Picks the nearest of the lines that distanceOf accepts (>= 0).
template <class F> int Nearest(int count, F distanceOf)
{
    int best = -1;
    long long bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        long long d = distanceOf(i);
        // A negative distance means the line is rejected. The strict < keeps the earliest of
        // equally near lines.
        if (d >= 0 && (best < 0 || d < bestDistance)) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

int PickVerGuideLine(const TQVSCGuideLines &lines, const TQVVisibleRange &view, const TQVRect &c, int x,
                     int index, double value)
{
    return Nearest(lines.VerGuideLineCount(), [&](int i) -> long long {
        const TQVSCVerGuideLine *g = lines.VerGuideLines(i);
        // A locked line is never picked. A limited line counts only where value lies inside its
        // inclusive range.
        if (g->Locked() || (!g->FullLength() && !(value >= g->ValueFrom && value <= g->ValueTo)))
            return -1;
        // An exact index match wins with distance 0, even where the pixel test would miss.
        if (g->PointIndex == index)
            return 0;
        int px = 0;
        PointIndexToPixelX(view, g->PointIndex, c, px);
        long long d = std::llabs(static_cast<long long>(px) - x);
        return d <= QVGuideLinePickTolerance ? d : -1;
    });
}

int PickHorGuideLine(const TQVSCGuideLines &lines, const TQVVisibleRange &view, const TQVRect &c, int y,
                     int index)
{
    return Nearest(lines.HorGuideLineCount(), [&](int i) -> long long {
        const TQVSCHorGuideLine *g = lines.HorGuideLines(i);
        if (g->Locked() || (!g->FullLength() && !(index >= g->StartIndex && index <= g->EndIndex)))
            return -1;
        int py = 0;
        // An unusable range or a NaN value cannot be mapped to a pixel row, so the line is
        // skipped.
        if (!ValueRangeUsable(view) || std::isnan(g->Value))
            return -1;
        ValueToPixelY(view, c, g->Value, py);
        long long d = std::llabs(static_cast<long long>(py) - y);
        return d <= QVGuideLinePickTolerance ? d : -1;
    });
}

std::vector<TQVRect> CoalesceStrips(std::vector<TQVRect> rects, int gap)
{
    // Sorting by Left, then Right, then Top brings strips of one horizontal extent together from
    // top to bottom, which the single merging pass below relies on.
    std::stable_sort(rects.begin(), rects.end(), [](const TQVRect &a, const TQVRect &b) {
        return a.Left != b.Left ? a.Left < b.Left : a.Right != b.Right ? a.Right < b.Right : a.Top < b.Top;
    });
    std::vector<TQVRect> out;
    for (const TQVRect &r : rects) {
        if (r.IsEmpty())
            continue;
        TQVRect *last = out.empty() ? nullptr : &out.back();
        // With gap 3, a strip whose Bottom is 12 and a next one whose Top is 14 and Bottom 16
        // merge, since 14 <= 15, into one with Bottom 16.
        if (last && last->Left == r.Left && last->Right == r.Right && r.Top <= last->Bottom + gap)
            last->Bottom = std::max(last->Bottom, r.Bottom);
        else
            out.push_back(r);
    }
    return out;
}
