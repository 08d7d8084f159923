/*
 * Builds and runs the oven preset editor, which shows one of three pages over a shared
 * TOvenPreset. Reflow (type 0) and wave (type 1) share the conveyor and zone groups, while the
 * laminator (type 2) shows only the phase-count group in the same place. The constructor lays out
 * every group at fixed pixel positions, and FitToPage puts OK and Cancel under whichever lower
 * group is visible and fixes the window size. A Show*Preset call fills the controls from Preset;
 * OK gathers the controls into an op::TPresetForm, lets op::ReadPresetForm check it into a copy,
 * and keeps the copy only when the check passes. accepted_ is cleared on every show and set only
 * by a passing OK.
 */
#include "process/ui/hv_ovenpreseteditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_edition.h"
#include "frame/hv_common_units.h"
#include "frame/qvu_common.h"
#include "platform/ui/qv_grid.h"
#include "process/hv_ovenpresets_res.h"
#include "process/hv_projecteditor_fields.h"
#include "process/ui/hv_projecteditor_gridcells.h"
#include "process/ui/hv_projecteditor_ui.h"

using namespace pe::ui;
namespace res = hv_ovenpreseteditor_res;

namespace {

// Groups are kWidth - 16 wide, which leaves an 8 px margin on each side of the window.
constexpr int kWidth = 470;
constexpr int kCaptionWidth = 112;
// Captions run from x 8 to 120 (8 + kCaptionWidth), so fields start 6 px to their right.
constexpr int kFieldX = 126;
constexpr int kZoneKeyWidth = 60;

// Captions are right-aligned so their text ends next to the field at kFieldX.
QLabel *Caption(QWidget *parent, const QString &text, QRect geometry)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(geometry);
    return label;
}

} // namespace

TfHVOvenPresetEditor::TfHVOvenPresetEditor(QWidget *parent) : QDialog(parent)
{
    setFont(QFont(UiFontName()));
    setWindowTitle(res::caption.Str());
    // Actions must exist before the groups and buttons, because bSetTempZoneAmount, bOk and
    // bCancel bind to them.
    CreateActions();
    CreateInfoGroup();
    CreateBasicGroup();
    CreateZoneGroup();
    CreatePhaseGroup();
    // The empty geometry is replaced when FitToPage places the buttons.
    bOk = Button(this, "bOk", acOk, {});
    bCancel = Button(this, "bCancel", acCancel, {});
    bOk->setDefault(true);
    // Starts the zone table at count 0: one blank row, disabled, until a preset is loaded.
    SetZoneRows(0);
    FitToPage();
    alPresetEditor->UpdateAll();
}

TfHVOvenPresetEditor::~TfHVOvenPresetEditor() = default;

// ---- layout ----

void TfHVOvenPresetEditor::CreateActions()
{
    alPresetEditor = new qv::TQVActionList(this);
    acOk = alPresetEditor->Add(res::acok.Str(), [this] { acOkExecute(); });
    acCancel = alPresetEditor->Add(res::accancel.Str(), [this] {
        accepted_ = false;
        reject();
    });
    acSetTempZoneAmount = alPresetEditor->Add(res::acsettempzoneamount.Str(), [this] {
        // The count is applied only when pe::ReadZoneCount accepts the text; otherwise the table
        // keeps its rows.
        int count = 0;
        if (pe::ReadZoneCount(leTempZoneAmount->text(), count))
            SetZoneRows(count);
    });
    // Carried by the window without a command or a control.
    acSaveAsPreset = alPresetEditor->Add(res::acsaveaspreset.Str(), {});
    acLoadFromPreset = alPresetEditor->Add(res::acloadfrompreset.Str(), {});
    acRemoveSelected = alPresetEditor->Add(res::acremoveselected.Str(), {});
}

void TfHVOvenPresetEditor::CreateInfoGroup()
{
    gbBaseInfo = Group(this, "gbBaseInfo", res::gbbaseinfo.Str(), {8, 8, kWidth - 16, 92});
    Caption(gbBaseInfo, res::lmanufacturerlist.Str(), {8, 24, kCaptionWidth, 26});
    cmbManufacturerList = new QComboBox(gbBaseInfo);
    cmbManufacturerList->setObjectName(QStringLiteral("cmbManufacturerList"));
    cmbManufacturerList->setEditable(true);
    cmbManufacturerList->setInsertPolicy(QComboBox::NoInsert);
    cmbManufacturerList->setGeometry(kFieldX, 24, 260, 26);
    leModel = Edit(gbBaseInfo, "leModel", res::lemodel.Str(), QString(), {kFieldX, 58, 260, 24});
}

