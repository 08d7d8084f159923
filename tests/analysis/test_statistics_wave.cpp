// Wave-soldering statistics on small curve sets worked out by hand.
#include <gtest/gtest.h>

#include "analysis/hv_statistics.h"
#include "reflow_wave_fixtures.h"

using namespace fixtures;

namespace {

const QVector<float> &kB1 = kWaveB1;
const QVector<float> &kB2 = kWaveB2;
const QVector<float> &kTop = kWaveTop;

// Columns with every group shown and a double wave.
enum {
    cPreheatSlope = 3, cPreheatTime, cPeakBefore, cTempBefore, cTempFall, cTopMax, cCooling, cExit,
    cSubFirst, cSubTime, cSubPeak, cSubParallel, cMainFirst, cMainTime, cMainPeak, cMainParallel, cTotal
};

class WaveStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override { qv::Edition().EnableAll(); }
    TUnitsScope units;
};

} // namespace

TEST_F(WaveStatisticsTest, WorkedExampleOfTheWaves)
{
    TAnalysisSet set = LoadedSet(CurveSet({kB1, kB2, kTop}), WaveProject(3));
    const TStatRun g = RunStats(set);
    EXPECT_EQ(g.Titles().mid(cSubFirst),
              (QStringList{"次波沾锡时刻\r秒", "次波沾锡时间\r秒", "次波峰值温度\r°C", "次波平行度\r毫米",
                           "主波沾锡时刻\r秒", "主波沾锡时间\r秒", "主波峰值温度\r°C", "主波平行度\r毫米",
                           "总计沾锡时间\r秒"}));
    // First contacts at points 6 and 7; B1's sub contact is 205, 215 (the
    // last contact point is not part of the peak), B2's a single point.
    EXPECT_EQ(g.Column(cSubFirst), (QStringList{"6.0", "7.0", "", ""}));
    EXPECT_EQ(g.Column(cSubTime), (QStringList{"1.0(-33%)", "0.0(-100%)", "", "0.0-3.0秒"}));
    EXPECT_EQ(g.Column(cSubPeak), (QStringList{"205.0(-50%)", "210.0(0%)", "", "200.0-220.0°C"}));
    // The main wave is searched after the sub wave's contact.
    EXPECT_EQ(g.Column(cMainFirst), (QStringList{"9.0", "10.0", "", ""}));
    EXPECT_EQ(g.Column(cMainTime), (QStringList{"2.0(33%)", "1.0(-33%)", "", "0.0-3.0秒"}));
    EXPECT_EQ(g.Column(cMainPeak), (QStringList{"250.0(33%)", "220.0(-167%)", "", "230.0-260.0°C"}));
    // One second apart at 10 mm/s, in the first bottom sensor's row.
    EXPECT_EQ(g.Column(cSubParallel), (QStringList{"10.0(0%)", "", "", "0.0-20.0毫米"}));
    EXPECT_EQ(g.Column(cMainParallel), (QStringList{"10.0(0%)", "", "", "0.0-20.0毫米"}));
    // Every point from n on at or above the threshold.
    EXPECT_EQ(g.Column(cTotal), (QStringList{"5.0(50%)", "3.0(-50%)", "", "2.0-6.0秒"}));
    EXPECT_EQ(g.r.FirstBottomSensorRow, 1);
    EXPECT_EQ(g.r.SubWaveContactTimes, (TSingles{6, 7}));
    EXPECT_EQ(g.r.MainWaveContactTimes, (TSingles{9, 10}));
    EXPECT_EQ(g.r.FlaggedCells, (QVector<TStatCellMark>{{cMainPeak, 2, true}}));
    EXPECT_EQ(g.r.PWICaption, "NG [PWI = -167%]");
    EXPECT_EQ(g.Memo(), "锡温：250.0°C");
}

