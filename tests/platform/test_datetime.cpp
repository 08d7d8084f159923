/*
 * Checks TDateTime, a day count from 1899-12-30 whose fraction is the time of day, through
 * encoding, decoding, fixed-form formatting and parsing, and the replaceable tick and clock
 * sources. Formatting rounds to whole milliseconds before splitting into fields, so a value just
 * short of midnight shows the next date.
 */
#include <gtest/gtest.h>

#include "platform/qv_datetime.h"

using namespace qv;

TEST(DateTime, FormatsAfterRoundingToMilliseconds)
{
    // The fraction 0.21258101852 times 86400 is 18367 seconds, which is 5*3600 + 6*60 + 7, so the
    // time reads 05:06:07.
    TDateTime t = 44259.21258101852;
    EXPECT_EQ(FormatDate(t), QStringLiteral("2021-03-04"));
    EXPECT_EQ(FormatTime(t), QStringLiteral("05:06:07"));
    EXPECT_EQ(FormatDate(t) + QLatin1Char(' ') + FormatTime(t), QStringLiteral("2021-03-04 05:06:07"));
    EXPECT_EQ(FormatFileStamp(t), QStringLiteral("20210304 050607"));
    EXPECT_EQ(FormatLogStamp(t), QStringLiteral("21-03-04 05:06:07"));
    // 23:59:59.9996 rounds into the next day, fields and all.
    TDateTime late = EncodeDateTime(2020, 12, 31) + (86400000 - 0.4) / 86400000.0;
    EXPECT_EQ(FormatDate(late), QStringLiteral("2021-01-01"));
    EXPECT_EQ(FormatTime(late), QStringLiteral("00:00:00"));
}

TEST(DateTime, EncodeDecodeAndEpoch)
{
    EXPECT_EQ(EncodeDateTime(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDateTime(2021, 3, 4), 44259.0);
    TDateTimeFields f = DecodeDateTime(EncodeDateTime(2024, 2, 29, 23, 59, 58, 999));
    EXPECT_EQ(f.year, 2024);
    EXPECT_EQ(f.month, 2);
    EXPECT_EQ(f.day, 29);
    EXPECT_EQ(f.second, 58);
    EXPECT_EQ(f.msec, 999);
    // Negative values: the day is the integer part, the time its fraction.
    EXPECT_EQ(FormatDate(-1.25), QStringLiteral("1899-12-29"));
    EXPECT_EQ(FormatTime(-1.25), QStringLiteral("06:00:00"));
    TDateTime r = 0;
    // 2023 has no February 29 and hour 24 is out of range; both fail rather than roll over.
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, r));
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, r));
}

TEST(DateTime, ParseFixedTexts)
{
    TDateTime d = 0, t = 0;
    EXPECT_TRUE(TryParseDate(u"2021-03-04", d));
    EXPECT_EQ(d, 44259.0);
    EXPECT_TRUE(TryParseTime(u"05:06:07", t));
    EXPECT_EQ(FormatTime(t), QStringLiteral("05:06:07"));
    // Dates must be exactly yyyy-mm-dd with a real day and nothing after it; times need two-digit
    // hh:mm:ss with hours below 24 and seconds below 60.
    for (const char16_t *bad : {u"2021-02-30", u"2021/03/04", u"21-3", u"", u"2021-03-04x"})
        EXPECT_FALSE(TryParseDate(QStringView(bad), d));
    for (const char16_t *bad : {u"24:00:00", u"5:6", u"05:06:60"})
        EXPECT_FALSE(TryParseTime(QStringView(bad), t));
}

TEST(DateTime, MillisecondsBetweenAndClockSeam)
{
    TDateTime a = EncodeDateTime(2021, 1, 1, 0, 0, 1);
    TDateTime b = EncodeDateTime(2021, 1, 1, 0, 0, 0);
    EXPECT_EQ(MilliSecondsBetween(a, b), 1000);
    // The difference is absolute, so the order of the arguments does not matter.
    EXPECT_EQ(MilliSecondsBetween(b, a), 1000);
    // The injected source is returned as is; 0xFFFFFFF0 is 16 ticks short of the 32-bit wrap.
    SetTickSource([] { return 0xFFFFFFF0u; });
    EXPECT_EQ(GetTickCount32(), 0xFFFFFFF0u);
    // An empty function restores the real clock, as the later Now() past the injected day shows.
    SetTickSource({});
    SetNowSource([] { return 44259.5; });
    EXPECT_EQ(Now(), 44259.5);
    SetNowSource({});
    EXPECT_GT(Now(), 44259.0);
}
