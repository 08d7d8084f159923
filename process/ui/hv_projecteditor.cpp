/*
 * Implements the process editor dialog: building its groups, opening a process into its controls,
 * switching the machine-kind pages, applying an oven preset, saving and cancelling, reporting
 * input failures and managing the process picture. The record lives in session_ and is reached
 * through ProjectDef. LoadProjectToEditor or InitNewProject copy it into the controls, showing the
 * kind page first (0 reflow oven, 1 wave soldering, 2 laminator) so the right groups are visible
 * before they are filled. Saving reads the controls back into a copy, field by field, and hands it
 * to session_ only when every read succeeds. Many controls are filled under QSignalBlocker so that
 * loading fires none of their handlers.
 */
#include "process/ui/hv_projecteditor.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_edition.h"
#include "frame/hv_common_res.h"
#include "frame/hv_common_units.h"
#include "frame/qvu_common.h"
#include "frame/ui/qvu_common_grid.h"
#include "platform/qv_msgsink.h"
#include "platform/qv_progfolder.h"
#include "process/hv_projecteditor_fields.h"
#include "process/hv_projecteditor_markers.h"
#include "process/ui/hv_projecteditor_picture.h"
#include "process/hv_projecteditor_res.h"
#include "process/ui/hv_projecteditor_ui.h"

namespace res = hv_projecteditor_res;
using namespace pe::ui;

// Every group is built before ApplyEdition, which hides and moves what the create steps made; the
// session is begun here and again on the first show.
TfHVProjectEditor::TfHVProjectEditor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fHVProjectEditor"));
    setFont(QFont(UiFontName()));
    setFixedSize(966, 669);
    CreateActions();
    CreateCommonGroups();
    CreateReflowGroup();
    CreateWaveGroup();
    CreateLaminatorGroups();
    ApplyEdition();
    session_.Begin();
}

TfHVProjectEditor::~TfHVProjectEditor() = default;

void TfHVProjectEditor::ApplyEdition()
{
    // The kind buttons of the enabled kinds, packed from the left.
    const int xs[3] = {8, 128, 248};
    // Counts the buttons already placed, so each enabled one takes the next x: with reflow
    // disabled and the other two enabled, wave solder moves to 8 and laminator to 128.
    int next = 0;
    const std::pair<QRadioButton *, bool> kinds[3] = {
        {rbReflowOven, IsReflowEnabled()}, {rbWaveSolder, IsWaveEnabled()}, {rbLaminator, IsLaminatorEnabled()}};
    for (const auto &[button, enabled] : kinds) {
        button->setVisible(enabled);
        if (enabled)
            button->move(xs[next++], button->y());
    }
    // No kind page shows before one is chosen.
    for (QWidget *w : {static_cast<QWidget *>(gbReflowProject), static_cast<QWidget *>(gbWaveProject),
                       static_cast<QWidget *>(gbLaminatorProject), static_cast<QWidget *>(gbLMBasicSetting),
                       static_cast<QWidget *>(gbBasicInf), static_cast<QWidget *>(gbTempZoneSetting)})
        w->hide();
}

// Everything after the guard runs on the first show only, because shown_ then stays true. The
// picture canvas is prepared here, once the window is showing. The initial copy of ProjectDef is
// taken now, so it holds the record as the opener set it before running the dialog.
void TfHVProjectEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    iGraph->PrepareCanvas();
    DrawPicture();
    session_.Begin();
    initialProjectDef_ = ProjectDef();
    alEditor->UpdateAll();
}

// Adds nothing to QDialog's close handling.
void TfHVProjectEditor::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
}

// ---- opening ----

void TfHVProjectEditor::InitNewProject()
{
    // The record is reset before the kind is set, so the kind is the first one the edition
    // enables, not what the cleared record holds.
    ClearProjectDef(ProjectDef());
    ProjectDef().OvenType = FirstEnabledMachineKind();
    {
        // Setting the text fires none of the box's signals; the action is then run directly, once,
        // to apply the count of four.
        const QSignalBlocker block(cmbChannelCount);
        cmbChannelCount->setCurrentText(QStringLiteral("4"));
    }
    acSetChannelCount->Execute();
    // A new process starts with the default picture when one exists in the program folder.
    LoadDefaultPicture();
}

