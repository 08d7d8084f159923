// Reflow-oven statistics on small curve sets worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/hv_statistics.h"
#include "analysis/hv_statistics_chart.h"
#include "analysis/hv_statistics_reflow.h"
#include "analysis/hv_statistics_scan.h"
#include "controls/qv_compext_curves.h"
#include "reflow_wave_fixtures.h"

using namespace fixtures;

namespace {

// Double quote that Secs puts in place of each apostrophe.
const QString kQuote = QStringLiteral("\"");

// Lets expected seconds be written with an apostrophe instead of an escaped quote, e.g. "3'(0%)"
// becomes the cell text 3"(0%).
QString Secs(const char *pwiText) { return QString::fromUtf8(pwiText).replace('\'', kQuote); }

// Shared fixture for the statistics tests that use the project and unit settings; tests that
// switch g_units.TEMPUNIT to 1 do so while this fixture's TUnitsScope member is alive.
class ReflowStatisticsTest : public ::testing::Test {
protected:
    // Every test starts with all edition features on, so the reflow columns exist; tests of the
    // shipped edition call SetProduction in their own body.
    void SetUp() override { qv::Edition().EnableAll(); }
    TUnitsScope units;
};

} // namespace

// The percentage in brackets places a value inside its limits: 0% at their middle, ±100% on a
// limit. For example, 5 s within 4..8 s gives (5 - 6) / 2 = -50%, and 240 within 240..250 gives
// -100%.
TEST_F(ReflowStatisticsTest, WorkedExampleGivesTimesPeaksSlopesAndVerdicts)
{
    TAnalysisSet set = LoadedSet(CurveSet({kReflowA, kReflowB}), ReflowProject(2));
    TStatRun g = RunStats(set);
    // Each judged title holds its name and, after '\r', the range it was measured over.
    EXPECT_EQ(g.Titles(), (QStringList{"通道", "名称", "当前值", "升温时间\r100.0°C-200.0°C", "回流时间\r200.0°C",
                                       "降温时间\r200.0°C-100.0°C", "峰值温度", "峰值温度差",
                                       "升温斜率\r100.0°C-200.0°C", "降温斜率\r峰值-结束", "有效时间\r100.0-200.0°C"}));
    // Under the data rows comes one reference row, which holds the limits of each judged column.
    EXPECT_EQ(g.Column(0), (QStringList{"1", "2", "参考值"}));
    EXPECT_EQ(g.Column(1), (QStringList{"板1", "板2", ""}));
    EXPECT_EQ(g.Column(3), (QStringList{Secs("3'(0%)"), Secs("3'(0%)"), "2.0-4.0s"}));
    EXPECT_EQ(g.Column(4), (QStringList{Secs("5'(-50%)"), Secs("5'(-50%)"), "4.0-8.0s"}));
    EXPECT_EQ(g.Column(5), (QStringList{Secs("3'(-50%)"), Secs("3'(-50%)"), "2.0-6.0s"}));
    EXPECT_EQ(g.Column(6), (QStringList{"245.0(0%)", "240.0(-100%)", "240.0-250.0°C"}));
    // The first row holds the peak spread, 245.0 - 240.0 = 5.0; the second holds only a marker.
    EXPECT_EQ(g.Column(7), (QStringList{"A 5.0", "V", ""}));
    // 100→200 over points 1..4: (150 - 50) / 2 s.
    EXPECT_EQ(g.Column(8), (QStringList{"50.00(67%)", "50.00(67%)", "0.0-60.0°C/s"}));
    // Peak to the last point: the steepest 2 s fall is 100 °C.
    EXPECT_EQ(g.Column(9), (QStringList{"-50.00(-25%)", "-50.00(-25%)", "-80.0-0.0°C/s"}));
    // This column has no limits, so its value has no percentage and its reference cell holds a
    // full-width space, not an empty string.
    EXPECT_EQ(g.Column(10), (QStringList{Secs("6'"), Secs("6'"), QString::fromUtf8("\u3000")}));
    // A value on its limit is within: no cell flagged; -100 is the largest.
    EXPECT_TRUE(g.r.FlaggedCells.isEmpty());
    // The caption reports the percentage of largest magnitude, so -100 beats 67, and says OK
    // because nothing is flagged.
    EXPECT_EQ(g.r.PWICaption, "OK [PWI = -100%]");
    // Without a predicted curve the predicted caption stays empty.
    EXPECT_EQ(g.r.PredictedPWICaption, "");

    // The first curve alone, then with a 300→400 heating time it never reaches.
    TAnalysisSet single = LoadedSet(CurveSet({kReflowA}), ReflowProject(1));
    // With board 1 alone the largest magnitude is the heating slope's 67%; the times give -50% and
    // 0%, and the cooling slope gives -25%.
    EXPECT_EQ(RunStats(single).r.PWICaption, "OK [PWI = 67%]");
    // Record fields: name, flag, from 300, flag, to 400, then limits 2..4 s. The new column comes
    // right after the first heating time and moves the later columns one to the right.
    single.ProjectDef.ReflowOven.HeatingTime.Recs.append({QString(), false, 300, false, 400, 2, 4});
    g = RunStats(single);
    EXPECT_EQ(g.Titles()[4], "升温时间\r300.0°C-400.0°C");
    // Row 1 is the first curve. A duration of 0 within 2..4 gives (0 - 3) / 1 = -300%.
    EXPECT_EQ(g.Cell(4, 1), Secs("0'(-300%)"));
    // The mark holds column, row and a flag. It is the one cell outside its limits, and it turns
    // the caption to NG.
    EXPECT_EQ(g.r.FlaggedCells, (QVector<TStatCellMark>{{4, 1, true}}));
    EXPECT_EQ(g.r.PWICaption, "NG [PWI = -300%]");

    // Without the PWI the cells hold the values alone; no caption.
    g = RunStats(set, true, false);
    EXPECT_EQ(g.Column(6), (QStringList{"245.0", "240.0", "240.0-250.0°C"}));
    EXPECT_EQ(g.r.PWICaption, "");
}

