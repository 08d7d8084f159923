// Loading a curve set with its process, the valid range, the conversions
// between points, times and distances, and the process's zone lines.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "analysis/hv_analysisset.h"
#include "analysis/hv_zonelines.h"
#include "analysis_fixtures.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_projectfile.h"
#include "test_util.h"

using namespace fixtures;

namespace {

// Each test gets its own units scope and temporary folder; the folder and its files are removed
// when the fixture is destroyed, and tests below change g_units fields while the scope is held.
class AnalysisSetTest : public ::testing::Test {
protected:
    TUnitsScope units;
    QTemporaryDir dir;
};

// Returns n evenly rising values starting at 0, for example Ramp(4, 1) gives 0, 1, 2, 3.
QVector<float> Ramp(int n, float step)
{
    QVector<float> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = step * i;
    return v;
}

} // namespace

TEST_F(AnalysisSetTest, ValidRangeByStartAndStopRules)
{
    struct Case {
        const char *name;
        int startBy;
        float startValue;
        int stopBy;
        float stopValue;
        float period;
        int first, last;
    };
    // Worked by hand from the triangle below: start by time 30 s at 0.5 s is sample 60; stop by 10
    // s at 1 s ends 10 samples early at 189; temperature 50.5 is first reached by channel 1 at
    // sample 51; 60 is last held at 199 - 60 = 139; a start or stop beyond the recording keeps the
    // full edge.
    const QVector<Case> cases = {
        {"start by time", 2, 30, 0, 0, 0.5f, 60, 199},
        {"start time beyond the recording", 2, 500, 0, 0, 1, 0, 199},
        {"stop by time", 0, 0, 2, 10, 1, 0, 189},
        {"stop time longer than what is left", 2, 30, 2, 180, 1, 0 + 30, 199},
        {"start by temperature", 1, 50.5f, 0, 0, 1, 51, 199},
        {"start temperature never reached", 1, 500, 0, 0, 1, 0, 199},
        {"stop by temperature: the last sample any channel holds it", 0, 0, 1, 60, 1, 0, 139},
        {"stop temperature reached only before the start", 2, 150, 1, 60, 1, 150, 199},
    };
    // Channel 1 rises to 99 °C at sample 99 and falls back; channel 2 stays at 50.
    QVector<float> triangle(200);
    for (int i = 0; i < 200; ++i)
        triangle[i] = static_cast<float>(i < 100 ? i : 199 - i);
    for (const Case &c : cases) {
        TDevData data = CurveSet({triangle, QVector<float>(200, 50)}, c.period);
        TProjectDef def = LaminatorProject({}, 2);
        def.ValidDataStartBy = c.startBy;
        // One case value fills both the temperature and the time field, so whichever rule startBy
        // selects reads it.
        def.StartByTemp = def.StartByTime = c.startValue;
        def.ValidDataStopBy = c.stopBy;
        def.StopByTemp = def.StopByTime = c.stopValue;
        TAnalysisSet set = LoadedSet(data, def);
        EXPECT_EQ(set.ValidFirst, c.first) << c.name;
        EXPECT_EQ(set.ValidLast, c.last) << c.name;
        // The channel curve holds only the valid range, not the whole recording.
        EXPECT_EQ(ChannelCurve(set, 0, 0.25f).Values.size(), c.last - c.first + 1) << c.name;
        // Without a process the rules do not apply.
        set.ProjectLoaded = false;
        // Recomputing after dropping the process must widen the range back to every sample.
        CalcValidDataRange(set);
        EXPECT_EQ(set.ValidFirst, 0);
        EXPECT_EQ(set.ValidLast, 199);
    }
}

