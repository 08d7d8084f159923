// The shared parts of the statistics: grid layout and widths, guide-line
// columns, captions, the row-to-curve map and the slope routines.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/hv_statistics.h"
#include "analysis_fixtures.h"

using namespace fixtures;

namespace {

// Two 16-point curves; channel 1 peaks at 130 and channel 2 at 125.
const QVector<QVector<float>> kCurves = {
    {20, 40, 60, 80, 100, 120, 130, 130, 125, 110, 90, 70, 50, 30, 25, 20},
    {20, 30, 50, 70, 90, 110, 120, 125, 124, 105, 100, 80, 60, 40, 30, 20},
};

// A phase with one above-temperature record at 100 °C (limits 6..8 s) and a laminating range of
// 110..130 °C.
TLMPhase AbovePhase()
{
    TLMPhase p = Phase(1, 2, 6, 3);
    p.AboveTemp.Recs = {{QString(), 100, 6, 8}};
    p.LaminatTime.TempRangeFrom = 110;
    p.LaminatTime.TempRangeTo = 130;
    return p;
}

QVector<int> Widths(const TStatTable &g)
{
    QVector<int> w;
    for (int c = 0; c < g.ColCount(); ++c)
        w << g.ColWidth(c);
    return w;
}

class StatisticsGridTest : public ::testing::Test {
protected:
    // Each test changes g_units under this scope.
    TUnitsScope units;
};

} // namespace

TEST_F(StatisticsGridTest, ColumnWidthsFollowTitlesReferencesAndCells)
{
    TProjectDef def = LaminatorProject({AbovePhase()}, 2);
    def.Laminator.Channels[1].Name = QStringLiteral("一个很长的通道名称");
    TAnalysisSet set = LoadedSet(CurveSet(kCurves), def);
    // Only column 5 changes with the reference row: its reference text "6.0-8.0s" is 8 characters,
    // giving 8 × 10 + 5 = 85, and without that text the column is 75.
    for (bool showRef : {true, false}) {
        TStatInput in = Input(set, showRef);
        THVStatistics s(in);
        s.Refresh();
        // Ten pixels a character, default width 64: the longest title line
        // or reference text + 5, the longest name + 8, cells + 5.
        const QVector<int> expected =
            showRef ? QVector<int>{64, 98, 64, 65, 75, 85, 135} : QVector<int>{64, 98, 64, 65, 75, 75, 135};
        EXPECT_EQ(Widths(s.Result.Grid), expected) << showRef;
    }
}

TEST_F(StatisticsGridTest, GuideLineColumnsAndMemoByTimeUnit)
{
    TAnalysisSet set = LoadedSet(CurveSet(kCurves, 2), LaminatorProject({}, 2));
    struct Case {
        int timeUnit;
        float period;
        QStringList titles;
        QStringList memo;
    };
    // Guide lines at points 3 and 8. In seconds at period 2 that is 6 s, and 10 s further. At
    // period 30 it is 90 s (1'30") and 150 s (2'30"). Time unit 2 gives empty texts.
    const QVector<Case> cases = {
        {0, 2, {"6\"", "+10\""}, {"T1 = 6\"", "T2-T1 = 10\""}},
        {1, 30, {"1'30\"", "+2'30\""}, {"T1 = 1'30\"", "T2-T1 = 2'30\""}},
        {2, 30, {"", "+"}, {"T1 = ", "T2-T1 = "}},
    };
    for (const Case &c : cases) {
        g_units.TIMEUNIT = c.timeUnit;
        set.DevData.SamplePeriod = c.period;
        TStatInput in = Input(set);
        in.UserVerLines = {3, 8};
        THVStatistics s(in);
        s.Refresh();
        const TStatTable &g = s.Result.Grid;
        // Channel, name and current value, plus one column per guide line; column 2 carries the
        // guide-line tag.
        ASSERT_EQ(g.ColCount(), 5) << c.timeUnit;
        EXPECT_EQ(g.TitleText(3), c.titles[0]);
        EXPECT_EQ(g.TitleText(4), c.titles[1]);
        EXPECT_EQ(g.Columns[2].Tag, kGuideLineColumnTag);
        EXPECT_EQ(s.Result.MemoLines.value_or(QStringList{"none"}), c.memo);
        // Guide-line cells read the curve at the line's point: kCurves[0][3] is 80 and
        // kCurves[1][8] is 124.
        EXPECT_EQ(Dot(g.Cell(3, 1)), "80.0");
        EXPECT_EQ(Dot(g.Cell(4, 2)), "124.0");
        EXPECT_EQ(g.Cell(4, 3), "");   // the reference row
    }
    // No data row: no columns, and the memo stays as it was.
    TStatInput in = Input(set);
    in.UserVerLines = {3};
    for (TStatCurve &c : in.Curves)
        c.Visible = false;
    THVStatistics s(in);
    s.Refresh();
    EXPECT_EQ(s.Result.Grid.ColCount(), 1);
    EXPECT_FALSE(s.Result.MemoLines.has_value());
}

