/*
 * Exercises the oven-preset library and editor logic without any window: loading preset files,
 * filtering manufacturers and models, creating, saving and editing presets, and reading the editor
 * form into a TOvenPreset. PresetLibraryTest builds on ManagerTest, whose PresetPath, PresetFile,
 * sink and edition switch the library tests rely on. The sink records the messages the logic
 * reports, so each failure case checks the exact text. The form tests need no fixture: they build
 * an op::TPresetForm by hand and compare the TPresetCheck that op::ReadPresetForm returns.
 */
#include <QFile>
#include <QRegularExpression>

#include "manager_fixture.h"
#include "process/hv_ovenpreseteditor_logic.h"
#include "process/hv_ovenpresetsman_logic.h"

using testutil::ReadFile;
using testutil::WriteFile;

namespace {

class PresetLibraryTest : public ManagerTest {
protected:
    // Writes p into the preset folder under the given file name and stops the test if the write
    // fails, so later steps never run against a missing file.
    void Save(const QString &file, const TOvenPreset &p) { ASSERT_TRUE(SaveOvenPresetTo(PresetFile(file), p)); }
};

// Maps entry indexes, as returned by op::PresetModels, to the model names of those entries in the
// same order, so index lists compare as readable text; a repeated index or a repeated model stays
// repeated.
QStringList Names(const op::TPresetEntries &entries, const QVector<int> &indexes)
{
    QStringList out;
    for (int i : indexes)
        out << entries[i].Preset.Model;
    return out;
}

} // namespace

// Only names ending in .vmop in any letter case load. The .bak file is skipped, and d.vmop, which
// holds only a FileVer element, is dropped without failing the whole load, leaving two entries.
// FileName keeps the name as found on disk, upper-case extension included.
TEST_F(PresetLibraryTest, LoadsEveryPresetFileByNameInAnyLetterCase)
{
    Save("b.VMOP", MakePreset("b", "ACME", "B", 2));
    Save("a.vmop", MakePreset("a", "ACME", "A", 2));
    Save("c.vmop.bak", MakePreset("c", "ACME", "C", 2));
    WriteFile(PresetFile("d.vmop"), "<OvenPreset><FileVer>3</FileVer></OvenPreset>");
    const op::TPresetEntries entries = op::LoadPresetEntries(PresetPath);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].Preset.Model, "A");
    EXPECT_EQ(entries[1].Preset.Model, "B");
    EXPECT_EQ(entries[1].FileName, PresetFile("b.VMOP"));
}