TEST_F(AnalysisSetTest, LoadsTheCompanionProcessWhenItCan)
{
    const QString data = dir.filePath("层压 20240301 081500.hvsd");
    ASSERT_TRUE(SaveCurveDataFile(data, CurveSet({Ramp(10, 2), Ramp(10, 3)})));
    TProjectDef def = LaminatorProject({Phase(1, 2, 3, 1)}, 2);
    ASSERT_TRUE(SaveProjectFile(CompanionProjectFile(data), def));
    EXPECT_EQ(CompanionProjectFile(data), dir.filePath("层压 20240301 081500.hvsp"));
    // A dot in a folder name is not taken for an extension: the suffix is appended, not swapped.
    EXPECT_EQ(CompanionProjectFile("/a.b/c"), "/a.b/c.hvsp");

    TAnalysisSet set;
    ASSERT_TRUE(LoadAnalysisSet(data, set));
    EXPECT_TRUE(set.DataLoaded);
    EXPECT_TRUE(set.ProjectLoaded);
    EXPECT_EQ(set.ProjectFilePath, CompanionProjectFile(data));
    EXPECT_EQ(set.ProjectDef.Laminator.Phases.size(), 1);
    EXPECT_EQ(set.ValidLast, 9);

    // Missing, then broken companion: the curves still open, without process.
    for (const QByteArray &content : {QByteArray(), QByteArray("<ProjectDef><FileVer>99</FileVer>")}) {
        QFile::remove(CompanionProjectFile(data));
        if (!content.isEmpty())
            testutil::WriteFile(CompanionProjectFile(data), content);
        ASSERT_TRUE(LoadAnalysisSet(data, set));
        EXPECT_TRUE(set.DataLoaded);
        EXPECT_FALSE(set.ProjectLoaded);
        EXPECT_TRUE(set.ProjectFilePath.isEmpty());
        // A failed companion also clears the process definition instead of keeping the earlier
        // one.
        EXPECT_EQ(set.ProjectDef.OvenType, 0);
        EXPECT_TRUE(set.ProjectDef.Laminator.Phases.isEmpty());
        EXPECT_EQ(set.DevData.Channels.size(), 2);
    }

    // An unreadable curve data file leaves the set empty.
    testutil::WriteFile(data, "not a curve file\r\n");
    // A failed load empties the channels but still records which file was tried.
    EXPECT_FALSE(LoadAnalysisSet(data, set));
    EXPECT_FALSE(set.DataLoaded);
    EXPECT_TRUE(set.DevData.Channels.isEmpty());
    EXPECT_EQ(set.DataFilePath, data);
}

TEST_F(AnalysisSetTest, ChannelRowsWithAndWithoutProcess)
{
    // Seventeen channels against a process naming one: channels past the process take an empty
    // name and a default colour by index.
    TDevData data = CurveSet(QVector<QVector<float>>(17, Ramp(4, 1)));
    TProjectDef def = LaminatorProject({}, 1);
    def.Laminator.Channels[0].Color = 0x123456;
    TAnalysisSet set = LoadedSet(data, def);
    QVector<TChannelRow> rows = ChannelRows(set);
    ASSERT_EQ(rows.size(), 17);
    EXPECT_EQ(rows[0].Name, "板1");
    EXPECT_EQ(rows[0].Color, 0x123456);
    EXPECT_EQ(rows[1].Name, "");
    EXPECT_EQ(rows[1].Color, static_cast<int32_t>(DefaultCurveColors[1]));
    // Index 16 comes back round to the first default colour.
    EXPECT_EQ(rows[16].Color, static_cast<int32_t>(DefaultCurveColors[0]));   // the ring again
    EXPECT_EQ(ChannelCurve(set, 0, 0.5f).Color, 0x123456);

    set.ProjectDef.OvenType = 5;
    // This oven type yields no channel rows at all.
    EXPECT_TRUE(ChannelRows(set).isEmpty());

    EXPECT_EQ(ChannelRowColorOf("255"), 255);
    EXPECT_EQ(ChannelRowColorOf("16777215"), 0xFFFFFF);
    // Only whole decimal numbers 0..0xFFFFFF are colours; out of range, negative, empty or
    // non-digit text gives 0.
    for (const char *bad : {"16777216", "-1", "", "12a"})
        EXPECT_EQ(ChannelRowColorOf(bad), 0) << bad;
}

