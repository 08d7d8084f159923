// The statistics grid: computed by hv_statistics, shown here.
#include "analysis/ui/hv_dataanalysis.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPainter>

#include "analysis/hv_dataanalysis_res.h"
#include "analysis/ui/hv_dataanalysis_ui.h"
#include "analysis/hv_statistics_chart.h"
#include "controls/ui/qv_compext_chart.h"
#include "platform/ui/qv_radiogroup.h"
#include "frame/hv_common_units.h"
#include "platform/ui/qv_stringgrid.h"

namespace {

constexpr QRgb kOutOfLimitText = qRgb(255, 0, 0);   // colour value 255
constexpr QRgb kSelectedCell = qRgb(128, 192, 255);

// Shrinks a grid to one empty cell with default column settings and disables it.
void EmptyGrid(qv::TQVStringGrid *g)
{
    g->ClearCells();
    g->SetColCount(1);
    g->SetRowCount(1);
    g->SetColumn(0, {});
    g->setEnabled(false);
}

} // namespace

void TfHVDataAnalysis::ClearStatGrids()
{
    // Cleared first so that the draw handler has nothing stale to paint red.
    FlaggedCells.clear();
    EmptyGrid(sgStatData);
    EmptyGrid(sgROStatData2);
    ShowStatGrid();
}

// Both grids sit in the same place. Exactly one of them is visible and enabled, and raise puts it
// in front.
void TfHVDataAnalysis::ShowStatGrid()
{
    sgROStatData2->setVisible(false);
    sgROStatData2->setEnabled(false);
    sgStatData->setVisible(true);
    sgStatData->setEnabled(true);
    sgStatData->raise();
}

void TfHVDataAnalysis::ShowZoneStatGrid()
{
    sgStatData->setVisible(false);
    sgStatData->setEnabled(false);
    sgROStatData2->setVisible(true);
    sgROStatData2->setEnabled(true);
    sgROStatData2->raise();
}

void TfHVDataAnalysis::RefreshStatistics()
{
    // A refresh asked for while one runs (its message box is open) runs
    // after it, not inside it; each message shows once.
    if (FRefreshing) {
        // Asked for during a run, for example from a message box's event loop, so the request is
        // only noted.
        FRefreshPending = true;
        return;
    }
    struct TBusy {
        bool &Flag;
        explicit TBusy(bool &flag) : Flag(flag) { Flag = true; }
        ~TBusy() { Flag = false; }
    } busy(FRefreshing);
    QStringList shown;
    // Runs again while a request came in during the pass. For example, a request made while pass
    // 1's message box is open causes pass 2. A message pass 2 repeats is not shown again, because
    // shown lives across passes.
    do {
        FRefreshPending = false;
        for (const QString &message : RunStatistics())
            if (!shown.contains(message)) {
                shown << message;
                ShowErrorMsg(message);
            }
    } while (FRefreshPending);
}

// Gathers the input from Data, the chart's curves, the user's vertical lines and the check boxes.
// It then runs THVStatistics, copies the results into the window and fills both grids. The
// messages are returned for RefreshStatistics to show.
QStringList TfHVDataAnalysis::RunStatistics()
{
    TStatInput in;
    in.Set = &Data;
    // Judged over the valid range whatever the axis shows.
    StatCurvesOf(Data, scTempCurve->Curves(), CurveRealPoints, CurrentDisplayUnits().TEMPUNIT, FStatCurves);
    in.Curves.swap(FStatCurves);
    in.UserVerLines = UserVerGuideLinePoints(scTempCurve->GuideLines());
    in.ShowRefValue = cbShowRefValue->isChecked();
    in.ShowPWIChecked = cbShowPWI->isChecked();
    in.XAxisMarkMode = qv::RadioIndex(rgXAxisMarkMode);
    in.DefaultColWidth = sgStatData->DefaultColWidth();
    const QFontMetrics metrics(sgStatData->font());
    // Many cells repeat a text (empty cells, equal values): each measured once.
    QHash<QString, int> widths;
    // Captures metrics and widths by reference, so it is valid only until RunStatistics returns;
    // stats.Refresh uses it within that time.
    in.TextWidth = [&metrics, &widths](const QString &text) {
        auto it = widths.constFind(text);
        if (it == widths.cend())
            it = widths.insert(text, metrics.horizontalAdvance(text));
        return it.value();
    };

    THVStatistics stats(in);
    stats.Refresh();
    FStatCurves.swap(in.Curves);
    TStatResult &r = stats.Result;
    ShowPWI = r.ShowPWI;
    MaxPWI = r.MaxPWI;
    MaxPredictedPWI = r.MaxPredictedPWI;
    PWICaption = r.PWICaption;
    PredictedPWICaption = r.PredictedPWICaption;
    // Kept for CurveOfStatRow, which maps grid rows back to curves.
    StatRowMap = r.StatRowMap;
    FlaggedCells = r.FlaggedCells;
    // The memo is replaced only when the result carries lines; otherwise it keeps its text.
    if (r.MemoLines)
        scTempCurve->Memo().SetLines(*r.MemoLines);
    FillStatGrid(r.Grid);
    sgStatData->setEnabled(r.Enabled);
    FillZoneStatGrid(r.ZoneGrid);
    pStatDataHeader->setText(hv_dataanalysis_res::title_statdata);
    return r.Messages;
}