TEST_F(ReflowStatisticsTest, FahrenheitShowsConvertedValuesAndKeepsTheVerdicts)
{
    TAnalysisSet set = LoadedSet(CurveSet({kReflowA, kReflowB}), ReflowProject(2));
    // The unreachable heating time is added so that a flagged cell exists to compare across units.
    set.ProjectDef.ReflowOven.HeatingTime.Recs.append({QString(), false, 300, false, 400, 2, 4});
    const TStatRun celsius = RunStats(set);

    // Switches the display to °F before the curves are built, so the chart holds converted values.
    g_units.TEMPUNIT = 1;
    TQVCurves chart;
    // Builds a chart from the loaded channels, each curve tagged with its channel id and filled
    // with °F values.
    for (const TChannelData &c : set.DevData.Channels) {
        TQVCurve *curve = chart.Add();
        curve->SetTag(c.ChannelId);
        curve->SetPointCount(c.Samples.size());
        for (int j = 0; j < c.Samples.size(); ++j)
            curve->SetValues(j, CelsiusToDisplay(c.Samples[j], 1));
    }
    TStatInput in = Input(set);
    in.ShowPWIChecked = true;
    // Here the statistics read their curves from the chart, told with unit 1 that the values are
    // already in °F.
    in.Curves = StatCurvesFromChart(chart, {}, 1);
    const TStatRun f = RunStats(in);

    // Percentages are unchanged by a linear unit change, so the flags, the maximum and the caption
    // must match the Celsius run.
    EXPECT_EQ(f.r.FlaggedCells, celsius.r.FlaggedCells);
    EXPECT_EQ(f.r.MaxPWI, celsius.r.MaxPWI);
    EXPECT_EQ(f.r.PWICaption, celsius.r.PWICaption);
    // Range ends are converted: 100 °C is 212 °F and 200 °C is 392 °F.
    EXPECT_EQ(f.Titles()[3], "升温时间\r212.0°F-392.0°F");
    // The extra heating column shifts everything one place right. A difference is only scaled, 5
    // °C × 1.8 = 9 °F, with no 32 offset.
    EXPECT_EQ(f.Column(8), (QStringList{"A 9.0", "V", ""}));
    // The slope 50 °C/s becomes 90 °F/s, and the limits 0..60 become 0..108, so the percentage
    // stays at 67%.
    EXPECT_EQ(f.Column(9), (QStringList{"90.00(67%)", "90.00(67%)", "0.0-108.0°F/s"}));
    EXPECT_EQ(f.Column(10), (QStringList{"-90.00(-25%)", "-90.00(-25%)", "-144.0-0.0°F/s"}));
    // Absolute temperatures take the offset too: 245 °C is 473 °F and 240 °C is 464 °F.
    EXPECT_EQ(f.Column(7), (QStringList{"473.0(0%)", "464.0(-100%)", "464.0-482.0°F"}));
    EXPECT_EQ(f.Column(3), celsius.Column(3));   // times are times
}