void TfHVProjectEditor::LoadProjectToEditor()
{
    const TProjectDef &d = ProjectDef();
    // The kind page goes first because it decides which groups and controls show and fills that
    // kind's channel grid before the values below are written.
    ShowKindPage(d.OvenType);
    iGraph->ClearPicture();
    // A picture that fails to load is forgotten, so the canvas stays cleared rather than keeping
    // an earlier image.
    if (iGraph->LoadPicture(d.GraphFileName))
        DrawPicture();
    else
        iGraph->ForgetPicture();
    {
        const QSignalBlocker b1(leManufacture), b2(leModel);
        leManufacture->setText(d.OvenManufacture);
        leModel->setText(d.OvenModel);
    }
    LoadValidDataRules();
    // Kinds other than 0, 1 and 2 load only the common fields.
    if (d.OvenType == 0)
        LoadConveyorAndZones(&d.ReflowOven, nullptr);
    else if (d.OvenType == 1)
        LoadConveyorAndZones(nullptr, &d.WaveSolder);
    else if (d.OvenType == 2)
        LoadLaminator();
    // The actions' state is refreshed once all controls hold the loaded values.
    alEditor->UpdateAll();
}

void TfHVProjectEditor::LoadValidDataRules()
{
    const TProjectDef &d = ProjectDef();
    const int32_t unit = CurrentDisplayUnits().TEMPUNIT;
    const struct {
        int32_t by;
        float temp, time;
        QRadioButton *origin, *byTemp, *byTime;
        QLineEdit *tempEdit, *timeEdit;
    } rules[2] = {
        {d.ValidDataStartBy, d.StartByTemp, d.StartByTime, rgValidDataStartByOrigin, rgValidDataStartByTemp,
         rgValidDataStartByTime, leValidDataStartByTemp, leValidDataStartByTime},
        {d.ValidDataStopBy, d.StopByTemp, d.StopByTime, rgValidDataStopByOrigin, rgValidDataStopByTemp,
         rgValidDataStopByTime, leValidDataStopByTemp, leValidDataStopByTime},
    };
    // The start rule (first entry) and the stop rule (second) share one pass; by 1 checks
    // temperature, 2 checks time, and any other value checks the origin button.
    for (const auto &r : rules) {
        const pe::TValidDataRuleFill fill = pe::FillValidDataRule(r.by, r.temp, r.time, unit);
        SetCheckedQuiet(r.by == 1 ? r.byTemp : r.by == 2 ? r.byTime : r.origin, true);
        // The edits are filled only for a temperature or time rule; with origin they keep their
        // old text, and the Update calls below disable them.
        if (r.by == 1 || r.by == 2) {
            FillEdit(r.tempEdit, fill.temp);
            FillEdit(r.timeEdit, fill.time);
        }
    }
    UpdateStartByEdits();
    UpdateStopByEdits();
}

// Callers pass exactly one of the two records; ro is used whenever it is non-null, and ws is read
// otherwise.
void TfHVProjectEditor::LoadConveyorAndZones(const TReflowOvenProjectDef *ro, const TWaveSolderProjectDef *ws)
{
    const float velo = ro ? ro->Velo : ws->Velo;
    const float len = ro ? ro->Len : ws->Len;
    {
        const QSignalBlocker b1(leConveyorVelo), b2(leTempZoneAmount);
        leConveyorVelo->setText(pe::GeneralNumberText(velo));
        leTempZoneAmount->setText(QString::number(ro ? ro->TempZones.size() : ws->TempZones.size()));
    }
    FillEdit(leConveyorLen, pe::THeldValue{pe::GeneralNumberText(len), len});
    SetItemIndexSafe(cmbLenUnit1, ro ? ro->VeloUnitLen : ws->VeloUnitLen);
    SetItemIndexSafe(cmbTimeUnit, ro ? ro->VeloUnitTime : ws->VeloUnitTime);
    SetItemIndexSafe(cmbLenUnit2, ro ? ro->LenUnit : ws->LenUnit);
    SetItemIndexSafe(cmbTempZoneLenUnit, ro ? ro->TempZoneLenUnit : ws->TempZoneLenUnit);
    if (ro) {
        // TempZoneType 1 checks single and any other value checks dual; the same-temperature box
        // is ticked only for type 0 with the flag set.
        SetCheckedQuiet(ro->TempZoneType == 1 ? rbROTZTypeSingle : rbROTZTypeDual, true);
        SetCheckedQuiet(cbROSameTemp, ro->TempZoneType == 0 && ro->TempZoneDualTempSame);
    } else {
        SetCheckedQuiet(cbWSDoubleWave, ws->DoubleWave);
    }
    // The same-temperature box stays enabled only while dual is checked; for wave soldering it is
    // hidden by the kind page.
    cbROSameTemp->setEnabled(rbROTZTypeDual->isChecked());
    // The zone rows are sized from the record's zone count before the kind's pages fill them.
    SetZoneRows(static_cast<int>(ro ? ro->TempZones.size() : ws->TempZones.size()));
    if (ro)
        LoadReflowPages();
    else
        LoadWavePages();
}