// Seven presets: 1, 2 and 5 share a manufacturer spelled two ways, 5 repeats model L-1, 6 is type
// 0 and 7 is in catalogue 0 (the fifth argument). Manufacturer lists keep the first spelling seen;
// model lists keep every entry, so L-1 appears twice.
TEST_F(PresetLibraryTest, ManufacturersMergeIgnoringAsciiCaseAndModelsNever)
{
    op::TPresetEntries entries;
    for (const TOvenPreset &p : {MakePreset("1", "ACME", "L-1", 2), MakePreset("2", "acme", "L-2", 2),
                                 MakePreset("3", "Ärger", "X", 2), MakePreset("4", "ärger", "Y", 2),
                                 MakePreset("5", "ACME", "L-1", 2), MakePreset("6", "Other", "R", 0),
                                 MakePreset("7", "ACME", "S-1", 2, 0)})
        entries.append({QString(), p});
    // Fields in order: type, the two show flags, then the manufacturer and model filter texts.
    op::TPresetFilter f{2, true, true, {}, {}};
    // Only ASCII letters fold: "Ä" and "ä" stay two names.
    EXPECT_EQ(op::PresetManufacturers(entries, f), QStringList({"ACME", "Ärger", "ärger"}));
    // The manufacturer passed to PresetModels also matches ignoring ASCII case, so "Acme" finds
    // the entries of both ACME and acme.
    EXPECT_EQ(Names(entries, op::PresetModels(entries, f, "Acme")), QStringList({"L-1", "L-2", "L-1", "S-1"}));

    f.ShowSystem = false;   // catalogue 0 hidden
    EXPECT_EQ(Names(entries, op::PresetModels(entries, f, "ACME")), QStringList({"L-1", "L-2", "L-1"}));
    // With both show flags off no entry qualifies, so even the manufacturer list is empty.
    f.ShowCustom = false;
    EXPECT_TRUE(op::PresetManufacturers(entries, f).isEmpty());

    // Filter texts are trimmed and matched as case-insensitive substrings: " cm " keeps ACME, and
    // "l-" keeps L-1, L-2 and the repeated L-1 but not S-1.
    f = {2, true, true, QStringLiteral(" cm "), QStringLiteral("l-")};
    EXPECT_EQ(op::PresetManufacturers(entries, f), QStringList({"ACME"}));
    EXPECT_EQ(Names(entries, op::PresetModels(entries, f, "ACME")), QStringList({"L-1", "L-2", "L-1"}));
    // Type 0 has only preset 6 from Other, which " cm " does not match.
    f.Type = 0;
    EXPECT_EQ(op::PresetManufacturers(entries, f), QStringList());

    // A kind the edition hides is offered nowhere, asked for or not.
    f = {0, true, true, {}, {}};
    EXPECT_EQ(op::PresetManufacturers(entries, f), QStringList());
    EXPECT_TRUE(op::PresetModels(entries, f, "Other").isEmpty());
    // Only once the edition enables every kind does the type-0 preset show; SetProduction then
    // puts the edition back to production for the rest of the test run.
    qv::Edition().EnableAll();
    EXPECT_EQ(op::PresetManufacturers(entries, f), QStringList({"Other"}));
    qv::Edition().SetProduction();
}

// A new preset gets an upper-case GUID in braces as ID, catalogue 1, the given manufacturer and an
// empty model; two calls to NewPresetID must differ.
TEST_F(PresetLibraryTest, NewPresetsAreUserPresetsWithABraceGuid)
{
    TOvenPreset p = MakePreset("x", "y", "z", 1);
    op::InitNewPreset(p, QStringLiteral("ACME"));
    const QRegularExpression guid(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(guid.match(p.ID).hasMatch()) << p.ID.toStdString();
    EXPECT_EQ(p.Catalog, 1);
    EXPECT_EQ(p.Manufacturer, "ACME");
    EXPECT_TRUE(p.Model.isEmpty());
    EXPECT_NE(op::NewPresetID(), op::NewPresetID());
}

TEST_F(PresetLibraryTest, AnEditGoesBackToItsOwnFileAndAFailureChangesNothing)
{
    // "old.vmop" holds ID "same"; "same.vmop" holds another preset of that ID.
    Save("old.vmop", MakePreset("same", "ACME", "Old", 2));
    Save("same.vmop", MakePreset("same", "ACME", "Other", 2));
    const QByteArray other = ReadFile(PresetFile("same.vmop"));
    op::TPresetEntries entries = op::LoadPresetEntries(PresetPath);
    ASSERT_EQ(entries.size(), 2);
    TOvenPreset edited = entries[0].Preset;
    edited.Model = "New";
    ASSERT_TRUE(op::SaveEditedPreset(entries, 0, edited));
    EXPECT_EQ(entries[0].Preset.Model, "New");
    EXPECT_EQ(ReadFile(PresetFile("same.vmop")), other);
    EXPECT_EQ(Files(PresetPath), QStringList({"old.vmop", "same.vmop"}));
    TOvenPreset back;
    ASSERT_TRUE(LoadOvenPreset(PresetFile("old.vmop"), back));
    EXPECT_EQ(back, edited);

    // The file became a folder: the save fails and says so.
    ASSERT_TRUE(QFile::remove(PresetFile("old.vmop")));
    // Making a child path turns old.vmop into a directory, so writing it as a file fails; the
    // entry in memory must keep model New rather than take the unsaved Newer.
    ASSERT_TRUE(QDir().mkpath(PresetFile("old.vmop/x")));
    edited.Model = "Newer";
    sink.Clear();
    EXPECT_FALSE(op::SaveEditedPreset(entries, 0, edited));
    EXPECT_EQ(sink.Texts(), QStringList({QString::fromUtf8("保存预设失败。")}));
    EXPECT_EQ(entries[0].Preset.Model, "New");
}

// The saved file is named ID + ".vmop" inside the preset folder and must pass the XML check; the
// new entry is appended to the list passed in.
TEST_F(PresetLibraryTest, ANewPresetIsNamedAfterItsIdAndJoinsTheLibrary)
{
    op::TPresetEntries entries;
    TOvenPreset p;
    op::InitNewPreset(p, "ACME");
    p.Model = "N";
    p.Type = 2;
    p.PhaseAmount = 3;
    ASSERT_TRUE(op::SaveNewPreset(entries, p));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].FileName, PresetFile(p.ID + ".vmop"));
    ExpectXmlValid(entries[0].FileName);

    TOvenPreset bad = p;
    bad.ID = "{A}";
    bad.PhaseAmount = 0;   // the reader would refuse it: nothing is written
    sink.Clear();
    // SaveNewPreset rejects the preset before writing: it reports the failure, adds no entry and
    // leaves no {A}.vmop behind.
    EXPECT_FALSE(op::SaveNewPreset(entries, bad));
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("保存预设失败。"));
    EXPECT_EQ(entries.size(), 1);
    EXPECT_FALSE(QFile::exists(PresetFile("{A}.vmop")));
}

