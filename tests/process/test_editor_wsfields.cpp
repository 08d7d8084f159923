// Reading the wave-soldering statistic pages back, free of windows.
#include <gtest/gtest.h>

#include "editor_kind_fixtures.h"
#include "platform/qv_edition.h"
#include "process/hv_projecteditor_wsfields.h"

using namespace pe;

namespace {

// The fixture enables every edition feature for each test and restores production afterwards,
// because ReadWSPages clears the items the edition leaves out.
class EditorWSFields : public ::testing::Test {
protected:
    void SetUp() override { qv::Edition().EnableAll(); }
    void TearDown() override { qv::Edition().SetProduction(); }

    // Unedited fills the pages from ws in the given units and turns that fill into reader input,
    // as an untouched window would give it.
    static TWSFields Unedited(const TWaveSolderProjectDef &ws, const TWSUnits &units)
    {
        return FieldsFromFill(FillWSPages(ws, units), ws.DoubleWave);
    }
    // Type replaces one edit with text and no held value, so that field alone is parsed as typed.
    static void Type(TWSFields &in, int field, const char *text) { in.edits[field] = {QString::fromUtf8(text), {}}; }
};

} // namespace

TEST_F(EditorWSFields, UneditedPagesReadBackEqualInEveryUnit)
{
    const TWaveSolderProjectDef ws = FullWSProject().WaveSolder;
    // Three unit sets are tried: all zero, all one, and a mix with length unit 3.
    for (const TWSUnits units : {TWSUnits{0, 0, 0}, TWSUnits{1, 1, 1}, TWSUnits{1, 0, 3}}) {
        SCOPED_TRACE(testing::Message() << units.temp << units.time << units.length);
        TWaveSolderProjectDef back;
        TWSFailure failure;
        ASSERT_TRUE(ReadWSPages(Unedited(ws, units), units, back, failure)) << failure.message.toStdString();
        // Speed, length, zones, channels and the other fields not on these pages are copied from
        // ws, so the comparison covers only what the pages read.
        back.Velo = ws.Velo, back.VeloUnitLen = ws.VeloUnitLen, back.VeloUnitTime = ws.VeloUnitTime;
        back.Len = ws.Len, back.LenUnit = ws.LenUnit, back.DoubleWave = ws.DoubleWave;
        back.PresetSolderTemp = ws.PresetSolderTemp, back.SolderTempThreshold = ws.SolderTempThreshold;
        back.TempZones = ws.TempZones, back.ChannelDefs = ws.ChannelDefs;
        EXPECT_EQ(back, ws);
    }
    // With units {1, 1, 1} temperatures show in °F, times in minutes and lengths in cm.
    const TWSFill fill = FillWSPages(ws, {1, 1, 1});
    EXPECT_EQ(fill.edits[wfHeatFrom].text, QStringLiteral("194.0"));       // °F
    EXPECT_EQ(fill.edits[wfHeatTimeUpper].text, QStringLiteral("2.1"));    // 125.5 s in minutes
    // Slopes are shown in °C/s even when temperatures are in °F.
    EXPECT_EQ(fill.edits[wfHeatSlopeUpper].text, QStringLiteral("3.3"));   // °C/s as stored
    // The slope period shows two decimals, unlike the one-decimal fields.
    EXPECT_EQ(fill.edits[wfHeatPeriod].text, QStringLiteral("2.00"));
    EXPECT_EQ(fill.edits[wfSubParallelUpper].text, QStringLiteral("2.0"));  // 20.25 mm in cm
}

TEST_F(EditorWSFields, FailuresNameTheirField)
{
    struct TCase {
        const char *what;
        std::function<void(TWSFields &)> edit;
        int field;
        const char *message;
    };
    // Each case edits one or two fields of an otherwise valid fill; the reader must fail and name
    // the field that is reported. A reversed pair can be reported on the other field of the pair,
    // as with the bottom limits. For the total time, both numbers become the same float, so the
    // upper limit is not above the lower one.
    const TCase cases[] = {
        {"preheat time alone still needs the temperatures",
         [](TWSFields &in) { in.shows[wsHeatSlope] = false; Type(in, wfHeatFrom, ""); }, wfHeatFrom,
         "请输入有效的温度数字。"},
        {"preheat end below its start", [](TWSFields &in) { in.shows[wsHeatSlope] = false; Type(in, wfHeatTo, "80"); },
         wfHeatTo, "温度上限应该大于温度下限。"},
        {"preheat slopes reversed", [](TWSFields &in) { Type(in, wfHeatSlopeLower, "4"); }, wfHeatSlopeLower,
         "斜率上限应该大于斜率下限。"},
        {"preheat period 0", [](TWSFields &in) { Type(in, wfHeatPeriod, "0"); }, wfHeatPeriod,
         "斜率计算周期应当大于0。"},
        {"bottom limits reversed", [](TWSFields &in) { Type(in, wfBottomTempLower, "150"); }, wfBottomTempUpper,
         "温度上限应该大于温度下限。"},
        {"sub-wave time 0", [](TWSFields &in) { Type(in, wfSubTimeLower, "0"); }, wfSubTimeLower,
         "时间数值应当大于0。"},
        {"main-wave parallelism no number", [](TWSFields &in) { Type(in, wfMainParallelLower, "x"); },
         wfMainParallelLower, "请输入有效的宽度数字。"},
        {"total limits equal as stored",
         [](TWSFields &in) { Type(in, wfTotalTimeLower, "1000.00001"); Type(in, wfTotalTimeUpper, "1000.00002"); },
         wfTotalTimeUpper, "时间上限应该大于时间下限。"},
        {"cooling from 100 to 200", [](TWSFields &in) { Type(in, wfCoolFrom, "100"); Type(in, wfCoolTo, "200"); },
         wfCoolTo, "温度上限应该大于温度下限。"},
        {"cooling slope above 0", [](TWSFields &in) { Type(in, wfCoolSlopeUpper, "0.5"); }, wfCoolSlopeUpper,
         "斜率数值应当小于等于0。"},
        {"cooling slopes reversed", [](TWSFields &in) { Type(in, wfCoolSlopeLower, "-1"); Type(in, wfCoolSlopeUpper, "-2"); },
         wfCoolSlopeLower, "斜率上限应该大于斜率下限。"},
        {"exit above 1370 °C", [](TWSFields &in) { Type(in, wfOutUpper, "1371"); }, wfOutUpper,
         "温度数值超出范围（有效区间 -40.0 ~ 1370.0 °C）。"},
    };
    const TWaveSolderProjectDef ws = FullWSProject().WaveSolder;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Default units {} are used, so temperatures are in °C and the exit case's 1371 is over
        // the limit.
        TWSFields in = Unedited(ws, {});
        c.edit(in);
        TWaveSolderProjectDef back;
        TWSFailure failure;
        EXPECT_FALSE(ReadWSPages(in, {}, back, failure));
        EXPECT_EQ(failure.field, c.field);
        EXPECT_EQ(failure.message, QString::fromUtf8(c.message));
    }
}