TEST(ReflowSegments, HeatingAndCoolingSegments)
{
    struct Case {
        const char *name;
        bool heating;
        TSingles v;
        bool flagA;   // fromStart / fromMax
        float from;
        bool flagB;   // toMax / toEnd
        float to;
        bool found;
        TSegment seg;
    };
    const QVector<Case> cases = {
        {"heating 100 to 200", true, kReflowA, false, 100, false, 200, true, {1, 4}},
        {"never reaches the end temperature: runs to the peak", true, kReflowA, false, 100, false, 300, true, {1, 6}},
        {"never rises through the start temperature", true, kReflowA, false, 300, false, 400, false, {}},
        {"starts at or above it: point 0", true, kReflowA, false, 25, false, 200, true, {0, 4}},
        {"from the start to the peak", true, kReflowA, true, 0, true, 0, true, {0, 6}},
        {"a flat curve has no peak above its start", true, {100, 100, 100}, false, 50, false, 200, false, {}},
        {"no points", true, {}, true, 0, true, 0, false, {}},
        {"cooling 200 to 100", false, kReflowA, false, 200, false, 100, true, {7, 10}},
        {"peak to end", false, kReflowA, true, 0, true, 0, true, {6, 11}},
        {"ends above the end temperature: the last point", false, kReflowA, false, 200, false, 40, true, {7, 11}},
        {"no fall through the start: from the peak", false, kReflowA, false, 300, false, 100, true, {6, 10}},
        {"falling from the first point: no peak after it", false, {250, 200, 150, 100}, true, 0, false, 120, false, {}},
    };
    for (const Case &c : cases) {
        // Starts from a value that no case expects, so a matching segment must have been written
        // by the finder.
        TSegment seg{9, 9};
        const bool found = c.heating ? FindHeatingSegment(c.v, c.flagA, c.from, c.flagB, c.to, seg)
                                     : FindCoolingSegment(c.v, c.flagA, c.from, c.flagB, c.to, seg);
        EXPECT_EQ(found, c.found) << c.name;
        // The segment is checked only when found, so what a failing search leaves in it is not
        // fixed by these cases.
        if (c.found) {
            EXPECT_EQ(seg, c.seg) << c.name;
        }
    }
}

