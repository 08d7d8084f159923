/*
 * Checks the display-unit helpers. It covers converting stored values (Celsius, millimetres,
 * seconds) to and from the unit chosen in settings, speed conversion, unit names and pick lists,
 * temperature text, the model-name override, fonts per language and the default curve colours.
 * Tests using UnitsFixture read settings through a reader that returns the global g_units. So a
 * test switches the active unit by assigning a g_units field before the next conversion call.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "frame/hv_common_units.h"
#include "frame/qvul_i18n.h"
#include "platform/qv_resstr.h"

namespace {

// Settings that every fixture test sees; SetUp resets them to defaults.
THVDisplayUnits g_units;
THVDisplayUnits ReadTestUnits() { return g_units; }

// Installs a settings reader for the test and removes it afterwards.
struct UnitsFixture : ::testing::Test {
    // Resetting g_units before installing the reader keeps one test's unit choices from carrying
    // into the next.
    void SetUp() override
    {
        g_units = THVDisplayUnits{};
        SetDisplayUnitsReader(ReadTestUnits);
    }
    // Removing the reader leaves the plain TEST cases below running with no reader installed.
    void TearDown() override { SetDisplayUnitsReader(nullptr); }
};

} // namespace

TEST_F(UnitsFixture, TemperatureBothWays)
{
    // With default settings (index 0), temperatures pass through unchanged in both directions.
    EXPECT_FLOAT_EQ(ToDisplayTemp(100), 100);
    EXPECT_FLOAT_EQ(FromDisplayTemp(212), 212);
    g_units.TEMPUNIT = 1;
    EXPECT_FLOAT_EQ(ToDisplayTemp(100), 212);
    EXPECT_FLOAT_EQ(FromDisplayTemp(212), 100);
    EXPECT_FLOAT_EQ(ToDisplayTemp(-40), -40);
    EXPECT_EQ(TempUnitName(), QStringLiteral("°F"));
    g_units.TEMPUNIT = 7;   // unknown index: Celsius
    EXPECT_FLOAT_EQ(ToDisplayTemp(100), 100);
    EXPECT_EQ(TempUnitName(), QStringLiteral("°C"));
}

TEST_F(UnitsFixture, LengthAndTimeFactors)
{
    struct Case { int32_t unit; float mm; float shown; };
    // Each case gives a unit index, a value in millimetres and the shown value. For example, index
    // 3 gives 254 / 25.4 = 10 and index 4 gives 609.6 / 304.8 = 2, while indices 9 and -1 fall
    // back to millimetres.
    for (Case c : {Case{0, 254, 254}, Case{1, 254, 25.4f}, Case{2, 2540, 2.54f}, Case{3, 254, 10},
                   Case{4, 609.6f, 2}, Case{9, 254, 254}, Case{-1, 254, 254}}) {
        g_units.LENUNIT = c.unit;
        EXPECT_NEAR(ToDisplayLength(c.mm), c.shown, 1e-4) << c.unit;
        // The way back multiplies by up to 1000 (index 2), which magnifies float error in the
        // shown value, hence the looser 1e-3.
        EXPECT_NEAR(FromDisplayLength(c.shown), c.mm, 1e-3) << c.unit;
    }
    g_units.TIMEUNIT = 1;
    // Index 1 divides seconds by 60, so 90 s shows as 1.5.
    EXPECT_FLOAT_EQ(ToDisplayTime(90), 1.5f);
    EXPECT_FLOAT_EQ(FromDisplayTime(1.5f), 90);
    g_units.TIMEUNIT = 3;
    // Index 3 is out of range and leaves seconds unchanged.
    EXPECT_FLOAT_EQ(ToDisplayTime(90), 90);
}

TEST(Units, Speeds)
{
    // ConvertSpeed takes {length index, time index} and a value in that unit, and returns
    // millimetres per second: 60 cm/min = 600 mm / 60 s = 10.
    EXPECT_FLOAT_EQ(ConvertSpeed({1, 1}, 60), 10);      // 60 cm/min
    EXPECT_FLOAT_EQ(ConvertSpeed({3, 0}, 1), 25.4f);    // 1 inch/s
    EXPECT_FLOAT_EQ(ConvertSpeed({2, 5}, 1), 1000);     // unknown time index: per second
    // Both helpers take the unit index first: 1 foot is 304.8 mm, and 3 cm is 30 mm.
    EXPECT_FLOAT_EQ(LengthToMm(4, 1), 304.8f);
    EXPECT_FLOAT_EQ(UnitLengthToMm(1, 3), 30);
    EXPECT_EQ(SpeedUnitText({0, 1}), QStringLiteral("毫米/分"));
}

TEST(Units, NamesAndPickLists)
{
    EXPECT_EQ(LengthUnitPickList(), QStringLiteral("毫米,厘米,米,英寸,英尺"));
    EXPECT_EQ(TimeUnitPickList(), QStringLiteral("秒,分"));
    EXPECT_EQ(TempUnitPickList(), QStringLiteral("°C,°F"));
    EXPECT_EQ(PressureUnitName(), QStringLiteral("kPa"));
    // An override replaces the text for its key; ClearResOverrides removes it so that later tests
    // see the default names again.
    qv::SetResOverrides({{QStringLiteral("hv_common.unit_mm"), QStringLiteral("mm")}});
    EXPECT_EQ(LengthUnitNameOf(0), QStringLiteral("mm"));
    qv::ClearResOverrides();
}

TEST_F(UnitsFixture, TempTextAndModel)
{
    // The decimal separator is the system locale's (the suite also runs under de_DE).
    const QString sep = QLocale::system().decimalPoint();
    // One decimal is kept: 25.25 shows as 25.3, -12.35 as -12.4, and 1000 °C converts to 1832.0
    // °F.
    EXPECT_EQ(FormatTempText(25.25f), QStringLiteral("25%1").arg(sep) + QStringLiteral("3 °C"));
    EXPECT_EQ(FormatTempText(-12.35f), QStringLiteral("-12%1").arg(sep) + QStringLiteral("4 °C"));
    g_units.TEMPUNIT = 1;
    EXPECT_EQ(FormatTempText(1000), QStringLiteral("1832%1").arg(sep) + QStringLiteral("0 °F"));
    // DeviceModelText returns the given default until the settings hold their own MODEL.
    EXPECT_EQ(DeviceModelText(QStringLiteral("HV-8")), QStringLiteral("HV-8"));
    g_units.MODEL = QStringLiteral("Mine");
    EXPECT_EQ(DeviceModelText(QStringLiteral("HV-8")), QStringLiteral("Mine"));
}

TEST(Units, FontsByLanguage)
{
    struct Case { int32_t lcid; const char *ui; TPRFontName report; };
    for (Case c : {Case{1033, "Helvetica", fnArial}, Case{1066, "Arial", fnArial},
                   Case{2052, "新宋体", fnSimSun}, Case{1028, "新宋体", fnSimSun}}) {
        SetCurrentLCID(c.lcid);
        EXPECT_EQ(UiFontName(), QString::fromUtf8(c.ui)) << c.lcid;
        EXPECT_EQ(UiReportFont(), c.report) << c.lcid;
    }
    // Sets the language back so that the value this test changed does not carry into later tests.
    SetCurrentLCID(2052);
}

TEST(Units, CurveColourRing)
{
    // Colour indices wrap around a ring of 16: index 16 gives entry 0, and index 31 gives entry
    // 15.
    EXPECT_EQ(DefaultCurveColor(16), DefaultCurveColors[0]);
    EXPECT_EQ(DefaultCurveColor(0), RGBToColor(255, 0, 0));
    EXPECT_EQ(DefaultCurveColor(14), RGBToColor(166, 202, 240));
    EXPECT_EQ(DefaultCurveColor(31), RGBToColor(192, 192, 192));
}
