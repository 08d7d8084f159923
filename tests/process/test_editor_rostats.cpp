// Reading the reflow statistic grids and the zone grid back, free of windows.
#include <gtest/gtest.h>

#include "editor_kind_fixtures.h"
#include "process/hv_projecteditor_rostats.h"
#include "process/hv_projecteditor_zones.h"

using namespace pe;

namespace {

// A statistic grid (two header rows, the sequence column fixed) holding
// the rows a load writes, held values included.
TCellTable Loaded(const QVector<TStatRowFill> &rows, int cols)
{
    // Arguments are column count, row count, fixed columns and header rows; fill column c lands in
    // grid column c + 1 after the sequence column and fill row r in grid row r + 2, and an empty
    // optional leaves its cell blank with no held value.
    TCellTable t(cols, 2 + static_cast<int>(rows.size()), 1, 2);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (rows[r][c])
                t.Cell(c + 1, r + 2) = {rows[r][c]->text, rows[r][c]};
    return t;
}

// A grid of typed rows, each "a|b|c..." for columns 1...
TCellTable Typed(TROList list, const QStringList &rows)
{
    // Cells beyond the list's last column are dropped, and none carries a held value, as if typed.
    TCellTable t(ROListColCount(list), 2 + static_cast<int>(rows.size()), 1, 2);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('|'));
        for (int c = 0; c < cells.size() && c + 1 < t.ColCount(); ++c)
            t.SetText(c + 1, r + 2, cells[c]);
    }
    return t;
}

} // namespace

TEST(EditorROLists, UneditedGridsReadBackEqualInEveryUnit)
{
    const TReflowOvenProjectDef ro = FullROProject().ReflowOven;
    for (int temp : {0, 1})
        for (int time : {0, 1})
            for (TROList list : kROLists) {
                SCOPED_TRACE(testing::Message() << temp << time << static_cast<int>(list));
                const TCellTable grid = Loaded(FillROList(ro, list, temp, time), ROListColCount(list));
                TReflowOvenProjectDef back;
                TCellFailure failure;
                ASSERT_TRUE(ReadROList(grid, list, true, temp, time, back, failure)) << failure.message.toStdString();
                // Only the list being read is filled in back, so the sum of all record counts
                // equals the grid's data rows, the row count less the two headers.
                EXPECT_EQ(back.HeatingTime.Recs.size() + back.AboveTemp.Recs.size() + back.CoolingTime.Recs.size() +
                              back.HeatingSlopes.Recs.size() + back.CoolingSlopes.Recs.size(),
                          grid.RowCount() - 2);
                // Reading with shown set to true sets the list's show flag.
                EXPECT_TRUE(ROListShown(back, list));
                switch (list) {
                case TROList::kHeatingTime: EXPECT_EQ(back.HeatingTime, ro.HeatingTime); break;
                case TROList::kAboveTemp: EXPECT_EQ(back.AboveTemp, ro.AboveTemp); break;
                case TROList::kCoolingTime: EXPECT_EQ(back.CoolingTime, ro.CoolingTime); break;
                case TROList::kHeatingSlope: EXPECT_EQ(back.HeatingSlopes, ro.HeatingSlopes); break;
                case TROList::kCoolingSlope: EXPECT_EQ(back.CoolingSlopes, ro.CoolingSlopes); break;
                }
            }
}

TEST(EditorROLists, CellsShowDisplayUnitsAndTags)
{
    const TReflowOvenProjectDef ro = FullROProject().ReflowOven;
    const QVector<TStatRowFill> heating = FillROList(ro, TROList::kHeatingTime, 1, 1);
    EXPECT_FALSE(heating[0][0].has_value());                        // the curve start
    EXPECT_FALSE(heating[0][1].has_value());                        // the peak
    // 100.04 × 1.8 + 32 = 212.072 and 125 / 60 = 2.083, each shown with one decimal.
    EXPECT_EQ(heating[1][0]->text, QStringLiteral("212.1"));        // 100.04 °C
    EXPECT_EQ(heating[1][2]->text, QStringLiteral("2.1"));          // 125 s
    const QVector<TStatRowFill> slope = FillROList(ro, TROList::kCoolingSlope, 1, 1);
    EXPECT_EQ(slope[0][2]->text, QStringLiteral("-4.1"));           // °C/s as stored
    EXPECT_EQ(slope[0][4]->text, QStringLiteral("0.0"));            // 0.004 s
    // Cooling-time rows have three tags, the first of them empty; above-temperature rows have
    // none.
    EXPECT_EQ(ROListTags(TROList::kCoolingTime),
              (QStringList{QString(), QString::fromUtf8("峰值温度"), QString::fromUtf8("曲线结束")}));
    EXPECT_TRUE(ROListTags(TROList::kAboveTemp).isEmpty());
}