TEST_F(ReflowStatisticsTest, MissingSegmentsGiveZeroTimesAndNeutralSlopes)
{
    TProjectDef def = ReflowProject(1);
    TReflowOvenProjectDef &ro = def.ReflowOven;
    // Neither record can be met by board 1, which never rises through 300. The second has a lower
    // limit of 0.
    ro.HeatingTime.Recs = {{QString(), false, 300, false, 400, 2, 4}, {QString(), false, 300, false, 400, 0, 4}};
    ro.HeatingSlopes.Recs = {{QString(), false, 300, false, 400, 1, 60, 2}};
    TAnalysisSet set = LoadedSet(CurveSet({kReflowA}), def);
    const TStatRun g = RunStats(set);
    // Duration 0: flagged below a lower limit of 2 s, within 0..4 s.
    EXPECT_EQ(g.Cell(3, 1), Secs("0'(-300%)"));
    // On the lower limit 0 the value gives -100% and is within, so it is not flagged.
    EXPECT_EQ(g.Cell(4, 1), Secs("0'(-100%)"));
    // No slope: 0, index 0, never flagged although 1..60 excludes it.
    EXPECT_EQ(g.Titles()[8], "升温斜率\r300.0°C-400.0°C");
    // Were it judged, 0 against 1..60 would fall outside; a missing slope is shown as 0 with index
    // 0 instead.
    EXPECT_EQ(g.Cell(8, 1), "0.00(0%)");
    EXPECT_EQ(g.r.FlaggedCells, (QVector<TStatCellMark>{{3, 1, true}}));
}

TEST_F(ReflowStatisticsTest, EditionProcessAndChannelsDecideColumnsAndCells)
{
    TProjectDef def = ReflowProject(3);
    TReflowOvenProjectDef &ro = def.ReflowOven;
    // A lower limit above the upper one drops the record, so it adds no column.
    ro.HeatingTime.Recs.append({QString(), false, 100, false, 200, 5, 4});   // rejected: limits reversed
    ro.AboveTemp.ShowCol = false;
    // Channel 2 keeps its row but shows no peak or heating-time cell.
    ro.Channels[1].ShowTopTemp = false;
    ro.Channels[1].ShowHeatingTime = false;
    // No definition matches curve 3, so its name and all its judged cells stay empty, while the
    // channel column still shows 3.
    ro.Channels[2].ID = 9;   // channel 3 has no definition
    TAnalysisSet set = LoadedSet(CurveSet({kReflowA, kReflowB, kReflowA}), def);
    TStatRun g = RunStats(set);
    // One heating-time column, no above-temperature column; a single
    // evaluated peak gives no difference column.
    EXPECT_EQ(g.Titles().mid(3), (QStringList{"升温时间\r100.0°C-200.0°C", "降温时间\r200.0°C-100.0°C", "峰值温度",
                                              "升温斜率\r100.0°C-200.0°C", "降温斜率\r峰值-结束",
                                              "有效时间\r100.0-200.0°C"}));
    EXPECT_EQ(g.Column(0), (QStringList{"1", "2", "3", "参考值"}));
    EXPECT_EQ(g.Column(1), (QStringList{"板1", "板2", "", ""}));
    EXPECT_EQ(g.Column(3), (QStringList{Secs("3'(0%)"), "", "", "2.0-4.0s"}));
    EXPECT_EQ(g.Column(5), (QStringList{"245.0(0%)", "", "", "240.0-250.0°C"}));
    // Cooling time is still shown for channel 2 and left empty for the undefined third curve.
    EXPECT_EQ(g.Column(4).mid(0, 3), (QStringList{Secs("3'(-50%)"), Secs("3'(-50%)"), ""}));

    // The shipped edition: no reflow column, but the guide-line columns.
    qv::Edition().SetProduction();
    TStatInput in = Input(set);
    // A guide line at point 6 adds a column holding each curve's value there, with no limits and
    // no percentage.
    in.UserVerLines = {6};
    g = RunStats(in);
    EXPECT_EQ(g.Titles(), (QStringList{"通道", "名称", "当前值", Secs("6'")}));
    EXPECT_EQ(g.Column(3), (QStringList{"245.0", "240.0", "245.0", ""}));
    EXPECT_EQ(g.r.PWICaption, "");   // nothing judged
}

