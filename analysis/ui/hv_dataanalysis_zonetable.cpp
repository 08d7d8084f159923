// The reflow zone table: computed with the statistics, shown here in
// sgROStatData2, in place of the statistics grid through acSwitchROStatGrid.
#include "analysis/ui/hv_dataanalysis.h"

#include "frame/ui/qvu_common_grid.h"
#include "platform/ui/qv_stringgrid.h"

void TfHVDataAnalysis::FillZoneStatGrid(const TZoneStatTable &table)
{
    // Without a table the grid stays as ClearStatGrids left it.
    if (table.RowCount() == 0 || table.ColCount == 0)
        return;
    qv::TQVStringGrid &g = *sgROStatData2;
    g.ClearCells();
    g.SetColCount(table.ColCount);
    g.SetRowCount(table.RowCount());
    qv::TQVGridColumn column;
    column.TitleAlignment = Qt::AlignCenter;
    column.Alignment = Qt::AlignCenter;
    column.ReadOnly = true;
    for (int c = 0; c < table.ColCount; ++c) {
        g.SetColumn(c, column);
        for (int row = 0; row < table.RowCount(); ++row)
            g.SetCells(c, row, table.Cell(c, row));
    }
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    AutoSizeGridColumns(&g);
}
