// The laminator pages of the editor: phase count, loading and reading back.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>

#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_units.h"
#include "frame/ui/qvu_common_grid.h"
#include "process/ui/hv_projecteditor.h"
#include "process/ui/hv_projecteditor_gridcells.h"
#include "process/ui/hv_projecteditor_lmitems.h"
#include "process/hv_projecteditor_headers.h"
#include "process/hv_projecteditor_lmphase.h"
#include "process/hv_projecteditor_res.h"
#include "process/hv_projecteditor_rostats.h"
#include "process/hv_projecteditor_rows.h"
#include "process/ui/hv_projecteditor_ui.h"
#include "process/hv_projecteditor_validators.h"

namespace res = hv_projecteditor_res;
using namespace pe::ui;

// Button ids are zero-based phase indices, so a checked id of 1 means two phases. With none
// checked, checkedId() is -1 and the count is 0.
int TfHVProjectEditor::LMPhaseCount() const
{
    const int id = rgLMPhaseButtons->checkedId();
    return id < 0 ? 0 : id + 1;
}

void TfHVProjectEditor::SetLMPhaseCount(int n)
{
    // n is capped at the number of phase buttons, which is fewer than three when the edition
    // leaves phases out. With two buttons, n = 3 gives e = 2 and a grid of kLMSettingRows + 1 rows
    // by 3 columns, with row 0 and column 0 holding captions.
    const int e = std::min(static_cast<int>(rgLMPhaseButtons->buttons().size()), n);
    if (e > 0) {
        sgLMPhaseSetting->setVisible(true);
        SetCheckedQuiet(rgLMPhaseButtons->button(e - 1), true);
        sgLMPhaseSetting->SetRows(pe::kLMSettingRows + 1);
        sgLMPhaseSetting->SetCols(e + 1);
        sgLMPhaseSetting->SetFixedRows(1);
        sgLMPhaseSetting->SetFixedCols(1);
        const QString t = TimeUnitName(), c = TempUnitName(), p = PressureUnitName();
        // The side captions come from colheader_laminatorbasicsetting with unit names filled in
        // order. The top captions come from rowheader_laminatorbasicsetting. value() yields an
        // empty caption for an index past the list.
        const QStringList rowCaptions =
            pe::SplitCaptions(pe::FillFormat(res::colheader_laminatorbasicsetting, {t, c, c, t, t, t, p, p}));
        const QStringList colCaptions = pe::SplitCaptions(res::rowheader_laminatorbasicsetting);
        // Column 0 is included, so the corner cell also takes the first entry of colCaptions.
        for (int col = 0; col <= e; ++col)
            pe::SetFixedCell(sgLMPhaseSetting, col, 0, colCaptions.value(col));
        for (int row = 1; row <= pe::kLMSettingRows; ++row)
            pe::SetFixedCell(sgLMPhaseSetting, 0, row, rowCaptions.value(row));
        AutoSizeGridColumns(sgLMPhaseSetting);
        sgLMPhaseSetting->Invalidate();
    } else {
        sgLMPhaseSetting->setVisible(false);
        // An exclusive QButtonGroup will not let its checked button be unchecked, so exclusivity
        // is lifted for the loop.
        rgLMPhaseButtons->setExclusive(false);
        for (QAbstractButton *b : rgLMPhaseButtons->buttons())
            SetCheckedQuiet(b, false);
        rgLMPhaseButtons->setExclusive(true);
    }
    EnableLMPhasePages();
}