TEST_F(WaveStatisticsTest, ItemsBeforeTheWaves)
{
    TAnalysisSet set = LoadedSet(CurveSet({kB1, kB2, kTop}), WaveProject(3));
    const TStatRun g = RunStats(set);
    EXPECT_EQ(g.Titles().mid(cPreheatSlope, cSubFirst - cPreheatSlope),
              (QStringList{"预热斜率\r60.0-140.0°C", "预热时间\r60.0-140.0°C", "沾锡前峰值\r°C", "沾锡前温度\r°C",
                           "沾锡前温度差\r°C", "板面最高温度\r°C", "降温斜率\r200.0-100.0°C", "出炉温度\r°C"}));
    // Preheat from the first point at 60 °C while the next is not above
    // 140: B 60, 100; top 70, 100, 120.
    EXPECT_EQ(g.Column(cPreheatSlope), (QStringList{"40.0(100%)", "40.0(100%)", "30.0(50%)", "0.0-40.0"}));
    EXPECT_EQ(g.Column(cPreheatTime), (QStringList{"2.0(-50%)", "2.0(-50%)", "3.0(0%)", "1.0-5.0秒"}));
    // Points 0..5, against the board-top limits for every sensor.
    EXPECT_EQ(g.Column(cPeakBefore), (QStringList{"150.0(67%)", "150.0(67%)", "145.0(50%)", ""}));
    EXPECT_EQ(g.Column(cTempBefore), (QStringList{"140.0", "140.0", "145.0", ""}));
    EXPECT_EQ(g.Column(cTempFall), (QStringList{"10.0", "10.0", "0.0", ""}));
    EXPECT_EQ(g.Column(cTopMax), (QStringList{"", "", "155.0(-90%)", "150.0-250.0°C"}));
    // From the first fall below 200, until the point before the fall through
    // 100; the top sensor never reaches 200.
    EXPECT_EQ(g.Column(cCooling), (QStringList{"-10.0(80%)", "-10.0(80%)", "", "-100.0-0.0"}));
    // 120 mm at 10 mm/s: point 12.
    EXPECT_EQ(g.Column(cExit), (QStringList{"150.0(82%)", "150.0(82%)", "70.0(-64%)", "50.0-160.0°C"}));
    // A top sensor gets no wave cells.
    for (int col = cSubFirst; col <= cTotal; ++col)
        EXPECT_EQ(g.Cell(col, 3), "") << col;
}

TEST_F(WaveStatisticsTest, FahrenheitMinutesAndInchesKeepTheVerdicts)
{
    TAnalysisSet set = LoadedSet(CurveSet({kB1, kB2, kTop}), WaveProject(3));
    const TStatRun celsius = RunStats(set);
    g_units = {1, 3, 1, QString()};
    TStatInput in = Input(set);
    in.ShowPWIChecked = true;
    const TStatRun g = RunStats(in);
    EXPECT_EQ(g.r.FlaggedCells, celsius.r.FlaggedCells);
    EXPECT_EQ(g.r.PWICaption, celsius.r.PWICaption);
    EXPECT_EQ(g.Column(cPreheatSlope), (QStringList{"72.0(100%)", "72.0(100%)", "54.0(50%)", "0.0-72.0"}));
    EXPECT_EQ(g.Column(cTempFall), (QStringList{"18.0", "18.0", "0.0", ""}));
    EXPECT_EQ(g.Column(cSubFirst), (QStringList{"0.1", "0.1", "", ""}));
    EXPECT_EQ(g.Cell(cSubParallel, 1), "0.4(0%)");
    EXPECT_EQ(g.Memo(), "锡温：482.0°F");
}

TEST_F(WaveStatisticsTest, ContactsThatDoNotHappen)
{
    // B3 meets one wave only; B4 never reaches the threshold after n.
    const QVector<float> one = {25, 60, 100, 130, 150, 140, 205, 215, 150, 120, 100, 90, 80, 70};
    const QVector<float> none = {25, 60, 100, 210, 150, 140, 190, 180, 170, 160, 150, 140, 130, 90};
    TProjectDef def = WaveProject(2);
    TAnalysisSet set = LoadedSet(CurveSet({one, none}), def);
    TStatRun g = RunStats(set);
    EXPECT_EQ(g.Column(cSubFirst), (QStringList{"6.0", "", ""}));
    EXPECT_EQ(g.Column(cMainFirst), (QStringList{"", "", ""}));
    EXPECT_EQ(g.Column(cMainTime), (QStringList{"", "", "0.0-3.0秒"}));
    // One contact time per wave at most: no parallelism.
    EXPECT_EQ(g.Column(cSubParallel), (QStringList{"", "", "0.0-20.0毫米"}));
    EXPECT_EQ(g.Column(cTotal), (QStringList{"2.0(-100%)", "0.0(-200%)", "2.0-6.0秒"}));

    // A single wave: the first contact is the main wave's; no sub columns.
    set.ProjectDef.WaveSolder.DoubleWave = false;
    g = RunStats(set);
    EXPECT_EQ(g.Titles().mid(cSubFirst, 2), (QStringList{"主波沾锡时刻\r秒", "主波沾锡时间\r秒"}));
    EXPECT_EQ(g.Column(cSubFirst), (QStringList{"6.0", "", ""}));
    EXPECT_EQ(g.r.SubWaveContactTimes, TSingles());
    EXPECT_EQ(g.r.MainWaveContactTimes, TSingles{6});
}