TEST_F(AnalysisSetTest, ConversionsBetweenPointsTimesAndDistances)
{
    for (int t : {125, 0})
        EXPECT_EQ(FormatDuration(static_cast<float>(t), 0), QString::number(t) + "\"");
    // Mode 1 splits into minutes and seconds; 59.6 rounds to 60 first, so it shows 1'0" rather
    // than 0'60"; mode 3 is not a format and yields empty text.
    EXPECT_EQ(FormatDuration(125, 1), "2'5\"");
    EXPECT_EQ(FormatDuration(124.5f, 0), "124\"");   // halves to even
    EXPECT_EQ(FormatDuration(59.6f, 1), "1'0\"");
    EXPECT_EQ(FormatDuration(125, 3), "");

    TAnalysisSet set;
    int index = 9;
    // A failing conversion still resets the out index, here from 9 to 0.
    EXPECT_FALSE(TimeToSampleIndex(set, 10, index));   // nothing loaded
    EXPECT_EQ(index, 0);
    EXPECT_EQ(SampleTime(set, 10), 0.0f);

    TProjectDef def;
    ClearProjectDef(def);
    def.OvenType = 1;
    def.WaveSolder.Velo = 1.5f;                    // 1.5 m/min = 25 mm/s
    def.WaveSolder.VeloUnitLen = 2;
    def.WaveSolder.VeloUnitTime = 1;
    // Period 2 s: 5 s is 2.5 samples and 7 s is 3.5, both rounded to even; sample 3 is 6 s, at 25
    // mm/s that is 150 mm.
    set = LoadedSet(CurveSet({Ramp(100, 1)}, 2), def);
    EXPECT_TRUE(TimeToSampleIndex(set, 5, index));
    EXPECT_EQ(index, 2);                           // 2.5 rounds to even
    EXPECT_TRUE(TimeToSampleIndex(set, 7, index));
    EXPECT_EQ(index, 4);
    EXPECT_FLOAT_EQ(SampleDistance(set, 3), 150);
    g_units.LENUNIT = 1;
    // With LENUNIT 1 the shown distance is a tenth of the millimetres: 150 becomes 15.
    EXPECT_FLOAT_EQ(SampleDisplayDistance(set, 3), 15);
    EXPECT_EQ(DistanceToSampleIndex(set, 150), 3);
    // Clock times are in days, so 6 s adds 6/86400.
    EXPECT_DOUBLE_EQ(SampleClockTime(set, 3), set.DevData.RecordStart + 6.0 / 86400);
    // To the nearest millisecond: three periods of 0.7 s (0.69999999 in
    // single precision) are 2.100 s, not 2.099 s.
    set.DevData.SamplePeriod = 0.7f;
    const qv::TDateTimeFields at3 = qv::DecodeDateTime(SampleClockTime(set, 3));
    EXPECT_EQ(at3.second, 2);
    EXPECT_EQ(at3.msec, 100);
    EXPECT_EQ(qv::DecodeDateTime(SampleClockTime(set, 10)).second, 7);
    set.DevData.SamplePeriod = 2;

    // With no speed the distance-to-index search falls back to 0, and a zero period makes time
    // conversion fail.
    set.ProjectDef.WaveSolder.Velo = 0;            // no speed: every distance at the start
    EXPECT_EQ(DistanceToSampleIndex(set, 150), 0);
    set.DevData.SamplePeriod = 0;
    EXPECT_FALSE(TimeToSampleIndex(set, 5, index));
}

TEST_F(AnalysisSetTest, TitleNamesTheCurveSet)
{
    TProjectDef def;
    ClearProjectDef(def);
    def.OvenType = 0;
    def.ReflowOven.Velo = 80;
    def.ReflowOven.VeloUnitLen = 1;
    def.ReflowOven.VeloUnitTime = 1;
    TAnalysisSet set = LoadedSet(CurveSet({Ramp(4, 1)}, 0.5f), def);
    // Reflow speed 80 with length unit 1 and time unit 1 prints as centimetres per minute;
    // dropping the curve name and the process removes the name and speed parts only.
    EXPECT_EQ(Dot(BuildCurveTitle(set)), "名称：样板 || 工艺：层压 || 记录开始于：2024-03-01 08:15:00 || "
                                         "传送带速度：80.0 厘米/分 || 采样周期：0.50 秒");
    set.DevData.CurveName.clear();
    set.ProjectLoaded = false;
    EXPECT_EQ(Dot(BuildCurveTitle(set)), "工艺：层压 || 记录开始于：2024-03-01 08:15:00 || 采样周期：0.50 秒");
}