// ---- kind pages ----

int32_t TfHVProjectEditor::CheckedKind() const
{
    // A hidden button counts as unchecked, and reflow is the fallback: with no visible button
    // checked, or only reflow checked, the result is 0.
    if (!rbLaminator->isHidden() && rbLaminator->isChecked())
        return 2;
    if (!rbWaveSolder->isHidden() && rbWaveSolder->isChecked())
        return 1;
    return 0;
}

void TfHVProjectEditor::ShowKindPage(int32_t kind)
{
    // showingKind_ is true only while the page switches; an unknown kind leaves every page as it
    // was.
    showingKind_ = true;
    switch (kind) {
    case 0: ShowReflowPage(); break;
    case 1: ShowWavePage(); break;
    case 2: ShowLaminatorPage(); break;
    default: break;
    }
    showingKind_ = false;
}

void TfHVProjectEditor::ShowReflowPage()
{
    ShowConveyorKindPage(0);
}

void TfHVProjectEditor::ShowWavePage()
{
    ShowConveyorKindPage(1);
}

// Reflow oven (0) and wave soldering (1) share the conveyor and zone groups;
// the zone-type controls are the reflow oven's, the solder ones the wave's.
void TfHVProjectEditor::ShowConveyorKindPage(int32_t kind)
{
    const bool reflow = kind == 0;
    gbLaminatorProject->hide();
    gbLMBasicSetting->hide();
    (reflow ? gbWaveProject : gbReflowProject)->hide();
    gbBasicInf->show();
    gbTempZoneSetting->show();
    for (QWidget *w : {static_cast<QWidget *>(lROTempZoneType), static_cast<QWidget *>(rbROTZTypeSingle),
                       static_cast<QWidget *>(rbROTZTypeDual), static_cast<QWidget *>(cbROSameTemp)})
        w->setVisible(reflow);
    for (QWidget *w : {static_cast<QWidget *>(cbWSDoubleWave), static_cast<QWidget *>(leWSPresetSolderTemp),
                       static_cast<QWidget *>(leWaveSolderThresHold)})
        w->setVisible(!reflow);
    SetCheckedQuiet(reflow ? rbReflowOven : rbWaveSolder, true);
    (reflow ? gbReflowProject : gbWaveProject)->setVisible(reflow ? IsReflowEnabled() : IsWaveEnabled());
    if (reflow)
        EnableROPages();
    else
        EnableWSPages();
    // The channel grid and the picture are redone for the kind once the groups are in place.
    FillChannelGrid(kind);
    DrawPicture();
}

void TfHVProjectEditor::ShowLaminatorPage()
{
    gbBasicInf->hide();
    gbTempZoneSetting->hide();
    gbReflowProject->hide();
    gbWaveProject->hide();
    // Both laminator groups show only when the edition enables the laminator.
    gbLMBasicSetting->setVisible(IsLaminatorEnabled());
    gbLaminatorProject->setVisible(IsLaminatorEnabled());
    SetCheckedQuiet(rbLaminator, true);
    // The phase count comes from the record's phases.
    SetLMPhaseCount(static_cast<int>(ProjectDef().Laminator.Phases.size()));
    FillChannelGrid(2);
    DrawPicture();
}