TEST_F(ReflowStatisticsTest, PredictedRowsFeedOnlyThePredictedIndex)
{
    TAnalysisSet set = LoadedSet(CurveSet({kReflowA, kReflowB}), ReflowProject(2));
    const TStatRun measured = RunStats(set);

    // The prediction of channel 1: longer than the measured curves, so the
    // chart grows; its peak breaks the limits.
    TStatInput in = Input(set);
    in.ShowPWIChecked = true;
    // A curve with id -1, visible and 14 points long, longer than the measured curves.
    in.Curves.append({-1, true, {25, 60, 120, 180, 230, 250, 255, 250, 210, 160, 110, 60, 40, 30}});
    const TStatRun g = RunStats(in);
    EXPECT_EQ(g.Column(1), (QStringList{"板1", "板2", "SIM: 板1", ""}));
    EXPECT_EQ(g.Column(0), (QStringList{"1", "2", "1", "参考值"}));
    // Every measured cell as without the prediction, "A"/"V" included.
    for (int col = 0; col < measured.r.Grid.ColCount(); ++col)
        for (int row : {1, 2})
            EXPECT_EQ(g.Cell(col, row), measured.Cell(col, row)) << col << "," << row;
    EXPECT_EQ(g.Cell(3, 3), Secs("3'(0%)"));
    EXPECT_EQ(g.Cell(5, 3), Secs("3'(-50%)"));
    // 255 within 240..250 gives (255 - 245) / 5 = 200%, outside, so it is the only flagged cell.
    EXPECT_EQ(g.Cell(6, 3), "255.0(200%)");
    EXPECT_EQ(g.Cell(7, 3), "");   // a lone predicted peak has nothing to differ from
    // 60 lies on the upper limit of 0..60: 100%, not flagged.
    EXPECT_EQ(g.Cell(8, 3), "60.00(100%)");
    EXPECT_EQ(g.Cell(10, 3), Secs("4'"));
    EXPECT_EQ(g.r.FlaggedCells, (QVector<TStatCellMark>{{6, 3, true}}));
    // The predicted row feeds only the predicted maximum and caption; the measured verdict is left
    // as before.
    EXPECT_EQ(g.r.MaxPWI, measured.r.MaxPWI);
    EXPECT_FLOAT_EQ(g.r.MaxPredictedPWI, 200);
    EXPECT_EQ(g.r.PWICaption, "OK [PWI = -100%]");
    EXPECT_EQ(g.r.PredictedPWICaption, "NG [PWI = 200%]");
}

namespace {

// Conveyor 10 mm/s, 1 s a point: a zone of L mm spans L / 10 points.
TProjectDef ZoneProject(const QVector<TROTempZoneDef> &zones, const QVector<int> &groups)
{
    TProjectDef def = ReflowProject(groups.size());
    def.ReflowOven.TempZones = zones;
    for (int i = 0; i < groups.size(); ++i)
        def.ReflowOven.Channels[i].GROUP = groups[i];
    return def;
}

} // namespace

TEST_F(ReflowStatisticsTest, ZoneTableWorkedExample)
{
    // Two air channels and one product channel. The set range 240..250 has middle 245, so the mean
    // air of 245 differs by 0.
    const TProjectDef def = ZoneProject({{30, "Z1", 240, 250}}, {1, 1, 0});
    TAnalysisSet set = LoadedSet(CurveSet({{243, 243, 243, 243}, {247, 247, 247, 247}, {100, 110, 130, 160}}), def);
    // Balance is the spread within a group: 247 - 243 = 4. The product mean is (100 + 110 + 130 +
    // 160) / 4 = 125.
    const TStatRun g = RunStats(set);
    // Points 0..3: heat transfer (160 - 100) / 4 points of 1 s.
    EXPECT_EQ(g.ZoneRows(), (QStringList{"温区|Z1", "板1|243.0", "板2|247.0", "均衡性|4.0", "板3|125.0", "均衡性|0.0",
                                         "平均空气温度|245.0", "相比设定值温差|0.0", "热传递指数|15.0"}));
}

