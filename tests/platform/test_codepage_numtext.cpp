/*
 * Checks the code-page conversions against the system iconv tool, and the strict number formatting
 * and parsing helpers. ToAnsi is compared byte for byte with iconv's UTF-8 to GBK output, and then
 * read back with FromAnsi. The number tests run tables of inputs through FormatFixed and the
 * TryParse functions, printing each failing input.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include <cmath>

#include "platform/qv_codepage.h"
#include "platform/qv_numtext.h"

using namespace qv;

TEST(CodePage, GbkMatchesIconvAndRoundTrips)
{
    QString text = QStringLiteral("公司 ABC");
    QByteArray bytes = ToAnsi(text);
    QProcess iconv;
    // iconv must be on the PATH; the text goes in as UTF-8 on stdin and GBK comes back on stdout.
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QStringLiteral("GBK")});
    ASSERT_TRUE(iconv.waitForStarted());
    iconv.write(text.toUtf8());
    // Closing the write channel ends iconv's input; without it iconv keeps waiting and
    // waitForFinished times out.
    iconv.closeWriteChannel();
    ASSERT_TRUE(iconv.waitForFinished());
    EXPECT_EQ(bytes, iconv.readAllStandardOutput());
    EXPECT_EQ(FromAnsi(bytes), text);
}

TEST(CodePage, UnrepresentableAndInvalid)
{
    // A character GBK cannot hold becomes "?"; broken bytes read as U+FFFD.
    EXPECT_EQ(ToAnsi(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));
    // "\xFF" and "b" are separate literals so the hex escape does not swallow the b.
    EXPECT_EQ(FromAnsi(QByteArray("a\xFF" "b")), QStringLiteral("a\uFFFDb"));
    // A lone byte at the end with nothing after it still reads as a single U+FFFD.
    EXPECT_EQ(FromAnsi(QByteArray("x\xB9")), QStringLiteral("x\uFFFD"));
    EXPECT_EQ(ToCodePage(QStringLiteral("é€"), CP_LATIN1), QByteArray("\xE9\x80"));
    // Code pages other than GBK are chosen by constant; here Big5 is only checked for a round
    // trip.
    EXPECT_EQ(FromCodePage(ToCodePage(QStringLiteral("公司"), CP_BIG5), CP_BIG5), QStringLiteral("公司"));
}

TEST(NumText, FixedFormatting)
{
    // 0.125 is exact in binary and rounds away from zero to 0.13, while 2.675 is stored just below
    // itself and prints 2.67; -0.001 prints 0.00 with no minus sign.
    struct Case { double v; int d; const char *text; } cases[] = {
        {1.5, 2, "1.50"}, {0.125, 2, "0.13"}, {-0.125, 2, "-0.13"}, {2.675, 2, "2.67"},
        {-0.001, 2, "0.00"}, {99.95, 1, "100.0"}, {1234567.0, 0, "1234567"}, {0.5, 0, "1"},
        {-40, 1, "-40.0"}, {1e-7, 3, "0.000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFixed(c.v, c.d), QString::fromLatin1(c.text)) << c.v;
}

TEST(NumText, StrictParsers)
{
    double d = 0;
    EXPECT_TRUE(TryParseDouble(u"1.5", d));
    EXPECT_DOUBLE_EQ(d, 1.5);
    // Only a plain decimal with an optional sign and exponent passes: no comma, surrounding
    // spaces, inf, nan, hex, bare sign or point, or value beyond double range such as 1e400.
    for (const char16_t *bad : {u"1,5", u"", u" 1", u"1 ", u"inf", u"nan", u"0x10", u"1e", u"-", u".", u"1.5.2", u"1e400"})
        EXPECT_FALSE(TryParseDouble(QStringView(bad), d)) << QString::fromUtf16(bad).toStdString();
    for (const char16_t *good : {u"+2", u"-3.25", u".5", u"5.", u"1e3", u"-1.5E-2"})
        EXPECT_TRUE(TryParseDouble(QStringView(good), d)) << QString::fromUtf16(good).toStdString();

    int32_t i = 0;
    EXPECT_TRUE(TryParseInt(u"-42", i));
    EXPECT_EQ(i, -42);
    EXPECT_TRUE(TryParseInt(u"+7", i));
    EXPECT_EQ(i, 7);
    // 2147483648 is one past INT32_MAX, so an overflowing value is rejected.
    for (const char16_t *bad : {u"1e3", u"1.0", u"", u"+-1", u"2147483648", u"12a", u"--1"})
        EXPECT_FALSE(TryParseInt(QStringView(bad), i)) << QString::fromUtf16(bad).toStdString();

    float f = 0;
    // 1e39 fits a double but exceeds float's largest value, about 3.4e38.
    EXPECT_FALSE(TryParseSingle(u"1e39", f));
    EXPECT_TRUE(TryParseSingle(u"-40", f));
    EXPECT_EQ(f, -40.0f);
}