void TfHVProjectEditor::UpdateStartByEdits()
{
    // Each edit is enabled only while its own radio button is checked, so with origin checked both
    // are disabled.
    leValidDataStartByTemp->setEnabled(rgValidDataStartByTemp->isChecked());
    leValidDataStartByTime->setEnabled(rgValidDataStartByTime->isChecked());
}

void TfHVProjectEditor::UpdateStopByEdits()
{
    leValidDataStopByTemp->setEnabled(rgValidDataStopByTemp->isChecked());
    leValidDataStopByTime->setEnabled(rgValidDataStopByTime->isChecked());
}

// ---- oven presets ----

void TfHVProjectEditor::ApplyOvenPreset(const TOvenPreset &preset)
{
    // A preset of a kind the edition hides would turn the process into one
    // that no list offers again.
    if (!IsMachineKindEnabled(preset.Type))
        return;
    // Writes the text with the edit's signals blocked, so the preset's values fire none of its
    // handlers.
    auto setText = [](QLineEdit *e, const QString &t) {
        const QSignalBlocker block(e);
        e->setText(t);
    };
    // Lengths show like a loaded process's ("%f"), and keep the preset's
    // value while their text is unchanged.
    const auto applyConveyor = [&](int32_t veloLen, int32_t veloTime, float len, int32_t lenUnit) {
        // The conveyor velocity is not taken from the preset; only its units are set, along with
        // the length and its unit.
        setText(leManufacture, preset.Manufacturer);
        setText(leModel, preset.Model);
        SetItemIndexSafe(cmbLenUnit1, veloLen);
        SetItemIndexSafe(cmbTimeUnit, veloTime);
        FillEdit(leConveyorLen, pe::HeldPlain(len, 2));
        SetItemIndexSafe(cmbLenUnit2, lenUnit);
    };
    // zones is either kind's zone list; the count edit and the number of grid rows follow its
    // size.
    const auto applyZones = [&](int32_t zoneLenUnit, const auto &zones) {
        SetItemIndexSafe(cmbTempZoneLenUnit, zoneLenUnit);
        setText(leTempZoneAmount, QString::number(zones.size()));
        SetZoneRows(static_cast<int>(zones.size()));
        // Row 0 is skipped, so zone i goes to row i + 1 and its length to column 1; the loop stops
        // at the grid's last row, so 3 zones fill rows 1 to 3 only if the grid has at least 4
        // rows.
        for (int i = 0; i < zones.size() && i + 1 < sgTempZones->RowCount(); ++i) {
            sgTempZones->ClearRowWithHeld(i + 1, 0);
            pe::SetCell(sgTempZones, 1, i + 1, pe::ZoneLengthFill(zones[i].Len));
        }
    };
    switch (preset.Type) {
    case 0: {
        const auto &ro = preset.ReflowOven;
        // The kind page is shown before values are written, so that kind's controls are visible
        // and its channel grid is filled.
        ShowKindPage(0);
        applyConveyor(ro.ConveyorVeloUnit_Len, ro.ConveyorVeloUnit_Time, ro.ConveyorLen, ro.ConveyorLenUnit);
        // In a preset, TempZoneMode 0 means dual and any other value means single, unlike the
        // record's TempZoneType, where 1 means single.
        SetCheckedQuiet(ro.TempZoneMode == 0 ? rbROTZTypeDual : rbROTZTypeSingle, true);
        SetCheckedQuiet(cbROSameTemp, ro.TempZoneMode == 0 && ro.DualTempSame);
        cbROSameTemp->setEnabled(rbROTZTypeDual->isChecked());
        // The preset's LenUnit goes to the zone-length unit box, while ConveyorLenUnit went to the
        // conveyor-length box.
        applyZones(ro.LenUnit, ro.TempZones);
        break;
    }
    case 1: {
        const auto &ws = preset.WaveSolder;
        ShowKindPage(1);
        applyConveyor(ws.ConveyorVeloUnit_Len, ws.ConveyorVeloUnit_Time, ws.ConveyorLen, ws.ConveyorLenUnit);
        SetCheckedQuiet(cbWSDoubleWave, ws.DualWave);
        applyZones(ws.LenUnit, ws.TempZones);
        break;
    }
    case 2:
        ShowKindPage(2);
        setText(leManufacture, preset.Manufacturer);
        setText(leModel, preset.Model);
        // A laminator preset sets only the names and the phase count.
        SetLMPhaseCount(preset.PhaseAmount);
        break;
    default:
        break;
    }
}

