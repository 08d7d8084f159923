// The reflow-oven pages of the editor: enabling, loading and reading back
// the zones and the seven statistic pages.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_edition.h"
#include "frame/hv_common_units.h"
#include "process/ui/hv_projecteditor.h"
#include "process/hv_projecteditor_res.h"
#include "process/ui/hv_projecteditor_ui.h"

namespace res = hv_projecteditor_res;
using namespace pe::ui;

// Each enabled list page's grid follows its own show check. The top-temperature limit edits and
// the peak-difference check follow the top-temperature show check, and the curve-valid-time edits
// follow theirs. Pages the edition leaves out are not touched.
void TfHVProjectEditor::EnableROPages()
{
    for (const TROListPage &p : ROListPages())
        if (p.enabled())
            p.grid->setEnabled(p.show->isChecked());
    if (IsROTopTempEnabled()) {
        const bool on = cbROShowTopTemp->isChecked();
        for (QWidget *w : {static_cast<QWidget *>(leTopTempUpper), static_cast<QWidget *>(leTopTempLower),
                           static_cast<QWidget *>(cbROShowPeakTempDiff)})
            w->setEnabled(on);
    }
    if (IsROCurveValidTimeEnabled()) {
        leCurveValidTimeUpper->setEnabled(cbROShowCurveValidTime->isChecked());
        leCurveValidTimeLower->setEnabled(cbROShowCurveValidTime->isChecked());
    }
}

// Loads the reflow definition into the pages in display units. First it loads the zones, prepares
// each enabled grid and quietly sets its show check. Then it clears the four limit edits and sets
// both limit checks. After EnableROPages it fills rows and limits, but only for items that are
// shown.
void TfHVProjectEditor::LoadReflowPages()
{
    const TReflowOvenProjectDef &ro = ProjectDef().ReflowOven;
    const THVDisplayUnits units = CurrentDisplayUnits();
    LoadZoneRows(pe::FillROZones(ro, units.TEMPUNIT));
    for (const TROListPage &p : ROListPages())
        if (p.enabled()) {
            PrepareROListGrid(p.list, p.grid);
            SetCheckedQuiet(p.show, pe::ROListShown(ro, p.list));
        }
    // Limits not shown stay blank rather than keeping text from an earlier load.
    for (TQVDualLabeledEdit *e : {leTopTempUpper, leTopTempLower, leCurveValidTimeUpper, leCurveValidTimeLower})
        FillEdit(e, std::nullopt);
    SetCheckedQuiet(cbROShowTopTemp, ro.TopTemp.ShowCol);
    SetCheckedQuiet(cbROShowCurveValidTime, ro.CurveValidTime.ShowCol);
    // Called by hand because SetCheckedQuiet blocks the toggled handlers that would otherwise call
    // it.
    EnableROPages();
    for (const TROListPage &p : ROListPages())
        if (p.enabled() && pe::ROListShown(ro, p.list))
            FillStatRows(p.grid, pe::FillROList(ro, p.list, units.TEMPUNIT, units.TIMEUNIT));
    if (IsROTopTempEnabled() && ro.TopTemp.ShowCol) {
        // Temp2 is the upper limit and Temp1 the lower, here and when reading back.
        FillEdit(leTopTempUpper, pe::HeldTemp(ro.TopTemp.Temp2, units.TEMPUNIT, 1));
        FillEdit(leTopTempLower, pe::HeldTemp(ro.TopTemp.Temp1, units.TEMPUNIT, 1));
        SetCheckedQuiet(cbROShowPeakTempDiff, ro.TopTemp.ShowTopTempDiff);
    }
    if (IsROCurveValidTimeEnabled() && ro.CurveValidTime.ShowCol) {
        FillEdit(leCurveValidTimeUpper, pe::HeldTemp(ro.CurveValidTime.Temp2, units.TEMPUNIT, 1));
        FillEdit(leCurveValidTimeLower, pe::HeldTemp(ro.CurveValidTime.Temp1, units.TEMPUNIT, 1));
    }
}

// Reads every reflow page into work. Blank rows are dropped from each enabled grid first, so an
// empty row added by the user does not fail validation. Conveyor, zones, statistic pages and
// channel grid 0 are read in that order, and the first failure stops the read. Unnamed zones get
// names only after everything was read.
bool TfHVProjectEditor::ReadReflowPages(TProjectDef &work)
{
    TReflowOvenProjectDef &ro = work.ReflowOven;
    for (const TROListPage &p : ROListPages())
        if (p.enabled())
            RemoveEmptyStatRows(p.grid, pe::ROListEmptyTest(p.list));
    if (!ReadConveyor(ro.Velo, ro.VeloUnitLen, ro.VeloUnitTime, ro.Len, ro.LenUnit) || !ReadROZones(ro) ||
        !ReadROStatPages(ro) || !ReadChannelGrid(0, work))
        return false;
    pe::NameUnnamedZones(ro.TempZones);
    return true;
}