TEST_F(AnalysisSetTest, DisplayValuesComeBackExactly)
{
    // Every sample a curve data file can hold (one decimal, -40..1370 °C).
    for (int tenths = -400; tenths <= 13700; ++tenths) {
        // The value is built from tenths in double and then narrowed, matching how a one-decimal
        // sample lands in a float; ASSERT stops at the first mismatch.
        const float c = static_cast<float>(tenths / 10.0);
        ASSERT_EQ(DisplayToCelsius(CelsiusToDisplay(c, 1), 1), c) << c;
        ASSERT_EQ(DisplayToCelsius(CelsiusToDisplay(c, 0), 0), c) << c;
    }
}

TEST_F(AnalysisSetTest, ZoneLinesShareTheTravelLeftOver)
{
    // Zero-length zones share what the travel leaves: 1500 - 700 = 800 over two zones gives 400
    // each; with 600 mm of travel nothing is left and they stay 0; type 1 lengths are scaled
    // tenfold, 30 to 300, leaving 700.
    EXPECT_EQ(ZoneLengthsMm({300, 0, 0, 400}, 0, 1500), (QVector<double>{300, 400, 400, 400}));
    EXPECT_EQ(ZoneLengthsMm({300, 0, 0, 400}, 0, 600), (QVector<double>{300, 0, 0, 400}));
    EXPECT_EQ(ZoneLengthsMm({30, 0}, 1, 1000), (QVector<double>{300, 700}));

    // 10 mm/s, 1 s a sample, 150 samples: 1500 mm of travel.
    TProjectDef def;
    ClearProjectDef(def);
    def.OvenType = 0;
    def.ReflowOven.Velo = 10;
    def.ReflowOven.TempZoneType = 0;
    def.ReflowOven.TempZones = {{300, "1", 150, 150, 0}, {0, "2", 180, 200, 0}, {0, "3", 200, 200, 0},
                                {400, "4", 240, 240, 0}};
    TAnalysisSet set = LoadedSet(CurveSet({Ramp(150, 1)}), def);
    // Zone ends 300, 700, 1100 and 1500 mm at 10 mm per sample fall on points 30, 70, 110 and 150;
    // zones 1 and 3 list one temperature each because both heater values match, giving 4 vertical
    // plus 5 level lines.
    QVector<TZoneLine> lines = ProcessZoneLines(set);
    // Each zone: its end, its temperature; zone 2 has two heater temperatures.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines[0].Vertical);
    EXPECT_EQ(lines[0].PointIndex, 30);
    EXPECT_FALSE(lines[1].Vertical);
    EXPECT_EQ(lines[1].StartIndex, 0);
    EXPECT_EQ(lines[1].EndIndex, 30);
    EXPECT_EQ(lines[1].Value, 150);
    EXPECT_EQ(lines[2].PointIndex, 70);
    EXPECT_EQ(lines[3].Value, 180);
    EXPECT_EQ(lines[4].Value, 200);
    EXPECT_EQ(lines[4].StartIndex, 30);
    EXPECT_EQ(lines[5].PointIndex, 110);
    EXPECT_EQ(lines[7].PointIndex, 150);
    EXPECT_TRUE(lines[7].Locked);

    g_units.TEMPUNIT = 1;
    // 150 °C shown in Fahrenheit is 302.
    EXPECT_EQ(ProcessZoneLines(set)[1].Value, 302);

    set.ProjectLoaded = false;
    EXPECT_TRUE(ProcessZoneLines(set).isEmpty());
}

TEST_F(AnalysisSetTest, LaminatorTimeLinesFourPerPhase)
{
    TAnalysisSet set = LoadedSet(CurveSet({Ramp(100, 1)}, 2),
                                 LaminatorProject({Phase(10, 20, 30, 10), Phase(4, 6, 8, 2)}, 1));
    QVector<int> points;
    for (const TZoneLine &l : ProcessZoneLines(set)) {
        EXPECT_TRUE(l.Vertical);
        EXPECT_FALSE(l.Locked);
        points << l.PointIndex;
    }
    // The four phase values act as consecutive durations: running totals 10, 30, 60, 70, then 74,
    // 80, 88, 90 seconds, halved by the 2 s period.
    EXPECT_EQ(points, (QVector<int>{5, 15, 30, 35, 37, 40, 44, 45}));

    set.DevData.SamplePeriod = 0;   // no time base, no lines
    EXPECT_TRUE(ProcessZoneLines(set).isEmpty());
}