// ---- save and cancel ----

void TfHVProjectEditor::acSaveExecute()
{
    // The last failure's marked cell is cleared and pending cell edits are committed before any
    // field is read.
    ClearMarkedCell();
    CommitOpenEdits();
    // Reads go into a copy, so a failed read leaves ProjectDef as it was.
    TProjectDef work = ProjectDef();
    if (!ReadCommon(work))
        return;
    bool ok = false;
    // A kind other than 0, 1 or 2 leaves ok false, so nothing is saved and no message shows.
    switch (work.OvenType) {
    case 0: ok = ReadReflowPages(work); break;
    case 1: ok = ReadWavePages(work); break;
    case 2: ok = ReadLaminatorPages(work); break;
    default: break;
    }
    if (!ok)
        return;
    ClearInactiveKindParts(work);
    // The session decides whether the write succeeded; either way the dialog stays open.
    if (session_.Save(work))
        ShowInfoMsg(res::hint_saveprojectfilesucceed);
    else
        ShowErrorMsg(res::hint_saveprojectfilefailed);
}

bool TfHVProjectEditor::ReadCommon(TProjectDef &work)
{
    // The kind saved is the checked visible button's, not ProjectDef().OvenType.
    work.OvenType = CheckedKind();
    work.OvenManufacture = leManufacture->text().trimmed();
    work.OvenModel = leModel->text().trimmed();
    // The start rule is read first; if it fails, its failure is reported and the stop rule is not
    // read.
    return ReadValidDataRule(true, work) && ReadValidDataRule(false, work);
}

bool TfHVProjectEditor::ReadValidDataRule(bool start, TProjectDef &work)
{
    QRadioButton *byTemp = start ? rgValidDataStartByTemp : rgValidDataStopByTemp;
    QRadioButton *byTime = start ? rgValidDataStartByTime : rgValidDataStopByTime;
    QLineEdit *tempEdit = start ? leValidDataStartByTemp : leValidDataStopByTemp;
    QLineEdit *timeEdit = start ? leValidDataStartByTime : leValidDataStopByTime;
    // 1 for temperature, 2 for time, 0 for origin, the same by values that LoadValidDataRules
    // reads.
    const int32_t checked = byTemp->isChecked() ? 1 : byTime->isChecked() ? 2 : 0;
    pe::TValidDataRule rule;
    const pe::TFieldRead r = pe::ReadValidDataRule(checked, EditInput(tempEdit), EditInput(timeEdit),
                                                   CurrentDisplayUnits().TEMPUNIT, rule);
    if (!r.ok) {
        // A failure on any slot other than the temperature edit focuses the time edit.
        ReportEditFailure(r.message, r.slot == pe::TFieldSlot::kTempEdit ? tempEdit : timeEdit);
        return false;
    }
    (start ? work.ValidDataStartBy : work.ValidDataStopBy) = rule.by;
    // Only the chosen rule's value is written; the other value keeps what work already held.
    if (rule.by == 1)
        (start ? work.StartByTemp : work.StopByTemp) = rule.temp;
    if (rule.by == 2)
        (start ? work.StartByTime : work.StopByTime) = rule.time;
    return true;
}

bool TfHVProjectEditor::ReadConveyor(float &velo, int32_t &veloLen, int32_t &veloTime, float &len, int32_t &lenUnit)
{
    // The speed is read together with both unit indexes, so a failure can point at the value edit
    // or either unit box.
    pe::TFieldRead r = pe::ReadConveyorSpeed(leConveyorVelo->text(), cmbLenUnit1->currentIndex(),
                                             cmbTimeUnit->currentIndex(), velo);
    if (!r.ok) {
        if (r.slot == pe::TFieldSlot::kValueEdit)
            ReportEditFailure(r.message, leConveyorVelo);
        else
            ReportComboFailure(r.message, r.slot == pe::TFieldSlot::kLenUnit ? cmbLenUnit1 : cmbTimeUnit);
        return false;
    }
    // The unit indexes are written after the speed reads and before the length is read, so they
    // are already set when a later read fails; outputs are partly written whenever the method
    // returns false.
    veloLen = cmbLenUnit1->currentIndex();
    veloTime = cmbTimeUnit->currentIndex();
    r = pe::ReadConveyorLength(EditInput(leConveyorLen), cmbLenUnit2->currentIndex(), len);
    if (!r.ok) {
        if (r.slot == pe::TFieldSlot::kValueEdit)
            ReportEditFailure(r.message, leConveyorLen);
        else
            ReportComboFailure(r.message, cmbLenUnit2);
        return false;
    }
    lenUnit = cmbLenUnit2->currentIndex();
    return true;
}