TEST(EditorROLists, HeadersSayWhatTheCellsHold)
{
    const auto time = ROListHeaders(TROList::kCoolingTime, 1, 1);
    // Headers split on commas into two caption rows; the temperature caption follows the
    // temperature unit and the time caption follows the time unit.
    EXPECT_EQ(time[0], QString::fromUtf8("序号,温度(°F),,时间(分),").split(QLatin1Char(',')));
    EXPECT_EQ(time[1], QString::fromUtf8(",起始(高),结束(低),下限,上限").split(QLatin1Char(',')));
    const auto slope = ROListHeaders(TROList::kHeatingSlope, 1, 1);
    // The slope caption stays in °C/s even when temperatures show in °F, matching the slope cells,
    // which are not converted.
    EXPECT_EQ(slope[0], QString::fromUtf8("序号,起止温度(°F),,斜率范围(°C/s),,计算周期(s)").split(QLatin1Char(',')));
    EXPECT_EQ(ROListHeaders(TROList::kAboveTemp, 0, 0)[0],
              QString::fromUtf8("序号,温度(°C),时间(秒),").split(QLatin1Char(',')));
}

TEST(EditorROLists, AnUnchangedCellKeepsItsStoredValue)
{
    TReflowOvenProjectDef ro = FullROProject().ReflowOven;
    // Time unit 1 shows minutes, so 125 s becomes 2.1.
    TCellTable grid = Loaded(FillROList(ro, TROList::kHeatingTime, 0, 1), 5);
    ASSERT_EQ(grid.CellText(3, 3), QStringLiteral("2.1"));
    TCellFailure failure;
    ASSERT_TRUE(ReadROList(grid, TROList::kHeatingTime, true, 0, 1, ro, failure));
    EXPECT_EQ(ro.HeatingTime.Recs[1].TimeLowerLimit, 125.0f);
    // Without the held value, 2.1 minutes parses as 2.1 × 60 = 126 s.
    grid.Cell(3, 3).held.reset();   // the same text typed anew
    ASSERT_TRUE(ReadROList(grid, TROList::kHeatingTime, true, 0, 1, ro, failure));
    EXPECT_EQ(ro.HeatingTime.Recs[1].TimeLowerLimit, 126.0f);
}

TEST(EditorROLists, TagsAndHiddenLists)
{
    TReflowOvenProjectDef ro;
    TCellFailure failure;
    // Empty temperatures are the curve start and the peak; no range test.
    ASSERT_TRUE(ReadROList(Typed(TROList::kHeatingTime, {"||30|90", "|150|10|20", "|||"}), TROList::kHeatingTime,
                           true, 0, 0, ro, failure));
    ASSERT_EQ(ro.HeatingTime.Recs.size(), 2);
    const TROHeatingTimeRec &r = ro.HeatingTime.Recs[0];
    EXPECT_TRUE(r.TempFromStart && r.TempToMax);
    EXPECT_EQ(r.TimeLowerLimit, 30.0f);
    EXPECT_EQ(r.TimeUpperLimit, 90.0f);
    EXPECT_TRUE(ro.HeatingTime.Recs[1].TempFromStart);
    EXPECT_EQ(ro.HeatingTime.Recs[1].TempToHigh, 150.0f);
    // Not shown: the list empties whatever the grid holds.
    ASSERT_TRUE(ReadROList(Typed(TROList::kHeatingTime, {"x|y|z|w"}), TROList::kHeatingTime, false, 0, 0, ro,
                           failure));
    EXPECT_FALSE(ro.HeatingTime.ShowCol);
    EXPECT_TRUE(ro.HeatingTime.Recs.isEmpty());
}

