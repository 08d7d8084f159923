/*
 * Runs the guide-line dialog. The opener fills the index, period, speed and temperature fields,
 * then calls one set-up: NewGuideLine, EditVerGuideLine or EditHorGuideLine. The set-up chooses
 * which options are visible and fills the edits through RefreshEdits. OK validates the checked
 * option's edits and turns them back into PointIndex or TempValue, clamped to the opener's bounds.
 * A text left exactly as filled keeps the field's own value instead of being parsed again. OK and
 * Remove both end through Finish with Accepted set; only Remove sets RemoveRequested, and Cancel
 * clears Accepted.
 */
#include "analysis/ui/hv_guideline.h"

#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <algorithm>

#include "analysis/ui/hv_dataanalysis_ui.h"
#include "analysis/hv_guideline_logic.h"
#include "analysis/ui/hv_guideline_res.h"
#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_units.h"
#include "frame/qvu_common.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_guarded.h"
#include "process/ui/hv_projecteditor_ui.h"

using namespace hv_guideline_res;
namespace ui = pe::ui;

TfHVGuideLine::TfHVGuideLine(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(caption);
    setFont(QFont(UiFontName()));
    setFixedSize(344, 156);
    alGuideLine = new qv::TQVActionList(this);
    acRemove = alGuideLine->Add(acremove, [this] {
        RemoveRequested = true;
        Finish();
    });
    acOk = alGuideLine->Add(acok, [this] { acOkExecute(); });
    acCancel = alGuideLine->Add(accancel, [this] {
        Accepted = false;
        reject();
    });

    rbVerGuideLineInTime = ui::Radio(this, "rbVerGuideLineInTime", rbverguidelineintime, {12, 14, 112, 22});
    rbVerGuideLineInLen = ui::Radio(this, "rbVerGuideLineInLen", rbverguidelineinlen, {12, 48, 112, 22});
    rbHorGuideLine = ui::Radio(this, "rbHorGuideLine", rbhorguideline, {12, 82, 112, 22});
    leTimeMin = ui::Edit(this, "leTimeMin", QString(), letimemin, {132, 14, 52, 22});
    leTimeSec = ui::Edit(this, "leTimeSec", QString(), letimesec, {212, 14, 64, 22});
    // The seconds follow the minutes' unit, however long the language makes it.
    const QRect minUnit = leTimeMin->SubLabelB()->geometry();
    leTimeSec->move(std::max(leTimeSec->x(), minUnit.x() + minUnit.width() + leTimeMin->SubLabelBSpacing()),
                    leTimeSec->y());
    // The length and temperature edits span from x 132 to the seconds edit's right edge, so all
    // edit columns end on one line.
    const int editsRight = leTimeSec->x() + leTimeSec->width();
    leLen = ui::Edit(this, "leLen", QString(), LengthUnitName(), {132, 48, editsRight - 132, 22});
    leTemp = ui::Edit(this, "leTemp", QString(), TempUnitName(), {132, 82, editsRight - 132, 22});
    bRemove = ui::Button(this, "bRemove", acRemove, {12, 120, 84, 26});
    bOk = ui::Button(this, "bOk", acOk, {160, 120, 84, 26});
    bCancel = ui::Button(this, "bCancel", acCancel, {252, 120, 84, 26});

    // Toggling any option refreshes the edits, so only the checked option's edits are enabled.
    // Enter in the seconds, length or temperature edit runs OK; the minutes edit has no such hook.
    for (QRadioButton *rb : {rbVerGuideLineInTime, rbVerGuideLineInLen, rbHorGuideLine})
        connect(rb, &QRadioButton::toggled, this, GuardedSlot([this] { RefreshEdits(); }));
    for (TQVDualLabeledEdit *e : {leTimeSec, leLen, leTemp})
        connect(e, &QLineEdit::returnPressed, this, [this] { acOk->Execute(); });
}