void TfHVProjectEditor::EnableLMPhasePages()
{
    // Phase p is covered when the phase count exceeds p: a count of 2 gives index 1, covering
    // phases 0 and 1, and a count of 0 covers none. Controls of items the edition leaves out are
    // not touched. Value controls are enabled only when their phase is covered and their show box
    // is checked.
    const int index = LMPhaseCount() - 1;
    for (int phase = 0; phase < 3; ++phase) {
        const TLMPhasePage &pg = lmPhase[phase];
        const bool covered = index >= phase;
        if (LMPeakEnabled(phase)) {
            pg.cbShowPeakTemp->setEnabled(covered);
            const bool on = covered && pg.cbShowPeakTemp->isChecked();
            pg.peakUpper->setEnabled(on);
            pg.peakLower->setEnabled(on);
        }
        if (LMAboveEnabled(phase)) {
            pg.cbShowAboveTemp->setEnabled(covered);
            pg.sgAboveTemp->setEnabled(covered && pg.cbShowAboveTemp->isChecked());
        }
        if (LMLaminatEnabled(phase)) {
            pg.cbShowLaminatTime->setEnabled(covered);
            const bool on = covered && pg.cbShowLaminatTime->isChecked();
            for (TQVDualLabeledEdit *e : {pg.rangeTo, pg.rangeFrom, pg.timeUpper, pg.timeLower})
                e->setEnabled(on);
        }
    }
}

void TfHVProjectEditor::LoadLaminator()
{
    const QVector<TLMPhase> &phases = ProjectDef().Laminator.Phases;
    // Phases load in order and stop at the first that is missing or disabled by the edition. With
    // phase 2 disabled, only phase 1 loads even if three are stored.
    for (int n = 1; n <= 3 && n <= phases.size() && LMPhaseEnabled(n - 1); ++n)
        LoadLMPhase(n, phases[n - 1]);
    FillChannelGrid(2);
}

void TfHVProjectEditor::LoadLMPhase(int n, const TLMPhase &phase)
{
    // n is one-based. Column n of the settings grid exists only when the phase count is at least
    // n, and otherwise the settings are skipped. All edits are cleared and the show boxes set
    // before EnableLMPhasePages runs. Values are filled only for items marked to show, so the rest
    // stay blank.
    const THVDisplayUnits units = CurrentDisplayUnits();
    const pe::TLMPhaseFill fill = pe::FillLMPhase(phase, units.TEMPUNIT, units.TIMEUNIT);
    if (n < sgLMPhaseSetting->ColCount())
        for (int row = 1; row <= pe::kLMSettingRows; ++row)
            pe::SetCell(sgLMPhaseSetting, n, row, fill.settings[row - 1]);
    TLMPhasePage &pg = lmPhase[n - 1];
    FillEdit(pg.peakUpper, std::nullopt);
    FillEdit(pg.peakLower, std::nullopt);
    SetCheckedQuiet(pg.cbShowPeakTemp, fill.peakShow);
    PrepareAboveTempGrid(pg.sgAboveTemp);
    SetCheckedQuiet(pg.cbShowAboveTemp, fill.aboveShow);
    for (TQVDualLabeledEdit *e : {pg.rangeTo, pg.rangeFrom, pg.timeUpper, pg.timeLower})
        FillEdit(e, std::nullopt);
    SetCheckedQuiet(pg.cbShowLaminatTime, fill.lamShow);
    EnableLMPhasePages();
    if (fill.peakShow) {
        FillEdit(pg.peakUpper, fill.peakUpper);
        FillEdit(pg.peakLower, fill.peakLower);
    }
    if (fill.aboveShow) {
        QVector<pe::TStatRowFill> rows;
        for (const auto &r : fill.aboveRows)
            rows << pe::TStatRowFill{r[0], r[1], r[2]};
        FillStatRows(pg.sgAboveTemp, rows);
    }
    if (fill.lamShow) {
        FillEdit(pg.rangeTo, fill.bandUpper);
        FillEdit(pg.rangeFrom, fill.bandLower);
        FillEdit(pg.timeUpper, fill.timeUpper);
        FillEdit(pg.timeLower, fill.timeLower);
    }
}

