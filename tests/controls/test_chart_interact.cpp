// The mouse rules without the widget: pan limits, zoom ranges, picking and
// the repaint rectangles.
#include "controls/qv_compext_interact.h"

#include <gtest/gtest.h>

TEST(ChartInteract, PanStaysWithinTheData)
{
    const TQVVisibleRange view{40, 60, 40, 60};
    struct Case { int di; double dv; TQVVisibleRange want; };
    const Case cases[] = {
        {5, -3, {35, 55, 43, 63}},
        {100, 0, {0, 20, 40, 60}},      // earlier points, down to the first
        {-100, 0, {80, 100, 40, 60}},   // later points, up to the last
        {0, 100, {40, 60, 0, 20}},      // lower values, down to CoordYMin
        {0, -100, {40, 60, 80, 100}},
        {0, 0, {40, 60, 40, 60}},
    };
    for (const Case &k : cases) {
        TQVVisibleRange v = PanView(view, k.di, k.dv, 101, 0, 100);
        EXPECT_EQ(v.XFrom, k.want.XFrom) << k.di << " " << k.dv;
        EXPECT_EQ(v.XTo, k.want.XTo) << k.di << " " << k.dv;
        EXPECT_FLOAT_EQ(v.YMin, k.want.YMin) << k.di << " " << k.dv;
        EXPECT_FLOAT_EQ(v.YMax, k.want.YMax) << k.di << " " << k.dv;
    }
}

TEST(ChartInteract, ZoomNeedsAnAreaAndSortsItsCorners)
{
    TQVVisibleRange v{1, 2, 3, 4};
    EXPECT_FALSE(ZoomView(10, 5, 10, 50, v));   // no width
    EXPECT_FALSE(ZoomView(10, 5, 20, 5, v));    // no height
    EXPECT_EQ(v.XFrom, 1);
    ASSERT_TRUE(ZoomView(30, 80, 10, 20, v));
    EXPECT_EQ(v.XFrom, 10);
    EXPECT_EQ(v.XTo, 30);
    EXPECT_FLOAT_EQ(v.YMin, 20);
    EXPECT_FLOAT_EQ(v.YMax, 80);
    EXPECT_TRUE(IsInCoordArea({10, 10, 100, 50}, 100, 50));   // borders included
    EXPECT_FALSE(IsInCoordArea({10, 10, 100, 50}, 101, 50));
    int x = 500, y = -4;
    ClampToCoordArea({10, 10, 100, 50}, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 10);
}

TEST(ChartInteract, PickingCurvesAndGuideLines)
{
    TQVCurves curves;
    for (double level : {50.0, 51.5, 70.0}) {
        TQVCurve *c = curves.Add();
        c->SetPointCount(10);
        for (int i = 0; i < 10; ++i)
            c->SetValues(i, level);
    }
    const TQVVisibleRange view{0, 9, 0, 100};
    EXPECT_EQ(PickCurveNear(curves, 3, 49.8, view), 0);   // 1.7 % off curve 1, 0.2 % off curve 0
    EXPECT_EQ(PickCurveNear(curves, 3, 51, view), 1);     // the last near one wins
    EXPECT_EQ(PickCurveNear(curves, 3, 72, view), -1);    // 2 % off
    curves.Items(1)->Selectable = false;
    EXPECT_EQ(PickCurveNear(curves, 3, 51, view), 0);
    EXPECT_EQ(PickCurveNear(curves, 3, 50, {0, 9, 50, 50}), -1);   // no value range

    // Area 0..900 x 0..500: a point index is 100 px, a value 5 px.
    const TQVRect c{0, 0, 900, 500};
    TQVSCGuideLines lines;
    TQVSCVerGuideLine *locked = lines.AddVerGuideLine(4);
    TQVSCVerGuideLine *v5 = lines.AddVerGuideLine(5);
    v5->SetLocked(false);
    EXPECT_EQ(PickVerGuideLine(lines, view, c, 400, 4, 50), -1);   // locked
    EXPECT_EQ(PickVerGuideLine(lines, view, c, 496, 5, 50), 1);    // its own index
    EXPECT_EQ(PickVerGuideLine(lines, view, c, 450, 5, 50), 1);    // same index, pixels away
    locked->SetLocked(false);
    EXPECT_EQ(PickVerGuideLine(lines, view, c, 403, 4, 50), 0);
    EXPECT_EQ(PickVerGuideLine(lines, view, c, 448, 4, 50), 0);    // its own index again
    v5->SetFullLength(false);
    v5->ValueFrom = 60;
    v5->ValueTo = 80;
    EXPECT_EQ(PickVerGuideLine(lines, view, c, 500, 5, 50), -1);   // outside its value range
    EXPECT_EQ(PickVerGuideLine(lines, view, c, 500, 5, 70), 1);

    TQVSCHorGuideLine *h = lines.AddHorGuideLine(40);   // y = 300
    EXPECT_EQ(PickHorGuideLine(lines, view, c, 300, 2), -1);   // locked
    h->SetLocked(false);
    EXPECT_EQ(PickHorGuideLine(lines, view, c, 304, 2), 0);
    EXPECT_EQ(PickHorGuideLine(lines, view, c, 305, 2), -1);
    h->SetFullLength(false);
    h->StartIndex = 3;
    h->EndIndex = 6;
    EXPECT_EQ(PickHorGuideLine(lines, view, c, 300, 2), -1);
    EXPECT_EQ(PickHorGuideLine(lines, view, c, 300, 6), 0);
}

TEST(ChartInteract, CrossLineStripsMergeIntoBands)
{
    std::vector<TQVRect> rects = {
        {9, 100, 902, 103}, {9, 90, 902, 93}, {9, 107, 902, 110},   // one band 90..110
        {9, 200, 902, 203},                                         // too far: its own
        {400, 100, 403, 500},                                       // upright: untouched
        {5, 5, 5, 9},                                               // empty: dropped
    };
    std::vector<TQVRect> out = CoalesceStrips(rects, 8);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].Top, 90);
    EXPECT_EQ(out[0].Bottom, 110);
    EXPECT_EQ(out[1].Top, 200);
    EXPECT_EQ(out[2].Left, 400);
}
