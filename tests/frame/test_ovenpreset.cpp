/*
 * Tests saving oven presets as XML under PresetPath, which each test points at its own temporary
 * folder, and loading them back. Preset builds one preset for each Type, filling ReflowOven for 0,
 * WaveSolder for 1 and PhaseAmount otherwise. Saved files must pass xmllint and load back equal.
 * LoadText feeds hand-written XML to the reader.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "frame/hv_common_settings.h"
#include "frame/hv_xmlstore_preset.h"
#include "test_util.h"

using testutil::ReadFile;
using testutil::WriteFile;

namespace {



TOvenPreset Preset(int type)
{
    TOvenPreset p;
    // The type number becomes the ID's last character, so the three presets save to three
    // different files.
    p.ID = QStringLiteral("{6F9619FF-8B86-D011-B42D-00CF4FC964F%1}").arg(type);
    p.Catalog = 1;
    // The manufacturer mixes non-ASCII text with & and <, which must be escaped for the saved XML
    // to stay valid.
    p.Manufacturer = QString::fromUtf8("海辰 & Co <1>");
    p.Model = "M-200";
    p.Type = type;
    if (type == 0) {
        p.ReflowOven = {1, 1, 12.5f, 2, 3, 0, true, {{300}, {0.004f}, {450.25f}}};
    } else if (type == 1) {
        p.WaveSolder = {4, 0, 3000, 1, true, 0, {{100}, {200}}};
    } else {
        p.PhaseAmount = 3;
    }
    return p;
}

class OvenPresetTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override { PresetPath = dir.path() + "/"; }
    bool LoadText(const QByteArray &xml, TOvenPreset &p)
    {
        QString path = dir.filePath("t.vmop");
        WriteFile(path, xml);
        return LoadOvenPreset(path, p);
    }
};

} // namespace

TEST_F(OvenPresetTest, EveryKindRoundTripsAsValidXml)
{
    for (int type = 0; type <= 2; ++type) {
        const TOvenPreset p = Preset(type);
        ASSERT_TRUE(SaveOvenPreset(p));
        QString path = OvenPresetFileName(p.ID);
        QProcess lint;
        // With --noout, xmllint exits non-zero on malformed XML. If it cannot start,
        // waitForFinished returns false and the test stops.
        lint.start("xmllint", {"--noout", path});
        ASSERT_TRUE(lint.waitForFinished(10000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().constData();
        TOvenPreset back;
        ASSERT_TRUE(LoadOvenPreset(path, back)) << type;
        EXPECT_EQ(back, p) << type;
    }
    // 12.5 is written with two decimals while 0.004 keeps three, which pins the number format;
    // FileVer must be written as 2.
    QByteArray reflow = ReadFile(OvenPresetFileName(Preset(0).ID));
    EXPECT_TRUE(reflow.contains("<ConveyorLen>12.50</ConveyorLen>"));
    EXPECT_TRUE(reflow.contains("<Len>0.004</Len>"));
    EXPECT_TRUE(reflow.contains("<FileVer>2</FileVer>"));
}

TEST_F(OvenPresetTest, FileNames)
{
    EXPECT_EQ(OvenPresetFileName("abc"), PresetPath + "abc.vmop");
    // An .xml extension is replaced, not kept. Names that are empty, dot-only, leading out of the
    // folder, or holding a backslash or tab give an empty name, and saving under such an ID fails.
    EXPECT_EQ(OvenPresetFileName("abc.xml"), PresetPath + "abc.vmop");
    for (const char *bad : {"", ".", "..", "../x", "a\\b", "a\tb"})
        EXPECT_EQ(OvenPresetFileName(bad), "") << bad;
    TOvenPreset p = Preset(2);
    p.ID = "../escape";
    EXPECT_FALSE(SaveOvenPreset(p));
}

TEST_F(OvenPresetTest, WriterRefusesWhatTheReaderWould)
{
    TOvenPreset noModel = Preset(0);
    noModel.Model = "  ";
    TOvenPreset badType = Preset(0);
    badType.Type = 3;
    TOvenPreset fourPhases = Preset(2);
    fourPhases.PhaseAmount = 4;
    // Each preset the reader would refuse must also fail to save and leave no file behind.
    for (const TOvenPreset &p : {noModel, badType, fourPhases}) {
        EXPECT_FALSE(SaveOvenPreset(p));
        EXPECT_FALSE(QFile::exists(OvenPresetFileName(p.ID)));
    }
}

TEST_F(OvenPresetTest, ReaderRules)
{
    const QByteArray head = "<?xml version=\"1.0\"?><ovenpreset><FileVer>%V</FileVer><ID>x</ID>"
                            "<Manufacturer>m</Manufacturer>";
    auto doc = [&](const char *version, const QByteArray &rest) {
        // head is copied first because replace works in place, so every document starts from the
        // %V placeholder.
        return QByteArray(head).replace("%V", version) + rest + "</ovenpreset>";
    };
    TOvenPreset p;
    // In version 1, a type 2 preset without PhaseAmount loads with 2 phases. Version 2 requires a
    // valid PhaseAmount. A version 3 file, type 3, a missing Model and truncated XML are refused.
    ASSERT_TRUE(LoadText(doc("1", "<Model>a</Model><Type>2</Type>"), p));
    EXPECT_EQ(p.PhaseAmount, 2);
    EXPECT_EQ(p.Catalog, 1);   // missing
    EXPECT_FALSE(LoadText(doc("2", "<Model>a</Model><Type>2</Type>"), p));
    EXPECT_FALSE(LoadText(doc("2", "<Model>a</Model><Type>2</Type><PhaseAmount>4</PhaseAmount>"), p));
    EXPECT_FALSE(LoadText(doc("3", "<Model>a</Model><Type>2</Type><PhaseAmount>1</PhaseAmount>"), p));
    EXPECT_FALSE(LoadText(doc("2", "<Model>a</Model><Type>3</Type>"), p));
    EXPECT_FALSE(LoadText(doc("2", "<Type>1</Type>"), p));
    EXPECT_FALSE(LoadText("<OvenPreset><FileVer>2", p));
    // Field names match in any case, yet the Catalog of 7 loads as 1 and LenUnit 9 as 0. Zones
    // come from any child of TempZones holding a Len in any case; the one with -1 and the empty
    // one are dropped, leaving 1 and 3.
    ASSERT_TRUE(LoadText(doc("2", "<model>a</model><Catalog>7</Catalog><TYPE>0</TYPE>"
                                  "<conveyorlen>2.5</conveyorlen><TempZoneMode>1</TempZoneMode>"
                                  "<DualTempSame>1</DualTempSame><LenUnit>9</LenUnit>"
                                  "<TempZones><TempZone><Len>1</Len></TempZone><Z><len>-1</len></Z>"
                                  "<Other><LEN>3</LEN></Other><Z/></TempZones>"),
                         p));
    EXPECT_EQ(p.Catalog, 1);
    EXPECT_EQ(p.ReflowOven.ConveyorLen, 2.5f);
    EXPECT_FALSE(p.ReflowOven.DualTempSame);   // not read in one-heater mode
    EXPECT_EQ(p.ReflowOven.LenUnit, 0);
    EXPECT_EQ(p.ReflowOven.TempZones, QVector<TReflowOvenTempZonePredef>({{1}, {3}}));
    ASSERT_TRUE(LoadText(doc("2", "<Model>a</Model><Type>1</Type><DualWave>true</DualWave>"
                                  "<tempzones><TempZone><Len>1</Len></TempZone></tempzones>"),
                         p));
    // The text true leaves DualWave false.
    EXPECT_FALSE(p.WaveSolder.DualWave);
    EXPECT_TRUE(p.WaveSolder.TempZones.isEmpty());   // the group's name is exact
}