void TfHVOvenPresetEditor::CreateBasicGroup()
{
    gbBasicSetting = Group(this, "gbBasicSetting", res::gbbasicsetting.Str(), {8, 108, kWidth - 16, 160});
    QWidget *g = gbBasicSetting;
    Caption(g, res::lconveyorvelounit.Str(), {8, 24, kCaptionWidth, 26});
    cmbLenUnit1 = Combo(g, "cmbLenUnit1", LengthUnitPickList(), {kFieldX, 24, 80, 26});
    // The slash sits between the length and time units of the conveyor speed; its own alignment
    // overrides the caption's right alignment.
    Caption(g, QStringLiteral("/"), {kFieldX + 82, 24, 12, 26})->setAlignment(Qt::AlignCenter);
    cmbTimeUnit = Combo(g, "cmbTimeUnit", TimeUnitPickList(), {kFieldX + 96, 24, 80, 26});
    leConveyorLen = Edit(g, "leConveyorLen", res::lconveyorlen.Str(), QString(), {kFieldX, 57, 80, 24});
    cmbLenUnit2 = Combo(g, "cmbLenUnit2", LengthUnitPickList(), {kFieldX + 96, 56, 80, 26});
    cbWSDoubleWave = Check(g, "cbWSDoubleWave", res::cbwsdoublewave.Str(), {kFieldX + 196, 57, 110, 24});
    leTempZoneAmount = Edit(g, "leTempZoneAmount", res::letempzoneamount.Str(), QString(), {kFieldX, 90, 80, 24});
    bSetTempZoneAmount = Button(g, "bSetTempZoneAmount", acSetTempZoneAmount, {kFieldX + 96, 88, 80, 28});
    lROTempZoneType = Caption(g, res::lrotempzonetype.Str(), {8, 124, kCaptionWidth, 24});
    rbROTZTypeSingle = Radio(g, "rbROTZTypeSingle", res::rbrotztypesingle.Str(), {kFieldX, 124, 90, 24});
    rbROTZTypeDual = Radio(g, "rbROTZTypeDual", res::rbrotztypedual.Str(), {kFieldX + 96, 124, 96, 24});
    cbROSameTemp = Check(g, "cbROSameTemp", res::cbrosametemp.Str(), {kFieldX + 196, 124, 120, 24});
    // Upper and lower temperatures can only agree where there are both.
    connect(rbROTZTypeDual, &QRadioButton::toggled, this, [this](bool dual) {
        cbROSameTemp->setEnabled(dual);
        // Clearing the box when single is chosen keeps Form() from reporting equal temperatures
        // for a single zone type.
        if (!dual)
            cbROSameTemp->setChecked(false);
    });
}

void TfHVOvenPresetEditor::CreateZoneGroup()
{
    gbTempZoneSetting = Group(this, "gbTempZoneSetting", res::gbtempzonesetting.Str(), {8, 276, kWidth - 16, 224});
    Caption(gbTempZoneSetting, res::ltempzonelenunit.Str(), {8, 24, kCaptionWidth, 26});
    cmbLenUnit3 = Combo(gbTempZoneSetting, "cmbLenUnit3", LengthUnitPickList(), {kFieldX, 24, 80, 26});
    vleTempZoneEditor = NewGrid(gbTempZoneSetting, "vleTempZoneEditor", {10, 58, kWidth - 36, 156});
    vleTempZoneEditor->SetColCount(2);
    vleTempZoneEditor->SetFixedCols(1);
    vleTempZoneEditor->SetFixedRows(1);
    vleTempZoneEditor->SetColWidth(0, kZoneKeyWidth);
    // The value column gets 470 - 36 - 60 - 24 = 350 px.
    vleTempZoneEditor->SetColWidth(1, kWidth - 36 - kZoneKeyWidth - 24);
}

void TfHVOvenPresetEditor::CreatePhaseGroup()
{
    rgLMPhaseAmount = Group(this, "rgLMPhaseAmount", res::rglmphaseamount.Str(), {8, 108, kWidth - 16, 60});
    // Strong focus lets Focus() fall back to the group itself when it holds no phase buttons.
    rgLMPhaseAmount->setFocusPolicy(Qt::StrongFocus);
    rgLMPhaseButtons = new QButtonGroup(rgLMPhaseAmount);
    const bool enabled[3] = {IsLMPhase1Enabled(), IsLMPhase2Enabled(), IsLMPhase3Enabled()};
    // Each item needs the ones before it.
    for (int i = 0; i < 3 && enabled[i]; ++i)
        rgLMPhaseButtons->addButton(Radio(rgLMPhaseAmount, "", QString::number(i + 1), {20 + 80 * i, 24, 60, 24}), i);
    // The phase group stays hidden until the laminator page is shown.
    rgLMPhaseAmount->hide();
}

