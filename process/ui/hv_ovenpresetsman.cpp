/*
 * Implements the oven preset manager window and the chooser the process editor calls. presets_ is
 * loaded once from PresetPath. The kind radio buttons, the two filter edits and the system/custom
 * check boxes form an op::TPresetFilter. RefreshManufacturers rebuilds the manufacturer list from
 * that filter and then calls RefreshModels, whose items carry their index into presets_. Select
 * copies the chosen preset out and accepts; New and Edit run a TfHVOvenPresetEditor through
 * PresetEditorRunner and save through op functions before refreshing. ChooseOvenPreset opens the
 * manager for one kind and returns the selection, or nothing.
 */
#include "process/ui/hv_ovenpresetsman.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_edition.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_common_units.h"
#include "process/ui/hv_ovenpreseteditor.h"
#include "process/hv_ovenpresets_res.h"
#include "process/ui/hv_projecteditor_open.h"
#include "process/ui/hv_projecteditor_ui.h"

using namespace pe::ui;
namespace res = hv_ovenpresetsman_res;

namespace {

// Left edges of the three radio slots, filled from the left by the enabled kinds only.
constexpr int kTypeButtonX[] = {8, 128, 248};
constexpr int kListWidth = 210;
constexpr int kButtonX = 452;
constexpr int kButtonWidth = 120;

QTreeWidget *PlainList(QWidget *parent, const char *name, QRect geometry)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(geometry);
    list->setHeaderHidden(true);
    list->setColumnCount(1);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

TQVDualLabeledEdit *FilterEdit(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    TQVDualLabeledEdit *edit = Edit(parent, name, caption, QString(), geometry);
    edit->SetSubLabelAPosition(lpAbove);
    edit->SetSubLabelASpacing(3);
    return edit;
}

} // namespace

TfHVOvenPresetsMan::TfHVOvenPresetsMan(QWidget *parent) : QDialog(parent)
{
    setFont(QFont(UiFontName()));
    setWindowTitle(res::caption.Str());
    // By default the editor runs modally; since PresetEditorRunner is a member, another runner can
    // be assigned.
    PresetEditorRunner = [](TfHVOvenPresetEditor &editor) { editor.exec(); };
    presets_ = op::LoadPresetEntries(PresetPath);
    // The actions are created before the lists, which is why SelectedModelIndex checks for a
    // missing list.
    CreateActions();
    CreateTypeGroup();
    CreateLists();
    CreateButtons();
    setFixedSize(580, 392);
    alPresetsMan->UpdateAll();
}

TfHVOvenPresetsMan::~TfHVOvenPresetsMan() = default;

// ---- layout ----

void TfHVOvenPresetsMan::CreateActions()
{
    alPresetsMan = new qv::TQVActionList(this);
    // Select, Edit and Delete are enabled only while exactly one model is selected.
    auto oneModel = [this] { return SelectedModelIndex() >= 0; };
    acSelect = alPresetsMan->Add(res::acselect.Str(), [this] { acSelectExecute(); }, oneModel);
    acNew = alPresetsMan->Add(res::acnew.Str(), [this] { acNewExecute(); });
    acEdit = alPresetsMan->Add(res::acedit.Str(), [this] { acEditExecute(); }, oneModel);
    acDelete = alPresetsMan->Add(res::acdelete.Str(), {}, oneModel);   // no command bound
    acCancel = alPresetsMan->Add(res::accancel.Str(), [this] { reject(); });
    acRefresh = alPresetsMan->Add(res::acrefresh.Str(), [this] { RefreshManufacturers(); });
}

