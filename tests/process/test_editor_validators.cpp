// The editor's validators as functions of text and display units.
#include <gtest/gtest.h>

#include "process/hv_projecteditor_validators.h"

using namespace pe;

namespace {

// Typed gives an input with no held value, so every reader parses the text exactly as typed.
TFieldInput Typed(const char *text) { return {QString::fromUtf8(text), std::nullopt}; }

// One temperature case: the typed text, the display unit (0 for °C, 1 for °F), whether it should
// pass, the expected value in °C, and the expected message.
struct TTempCase {
    const char *text;
    int unit;
    bool ok;
    float value;
    const char *message;
};

} // namespace

TEST(EditorValidators, TemperaturesInBothUnits)
{
    // Cases check the range -40..1370 °C at both edges. In °F the top is 2498, which reads back as
    // 1370 °C, and 212 reads as 100. A comma decimal and empty text are rejected; surrounding
    // spaces are accepted.
    const TTempCase cases[] = {
        {"1370", 0, true, 1370.0f, ""},
        {"-40", 0, true, -40.0f, ""},
        {"1370.1", 0, false, 0, "温度数值超出范围（有效区间 -40.0 ~ 1370.0 °C）。"},
        {"-40.1", 0, false, 0, "温度数值超出范围（有效区间 -40.0 ~ 1370.0 °C）。"},
        {"2498", 1, true, 1370.0f, ""},
        {"212", 1, true, 100.0f, ""},
        {"2498.1", 1, false, 0, "温度数值超出范围（有效区间 -40.0 ~ 2498.0 °F）。"},
        {"abc", 0, false, 0, "请输入有效的温度数字。"},
        {"", 0, false, 0, "请输入有效的温度数字。"},
        {"1,5", 0, false, 0, "请输入有效的温度数字。"},
        {" 245 ", 0, true, 245.0f, ""},
    };
    for (const TTempCase &c : cases) {
        SCOPED_TRACE(c.text);
        const TReadResult r = ReadTemp(Typed(c.text), c.unit);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        // The value is checked only for cases that pass.
        if (c.ok) {
            EXPECT_FLOAT_EQ(r.value, c.value);
        }
    }
    // ReadOptionalTemp treats empty text as a valid tag, but any number it is given is still
    // range-checked, so 2000 °C fails.
    const TReadResult tag = ReadOptionalTemp(Typed(""), 0);
    EXPECT_TRUE(tag.ok && tag.tag);
    EXPECT_FALSE(ReadOptionalTemp(Typed("2000"), 0).ok);
}

TEST(EditorValidators, TimesSlopesAndWidths)
{
    // Time unit 1 is minutes, stored as seconds: "2" reads as 120.
    EXPECT_FLOAT_EQ(ReadTime(Typed("2"), 1).value, 120.0f);
    EXPECT_EQ(ReadTime(Typed("0"), 0).message, QString::fromUtf8("时间数值应当大于0。"));
    EXPECT_EQ(ReadTime(Typed("x"), 0).message, QString::fromUtf8("请输入有效的时间数字。"));
    EXPECT_EQ(ReadNonNegativeSlope(Typed("-1")).message, QString::fromUtf8("斜率数值应当大于等于0。"));
    EXPECT_EQ(ReadNonPositiveSlope(Typed("0.5")).message, QString::fromUtf8("斜率数值应当小于等于0。"));
    // Zero passes the non-positive slope check, so its bound includes 0.
    EXPECT_TRUE(ReadNonPositiveSlope(Typed("0")).ok);
    EXPECT_EQ(ReadSlopePeriod(Typed("0")).message, QString::fromUtf8("斜率计算周期应当大于0。"));
    EXPECT_EQ(ReadSlopePeriod(Typed("?")).message, QString::fromUtf8("斜率计算周期应当大于0。"));
    // Checked as the file stores it: a single that is still above 0, and one that is not.
    EXPECT_TRUE(ReadSlopePeriod(Typed("1e-40")).ok);
    EXPECT_FALSE(ReadSlopePeriod(Typed("1e-46")).ok);
    // Widths take no sign check, so a negative value passes.
    EXPECT_FLOAT_EQ(ReadWidth(Typed("-2.5"), 0).value, -2.5f);
    EXPECT_FLOAT_EQ(ReadWidth(Typed("2"), 1).value, 20.0f);   // cm typed, mm stored
    EXPECT_EQ(ReadWidth(Typed("w"), 0).message, QString::fromUtf8("请输入有效的宽度数字。"));
    // The message appears for (150, 200), so the first argument is treated as the upper limit;
    // CheckTimeRange(10, 10) shows that equal limits fail as well.
    EXPECT_EQ(CheckTempRange(150, 200), QString::fromUtf8("温度上限应该大于温度下限。"));
    // A tagged first value skips the range check entirely.
    EXPECT_TRUE(CheckTempRangeUnlessTag(0, true, 200, false).isEmpty());
    EXPECT_EQ(CheckTimeRange(10, 10), QString::fromUtf8("时间上限应该大于时间下限。"));
    EXPECT_EQ(CheckSlopeRange(1, 2), QString::fromUtf8("斜率上限应该大于斜率下限。"));
}

