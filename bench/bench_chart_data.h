/*
 * Builds the large chart the chart benchmarks share: 64 curves of 65,535 points, each a half-sine
 * hump with seeded noise, raised one unit per curve and given its own colour. Redraw is disabled
 * before filling and never re-enabled here, so the caller must enable it before the chart draws.
 * The caller owns the returned chart.
 */
#pragma once
// The large chart the chart benchmarks draw: 64 curves of 65,535 points.
#include "controls/ui/qv_compext.h"

#include <cmath>
#include <memory>
#include <random>

// lineWidth in millimetres; 0 keeps the curves' default.
inline std::unique_ptr<TQVStaticCurve> MakeBenchChart(bool reduce = true, float lineWidth = 0)
{
    auto chart = std::make_unique<TQVStaticCurve>();
    chart->DisableRedraw();
    const int n = 65535;
    chart->SetCurvePoints(n);
    chart->SetCoordYMin(0);
    chart->SetCoordYMax(300);
    chart->CoordStyle().HorGridStyle().SetGridRes(25);
    chart->CoordStyle().VerGridStyle().SetGridRes(5000);
    // A fixed seed gives every run the same noise, so timings of separate runs are comparable.
    std::mt19937 rng(42);
    std::normal_distribution<double> noise(0, 1.5);
    for (int c = 0; c < 64; ++c) {
        TQVCurve *curve = chart->Curves().Add();
        // Each component wraps at 256; for c = 7 the colour is (24, 118, 26).
        curve->LineStyle().SetColor(RGBToColor(40 * c % 256, 90 * c % 256, 150 * c % 256));
        if (lineWidth > 0)
            curve->LineStyle().SetWidth(lineWidth);
        for (int i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / n;
            // t runs from 0 to just under 1, so curve c peaks near 245 + c at i = 32767 and starts
            // near 25 + c.
            curve->SetValues(i, 25 + 220 * std::sin(t * M_PI) + c + noise(rng));
        }
    }
    // Set last, after all curves are filled.
    chart->ReduceDenseCurves = reduce;
    return chart;
}
