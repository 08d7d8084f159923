/*
 * Builds the axis dialog whose radio groups and edits hold the X grid step, X length and Y range.
 * Each show from code runs FillFromSettings, which converts AxisSettings to texts in the chosen
 * units, checks the radios and keeps a copy of what it filled in FHeld. Radio changes only switch
 * edits on or off and relabel their units. OK copies FHeld, overlays the present radios and texts,
 * and lets ReadAxisEntry convert them back; AxisSettings and Accepted change only when that
 * succeeds, otherwise the failing edit gets the focus.
 */
#include "analysis/ui/hv_setcurvecoord.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "analysis/ui/hv_dataanalysis_ui.h"
#include "analysis/hv_setcurvecoord_res.h"
#include "controls/ui/qv_compext_labeledit.h"
#include "frame/hv_common_units.h"
#include "frame/qvu_common.h"
#include "platform/ui/qv_actionlist.h"
#include "platform/ui/qv_guarded.h"
#include "platform/ui/qv_radiogroup.h"
#include "process/ui/hv_projecteditor_ui.h"

using namespace hv_setcurvecoord_res;
namespace ui = pe::ui;

namespace {

// A radio group with its items side by side.
QGroupBox *RowRadioGroup(QWidget *parent, const QString &caption, const QStringList &items, QRect geometry)
{
    QGroupBox *g = qv::RadioGroup(parent, caption, {});
    // A widget takes a new layout only once its old one is gone, so the column layout is deleted
    // before the row layout is made.
    delete g->layout();
    new QHBoxLayout(g);
    // Items are added after the swap, so they land in the row.
    qv::SetRadioItems(g, items);
    g->setGeometry(geometry);
    return g;
}

} // namespace

TfHVSetCurveCoord::TfHVSetCurveCoord(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(caption);
    setFont(QFont(UiFontName()));
    setFixedSize(420, 330);
    alSetCurveCoord = new qv::TQVActionList(this);
    acOk = alSetCurveCoord->Add(acok, [this] { acOkExecute(); });
    acCancel = alSetCurveCoord->Add(accancel, [this] {
        // Cleared on cancel, so a dialog reused after an accepted run reports the cancel.
        Accepted = false;
        reject();
    });
    CreateControls();
}

void TfHVSetCurveCoord::CreateControls()
{
    // Index 0 is the time entry and index 1 the distance entry, as Units reads them.
    rgXAxisSettingMode =
        RowRadioGroup(this, rgxaxissettingmode, item_xaxissettingmode.Str().split(QLatin1Char(',')), {12, 8, 196, 54});
    // Index 0 and 1 follow the temperature unit codes passed to TempUnitNameOf.
    rgYAxisUnit = RowRadioGroup(this, rgyaxisunit, {TempUnitNameOf(0), TempUnitNameOf(1)}, {216, 8, 192, 54});

    gbXAxisGridMode = ui::Group(this, "gbXAxisGridMode", gbxaxisgridmode, {12, 68, 396, 58});
    rbXAxisGridAuto = ui::Radio(gbXAxisGridMode, "rbXAxisGridAuto", rbauto, {12, 24, 64, 22});
    rbXAxisGridManual = ui::Radio(gbXAxisGridMode, "rbXAxisGridManual", rbmanual, {84, 24, 64, 22});
    dleXRes = ui::Edit(gbXAxisGridMode, "dleXRes", dlexres, QString(), {226, 24, 100, 22});

    gbXAxisRange = ui::Group(this, "gbXAxisRange", gbxaxisrange, {12, 132, 396, 58});
    rbXAxisRangeAuto = ui::Radio(gbXAxisRange, "rbXAxisRangeAuto", rbauto, {12, 24, 64, 22});
    rbXAxisRangeManual = ui::Radio(gbXAxisRange, "rbXAxisRangeManual", rbmanual, {84, 24, 64, 22});
    dleXMax = ui::Edit(gbXAxisRange, "dleXMax", dlemax, QString(), {226, 24, 100, 22});

    gbYAxisRange = ui::Group(this, "gbYAxisRange", gbyaxisrange, {12, 196, 396, 88});
    rbYAxisRangeAuto = ui::Radio(gbYAxisRange, "rbYAxisRangeAuto", rbauto, {12, 24, 64, 22});
    rbYAxisRangeManual = ui::Radio(gbYAxisRange, "rbYAxisRangeManual", rbmanual, {84, 24, 64, 22});
    dleYMin = ui::Edit(gbYAxisRange, "dleYMin", dlemin, QString(), {226, 24, 100, 22});
    dleYMax = ui::Edit(gbYAxisRange, "dleYMax", dlemax, QString(), {226, 54, 100, 22});

    bOk = ui::Button(this, "bOk", acOk, {236, 294, 84, 26});
    bCancel = ui::Button(this, "bCancel", acCancel, {324, 294, 84, 26});

    for (QRadioButton *rb : {rbXAxisGridAuto, rbXAxisGridManual})
        connect(rb, &QRadioButton::toggled, this, GuardedSlot([this] { UpdateXResEnabled(); }));
    for (QRadioButton *rb : {rbXAxisRangeAuto, rbXAxisRangeManual})
        connect(rb, &QRadioButton::toggled, this, GuardedSlot([this] { UpdateXMaxEnabled(); }));
    for (QRadioButton *rb : {rbYAxisRangeAuto, rbYAxisRangeManual})
        connect(rb, &QRadioButton::toggled, this, GuardedSlot([this] { UpdateYEnabled(); }));
    qv::OnRadioClick(rgXAxisSettingMode, [this] { UpdateXUnitLabels(); });
    qv::OnRadioClick(rgYAxisUnit, [this] { UpdateYUnitLabels(); });
}

