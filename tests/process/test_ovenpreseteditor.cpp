/*
 * Drives the oven-preset editor window through its reflow, wave and laminator pages: filling the
 * controls from Preset, resizing the zone table from the zone-count box, and the checks OK runs
 * before it accepts. A failed check records a single message in the ManagerTest sink and moves
 * focus to the bad entry, leaving Preset as it was. The fixture builds a fresh, shown editor
 * holding a three-zone reflow preset each time ShowReflow is called, and reads one zone-table
 * column from row 1 on, since row 0 holds headers. The sink is cleared before each OK so its
 * entries hold only that run.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include "controls/ui/qv_compext_labeledit.h"
#include "manager_fixture.h"
#include "process/ui/hv_ovenpreseteditor.h"
#include "process/ui/hv_projecteditor_gridcells.h"
#include "typing_util.h"

namespace {

class PresetEditorTest : public ManagerTest {
protected:
    // A shown editor with a reflow preset of three zones.
    TfHVOvenPresetEditor &ShowReflow()
    {
        // Each call replaces the previous editor, so a reference from an earlier call must not be
        // used after the next one.
        editor = std::make_unique<TfHVOvenPresetEditor>();
        TOvenPreset &p = editor->Preset;
        p.ID = "{R}";
        p.Catalog = 0;
        p.Manufacturer = "ACME";
        p.Model = "R-9";
        // The zone lengths 300, 412.345 and 0 test shown rounding against the stored value.
        p.ReflowOven = {3, 1, 4.5f, 2, 1, 0, true, {{300}, {412.345f}, {0}}};
        editor->ShowReflowPreset();
        editor->show();
        QApplication::processEvents();
        return *editor;
    }
    QStringList ZoneColumn(int col) const
    {
        QStringList out;
        // Row 0 holds the column headings, so data starts at row 1.
        for (int r = 1; r < editor->vleTempZoneEditor->RowCount(); ++r)
            out << editor->vleTempZoneEditor->Cells(col, r);
        return out;
    }
    void SetZoneCount(const QString &text)
    {
        editor->leTempZoneAmount->setText(text);
        // Typing a count does nothing alone; running the action applies it to the table.
        editor->acSetTempZoneAmount->Execute();
    }

    std::unique_ptr<TfHVOvenPresetEditor> editor;
};

} // namespace

TEST_F(PresetEditorTest, ReflowPresetFillsTheWindow)
{
    TfHVOvenPresetEditor &w = ShowReflow();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("炉子设置"));
    EXPECT_EQ(w.Preset.Type, 0);
    EXPECT_EQ(w.cmbManufacturerList->currentText(), "ACME");
    EXPECT_EQ(w.leModel->text(), "R-9");
    EXPECT_EQ(w.cmbLenUnit1->currentIndex(), 3);
    EXPECT_EQ(w.cmbTimeUnit->currentIndex(), 1);
    EXPECT_EQ(w.cmbLenUnit2->currentIndex(), 2);
    EXPECT_EQ(w.cmbLenUnit3->currentIndex(), 1);
    EXPECT_EQ(w.leConveyorLen->text(), "4.5");
    EXPECT_EQ(w.leTempZoneAmount->text(), "3");
    EXPECT_EQ(ZoneColumn(0), QStringList({"1", "2", "3"}));
    // Zone lengths show with two decimals, so 412.345 appears as 412.35.
    EXPECT_EQ(ZoneColumn(1), QStringList({"300.00", "412.35", "0.00"}));
    EXPECT_EQ(w.vleTempZoneEditor->Cells(0, 0), QString::fromUtf8("温区"));
    EXPECT_EQ(w.vleTempZoneEditor->Cells(1, 0), QString::fromUtf8("温区长度"));
    EXPECT_TRUE(w.rbROTZTypeDual->isChecked());
    EXPECT_TRUE(w.cbROSameTemp->isEnabled() && w.cbROSameTemp->isChecked());
    EXPECT_FALSE(w.cbWSDoubleWave->isVisibleTo(&w));
    EXPECT_FALSE(w.rgLMPhaseAmount->isVisibleTo(&w));
    SaveScreenshot(w, QStringLiteral("ovenpreseteditor_reflow.png"));

    // OK without edits keeps every stored value, the three-decimal zone too.
    const TOvenPreset before = w.Preset;
    ASSERT_TRUE(w.acOk->Execute());
    EXPECT_TRUE(w.Accepted());
    // OK with no edits keeps 412.345, not the shown 412.35, so unchanged cells keep their stored
    // value.
    EXPECT_EQ(w.Preset, before);

    // Single zones: the same-temperature box is off and disabled.
    TfHVOvenPresetEditor &w2 = ShowReflow();
    // TempZoneMode 1 shows the single-zone choice.
    w2.Preset.ReflowOven.TempZoneMode = 1;
    w2.ShowReflowPreset();
    EXPECT_TRUE(w2.rbROTZTypeSingle->isChecked());
    EXPECT_FALSE(w2.cbROSameTemp->isEnabled() || w2.cbROSameTemp->isChecked());
}

TEST_F(PresetEditorTest, ZoneCountSetsTheRows)
{
    TfHVOvenPresetEditor &w = ShowReflow();
    SetZoneCount("0");
    // Zero zones leaves one blank row and disables the table.
    EXPECT_EQ(ZoneColumn(1), QStringList({""}));
    EXPECT_FALSE(w.vleTempZoneEditor->isEnabled());
    SetZoneCount("3");
    EXPECT_EQ(ZoneColumn(0), QStringList({"1", "2", "3"}));
    // Growing from zero fills every new row with "0".
    EXPECT_EQ(ZoneColumn(1), QStringList({"0", "0", "0"}));
    EXPECT_TRUE(w.vleTempZoneEditor->isEnabled());
    w.vleTempZoneEditor->SetCells(1, 1, "11");
    w.vleTempZoneEditor->SetCells(1, 2, "22");
    SetZoneCount(" 2 ");
    // The count is trimmed before it is read, and shrinking keeps the first rows' values.
    EXPECT_EQ(ZoneColumn(1), QStringList({"11", "22"}));
    // No whole number in 0..99: nothing happens.
    for (const char *text : {"1000000", "-1", "100", "abc", "2.5", ""}) {
        SetZoneCount(QString::fromLatin1(text));
        EXPECT_EQ(ZoneColumn(1), QStringList({"11", "22"})) << text;
    }
    SetZoneCount("4");
    // Growing keeps the existing rows and adds "0" rows after them.
    EXPECT_EQ(ZoneColumn(1), QStringList({"11", "22", "0", "0"}));
}

TEST_F(PresetEditorTest, BadEntriesAreReportedAndFocused)
{
    TfHVOvenPresetEditor &w = ShowReflow();
    w.activateWindow();
    const TOvenPreset before = w.Preset;
    w.vleTempZoneEditor->SetCells(1, 2, "-1");
    sink.Clear();
    EXPECT_TRUE(w.acOk->Execute());
    // A negative zone length gives one error entry and selects the bad cell, row 2 of the length
    // column.
    ASSERT_EQ(sink.entries.size(), 1);
    EXPECT_EQ(sink.entries[0].kind, qv::TRecordingSink::Entry::kError);
    EXPECT_EQ(sink.entries[0].text, QString::fromUtf8("温区长度数据不正确。"));
    EXPECT_EQ(w.vleTempZoneEditor->Row(), 2);
    EXPECT_EQ(w.vleTempZoneEditor->Col(), 1);
    EXPECT_FALSE(w.Accepted());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Preset, before);   // checks run on a copy

    w.vleTempZoneEditor->SetCells(1, 2, "abc");
    sink.Clear();
    w.acOk->Execute();
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("温区长度数据不正确。"));

    w.vleTempZoneEditor->SetCells(1, 2, "7");
    w.leConveyorLen->setText("-1");
    sink.Clear();
    w.acOk->Execute();
    ASSERT_EQ(sink.entries.size(), 1);
    // A bad conveyor length is reported as info, not as an error, and focus moves to its edit.
    EXPECT_EQ(sink.entries[0].kind, qv::TRecordingSink::Entry::kInfo);
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("传送带长度数据不正确。"));
    EXPECT_EQ(QApplication::focusWidget(), w.leConveyorLen);

    // A conveyor length of 0 is accepted; a model of only spaces counts as empty.
    w.leConveyorLen->setText("0");
    w.leModel->setText("  ");
    sink.Clear();
    w.acOk->Execute();
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("必须指定一个型号。"));
    EXPECT_EQ(QApplication::focusWidget(), w.leModel);

    w.leModel->setText("R-10");
    w.cmbManufacturerList->setCurrentText("");
    sink.Clear();
    w.acOk->Execute();
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("必须指定一个生产厂家。"));

    w.cmbManufacturerList->setCurrentText("Heller");
    sink.Clear();
    ASSERT_TRUE(w.acOk->Execute());
    EXPECT_TRUE(sink.entries.isEmpty());
    // With every entry valid, OK records nothing, accepts, and stores the typed values while ID
    // and Catalog stay as they were.
    EXPECT_TRUE(w.Accepted());
    EXPECT_EQ(w.Preset.Manufacturer, "Heller");
    EXPECT_EQ(w.Preset.ReflowOven.ConveyorLen, 0.0f);
    EXPECT_EQ(w.Preset.ReflowOven.TempZones[1].Len, 7.0f);
    EXPECT_EQ(w.Preset.ID, "{R}");
    EXPECT_EQ(w.Preset.Catalog, 0);
}

TEST_F(PresetEditorTest, WaveAndLaminatorPages)
{
    TfHVOvenPresetEditor &w = ShowReflow();
    w.Preset.WaveSolder = {1, 0, 2, 0, true, 4, {}};
    // The same editor switches to the wave page, which sets Type to 1 and hides the reflow
    // zone-type controls.
    w.ShowWavePreset();
    EXPECT_EQ(w.Preset.Type, 1);
    EXPECT_TRUE(w.cbWSDoubleWave->isVisibleTo(&w) && w.cbWSDoubleWave->isChecked());
    EXPECT_FALSE(w.rbROTZTypeDual->isVisibleTo(&w) || w.cbROSameTemp->isVisibleTo(&w));
    EXPECT_EQ(w.leTempZoneAmount->text(), "0");
    EXPECT_FALSE(w.vleTempZoneEditor->isEnabled());
    ASSERT_TRUE(w.acOk->Execute());
    // OK with zero zones stores an empty zone list.
    EXPECT_TRUE(w.Preset.WaveSolder.TempZones.isEmpty());

    TfHVOvenPresetEditor &l = ShowReflow();
    l.Preset.PhaseAmount = 3;
    l.ShowLaminatorPreset();
    EXPECT_EQ(l.Preset.Type, 2);
    // The laminator page hides the basic and zone groups and offers three phase buttons.
    EXPECT_FALSE(l.gbBasicSetting->isVisibleTo(&l) || l.gbTempZoneSetting->isVisibleTo(&l));
    ASSERT_EQ(l.rgLMPhaseButtons->buttons().size(), 3);
    // PhaseAmount 3 checks button id 2, so the id is the amount less one; clicking id 0 below
    // stores 1.
    EXPECT_EQ(l.rgLMPhaseButtons->checkedId(), 2);
    SaveScreenshot(l, QStringLiteral("ovenpreseteditor_laminator.png"));

    l.Preset.PhaseAmount = 4;   // not an item: none chosen, and OK asks for one
    l.ShowLaminatorPreset();
    EXPECT_EQ(l.rgLMPhaseButtons->checkedId(), -1);
    sink.Clear();
    l.acOk->Execute();
    EXPECT_EQ(sink.LastText(), QString::fromUtf8("必须选择层压段数。"));
    EXPECT_FALSE(l.Accepted());
    l.rgLMPhaseButtons->button(0)->click();
    ASSERT_TRUE(l.acOk->Execute());
    EXPECT_EQ(l.Preset.PhaseAmount, 1);

    // Cancel clears the accepted state that the earlier OK set.
    l.acCancel->Execute();
    EXPECT_FALSE(l.Accepted());
}

// Typed text stays as typed; OK reads it as the preset's value.
TEST_F(PresetEditorTest, TypedValuesAreKeptAndRead)
{
    TfHVOvenPresetEditor &w = ShowReflow();
    // The empty list means every edit of the window kept the typed "3".
    EXPECT_EQ(typing::EditsNotKeeping(&w, QStringLiteral("3")), QStringList());
    // TypeAndLeave returns the text that remains once focus leaves the edit.
    EXPECT_EQ(typing::TypeAndLeave(w.leTempZoneAmount, QStringLiteral("2")), "2");
    w.acSetTempZoneAmount->Execute();
    // Cutting the count to 2 keeps the first two rows as shown.
    EXPECT_EQ(ZoneColumn(1), (QStringList{"300.00", "412.35"}));
    EXPECT_EQ(typing::TypeAndLeave(w.leConveyorLen, QStringLiteral("12.5")), "12.5");
    w.acOk->Execute();
    ASSERT_TRUE(w.Accepted());
    EXPECT_FLOAT_EQ(w.Preset.ReflowOven.ConveyorLen, 12.5f);
    EXPECT_EQ(w.Preset.ReflowOven.TempZones.size(), 2);
    // The manufacturer is the "3" that the typing pass left in its box, which shows that OK reads
    // the box text.
    EXPECT_EQ(w.Preset.Manufacturer, "3");
}
