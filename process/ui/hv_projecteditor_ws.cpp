// The wave-soldering pages of the editor: enabling, loading and reading
// back the solder temperatures, the zones and the eight statistic pages.
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_units.h"
#include "process/ui/hv_projecteditor.h"
#include "process/hv_projecteditor_res.h"
#include "process/ui/hv_projecteditor_ui.h"

namespace res = hv_projecteditor_res;
using namespace pe::ui;

namespace {

// Packs the display units in temperature, time, length order.
pe::TWSUnits DisplayUnits()
{
    const THVDisplayUnits u = CurrentDisplayUnits();
    return {u.TEMPUNIT, u.TIMEUNIT, u.LENUNIT};
}

} // namespace

// Controls of items the edition leaves out keep their state.
void TfHVProjectEditor::EnableWSPages()
{
    // Every show check's and edit's enabled state follows from all the show checks plus the
    // double-wave check together.
    std::array<bool, pe::kWSShowCount> shows{};
    for (int s = 0; s < pe::kWSShowCount; ++s)
        shows[s] = wsShows[s]->isChecked();
    const pe::TWSEnabled enabled = pe::WSEnabledStates(shows, cbWSDoubleWave->isChecked());
    for (int s = 0; s < pe::kWSShowCount; ++s)
        if (pe::WSItemEnabled(pe::WSShowItem(s)))
            wsShows[s]->setEnabled(enabled.shows[s]);
    for (int f = 0; f < pe::kWSFieldCount; ++f)
        if (pe::WSItemEnabled(pe::WSFieldItem(f)))
            wsEdits[f]->setEnabled(enabled.edits[f]);
}

// Zones and both solder temperatures are loaded first. Then comes every field and show check that
// FillWSPages produced, with the checks set quietly. EnableWSPages runs last to match the new
// checks.
void TfHVProjectEditor::LoadWavePages()
{
    const TWaveSolderProjectDef &ws = ProjectDef().WaveSolder;
    const pe::TWSUnits units = DisplayUnits();
    LoadZoneRows(pe::FillWSZones(ws, units.temp));
    FillEdit(leWSPresetSolderTemp, pe::HeldTemp(ws.PresetSolderTemp, units.temp, 1));
    FillEdit(leWaveSolderThresHold, pe::HeldTemp(ws.SolderTempThreshold, units.temp, 1));
    const pe::TWSFill fill = pe::FillWSPages(ws, units);
    for (int f = 0; f < pe::kWSFieldCount; ++f)
        FillEdit(wsEdits[f], fill.edits[f]);
    for (int s = 0; s < pe::kWSShowCount; ++s)
        SetCheckedQuiet(wsShows[s], fill.shows[s]);
    EnableWSPages();
}

// Reads conveyor, solder temperatures, double wave, zones, the statistic fields and then channel
// grid 1 into work. The first failure stops the read.
bool TfHVProjectEditor::ReadWavePages(TProjectDef &work)
{
    TWaveSolderProjectDef &ws = work.WaveSolder;
    if (!ReadConveyor(ws.Velo, ws.VeloUnitLen, ws.VeloUnitTime, ws.Len, ws.LenUnit) || !ReadWSSolderTemps(ws))
        return false;
    ws.DoubleWave = cbWSDoubleWave->isChecked();
    if (!ReadWSZones(ws))
        return false;
    pe::TWSFields in;
    for (int f = 0; f < pe::kWSFieldCount; ++f)
        in.edits[f] = EditInput(wsEdits[f]);
    for (int s = 0; s < pe::kWSShowCount; ++s)
        in.shows[s] = wsShows[s]->isChecked();
    // The double-wave state read above goes along, since the page read depends on it.
    in.doubleWave = ws.DoubleWave;
    pe::TWSFailure failure;
    if (!pe::ReadWSPages(in, DisplayUnits(), ws, failure)) {
        // failure.field indexes the edit array, so the message lands on the failing edit.
        ReportEditFailure(failure.message, wsEdits[failure.field]);
        return false;
    }
    return ReadChannelGrid(1, work);
}

bool TfHVProjectEditor::ReadWSSolderTemps(TWaveSolderProjectDef &ws)
{
    const int32_t unit = CurrentDisplayUnits().TEMPUNIT;
    // The solder temperature is checked before the threshold, and neither is stored until both
    // pass.
    const pe::TReadResult solder = pe::ReadSolderTemp(EditInput(leWSPresetSolderTemp), unit);
    if (!solder.ok) {
        ReportEditFailure(solder.message, leWSPresetSolderTemp);
        return false;
    }
    const pe::TReadResult threshold = pe::ReadSolderTemp(EditInput(leWaveSolderThresHold), unit);
    if (!threshold.ok) {
        // The threshold decides the contacts of the board-bottom channels,
        // so their page comes to front.
        pcWaveProject->setCurrentWidget(tsWSChannelDef);
        ReportEditFailure(threshold.message, leWaveSolderThresHold);
        return false;
    }
    ws.PresetSolderTemp = solder.value;
    ws.SolderTempThreshold = threshold.value;
    return true;
}

bool TfHVProjectEditor::ReadWSZones(TWaveSolderProjectDef &ws)
{
    const int lenUnit = cmbTempZoneLenUnit->currentIndex();
    // Same length-unit range as the reflow zones: indexes 0 to 4.
    if (lenUnit < 0 || lenUnit > 4) {
        ReportComboFailure(res::hint_invalidlenunit, cmbTempZoneLenUnit);
        return false;
    }
    // Wave-soldering zones use three columns.
    if (!ZoneColumnsFit(3))
        return false;
    QVector<TWSTempZoneDef> zones;
    pe::TCellFailure failure;
    if (!pe::ReadWSZones(pe::TTableRows(sgTempZones), CurrentDisplayUnits().TEMPUNIT, zones, failure)) {
        ReportGridFailure(failure, sgTempZones);
        return false;
    }
    // ws keeps its old zones unless the whole grid read succeeded.
    ws.TempZoneLenUnit = lenUnit;
    ws.TempZones = zones;
    return true;
}
