// The profile prediction without its window: the checks in their order, the
// 10 mm steps with zone and speed ratios and the down-step rule, and the
// resampling onto the measured period, worked by hand.
#include <gtest/gtest.h>

#include "analysis/hv_profileprediction_calc.h"
#include "analysis/hv_profileprediction_res.h"
#include "analysis_fixtures.h"

using namespace fixtures;
namespace res = hv_profileprediction_res;

namespace {

const QVector<float> kRamp = {20, 40, 60, 80, 100, 120, 140, 160};

TROTempZoneDef Zone(float len, float temp1, float temp2 = 0)
{
    TROTempZoneDef z;
    z.Name = QStringLiteral("Z");
    z.Len = len;
    z.Temp1 = temp1;
    z.Temp2 = temp2 == 0 ? temp1 : temp2;
    return z;
}

// Measured at 10 mm/s, one sample a second, one temperature per zone.
TPredictionData Measured(const QVector<TROTempZoneDef> &zones, const QVector<QVector<float>> &channels = {kRamp})
{
    TPredictionData d;
    d.Velo = 10;
    d.TempZoneType = 1;
    d.TempZones = zones;
    d.SamplePeriod = 1;
    d.SampleCount = static_cast<int32_t>(channels.value(0).size());
    for (int i = 0; i < channels.size(); ++i)
        d.Channels.append({static_cast<int16_t>(i + 1), channels[i]});
    return d;
}

// The settings as shown, with the new speed and preset texts typed over them.
struct TRun {
    THVProfilePrediction p;
    TNewSettingsTexts typed;

    TRun(const TPredictionData &measured, int32_t tempUnit = 0)
    {
        p.PredictionData = measured;
        p.InitFromMeasured();
        typed.Velo = p.SpeedText();
        typed.Rows = p.ZoneGrid(tempUnit).Rows;
    }
    TRun &Speed(const QString &text)
    {
        typed.Velo = text;
        return *this;
    }
    TRun &Preset(int zone, const QString &text, int col = 3)
    {
        typed.Rows[zone][col] = text;
        return *this;
    }
    TPredictionError Go()
    {
        TPredictionError e;
        ok = p.Run(typed, e);
        return e;
    }
    bool ok = false;
};

} // namespace

class ProfilePredictionCalcTest : public ::testing::Test {
protected:
    TUnitsScope units;
};

TEST_F(ProfilePredictionCalcTest, SameSpeedAndTemperatureRepeatsTheMeasuredSteps)
{
    TRun r(Measured({Zone(80, 200)}));
    EXPECT_EQ(r.typed.Velo, "10.00");
    r.Go();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.p.NewSettings.SampleCount, 9);
    EXPECT_FLOAT_EQ(r.p.NewSettings.SamplePeriod, 1);
    EXPECT_EQ(r.p.NewSettings.Channels[0].Samples, (QVector<float>{20, 40, 60, 80, 100, 120, 140, 160, 160}));
    ASSERT_EQ(r.p.Curves.size(), 1);
    const TPredictionCurve &c = r.p.Curves[0];
    EXPECT_EQ(c.ChannelId, 1);
    // The measured curve resamples with one trailing 0, which is no value
    // of it: the curve carries its 8 real points only.
    TExchangeData outA, outB;
    ASSERT_TRUE(ResampleExchangeData({1, 8, kRamp}, {1, 9, r.p.NewSettings.Channels[0].Samples}, outA, 0, outB));
    EXPECT_EQ(outA.Values, (QVector<float>{20, 40, 60, 80, 100, 120, 140, 160, 0}));
    EXPECT_EQ(outA.Count, 8);
    EXPECT_EQ(c.Measured.Values, kRamp);
    EXPECT_EQ(c.Measured.Count, 8);
    EXPECT_EQ(c.Predicted.Values, (QVector<float>{20, 40, 60, 80, 100, 120, 140, 160, 160}));
    EXPECT_EQ(c.Predicted.Count, 9);
    EXPECT_FLOAT_EQ(c.Predicted.Period, 1);
}

