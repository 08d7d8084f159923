// Laminator statistics on small curve sets worked out by hand.
#include <gtest/gtest.h>

#include "analysis/hv_statistics.h"
#include "analysis/hv_statistics_chart.h"
#include "analysis_fixtures.h"
#include "controls/qv_compext_curves.h"

using namespace fixtures;

namespace {

// Period 1 s. Phase 1: start 1, vacuum 2, laminating 6, air 3 s, so the
// phase spans points 1..12 and laminating points 3..9.
const QVector<QVector<float>> kCurves = {
    {20, 40, 60, 80, 100, 120, 130, 130, 125, 110, 90, 70, 50, 30, 25, 20},
    {20, 30, 50, 70, 90, 110, 120, 125, 124, 105, 100, 80, 60, 40, 30, 20},
    {20, 35, 55, 75, 95, 115, 130, 128, 108, 105, 95, 75, 55, 35, 28, 20},
};

TLMPhase WorkedPhase()
{
    TLMPhase p = Phase(1, 2, 6, 3);
    p.AboveTemp.Recs = {{QString(), 100, 6, 8}, {QString(), 125, 1, 3}};
    p.LaminatTime.TempRangeFrom = 110;
    p.LaminatTime.TempRangeTo = 130;
    p.LaminatTime.TimeLowLimit = 4;
    p.LaminatTime.TimeHighLimit = 5;
    return p;
}

using Grid = TStatRun;

Grid Stats(TAnalysisSet &set, bool showRef = true) { return RunStats(set, showRef, false); }

class LaminatorStatisticsTest : public ::testing::Test {
protected:
    TUnitsScope units;
};

} // namespace