void TfHVGuideLine::SetDistanceOption(bool HasProcess, bool ByDistance)
{
    // The distance option is always made visible but is enabled only with HasProcess. It is
    // checked only when both flags hold; otherwise the option checked by the caller stays.
    rbVerGuideLineInLen->setVisible(true);
    rbVerGuideLineInLen->setEnabled(HasProcess);
    if (HasProcess && ByDistance)
        rbVerGuideLineInLen->setChecked(true);
}

void TfHVGuideLine::EditHorGuideLine()
{
    // Shows only the temperature option and Remove. RefreshEdits runs after the options are set,
    // because it reads their visibility and checked state.
    setWindowTitle(formcaption_edithorgl);
    rbHorGuideLine->setVisible(true);
    rbHorGuideLine->setEnabled(true);
    rbHorGuideLine->setChecked(true);
    rbVerGuideLineInTime->setVisible(false);
    rbVerGuideLineInLen->setVisible(false);
    bRemove->setVisible(true);
    acRemove->setEnabled(true);
    RefreshEdits();
    LineKind = 0;
}

void TfHVGuideLine::EditVerGuideLine(bool HasProcess, bool ByDistance)
{
    // The time option is checked first, so SetDistanceOption can still switch to distance when
    // ByDistance asks for it.
    setWindowTitle(formcaption_editvergl);
    rbVerGuideLineInTime->setVisible(true);
    rbVerGuideLineInTime->setEnabled(true);
    rbVerGuideLineInTime->setChecked(true);
    rbHorGuideLine->setVisible(false);
    SetDistanceOption(HasProcess, ByDistance);
    bRemove->setVisible(true);
    acRemove->setEnabled(true);
    RefreshEdits();
    LineKind = 1;
}

void TfHVGuideLine::NewGuideLine(bool HasProcess, bool ByDistance)
{
    // A new line offers every option but no Remove, and starts as vertical until OK decides the
    // kind.
    setWindowTitle(formcaption_newgl);
    rbVerGuideLineInTime->setVisible(true);
    rbVerGuideLineInTime->setEnabled(true);
    rbVerGuideLineInTime->setChecked(true);
    rbHorGuideLine->setVisible(true);
    rbHorGuideLine->setEnabled(true);
    SetDistanceOption(HasProcess, ByDistance);
    bRemove->setVisible(false);
    acRemove->setEnabled(false);
    RefreshEdits();
    LineKind = 1;
}

void TfHVGuideLine::RefreshEdits()
{
    const auto follow = [this](QRadioButton *option, QLineEdit *edit) {
        // isVisibleTo is used because the dialog is usually still hidden during set-up, when
        // isVisible would be false for every control.
        edit->setVisible(option->isVisibleTo(this));
        edit->setEnabled(option->isChecked());
    };
    follow(rbVerGuideLineInTime, leTimeMin);
    follow(rbVerGuideLineInTime, leTimeSec);
    follow(rbVerGuideLineInLen, leLen);
    follow(rbHorGuideLine, leTemp);
    // Only the visible kinds are refilled, and each filled text is kept in an FFilled field so OK
    // can recognise an untouched edit. The length is filled only together with the time, from
    // PointIndex, SamplePeriod and ConveyorSpeed in the current length unit.
    if (rbVerGuideLineInTime->isVisibleTo(this)) {
        GuideTimeTexts(PointIndex, SamplePeriod, FFilledMin, FFilledSec);
        leTimeMin->setText(FFilledMin);
        leTimeSec->setText(FFilledSec);
        if (rbVerGuideLineInLen->isVisibleTo(this)) {
            FFilledLen = GuideDistanceText(PointIndex, SamplePeriod, ConveyorSpeed, CurrentDisplayUnits().LENUNIT);
            leLen->setText(FFilledLen);
        }
    }
    if (rbHorGuideLine->isVisibleTo(this)) {
        FFilledTemp = GuideTempText(TempValue);
        leTemp->setText(FFilledTemp);
    }
}

void TfHVGuideLine::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        qv::Guarded("guide-line dialog", [this] { FormShow(); });
}

