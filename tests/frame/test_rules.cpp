/*
 * Tests the value rules: the temperature range -40 to 1370 with both ends allowed and NaN refused,
 * channel counts 1 to 256, the reflow statistic record checks, LimitDeviation, and the laminator
 * conversion between per-phase durations and absolute time points in both directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/hv_common_rules.h"

TEST(Rules, TemperatureAndCountRanges)
{
    EXPECT_TRUE(IsValidTemp(-40));
    EXPECT_TRUE(IsValidTemp(1370));
    EXPECT_FALSE(IsValidTemp(-40.1f));
    EXPECT_FALSE(IsValidTemp(1370.1f));
    EXPECT_FALSE(IsValidTemp(std::nanf("")));
    EXPECT_FALSE(IsValidChannelCount(0));
    EXPECT_TRUE(IsValidChannelCount(256));
    EXPECT_FALSE(IsValidChannelCount(257));
}

// The records are filled by position. With both end flags set, 5000 and -900 pass as markers, but
// a zero upper time limit fails. Without flags, 150 to 100 fails until TempToHigh is raised to
// 200.
TEST(Rules, ReflowStatisticChecks)
{
    TROHeatingTimeRec h{QString(), true, 5000, true, -900, 0, 10};
    EXPECT_TRUE(IsValidROHeatingTime(h));           // both ends are markers
    h.TimeUpperLimit = 0;
    EXPECT_FALSE(IsValidROHeatingTime(h));
    TROHeatingTimeRec h2{QString(), false, 150, false, 100, 0, 10};
    EXPECT_FALSE(IsValidROHeatingTime(h2));         // not rising
    h2.TempToHigh = 200;
    EXPECT_TRUE(IsValidROHeatingTime(h2));

    TROCoolingSlopeRec cs{QString(), true, 0, true, 0, -3, 0.5f, 1};
    EXPECT_FALSE(IsValidROCoolingSlope(cs));        // upper limit above 0
    cs.SlopeUpperLimit = 0;
    EXPECT_TRUE(IsValidROCoolingSlope(cs));
    TROCoolingTimeRec ct{QString(), false, 100, false, 150, 0, 10};
    EXPECT_FALSE(IsValidROCoolingTime(ct));
    TROHeatingSlopeRec hs{QString(), true, 0, true, 0, -1, 3, 1};
    EXPECT_FALSE(IsValidROHeatingSlope(hs));        // lower slope below 0
    EXPECT_TRUE(IsValidROAboveTemp({QString(), 217, 30, 90}));
    EXPECT_FALSE(IsValidROAboveTemp({QString(), 217, -1, 90}));
    EXPECT_FALSE(IsValidROTopTemp({true, 240, 240, false}));
    EXPECT_TRUE(IsValidROCurveValidTime({true, QString(), 50, 60}));
}

// The three results match the offset from the range's midpoint divided by half its width, times
// 100 when the flag is set: (245 - 240) / 10 * 100 = 50, (230 - 240) / 10 * 100 = -100, and
// without the flag (250 - 240) / 10 = 1. A zero-width or inverted range, or a NaN limit, gives 0.
TEST(Rules, LimitDeviation)
{
    EXPECT_FLOAT_EQ(LimitDeviation(true, 245, 230, 250), 50);
    EXPECT_FLOAT_EQ(LimitDeviation(true, 230, 230, 250), -100);
    EXPECT_FLOAT_EQ(LimitDeviation(false, 250, 230, 250), 1);
    EXPECT_EQ(LimitDeviation(true, 245, 240, 240), 0);
    EXPECT_EQ(LimitDeviation(true, 245, 250, 230), 0);
    EXPECT_EQ(LimitDeviation(true, 245, std::nanf(""), 250), 0);
    EXPECT_EQ(LimitDeviation(true, 245, 230, std::numeric_limits<float>::quiet_NaN()), 0);
}

// Durations chain across phases: phase 0 gives 10, 30, 60, 100; phase 1 continues from 100 to 110,
// 130, 160, 200; phase 2 adds 5 each time from 200.
TEST(Rules, LaminatorPhaseTimesChainAndBack)
{
    QVector<TLMPhase> phases(3);
    auto set = [](TLMPhase &p, float a, float b, float c, float d) {
        p.StartTimeSetting = a;
        p.VacuumizingTimeSetting = b;
        p.LaminatTimeSetting = c;
        p.AirInflationTimeSetting = d;
    };
    set(phases[0], 10, 20, 30, 40);
    set(phases[1], 10, 20, 30, 40);
    set(phases[2], 5, 5, 5, 5);
    LMPhaseDurationsToTimes(phases);
    const float expected[3][4] = {{10, 30, 60, 100}, {110, 130, 160, 200}, {205, 210, 215, 220}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(phases[i].StartTimePoint, expected[i][0]);
        EXPECT_EQ(phases[i].VacuumizingTimePoint, expected[i][1]);
        EXPECT_EQ(phases[i].LaminatTimePoint, expected[i][2]);
        EXPECT_EQ(phases[i].AirInflationTimePoint, expected[i][3]);
    }
    // The copy keeps the time points but loses its durations, so equality with phases shows they
    // are rebuilt from the points alone.
    QVector<TLMPhase> back = phases;
    for (TLMPhase &p : back)
        set(p, 0, 0, 0, 0);
    LMPhaseTimesToDurations(back);
    EXPECT_EQ(back, phases);

    // Moving a boundary changes the durations on both sides of it only.
    back[0].LaminatTimePoint = 70;
    // With LaminatTimePoint moved from 60 to 70, laminating becomes 70 - 30 = 40 and air inflation
    // 100 - 70 = 30.
    LMPhaseTimesToDurations(back);
    EXPECT_EQ(back[0].LaminatTimeSetting, 40);
    EXPECT_EQ(back[0].AirInflationTimeSetting, 30);
    EXPECT_EQ(back[1].StartTimeSetting, 10);

    // An empty phase list goes through both conversions unchanged.
    QVector<TLMPhase> none;
    LMPhaseDurationsToTimes(none);
    LMPhaseTimesToDurations(none);
    EXPECT_TRUE(none.isEmpty());
}