TEST_F(ProfilePredictionCalcTest, HalfSpeedDoublesEachStepAndStepsDownAboveTheZone)
{
    TRun r(Measured({Zone(80, 200)}));
    r.Speed("5").Go();
    ASSERT_TRUE(r.ok);
    EXPECT_FLOAT_EQ(r.p.NewSettings.SamplePeriod, 2);
    // Steps 5 and 7 would pass 200 °C: down by the measured rise instead.
    EXPECT_EQ(r.p.NewSettings.Channels[0].Samples, (QVector<float>{20, 60, 100, 140, 180, 160, 200, 180, 180}));
    const TPredictionCurve &c = r.p.Curves[0];
    EXPECT_EQ(c.Predicted.Values, (QVector<float>{20, 40, 60, 80, 100, 120, 140, 160, 180, 170, 160, 180, 200, 190,
                                                  180, 180, 180, 180}));
    EXPECT_EQ(c.Predicted.Count, 18);
    EXPECT_EQ(c.Measured.Values, kRamp);
    EXPECT_EQ(c.Measured.Count, 8);
}

TEST_F(ProfilePredictionCalcTest, DoubleSpeedHalvesEachStepAndEndsWithItsData)
{
    // 4.5 s of prediction on the 8 s of measurement: the resampling stops
    // at its data, and the predicted curve carries those 5 points only.
    TRun r(Measured({Zone(80, 200)}));
    r.Speed("20").Go();
    ASSERT_TRUE(r.ok);
    EXPECT_FLOAT_EQ(r.p.NewSettings.SamplePeriod, 0.5f);
    EXPECT_EQ(r.p.NewSettings.Channels[0].Samples, (QVector<float>{20, 30, 40, 50, 60, 70, 80, 90, 90}));
    const TPredictionCurve &c = r.p.Curves[0];
    EXPECT_EQ(c.Predicted.Values, (QVector<float>{20, 40, 60, 80, 90}));
    EXPECT_EQ(c.Predicted.Count, 5);
    EXPECT_EQ(c.Measured.Values, kRamp);
    EXPECT_EQ(c.Measured.Count, 8);
}

TEST_F(ProfilePredictionCalcTest, SpeedsAndLengthsInTheirOwnUnits)
{
    // 0.6 m/min is 10 mm/s; one 8 cm zone; half the speed typed in m/min.
    TPredictionData m = Measured({Zone(8, 200)});
    m.Velo = 0.6f;
    m.VeloUnitLen = 2;
    m.VeloUnitTime = 1;
    m.TempZoneLenUnit = 1;
    TRun r(m);
    EXPECT_EQ(r.typed.Velo, "0.60");
    EXPECT_EQ(r.typed.Rows[0][1], "8.00");
    r.Speed("0.3").Go();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.p.NewSettings.VeloUnitLen, 2);
    EXPECT_EQ(r.p.NewSettings.VeloUnitTime, 1);
    EXPECT_NEAR(r.p.NewSettings.SamplePeriod, 2, 1e-5);
    const QVector<float> expected{20, 60, 100, 140, 180, 160, 200, 180, 180};
    for (int k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(r.p.NewSettings.Channels[0].Samples[k], expected[k], 1e-3) << k;
}

