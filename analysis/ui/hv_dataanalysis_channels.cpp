// The channel list, the curve settings of the right-hand column and the
// X-axis mode and time unit.
#include "analysis/ui/hv_dataanalysis.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QSlider>

#include "analysis/hv_dataanalysis_res.h"
#include "analysis/ui/hv_dataanalysis_ui.h"
#include "controls/ui/qv_compext_chart.h"
#include "platform/ui/qv_radiogroup.h"
#include "frame/hv_common_settings.h"
#include "frame/hv_common_units.h"
#include "platform/ui/qv_stringgrid.h"

namespace {

// A row counts as ticked only when column 0 holds exactly "1". Any other text, including "0" or an
// empty cell, counts as unticked.
bool Checked(const qv::TQVStringGrid *g, int row) { return g->Cells(0, row) == QLatin1String("1"); }

} // namespace

// Clears the cell texts and then drops the row count to zero, leaving the grid empty.
void TfHVDataAnalysis::ClearChannelGrid()
{
    sgChannelList->ClearCells();
    sgChannelList->SetRowCount(0);
}

// Builds one row per entry of ChannelRows(Data), and every row starts ticked. Column 1 holds the
// channel number, column 2 the name, and column 3 the colour as a decimal number. OnDrawCell
// paints that number as a swatch.
void TfHVDataAnalysis::FillChannelGrid()
{
    const QVector<TChannelRow> rows = ChannelRows(Data);
    sgChannelList->SetRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        sgChannelList->SetCells(0, r, QStringLiteral("1"));
        sgChannelList->SetCells(1, r, QString::number(rows[r].ChannelNo));
        sgChannelList->SetCells(2, r, rows[r].Name);
        sgChannelList->SetCells(3, r, QString::number(rows[r].Color));
    }
}

// Returns 0 for a row outside the grid. Otherwise it parses the colour number stored in column 3.
int32_t TfHVDataAnalysis::ChannelRowColor(int Row) const
{
    if (Row < 0 || Row >= sgChannelList->RowCount())
        return 0;
    return ChannelRowColorOf(sgChannelList->Cells(3, Row));
}

// Passes on the result of ::SetChannelVisible for the chart's curves. ChannelChecked redraws only
// when this returns true.
bool TfHVDataAnalysis::SetChannelVisible(int ChannelNo, bool Visible)
{
    return ::SetChannelVisible(scTempCurve->Curves(), ChannelNo, Visible);
}

// Pushes every row's tick onto the chart without redrawing, so callers must redraw. Rows whose
// number column does not parse are skipped.
void TfHVDataAnalysis::ApplyChannelChecks()
{
    for (int r = 0; r < sgChannelList->RowCount(); ++r) {
        int32_t no = 0;
        if (ParseInt(sgChannelList->Cells(1, r), no))
            SetChannelVisible(no, Checked(sgChannelList, r));
    }
}

// Collects the channel numbers of unticked rows, in grid order. Rows with an unparsable number are
// skipped, so the result is empty when every row is ticked or the grid has no rows.
QVector<int> TfHVDataAnalysis::HiddenChannels() const
{
    QVector<int> hidden;
    for (int r = 0; r < sgChannelList->RowCount(); ++r) {
        int32_t no = 0;
        if (ParseInt(sgChannelList->Cells(1, r), no) && !Checked(sgChannelList, r))
            hidden.append(no);
    }
    return hidden;
}

// Runs when the tick column is edited. Before data is loaded it does nothing. Statistics are
// rebuilt even when visibility did not change, but the chart is redrawn only if it did.
void TfHVDataAnalysis::ChannelChecked(int Row)
{
    if (!Data.DataLoaded)
        return;
    int32_t no = 0;
    if (ParseInt(sgChannelList->Cells(1, Row), no) && SetChannelVisible(no, Checked(sgChannelList, Row)))
        scTempCurve->Redraw();
    ClearStatGrids();
    RefreshStatistics();
}

void TfHVDataAnalysis::SelectAllChannels()
{
    for (int r = 0; r < sgChannelList->RowCount(); ++r)
        sgChannelList->SetCells(0, r, QStringLiteral("1"));
    ApplyChannelChecks();
    scTempCurve->Redraw();
    ClearStatGrids();
    RefreshStatistics();
}

// Flips each row's tick. Rows ticked 1, 0, 1 become 0, 1, 0, and the result is then applied,
// redrawn and reflected in the statistics.
void TfHVDataAnalysis::InvertChannelSelection()
{
    for (int r = 0; r < sgChannelList->RowCount(); ++r)
        sgChannelList->SetCells(0, r, Checked(sgChannelList, r) ? QStringLiteral("0") : QStringLiteral("1"));
    ApplyChannelChecks();
    scTempCurve->Redraw();
    ClearStatGrids();
    RefreshStatistics();
}

namespace {

// Stores and saves a changed zone-line setting; true when it changed.
template <class T> bool StoreSetting(T &setting, T value)
{
    // An unchanged value returns early, so the configuration is not saved again and the caller
    // skips its rebuild.
    if (value == setting)
        return false;
    setting = value;
    SaveSysCfg();
    return true;
}

} // namespace

void TfHVDataAnalysis::ShowTempZoneLineChanged()
{
    // The new value is saved even with no data loaded. The chart is rebuilt only when the value
    // changed and data is present.
    if (StoreSetting(SysCfg.SHOWTEMPAREALINE, cbShowTempZoneLine->isChecked()) && Data.DataLoaded)
        RebuildChart();
}

