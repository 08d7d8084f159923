// The chart curves of a set built without a chart: what the chart holds and
// what the statistics judge come from one routine and agree.
#include <gtest/gtest.h>

#include "../analysis_fixtures.h"
#include "analysis/hv_chartcurves.h"
#include "analysis/hv_statistics_chart.h"
#include "controls/qv_compext_curves.h"

using namespace fixtures;

namespace {

// Compares two statistic-curve lists pairwise on tag, visibility and values; the size check is
// fatal, so the loop never indexes past the shorter list, and each failure carries the curve
// index.
void ExpectSameStatCurves(const QVector<TStatCurve> &a, const QVector<TStatCurve> &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Tag, b[i].Tag) << i;
        EXPECT_EQ(a[i].Visible, b[i].Visible) << i;
        EXPECT_EQ(a[i].Values, b[i].Values) << i;
    }
}

} // namespace

TEST(ChartCurvesTest, ChannelCurvesFollowTheAxisWhileTheValidRangeStaysWhole)
{
    TUnitsScope units;
    // Ten samples; the process starts the valid range at 3 s: points 3..9.
    const QVector<QVector<float>> samples = {{20, 30, 40, 58, 60, 70, 80, 90, 100, 110},
                                             {21, 31, 41, 51, 61, 71, 81, 91, 101, 111}};
    TProjectDef def = LaminatorProject({Phase(1, 1, 1, 1)}, 2);
    def.ValidDataStartBy = 2;
    def.StartByTime = 3;
    // ValidDataStartBy 2 with StartByTime 3 moves the valid range's start to 3 s, which with the
    // samples above leaves points 3..9.
    TAnalysisSet set = LoadedSet(CurveSet(samples), def);
    ASSERT_EQ(ValidPointCount(set), 7);

    struct Case {
        const char *name;
        int xLenMode, xLen;
        TChartSpan span;
    };
    // The first span field is the axis's point count and the second stays within the seven valid
    // points: a 12-point axis gives {12, 7}, a 5-point axis {5, 5}, and an axis length of 0 falls
    // back to a two-point span.
    const Case cases[] = {
        {"the valid range", 0, 0, {7, 7}},
        {"a shorter axis", 1, 5, {5, 5}},
        {"a longer axis", 1, 12, {12, 7}},
        {"an axis the chart refuses", 1, 0, {2, 2}},
    };
    for (const Case &c : cases) {
        set.AxisSettings.XLenMode = c.xLenMode;
        set.AxisSettings.XLen = c.xLen;
        const TChartSpan span = AxisSpan(set);
        EXPECT_EQ(span, c.span) << c.name;
        // The 0.25 passed here becomes each chart curve's line width, checked below.
        const TChartCurves curves = ChannelCurves(set, span, 0.25f);
        ASSERT_EQ(curves.Curves.size(), 2) << c.name;

        // In °F: the chart holds display values and zeros past each curve's own points.
        TQVCurves chart;
        QVector<int> realPoints;
        // Unit index 1 makes the chart hold display values, and realPoints receives each curve's
        // own point count.
        AddChartCurves(chart, span.Points, curves.Curves, 1, realPoints);
        // Worked values: for the 12-point axis own is min(12, 7) = 7, so points 7..11 hold 0; for
        // the 5-point axis own is 5 and nothing is zero-filled.
        const int own = std::min(span.Points, 7);
        EXPECT_EQ(realPoints, (QVector<int>{own, own})) << c.name;
        for (int i = 0; i < 2; ++i) {
            const TQVCurve &curve = *chart.Items(i);
            EXPECT_EQ(curve.Tag(), i + 1) << c.name;
            EXPECT_EQ(curve.LineStyle().Color(), static_cast<TColor>(ChannelColor(def, i + 1))) << c.name;
            EXPECT_EQ(curve.LineStyle().Width(), 0.25f) << c.name;
            ASSERT_EQ(curve.PointCount(), span.Points) << c.name;
            for (int p = 0; p < span.Points; ++p)
                EXPECT_EQ(curve.Values(p), p < own ? CelsiusToDisplay(samples[i][3 + p], 1) : 0.0) << c.name << p;
        }
        // The statistics judge the whole valid range, whatever the axis
        // shows, as the window reads them for its chart.
        const QVector<TStatCurve> judged = StatCurvesOf(curves);
        // The judged values are the raw Celsius samples from point 3 on, all seven of them, even
        // when the axis shows only 5 or 2 points.
        EXPECT_EQ(judged[1].Values, samples[1].mid(3)) << c.name;
        QVector<TStatCurve> shown;
        // Rebuilding from the chart with realPoints and the same unit index must give the same
        // curves, so the conversion back from display units and the truncation at each curve's own
        // points both have to hold.
        StatCurvesOf(set, chart, realPoints, 1, shown);
        ExpectSameStatCurves(judged, shown);
    }
}