bool TfHVProjectEditor::ReadLaminatorPages(TProjectDef &work)
{
    const int count = LMPhaseCount();
    // With no phase count chosen, focus goes to the phase group and then, if one exists, to its
    // first radio before the hint is shown.
    if (count <= 0) {
        rgLMPhaseAmount->setFocus();
        if (QAbstractButton *first = rgLMPhaseButtons->buttons().value(0))
            first->setFocus();
        ReportFailure(res::hint_mustspecifylmphase);
        return false;
    }
    // Empty above-temperature rows are dropped first, so they are neither read nor reported.
    for (int phase = 0; phase < 3; ++phase)
        if (LMAboveEnabled(phase))
            RemoveEmptyStatRows(lmPhase[phase].sgAboveTemp, pe::TEmptyTest::kRow);
    QVector<TLMPhase> phases;
    for (int n = 1; n <= count; ++n) {
        TLMPhase phase;
        if (!ReadLMPhase(n, phase))
            return false;
        phases << phase;
    }
    if (!ReadChannelGrid(2, work))
        return false;
    // work.Laminator.Phases is assigned only after every phase and the channel grid have been read
    // without failure.
    work.Laminator.Phases = phases;
    return true;
}

bool TfHVProjectEditor::ReadLMPhase(int n, TLMPhase &phase)
{
    // Collects the raw text of the phase's grid column, edits and above-temperature rows, then
    // lets pe::ReadLMPhaseFields convert it with the current units. On failure, the reported field
    // decides which cell or edit the message points at.
    const TLMPhasePage &pg = lmPhase[n - 1];
    pe::TLMPhaseFields in;
    in.hasColumn = LMPhaseEnabled(n - 1) && n < sgLMPhaseSetting->ColCount();
    if (in.hasColumn)
        for (int row = 1; row <= pe::kLMSettingRows; ++row)
            in.settings[row - 1] = sgLMPhaseSetting->Input(n, row);
    in.peakEnabled = LMPeakEnabled(n - 1);
    in.peakShow = pg.cbShowPeakTemp->isChecked();
    in.peakUpper = EditInput(pg.peakUpper);
    in.peakLower = EditInput(pg.peakLower);
    in.aboveEnabled = LMAboveEnabled(n - 1);
    in.aboveShow = pg.cbShowAboveTemp->isChecked();
    const pe::TTableRows rows(pg.sgAboveTemp);
    // Data rows start at row 2, and each non-empty row is stored together with its grid row
    // number.
    for (int r = 2; r < pg.sgAboveTemp->RowCount(); ++r)
        if (!pe::IsRowEmpty(rows, r))
            in.aboveRows.append({r, {pg.sgAboveTemp->Input(1, r), pg.sgAboveTemp->Input(2, r), pg.sgAboveTemp->Input(3, r)}});
    in.lamEnabled = LMLaminatEnabled(n - 1);
    in.lamShow = pg.cbShowLaminatTime->isChecked();
    in.bandUpper = EditInput(pg.rangeTo);
    in.bandLower = EditInput(pg.rangeFrom);
    in.timeUpper = EditInput(pg.timeUpper);
    in.timeLower = EditInput(pg.timeLower);

    const THVDisplayUnits units = CurrentDisplayUnits();
    pe::TInputFailure failure;
    if (pe::ReadLMPhaseFields(in, units.TEMPUNIT, units.TIMEUNIT, phase, failure))
        return true;
    switch (failure.field) {
    case pe::TLMField::kSetting:
        // A settings failure points at column n, the phase's own column.
        ReportCellFailure(failure.message, sgLMPhaseSetting, n, failure.row);
        break;
    case pe::TLMField::kAboveCell:
        ReportCellFailure(failure.message, pg.sgAboveTemp, failure.col, failure.row);
        break;
    case pe::TLMField::kPeakUpper: ReportEditFailure(failure.message, pg.peakUpper); break;
    case pe::TLMField::kPeakLower: ReportEditFailure(failure.message, pg.peakLower); break;
    case pe::TLMField::kBandUpper: ReportEditFailure(failure.message, pg.rangeTo); break;
    case pe::TLMField::kBandLower: ReportEditFailure(failure.message, pg.rangeFrom); break;
    }
    return false;
}