bool TfHVProjectEditor::ReadROZones(TReflowOvenProjectDef &ro)
{
    // With neither zone-type radio checked the read fails.
    const bool dual = rbROTZTypeDual->isChecked();
    if (!dual && !rbROTZTypeSingle->isChecked()) {
        ReportFailure(res::hint_mustspecifytempzonetype);
        return false;
    }
    const int lenUnit = cmbTempZoneLenUnit->currentIndex();
    // Only combo indexes 0 to 4 are accepted; an unselected combo gives -1 and is refused.
    if (lenUnit < 0 || lenUnit > 4) {
        ReportComboFailure(res::hint_invalidlenunit, cmbTempZoneLenUnit);
        return false;
    }
    // Dual zones use four columns, single zones three.
    if (!ZoneColumnsFit(dual ? 4 : 3))
        return false;
    // The same-temperature check counts only for dual zones; for single zones it is stored as
    // false.
    const bool same = dual && cbROSameTemp->isChecked();
    QVector<TROTempZoneDef> zones;
    pe::TCellFailure failure;
    if (!pe::ReadROZones(pe::TTableRows(sgTempZones), dual, same, CurrentDisplayUnits().TEMPUNIT, zones, failure)) {
        ReportGridFailure(failure, sgTempZones);
        return false;
    }
    // Dual is stored as 0 and single as 1. Nothing in ro changes unless the whole grid read
    // succeeded.
    ro.TempZoneType = dual ? 0 : 1;
    ro.TempZoneDualTempSame = same;
    ro.TempZoneLenUnit = lenUnit;
    ro.TempZones = zones;
    return true;
}

// Heating time, above temperature, cooling time, peak temperature, heating
// slope, cooling slope, curve valid time: the first failure stops.
bool TfHVProjectEditor::ReadROStatPages(TReflowOvenProjectDef &ro)
{
    const THVDisplayUnits units = CurrentDisplayUnits();
    const auto pages = ROListPages();
    // Indexes follow ROListPages: 0 heating time, 1 above temperature, 2 cooling time, 3 heating
    // slope, 4 cooling slope. A page the edition leaves out is read as not shown.
    auto readList = [&](int i) {
        const TROListPage &p = pages[static_cast<size_t>(i)];
        pe::TCellFailure failure;
        if (pe::ReadROList(pe::TTableRows(p.grid), p.list, p.enabled() && p.show->isChecked(), units.TEMPUNIT,
                           units.TIMEUNIT, ro, failure))
            return true;
        ReportGridFailure(failure, p.grid);
        return false;
    };
    if (!readList(0) || !readList(1) || !readList(2))
        return false;
    // Reset first, so a disabled or unchecked top-temperature page saves ShowCol false and empty
    // limits.
    ro.TopTemp = {};
    if (IsROTopTempEnabled() && cbROShowTopTemp->isChecked()) {
        ro.TopTemp.ShowCol = true;
        ro.TopTemp.ShowTopTempDiff = cbROShowPeakTempDiff->isChecked();
        if (!ReadROLimitEdits(leTopTempUpper, leTopTempLower, ro.TopTemp.Temp2, ro.TopTemp.Temp1))
            return false;
    }
    // The slopes are read after the top-temperature limits, so failures are reported in tab order.
    if (!readList(3) || !readList(4))
        return false;
    // Reset like TopTemp. When its limits are read, their result is the method's own result.
    ro.CurveValidTime = {};
    if (IsROCurveValidTimeEnabled() && cbROShowCurveValidTime->isChecked()) {
        ro.CurveValidTime.ShowCol = true;
        return ReadROLimitEdits(leCurveValidTimeUpper, leCurveValidTimeLower, ro.CurveValidTime.Temp2,
                                ro.CurveValidTime.Temp1);
    }
    return true;
}

// Reads an upper and a lower temperature in display units. On failure the message goes to
// whichever edit the validator blamed, and up and low are left unchanged.
bool TfHVProjectEditor::ReadROLimitEdits(TQVDualLabeledEdit *upper, TQVDualLabeledEdit *lower, float &up, float &low)
{
    const pe::TLimitsRead r = pe::ReadTempLimits(EditInput(upper), EditInput(lower), CurrentDisplayUnits().TEMPUNIT);
    if (!r.ok) {
        ReportEditFailure(r.message, r.atUpper ? upper : lower);
        return false;
    }
    up = r.upper;
    low = r.lower;
    return true;
}