void TfHVSetCurveCoord::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A restore from minimized is spontaneous and keeps whatever the user has typed.
    if (!event->spontaneous())
        qv::Guarded("axis dialog", [this] { FillFromSettings(); });
}

void TfHVSetCurveCoord::FillFromSettings()
{
    rgXAxisSettingMode->setEnabled(DistanceAllowed);
    // Distances are preselected only when allowed and XAxisByTime is false; otherwise the time
    // entry shows, greyed out when distances are not allowed.
    qv::SetRadioIndex(rgXAxisSettingMode, DistanceAllowed && !XAxisByTime ? 1 : 0);
    // Any TEMPUNIT other than 1 counts as 0.
    const int32_t tempUnit = CurrentDisplayUnits().TEMPUNIT == 1 ? 1 : 0;
    qv::SetRadioIndex(rgYAxisUnit, tempUnit);
    const TAxisUnits units = Units();
    // The texts are in the units just chosen; below, a mode of 1 checks the manual button and any
    // other value the automatic one.
    const TAxisTexts texts = AxisSettingsTexts(AxisSettings, units, tempUnit);
    (AxisSettings.XGridMode == 1 ? rbXAxisGridManual : rbXAxisGridAuto)->setChecked(true);
    (AxisSettings.XLenMode == 1 ? rbXAxisRangeManual : rbXAxisRangeAuto)->setChecked(true);
    (AxisSettings.YRangeMode == 1 ? rbYAxisRangeManual : rbYAxisRangeAuto)->setChecked(true);
    dleXRes->setText(texts.XRes);
    dleXMax->setText(texts.XMax);
    dleYMin->setText(texts.YMin);
    dleYMax->setText(texts.YMax);
    // acOkExecute starts from this copy, so ReadAxisEntry gets the shown state along with the
    // typed one.
    FHeld.Held = AxisSettings;
    FHeld.HeldTexts = texts;
    FHeld.HeldByTime = units.ByTime;
    FHeld.HeldYUnit = tempUnit;
    // Called directly because setChecked on a button already checked emits no toggled signal.
    UpdateXUnitLabels();
    UpdateXResEnabled();
    UpdateXMaxEnabled();
    UpdateYUnitLabels();
    UpdateYEnabled();
}

TAxisUnits TfHVSetCurveCoord::Units() const
{
    // Time unless the distance entry (index 1) is chosen, with the period and speed the entries
    // are read against.
    return {qv::RadioIndex(rgXAxisSettingMode) != 1, SamplePeriod, ConveyorSpeed};
}

void TfHVSetCurveCoord::UpdateXUnitLabels()
{
    const QString unit = Units().ByTime ? TimeUnitNameOf(0) : LengthUnitNameOf(0);
    dleXRes->SubLabelB()->SetCaption(unit);
    dleXMax->SubLabelB()->SetCaption(unit);
}

void TfHVSetCurveCoord::UpdateXResEnabled() { dleXRes->setEnabled(!rbXAxisGridAuto->isChecked()); }

void TfHVSetCurveCoord::UpdateXMaxEnabled() { dleXMax->setEnabled(!rbXAxisRangeAuto->isChecked()); }

void TfHVSetCurveCoord::UpdateYUnitLabels()
{
    const QString unit = TempUnitNameOf(qv::RadioIndex(rgYAxisUnit) == 1 ? 1 : 0);
    dleYMin->SubLabelB()->SetCaption(unit);
    dleYMax->SubLabelB()->SetCaption(unit);
}

void TfHVSetCurveCoord::UpdateYEnabled()
{
    const bool manual = !rbYAxisRangeAuto->isChecked();
    dleYMin->setEnabled(manual);
    dleYMax->setEnabled(manual);
}

void TfHVSetCurveCoord::acOkExecute()
{
    TAxisEntry e = FHeld;
    // Every value is read from the controls as they stand, whether or not its edit is enabled.
    e.GridManual = !rbXAxisGridAuto->isChecked();
    e.XRes = dleXRes->text();
    e.LenManual = !rbXAxisRangeAuto->isChecked();
    e.XMax = dleXMax->text();
    e.YManual = !rbYAxisRangeAuto->isChecked();
    e.YMin = dleYMin->text();
    e.YMax = dleYMax->text();
    e.YUnit = qv::RadioIndex(rgYAxisUnit) == 1 ? 1 : 0;
    // A copy is filled, so AxisSettings stays as it was when an entry is refused.
    CurveAxisSettings settings = AxisSettings;
    QString error;
    const TAxisField failed = ReadAxisEntry(e, Units(), settings, error);
    if (failed != TAxisField::None) {
        ShowErrorMsg(error);
        // Any field other than XRes, XMax or YMin falls to dleYMax.
        TQVDualLabeledEdit *edit = failed == TAxisField::XRes   ? dleXRes
                                   : failed == TAxisField::XMax ? dleXMax
                                   : failed == TAxisField::YMin ? dleYMin
                                                                : dleYMax;
        edit->setFocus();
        edit->selectAll();
        return;
    }
    AxisSettings = settings;
    Accepted = true;
    accept();
}