// Buttons under the last group shown; the window fits around them.
void TfHVOvenPresetEditor::FitToPage()
{
    // isVisibleTo(this) answers correctly even before the window itself is on screen.
    const QWidget *last = rgLMPhaseAmount->isVisibleTo(this) ? static_cast<QWidget *>(rgLMPhaseAmount)
                                                               : static_cast<QWidget *>(gbTempZoneSetting);
    const int y = last->geometry().bottom() + 12;
    bCancel->setGeometry(kWidth - 8 - 96, y, 96, 30);
    // Cancel starts at x 470 - 8 - 96 = 366 and OK at 470 - 8 - 192 - 8 = 262, so OK ends 8 px
    // before Cancel.
    bOk->setGeometry(kWidth - 8 - 2 * 96 - 8, y, 96, 30);
    // The height is the button row plus its 30 px height plus a 10 px bottom margin.
    setFixedSize(kWidth, y + 30 + 10);
}

void TfHVOvenPresetEditor::showEvent(QShowEvent *event)
{
    // Clearing here keeps an OK from an earlier showing from counting again.
    accepted_ = false;
    QStringList titles;
    // The two column titles come from one comma-separated text; a missing part leaves that title
    // empty.
    SplitToList(titles, res::coltitles_tempzoneeditor.Str(), QLatin1Char(','));
    for (int c = 0; c < 2; ++c)
        pe::SetFixedCell(vleTempZoneEditor, c, 0, titles.value(c));
    QDialog::showEvent(event);
}

// ---- page set-ups ----

template <typename Part>
void TfHVOvenPresetEditor::FillConveyorAndZones(const Part &part)
{
    // The preset's stored unit indices select the unit combo items.
    qv::SetItemIndexSafe(cmbLenUnit1, part.ConveyorVeloUnit_Len);
    qv::SetItemIndexSafe(cmbTimeUnit, part.ConveyorVeloUnit_Time);
    qv::SetItemIndexSafe(cmbLenUnit2, part.ConveyorLenUnit);
    qv::SetItemIndexSafe(cmbLenUnit3, part.LenUnit);
    // The held value keeps the exact number next to its display text.
    FillEdit(leConveyorLen, pe::THeldValue{pe::GeneralNumberText(part.ConveyorLen), part.ConveyorLen});
    const int zones = static_cast<int>(part.TempZones.size());
    leTempZoneAmount->setText(QString::number(zones));
    // Clearing first matters because SetZoneRows carries over whatever the value column still
    // holds.
    vleTempZoneEditor->ClearAll();
    SetZoneRows(zones);
    for (int i = 0; i < zones; ++i)
        pe::SetCell(vleTempZoneEditor, 1, i + 1, pe::HeldPlain(part.TempZones[i].Len, 2));
}

void TfHVOvenPresetEditor::ShowConveyorPreset(int32_t type)
{
    // The page fixes Type: 0 for reflow and 1 for wave, as the callers pass.
    Preset.Type = type;
    gbBasicSetting->show();
    gbTempZoneSetting->show();
    rgLMPhaseAmount->hide();
    const bool reflow = type == 0;
    // Double wave shows only on the wave page, and the zone-type controls only on the reflow page.
    cbWSDoubleWave->setVisible(!reflow);
    for (QWidget *w : std::initializer_list<QWidget *>{lROTempZoneType, rbROTZTypeSingle, rbROTZTypeDual, cbROSameTemp})
        w->setVisible(reflow);
    // The combo is editable, so a manufacturer that is not in its list still shows as text.
    cmbManufacturerList->setCurrentText(Preset.Manufacturer);
    leModel->setText(Preset.Model);
    FitToPage();
}

void TfHVOvenPresetEditor::ShowReflowPreset()
{
    ShowConveyorPreset(0);
    const TReflowOvenPredef &ro = Preset.ReflowOven;
    FillConveyorAndZones(ro);
    // TempZoneMode 0 means dual; any other value shows the single type.
    const bool dual = ro.TempZoneMode == 0;
    (dual ? rbROTZTypeDual : rbROTZTypeSingle)->setChecked(true);
    cbROSameTemp->setEnabled(dual);
    // The same-temperature box can be checked only when the zones are dual.
    cbROSameTemp->setChecked(dual && ro.DualTempSame);
}

void TfHVOvenPresetEditor::ShowWavePreset()
{
    ShowConveyorPreset(1);
    const TWaveSolderPredef &ws = Preset.WaveSolder;
    FillConveyorAndZones(ws);
    cbWSDoubleWave->setChecked(ws.DualWave);
}

void TfHVOvenPresetEditor::ShowLaminatorPreset()
{
    Preset.Type = 2;
    gbBasicSetting->hide();
    gbTempZoneSetting->hide();
    rgLMPhaseAmount->show();
    cmbManufacturerList->setCurrentText(Preset.Manufacturer);
    leModel->setText(Preset.Model);
    const int items = static_cast<int>(rgLMPhaseButtons->buttons().size());
    // PhaseAmount 1 to items selects index PhaseAmount - 1; anything else gives -1. For example,
    // PhaseAmount 3 with two buttons checks none.
    SetPhaseIndex(Preset.PhaseAmount >= 1 && Preset.PhaseAmount <= items ? Preset.PhaseAmount - 1 : -1);
    FitToPage();
}

