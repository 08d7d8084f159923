/*
 * Checks the chart's settings and data objects: change notification through OnChange, default
 * styles, curve storage with its running minimum and maximum, curve list selection, guide lines
 * and memo lines. A TCounter hook on an object's OnChange counts notifications. Each test asserts
 * that count after a sequence of setters, so a setter that notifies on an unchanged value, or
 * misses a nested change, shows up as a wrong count.
 */
#include "controls/ui/qv_compext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The hook's lambda captures this and ignores the sender; the tests reset Count by hand between
// steps.
struct TCounter {
    int Count = 0;
    TQVNotifyEvent Hook()
    {
        return [this](TQVPersistent *) { ++Count; };
    }
};

} // namespace

TEST(ChartModel, SettersNotifyOnlyOnRealChange)
{
    TQVSCCoordStyle cs;
    TCounter n;
    cs.OnChange = n.Hook();
    cs.SetSpaceLeft(13.5f);          // same value
    cs.SetSpaceLeft(-1);             // ignored
    EXPECT_EQ(n.Count, 0);
    EXPECT_FLOAT_EQ(cs.SpaceLeft(), 13.5f);
    cs.SetSpaceLeft(20);
    EXPECT_EQ(n.Count, 1);
    // A change deep in a sub-object reaches the owner.
    cs.HorGridStyle().GridLineStyle().SetWidth(0.5f);
    cs.XAxisStyle().AxisMarkFont().SetSize(12);
    cs.HorGridStyle().GridLineStyle().SetWidth(0.5f);
    EXPECT_EQ(n.Count, 3);
}

TEST(ChartModel, HandlerExceptionIsSwallowed)
{
    TQVLineStyle ls;
    ls.OnChange = [](TQVPersistent *) { throw std::runtime_error("handler"); };
    EXPECT_NO_THROW(ls.SetWidth(1));
    EXPECT_FLOAT_EQ(ls.Width(), 1);
}

TEST(ChartModel, Defaults)
{
    TQVSCCoordStyle cs;
    EXPECT_EQ(cs.Color(), RGBToColor(255, 251, 240));
    EXPECT_EQ(cs.HorGridStyle().GridLineStyle().Color(), RGBToColor(192, 192, 192));
    EXPECT_FLOAT_EQ(cs.XAxisStyle().AxisLineStyle().Width(), 0.5f);
    EXPECT_EQ(cs.XAxisStyle().AxisMarkFont().Style(), unsigned(fsBold));
    EXPECT_EQ(cs.ZeroLineStyle().Color(), RGBToColor(255, 0, 0));
    EXPECT_EQ(cs.CurveHighlightStyle(), eqvchBoldDot);
    TQVStaticCurveMemo memo;
    EXPECT_EQ(memo.HorAlignment(), tmhaRight);
    EXPECT_FLOAT_EQ(memo.RowSpacing(), 1.1f);
    EXPECT_EQ(memo.Font().Name(), QStringLiteral("宋体"));
}

TEST(ChartModel, CurveValuesOutsideAndPaging)
{
    TQVCurve c;
    EXPECT_EQ(c.Values(0), 0);
    EXPECT_EQ(c.Values(-1), 0);
    // Growing zero-fills the new points, so the range reads 0..0 until a write. Index 4097 lies
    // past the 4096-point size the curve is shrunk to below.
    c.SetPointCount(5000);
    EXPECT_EQ(c.Values(4999), 0);
    EXPECT_EQ(c.Values(5000), 0);
    EXPECT_EQ(c.MaxValue(), 0);
    EXPECT_EQ(c.MinValue(), 0);
    c.SetValues(4097, 7.5);
    EXPECT_EQ(c.Values(4097), 7.5);
    c.SetValues(5000, 99);   // ignored
    EXPECT_EQ(c.MaxValue(), 7.5);
    c.SetPointCount(4096);
    EXPECT_EQ(c.Values(4097), 0);
    EXPECT_EQ(c.MaxValue(), 0);   // recomputed over the remaining points
    c.SetPointCount(4097);
    EXPECT_EQ(c.Values(4096), 0);   // a re-grown point reads 0, not the old value
}

TEST(ChartModel, RunningRangeWidensAndShrinkRecomputes)
{
    TQVCurve c;
    c.SetPointCount(10);
    for (int i = 0; i < 10; ++i)
        c.SetValues(i, 10 + i);
    // Writes only widen the range: overwriting the 250 with 20 leaves MaxValue at 250. Only the
    // shrink to 9 points recomputes it, over 10..18 and the new 20.
    c.SetValues(3, 250);
    c.SetValues(9, -5);
    EXPECT_EQ(c.MaxValue(), 250);
    EXPECT_EQ(c.MinValue(), -5);
    c.SetValues(3, 20);
    EXPECT_EQ(c.MaxValue(), 250);
    c.SetPointCount(9);
    EXPECT_EQ(c.MaxValue(), 20);
    EXPECT_EQ(c.MinValue(), 10);
}

TEST(ChartModel, ResizeNotifiesPerNewPointThenOnce)
{
    TQVCurve c;
    TCounter n;
    c.OnChange = n.Hook();
    struct Step { int count, notifications; };
    // Growth writes each new point (one notification each) and then notifies;
    // a shrink or a resize to 0 notifies once; -1 and the same count nothing.
    const Step steps[] = {{5, 6}, {3, 1}, {4, 2}, {0, 1}, {-1, 0}, {0, 0}};
    for (const Step &s : steps) {
        n.Count = 0;
        c.SetPointCount(s.count);
        EXPECT_EQ(n.Count, s.notifications) << s.count;
    }
}