TEST_F(LaminatorStatisticsTest, WorkedExampleGivesPeaksTimesAndFlags)
{
    TAnalysisSet set = LoadedSet(CurveSet(kCurves), LaminatorProject({WorkedPhase()}, 3));
    Grid g = Stats(set);

    EXPECT_EQ(g.Titles(), (QStringList{"通道", "名称", "当前值", "1段峰值温度\r°C", "1段峰值温度差\r°C",
                                       "1段以上温度\r100.0°C", "1段以上温度\r125.0°C", "1段层压时间\r110.0-130.0°C"}));
    // Rows 1..3 the channels, row 4 the reference row.
    EXPECT_EQ(g.Column(0), (QStringList{"1", "2", "3", "参考值"}));
    EXPECT_EQ(g.Column(1), (QStringList{"板1", "板2", "板3", ""}));
    EXPECT_EQ(g.Column(3), (QStringList{"130.0", "125.0", "130.0", ""}));
    // Equal peaks: the first keeps the mark; the lowest gets "V".
    EXPECT_EQ(g.Column(4), (QStringList{"A 5.0", "V", "", ""}));
    EXPECT_EQ(g.Column(5), (QStringList{"6.0", "6.0", "5.0", "6.0-8.0s"}));
    EXPECT_EQ(g.Column(6), (QStringList{"3.0", "1.0", "2.0", "1.0-3.0s"}));
    EXPECT_EQ(g.Column(7), (QStringList{"5.0", "4.0", "3.0", "4.0-5.0s"}));
    // A time on a limit is within; only channel 3 breaks two limits.
    EXPECT_EQ(g.r.FlaggedCells, (QVector<TStatCellMark>{{5, 3, true}, {7, 3, true}}));
    EXPECT_EQ(g.r.StatRowMap, (QVector<TStatRowMapEntry>{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_TRUE(g.r.Enabled);
    EXPECT_EQ(g.r.MaxPWI, 0.0f);
}

TEST_F(LaminatorStatisticsTest, FahrenheitDisplayKeepsEveryVerdict)
{
    // A sample on the threshold: 58.0 °C through a single 136.4 °F would
    // come back as 57.999996 and drop out of the count.
    QVector<QVector<float>> curves = kCurves;
    curves.append(QVector<float>(16, 58.0f));
    TLMPhase p = WorkedPhase();
    p.AboveTemp.Recs.append({QString(), 58, 12, 12});
    TAnalysisSet set = LoadedSet(CurveSet(curves), LaminatorProject({p}, 4));
    const Grid celsius = Stats(set);

    g_units.TEMPUNIT = 1;
    // The chart holds display values; the statistics read them back.
    TQVCurves chart;
    for (int i = 0; i < set.DevData.Channels.size(); ++i) {
        TCurveData c = ChannelCurve(set, i, 0.25f);
        TQVCurve *curve = chart.Add();
        curve->SetTag(c.ChannelId);
        curve->SetPointCount(c.Values.size());
        for (int j = 0; j < c.Values.size(); ++j)
            curve->SetValues(j, CelsiusToDisplay(c.Values[j], 1));
    }
    TStatInput in = Input(set);
    in.Curves = StatCurvesFromChart(chart, {}, 1);
    for (int i = 0; i < in.Curves.size(); ++i)
        EXPECT_EQ(in.Curves[i].Values, set.DevData.Channels[i].Samples) << i;
    THVStatistics s(in);
    s.Refresh();
    const Grid fahrenheit{s.Result};

    EXPECT_EQ(fahrenheit.r.FlaggedCells, celsius.r.FlaggedCells);
    EXPECT_EQ(fahrenheit.Column(8), celsius.Column(8));
    EXPECT_EQ(fahrenheit.Cell(7, 4), "12.0");   // every 58.0 counts
    EXPECT_EQ(fahrenheit.Column(3), (QStringList{"266.0", "257.0", "266.0", "136.4", ""}));
    EXPECT_EQ(fahrenheit.Column(4), (QStringList{"A 129.6", "", "", "V", ""}));
    EXPECT_EQ(fahrenheit.Titles()[5], "1段以上温度\r212.0°F");
    EXPECT_EQ(fahrenheit.Titles()[7], "1段以上温度\r136.4°F");

    // The rounding the display must avoid.
    EXPECT_LT(DisplayToCelsius(static_cast<float>(CelsiusToDisplay(58.0f, 1)), 1), 58.0f);
}

TEST_F(LaminatorStatisticsTest, MinutesDisplayShowsTimesInMinutesAndKeepsEveryVerdict)
{
    TAnalysisSet set = LoadedSet(CurveSet(kCurves), LaminatorProject({WorkedPhase()}, 3));
    set.DevData.SamplePeriod = 30;   // the phase now spans points 0..0: stretch it
    TLMPhase &p = set.ProjectDef.Laminator.Phases[0];
    p.StartTimeSetting = 30;
    p.VacuumizingTimeSetting = 60;
    p.LaminatTimeSetting = 180;
    p.AirInflationTimeSetting = 90;
    for (TLMAboveTempRec &r : p.AboveTemp.Recs) {
        r.TimeLowerLimit *= 30;
        r.TimeUpperLimit *= 30;
    }
    p.LaminatTime.TimeLowLimit *= 30;
    p.LaminatTime.TimeHighLimit *= 30;
    const Grid seconds = Stats(set);

    g_units.TIMEUNIT = 1;
    const Grid minutes = Stats(set);
    EXPECT_EQ(seconds.Column(5), (QStringList{"180.0", "180.0", "150.0", "180.0-240.0s"}));
    EXPECT_EQ(minutes.Column(5), (QStringList{"3.0", "3.0", "2.5", "180.0-240.0s"}));
    EXPECT_EQ(minutes.Column(6), (QStringList{"1.5", "0.5", "1.0", "30.0-90.0s"}));
    EXPECT_EQ(minutes.Column(7), (QStringList{"2.5", "2.0", "1.5", "120.0-150.0s"}));
    EXPECT_EQ(minutes.Column(3), seconds.Column(3));   // temperatures stay
    EXPECT_EQ(minutes.r.FlaggedCells, seconds.r.FlaggedCells);
    EXPECT_EQ(minutes.r.FlaggedCells, (QVector<TStatCellMark>{{5, 3, true}, {7, 3, true}}));
}

TEST_F(LaminatorStatisticsTest, StartByTimeMovesThePhasesWithTheValidRange)
{
    TProjectDef def = LaminatorProject({WorkedPhase()}, 3);
    def.ValidDataStartBy = 2;
    def.StartByTime = 3;
    TAnalysisSet set = LoadedSet(CurveSet(kCurves), def);
    ASSERT_EQ(set.ValidFirst, 3);
    Grid g = Stats(set);
    // Chart point 0 is sample 3: the phase covers samples 4..15.
    EXPECT_EQ(g.Column(3), (QStringList{"130.0", "125.0", "130.0", ""}));
    // Laminating: samples 6..12.
    EXPECT_EQ(g.Column(7), (QStringList{"4.0", "3.0", "2.0", "4.0-5.0s"}));
    EXPECT_EQ(g.r.FlaggedCells, (QVector<TStatCellMark>{{5, 3, true}, {7, 2, true}, {7, 3, true}}));
}

TEST_F(LaminatorStatisticsTest, PaddingBeyondACurvesOwnPointsIsNeverJudged)
{
    // The chart is 16 points long; the second curve has only 8 of its own
    // (a predicted or shorter curve). Above -10 °C the padding zeros would
    // count, and a peak over a negative curve would read 0.
    QVector<QVector<float>> curves = {QVector<float>(16, -20.0f), QVector<float>(16, -20.0f)};
    TLMPhase p = Phase(1, 2, 6, 3);
    p.AboveTemp.Recs = {{QString(), -25, 0, 100}};
    TAnalysisSet set = LoadedSet(CurveSet(curves), LaminatorProject({p}, 2));
    TStatInput in = Input(set);
    in.Curves[1].Values.resize(8);
    in.UserVerLines = {5, 10};
    THVStatistics s(in);
    s.Refresh();
    Grid g{s.Result};
    EXPECT_EQ(g.Column(3), (QStringList{"-20.0", "-20.0", ""}));
    // Points 1..12 for the full curve, 1..7 for the short one.
    EXPECT_EQ(g.Column(5), (QStringList{"12.0", "7.0", "0.0-100.0s"}));
    // A guide line past the short curve's end has no value for it.
    EXPECT_EQ(g.Column(7), (QStringList{"-20.0", "-20.0", ""}));
    EXPECT_EQ(g.Column(8), (QStringList{"-20.0", "", ""}));
}

TEST_F(LaminatorStatisticsTest, PhaseRulesDecideWhichColumnsExist)
{
    struct Case {
        const char *name;
        QVector<TLMPhase> phases;
        int statColumns;   // after name and current value
    };
    TLMPhase zero = Phase(0, 0, 0, 0);
    zero.AboveTemp.Recs = {{QString(), 100, 0, 10}};
    TLMPhase one = WorkedPhase();
    TLMPhase later = Phase(0, 1, 1, 1);   // starts where phase 1 ended
    TLMPhase noLimits = WorkedPhase();
    noLimits.LaminatTime.TimeHighLimit = noLimits.LaminatTime.TimeLowLimit;
    const QVector<Case> cases = {
        {"all durations 0: every span empty", {zero}, 0},
        {"one phase", {one}, 5},
        {"two phases", {one, later}, 5 + 3},
        {"a third phase past the recording's end adds nothing", {one, later, later}, 5 + 3},
        {"three short phases", {later, later, later}, 3 + 3 + 3},
    };
    for (const Case &c : cases) {
        TAnalysisSet set = LoadedSet(CurveSet(kCurves), LaminatorProject(c.phases, 3));
        TStatInput in = Input(set);
        in.UserVerLines = {4};
        THVStatistics s(in);
        s.Refresh();
        // The guide-line column is there in every case.
        EXPECT_EQ(s.Result.Grid.ColCount(), 1 + 2 + c.statColumns + 1) << c.name;
        EXPECT_EQ(s.Result.Grid.Columns.last().Tag, kGuideLineColumnTag) << c.name;
    }
    TAnalysisSet set = LoadedSet(CurveSet(kCurves), LaminatorProject({noLimits}, 3));
    Grid g = Stats(set);
    EXPECT_EQ(g.Cell(7, 4), "");   // no limits: no reference text, no flag
    EXPECT_EQ(g.r.FlaggedCells, (QVector<TStatCellMark>{{5, 3, true}}));
}

TEST_F(LaminatorStatisticsTest, ASpanPastTheCurvesLastRealPointOpensNoColumn)
{
    // Phase spans points 1..15, laminating 11..14. The valid range cuts the
    // curves to 11 points (0..10): the laminating span lies past their end.
    struct Case {
        const char *name;
        int32_t startBy;
        float startTime;
        int32_t stopBy;
        float stopTime;
        QStringList titles;
        QStringList above;   // channels' times above 100 °C, then the reference
    };
    const QStringList peakAndAbove = {"通道", "名称", "当前值", "1段峰值温度\r°C", "1段峰值温度差\r°C",
                                      "1段以上温度\r100.0°C"};
    const QVector<Case> cases = {
        // Samples 0..10: points 1..10 above 100 °C at 4..9, 5..10, 5..9.
        {"stop 5 s before the end", 0, 0, 2, 5, peakAndAbove, {"6.0", "6.0", "5.0", "0.0-100.0s"}},
        // Samples 5..15: points 1..10 are samples 6..15, above 100 °C at 6..9, 6..10, 6..9.
        {"start at 5 s", 2, 5, 0, 0, peakAndAbove, {"4.0", "5.0", "4.0", "0.0-100.0s"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLMPhase p = Phase(1, 10, 3, 1);
        p.AboveTemp.Recs = {{QString(), 100, 0, 100}};
        TProjectDef def = LaminatorProject({p}, 3);
        def.ValidDataStartBy = c.startBy;
        def.StartByTime = c.startTime;
        def.ValidDataStopBy = c.stopBy;
        def.StopByTime = c.stopTime;
        TAnalysisSet set = LoadedSet(CurveSet(kCurves), def);
        ASSERT_EQ(ValidPointCount(set), 11);
        Grid g = Stats(set);
        EXPECT_EQ(g.Titles(), c.titles);
        EXPECT_EQ(g.Column(5), c.above);
    }
    // A whole phase past the end opens nothing.
    TProjectDef def = LaminatorProject({Phase(11, 1, 1, 1)}, 3);
    def.ValidDataStopBy = 2;
    def.StopByTime = 5;
    TAnalysisSet set = LoadedSet(CurveSet(kCurves), def);
    EXPECT_EQ(Stats(set).Titles(), (QStringList{"通道", "名称", "当前值"}));
}

TEST_F(LaminatorStatisticsTest, NegativeDurationsBecomeZeroInTheProcessCopy)
{
    TLMPhase p = WorkedPhase();
    p.StartTimeSetting = -5;
    p.AirInflationTimeSetting = -1;
    TAnalysisSet set = LoadedSet(CurveSet(kCurves), LaminatorProject({p}, 3));
    Grid g = Stats(set);
    EXPECT_EQ(set.ProjectDef.Laminator.Phases[0].StartTimeSetting, 0.0f);
    EXPECT_EQ(set.ProjectDef.Laminator.Phases[0].AirInflationTimeSetting, 0.0f);
    // The phase now spans points 0..8: channel 1 has 100 °C or more at 4..8.
    EXPECT_EQ(g.Cell(5, 1), "5.0");
}

TEST_F(LaminatorStatisticsTest, RowsWithoutDefinitionOrShowFlagStayEmpty)
{
    TProjectDef def = LaminatorProject({WorkedPhase()}, 3);
    def.Laminator.Channels[1].ID = 9;                    // channel 2 undefined
    def.Laminator.Channels[2].ShowP1PeakTemp = false;    // channel 3 hides its peak
    TAnalysisSet set = LoadedSet(CurveSet(kCurves), def);
    Grid g = Stats(set, false);
    EXPECT_EQ(g.Column(0), (QStringList{"1", "2", "3"}));   // no reference row
    EXPECT_EQ(g.Column(1), (QStringList{"板1", "", "板3"}));
    EXPECT_EQ(g.Column(3), (QStringList{"130.0", "", ""}));
    // A single evaluated peak: no difference column.
    EXPECT_EQ(g.Titles()[4], "1段以上温度\r100.0°C");
    EXPECT_EQ(g.Column(4), (QStringList{"6.0", "", "5.0"}));
    // Out-of-limit cells are listed whether or not the reference row shows.
    EXPECT_EQ(g.r.FlaggedCells, (QVector<TStatCellMark>{{4, 3, true}, {6, 3, true}}));
}

TEST_F(LaminatorStatisticsTest, HiddenCurvesAndMissingProcess)
{
    TAnalysisSet set = LoadedSet(CurveSet(kCurves), LaminatorProject({WorkedPhase()}, 3));
    TStatInput in = Input(set);
    in.Curves[0].Visible = false;
    THVStatistics s(in);
    s.Refresh();
    EXPECT_EQ(s.Result.StatRowMap, (QVector<TStatRowMapEntry>{{1, 1}, {2, 2}}));
    EXPECT_EQ(Dot(s.Result.Grid.Cell(4, 1)), "V");

    for (auto &c : in.Curves)
        c.Visible = false;
    s.Refresh();
    EXPECT_EQ(s.Result.Grid.RowCount(), 1);
    EXPECT_EQ(s.Result.Grid.ColCount(), 1);
    EXPECT_FALSE(s.Result.Enabled);

    // Without a process the rows and fixed columns remain (labels by position).
    TAnalysisSet bare = LoadedSet(CurveSet(kCurves), TProjectDef(), false);
    ClearProjectDef(bare.ProjectDef);
    Grid g = Stats(bare);
    EXPECT_EQ(g.Titles(), (QStringList{"通道", "名称", "当前值"}));
    EXPECT_EQ(g.Column(0), (QStringList{"1", "2", "3", "参考值"}));
}

TEST_F(LaminatorStatisticsTest, PeakAndCountsWhereverTheValuesLie)
{
    // A 40-point phase (points 1..40): one hot sample moved along it, so the
    // peak and the count above 50 °C come from the start, the middle or the
    // end of the span alike.
    for (int hot : {1, 2, 8, 9, 17, 33, 40}) {
        QVector<float> curve(42, 20.0f);
        curve[hot] = 60.0f + hot;
        TLMPhase p = Phase(1, 0, 39, 0);
        p.AboveTemp.Recs = {{QString(), 50, 0, 10}};
        TAnalysisSet set = LoadedSet(CurveSet({curve}), LaminatorProject({p}, 1));
        Grid g = Stats(set, false);
        EXPECT_EQ(g.Cell(3, 1), QString::number(60 + hot) + ".0") << hot;
        EXPECT_EQ(g.Cell(4, 1), "1.0") << hot;
    }
}

// A refresh converts again only what changed since the last one: a curve
// written to, a curve in another unit, a curve that took another's place.
TEST(StatCurvesFromChartTest, AnUnchangedCurveKeepsItsConversionAndAChangedOneIsConvertedAgain)
{
    TQVCurves chart;
    for (int i = 0; i < 3; ++i) {
        TQVCurve *c = chart.Add();
        c->SetPointCount(5);
        for (int j = 0; j < 5; ++j)
            c->SetValues(j, 10 * i + j);
    }
    QVector<TStatCurve> out;
    StatCurvesFromChart(chart, {}, 0, out);
    out[0].Values[0] = -1;   // a mark that only a new conversion overwrites
    chart.Items(1)->SetValues(2, 99);
    StatCurvesFromChart(chart, {}, 0, out);
    EXPECT_EQ(out[0].Values[0], -1);   // not converted again
    EXPECT_EQ(out[1].Values, (QVector<float>{10, 11, 99, 13, 14}));
    StatCurvesFromChart(chart, {}, 1, out);   // the same values read as °F
    EXPECT_FLOAT_EQ(out[2].Values[0], DisplayToCelsius(20, 1));
    chart.Delete(0);
    StatCurvesFromChart(chart, {}, 1, out);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0].Values[2], DisplayToCelsius(99, 1));
    EXPECT_FLOAT_EQ(out[1].Values[0], DisplayToCelsius(20, 1));
    chart.Items(0)->LineStyle().SetVisible(false);
    StatCurvesFromChart(chart, {}, 1, out);
    EXPECT_TRUE(out[0].Values.isEmpty());
}

// The statistics judge a shown set's measured curves over its valid range,
// whatever part of them the chart's X axis holds; other curves by their own
// points on the chart.
TEST(StatCurvesOfTest, MeasuredCurvesComeFromTheSetOverItsValidRange)
{
    TUnitsScope units;
    TProjectDef def = LaminatorProject({Phase(1, 2, 6, 3)}, 3);
    def.ValidDataStartBy = 2;
    def.StartByTime = 2;
    TAnalysisSet set = LoadedSet(CurveSet(kCurves), def);
    ASSERT_EQ(set.ValidFirst, 2);
    // An X axis of 5 points: the chart holds the first 5 of 14 valid samples.
    TQVCurves chart;
    for (int i = 0; i < 3; ++i) {
        TQVCurve *c = chart.Add();
        c->SetTag(i + 1);
        c->SetPointCount(5);
        for (int j = 0; j < 5; ++j)
            c->SetValues(j, CelsiusToDisplay(kCurves[i][2 + j], 1));
    }
    TQVCurve *predicted = chart.Add();
    predicted->SetTag(-1);
    predicted->SetPointCount(5);
    for (int j = 0; j < 5; ++j)
        predicted->SetValues(j, CelsiusToDisplay(50 + j, 1));
    chart.Items(2)->LineStyle().SetVisible(false);
    QVector<TStatCurve> out;
    StatCurvesOf(set, chart, {5, 5, 5, 3}, 1, out);
    ASSERT_EQ(out.size(), 4);
    EXPECT_EQ(out[0].Values, kCurves[0].mid(2));
    EXPECT_EQ(out[1].Values, kCurves[1].mid(2));
    EXPECT_TRUE(out[2].Values.isEmpty());   // hidden
    EXPECT_FALSE(out[2].Visible);
    EXPECT_EQ(out[3].Values, (QVector<float>{50, 51, 52}));
    // Kept while the curves stay; a rebuilt curve takes the set's range again.
    out[0].Values[0] = -1;
    StatCurvesOf(set, chart, {5, 5, 5, 3}, 1, out);
    EXPECT_EQ(out[0].Values[0], -1);
    chart.Items(0)->SetValues(0, 0);
    StatCurvesOf(set, chart, {5, 5, 5, 3}, 0, out);
    EXPECT_EQ(out[0].Values, kCurves[0].mid(2));
}

// A curve at a channel's position that carries another channel's number (a
// chart not built in the set's order) is judged by its own points, not by
// the samples of the channel at its position.
TEST(StatCurvesOfTest, ACurveWithAnotherChannelsNumberKeepsItsOwnPoints)
{
    TUnitsScope units;
    TAnalysisSet set = LoadedSet(CurveSet(kCurves), LaminatorProject({WorkedPhase()}, 3));
    TQVCurves chart;
    for (int tag : {2, 1, 3}) {
        TQVCurve *c = chart.Add();
        c->SetTag(tag);
        c->SetPointCount(3);
        for (int j = 0; j < 3; ++j)
            c->SetValues(j, 100 * tag + j);
    }
    QVector<TStatCurve> out;
    StatCurvesOf(set, chart, {}, 0, out);
    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out[0].Values, (QVector<float>{200, 201, 202}));
    EXPECT_EQ(out[1].Values, (QVector<float>{100, 101, 102}));
    EXPECT_EQ(out[2].Values, kCurves[2]);   // in its place: the set's samples
}
