/*
 * Tests the settings loader and saver on an ini file in a temporary folder, with the global file
 * and folder paths redirected there before each test. The checks cover defaults when the file is
 * missing and a hand-written file with mixed case, out-of-range values, gaps in list keys,
 * comments, a foreign section and text in the ANSI codepage. They also cover a save that must keep
 * every line it does not own and append only new sections, paths equal to the defaults saved as
 * empty values, and a save and reload of every written key with non-default values.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <vector>

#include "frame/hv_common_settings.h"
#include "platform/qv_codepage.h"
#include "test_util.h"

using testutil::ReadFile;
using testutil::WriteFile;

namespace {



// The lines the saver does not own, in file order.
QList<QByteArray> ForeignLines(const QByteArray &file)
{
    // Section/key pairs the saver writes, upper case, as "SECTION/KEY".
    static const QSet<QByteArray> written = {
        "COMM/PORT", "COMM/AUTOSELFIRST", "PARAM/LENUNIT", "PARAM/TEMPUNIT", "PARAM/TIMEUNIT",
        "MISC/LANG", "MISC/TEMPAREALINECOLOR", "MISC/SHOWTEMPAREALINE", "MISC/DATAROOTPATH",
        "MISC/LASTHISDATAPATH", "OVENPRESET/SHOWSYSTEMOVENPRESET", "OVENPRESET/SHOWCUSTOMOVENPRESET"};
    // Sections whose keys are all list entries, dropped whole so renumbering them does not count
    // as a change; their header lines are still kept.
    static const QSet<QByteArray> lists = {"LASTCOMPANYNAMES", "LASTLINENAMES", "LASTOVENNAMES",
                                           "LASTOPERNAMES"};
    QList<QByteArray> out;
    QByteArray section;
    // Splitting on '\n' keeps each line's '\r', so CRLF files compare byte for byte.
    for (const QByteArray &raw : file.split('\n')) {
        QByteArray t = raw.trimmed();
        if (t.startsWith('[')) {
            // Drops the first and last characters of the trimmed header; names are upper-cased, so
            // "[param]" and "[PARAM]" match.
            section = t.mid(1, t.size() - 2).toUpper();
        } else if (!t.startsWith(';') && !t.startsWith('#') && t.indexOf('=') > 0) {
            QByteArray key = t.left(t.indexOf('=')).trimmed().toUpper();
            if (lists.contains(section) || written.contains(section + '/' + key))
                continue;
        }
        out.append(raw);
    }
    return out;
}

// Each test gets its own temporary folder, and SetUp points the global settings file and data
// folders into it before any load or save.
class SettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        SysCfgFileName = dir.filePath("hvprofiler.ini");
        DefaultDataRootPath = dir.path() + "/";
        DataPath = DefaultDataRootPath + "data/";
    }
};

// Non-ASCII text, written through qv::ToAnsi, so the loader must decode the file's codepage to get
// the same strings back.
const QString kTrad = QString::fromUtf8("繁體中文");
const QString kModel = QString::fromUtf8("炉温仪 X1");

// Mixes lines the loader must read (lower-case section and key, values out of range, list keys 0,
// 2 and 10, a quoted value with spaces) with lines only the saver must keep (comments, the
// [VENDOR] section with an inline comment, MODEL and SAVENAMECOUNT).
QByteArray HandWrittenFile()
{
    return "; profiler settings\r\n"
           "[COMM]\r\n"
           "PORT=/dev/ttyUSB0\r\n"
           "AUTOSELFIRST=0\r\n"
           "\r\n"
           "# vendor data\r\n"
           "[VENDOR]\r\n"
           "Key = Value ; keep me\r\n"
           "\r\n"
           "[param]\r\n"
           "lenunit=7\r\n"
           "TEMPUNIT=1\r\n"
           "TIMEUNIT=-1\r\n"
           "\r\n"
           "[MISC]\r\n"
           "Lang=" + qv::ToAnsi(kTrad) + "\r\n"
           "MODEL=" + qv::ToAnsi(kModel) + "\r\n"
           "SAVENAMECOUNT=2\r\n"
           "TEMPAREALINECOLOR=255\r\n"
           "\r\n"
           "[LASTCOMPANYNAMES]\r\n"
           "; most recent first\r\n"
           "0=Alpha, Inc.\r\n"
           "2=  \"Beta\"  \r\n"
           "10=Gamma\r\n"
           "\r\n"
           "[OVENPRESET]\r\n"
           "SHOWSYSTEMOVENPRESET=0\r\n";
}

} // namespace

// LoadSysCfg reports the missing file with false but still leaves the defaults in SysCfg.
TEST_F(SettingsTest, MissingFileGivesDefaults)
{
    EXPECT_FALSE(LoadSysCfg());
    EXPECT_EQ(SysCfg.LANG, QString::fromUtf8("简体中文"));
    EXPECT_TRUE(SysCfg.AUTOSELFIRST);
    EXPECT_EQ(SysCfg.SAVENAMECOUNT, 8);
    EXPECT_TRUE(SysCfg.SHOWSYSTEMOVENPRESET);
}

// Out-of-range LENUNIT 7 and TIMEUNIT -1 fall back to 0. The list keys 0, 2 and 10 are read in
// order with surrounding spaces trimmed and quotes kept, and SAVENAMECOUNT=2 stops the list before
// "Gamma". SHOWCUSTOMOVENPRESET is absent and keeps its default.
TEST_F(SettingsTest, HandWrittenFileLoads)
{
    WriteFile(SysCfgFileName, HandWrittenFile());
    ASSERT_TRUE(LoadSysCfg());
    EXPECT_EQ(SysCfg.PORT, "/dev/ttyUSB0");
    EXPECT_FALSE(SysCfg.AUTOSELFIRST);
    EXPECT_EQ(SysCfg.LENUNIT, 0);    // 7 is out of range
    EXPECT_EQ(SysCfg.TEMPUNIT, 1);
    EXPECT_EQ(SysCfg.TIMEUNIT, 0);
    EXPECT_EQ(SysCfg.LANG, kTrad);
    EXPECT_EQ(SysCfg.MODEL, kModel);
    EXPECT_EQ(SysCfg.SAVENAMECOUNT, 2);
    EXPECT_EQ(SysCfg.TEMPAREALINECOLOR, 255u);
    EXPECT_EQ(SysCfg.LASTCOMPANYNAMES, QStringList({"Alpha, Inc.", "\"Beta\""}));
    EXPECT_FALSE(SysCfg.SHOWSYSTEMOVENPRESET);
    EXPECT_TRUE(SysCfg.SHOWCUSTOMOVENPRESET);
}

// With SAVENAMECOUNT 2, only the first two company slots are written: "New" as key 0 and the blank
// one not at all, so "Alpha, Inc." never reaches the file. The operator list has no section yet,
// so one is appended after a blank line.
TEST_F(SettingsTest, SaveKeepsEveryForeignLine)
{
    const QByteArray before = HandWrittenFile();
    WriteFile(SysCfgFileName, before);
    ASSERT_TRUE(LoadSysCfg());
    SysCfg.LENUNIT = 4;
    SysCfg.LANG = "English";
    SysCfg.LASTCOMPANYNAMES = QStringList({"New", " ", "Alpha, Inc.", "Beta"});
    SysCfg.LASTOPERNAMES = QStringList({QString::fromUtf8("张三")});
    ASSERT_TRUE(SaveSysCfg());
    const QByteArray after = ReadFile(SysCfgFileName);
    // Foreign lines unchanged and in place; only the new section is appended.
    QList<QByteArray> kept = ForeignLines(before);
    kept.removeLast();   // the empty rest after the final line end
    EXPECT_EQ(ForeignLines(after), kept + QList<QByteArray>({"\r", "[LASTOPERNAMES]\r", ""}));
    // MODEL and SAVENAMECOUNT are not written by the saver, so they must survive as read;
    // SHOWTEMPAREALINE was absent and is now added.
    EXPECT_TRUE(after.contains("\r\nMODEL=" + qv::ToAnsi(kModel) + "\r\n"));
    EXPECT_TRUE(after.contains("\r\nSAVENAMECOUNT=2\r\n"));
    EXPECT_TRUE(after.contains("\r\nSHOWTEMPAREALINE=0\r\n"));
    // At most two entries; the blank one leaves a gap in the keys.
    EXPECT_TRUE(after.contains("\r\n0=New\r\n"));
    EXPECT_FALSE(after.contains("\r\n1="));
    EXPECT_FALSE(after.contains("Alpha"));

    // Reloading shows the saved values win and the gap at key 1 leaves a one-entry list.
    ASSERT_TRUE(LoadSysCfg());
    EXPECT_EQ(SysCfg.LENUNIT, 4);
    EXPECT_EQ(SysCfg.LANG, "English");
    EXPECT_EQ(SysCfg.LASTCOMPANYNAMES, QStringList({"New"}));
    EXPECT_EQ(SysCfg.LASTOPERNAMES, QStringList({QString::fromUtf8("张三")}));
    EXPECT_EQ(SysCfg.MODEL, kModel);
}

// SAVENAMECOUNT 0 falls back to 8, a blank root stays empty, the recent path is trimmed and gets a
// trailing slash, and list keys 0, 2, 5 are read as three entries. Paths equal to the defaults are
// saved as empty values, another path as given, and the file's bare LF line ends are expected in
// the saved lines.
TEST_F(SettingsTest, FoldersFollowTheProgram)
{
    WriteFile(SysCfgFileName, "[MISC]\nSAVENAMECOUNT=0\nDATAROOTPATH=   \nLASTHISDATAPATH= /x/y \n"
                              "[LASTLINENAMES]\n0=a\n2=b\n5=c\n");
    ASSERT_TRUE(LoadSysCfg());
    EXPECT_EQ(SysCfg.SAVENAMECOUNT, 8);
    EXPECT_EQ(SysCfg.DATAROOTPATH, "");
    EXPECT_EQ(SysCfg.LASTHISDATAPATH, "/x/y/");
    EXPECT_EQ(SysCfg.LASTLINENAMES, QStringList({"a", "b", "c"}));
    SysCfg.DATAROOTPATH = DefaultDataRootPath;
    SysCfg.LASTHISDATAPATH = DataPath;
    ASSERT_TRUE(SaveSysCfg());
    const QByteArray after = ReadFile(SysCfgFileName);
    EXPECT_TRUE(after.contains("\nDATAROOTPATH=\n"));
    EXPECT_TRUE(after.contains("\nLASTHISDATAPATH=\n"));
    SysCfg.DATAROOTPATH = "/srv/hv/";
    ASSERT_TRUE(SaveSysCfg());
    EXPECT_TRUE(ReadFile(SysCfgFileName).contains("\nDATAROOTPATH=/srv/hv/\n"));
}

// Each key gets a value that differs from its default, so a key lost by either the save or the
// load leaves the default and fails its own check.
TEST_F(SettingsTest, EverySavedKeyComesBackFromASaveAndAReload)
{
    using TGet = std::function<QVariant(const THVSysCfg &)>;
    const std::vector<std::pair<const char *, TGet>> keys = {
        {"PORT", [](const THVSysCfg &c) { return QVariant(c.PORT); }},
        {"AUTOSELFIRST", [](const THVSysCfg &c) { return QVariant(c.AUTOSELFIRST); }},
        {"LENUNIT", [](const THVSysCfg &c) { return QVariant(c.LENUNIT); }},
        {"TEMPUNIT", [](const THVSysCfg &c) { return QVariant(c.TEMPUNIT); }},
        {"TIMEUNIT", [](const THVSysCfg &c) { return QVariant(c.TIMEUNIT); }},
        {"LANG", [](const THVSysCfg &c) { return QVariant(c.LANG); }},
        {"TEMPAREALINECOLOR", [](const THVSysCfg &c) { return QVariant(c.TEMPAREALINECOLOR); }},
        {"SHOWTEMPAREALINE", [](const THVSysCfg &c) { return QVariant(c.SHOWTEMPAREALINE); }},
        {"DATAROOTPATH", [](const THVSysCfg &c) { return QVariant(c.DATAROOTPATH); }},
        {"LASTHISDATAPATH", [](const THVSysCfg &c) { return QVariant(c.LASTHISDATAPATH); }},
        {"LASTCOMPANYNAMES", [](const THVSysCfg &c) { return QVariant(c.LASTCOMPANYNAMES); }},
        {"LASTLINENAMES", [](const THVSysCfg &c) { return QVariant(c.LASTLINENAMES); }},
        {"LASTOVENNAMES", [](const THVSysCfg &c) { return QVariant(c.LASTOVENNAMES); }},
        {"LASTOPERNAMES", [](const THVSysCfg &c) { return QVariant(c.LASTOPERNAMES); }},
        {"SHOWSYSTEMOVENPRESET", [](const THVSysCfg &c) { return QVariant(c.SHOWSYSTEMOVENPRESET); }},
        {"SHOWCUSTOMOVENPRESET", [](const THVSysCfg &c) { return QVariant(c.SHOWCUSTOMOVENPRESET); }},
    };
    // No file exists yet, so SysCfg holds the pure defaults that the comparison needs.
    ASSERT_FALSE(LoadSysCfg());
    const THVSysCfg defaults = SysCfg;
    THVSysCfg wanted = defaults;
    wanted.PORT = "/dev/ttyACM1";
    wanted.AUTOSELFIRST = false;
    wanted.LENUNIT = 3;
    wanted.TEMPUNIT = 1;
    wanted.TIMEUNIT = 1;
    wanted.LANG = "English";
    wanted.TEMPAREALINECOLOR = 0x00A0B0C0;
    wanted.SHOWTEMPAREALINE = true;
    wanted.DATAROOTPATH = dir.filePath(QString::fromUtf8("根/"));
    wanted.LASTHISDATAPATH = dir.filePath(QString::fromUtf8("浏览过/"));
    wanted.LASTCOMPANYNAMES = {"Alpha"};
    wanted.LASTLINENAMES = {"Line 2"};
    wanted.LASTOVENNAMES = {"Oven 7"};
    wanted.LASTOPERNAMES = {QString::fromUtf8("张三")};
    wanted.SHOWSYSTEMOVENPRESET = false;
    wanted.SHOWCUSTOMOVENPRESET = false;
    SysCfg = wanted;
    ASSERT_TRUE(SaveSysCfg());
    // Resetting to defaults before the reload makes every matching value come from the file, not
    // from memory.
    SysCfg = defaults;
    ASSERT_TRUE(LoadSysCfg());
    for (const auto &[key, get] : keys) {
        EXPECT_NE(get(defaults), get(wanted)) << key;   // a dropped key would show
        EXPECT_EQ(get(SysCfg), get(wanted)) << key;
    }
}
