// The statistic-column chooser's table.
#include <gtest/gtest.h>

#include "platform/qv_resstr.h"
#include "process/hv_customstatcolshowing_cols.h"

using namespace pe;

// Each row starts with the channel number plus one (channel 2 gives "3", 6 gives "7") and the
// channel's name. After that comes "1" or "0" for each Show flag, in the order of the titles.
// Clearing b's ShowTopTemp shows up as "0" in its row's sixth cell.
TEST(StatCols, ReflowTitlesAndRows)
{
    TROChannelDef a = DefaultROChannel(2), b = DefaultROChannel(6);
    b.ShowTopTemp = false;
    b.Name = QStringLiteral("air");
    const TStatColTable t = BuildROStatCols({a, b});
    EXPECT_EQ(t.titles, QStringList({"通道", "名称", "显示升温时间", "显示回流时间", "显示降温时间", "显示峰值温度",
                                     "显示升温斜率", "显示降温斜率", "显示有效时间"}));
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[0], QStringList({"3", "", "1", "1", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(t.rows[1], QStringList({"7", "air", "1", "1", "1", "0", "1", "1", "1"}));
}

// Without double wave the table has 11 checkable columns, and with it 14. Clearing every cell and
// applying without double wave still leaves the sub-wave flags true, while the flags that had
// columns turn false.
TEST(StatCols, WaveWithoutDoubleWaveSetsTheSubWaveFlags)
{
    TWSChannelDef c = DefaultWSChannel(0);
    c.ShowSubWavePeakTemp = false;
    c.ShowSubWaveFirstSoldering = false;
    QVector<TWSChannelDef> channels{c};
    TStatColTable t = BuildWSStatCols(channels, false);
    EXPECT_EQ(t.CheckColCount(), 11);
    EXPECT_EQ(BuildWSStatCols(channels, true).CheckColCount(), 14);
    EXPECT_EQ(t.titles[6], QString::fromUtf8("显示主波沾锡时刻"));
    SetAllStatCells(t, false);
    ApplyWSStatCols(t, false, channels);
    EXPECT_TRUE(channels[0].ShowSubWavePeakTemp && channels[0].ShowSubWaveFirstSoldering &&
                channels[0].ShowSubWaveTotalSoldering);
    EXPECT_FALSE(channels[0].ShowMainWavePeakTemp || channels[0].ShowHeatingSlope || channels[0].ShowOutTemp);
}

// Column 6 inverts row by row (a "1" becomes "0" and the reverse), and inverting twice restores
// the rows. Columns 0 and 1, the number and the name, are not changed by inversion. An empty
// channel list gives no rows.
TEST(StatCols, InvertAndSelect)
{
    QVector<TLMChannelDef> channels{DefaultLMChannel(0), DefaultLMChannel(1)};
    channels[1].ShowP2AboveTemp = false;
    TStatColTable t = BuildLMStatCols(channels);
    const TStatColTable before = t;
    InvertStatColumn(t, 6);
    EXPECT_EQ(t.rows[0][6], QStringLiteral("0"));
    EXPECT_EQ(t.rows[1][6], QStringLiteral("1"));
    InvertStatColumn(t, 6);
    EXPECT_EQ(t.rows, before.rows);
    InvertStatColumn(t, 0);
    InvertStatColumn(t, 1);
    EXPECT_EQ(t.rows, before.rows);
    // The cell is read as checked only when it equals "1", so inverting "yes" gives "1".
    t.rows[0][2] = QStringLiteral("yes");   // anything but "1" is unchecked
    InvertStatColumn(t, 2);
    EXPECT_EQ(t.rows[0][2], QStringLiteral("1"));
    SetAllStatCells(t, true);
    ApplyLMStatCols(t, channels);
    EXPECT_TRUE(channels[1].ShowP2AboveTemp);
    EXPECT_TRUE(BuildLMStatCols({}).rows.isEmpty());
}

// A column title is the "show" resource followed by the column's name. Latin and Vietnamese get a
// blank between the two, and Chinese does not.
TEST(StatCols, TitlesKeepABlankBetweenWordsOfAlphabeticScripts)
{
    struct Case {
        const char *show, *name, *title;
    };
    for (const Case &c : {Case{"Show", "Phase 1 peak temp.", "Show Phase 1 peak temp."},
                          Case{"显示", "1段峰值温度", "显示1段峰值温度"},
                          Case{"Hiển thị", "Nhiệt độ đỉnh", "Hiển thị Nhiệt độ đỉnh"}}) {
        qv::SetResOverrides({{"hv_customstatcolshowing.coltitle_show", QString::fromUtf8(c.show)},
                             {"hv_common.prj_lm_p1_peaktemp", QString::fromUtf8(c.name)}});
        const TStatColTable t = BuildLMStatCols({DefaultLMChannel(0)});
        // The overrides are cleared as soon as the table is built, so they do not carry into the
        // next case or test.
        qv::ClearResOverrides();
        EXPECT_EQ(t.titles[2], QString::fromUtf8(c.title));
    }
}