void TfHVOvenPresetsMan::CreateTypeGroup()
{
    gbOvenSel = Group(this, "gbOvenSel", res::gbovensel.Str(), {8, 8, 564, 54});
    rbReflowOven = Radio(gbOvenSel, "rbReflowOven", res::rbreflowoven.Str(), {});
    rbWaveSolder = Radio(gbOvenSel, "rbWaveSolder", res::rbwavesolder.Str(), {});
    rbLaminator = Radio(gbOvenSel, "rbLaminator", res::rblaminator.Str(), {});
    // The buttons of the enabled kinds close up to the left.
    int slot = 0;
    for (QRadioButton *b : {rbReflowOven, rbWaveSolder, rbLaminator}) {
        // Kind numbers 0, 1 and 2 match OvenType and TOvenPreset::Type.
        const int32_t kind = b == rbReflowOven ? 0 : b == rbWaveSolder ? 1 : 2;
        const bool shown = kind == 0 ? IsReflowEnabled() : kind == 1 ? IsWaveEnabled() : IsLaminatorEnabled();
        b->setVisible(shown);
        if (shown)
            b->setGeometry(kTypeButtonX[slot++], 22, 110, 24);
        // Only the newly checked button refreshes, so each switch of kind rebuilds the lists once.
        connect(b, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                RefreshManufacturers();
        });
    }
}

void TfHVOvenPresetsMan::CreateLists()
{
    leManufacturerList = FilterEdit(this, "leManufacturerList", res::lemanufacturerlist.Str(), {8, 92, kListWidth, 24});
    lvManufacturerList = PlainList(this, "lvManufacturerList", {8, 120, kListWidth, 228});
    leModelList = FilterEdit(this, "leModelList", res::lemodellist.Str(), {228, 92, kListWidth, 24});
    lvModelList = PlainList(this, "lvModelList", {228, 120, kListWidth, 228});
    cbShowSystemPresets = Check(this, "cbShowSystemPresets", res::cbshowsystempresets.Str(), {8, 356, 200, 24});
    cbShowCustomPresets = Check(this, "cbShowCustomPresets", res::cbshowcustompresets.Str(), {228, 356, 200, 24});
    // The initial states of the two boxes come from the saved configuration.
    SetCheckedQuiet(cbShowSystemPresets, SysCfg.SHOWSYSTEMOVENPRESET);
    SetCheckedQuiet(cbShowCustomPresets, SysCfg.SHOWCUSTOMOVENPRESET);

    connect(leManufacturerList, &QLineEdit::textChanged, this, [this] { RefreshManufacturers(); });
    // The model filter rebuilds the model list only while exactly one manufacturer is selected.
    connect(leModelList, &QLineEdit::textChanged, this, [this] {
        if (lvManufacturerList->selectedItems().size() == 1)
            RefreshModels(SelectedManufacturer());
    });
    connect(lvManufacturerList, &QTreeWidget::itemSelectionChanged, this,
            [this] { RefreshModels(SelectedManufacturer()); });
    // Changing the model selection changes only which actions are enabled.
    connect(lvModelList, &QTreeWidget::itemSelectionChanged, alPresetsMan, &qv::TQVActionList::UpdateAll);
    connect(cbShowSystemPresets, &QCheckBox::toggled, this, [this](bool on) { ShowCatalogueChange(true, on); });
    connect(cbShowCustomPresets, &QCheckBox::toggled, this, [this](bool on) { ShowCatalogueChange(false, on); });
}

void TfHVOvenPresetsMan::CreateButtons()
{
    bSelect = Button(this, "bSelect", acSelect, {kButtonX, 92, kButtonWidth, 30});
    bNew = Button(this, "bNew", acNew, {kButtonX, 130, kButtonWidth, 30});
    bEdit = Button(this, "bEdit", acEdit, {kButtonX, 168, kButtonWidth, 30});
    bDelete = Button(this, "bDelete", acDelete, {kButtonX, 206, kButtonWidth, 30});
    bRefresh = Button(this, "bRefresh", acRefresh, {kButtonX, 244, kButtonWidth, 30});
    bCancel = Button(this, "bCancel", acCancel, {kButtonX, 318, kButtonWidth, 30});
}