TEST_F(ReflowStatisticsTest, ZoneTableSpansCutsAndRows)
{
    QVector<float> air, product;
    // Air runs 100..190 and product 20..110, both in steps of 10.
    for (int i = 0; i < 10; ++i) {
        air << 100 + 10 * i;
        product << 20 + 10 * i;
    }
    // Points 0..2, empty (length 0), 2..7, 7..9 (cut at the end), past the end.
    const QVector<TROTempZoneDef> zones = {
        {20, "Z1", 100, 100}, {0, "Z2", 0, 0}, {50, "Z3", 150, 150}, {40, "Z4", 190, 210}, {10, "Z5", 0, 0}};
    // Air means: Z1 (100 + 110 + 120) / 3 = 110 and Z3 120..170 gives 145. Against set middles
    // 100, 150 and 200 this gives +10, -5 and -20. The heat index is product rise over span
    // points: Z1 (40 - 20) / 3 = 6.7 and Z3 (90 - 40) / 6 = 8.3.
    TAnalysisSet set = LoadedSet(CurveSet({air, product, air}), ZoneProject(zones, {1, 0, 1}));
    TStatInput in = Input(set);
    // The hidden curve and the appended prediction both stay out of the zone rows.
    in.Curves[2].Visible = false;
    in.Curves.append({-1, true, air});   // a prediction
    TStatRun g = RunStats(in);
    EXPECT_EQ(g.ZoneRows(), (QStringList{"温区|Z1|Z2|Z3|Z4|Z5", "板1|110.0||145.0|180.0|", "均衡性|0.0||0.0|0.0|",
                                         "板2|30.0||65.0|100.0|", "均衡性|0.0||0.0|0.0|",
                                         "平均空气温度|110.0||145.0|180.0|", "相比设定值温差|10.0||-5.0|-20.0|",
                                         "热传递指数|6.7||8.3|6.7|"}));

    // Curves of only 5 points cut the third zone there.
    for (TStatCurve &c : in.Curves)
        c.Values.resize(std::min(5, static_cast<int>(c.Values.size())));
    g = RunStats(in);
    // Z3 is cut to points 2..4, giving (120 + 130 + 140) / 3 = 130, and Z4 lies wholly past the
    // end.
    EXPECT_EQ(g.ZoneRows()[1], "板1|110.0||130.0||");

    // Air only, then product only.
    set.ProjectDef.ReflowOven.Channels[1].GROUP = 5;
    g = RunStats(set);
    EXPECT_EQ(g.ZoneRows(), (QStringList{"温区|Z1|Z2|Z3|Z4|Z5", "板1|110.0||145.0|180.0|", "板3|110.0||145.0|180.0|",
                                         "均衡性|0.0||0.0|0.0|", "平均空气温度|110.0||145.0|180.0|",
                                         "相比设定值温差|10.0||-5.0|-20.0|"}));
    // With all remaining channels in the product group, the air mean and set difference rows go.
    set.ProjectDef.ReflowOven.Channels[0].GROUP = 0;
    set.ProjectDef.ReflowOven.Channels[2].GROUP = 0;
    g = RunStats(set);
    EXPECT_EQ(g.ZoneRows(), (QStringList{"温区|Z1|Z2|Z3|Z4|Z5", "板1|110.0||145.0|180.0|", "板3|110.0||145.0|180.0|",
                                         "均衡性|0.0||0.0|0.0|", "热传递指数|6.7||8.3|6.7|"}));

    // °F: temperatures converted, differences and the index scaled.
    g_units.TEMPUNIT = 1;
    g = RunStats(set);
    EXPECT_EQ(g.ZoneRows().last(), "热传递指数|12.0||15.0|12.0|");
    EXPECT_EQ(g.ZoneRows()[1], "板1|230.0||293.0|356.0|");
    EXPECT_EQ(g.ZoneRows()[3], "均衡性|0.0||0.0|0.0|");

    // No zones, no channels of either group, or no process: no table.
    set.ProjectDef.ReflowOven.TempZones.clear();
    EXPECT_EQ(RunStats(set).r.ZoneGrid.RowCount(), 0);
    set.ProjectDef.ReflowOven.TempZones = zones;
    // An unloaded project gives no table even though its zones are set.
    set.ProjectLoaded = false;
    EXPECT_EQ(RunStats(set).r.ZoneGrid.RowCount(), 0);
}