TEST(ChartModel, NonFiniteValuesStayOutOfTheRange)
{
    TQVCurve c;
    c.SetPointCount(4);
    c.SetValues(0, std::numeric_limits<double>::quiet_NaN());
    c.SetValues(1, std::numeric_limits<double>::infinity());
    c.SetValues(2, 30);
    c.SetValues(3, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(c.MaxValue(), 30);
    // The minimum stays 0 from the resize fill, and the minus-infinity write is not taken.
    EXPECT_EQ(c.MinValue(), 0);
    c.SetPointCount(3);   // recompute skips the NaN and the infinity
    EXPECT_EQ(c.MaxValue(), 30);
    EXPECT_EQ(c.MinValue(), 30);
}

TEST(ChartModel, CurveListAddDeleteAndSelection)
{
    TQVStaticCurve chart;
    chart.SetCurvePoints(600);
    TQVCurves &cl = chart.Curves();
    TCounter changes;
    cl.OnChange = changes.Hook();
    int selectEvents = 0;
    chart.OnCurveSelectChange = [&](TQVStaticCurve *) { ++selectEvents; };
    for (int i = 0; i < 5; ++i)
        cl.Add();
    // Each Add notifies the list once, and each new curve takes the chart's 600-point count.
    EXPECT_EQ(changes.Count, 5);
    TQVCurve *c = cl.Items(0);
    EXPECT_EQ(c->PointCount(), 600);
    for (int i = 0; i < 600; ++i)
        c->SetValues(i, 25 + i % 226);
    EXPECT_EQ(c->MinValue(), 0);   // the zero fill of the resize counts
    EXPECT_EQ(c->MaxValue(), 250);
    EXPECT_EQ(cl.Items(5), nullptr);
    EXPECT_EQ(cl.Items(-1), nullptr);

    cl.Items(3)->Selectable = false;
    // An unselectable index leaves the selection at -1 yet still raises one select event. Index 5
    // equals Count and is dropped without one.
    cl.SetSelectedIndex(3);
    EXPECT_EQ(cl.SelectedIndex(), -1);
    EXPECT_EQ(selectEvents, 1);
    cl.SetSelectedIndex(5);   // = Count: nothing, no event
    EXPECT_EQ(selectEvents, 1);
    cl.SetSelectedIndex(2);
    EXPECT_EQ(cl.SelectedIndex(), 2);
    cl.SetSelectedIndex(-1);
    EXPECT_EQ(cl.SelectedIndex(), -1);
    EXPECT_EQ(selectEvents, 3);

    changes.Count = 0;
    // Index 7 is out of range, so nothing is deleted or notified.
    cl.Delete(7);
    EXPECT_EQ(changes.Count, 0);
    cl.Delete(0);
    EXPECT_EQ(cl.Count(), 4);
    cl.Clear();
    EXPECT_EQ(cl.Count(), 0);
}

TEST(ChartModel, DrawRangeNotifiesOnlyWhenNotFollowing)
{
    TQVCurve c;
    TCounter n;
    c.OnChange = n.Hook();
    c.SetDrawTo(50);
    EXPECT_EQ(n.Count, 0);
    // While DrawTo follows the chart, setting it notifies nothing. Turning following off notifies
    // once, and the next SetDrawTo notifies once more.
    c.SetDrawToFollowsChart(false);
    c.SetDrawTo(60);
    EXPECT_EQ(n.Count, 2);
    EXPECT_EQ(c.DrawTo(), 60);
}

TEST(ChartModel, GuideLines)
{
    TQVSCGuideLines gl;
    TCounter n;
    gl.OnChange = n.Hook();
    TQVSCHorGuideLine *h = gl.AddHorGuideLine(120);
    TQVSCVerGuideLine *v = gl.AddVerGuideLine(30);
    for (TQVSCGuideLine *g : std::initializer_list<TQVSCGuideLine *>{h, v}) {
        EXPECT_EQ(g->LineStyle().Color(), RGBToColor(0, 0, 128));
        EXPECT_TRUE(g->FullLength());
        EXPECT_TRUE(g->Locked());
        EXPECT_EQ(g->Tag(), 0);
    }
    EXPECT_EQ(h->Value, 120);
    EXPECT_EQ(n.Count, 2);
    h->LineStyle().SetColor(0xFF);
    EXPECT_EQ(n.Count, 3);
    h->Value = 5;   // stored without notifying
    EXPECT_EQ(n.Count, 3);
    EXPECT_EQ(gl.HorGuideLines(1), nullptr);
    EXPECT_EQ(gl.VerGuideLines(-1), nullptr);

    gl.Clear();
    for (int idx : {30, 10, 20, 10})
        gl.AddVerGuideLine(idx)->SetTag(idx == 10 ? gl.VerGuideLineCount() : 0);
    n.Count = 0;
    gl.SortVerGuideLines();
    EXPECT_EQ(n.Count, 0);
    int order[] = {10, 10, 20, 30};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(gl.VerGuideLines(i)->PointIndex, order[i]);
    EXPECT_EQ(gl.VerGuideLines(0)->Tag(), 2);   // equal indices keep their order
    EXPECT_EQ(gl.VerGuideLines(1)->Tag(), 4);
}

TEST(ChartModel, MemoLines)
{
    TQVStaticCurveMemo m;
    TCounter n;
    m.OnChange = n.Hook();
    // Appending through the Lines() reference does not notify; only SetLines and nested font
    // changes do.
    m.Lines() << "in place";
    EXPECT_EQ(n.Count, 0);
    m.SetLines({"a", "b"});
    EXPECT_EQ(n.Count, 1);
    m.Font().SetSize(12);
    EXPECT_EQ(n.Count, 2);
}