TEST_F(ProfilePredictionCalcTest, ZoneBoundariesAreInclusiveAndTheLastZoneKeepsApplying)
{
    struct Case {
        const char *what;
        QVector<TROTempZoneDef> zones;
        QVector<QString> presets;
        QVector<float> expected;
        QVector<float> measured = kRamp;
        QString speed = QString();
    } cases[] = {
        // 40 mm lies in both zones: the zone it is in stays (halved steps);
        // from 50 mm on the second zone doubles them.
        {"boundary", {Zone(40, 200), Zone(40, 200)}, {"100.0", "400.0"}, {20, 30, 40, 50, 60, 100, 140, 180, 180}},
        // Past the 40 mm zone its ratio and ceiling keep applying: step 7
        // would pass 60 °C.
        {"past the last", {Zone(40, 200)}, {"60.0"}, {20, 26, 32, 38, 44, 50, 56, 36, 36}},
        // A 5 mm zone ends before the first step: no zone is ever found, so
        // no ratio and no ceiling apply.
        {"before any", {Zone(5, 30)}, {"15.0"}, {20, 40, 60, 80, 100, 120, 140, 160, 160}},
        // At half speed past a 20 mm zone: step 3 steps down at 200 °C and
        // the doubled cooling would end at -40 °C; the board stops at the
        // coolest it was measured at.
        {"cooling past the last at half speed", {Zone(20, 200)}, {}, {20, 100, 180, 160, 80, 20, 20, 20, 20},
         {20, 60, 100, 120, 80, 40, 30, 20}, "5"},
    };
    for (const Case &c : cases) {
        TRun r(Measured(c.zones, {c.measured}));
        if (!c.speed.isEmpty())
            r.Speed(c.speed);
        for (int i = 0; i < c.presets.size(); ++i)
            r.Preset(i, c.presets[i]);
        r.Go();
        ASSERT_TRUE(r.ok) << c.what;
        EXPECT_EQ(r.p.NewSettings.Channels[0].Samples, c.expected) << c.what;
    }
}

TEST_F(ProfilePredictionCalcTest, TwoTemperaturesUseTheirMean)
{
    TPredictionData m = Measured({Zone(80, 150, 250)});
    m.TempZoneType = 0;
    TRun r(m);
    EXPECT_EQ(r.typed.Rows[0], (QStringList{"Z", "80.00", "150.0", "150.0", "250.0", "250.0"}));
    EXPECT_FLOAT_EQ(r.p.PredictionData.TempZones[0].MeanTemp, 200);
    // Mean 100 of 200: every step halved.
    r.Preset(0, "50", 3).Preset(0, "150", 5).Go();
    ASSERT_TRUE(r.ok);
    EXPECT_FLOAT_EQ(r.p.NewSettings.TempZones[0].MeanTemp, 100);
    EXPECT_EQ(r.p.NewSettings.Channels[0].Samples, (QVector<float>{20, 30, 40, 50, 60, 70, 80, 90, 90}));
}

TEST_F(ProfilePredictionCalcTest, UnchangedPresetsInFahrenheitGiveRatioOne)
{
    // 217.3 °C shows as 423.1 °F, which read back would be 217.28 °C.
    TRun r(Measured({Zone(80, 217.3f)}), 1);
    EXPECT_EQ(r.typed.Rows[0], (QStringList{"Z", "80.00", "423.1", "423.1"}));
    r.Go();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.p.NewSettings.TempZones[0].MeanTemp, 217.3f);
    EXPECT_EQ(r.p.NewSettings.Channels[0].Samples, (QVector<float>{20, 40, 60, 80, 100, 120, 140, 160, 160}));
    // A typed value is read in °F: 392 °F is 200 °C.
    r.Preset(0, "392").Go();
    ASSERT_TRUE(r.ok);
    EXPECT_FLOAT_EQ(r.p.NewSettings.TempZones[0].Temp1, 200);
}

