/*
 * Checks qv::Format, a printf-style formatter over a brace list of mixed arguments, for the
 * directives used in translated texts and for texts whose arguments do not match. Dot maps the
 * system locale's decimal separator back to a dot, since the float directives follow that locale.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/qv_format.h"

namespace {

QString Dot(QString s)
{
    const QString sep = QLocale::system().decimalPoint();
    return sep == QLatin1String(".") ? s : s.replace(sep, QLatin1String("."));
}

} // namespace

TEST(Format, PascalDirectives)
{
    using qv::Format;
    EXPECT_EQ(Dot(Format("%.1f-%.1fs", {6.0f, 8.25})), "6.0-8.3s");
    // A bare %f prints two decimals, not C's six.
    EXPECT_EQ(Dot(Format("%f", {12.5})), "12.50");
    // -120.5 rounds away from zero to -121, and %% is a literal percent.
    EXPECT_EQ(Dot(Format("%s [PWI = %.0f%%]", {"NG", -120.5})), "NG [PWI = -121%]");
    EXPECT_EQ(Format("T%d-T%d = %s", {3, 2, "1'5\""}), "T3-T2 = 1'5\"");
    // %.d with no digits after the dot prints the integer unchanged.
    EXPECT_EQ(Format("%.d'%d\"", {2, 5}), "2'5\"");
    EXPECT_EQ(Format("%.d\"", {0}), "0\"");
    EXPECT_EQ(Format("%.3d|%4d|%-4s|", {7, 42, "ab"}), "007|  42|ab  |");
    // A translation that does not match its arguments never fails.
    EXPECT_EQ(Format("%s and %s", {"one"}), "one and ");
    EXPECT_EQ(Format("%d%", {5}), "5%");
    // An unknown directive such as %x is copied and takes no argument, so the 5 goes to %d.
    EXPECT_EQ(Format("%x %d", {5}), "%x 5");
}
