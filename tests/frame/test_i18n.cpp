/*
 * Tests the locale helpers: mapping between locale ids, language codes and English names, listing
 * the catalogues in a languages folder, and switching language so that resource strings and Qt's
 * own texts change. Each test works in a fresh temporary program folder with an empty languages
 * subfolder and starts from 0x0804, which the first test maps to zh_CN. TearDown clears the
 * program folder, the resource overrides and the Qt translations, and returns to 0x0804, because
 * all of these are process-wide and would otherwise leak into later tests.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include "frame/qvul_i18n.h"
#include "platform/qv_progfolder.h"
#include "platform/qv_resstr.h"

namespace {

// A resource string whose built-in text is Chinese; the default catalogue body translates it to
// Demo under the same context and id.
constexpr qv::TResString kText{"tfdemo.caption", "演示"};

class I18nTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkdir("languages");
        qv::SetProgramFolder(dir.path());
        SetCurrentLCID(0x0804);
    }
    void TearDown() override
    {
        qv::SetProgramFolder(QString());
        qv::ClearResOverrides();
        qv::ApplyQtTranslations(QString());
        SetCurrentLCID(0x0804);
    }
    // Writes a catalogue under the name CatalogueFileName gives for the code; the default body
    // translates kText, so a test can see whether the catalogue was applied.
    void AddCatalogue(const QString &code, const QByteArray &body = "msgctxt \"tfdemo.caption\"\nmsgid \"演示\"\nmsgstr \"Demo\"\n")
    {
        QFile f(dir.filePath("languages/" + qv::CatalogueFileName(code)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(I18nTest, CodesAndNamesOfTheFourLocales)
{
    struct Case { TLCID lcid; const char *underscore; const char *dash; };
    for (Case c : {Case{0x0804, "zh_CN", "zh-CN"}, Case{0x0404, "zh_TW", "zh-TW"},
                   Case{0x0409, "en_US", "en-US"}, Case{0x042A, "vi_VN", "vi-VN"}}) {
        QString code, name;
        EXPECT_TRUE(LCIDToLangCode(c.lcid, code));
        EXPECT_EQ(code, c.underscore);
        EXPECT_TRUE(LCIDToLangCode(c.lcid, code, QLatin1Char('-')));
        EXPECT_EQ(code, c.dash);
        EXPECT_TRUE(LCIDToEnglishName(c.lcid, name));
        TLCID back = 0;
        EXPECT_TRUE(EnglishNameToLCID(name, back));
        EXPECT_EQ(back, c.lcid) << name.toStdString();
    }
    // Preset to a non-empty value so that the test can see a failed lookup clear the output.
    QString code = "x";
    EXPECT_FALSE(LCIDToLangCode(0x0407, code));
    EXPECT_TRUE(code.isEmpty());
    // FindLangCode fails when the id is missing from the list it is given, which here holds only
    // 0x0804.
    EXPECT_FALSE(FindLangCode(0x0409, code, {0x0804}));
}

TEST_F(I18nTest, EnglishNamesMatchWithoutLetterCase)
{
    QString english;
    ASSERT_TRUE(LCIDToEnglishName(0x0409, english));
    // Starts non-zero so that the failed lookup below can be seen resetting it to 0.
    TLCID lcid = 1;
    EXPECT_TRUE(EnglishNameToLCID(english.toLower(), lcid));
    EXPECT_EQ(lcid, 0x0409);
    EXPECT_FALSE(EnglishNameToLCID("简体中文", lcid));
    EXPECT_EQ(lcid, 0);
    EXPECT_FALSE(EnglishNameToLCID(QString::fromUtf8("Engli\u017Fh"), lcid));   // only ASCII letters fold
    EXPECT_FALSE(EnglishNameToLCID(english, lcid, {0x0804, 0x042A}));   // not in the given list
}

TEST_F(I18nTest, ListLanguagesNamesOnlyCataloguesPresent)
{
    QStringList names;
    // An empty folder and a folder that does not exist both give false.
    EXPECT_FALSE(ListLanguages("languages", names));
    EXPECT_FALSE(ListLanguages("missing", names));
    AddCatalogue("en_US");
    AddCatalogue("de_DE");   // not a supported locale
    // Only files named as CatalogueFileName gives count, so this vi_VN file is skipped even though
    // vi_VN is supported.
    QFile(dir.filePath("languages/other.vi_VN.po")).open(QIODevice::WriteOnly);   // another program's
    EXPECT_TRUE(ListLanguages("languages", names));
    QString english;
    LCIDToEnglishName(0x0409, english);
    // Only en_US is listed, and it is listed by its English name, not by its code.
    EXPECT_EQ(names, QStringList{english});
    EXPECT_TRUE(ListLanguages(dir.filePath("languages"), names));   // absolute folder
    EXPECT_EQ(names.size(), 1);
}

TEST_F(I18nTest, SetLanguageAppliesOnlySupportedLocales)
{
    AddCatalogue("en_US");
    // 0x0407 is not one of the four supported ids, so the call fails and leaves both the language
    // and the texts unchanged.
    EXPECT_FALSE(SetLanguage(0x0407, "languages"));
    EXPECT_EQ(GetCurrentLCID(), 0x0804);
    EXPECT_EQ(kText.Str(), "演示");

    EXPECT_TRUE(SetLanguage(0x0409, "languages"));
    EXPECT_EQ(GetCurrentLCID(), 0x0409);
    EXPECT_EQ(CurrentLCID(), 0x0409);
    EXPECT_EQ(kText.Str(), "Demo");

    // Simplified Chinese has no catalogue: the built-in texts return.
    EXPECT_TRUE(SetLanguage(0x0804, "languages"));
    EXPECT_EQ(kText.Str(), "演示");
}

TEST_F(I18nTest, QtsOwnTextsFollowTheLanguageWithEnglishAsFallback)
{
    QMessageBox open(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
    open.show();   // a box already on screen follows the change too
    struct Case {
        TLCID lcid;
        const char *yes, *no, *lookIn;
    };
    const Case cases[] = {
        {0x0804, "是(&Y)", "否(&N)", "查找范围："},
        {0x0409, "&Yes", "&No", "Look in:"},
        {0x0404, "是(&Y)", "否(&N)", "尋找於："},
        {0x042A, "&Yes", "&No", "Look in:"},   // Qt has no Vietnamese catalogue
    };
    for (const Case &c : cases) {
        // The languages folder holds no catalogue of this program's own, yet each switch succeeds
        // and changes Qt's texts.
        ASSERT_TRUE(SetLanguage(c.lcid, "languages"));
        QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8(c.yes)) << c.lcid;
        EXPECT_EQ(box.button(QMessageBox::No)->text(), QString::fromUtf8(c.no)) << c.lcid;
        EXPECT_EQ(open.button(QMessageBox::Yes)->text(), QString::fromUtf8(c.yes)) << c.lcid;
        // Looks up a Qt translation directly by its context, to check a catalogue beyond the one
        // QMessageBox uses.
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8(c.lookIn)) << c.lcid;
    }
}
