#pragma once
// TfHVOvenPresetsMan: "预设管理", the oven-preset library of one machine
// kind by manufacturer and model, with new, edit and select. The process
// editor opens it as its oven-preset chooser (InstallOvenPresetChooser).
// Its library logic lives in hv_ovenpresetsman_logic.
#include <QDialog>

#include <functional>
#include <optional>

#include "frame/hv_xmlstore_preset.h"
#include "platform/ui/qv_actionlist.h"
#include "process/hv_ovenpresetsman_logic.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TQVDualLabeledEdit;
class TfHVOvenPresetEditor;

class TfHVOvenPresetsMan : public QDialog {
public:
    explicit TfHVOvenPresetsMan(QWidget *parent = nullptr);
    ~TfHVOvenPresetsMan() override;

    int32_t OvenType = 0;            // the kind checked when the window shows
    bool Selected = false;
    TOvenPreset SelectedPreset;
    // Runs the preset editor modally; tests drive it instead.
    std::function<void(TfHVOvenPresetEditor &)> PresetEditorRunner;

    const op::TPresetEntries &Presets() const { return presets_; }
    // 2, 1 or 0 by the checked type button that shows; 0 when none.
    int32_t SelectedOvenType() const;
    void RefreshManufacturers();
    void RefreshModels(const QString &manufacturer);

    qv::TQVActionList *alPresetsMan = nullptr;
    qv::TQVAction *acSelect = nullptr, *acNew = nullptr, *acEdit = nullptr, *acDelete = nullptr,
                  *acCancel = nullptr, *acRefresh = nullptr;

    QGroupBox *gbOvenSel = nullptr;
    QRadioButton *rbReflowOven = nullptr, *rbWaveSolder = nullptr, *rbLaminator = nullptr;
    TQVDualLabeledEdit *leManufacturerList = nullptr, *leModelList = nullptr;
    QTreeWidget *lvManufacturerList = nullptr, *lvModelList = nullptr;
    QCheckBox *cbShowSystemPresets = nullptr, *cbShowCustomPresets = nullptr;
    QPushButton *bSelect = nullptr, *bNew = nullptr, *bEdit = nullptr, *bDelete = nullptr, *bCancel = nullptr,
                *bRefresh = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateActions();
    void CreateTypeGroup();
    void CreateLists();
    void CreateButtons();
    // The kind of the checked button that shows, -1 when none.
    int32_t CheckedKind() const;
    op::TPresetFilter Filter() const;
    // The selected model's library index, -1 unless exactly one is selected.
    int SelectedModelIndex() const;
    QString SelectedManufacturer() const;
    void ShowCatalogueChange(bool system, bool checked);
    void FillEditorManufacturers(TfHVOvenPresetEditor &editor) const;
    static void ShowPresetPage(TfHVOvenPresetEditor &editor, int32_t type);
    void acSelectExecute();
    void acNewExecute();
    void acEditExecute();

    op::TPresetEntries presets_;
};

// Runs the presets manager modally; tests drive it instead.
std::function<void(TfHVOvenPresetsMan &)> &PresetsManRunner();
// The presets manager as a chooser for a machine kind: the chosen preset,
// or nothing.
std::optional<TOvenPreset> ChooseOvenPreset(QWidget *parent, int32_t kind);
// Makes ChooseOvenPreset the process editor's oven-preset chooser.
void InstallOvenPresetChooser();