TEST_F(ProfilePredictionCalcTest, RefusalsInTheirOrder)
{
    struct Case {
        const char *what;
        TPredictionData measured;
        QString speed;       // empty: as shown
        QString preset;      // zone 1's preset; empty: as shown
        QString message;
        int col, row;
    };
    TPredictionData noSpeed = Measured({Zone(40, 200), Zone(40, 200)});
    noSpeed.Velo = 0;
    TPredictionData noChannels = Measured({Zone(80, 200)});
    noChannels.Channels.clear();
    TPredictionData twoZones = Measured({Zone(40, 200), Zone(40, 200)});
    const Case cases[] = {
        {"measured speed first", noSpeed, "0.001", "x", res::err_novelo, -1, -1},
        {"no zone", Measured({}), "", "", res::err_nozone, -1, -1},
        {"zone of 0 mm", Measured({Zone(80, 200), Zone(0, 200)}), "", "", res::err_nozonelen, -1, -1},
        {"zone at 0 °C", Measured({Zone(80, 200), Zone(20, 0)}), "", "", res::err_nozone, -1, -1},
        {"zone below 0 °C", Measured({Zone(80, -5)}), "", "", res::err_nozone, -1, -1},
        {"no channel", noChannels, "", "", res::err_nocurve, -1, -1},
        {"speed not a number", Measured({Zone(80, 200)}), "fast", "", res::err_newvelo, -1, -1},
        {"speed 0", Measured({Zone(80, 200)}), "0", "", res::err_newvelo, -1, -1},
        {"speed beyond 100 times the duration", Measured({Zone(80, 200)}), "0.001", "", res::err_newvelo, -1, -1},
        {"speed just beyond the bound", Measured({Zone(80, 200)}), "0.099", "", res::err_newvelo, -1, -1},
        {"preset not a number", twoZones, "", "abc", res::err_invalidtemp, 3, 2},
        {"preset 0", twoZones, "", "0", res::err_tempnotpositive, 3, 2},
        {"preset below 0", twoZones, "", "-1", res::err_tempnotpositive, 3, 2},
        {"50 mm of travel", Measured({Zone(80, 200)}, {{20, 40, 60, 80, 100}}), "", "", res::err_tooshort, -1, -1},
        {"absurd measured speed", [] {
             TPredictionData d = Measured({Zone(80, 200)});
             d.Velo = 1e9f;
             return d;
         }(), "", "", res::err_novelo, -1, -1},
    };
    for (const Case &c : cases) {
        TRun r(c.measured);
        if (!c.speed.isEmpty())
            r.Speed(c.speed);
        if (!c.preset.isEmpty())
            r.Preset(1, c.preset);
        const TPredictionError e = r.Go();
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(e.Message, QString(c.message)) << c.what;
        EXPECT_EQ(e.Col, c.col) << c.what;
        EXPECT_EQ(e.Row, c.row) << c.what;
        EXPECT_EQ(e.Speed, c.message == QString(res::err_newvelo)) << c.what;
        EXPECT_TRUE(r.p.Curves.isEmpty()) << c.what;
    }
}

TEST_F(ProfilePredictionCalcTest, AcceptedEdges)
{
    // 6 samples are 60 mm of travel: 6 steps. A tenth of the speed is
    // exactly 100 times the duration. The lower cell of a two-temperature
    // zone is read too.
    TRun six(Measured({Zone(80, 200)}, {{20, 40, 60, 80, 100, 120}}));
    six.Go();
    ASSERT_TRUE(six.ok);
    EXPECT_EQ(six.p.NewSettings.SampleCount, 7);

    TRun slow(Measured({Zone(80, 200)}));
    slow.Speed("0.1").Go();
    ASSERT_TRUE(slow.ok);
    EXPECT_FLOAT_EQ(slow.p.NewSettings.SamplePeriod, 100);
    EXPECT_EQ(slow.p.Curves[0].Predicted.Values.size(), 900);

    TPredictionData m = Measured({Zone(80, 150, 250)});
    m.TempZoneType = 0;
    TRun lower(m);
    lower.Preset(0, "0", 5);
    const TPredictionError e = lower.Go();
    EXPECT_EQ(e.Message, QString(res::err_tempnotpositive));
    EXPECT_EQ(e.Col, 5);
    EXPECT_EQ(e.Row, 1);
}

TEST_F(ProfilePredictionCalcTest, EachCurveKeepsItsOwnChannel)
{
    // Channel 1 recorded too little to resample: it is left out, and the
    // curves that remain carry their own channel numbers.
    TPredictionData m = Measured({Zone(80, 200)}, {kRamp, kRamp, kRamp});
    m.Channels[0].Samples.resize(3);
    m.Channels[1].ChannelId = 7;
    m.Channels[2].ChannelId = 9;
    TRun r(m);
    r.Go();
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.p.Curves.size(), 2);
    EXPECT_EQ(r.p.Curves[0].ChannelId, 7);
    EXPECT_EQ(r.p.Curves[1].ChannelId, 9);
    EXPECT_EQ(r.p.NewSettings.Channels.size(), 3);
    EXPECT_EQ(r.p.NewSettings.Channels[2].ChannelId, 9);
}