void TfHVProjectEditor::acCancelExecute()
{
    // When the session refuses to cancel, its message shows and the dialog stays open; reject
    // closes it only after a successful cancel.
    if (!session_.Cancel()) {
        ShowErrorMsg(session_.CancelFailureMessage());
        return;
    }
    reject();
}

// ---- failure reporting ----

void TfHVProjectEditor::ReportFailure(const QString &message)
{
    // An empty message shows no box, but the caller's focusing has already happened.
    if (!message.isEmpty())
        ShowErrorMsg(message);
}

namespace {

// Brings the tab page holding the widget to front in every page control above it.
void BringPageToFront(QWidget *w)
{
    // Walks every ancestor, so nested tab widgets each switch: a grid on an inner tab that sits
    // inside an outer tab brings both pages to front.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(p))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(w))
                    tabs->setCurrentIndex(i);
}

} // namespace

void TfHVProjectEditor::ReportEditFailure(const QString &message, QLineEdit *edit)
{
    // The page comes to front before focusing, because a widget on a hidden tab page cannot take
    // focus.
    BringPageToFront(edit);
    edit->setFocus();
    // The whole text is selected, so typing replaces the rejected value.
    edit->selectAll();
    ReportFailure(message);
}

void TfHVProjectEditor::ReportComboFailure(const QString &message, QWidget *box)
{
    BringPageToFront(box);
    box->setFocus();
    ReportFailure(message);
}

void TfHVProjectEditor::ReportCellFailure(const QString &message, pe::TEditorGrid *grid, int col, int row)
{
    // The failing cell is recorded on both the editor and the grid; ClearMarkedCell at the start
    // of the next save resets it.
    grid->SetCurrentCell(col, row);
    MarkedGrid = grid;
    MarkedCol = col;
    MarkedRow = row;
    grid->MarkedCol = col;
    grid->MarkedRow = row;
    BringPageToFront(grid);
    grid->setFocus();
    // Repaints the grid after its marked cell is set.
    grid->Invalidate();
    ReportFailure(message);
}

// ---- picture ----

void TfHVProjectEditor::DrawPicture()
{
    iGraph->DrawPicture();
}

void TfHVProjectEditor::acSetProjectGraphExecute()
{
    // The dialog starts from where the current picture lies; an empty result means the choice was
    // cancelled.
    const QString file = qv::MessageSink().OpenFileName(
        acSetProjectGraph->text(), pe::PictureDialogStart(ProjectDef().GraphFileName), hv_common_res::filter_pic);
    if (file.isEmpty())
        return;
    // The old picture is cleared before loading, and the file name is stored only once the new
    // picture has loaded.
    iGraph->ClearPicture();
    if (iGraph->LoadPicture(file)) {
        ProjectDef().GraphFileName = file;
        DrawPicture();
    } else {
        ShowErrorMsg(res::hint_loadgraphfailed);
    }
}

void TfHVProjectEditor::acClearProjectGraphExecute()
{
    // After clearing, the default picture is loaded if present, so GraphFileName can end as the
    // default path rather than empty.
    iGraph->ClearPicture();
    iGraph->ForgetPicture();
    ProjectDef().GraphFileName.clear();
    LoadDefaultPicture();
}

void TfHVProjectEditor::LoadDefaultPicture()
{
    // Nothing changes when the file is missing or fails to load; on success the record keeps the
    // default path, so a saved process names it.
    const QString path = qv::ProgramFolder() + QLatin1String(kDefaultProjectGraphName);
    if (QFileInfo::exists(path) && iGraph->LoadPicture(path)) {
        DrawPicture();
        ProjectDef().GraphFileName = path;
    }
}