// Each case starts from a valid form and breaks one field. The first two also break a later field,
// so the reported slot proves the checks run in the order manufacturer, model, conveyor length,
// zone lengths and stop at the first failure. Zone failures carry IsError true and a 0-based row;
// the others carry false and row -1.
TEST(PresetFormTest, ChecksStopAtTheFirstFailureInOrder)
{
    auto form = [] {
        op::TPresetForm f;
        f.Manufacturer = " ACME ";
        f.Model = " R-9 ";
        // ConveyorLen and each zone Len pair the shown text with an optional held value; with no
        // held value the text itself is parsed.
        f.ConveyorLen = {"0", std::nullopt};
        f.ZoneTypeDual = true;
        f.SameTemp = true;
        f.Zones = {{"1", {"100", std::nullopt}}, {"2", {"2.5", std::nullopt}}};
        return f;
    };
    struct Case {
        const char *what;
        std::function<void(op::TPresetForm &)> change;
        op::TPresetSlot slot;
        int row;
        bool error;
        const char *message;
    };
    // "1e60" parses as a number but exceeds the float range, so it counts as bad data just like -1
    // and abc.
    const Case cases[] = {
        {"manufacturer blank", [](op::TPresetForm &f) { f.Manufacturer = "  "; f.Model.clear(); },
         op::TPresetSlot::kManufacturer, -1, false, "必须指定一个生产厂家。"},
        {"model blank", [](op::TPresetForm &f) { f.Model = " "; f.ConveyorLen.text = "x"; },
         op::TPresetSlot::kModel, -1, false, "必须指定一个型号。"},
        {"conveyor -1", [](op::TPresetForm &f) { f.ConveyorLen.text = "-1"; }, op::TPresetSlot::kConveyorLen, -1,
         false, "传送带长度数据不正确。"},
        {"conveyor empty", [](op::TPresetForm &f) { f.ConveyorLen.text = ""; }, op::TPresetSlot::kConveyorLen, -1,
         false, "传送带长度数据不正确。"},
        {"zone -1", [](op::TPresetForm &f) { f.Zones[1].Len.text = "-1"; }, op::TPresetSlot::kZoneLen, 1, true,
         "温区长度数据不正确。"},
        {"zone abc", [](op::TPresetForm &f) { f.Zones[0].Len.text = "abc"; }, op::TPresetSlot::kZoneLen, 0, true,
         "温区长度数据不正确。"},
        {"zone too large for a single", [](op::TPresetForm &f) { f.Zones[0].Len.text = "1e60"; },
         op::TPresetSlot::kZoneLen, 0, true, "温区长度数据不正确。"},
    };
    for (const Case &c : cases) {
        op::TPresetForm f = form();
        c.change(f);
        TOvenPreset p;
        const op::TPresetCheck check = op::ReadPresetForm(f, p);
        EXPECT_EQ(check.Slot, c.slot) << c.what;
        EXPECT_EQ(check.ZoneRow, c.row) << c.what;
        EXPECT_EQ(check.IsError, c.error) << c.what;
        EXPECT_EQ(check.Message, QString::fromUtf8(c.message)) << c.what;
    }

    // A row without a key ends the zones; a conveyor length of 0 is fine.
    op::TPresetForm f = form();
    // The extra row has an empty key, so it ends the zone list and its junk length is never
    // parsed: two zones come back.
    f.Zones << op::TPresetForm::TZoneRow{QString(), {"junk", std::nullopt}};
    TOvenPreset p;
    // Manufacturer and model come back trimmed; with ZoneTypeDual set the mode is 0 and the
    // same-temperature flag is kept.
    ASSERT_TRUE(op::ReadPresetForm(f, p).Ok());
    EXPECT_EQ(p.Manufacturer, "ACME");
    EXPECT_EQ(p.Model, "R-9");
    EXPECT_EQ(p.ReflowOven.TempZoneMode, 0);
    EXPECT_TRUE(p.ReflowOven.DualTempSame);
    EXPECT_EQ(p.ReflowOven.TempZones, (QVector<TReflowOvenTempZonePredef>{{100}, {2.5f}}));

    // Single zones clear the same-temperature flag; a held value stays exact.
    f.ZoneTypeSingle = true;
    // The held text equals the shown text, so the held float 12.345 is used instead of parsing
    // "12.35"; with ZoneTypeSingle also set the mode becomes 1.
    f.Zones[0].Len = {"12.35", pe::THeldValue{"12.35", 12.345f}};
    ASSERT_TRUE(op::ReadPresetForm(f, p).Ok());
    EXPECT_EQ(p.ReflowOven.TempZoneMode, 1);
    EXPECT_FALSE(p.ReflowOven.DualTempSame);
    EXPECT_EQ(p.ReflowOven.TempZones[0].Len, 12.345f);

    // Wave: the double-wave box; laminator: a phase must be chosen.
    p.Type = 1;
    // p.Type, set before the call, picks which part of the preset the form fills: for type 1 the
    // wave part gets two zones when DoubleWave is ticked.
    f.DoubleWave = true;
    ASSERT_TRUE(op::ReadPresetForm(f, p).Ok());
    EXPECT_TRUE(p.WaveSolder.DualWave);
    EXPECT_EQ(p.WaveSolder.TempZones.size(), 2);
    p.Type = 2;
    // For type 2 no phase is chosen yet, so the check stops at kPhase; PhaseIndex 2 then gives
    // PhaseAmount 3, index plus one.
    EXPECT_EQ(op::ReadPresetForm(f, p).Slot, op::TPresetSlot::kPhase);
    f.PhaseIndex = 2;
    ASSERT_TRUE(op::ReadPresetForm(f, p).Ok());
    EXPECT_EQ(p.PhaseAmount, 3);
}

TEST(PresetFormTest, ZoneRowsKeepTheirValues)
{
    auto values = [](const QVector<op::TZoneCell> &rows) {
        QStringList out;
        for (const op::TZoneCell &c : rows)
            out << c.Key + "=" + c.Value;
        return out;
    };
    // ZoneRowsFor makes count rows keyed 1 to count and takes values by position: blank or missing
    // values become 0, extra values are dropped, and a count of 0 or less yields one row with
    // empty key and value.
    EXPECT_EQ(values(op::ZoneRowsFor({}, 3)), QStringList({"1=0", "2=0", "3=0"}));
    EXPECT_EQ(values(op::ZoneRowsFor({"5", " ", "7"}, 2)), QStringList({"1=5", "2=0"}));
    EXPECT_EQ(values(op::ZoneRowsFor({"5"}, 0)), QStringList({"="}));
    EXPECT_EQ(values(op::ZoneRowsFor({"5"}, -4)), QStringList({"="}));
}