TEST(EditorValidators, UnchangedTextKeepsTheValueItWasFilledFrom)
{
    // 150 s shown without decimals in minutes reads "3"; unchanged it stays 150 s.
    const THeldValue held = HeldTime(150, 1, 0);
    // 150 s is 2.5 min, and with no decimals it shows as "3".
    EXPECT_EQ(held.text, QStringLiteral("3"));
    // Unchanged text gives back the held 150 s, not 180 s from re-reading "3".
    EXPECT_FLOAT_EQ(ReadTime({held.text, held}, 1).value, 150.0f);
    // An edit is read as typed.
    EXPECT_FLOAT_EQ(ReadTime({QStringLiteral("2"), held}, 1).value, 120.0f);
    // A held temperature is still range-checked in °C.
    const THeldValue hot = HeldTemp(1500, 0, 1);
    // A held value is still range-checked; 1500 °C is above the 1370 limit.
    EXPECT_FALSE(ReadTemp({hot.text, hot}, 0).ok);
    // 0.1 °C steps survive a round trip through °F text.
    const THeldValue f = HeldTemp(100.04f, 1, 1);
    // 100.04 °C shown in °F with one decimal reads back exactly because the text still matches the
    // held value.
    EXPECT_FLOAT_EQ(ReadTemp({f.text, f}, 1).value, 100.04f);
}

TEST(EditorValidators, Counts)
{
    // Starting from -7 shows that a failed read leaves the output untouched.
    int n = -7;
    EXPECT_EQ(ReadChannelCount(QStringLiteral("300"), n), TCountCheck::kOutOfRange);
    EXPECT_EQ(ChannelCountMessage(TCountCheck::kOutOfRange), QString::fromUtf8("通道数量超出范围。"));
    EXPECT_EQ(ReadChannelCount(QStringLiteral("0"), n), TCountCheck::kOutOfRange);
    EXPECT_EQ(ReadChannelCount(QStringLiteral("4x"), n), TCountCheck::kNotNumber);
    EXPECT_EQ(ChannelCountMessage(TCountCheck::kNotNumber), QString::fromUtf8("请输入有效的通道数量。"));
    EXPECT_EQ(n, -7);
    // 256 is accepted; together with 0 and 300 failing, this bounds the channel count.
    EXPECT_EQ(ReadChannelCount(QStringLiteral("256"), n), TCountCheck::kOk);
    EXPECT_EQ(n, 256);

    // Zone counts must be whole numbers from 0 to 99; every rejected text leaves z as it was.
    for (const char *bad : {"-1", "abc", "1000000", "100", "", "2.5"}) {
        int z = 5;
        EXPECT_FALSE(ReadZoneCount(QString::fromLatin1(bad), z)) << bad;
        EXPECT_EQ(z, 5);
    }
    int z = -1;
    EXPECT_TRUE(ReadZoneCount(QStringLiteral("0"), z));
    EXPECT_EQ(z, 0);
    EXPECT_TRUE(ReadZoneCount(QStringLiteral("99"), z));
    EXPECT_EQ(z, 99);
}

TEST(EditorValidators, FillFormatTakesArgumentsInTurn)
{
    EXPECT_EQ(FillFormat(QStringLiteral("序号,温度(%s),时间(%s),"), {QStringLiteral("°C"), QStringLiteral("分")}),
              QString::fromUtf8("序号,温度(°C),时间(分),"));
    // Placeholders are filled in order whatever their conversion letter, and one left without an
    // argument becomes empty.
    EXPECT_EQ(FillFormat(QStringLiteral("a %.1f b %d c"), {QStringLiteral("1.0")}), QStringLiteral("a 1.0 b  c"));
}