bool TfHVDataAnalysis::CurveOfStatRow(int Row, int &CurveIndex) const
{
    // Maps a grid row through StatRowMap, bounded by the current curve count, and returns false
    // when the row has no curve.
    return StatRowCurve(StatRowMap, Row, scTempCurve->Curves().Count(), CurveIndex);
}

// Column 0 is the row heading column, while grid columns 1 and up take table.Columns[c - 1]. For
// example, a ColCount of 4 uses Columns[0..2] for grid columns 1..3.
void TfHVDataAnalysis::FillStatGrid(const TStatTable &table)
{
    qv::TQVStringGrid &g = *sgStatData;
    g.ClearCells();
    g.SetColCount(table.ColCount());
    g.SetRowCount(table.RowCount());
    qv::TQVGridColumn column;
    column.TitleAlignment = Qt::AlignCenter;
    column.Alignment = Qt::AlignCenter;
    column.ReadOnly = true;
    g.SetColumn(0, column);
    // Set only after column 0 is placed, so only the data columns get multi-line titles. Title,
    // ReadOnly and Tag are overwritten on each pass.
    column.MultiLineTitle = true;
    for (int c = 1; c < table.ColCount(); ++c) {
        const TStatColumn &col = table.Columns[c - 1];
        column.Title = col.Title;
        column.ReadOnly = col.ReadOnly;
        column.Tag = col.Tag;
        g.SetColumn(c, column);
    }
    for (int c = 0; c < table.ColCount(); ++c) {
        g.SetColWidth(c, table.ColWidth(c));
        for (int row = 0; row < table.RowCount(); ++row)
            g.SetCells(c, row, table.Cell(c, row));
    }
}

// Fixed cells are drawn raised and other cells filled with the selection or base colour. Row 0
// takes its text and font from the column title.
void TfHVDataAnalysis::BindStatGridDrawing()
{
    // Out-of-limit cells in red while the reference row shows.
    sgStatData->OnDrawCell = [this](qv::TQVStringGrid *g, QPainter &p, int col, int row, const QRect &rect,
                                    qv::TQVGridDrawState state) {
        const QPalette &pal = g->palette();
        if (state.Fixed)
            qv::TQVStringGrid::DrawRaisedCell(p, rect, pal);
        else
            p.fillRect(rect, state.Selected ? QColor(kSelectedCell) : pal.color(QPalette::Base));
        bool flagged = false;
        // Cells are red only while data is loaded and the reference values are shown, and the
        // check is a linear scan of FlaggedCells.
        if (Data.DataLoaded && cbShowRefValue->isChecked())
            for (const TStatCellMark &m : FlaggedCells)
                flagged = flagged || (m.Col == col && m.Row == row);
        p.setPen(flagged ? QColor(kOutOfLimitText) : pal.color(QPalette::Text));
        p.setFont(row == 0 ? g->TitleFont() : g->font());
        const QString text = row == 0 ? g->TitleText(col) : g->Cells(col, row);
        // Text is inset 2 pixels on each side.
        qv::TQVStringGrid::DrawCellText(p, rect.adjusted(2, 0, -2, 0), text, Qt::AlignCenter);
    };
}
