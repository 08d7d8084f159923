/*
 * Row routines that work on any IGridRows. Emptiness tests scan a row's cells by their text.
 * Insertion adds at most one blank row, and deletion always keeps at least one data row.
 * TCellTable is a plain in-memory grid whose cells carry their held value, so the value moves with
 * its row when rows are inserted or removed. Readers report a bad cell by filling a TCellFailure
 * through CellFailed.
 */
#include "process/hv_projecteditor_rows.h"

#include <QStringList>

#include <algorithm>

namespace pe {

namespace {

// True when every cell from firstCol to the last column has empty text. A cell holding only spaces
// counts as filled. When firstCol is at or past ColCount the loop never runs and the row counts as
// empty.
bool CellsEmptyFrom(const IGridRows &grid, int row, int firstCol)
{
    for (int c = firstCol; c < grid.ColCount(); ++c)
        if (!grid.CellText(c, row).isEmpty())
            return false;
    return true;
}

} // namespace

bool CellFailed(TCellFailure &failure, int col, int row, const QString &message)
{
    failure = {col, row, message};
    return false;
}

bool CellValue(const TReadResult &read, int col, int row, float &value, TCellFailure &failure)
{
    value = read.value;
    // On success the failure is left untouched. On failure the value is still copied, and it is 0
    // from the validators.
    return read.ok || CellFailed(failure, col, row, read.message);
}

bool IsRowEmpty(const IGridRows &grid, int row)
{
    return CellsEmptyFrom(grid, row, grid.FixedCols());
}

bool IsLimitRowEmpty(const IGridRows &grid, int row)
{
    // The +2 skips the start and end temperature cells, which may stay empty as tags.
    return CellsEmptyFrom(grid, row, grid.FixedCols() + 2);
}

bool IsRowEmptyBy(const IGridRows &grid, int row, TEmptyTest test)
{
    return test == TEmptyTest::kRow ? IsRowEmpty(grid, row) : IsLimitRowEmpty(grid, row);
}

int InsertGridRow(IGridRows &grid, int currentRow, TEmptyTest test)
{
    const int first = grid.FixedRows();
    const int last = grid.RowCount() - 1;
    // With no data rows at all, one blank row is appended whatever currentRow is.
    if (last < first) {
        grid.InsertBlankRow(grid.RowCount());
        return grid.RowCount() - 1;
    }
    // Example: with data rows 2..5, a currentRow of 0 becomes 2 and a currentRow of 9 becomes 5.
    const int r = std::clamp(currentRow, first, last);
    if (r == last) {
        if (IsRowEmptyBy(grid, r, test))
            return -1;
        grid.InsertBlankRow(grid.RowCount());
        return grid.RowCount() - 1;
    }
    // Example: with rows 2..5 and current row 3, nothing is added when row 3 or row 2 is empty, so
    // an insert never places a blank row beside another blank row.
    if (IsRowEmptyBy(grid, r, test) || (r > first && IsRowEmptyBy(grid, r - 1, test)))
        return -1;
    grid.InsertBlankRow(r);
    return r;
}

void DeleteGridRow(IGridRows &grid, int row)
{
    const int first = grid.FixedRows();
    const int last = grid.RowCount() - 1;
    if (last < first)
        return;
    // With a single data row, that row is emptied instead of removed, so the grid keeps one data
    // row.
    if (last == first) {
        grid.ClearRow(first);
        return;
    }
    grid.RemoveRow(std::clamp(row, first, last));
}

void RemoveEmptyRows(IGridRows &grid, TEmptyTest test)
{
    // Walking from the bottom keeps the indexes of the rows not yet visited valid while rows are
    // removed.
    for (int r = grid.RowCount() - 1; r >= grid.FixedRows(); --r)
        if (IsRowEmptyBy(grid, r, test))
            DeleteGridRow(grid, r);   // the last data row stays, blank
}

TCellTable::TCellTable(int cols, int rows, int fixedCols, int fixedRows)
    : cols_(cols), fixedCols_(fixedCols), fixedRows_(fixedRows),
      rows_(rows, QVector<TCell>(cols))
{
}

QString TCellTable::CellText(int col, int row) const
{
    return rows_[row][col].text;
}

TFieldInput TCellTable::CellInput(int col, int row) const
{
    const TCell &cell = rows_[row][col];
    return {cell.text, cell.held};
}

void TCellTable::InsertBlankRow(int row)
{
    rows_.insert(row, QVector<TCell>(cols_));
}

void TCellTable::RemoveRow(int row)
{
    rows_.removeAt(row);
}

void TCellTable::ClearRow(int row)
{
    // The fixed columns, such as the sequence column, keep their text.
    for (int c = fixedCols_; c < cols_; ++c) {
        rows_[row][c].text.clear();
        rows_[row][c].held.reset();
    }
}

QString TCellTable::RowText(int row) const
{
    QStringList parts;
    for (int c = fixedCols_; c < cols_; ++c)
        parts << rows_[row][c].text;
    // Example: non-fixed cells "1", "" and "3" give "1||3".
    return parts.join(QLatin1Char('|'));
}

} // namespace pe