TEST_F(WaveStatisticsTest, LimitsStoredUncheckedGiveNG)
{
    TProjectDef def = WaveProject(3);
    def.WaveSolder.MainWave.TempLowerLimit = 200;   // every index within ±100 now
    TAnalysisSet set = LoadedSet(CurveSet({kB1, kB2, kTop}), def);
    TStatRun g = RunStats(set);
    EXPECT_TRUE(g.r.FlaggedCells.isEmpty());
    EXPECT_EQ(g.r.PWICaption, "OK [PWI = 100%]");
    // Equal or reversed parallelism limits: index 0, yet out of limits.
    for (auto limits : {std::pair{5.0f, 5.0f}, std::pair{20.0f, 0.0f}}) {
        set.ProjectDef.WaveSolder.MainWave.ParallelLowerLimit = limits.first;
        set.ProjectDef.WaveSolder.MainWave.ParallelUpperLimit = limits.second;
        g = RunStats(set);
        EXPECT_EQ(g.Cell(cMainParallel, 1), "10.0(0%)");
        EXPECT_EQ(g.r.FlaggedCells, (QVector<TStatCellMark>{{cMainParallel, 1, true}}));
        EXPECT_EQ(g.r.PWICaption, "NG [PWI = 100%]");
    }
}

TEST_F(WaveStatisticsTest, InputChecksReportAndSkipTheItems)
{
    struct Case {
        const char *name;
        float zoneLen;       // two zones of this length, mm
        float velo;          // mm/s
        float period;
        int samples;
        int startByTime;     // s; 0: from the start
        QString message;     // empty: judged
    };
    const QString tooShort = "曲线长度应当大于预热区长度";
    const QVector<Case> cases = {
        {"n = 40 of 40 samples", 200, 20, 0.5f, 40, 0, tooShort},
        {"n = 40 of 41 samples", 200, 20, 0.5f, 41, 0, ""},
        {"the valid range leaves 35 points", 200, 20, 0.5f, 50, 7, tooShort},
        {"n = 1", 5, 10, 1, 40, 0, tooShort},
        {"zones of length 0", 0, 20, 0.5f, 40, 0, "预热区长度应当大于0。"},
        {"no conveyor speed", 200, 0, 0.5f, 40, 0, "应当设置有效的传送带速度和采样频率。"},
        {"no sample period", 200, 20, 0, 40, 0, "应当设置有效的传送带速度和采样频率。"},
        // 5 s at 0.1 s a sample is 50 points, not the 49 of 5 / 0.100000001.
        {"0.1 s a sample, 5 s of preheat: n = 50 of 50 samples", 25, 10, 0.1f, 50, 0, tooShort},
        {"0.1 s a sample, 5 s of preheat: n = 50 of 51 samples", 25, 10, 0.1f, 51, 0, ""},
    };
    for (const Case &c : cases) {
        TProjectDef def = WaveProject(2);
        def.WaveSolder.TempZones = {{c.zoneLen, "P1", 100}, {c.zoneLen, "P2", 120}};
        def.WaveSolder.Velo = c.velo;
        def.ValidDataStartBy = c.startByTime > 0 ? 2 : 0;
        def.StartByTime = c.startByTime;
        TAnalysisSet set = LoadedSet(CurveSet({QVector<float>(c.samples, 210.0f), QVector<float>(c.samples, 100.0f)},
                                              c.period),
                                     def);
        TStatInput in = Input(set);
        in.ShowPWIChecked = true;
        in.UserVerLines = {3};
        const TStatRun g = RunStats(in);
        EXPECT_EQ(g.r.Messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.name;
        // The rows, fixed columns, guide-line column and memo stay.
        EXPECT_EQ(g.r.Grid.RowCount(), 4) << c.name;
        EXPECT_EQ(g.r.Grid.Columns.last().Tag, kGuideLineColumnTag) << c.name;
        EXPECT_EQ(Dot(g.r.MemoLines->first()), "锡温：250.0°C") << c.name;
        if (c.message.isEmpty()) {
            EXPECT_EQ(g.r.Grid.ColCount(), 3 + 17 + 1) << c.name;
        } else {
            EXPECT_EQ(g.r.Grid.ColCount(), 3 + 1) << c.name;
            EXPECT_EQ(g.r.PWICaption, "") << c.name;   // nothing judged
        }
    }
}

TEST_F(WaveStatisticsTest, ShippedEditionShowsNoWaveColumn)
{
    qv::Edition().SetProduction();
    TAnalysisSet set = LoadedSet(CurveSet({kB1, kB2, kTop}), WaveProject(3));
    const TStatRun g = RunStats(set);
    EXPECT_EQ(g.Titles(), (QStringList{"通道", "名称", "当前值"}));
    EXPECT_TRUE(g.r.Messages.isEmpty());
    EXPECT_EQ(g.r.PWICaption, "");
    EXPECT_EQ(g.Memo(), "锡温：250.0°C");
    EXPECT_EQ(g.r.ZoneGrid.RowCount(), 0);
}