void TfHVOvenPresetsMan::showEvent(QShowEvent *event)
{
    QRadioButton *buttons[] = {rbReflowOven, rbWaveSolder, rbLaminator};
    // An OvenType outside 0 to 2 gives no wanted button, so the first shown kind is used.
    QRadioButton *wanted = OvenType >= 0 && OvenType <= 2 ? buttons[OvenType] : nullptr;
    // A kind this edition hides falls back to the first kind shown.
    if (!wanted || !wanted->isVisibleTo(this))
        wanted = nullptr;
    for (QRadioButton *b : buttons)
        if (!wanted && b->isVisibleTo(this))
            wanted = b;
    if (wanted)
        SetCheckedQuiet(wanted, true);
    // The lists are filled for the checked kind just before the window appears.
    acRefresh->Execute();
    QDialog::showEvent(event);
}

// ---- lists ----

int32_t TfHVOvenPresetsMan::CheckedKind() const
{
    // Hidden buttons count as unchecked, and -1 means no shown kind is checked.
    auto on = [this](const QRadioButton *b) { return b->isVisibleTo(this) && b->isChecked(); };
    return on(rbLaminator) ? 2 : on(rbWaveSolder) ? 1 : on(rbReflowOven) ? 0 : -1;
}

int32_t TfHVOvenPresetsMan::SelectedOvenType() const
{
    // With no kind checked, the filter falls back to reflow (0).
    return std::max(CheckedKind(), 0);
}

op::TPresetFilter TfHVOvenPresetsMan::Filter() const
{
    return {SelectedOvenType(), cbShowSystemPresets->isChecked(), cbShowCustomPresets->isChecked(),
            leManufacturerList->text(), leModelList->text()};
}

QString TfHVOvenPresetsMan::SelectedManufacturer() const
{
    const QList<QTreeWidgetItem *> items = lvManufacturerList->selectedItems();
    // Empty unless exactly one manufacturer is selected.
    return items.size() == 1 ? items.first()->text(0) : QString();
}

int TfHVOvenPresetsMan::SelectedModelIndex() const
{
    if (!lvModelList)
        return -1;   // the actions ask before the lists exist
    const QList<QTreeWidgetItem *> items = lvModelList->selectedItems();
    // Each model item stores its index into presets_ under Qt::UserRole.
    return items.size() == 1 ? items.first()->data(0, Qt::UserRole).toInt() : -1;
}

void TfHVOvenPresetsMan::RefreshManufacturers()
{
    // The selection is remembered before the list is cleared so the same name can be selected
    // again.
    const QString remembered = SelectedManufacturer();
    {
        // Blocking signals keeps the rebuild from running RefreshModels on each change; it runs
        // once, after the block.
        const QSignalBlocker block(lvManufacturerList);
        lvManufacturerList->setUpdatesEnabled(false);
        lvManufacturerList->clear();
        QTreeWidgetItem *reselect = nullptr;
        for (const QString &name : op::PresetManufacturers(presets_, Filter())) {
            auto *item = new QTreeWidgetItem(lvManufacturerList, {name});
            // Only the first matching name is selected again.
            if (!reselect && !remembered.isEmpty() && SameText(name, remembered))
                reselect = item;
        }
        if (reselect)
            reselect->setSelected(true);
        lvManufacturerList->setUpdatesEnabled(true);
    }
    RefreshModels(SelectedManufacturer());
}

void TfHVOvenPresetsMan::RefreshModels(const QString &manufacturer)
{
    const QSignalBlocker block(lvModelList);
    lvModelList->setUpdatesEnabled(false);
    lvModelList->clear();
    // Without a manufacturer, the model list stays empty.
    if (!manufacturer.isEmpty()) {
        for (int index : op::PresetModels(presets_, Filter(), manufacturer)) {
            auto *item = new QTreeWidgetItem(lvModelList, {presets_[index].Preset.Model});
            item->setData(0, Qt::UserRole, index);
        }
    }
    lvModelList->setUpdatesEnabled(true);
    // The model selection was cleared, so the action states are updated.
    alPresetsMan->UpdateAll();
}

