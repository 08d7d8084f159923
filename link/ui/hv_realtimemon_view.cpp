/*
 * Sets up and fills a monitor's curve chart and value grid, which this view holds by reference and
 * does not own. In the grid, row 1 holds the times and each row from 2 on holds one channel;
 * column 1 shows the live values and column 2 a chosen sample's values. Curve i and the swatch in
 * row i + 2 both take DefaultCurveColor(i). For each sample, call SuspendRedraw first, then
 * AppendPoint and ShowLiveValues, and ResumeRedraw last.
 */
#include "link/ui/hv_realtimemon_view.h"

#include <QPainter>

#include <algorithm>

#include "controls/ui/qv_compext.h"
#include "frame/hv_common_units.h"
#include "link/ui/hv_realtimemon_res.h"
#include "platform/ui/qv_grid.h"

using namespace hv_realtimemon_res;

THVMonitorChartView::THVMonitorChartView(TQVStaticCurve &chart, qv::TQVStringGrid &grid) : Chart_(chart), Grid_(grid)
{
}

void THVMonitorChartView::SetupChartStyle()
{
    TQVStaticCurve &c = Chart_;
    SetChartFontName(c, UiFontName());
    c.SetCoordYMin(0);
    c.SetCoordYMax(100);
    c.CoordStyle().HorGridStyle().SetGridResMode(egrmEquallyDivide);
    c.CoordStyle().HorGridStyle().SetGridRes(10);
    c.CoordStyle().VerGridStyle().SetGridResMode(egrmEquallyDivide);
    c.CoordStyle().VerGridStyle().SetGridRes(10);
    c.CoordStyle().ZeroLineStyle().SetVisible(false);
    c.SetShowTitleOn(etsHide);
    c.SetCurveOperationMode(ecomView);
    c.MouseTrace = true;
    c.ShowCrossLine = true;
    // The chart starts with 61 points; SetupChart later sets 5 for a run.
    c.SetCurvePoints(61);
}

void THVMonitorChartView::SetupGrid(int channels)
{
    qv::TQVStringGrid &g = Grid_;
    g.SetColCount(3);
    // Row 0 holds the titles, row 1 the time, then one row per channel, so 3 channels give 5 rows.
    g.SetRowCount(channels + 2);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.ClearCells();
    g.SetCells(0, 0, cell_channelid.Str());
    g.SetCells(1, 0, cell_realtimevalue.Str());
    g.SetCells(2, 0, cell_sectionvalue.Str());
    g.SetCells(0, 1, cell_time.Str());
    for (int i = 0; i < channels; ++i)
        g.SetCells(0, i + 2, QString::number(i + 1));
}

void THVMonitorChartView::SetupChart(int channels)
{
    TQVStaticCurve &c = Chart_;
    c.Curves().Clear();
    // A run starts at five points, and AppendPoint grows the count as samples arrive.
    c.SetCurvePoints(5);
    c.SetDrawCurveFrom(1);
    c.SetDrawCurveTo(1);
    for (int i = 0; i < channels; ++i)
        c.Curves().Add()->LineStyle().SetColor(DefaultCurveColor(i));
    c.Redraw();
}

void THVMonitorChartView::ShowSample(const QString &time, int index)
{
    Grid_.SetCells(2, 1, time);
    for (int i = 0; i < Chart_.Curves().Count(); ++i)
        Grid_.SetCells(2, i + 2, ShownValueText(Chart_.Curves().Items(i)->Values(index)));
    qv::AutoSizeGridColumns(&Grid_);   // room for the milliseconds
}

void THVMonitorChartView::DrawCell(QPainter &painter, int col, int row, const QRect &rect,
                                   qv::TQVGridDrawState state)
{
    qv::TQVStringGrid &g = Grid_;
    if (col > 0 && row > 0) {
        // Clearing Selected on this copy of the state affects only this drawing call.
        state.Selected = false;   // a read-out, nothing to pick: no highlighted cell
        g.DefaultDrawCell(painter, col, row, rect, state);
        return;
    }
    painter.save();
    painter.setFont(g.font());
    qv::TQVStringGrid::DrawRaisedCell(painter, rect, g.palette());
    painter.setPen(g.palette().color(QPalette::WindowText));
    // A channel row shows its number in a 26-pixel box after a 4-pixel inset. A colour swatch runs
    // from 30 pixels in to 8 short of the right edge, in the colour SetupChart gave curve row - 2.
    if (col == 0 && row >= 2) {
        qv::TQVStringGrid::DrawCellText(painter, QRect(rect.left() + 4, rect.top(), 26, rect.height()),
                                        g.Cells(col, row), Qt::AlignLeft | Qt::AlignVCenter);
        const QRect swatch(QPoint(rect.left() + 30, rect.top() + 5), QPoint(rect.right() - 8, rect.bottom() - 6));
        const TColor c = DefaultCurveColor(row - 2);
        painter.fillRect(swatch, QColor(RedOf(c), GreenOf(c), BlueOf(c)));
    } else {
        qv::TQVStringGrid::DrawCellText(painter, rect, g.Cells(col, row), Qt::AlignCenter);
    }
    painter.restore();
}

// ---- the sample path ----

void THVMonitorChartView::SuspendRedraw()
{
    Chart_.DisableRedraw();
}

void THVMonitorChartView::AppendPoint(int index, const QVector<float> &display)
{
    TQVStaticCurve &c = Chart_;
    // A sample past the end adds exactly one point: with 5 points, index 5 makes 6.
    if (index >= c.CurvePoints())
        c.SetCurvePoints(index + 1);
    // Display values beyond the curve count are ignored, and curves beyond display.size() keep
    // their old value at index.
    const int n = std::min<int>(c.Curves().Count(), display.size());
    for (int i = 0; i < n; ++i)
        c.Curves().Items(i)->SetValues(index, display[i]);
    // The drawn range then ends just past the new point.
    c.SetDrawCurveTo(index + 1);
}

void THVMonitorChartView::ShowLiveValues(const QString &time, const QStringList &values)
{
    Grid_.SetCells(1, 1, time);
    for (int i = 0; i < values.size(); ++i)
        Grid_.SetCells(1, i + 2, values[i]);
}

void THVMonitorChartView::ResumeRedraw()
{
    // Coordinates are adjusted before drawing is enabled again, ending the sample begun by
    // SuspendRedraw.
    Chart_.AutoAdjustCoord(true, 100, 0);
    Chart_.EnableRedraw();
}