TEST(EditorROLists, FailuresNameTheirCell)
{
    struct TCase {
        const char *what;
        TROList list;
        QStringList rows;
        int col, row;
        const char *message;
    };
    using enum TROList;
    // Columns count from 1 after the sequence column and rows from 2 after the headers, so an
    // error in the second typed row reports row 3.
    const TCase cases[] = {
        {"cooling 150 to 200", kCoolingTime, {"150|200|10|40"}, 2, 2, "温度上限应该大于温度下限。"},
        {"heating 200 to 100", kHeatingTime, {"100|200|10|40", "200|100|10|40"}, 2, 3, "温度上限应该大于温度下限。"},
        {"start out of range", kHeatingTime, {"1371||10|40"}, 1, 2, "温度数值超出范围（有效区间 -40.0 ~ 1370.0 °C）。"},
        {"time limits equal", kCoolingTime, {"||40|40"}, 4, 2, "时间上限应该大于时间下限。"},
        {"lower time missing", kAboveTemp, {"217||90"}, 2, 2, "请输入有效的时间数字。"},
        {"above temperature missing", kAboveTemp, {"|30|90"}, 1, 2, "请输入有效的温度数字。"},
        {"negative heating slope", kHeatingSlope, {"||-1|3|2"}, 3, 2, "斜率数值应当大于等于0。"},
        {"positive cooling slope", kCoolingSlope, {"||-3|0.5|2"}, 4, 2, "斜率数值应当小于等于0。"},
        {"slope range", kHeatingSlope, {"||3|1|2"}, 4, 2, "斜率上限应该大于斜率下限。"},
        {"period 0", kCoolingSlope, {"||-3|-1|0"}, 5, 2, "斜率计算周期应当大于0。"},
        // Checked as stored: these differ as typed but not as the file keeps them.
        {"period stored as 0", kHeatingSlope, {"||1|3|1e-46"}, 5, 2, "斜率计算周期应当大于0。"},
        {"slope limits stored equal", kHeatingSlope, {"||0.3|0.300000001|2"}, 4, 2, "斜率上限应该大于斜率下限。"},
        {"time limits stored equal", kAboveTemp, {"217|1000.00001|1000.00002"}, 3, 2, "时间上限应该大于时间下限。"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TReflowOvenProjectDef ro = FullROProject().ReflowOven;
        const TReflowOvenProjectDef before = ro;
        TCellFailure failure;
        EXPECT_FALSE(ReadROList(Typed(c.list, c.rows), c.list, true, 0, 0, ro, failure));
        EXPECT_EQ(failure.col, c.col);
        EXPECT_EQ(failure.row, c.row);
        EXPECT_EQ(failure.message, QString::fromUtf8(c.message));
        EXPECT_EQ(ro, before);   // a failed list is not stored
    }
}

TEST(EditorZones, RowsReadBack)
{
    const TReflowOvenProjectDef ro = FullROProject().ReflowOven;
    const QVector<TZoneRowFill> fill = FillROZones(ro, 1);
    // 150.04 × 1.8 + 32 = 302.072, shown with two decimals; the length text keeps the stored
    // 30.25.
    EXPECT_EQ(fill[0].temp1.text, QStringLiteral("302.07"));   // 150.04 °C, two decimals
    EXPECT_EQ(fill[0].len.text, QStringLiteral("30.25"));
    // The zone grid has one header row and no fixed column; its columns are name, length, first
    // temperature and second temperature.
    TCellTable grid(4, 1 + static_cast<int>(fill.size()), 0, 1);
    for (int i = 0; i < fill.size(); ++i) {
        grid.SetText(0, i + 1, fill[i].name);
        grid.Cell(1, i + 1) = {fill[i].len.text, fill[i].len};
        grid.Cell(2, i + 1) = {fill[i].temp1.text, fill[i].temp1};
        grid.Cell(3, i + 1) = {fill[i].temp2->text, fill[i].temp2};
    }
    QVector<TROTempZoneDef> zones;
    TCellFailure failure;
    // With the second flag set and the third cleared, column 3 is read as the second temperature.
    ASSERT_TRUE(ReadROZones(grid, true, false, 1, zones, failure));
    EXPECT_EQ(zones, ro.TempZones);
    // The same temperature for both heaters: column 3 is not read.
    grid.SetText(3, 1, QStringLiteral("junk"));
    // The junk passes because column 3 is skipped and Temp2 copies Temp1; clearing the second flag
    // below does the same.
    ASSERT_TRUE(ReadROZones(grid, true, true, 1, zones, failure));
    EXPECT_EQ(zones[0].Temp2, zones[0].Temp1);
    ASSERT_TRUE(ReadROZones(grid, false, false, 1, zones, failure));
    EXPECT_EQ(zones[0].Temp2, zones[0].Temp1);
}

TEST(EditorZones, NamesLengthsAndFailures)
{
    // Three columns only (name, length, temperature), with rows 1 and 2 under the header holding
    // 240.
    TCellTable grid(3, 3, 0, 1);
    for (int row : {1, 2})
        grid.SetText(2, row, QStringLiteral("240"));
    grid.SetText(1, 1, QStringLiteral(" "));
    grid.SetText(1, 2, QStringLiteral("0"));
    QVector<TROTempZoneDef> zones;
    TCellFailure failure;
    // Row 1's blank length reads as 0, and row 2's 0 is accepted too.
    ASSERT_TRUE(ReadROZones(grid, false, false, 0, zones, failure));
    EXPECT_EQ(zones[0].Len, 0.0f);   // empty is 0
    // Empty names become each zone's 1-based position.
    NameUnnamedZones(zones);
    EXPECT_EQ(zones[0].Name, QStringLiteral("1"));
    EXPECT_EQ(zones[1].Name, QStringLiteral("2"));
    QVector<TWSTempZoneDef> wave;
    ASSERT_TRUE(ReadWSZones(grid, 0, wave, failure));
    EXPECT_TRUE(wave[0].Name.isEmpty());   // wave zones keep empty names

    // A negative length and a non-numeric length both fail at column 1, row 2.
    for (const char *bad : {"-1", "x"}) {
        grid.SetText(1, 2, QString::fromLatin1(bad));
        EXPECT_FALSE(ReadWSZones(grid, 0, wave, failure));
        EXPECT_EQ(failure.col, 1);
        EXPECT_EQ(failure.row, 2);
        EXPECT_EQ(failure.message, QString::fromUtf8("温区长度应该为大于0的数字。"));
    }
    // Clearing row 1's temperature fails at column 2, because a zone temperature is required.
    grid.SetText(2, 1, QString());
    EXPECT_FALSE(ReadROZones(grid, false, false, 0, zones, failure));
    EXPECT_EQ(failure.col, 2);
    EXPECT_EQ(failure.message, QString::fromUtf8("请输入有效的温度数字。"));
}