TEST_F(StatisticsGridTest, ReflowVariantNamesPredictedCurvesAndTitlesDistances)
{
    qv::Edition().EnableAll();
    g_units.LENUNIT = 1;   // cm
    TProjectDef def;
    ClearProjectDef(def);
    def.OvenType = 0;
    def.ReflowOven.Velo = 600;   // mm/min
    def.ReflowOven.VeloUnitTime = 1;
    def.ReflowOven.Channels = {DefaultROChannel(0), DefaultROChannel(1)};
    def.ReflowOven.Channels[0].Name = QStringLiteral("上");
    TAnalysisSet set = LoadedSet(CurveSet(kCurves, 2), def);
    TStatInput in = Input(set);
    // A curve with tag -1 stands for channel 1's prediction: it is named "SIM: " plus the
    // channel's name and numbered 1.
    in.Curves.append({-1, true, kCurves[0]});   // the prediction of channel 1
    // Mark mode 1 makes the guide-line titles distances in centimetres, while the memo keeps
    // times.
    in.XAxisMarkMode = 1;
    in.UserVerLines = {3, 8};
    THVStatistics s(in);
    s.Refresh();
    const TStatTable &g = s.Result.Grid;
    EXPECT_EQ(g.Cell(1, 1), "上");
    EXPECT_EQ(g.Cell(1, 3), "SIM: 上");
    EXPECT_EQ(g.Cell(0, 3), "1");
    // 10 mm/s: 3 points of 2 s are 60 mm (6 cm), 5 more 100 mm.
    EXPECT_EQ(Dot(g.TitleText(3)), "6.00");
    EXPECT_EQ(Dot(g.TitleText(4)), "+10.00");
    EXPECT_EQ(s.Result.MemoLines->at(1), "T2-T1 = 10\"");
}

TEST_F(StatisticsGridTest, PWICaptionOnlyWithReferenceRowAndPWI)
{
    TAnalysisSet set = LoadedSet(CurveSet(kCurves), LaminatorProject({AbovePhase()}, 2));
    for (bool ref : {false, true})
        for (bool pwi : {false, true}) {
            TStatInput in = Input(set, ref);
            in.ShowPWIChecked = pwi;
            THVStatistics s(in);
            s.Refresh();
            // The PWI shows only when both the reference row and the PWI box are on.
            EXPECT_EQ(s.Result.ShowPWI, ref && pwi);
            // The laminator judges no index: no verdict to show.
            EXPECT_EQ(s.Result.PWICaption, QString());
            EXPECT_EQ(s.Result.PredictedPWICaption, QString());
        }
    TStatInput in = Input(set);
    THVStatistics s(in);
    // Of -120 and a later 90, MaxPWI keeps -120.
    s.TrackMaxPWI(-120);
    s.TrackMaxPWI(90);
    EXPECT_EQ(s.Result.MaxPWI, -120.0f);
}

TEST(StatRowMap, LookupIsChecked)
{
    // Rows 0 and 2 map to curves 1 and 2. Row 2's curve is only valid while the count given is
    // above 2; on failure the result is set to -1, and rows missing from the map also fail.
    const QVector<TStatRowMapEntry> map = {{0, 1}, {2, 2}};
    int curve = 7;
    EXPECT_TRUE(StatRowCurve(map, 2, 3, curve));
    EXPECT_EQ(curve, 2);
    EXPECT_FALSE(StatRowCurve(map, 2, 2, curve));   // the chart lost that curve
    EXPECT_EQ(curve, -1);
    EXPECT_FALSE(StatRowCurve(map, 0, 3, curve));
    EXPECT_FALSE(StatRowCurve(map, 5, 3, curve));
}

TEST(Slopes, WindowsOverTheSamples)
{
    struct Case {
        TSingles x;
        float window, period, rising, falling;
    };
    // Window 2 over {0,1,3,6,10} gives the two-step rises 3, 5 and 7 halved: at most 3.5, at least
    // 1.5. {10,8,5,1} gives steps of -2, -3 and -4. {0,4,8} at period 2 gives 8 / (2 × 2) = 2. A
    // single sample or a zero period gives 0.
    const QVector<Case> cases = {
        {{0, 1, 3, 6, 10}, 10, 1, 2.5f, 2.5f},     // window cut to the 4 steps there are
        {{0, 1, 3, 6, 10}, 2, 1, 3.5f, 1.5f},
        {{10, 8, 5, 1}, 1, 1, -2.0f, -4.0f},
        {{0, 4, 8}, 10, 2, 2.0f, 2.0f},            // 5 steps wanted, 2 there
        {{0, 1, 2}, 0.5f, 1, 0, 0},                // shorter than a period
        {{5}, 1, 1, 0, 0},
        {{0, 1}, 1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_FLOAT_EQ(MaxRisingSlope(c.x, c.window, c.period), c.rising);
        EXPECT_FLOAT_EQ(MaxFallingSlope(c.x, c.window, c.period), c.falling);
    }
}
