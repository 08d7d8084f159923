// The two CSV exports as bytes, read back by Python's csv module and iconv;
// the save-as name; the report's cell colours.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "analysis/hv_analysisexport.h"
#include "analysis_fixtures.h"
#include "csv_readback.h"
#include "platform/qv_codepage.h"
#include "test_util.h"

using namespace fixtures;

namespace {

// The worked curve set: start 2024-03-01 08:15:00, 0.5 s.
TDevData WorkedSet()
{
    return CurveSet({{25, 30.5f, -5}, {100, 212.4f, 0}}, 0.5f);
}

const TCsvSeparators kDot;
const TCsvSeparators kComma{QLatin1Char(','), QStringLiteral(":")};

} // namespace

TEST(AnalysisExportTest, CurveValuesWorkedByHand)
{
    struct Case {
        const char *name;
        int32_t unit;
        TCsvSeparators sep;
        QByteArray expected;
    };
    const Case cases[] = {
        {"celsius", 0, kDot,
         "2024-03-01,08:15:00,25.0,100.0\r\n2024-03-01,08:15:00,30.5,212.4\r\n2024-03-01,08:15:01,-5.0,0.0\r\n"},
        {"fahrenheit", 1, kDot,
         "2024-03-01,08:15:00,77.0,212.0\r\n2024-03-01,08:15:00,86.9,414.3\r\n2024-03-01,08:15:01,23.0,32.0\r\n"},
        {"comma decimals are quoted", 0, kComma,
         "2024-03-01,08:15:00,\"25,0\",\"100,0\"\r\n2024-03-01,08:15:00,\"30,5\",\"212,4\"\r\n"
         "2024-03-01,08:15:01,\"-5,0\",\"0,0\"\r\n"},
        {"a locale's time separator", 0, {QLatin1Char('.'), QStringLiteral(".")},
         "2024-03-01,08.15.00,25.0,100.0\r\n2024-03-01,08.15.00,30.5,212.4\r\n2024-03-01,08.15.01,-5.0,0.0\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CurveDataCsv(WorkedSet(), c.unit, c.sep), c.expected) << c.name;
}

TEST(AnalysisExportTest, CurveValuesCoverTheWholeRecording)
{
    // 3 channels, 100 samples: 100 lines of 5 fields, the valid range ignored.
    QVector<QVector<float>> channels(3, QVector<float>(100, 20));
    const QByteArray csv = CurveDataCsv(CurveSet(channels, 1), 0, kDot);
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), 101);   // the last line end leaves an empty tail
    EXPECT_TRUE(lines[0].startsWith("2024-03-01,08:15:00,"));
    EXPECT_TRUE(lines[99].startsWith("2024-03-01,08:16:39,"));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(lines[i].count(','), 4) << i;
}

TEST(AnalysisExportTest, ClockTimesOfAPeriodHeldAHairLow)
{
    // 0.9 s is 0.89999998 in single precision: ten periods must still be
    // 9 s, not 8.999 s shown as 08:15:08.
    const QByteArray csv = CurveDataCsv(CurveSet({QVector<float>(11, 20)}, 0.9f), 0, kDot);
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), 12);
    const char *const seconds[] = {"00", "00", "01", "02", "03", "04", "05", "06", "07", "08", "09"};
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(lines[i].startsWith(QByteArray("2024-03-01,08:15:") + seconds[i] + ",")) << i << lines[i].data();
}

TEST(AnalysisExportTest, ExportsReadBackWithPythonAndIconv)
{
    QTemporaryDir dir;
    const QString curves = dir.filePath("curves.csv");
    const QString stats = dir.filePath("stats.csv");
    testutil::WriteFile(curves, CurveDataCsv(WorkedSet(), 0, kComma));
    const QVector<QStringList> grid = {
        {"通道", "名称", "当前值", "1段峰值温度\r°C", "1段以上温度\r120.0°C"},
        {"1", "组件,一", "", "151.2", "400.0"},
        {"参考值", "", "", "", "380.0-600.0s"},
    };
    testutil::WriteFile(stats, StatDataCsv(grid));

    bool ok = false;
    const QVector<QStringList> curveRows = csvcheck::PythonRows(curves, "ascii", ok);
    if (!ok)
        GTEST_SKIP() << "python3 is not available";
    ASSERT_EQ(curveRows.size(), 3);
    EXPECT_EQ(curveRows[1], (QStringList{"2024-03-01", "08:15:00", "30,5", "212,4"}));

    const QVector<QStringList> statRows = csvcheck::PythonRows(stats, "gbk", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(statRows.size(), 3);
    // A two-line title is one field with its bare CR inside.
    EXPECT_EQ(statRows[0], grid[0]);
    EXPECT_EQ(statRows[1], grid[1]);
    EXPECT_EQ(statRows[2], grid[2]);

    const QString decoded = csvcheck::IconvFromGbk(stats, ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(decoded.startsWith("通道,名称,当前值,\"1段峰值温度\r°C\",\"1段以上温度\r120.0°C\"\r\n"));
}

TEST(AnalysisExportTest, StatisticsFieldsInCodePage936)
{
    // An empty first field keeps its separator; a text GBK cannot hold becomes "?".
    const QByteArray csv = StatDataCsv({{"", "a\"b", "温度"}, {"x", "😀"}});
    EXPECT_EQ(csv, "," + QByteArray("\"a\"\"b\",") + qv::ToAnsi("温度") + "\r\nx,?\r\n");
}

TEST(AnalysisExportTest, SaveAsNameEndsInTheDataExtension)
{
    EXPECT_EQ(SaveAsDataFileName("/d/set"), "/d/set.hvsd");
    EXPECT_EQ(SaveAsDataFileName("/d/set.hvsd"), "/d/set.hvsd");
    EXPECT_EQ(SaveAsDataFileName("/d/SET.HVSD"), "/d/SET.HVSD");
    // Without the extension the process file would be written over the data.
    EXPECT_EQ(SaveAsDataFileName("/d/set.hvsp"), "/d/set.hvsp.hvsd");
    EXPECT_EQ(CompanionProjectFile(SaveAsDataFileName("/d/set.csv")), "/d/set.csv.hvsp");
}

TEST(AnalysisExportTest, CellMarksForTheReport)
{
    // Two data rows (curves 0 and 2), the reference row, five columns.
    const QVector<TStatRowMapEntry> map = {{0, 1}, {2, 2}};
    const QVector<TStatCellMark> flagged = {{3, 1, true}, {4, 2, true}, {9, 9, true}};
    const auto color = [](int curve) { return curve == 0 ? 0x0000FF : 0x00FF00; };
    QVector<QVector<int32_t>> marks = BuildCellMarks(5, 4, flagged, true, map, color);
    ASSERT_EQ(marks.size(), 5);
    ASSERT_EQ(marks[0].size(), 4);
    EXPECT_EQ(marks[0], (QVector<int32_t>{0, 0x0000FF, 0x00FF00, 0}));
    EXPECT_EQ(marks[3][1], 255);
    EXPECT_EQ(marks[4][2], 255);
    EXPECT_EQ(marks[1], (QVector<int32_t>{0, 0, 0, 0}));
    // Without the reference row nothing is red; a one-row grid has no colours.
    marks = BuildCellMarks(5, 4, flagged, false, map, color);
    EXPECT_EQ(marks[3][1], 0);
    EXPECT_EQ(BuildCellMarks(5, 1, flagged, false, map, color), QVector<QVector<int32_t>>(5, QVector<int32_t>(1, 0)));
}