TEST(ChartCurvesTest, PredictionCurvesEndOnTheirOwnAndHideWithTheirChannel)
{
    TUnitsScope units;
    TAnalysisSet set = LoadedSet(CurveSet({QVector<float>(6, 20)}), LaminatorProject({}, 5));
    // Resampled curves are zero-filled past their own points.
    const QVector<TPredictionCurve> predicted = {
        {2, {1, 4, {10, 20, 30, 40, 0, 0}}, {1, 6, {11, 21, 31, 41, 51, 61}}},
        {5, {1, 4, {50, 60, 70, 80, 0, 0}}, {1, 5, {51, 61, 71, 81, 91, 0}}},
    };
    // Every resulting curve is marked OwnEnd, and its colour comes from the absolute channel id,
    // so a channel's measured and predicted curves share one colour.
    TChartCurves curves = PredictionCurves(set, predicted, 2);
    EXPECT_EQ(curves.Span, (TChartSpan{6, 6}));
    QVector<int> tags;
    QVector<float> widths;
    for (const TChartCurve &c : curves.Curves) {
        tags << c.Data.ChannelId;
        widths << c.Data.LineWidth;
        EXPECT_TRUE(c.OwnEnd);
        EXPECT_EQ(c.Data.Color, ChannelColor(set.ProjectDef, std::abs(c.Data.ChannelId)));
    }
    // Measured curves come first in input order, then the predicted ones with negated channel ids,
    // drawn at twice the measured width.
    EXPECT_EQ(tags, (QVector<int>{2, 5, -2, -5}));
    EXPECT_EQ(widths, (QVector<float>{0.5f, 0.5f, 1.0f, 1.0f}));

    // Hiding channel 5 hides both its measured curve (tag 5) and its predicted curve (tag -5).
    HideChannels(curves.Curves, {5});
    TQVCurves chart;
    QVector<int> realPoints;
    AddChartCurves(chart, curves.Span.Points, curves.Curves, 0, realPoints);
    // With OwnEnd, realPoints holds each curve's own length (4, 4, 6, 5) rather than the six-point
    // span, and DrawTo stops each line there instead of following the chart.
    EXPECT_EQ(realPoints, (QVector<int>{4, 4, 6, 5}));
    EXPECT_FALSE(chart.Items(0)->DrawToFollowsChart());
    EXPECT_EQ(chart.Items(0)->DrawTo(), 4);
    EXPECT_EQ(chart.Items(3)->DrawTo(), 5);
    QVector<bool> shown;
    for (int i = 0; i < chart.Count(); ++i)
        shown << chart.Items(i)->LineStyle().Visible();
    EXPECT_EQ(shown, (QVector<bool>{true, false, true, false}));
    const QVector<TStatCurve> stats = StatCurvesOf(curves);
    EXPECT_EQ(stats[0].Values, (QVector<float>{10, 20, 30, 40}));
    // The hidden channel's statistic curve has no values, and reading the same curves back from
    // the chart must agree, hidden entry included.
    EXPECT_TRUE(stats[1].Values.isEmpty());
    ExpectSameStatCurves(stats, StatCurvesFromChart(chart, realPoints, 0));

    // Checking the channel again shows its measured and predicted curve.
    EXPECT_TRUE(SetChannelVisible(chart, 5, true));
    EXPECT_TRUE(chart.Items(1)->LineStyle().Visible());
    EXPECT_TRUE(chart.Items(3)->LineStyle().Visible());
    // Returns false for channel 7, which has no curve on the chart.
    EXPECT_FALSE(SetChannelVisible(chart, 7, false));
}