void TfHVDataAnalysis::TempZoneLineColorChanged()
{
    if (StoreSetting(SysCfg.TEMPAREALINECOLOR, cbTempZoneLineColor->Color()) && Data.DataLoaded)
        RebuildChart();
}

// Sets every curve's width from the slider, which ranges over 1..2. CurveLineWidth is also told
// whether the curve's tag is zero or below. Only a redraw follows, since statistics do not depend
// on line width.
void TfHVDataAnalysis::LineWidthChanged()
{
    for (int i = 0; i < scTempCurve->Curves().Count(); ++i) {
        TQVCurve *c = scTempCurve->Curves().Items(i);
        c->LineStyle().SetWidth(CurveLineWidth(tbarLineWidth->value(), c->Tag() <= 0));
    }
    scTempCurve->Redraw();
}

void TfHVDataAnalysis::ShowRefValueChanged()
{
    // The PWI box is usable only while reference values are shown. Disabling it also unticks it.
    cbShowPWI->setEnabled(cbShowRefValue->isChecked());
    if (!cbShowPWI->isEnabled())
        cbShowPWI->setChecked(false);
    if (Data.DataLoaded) {
        ClearStatGrids();
        RefreshStatistics();
    }
}

void TfHVDataAnalysis::ShowPWIChanged()
{
    if (!Data.DataLoaded)
        return;
    ClearStatGrids();
    RefreshStatistics();
    scTempCurve->Redraw();
}

// Mode 0 chooses the seconds caption for TIMEUNIT 0 and the minutes caption for TIMEUNIT 1. Mode 1
// uses the length unit name. Any other combination leaves the current caption unchanged.
void TfHVDataAnalysis::UpdateXAxisCaption()
{
    TQVSCCoordAxisStyle &x = scTempCurve->CoordStyle().XAxisStyle();
    const int mode = qv::RadioIndex(rgXAxisMarkMode);
    const int32_t unit = CurrentDisplayUnits().TIMEUNIT;
    if (mode == 0 && unit == 0)
        x.SetAxisMarkStr(hv_dataanalysis_res::axis_second);
    else if (mode == 0 && unit == 1)
        x.SetAxisMarkStr(hv_dataanalysis_res::axis_minute);
    else if (mode == 1)
        x.SetAxisMarkStr(LengthUnitName());
}

void TfHVDataAnalysis::ApplyXAxisMode()
{
    // The caption is set before the redraw so the repainted axis already shows it. The statistics
    // are then rebuilt for the new axis mode.
    UpdateXAxisCaption();
    scTempCurve->Redraw();
    ClearStatGrids();
    RefreshStatistics();
}

void TfHVDataAnalysis::ApplyTimeUnit()
{
    // The radio index is written to SysCfg.TIMEUNIT and saved only when it differs from the stored
    // value.
    const int item = qv::RadioIndex(rgTimeUnit);
    if (item != SysCfg.TIMEUNIT) {
        SysCfg.TIMEUNIT = item;
        SaveSysCfg();
    }
    ApplyXAxisMode();
}

void TfHVDataAnalysis::BindControls()
{
    // Qt signals go through GuardedSlot. The colour button and the radio groups use their own
    // callback hooks instead.
    QObject::connect(cbShowTempZoneLine, &QCheckBox::toggled, this, GuardedSlot([this] { ShowTempZoneLineChanged(); }));
    cbTempZoneLineColor->OnColorChanged = [this] { TempZoneLineColorChanged(); };
    QObject::connect(tbarLineWidth, &QSlider::valueChanged, this, GuardedSlot([this] { LineWidthChanged(); }));
    QObject::connect(cbShowRefValue, &QCheckBox::toggled, this, GuardedSlot([this] { ShowRefValueChanged(); }));
    QObject::connect(cbShowPWI, &QCheckBox::toggled, this, GuardedSlot([this] { ShowPWIChanged(); }));
    qv::OnRadioClick(rgXAxisMarkMode, [this] { ApplyXAxisMode(); });
    qv::OnRadioClick(rgTimeUnit, [this] { ApplyTimeUnit(); });

    sgChannelList->OnCellEdited = [this](qv::TQVStringGrid *, int col, int row) {
        // Only the tick column changes visibility. SetupGrids makes the other columns read-only.
        if (col == 0)
            ChannelChecked(row);
    };
    // The colour column: a filled rectangle in the row's colour instead of
    // the number it holds.
    sgChannelList->OnDrawCell = [this](qv::TQVStringGrid *g, QPainter &p, int col, int row, const QRect &rect,
                                       qv::TQVGridDrawState state) {
        // Every column except the colour column is drawn the grid's usual way.
        if (col != 3) {
            g->DefaultDrawCell(p, col, row, rect, state);
            return;
        }
        // The background takes the highlight colour when the cell is selected, so the selection
        // stays visible around the swatch.
        p.fillRect(rect, g->palette().color(state.Selected ? QPalette::Highlight : QPalette::Base));
        const TColor c = static_cast<TColor>(ChannelRowColor(row));
        // The swatch is inset 2 px on the left and top and 3 px on the right and bottom. A 40 px
        // wide cell therefore yields a 35 px wide swatch.
        p.fillRect(rect.adjusted(2, 2, -3, -3), QColor(RedOf(c), GreenOf(c), BlueOf(c)));
    };
}
