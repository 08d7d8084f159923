/*
 * Drives the preset manager window and its hand-off to the preset editor and the process editor
 * through the real widgets. PresetsManTest writes six presets into the preset folder before each
 * test, including two files that share the ID "shared", and Show builds a fresh window for the
 * given oven kind, replacing any earlier one. Runner hooks stand in for the modal dialogs:
 * PresetEditorRunner, PresetsManRunner and pe::EditorRunner each receive the window and press its
 * buttons, so every dialog step runs inside the action that opened it.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTreeWidget>

#include "controls/ui/qv_compext_labeledit.h"
#include "manager_fixture.h"
#include "process/ui/hv_ovenpreseteditor.h"
#include "process/ui/hv_ovenpresetsman.h"
#include "process/ui/hv_projecteditor_open.h"

using testutil::ReadFile;

namespace {

// Collects the column-0 texts of the top-level rows in display order.
QStringList Items(const QTreeWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

// Selects the first top-level row whose column 0 equals text, clearing any other selection first
// so the list holds one choice; returns false when no row matches, so callers can ASSERT on it.
bool Select(QTreeWidget *list, const QString &text)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == text) {
            list->clearSelection();
            list->topLevelItem(i)->setSelected(true);
            return true;
        }
    return false;
}

class PresetsManTest : public ManagerTest {
protected:
    // Fixture presets: a1 and a2 share a manufacturer in two letter cases, a2 and b1 are in
    // catalogue 0, a2 has 3 phases, r1 is type 0, and old.vmop and shared.vmop hold two models
    // under one ID.
    void SetUp() override
    {
        ManagerTest::SetUp();
        Save("a1.vmop", MakePreset("a1", "ACME", "L-100", 2));
        Save("a2.vmop", MakePreset("a2", "acme", "L-200", 2, 0, 3));
        Save("b1.vmop", MakePreset("b1", "Bürkle", "Ypsator", 2, 0));
        Save("r1.vmop", MakePreset("r1", "ACME", "Reflow-1", 0));
        Save("old.vmop", MakePreset("shared", "Old Co", "O-1", 2));
        Save("shared.vmop", MakePreset("shared", "Old Co", "O-2", 2));
    }
    void Save(const QString &file, const TOvenPreset &p) { ASSERT_TRUE(SaveOvenPresetTo(PresetFile(file), p)); }

    // OvenType is set before show so the first listing already uses it; processEvents lets pending
    // updates run before the test reads the widgets. Assigning window destroys the previous
    // window.
    TfHVOvenPresetsMan &Show(int32_t kind = 2)
    {
        window = std::make_unique<TfHVOvenPresetsMan>();
        window->OvenType = kind;
        window->show();
        QApplication::processEvents();
        return *window;
    }

    std::unique_ptr<TfHVOvenPresetsMan> window;
};

} // namespace

// In the production edition only the laminator is offered, so its button moves to x 8, and a
// requested kind 0 falls back to type 2.
TEST_F(PresetsManTest, OnlyTheLaminatorButtonShowsAtTheLeft)
{
    TfHVOvenPresetsMan &w = Show(0);   // a kind this edition hides falls back to the laminator
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("预设管理"));
    EXPECT_FALSE(w.rbReflowOven->isVisibleTo(&w));
    EXPECT_FALSE(w.rbWaveSolder->isVisibleTo(&w));
    ASSERT_TRUE(w.rbLaminator->isVisibleTo(&w));
    EXPECT_EQ(w.rbLaminator->x(), 8);
    EXPECT_EQ(w.rbLaminator->text(), QString::fromUtf8("层压机"));
    EXPECT_TRUE(w.rbLaminator->isChecked());
    EXPECT_EQ(w.SelectedOvenType(), 2);
    // ACME and acme are one manufacturer; the reflow preset is not listed.
    EXPECT_EQ(Items(w.lvManufacturerList), QStringList({"ACME", QString::fromUtf8("Bürkle"), "Old Co"}));
    ASSERT_TRUE(Select(w.lvManufacturerList, "ACME"));
    EXPECT_EQ(Items(w.lvModelList), QStringList({"L-100", "L-200"}));
    SaveScreenshot(w, QStringLiteral("ovenpresetsman.png"));

    // With every kind enabled the three buttons lie 120 px apart from x 8 and kind 0 is kept; only
    // ACME has a type-0 preset.
    qv::Edition().EnableAll();
    TfHVOvenPresetsMan &all = Show(0);
    EXPECT_EQ(all.rbReflowOven->x(), 8);
    EXPECT_EQ(all.rbWaveSolder->x(), 128);
    EXPECT_EQ(all.rbLaminator->x(), 248);
    EXPECT_EQ(all.SelectedOvenType(), 0);
    EXPECT_EQ(Items(all.lvManufacturerList), QStringList({"ACME"}));
    ASSERT_TRUE(Select(all.lvManufacturerList, "ACME"));
    EXPECT_EQ(Items(all.lvModelList), QStringList({"Reflow-1"}));
    all.rbLaminator->click();
    EXPECT_EQ(Items(all.lvModelList), QStringList({"L-100", "L-200"}));   // the manufacturer stays selected
}

// Filter texts are trimmed, so " 2" matches L-200. Changing the manufacturer filter rebuilds that
// list but keeps the selection while ACME still shows; "zz" hides ACME and the model list empties
// with it.
TEST_F(PresetsManTest, FiltersAndCataloguesRefineTheLists)
{
    TfHVOvenPresetsMan &w = Show();
    ASSERT_TRUE(Select(w.lvManufacturerList, "ACME"));
    w.leModelList->setText(" 2");
    EXPECT_EQ(Items(w.lvModelList), QStringList({"L-200"}));
    w.leManufacturerList->setText("cm");
    EXPECT_EQ(Items(w.lvManufacturerList), QStringList({"ACME"}));
    EXPECT_EQ(Items(w.lvModelList), QStringList({"L-200"}));   // selection and model filter kept
    w.leManufacturerList->setText("zz");
    EXPECT_TRUE(Items(w.lvManufacturerList).isEmpty());
    EXPECT_TRUE(Items(w.lvModelList).isEmpty());
    w.leManufacturerList->clear();
    w.leModelList->clear();

    // Hiding system presets drops catalogue 0 and is saved at once.
    ASSERT_TRUE(Select(w.lvManufacturerList, "ACME"));
    // Unticking the system box hides catalogue 0: a2 goes, and b1 with it, so Bürkle drops out of
    // the manufacturers.
    w.cbShowSystemPresets->click();
    EXPECT_EQ(Items(w.lvManufacturerList), QStringList({"ACME", "Old Co"}));
    EXPECT_EQ(Items(w.lvModelList), QStringList({"L-100"}));
    // Setting the flag in memory and reloading the file proves the click wrote the setting to disk
    // at once, under the OVENPRESET section.
    SysCfg.SHOWSYSTEMOVENPRESET = true;
    ASSERT_TRUE(LoadSysCfg());
    EXPECT_FALSE(SysCfg.SHOWSYSTEMOVENPRESET);
    EXPECT_TRUE(SysCfg.SHOWCUSTOMOVENPRESET);
    EXPECT_TRUE(ReadFile(SysCfgFileName).contains("[OVENPRESET]"));

    // The next window starts with the box unticked.
    TfHVOvenPresetsMan &again = Show();
    EXPECT_FALSE(again.cbShowSystemPresets->isChecked());
    // With both boxes off no preset is listed and acSelect stays disabled.
    again.cbShowCustomPresets->click();
    EXPECT_TRUE(Items(again.lvManufacturerList).isEmpty());
    EXPECT_FALSE(again.acSelect->isEnabled());
}

// acSelect, acEdit and acDelete enable only once a model row is selected, not on a manufacturer
// alone.
TEST_F(PresetsManTest, SelectAndDelete)
{
    TfHVOvenPresetsMan &w = Show();
    EXPECT_FALSE(w.acSelect->isEnabled());
    EXPECT_FALSE(w.acEdit->isEnabled());
    EXPECT_FALSE(w.acDelete->isEnabled());
    ASSERT_TRUE(Select(w.lvManufacturerList, "ACME"));
    ASSERT_TRUE(Select(w.lvModelList, "L-200"));
    EXPECT_TRUE(w.acSelect->isEnabled() && w.acEdit->isEnabled() && w.acDelete->isEnabled());
    const QStringList before = Files(PresetPath);
    EXPECT_FALSE(w.acDelete->Execute());   // no command: nothing happens
    EXPECT_EQ(Files(PresetPath), before);
    EXPECT_EQ(Items(w.lvModelList), QStringList({"L-100", "L-200"}));
    EXPECT_TRUE(w.isVisible());

    // Select copies the whole chosen preset, including a2's 3 phases, sets Selected and hides the
    // window.
    ASSERT_TRUE(w.acSelect->Execute());
    EXPECT_TRUE(w.Selected);
    EXPECT_EQ(w.SelectedPreset.ID, "a2");
    EXPECT_EQ(w.SelectedPreset.PhaseAmount, 3);
    EXPECT_FALSE(w.isVisible());

    // A fresh window closed by Cancel reports no selection.
    TfHVOvenPresetsMan &c = Show();
    c.acCancel->Execute();
    EXPECT_FALSE(c.Selected);
}

TEST_F(PresetsManTest, NewPresetIsAUserPresetNamedByItsGuid)
{
    TfHVOvenPresetsMan &w = Show();
    ASSERT_TRUE(Select(w.lvManufacturerList, "Old Co"));
    const QStringList before = Files(PresetPath);
    // The runner takes the place of the editor's modal run: it checks the editor is prefilled with
    // the window's type, the selected manufacturer and the three listed manufacturers, then enters
    // a model, picks a phase button and confirms.
    w.PresetEditorRunner = [](TfHVOvenPresetEditor &e) {
        EXPECT_EQ(e.Preset.Type, 2);
        EXPECT_EQ(e.cmbManufacturerList->currentText(), "Old Co");
        EXPECT_EQ(e.cmbManufacturerList->count(), 3);   // the manufacturers listed now
        e.show();
        e.leModel->setText("N-1");
        // Phase button id 2 gives three phases, as the PhaseAmount check below shows.
        e.rgLMPhaseButtons->button(2)->click();
        e.acOk->Execute();
    };
    ASSERT_TRUE(w.acNew->Execute());
    // Diffing the file lists finds the one new file, whose name is the brace GUID plus .vmop and
    // matches the ID read back.
    QStringList added = Files(PresetPath);
    for (const QString &f : before)
        added.removeOne(f);
    ASSERT_EQ(added.size(), 1);
    const QString file = added.first();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F-]{36}\\}\\.vmop$")).match(file).hasMatch())
        << file.toStdString();
    ExpectXmlValid(PresetFile(file));
    TOvenPreset back;
    ASSERT_TRUE(LoadOvenPreset(PresetFile(file), back));
    EXPECT_EQ(back.ID + ".vmop", file);
    EXPECT_EQ(back.Catalog, 1);
    EXPECT_EQ(back.Manufacturer, "Old Co");
    EXPECT_EQ(back.Model, "N-1");
    EXPECT_EQ(back.Type, 2);
    EXPECT_EQ(back.PhaseAmount, 3);
    // The new model joins the selected manufacturer's list after the existing ones without
    // reopening the window.
    EXPECT_EQ(Items(w.lvModelList), QStringList({"O-1", "O-2", "N-1"}));

    // Cancelled: nothing is written.
    w.PresetEditorRunner = [](TfHVOvenPresetEditor &e) { e.acCancel->Execute(); };
    // A cancelled editor leaves the folder exactly as it was.
    const QStringList now = Files(PresetPath);
    w.acNew->Execute();
    EXPECT_EQ(Files(PresetPath), now);
}

// O-1 comes from old.vmop, while shared.vmop has the same ID and a name matching it. The edit must
// rewrite only old.vmop, keep the ID and store catalogue 1, leaving every other file byte for
// byte.
TEST_F(PresetsManTest, AnEditRewritesOnlyTheFileItCameFrom)
{
    TfHVOvenPresetsMan &w = Show();
    ASSERT_TRUE(Select(w.lvManufacturerList, "Old Co"));
    ASSERT_TRUE(Select(w.lvModelList, "O-1"));   // read from old.vmop, ID "shared"
    const QByteArray shared = ReadFile(PresetFile("shared.vmop"));
    const QByteArray a1 = ReadFile(PresetFile("a1.vmop"));
    const QStringList before = Files(PresetPath);
    w.PresetEditorRunner = [](TfHVOvenPresetEditor &e) {
        e.show();
        e.leModel->setText("O-1b");
        e.acOk->Execute();
    };
    ASSERT_TRUE(w.acEdit->Execute());
    EXPECT_EQ(Files(PresetPath), before);
    EXPECT_EQ(ReadFile(PresetFile("shared.vmop")), shared);
    EXPECT_EQ(ReadFile(PresetFile("a1.vmop")), a1);
    ExpectXmlValid(PresetFile("old.vmop"));
    TOvenPreset back;
    ASSERT_TRUE(LoadOvenPreset(PresetFile("old.vmop"), back));
    EXPECT_EQ(back.Model, "O-1b");
    EXPECT_EQ(back.ID, "shared");
    EXPECT_EQ(back.Catalog, 1);
    EXPECT_EQ(Items(w.lvModelList), QStringList({"O-1b", "O-2"}));

    // The file turned into a folder: the save fails, is reported, and the
    // library keeps the preset as it was.
    ASSERT_TRUE(QFile::remove(PresetFile("old.vmop")));
    // Making a child path turns old.vmop into a directory; after the failed save the list and the
    // six loaded presets must be as before, with exactly one error in the sink.
    ASSERT_TRUE(QDir().mkpath(PresetFile("old.vmop/keep")));
    ASSERT_TRUE(Select(w.lvModelList, "O-1b"));
    w.PresetEditorRunner = [](TfHVOvenPresetEditor &e) {
        e.show();
        e.leModel->setText("O-1c");
        e.acOk->Execute();
    };
    sink.Clear();
    // acEdit still returns true: the editor ran and was confirmed, and only the write failed.
    ASSERT_TRUE(w.acEdit->Execute());
    ASSERT_EQ(sink.entries.size(), 1);
    EXPECT_EQ(sink.entries[0].kind, qv::TRecordingSink::Entry::kError);
    EXPECT_EQ(sink.entries[0].text, QString::fromUtf8("保存预设失败。"));
    EXPECT_EQ(Items(w.lvModelList), QStringList({"O-1b", "O-2"}));
    EXPECT_EQ(w.Presets().size(), 6);
}

TEST_F(PresetsManTest, APresetChosenInTheProcessEditorSetsItsPhases)
{
    // InstallOvenPresetChooser makes the process editor's oven-selection action open the preset
    // manager, which PresetsManRunner then drives; EditNewProject returns false because the editor
    // closes without saving.
    InstallOvenPresetChooser();
    int32_t askedKind = -1;
    // askedKind records which oven kind the process editor asks the manager for: 2 for a new
    // project here.
    PresetsManRunner() = [&](TfHVOvenPresetsMan &m) {
        askedKind = m.OvenType;
        m.show();
        ASSERT_TRUE(Select(m.lvManufacturerList, "ACME"));
        ASSERT_TRUE(Select(m.lvModelList, "L-200"));
        m.acSelect->Execute();
    };
    int phasesBefore = 0, phasesAfter = 0;
    QString manufacturer, model;
    // Choosing L-200 raises the phase count from 1 to a2's 3 and copies manufacturer and model as
    // stored in a2.vmop: lower-case "acme", not the merged ACME the list shows.
    pe::EditorRunner() = [&](TfHVProjectEditor &e) {
        e.show();
        e.SetLMPhaseCount(1);
        phasesBefore = e.LMPhaseCount();
        e.acOvenSel->Execute();
        phasesAfter = e.LMPhaseCount();
        manufacturer = e.leManufacture->text();
        model = e.leModel->text();
        e.acClose->Execute();
    };
    EXPECT_FALSE(pe::EditNewProject(nullptr, QStringLiteral("p")));
    EXPECT_EQ(askedKind, 2);
    EXPECT_EQ(phasesBefore, 1);
    EXPECT_EQ(phasesAfter, 3);
    EXPECT_EQ(manufacturer, "acme");
    EXPECT_EQ(model, "L-200");

    // Cancelling the chooser changes nothing.
    PresetsManRunner() = [](TfHVOvenPresetsMan &m) { m.acCancel->Execute(); };
    // With the chooser cancelled the two phases set beforehand stay.
    pe::EditorRunner() = [&](TfHVProjectEditor &e) {
        e.SetLMPhaseCount(2);
        e.acOvenSel->Execute();
        phasesAfter = e.LMPhaseCount();
    };
    pe::EditNewProject(nullptr, QStringLiteral("p"));
    EXPECT_EQ(phasesAfter, 2);
}
