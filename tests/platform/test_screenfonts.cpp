// On the machine's own Chinese faces (WenQuanYi, made for Simplified
// Chinese), fontconfig already puts a simplified-Chinese face first: the
// windows' families keep the fallbacks they had. The other machines' faces
// are tried in tests/report/test_screen_faces.cpp.
#include "platform/qv_screenfonts.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>

namespace {

TEST(ScreenFonts, OnTheMachinesOwnFacesNothingChanges)
{
    qv::ForgetScreenFaces();
    const QStringList families = {QString::fromUtf8("新宋体"), QString::fromUtf8("宋体"), QStringLiteral("Helvetica"),
                                  QStringLiteral("Courier New")};
    QStringList latin;
    for (const QString &family : families)
        latin << QFontInfo(QFont(family)).family();
    qv::NoteScreenFamilies(families);
    EXPECT_FALSE(qv::ScreenFacesLookedFor());
    qv::PreferSimplifiedChineseOnScreen();
    EXPECT_TRUE(qv::ScreenFacesLookedFor());
    for (qsizetype i = 0; i < families.size(); ++i) {
        EXPECT_TRUE(qv::ScreenSubstitutesOf(families[i]).isEmpty()) << families[i].toStdString();
        EXPECT_TRUE(QFont::substitutes(families[i]).isEmpty()) << families[i].toStdString();
        EXPECT_EQ(QFontInfo(QFont(families[i])).family(), latin[i]);
    }
    qv::ForgetScreenFaces();
    EXPECT_FALSE(qv::ScreenFacesLookedFor());
}

} // namespace