void TfHVOvenPresetsMan::ShowCatalogueChange(bool system, bool checked)
{
    (system ? SysCfg.SHOWSYSTEMOVENPRESET : SysCfg.SHOWCUSTOMOVENPRESET) = checked;
    SaveSysCfg();
    RefreshManufacturers();
}

// ---- commands ----

void TfHVOvenPresetsMan::acSelectExecute()
{
    // Select is enabled only while SelectedModelIndex() is not -1.
    SelectedPreset = presets_[SelectedModelIndex()].Preset;
    Selected = true;
    accept();
}

void TfHVOvenPresetsMan::FillEditorManufacturers(TfHVOvenPresetEditor &editor) const
{
    QStringList names;
    // The editor is offered the manufacturers currently listed, which are already filtered.
    for (int i = 0; i < lvManufacturerList->topLevelItemCount(); ++i)
        names << lvManufacturerList->topLevelItem(i)->text(0);
    const QSignalBlocker block(editor.cmbManufacturerList);
    editor.cmbManufacturerList->clear();
    editor.cmbManufacturerList->addItems(names);
    // With index -1 no manufacturer is preselected; the page set-up then puts Preset.Manufacturer
    // in as text.
    editor.cmbManufacturerList->setCurrentIndex(-1);
}

void TfHVOvenPresetsMan::ShowPresetPage(TfHVOvenPresetEditor &editor, int32_t type)
{
    // A type outside 0 to 2 leaves the editor without a page set-up.
    if (type == 0)
        editor.ShowReflowPreset();
    else if (type == 1)
        editor.ShowWavePreset();
    else if (type == 2)
        editor.ShowLaminatorPreset();
}

void TfHVOvenPresetsMan::acNewExecute()
{
    TfHVOvenPresetEditor editor(this);
    FillEditorManufacturers(editor);
    // The new preset starts from the selected manufacturer, which is empty when none is selected.
    op::InitNewPreset(editor.Preset, SelectedManufacturer());
    ShowPresetPage(editor, CheckedKind());   // none while no kind is checked
    PresetEditorRunner(editor);
    // The lists are rebuilt only when the editor was accepted and op::SaveNewPreset reports
    // success.
    if (editor.Accepted() && op::SaveNewPreset(presets_, editor.Preset))
        RefreshManufacturers();
}

void TfHVOvenPresetsMan::acEditExecute()
{
    const int index = SelectedModelIndex();
    TfHVOvenPresetEditor editor(this);
    FillEditorManufacturers(editor);
    // The editor works on a copy, and presets_ changes only through SaveEditedPreset.
    editor.Preset = presets_[index].Preset;
    ShowPresetPage(editor, editor.Preset.Type);
    PresetEditorRunner(editor);
    if (!editor.Accepted())
        return;
    op::SaveEditedPreset(presets_, index, editor.Preset);
    RefreshManufacturers();
}

// ---- the process editor's chooser ----

std::function<void(TfHVOvenPresetsMan &)> &PresetsManRunner()
{
    // A single runner kept for the whole program; it is returned by reference so callers can
    // replace it.
    static std::function<void(TfHVOvenPresetsMan &)> runner = [](TfHVOvenPresetsMan &w) { w.exec(); };
    return runner;
}

std::optional<TOvenPreset> ChooseOvenPreset(QWidget *parent, int32_t kind)
{
    TfHVOvenPresetsMan window(parent);
    window.OvenType = kind;
    PresetsManRunner()(window);
    // Selected is set only by the Select command, so cancelling or closing the window yields
    // nothing.
    if (!window.Selected)
        return std::nullopt;
    return window.SelectedPreset;
}

void InstallOvenPresetChooser()
{
    // Registers ChooseOvenPreset as the process editor's oven preset chooser.
    pe::OvenPresetChooser() = ChooseOvenPreset;
}