TEST_F(ReflowStatisticsTest, ZoneTableWithoutVisibleRowsOrInTheShippedEdition)
{
    const TProjectDef def = ZoneProject({{30, "Z1", 240, 250}}, {1, 0});
    TAnalysisSet set = LoadedSet(CurveSet({{243, 243, 243, 243}, {100, 110, 130, 160}}), def);
    qv::Edition().SetProduction();
    const TStatRun g = RunStats(set);
    EXPECT_EQ(g.Titles(), (QStringList{"通道", "名称", "当前值"}));
    // Zone row, board 1, balance, air mean, set difference, board 2, balance and heat index make 8
    // rows, built even though the shipped edition shows no reflow column.
    EXPECT_EQ(g.ZoneRows().size(), 8);
    // Hidden curves give the statistics no row; the table is built still,
    // of the visible curves alone.
    TStatInput in = Input(set);
    in.Curves[0].Visible = false;
    in.Curves[1].Visible = false;
    EXPECT_EQ(RunStats(in).r.Grid.RowCount(), 1);
    // With no curve visible the zone table has no rows at all.
    EXPECT_EQ(RunStats(in).r.ZoneGrid.RowCount(), 0);
    in.Curves[1].Visible = true;
    EXPECT_EQ(RunStats(in).ZoneRows(), (QStringList{"温区|Z1", "板2|125.0", "均衡性|0.0", "热传递指数|15.0"}));
}

TEST(StatisticsScans, BlockScansAgreeWithTheirPlainForms)
{
    // Short series of every length and longer ones past a chunk, the peak
    // anywhere, ties included: the first maximum, the first hot point, the
    // counts and the running means.
    for (int n = 1; n <= 300; n += n < 30 ? 1 : 37)
        for (int peak = 0; peak < n; ++peak) {
            TSingles v(n);
            for (int i = 0; i < n; ++i)
                v[i] = static_cast<float>((i * 37) % 11) + 0.1f * i;
            v[peak] = 100;
            if (peak + 2 < n)
                v[peak + 2] = 100;   // a later equal maximum does not count
            // A start of 1 checks that the scan honours a nonzero first index; when the peak is at
            // 0, FirstWhere must then find the second 100 at index 2.
            const int first = n > 3 ? 1 : 0;
            // The ranges are inclusive; std::max_element returns the first of equal maxima.
            EXPECT_EQ(statscan::FirstPeakIndex(v.constData(), first, n - 1),
                      static_cast<int>(std::max_element(v.cbegin() + first, v.cend()) - v.cbegin()))
                << n << "," << peak;
            EXPECT_EQ(statscan::CountWhere(v.constData(), 0, n - 1, [](float x) { return x >= 5; }),
                      std::count_if(v.cbegin(), v.cend(), [](float x) { return x >= 5; }));
            const auto hot = [](float x) { return x >= 100; };
            EXPECT_EQ(statscan::FirstWhere(v.constData(), first, n - 1, hot),
                      std::find_if(v.cbegin() + first, v.cend(), hot) - v.cbegin());
        }
    // The means in step are MeanOfSingles to the last bit.
    QVector<TSingles> series(11);
    const float *pointers[11];
    for (int j = 0; j < series.size(); ++j) {
        for (int i = 0; i < 5000; ++i)
            series[j] << 200.0f + 37.3f * std::sin(0.01f * i * (j + 1));
        pointers[j] = series[j].constData();
    }
    float means[11];
    // The bounds 100..4321 are inclusive, 4222 values each, matching mid(100, 4222); EXPECT_EQ on
    // floats demands identical bits.
    statscan::RunningMeans(pointers, 11, 100, 4321, means);
    for (int j = 0; j < series.size(); ++j)
        EXPECT_EQ(means[j], MeanOfSingles(series[j].mid(100, 4222))) << j;
}
