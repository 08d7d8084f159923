#pragma once
// TfHVOvenPresetEditor: "炉子设置", edits one oven preset. The opener sets
// Preset, runs one of the three page set-ups, runs the window modally and,
// when Accepted(), takes Preset back. Its checks live in
// hv_ovenpreseteditor_logic.
#include <QDialog>

#include "frame/hv_xmlstore_preset.h"
#include "platform/ui/qv_actionlist.h"
#include "process/hv_ovenpreseteditor_logic.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TQVDualLabeledEdit;
namespace pe {
class TEditorGrid;
}

class TfHVOvenPresetEditor : public QDialog {
public:
    explicit TfHVOvenPresetEditor(QWidget *parent = nullptr);
    ~TfHVOvenPresetEditor() override;

    TOvenPreset Preset;
    bool Accepted() const { return accepted_; }

    // Fill the window from Preset and fix its Type.
    void ShowReflowPreset();
    void ShowWavePreset();
    void ShowLaminatorPreset();
    // The zone table for a count (0: one blank row, disabled).
    void SetZoneRows(int count);
    // What the controls hold now.
    op::TPresetForm Form() const;

    qv::TQVActionList *alPresetEditor = nullptr;
    qv::TQVAction *acOk = nullptr, *acCancel = nullptr, *acSetTempZoneAmount = nullptr;
    qv::TQVAction *acSaveAsPreset = nullptr, *acLoadFromPreset = nullptr, *acRemoveSelected = nullptr;

    QGroupBox *gbBaseInfo = nullptr, *gbBasicSetting = nullptr, *gbTempZoneSetting = nullptr;
    QComboBox *cmbManufacturerList = nullptr;
    TQVDualLabeledEdit *leModel = nullptr;
    QComboBox *cmbLenUnit1 = nullptr, *cmbTimeUnit = nullptr, *cmbLenUnit2 = nullptr, *cmbLenUnit3 = nullptr;
    TQVDualLabeledEdit *leConveyorLen = nullptr, *leTempZoneAmount = nullptr;
    QCheckBox *cbWSDoubleWave = nullptr, *cbROSameTemp = nullptr;
    QPushButton *bSetTempZoneAmount = nullptr;
    QLabel *lROTempZoneType = nullptr;
    QRadioButton *rbROTZTypeSingle = nullptr, *rbROTZTypeDual = nullptr;
    pe::TEditorGrid *vleTempZoneEditor = nullptr;
    QGroupBox *rgLMPhaseAmount = nullptr;
    QButtonGroup *rgLMPhaseButtons = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateActions();
    void CreateInfoGroup();
    void CreateBasicGroup();
    void CreateZoneGroup();
    void CreatePhaseGroup();
    void ShowConveyorPreset(int32_t type);
    template <typename Part>
    void FillConveyorAndZones(const Part &part);
    void SetPhaseIndex(int index);
    void FitToPage();
    void acOkExecute();
    void Focus(const op::TPresetCheck &check);

    bool accepted_ = false;
};
