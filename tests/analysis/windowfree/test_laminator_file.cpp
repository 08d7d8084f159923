// The statistics of a laminator set read from its files, with the
// window-free libraries alone: judging a curve set needs no widget.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../analysis_fixtures.h"
#include "analysis/hv_analysisset.h"
#include "analysis/hv_statistics.h"
#include "frame/hv_common_datafile.h"
#include "frame/hv_projectfile.h"

using namespace fixtures;

TEST(WindowFreeStatistics, LaminatorSetFromItsFiles)
{
    TUnitsScope units;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Period 1 s. Phase 1: start 1, vacuum 1, laminating 4, air 2 s, so the
    // phase spans points 1..8 and laminating points 2..6.
    const TDevData data = CurveSet({{20, 60, 100, 120, 130, 125, 110, 80, 40, 20},
                                    {20, 50, 90, 115, 118, 119, 100, 70, 30, 20}});
    TLMPhase phase = Phase(1, 1, 4, 2);
    phase.AboveTemp.Recs = {{QString(), 100, 3, 5}};
    phase.LaminatTime.TempRangeFrom = 110;
    phase.LaminatTime.TempRangeTo = 130;
    phase.LaminatTime.TimeLowLimit = 2;
    phase.LaminatTime.TimeHighLimit = 3;
    TProjectDef def = LaminatorProject({phase}, 2);
    const QString dataFile = dir.filePath(QStringLiteral("层压 20240301 081500.hvsd"));
    ASSERT_TRUE(SaveCurveDataFile(dataFile, data));
    ASSERT_TRUE(SaveProjectFile(CompanionProjectFile(dataFile), def));

    TAnalysisSet set;
    ASSERT_TRUE(LoadAnalysisSet(dataFile, set));
    ASSERT_TRUE(set.ProjectLoaded);
    CalcValidDataRange(set);
    const TStatRun g = RunStats(set, true, false);

    EXPECT_EQ(g.Titles(), (QStringList{"通道", "名称", "当前值", "1段峰值温度\r°C", "1段峰值温度差\r°C",
                                       "1段以上温度\r100.0°C", "1段层压时间\r110.0-130.0°C"}));
    EXPECT_EQ(g.Column(1), (QStringList{"板1", "板2", ""}));
    EXPECT_EQ(g.Column(3), (QStringList{"130.0", "119.0", ""}));
    EXPECT_EQ(g.Column(4), (QStringList{"A 11.0", "V", ""}));
    // At or above 100 °C over points 1..8: five and four samples.
    EXPECT_EQ(g.Column(5), (QStringList{"5.0", "4.0", "3.0-5.0s"}));
    // Within 110..130 °C over points 2..6: four and three samples.
    EXPECT_EQ(g.Column(6), (QStringList{"4.0", "3.0", "2.0-3.0s"}));
    EXPECT_EQ(g.r.FlaggedCells, (QVector<TStatCellMark>{{6, 1, true}}));
    EXPECT_EQ(g.r.StatRowMap, (QVector<TStatRowMapEntry>{{0, 1}, {1, 2}}));
}