TEST_F(EditorWSFields, WhatIsReadDependsOnTheShowBoxes)
{
    TWaveSolderProjectDef ws = FullWSProject().WaveSolder;
    // Length unit 1 puts parallelism in cm.
    TWSFields in = Unedited(ws, {0, 0, 1});   // parallelism in cm
    Type(in, wfMainParallelLower, "2");
    Type(in, wfMainParallelUpper, "1");
    // The temperature fall alone needs no board limits (it has none).
    in.shows[wsBeforePeak] = false;
    for (int f : {wfTopTempLower, wfTopTempUpper, wfBottomTempLower, wfBottomTempUpper})
        Type(in, f, "");
    // Without double wave the secondary wave is neither read nor changed.
    in.doubleWave = false;
    Type(in, wfSubTempLower, "junk");
    // A page whose boxes are all off stores zeros.
    in.shows[wsOut] = false;
    // back starts as ws, so any part the reader skips keeps its value from ws.
    TWaveSolderProjectDef back = ws;
    TWSFailure failure;
    ASSERT_TRUE(ReadWSPages(in, {0, 0, 1}, back, failure)) << failure.message.toStdString();
    // The typed 2 cm is stored as 20 mm; lower above upper still passes, since parallelism has no
    // range check.
    EXPECT_EQ(back.MainWave.ParallelLowerLimit, 20.0f);   // mm, no range test
    EXPECT_EQ(back.MainWave.ParallelUpperLimit, 10.0f);
    EXPECT_EQ(back.BeforeSolder, (TWSBeforeSolder{0, 0, 0, 0, false, true, true}));
    // With double wave off, the sub-wave stays as in ws despite its junk text.
    EXPECT_EQ(back.SubWave, ws.SubWave);
    EXPECT_EQ(back.OutTemp, TWSOutTemp{});
}

TEST_F(EditorWSFields, ItemsTheEditionLeavesOutAreStoredCleared)
{
    // This edition setting leaves out the wave items, so heating, sub-wave and exit pages are
    // stored cleared. Nothing is parsed, and the empty input still passes.
    qv::Edition().mask = 0x7;
    qv::Edition().waveItems = false;
    TWaveSolderProjectDef back = FullWSProject().WaveSolder;
    TWSFields in;   // nothing filled in
    in.shows.fill(true);
    in.doubleWave = true;
    TWSFailure failure;
    ASSERT_TRUE(ReadWSPages(in, {}, back, failure));
    EXPECT_EQ(back.Heating, TWSHeating{});
    EXPECT_EQ(back.SubWave, TWSWave{});
    EXPECT_EQ(back.OutTemp, TWSOutTemp{});
}

TEST_F(EditorWSFields, EnabledStates)
{
    // All show boxes start off except heat time, before-fall and sub-peak.
    std::array<bool, kWSShowCount> shows{};
    shows[wsHeatTime] = true;
    shows[wsBeforeFall] = true;
    shows[wsSubPeak] = true;
    TWSEnabled e = WSEnabledStates(shows, false);
    // The heat-time box enables the heat temperatures and the upper time limit, but not the slope
    // fields.
    EXPECT_TRUE(e.edits[wfHeatFrom] && e.edits[wfHeatTo] && e.edits[wfHeatTimeUpper]);
    EXPECT_FALSE(e.edits[wfHeatSlopeLower] || e.edits[wfHeatPeriod]);
    EXPECT_FALSE(e.edits[wfTopTempLower]);   // only the peak has board limits
    // Without double wave, the sub-peak box and its edits are disabled even though it is ticked;
    // the main-peak box stays enabled.
    EXPECT_FALSE(e.shows[wsSubPeak] || e.edits[wfSubTempLower]);
    EXPECT_TRUE(e.shows[wsMainPeak]);
    e = WSEnabledStates(shows, true);
    // With double wave the sub-peak box enables the sub-wave temperatures, but not the sub-wave
    // time.
    EXPECT_TRUE(e.shows[wsSubPeak] && e.edits[wfSubTempLower]);
    EXPECT_FALSE(e.edits[wfSubTimeLower]);
}
