#pragma once
// Cells of the editor's grids, with the original indexing: the fixed rows
// and columns are the grid's first rows and columns (row 0 the title row).
// A cell can hold the value it was filled from, which moves with its row.
#include <QString>
#include <QStringList>

#include <optional>

#include "process/hv_projecteditor_rows.h"
#include "process/hv_projecteditor_validators.h"

class QTableWidget;

namespace pe {

QString CellText(const QTableWidget *grid, int col, int row);
void SetCellText(QTableWidget *grid, int col, int row, const QString &text);
void SetCell(QTableWidget *grid, int col, int row, const THeldValue &held);
TFieldInput CellInput(const QTableWidget *grid, int col, int row);
// A fixed cell: a caption that cannot be edited, painted like a header.
void SetFixedCell(QTableWidget *grid, int col, int row, const QString &caption);
// Data rows from firstRow on show their sequence number in column 0.
void NumberDataRows(QTableWidget *grid, int firstRow);
// Each column at least as wide as its widest text + 8 (never narrower).
void AutoSizeCellColumns(QTableWidget *grid);
// The two header rows of a statistic grid, merged where captions span.
void SetTwoRowHeader(QTableWidget *grid, const QStringList &row0, const QStringList &row1);
// Paints a cell red (a failing input) or back to normal.
void MarkCell(QTableWidget *grid, int col, int row, bool marked);
// Commits a cell edit still open in any grid of the window.
void CommitOpenCellEdit();

// The row routines over a grid.
class TTableRows : public IGridRows {
public:
    TTableRows(QTableWidget *grid, int fixedCols, int fixedRows)
        : grid_(grid), fixedCols_(fixedCols), fixedRows_(fixedRows) {}
    int RowCount() const override;
    int ColCount() const override;
    int FixedRows() const override { return fixedRows_; }
    int FixedCols() const override { return fixedCols_; }
    QString CellText(int col, int row) const override;
    void InsertBlankRow(int row) override;
    void RemoveRow(int row) override;
    void ClearRow(int row) override;

private:
    QTableWidget *grid_;
    int fixedCols_;
    int fixedRows_;
};

} // namespace pe
