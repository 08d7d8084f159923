/*
 * Setters of the chart state that keep related fields in step, the automatic fitting of the value
 * axis, and the public drawing entry. Every change the picture shows ends in Changed(), which the
 * widget overrides to redraw. The sub-objects' OnChange hooks feed into Changed() as well, which
 * is why the destructor clears them first.
 */
#include "controls/qv_compext_chartstate.h"

#include <algorithm>
#include <cmath>

// FCurves reads the point count through a lambda, so it always sees the current FCurvePoints.
// FVisible starts as the whole chart, points 0 to 1 and values 0 to 100.
TQVChartState::TQVChartState(TQVStaticCurve *sender)
    : FCurves([this] { return FCurvePoints; }), FSender(sender)
{
    FCoordStyle.OnChange = [this](TQVPersistent *) { Changed(); };
    FGuideLines.OnChange = [this](TQVPersistent *) { Changed(); };
    FMemo.OnChange = [this](TQVPersistent *) { Changed(); };
    FTitleFont.OnChange = [this](TQVPersistent *) { Changed(); };
    FMouseCursorValueFont.OnChange = [this](TQVPersistent *) { Changed(); };
    FVisible = {0, FCurvePoints - 1, static_cast<float>(FCoordYMin), static_cast<float>(FCoordYMax)};
}

TQVChartState::~TQVChartState()
{
    // Hooks point at this object; silence them before the members go.
    FCoordStyle.OnChange = nullptr;
    FGuideLines.OnChange = nullptr;
    FMemo.OnChange = nullptr;
    FTitleFont.OnChange = nullptr;
    FMouseCursorValueFont.OnChange = nullptr;
}

// Setting either bound resets the visible value range to the full coordinate range, dropping any
// vertical zoom: with max 100, SetCoordYMin(10) shows 10 to 100.
void TQVChartState::SetCoordYMin(double v)
{
    if (v == FCoordYMin)
        return;
    FCoordYMin = v;
    FVisible.YMin = static_cast<float>(v);
    FVisible.YMax = static_cast<float>(FCoordYMax);
    Changed();
}

void TQVChartState::SetCoordYMax(double v)
{
    if (v == FCoordYMax)
        return;
    FCoordYMax = v;
    FVisible.YMin = static_cast<float>(FCoordYMin);
    FVisible.YMax = static_cast<float>(v);
    Changed();
}

// A count of zero or less is ignored. Otherwise the draw range and the visible X range are reset
// and every curve is resized: n = 500 gives draw 1 to 500 and visible 0 to 499.
void TQVChartState::SetCurvePoints(int n)
{
    if (n <= 0 || n == FCurvePoints)
        return;
    FCurvePoints = n;
    FDrawCurveFrom = 1;
    FDrawCurveTo = n;
    FVisible.XFrom = 0;
    FVisible.XTo = n - 1;
    for (int i = 0; i < FCurves.Count(); ++i)
        FCurves.Items(i)->SetPointCount(n);
    Changed();
}

// Accepts 1 to FCurvePoints only, and moves only the curves whose draw start follows the chart's.
void TQVChartState::SetDrawCurveFrom(int a)
{
    if (a == FDrawCurveFrom || a <= 0 || a > FCurvePoints)
        return;
    FDrawCurveFrom = a;
    for (int i = 0; i < FCurves.Count(); ++i)
        if (FCurves.Items(i)->DrawFromFollowsChart())
            FCurves.Items(i)->SetDrawFrom(a);
    Changed();
}

void TQVChartState::SetDrawCurveTo(int a)
{
    if (a == FDrawCurveTo || a <= 0 || a > FCurvePoints)
        return;
    FDrawCurveTo = a;
    for (int i = 0; i < FCurves.Count(); ++i)
        if (FCurves.Items(i)->DrawToFollowsChart())
            FCurves.Items(i)->SetDrawTo(a);
    Changed();
}

void TQVChartState::SetTitleSpace(int v)
{
    if (v < 0)
        return;
    Store(FTitleSpace, v);
}

// Spans every visible curve and visible horizontal guide line, skipping non-finite bounds: a curve
// from 2 to 8 and a guide at 10 give hi 10 and lo 2, which AutoAdjustBounds then turns into the
// coordinate bounds.
void TQVChartState::AutoAdjustCoord(bool UseDefault, float DefaultMax, float DefaultMin)
{
    bool found = false;
    float hi = 0, lo = 0;
    auto take = [&](double maxV, double minV) {
        float h = static_cast<float>(maxV), l = static_cast<float>(minV);
        if (!std::isfinite(h) || !std::isfinite(l))
            return;
        // The first finite pair seeds hi and lo, so a range that excludes 0, such as 5 to 9, is
        // not stretched to reach it.
        hi = found ? std::max(hi, h) : h;
        lo = found ? std::min(lo, l) : l;
        found = true;
    };
    if (FCurvePoints > 0)
        for (int i = 0; i < FCurves.Count(); ++i) {
            const TQVCurve *c = FCurves.Items(i);
            if (c->LineStyle().Visible())
                take(c->MaxValue(), c->MinValue());
        }
    for (int i = 0; i < FGuideLines.HorGuideLineCount(); ++i) {
        const TQVSCHorGuideLine *g = FGuideLines.HorGuideLines(i);
        if (g->LineStyle().Visible())
            take(g->Value, g->Value);
    }
    double cmax = 0, cmin = 0;
    if (found && AutoAdjustBounds(hi, lo, cmax, cmin)) {
        SetCoordYMax(cmax);
        SetCoordYMin(cmin);
    } else if (UseDefault) {
        SetCoordYMax(DefaultMax);
        SetCoordYMin(DefaultMin);
    }
}

void TQVChartState::DrawChart(qv::ICanvas &ACanvas, int DpiX, int DpiY, int X, int Y, int Width, int Height,
                              int ColorMode, bool DrawBorder, bool DrawBackground)
{
    // Width and height become right and bottom edges (X = 10, Width = 200 gives 10 to 210).
    // paintSelf is false because the target canvas is not the widget's own image.
    DrawChartImpl(ACanvas, DpiX, DpiY, {X, Y, X + Width, Y + Height}, ColorMode, DrawBorder, DrawBackground,
                  false);
}