void TfHVOvenPresetEditor::SetPhaseIndex(int index)
{
    // An exclusive group cannot uncheck its last button.
    rgLMPhaseButtons->setExclusive(false);
    // Only the button whose id equals index is checked, so -1 unchecks them all.
    for (QAbstractButton *b : rgLMPhaseButtons->buttons())
        b->setChecked(rgLMPhaseButtons->id(b) == index);
    rgLMPhaseButtons->setExclusive(true);
}

void TfHVOvenPresetEditor::SetZoneRows(int count)
{
    pe::TEditorGrid *grid = vleTempZoneEditor;
    QVector<QString> values;
    // The current values are read from row 1 onwards so op::ZoneRowsFor can keep them across a
    // change of count.
    for (int r = 1; r < grid->RowCount(); ++r)
        values.append(grid->Cells(1, r));
    const QVector<op::TZoneCell> rows = op::ZoneRowsFor(values, count);
    // One extra row holds the column titles.
    grid->SetRows(static_cast<int>(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        // For a count of zero or less, each row is cleared, held value included.
        if (count <= 0)
            grid->ClearRowWithHeld(i + 1, 0);
        grid->SetCells(0, i + 1, rows[i].Key);
        // A cell that already shows the new value is left untouched.
        if (grid->Cells(1, i + 1) != rows[i].Value)
            grid->SetCells(1, i + 1, rows[i].Value);
    }
    // The table is editable only for a positive count.
    grid->setEnabled(count > 0);
}

// ---- OK ----

op::TPresetForm TfHVOvenPresetEditor::Form() const
{
    // Committing first puts the cell still being edited into the form.
    vleTempZoneEditor->CommitEditor();
    op::TPresetForm f;
    f.Manufacturer = cmbManufacturerList->currentText();
    f.Model = leModel->text();
    f.VeloLenUnit = cmbLenUnit1->currentIndex();
    f.VeloTimeUnit = cmbTimeUnit->currentIndex();
    f.ConveyorLen = EditInput(leConveyorLen);
    f.ConveyorLenUnit = cmbLenUnit2->currentIndex();
    f.ZoneTypeSingle = rbROTZTypeSingle->isChecked();
    f.ZoneTypeDual = rbROTZTypeDual->isChecked();
    f.SameTemp = cbROSameTemp->isChecked();
    f.DoubleWave = cbWSDoubleWave->isChecked();
    f.ZoneLenUnit = cmbLenUnit3->currentIndex();
    for (int r = 1; r < vleTempZoneEditor->RowCount(); ++r)
        f.Zones.append({vleTempZoneEditor->Cells(0, r), vleTempZoneEditor->Input(1, r)});
    // checkedId() gives -1 when no phase is checked.
    f.PhaseIndex = rgLMPhaseButtons->checkedId();
    return f;
}

void TfHVOvenPresetEditor::acOkExecute()
{
    // The check writes into a copy, so a failed check leaves Preset unchanged.
    TOvenPreset copy = Preset;
    const op::TPresetCheck check = op::ReadPresetForm(Form(), copy);
    if (!check.Ok()) {
        Focus(check);
        // Whether the check is an error or a notice picks the message kind; the window stays open
        // in both cases.
        if (check.IsError)
            ShowErrorMsg(check.Message);
        else
            ShowInfoMsg(check.Message);
        return;
    }
    Preset = copy;
    accepted_ = true;
    accept();
}

void TfHVOvenPresetEditor::Focus(const op::TPresetCheck &check)
{
    switch (check.Slot) {
    case op::TPresetSlot::kManufacturer:
        cmbManufacturerList->setFocus();
        break;
    case op::TPresetSlot::kModel:
        leModel->setFocus();
        leModel->selectAll();
        break;
    case op::TPresetSlot::kConveyorLen:
        leConveyorLen->setFocus();
        leConveyorLen->selectAll();
        break;
    case op::TPresetSlot::kZoneLen:
        // ZoneRow counts from 0, and the grid's title row shifts it down by one.
        vleTempZoneEditor->SetCurrentCell(1, check.ZoneRow + 1);
        vleTempZoneEditor->setFocus();
        break;
    case op::TPresetSlot::kPhase:
        // The first phase button takes focus if one exists; otherwise the group does.
        if (QAbstractButton *first = rgLMPhaseButtons->button(0))
            first->setFocus();
        else
            rgLMPhaseAmount->setFocus();
        break;
    case op::TPresetSlot::kNone:
        break;
    }
}