void TfHVGuideLine::FormShow()
{
    // Each show clears both result flags. The checked option's edit gets the focus with its text
    // selected, so typing replaces it; the seconds edit is the fallback.
    RemoveRequested = false;
    Accepted = false;
    QLineEdit *focus = rbVerGuideLineInLen->isChecked() ? leLen
                       : rbHorGuideLine->isChecked()    ? leTemp
                                                        : leTimeSec;
    focus->setFocus();
    focus->selectAll();
}

void TfHVGuideLine::acOkExecute()
{
    bool done = false;
    // The time option counts without a visibility check, while length and temperature count only
    // when visible. When no branch succeeds, the dialog stays open.
    if (rbVerGuideLineInTime->isChecked())
        done = OkByTime();
    else if (rbVerGuideLineInLen->isVisibleTo(this) && rbVerGuideLineInLen->isChecked())
        done = OkByDistance();
    else if (rbHorGuideLine->isVisibleTo(this) && rbHorGuideLine->isChecked())
        done = OkByTemp();
    if (done)
        Finish();
}

namespace {

// An error box, then the edit takes the focus with its text selected.
bool Refuse(QLineEdit *edit, const QString &message)
{
    ShowErrorMsg(message);
    edit->setFocus();
    edit->selectAll();
    // Returns false, so a check can end with return Refuse(...) and keep the dialog open.
    return false;
}

} // namespace

bool TfHVGuideLine::OkByTime()
{
    // An empty minutes or seconds edit counts as 0 instead of being an error.
    double minutes = 0, seconds = 0;
    if (!leTimeMin->text().isEmpty() && !ParseGuideNumber(leTimeMin->text(), minutes))
        return Refuse(leTimeMin, hint_invalidmin);
    if (!leTimeSec->text().isEmpty() && !ParseGuideNumber(leTimeSec->text(), seconds))
        return Refuse(leTimeSec, hint_invalidsec);
    // Unchanged texts keep PointIndex and only clamp it. For example, a PointIndex of 950 with
    // bounds 0 to 900 becomes 900.
    if (leTimeMin->text() != FFilledMin || leTimeSec->text() != FFilledSec)
        PointIndex = GuideTimeToIndex(minutes, seconds, SamplePeriod, MinIndex, MaxIndex);
    else
        PointIndex = ClampInt(PointIndex, MinIndex, MaxIndex);
    LineKind = 1;
    return true;
}

bool TfHVGuideLine::OkByDistance()
{
    const QString text = leLen->text();
    double distance = 0;
    // An empty length is refused silently: no message, and the dialog stays open.
    if (text.isEmpty())
        return false;
    if (!ParseGuideNumber(text, distance))
        return Refuse(leLen, hint_invalidlen);
    if (text != FFilledLen)
        PointIndex = GuideDistanceToIndex(distance, CurrentDisplayUnits().LENUNIT, ConveyorSpeed, SamplePeriod,
                                          MinIndex, MaxIndex);
    else
        PointIndex = ClampInt(PointIndex, MinIndex, MaxIndex);
    LineKind = 1;
    return true;
}

bool TfHVGuideLine::OkByTemp()
{
    const QString text = leTemp->text();
    double value = 0;
    // Below zero is a temperature the chart shows as well.
    if (text.isEmpty() || !ParseDouble(text, value)) {
        // Empty or unparsable text only takes the focus back, with no message.
        leTemp->setFocus();
        return false;
    }
    if (text != FFilledTemp)   // clamped in double: a huge number never overflows single
        TempValue = static_cast<float>(value > MaxTemp ? MaxTemp : (value < MinTemp ? MinTemp : value));
    // Clamped again, so an unchanged text also lands in range. For example, a filled 1200 with a
    // MaxTemp of 1000 gives 1000.
    TempValue = ClampSingle(TempValue, MinTemp, MaxTemp);
    LineKind = 0;
    return true;
}

// The common exit for OK and Remove, both of which report Accepted.
void TfHVGuideLine::Finish()
{
    Accepted = true;
    accept();
}
