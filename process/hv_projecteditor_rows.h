#pragma once
// Row routines of the editor's statistic grids, over any grid that offers
// the few operations below (the window's string grid, or a plain table).
// Rows and columns keep the grid's own indexing: the fixed rows and columns
// come first.
#include <QString>
#include <QVector>

#include <optional>

#include "process/hv_projecteditor_validators.h"

namespace pe {

class IGridRows {
public:
    virtual ~IGridRows() = default;
    virtual int RowCount() const = 0;
    virtual int ColCount() const = 0;
    virtual int FixedRows() const = 0;
    virtual int FixedCols() const = 0;
    virtual QString CellText(int col, int row) const = 0;
    // The cell's text with the value it was filled from, if any.
    virtual TFieldInput CellInput(int col, int row) const = 0;
    // A blank row at `row` (RowCount() appends); the rows from it move down.
    virtual void InsertBlankRow(int row) = 0;
    virtual void RemoveRow(int row) = 0;
    // Empties every non-fixed cell of the row.
    virtual void ClearRow(int row) = 0;
};

// Where a read of grid cells failed, and the message to show.
struct TCellFailure {
    int col = 0;
    int row = 0;
    QString message;
};
// Records a failure at the cell; always false, so a reader may return it.
bool CellFailed(TCellFailure &failure, int col, int row, const QString &message);
// A cell read by a validator: its value, or false and the failure there.
bool CellValue(const TReadResult &read, int col, int row, float &value, TCellFailure &failure);

// Which cells make a row empty: every non-fixed one, or (limit rows, whose
// two temperature cells may stay empty as tags) those from the third
// non-fixed column on.
enum class TEmptyTest { kRow, kLimitRow };

bool IsRowEmpty(const IGridRows &grid, int row);
bool IsLimitRowEmpty(const IGridRows &grid, int row);
bool IsRowEmptyBy(const IGridRows &grid, int row, TEmptyTest test);

// Adds at most one blank row at the current row (see the add-row action):
// at the last row a blank row is appended when that row is filled; above it
// a blank row is inserted at the current row when it and the row above it
// (unless it is the first data row) are filled. Answers the row the blank
// row went to, -1 when none was added.
int InsertGridRow(IGridRows &grid, int currentRow, TEmptyTest test);
// A single data row is cleared; otherwise the row (clamped into the data
// rows) is removed.
void DeleteGridRow(IGridRows &grid, int row);
// Deletes every empty data row, from the last up (DeleteGridRow, so one
// blank data row stays).
void RemoveEmptyRows(IGridRows &grid, TEmptyTest test);

// A plain cell table; a cell carries its held value, so it follows the row.
struct TCell {
    QString text;
    std::optional<THeldValue> held;
};

class TCellTable : public IGridRows {
public:
    TCellTable(int cols, int rows, int fixedCols, int fixedRows);
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    int ColCount() const override { return cols_; }
    int FixedRows() const override { return fixedRows_; }
    int FixedCols() const override { return fixedCols_; }
    QString CellText(int col, int row) const override;
    TFieldInput CellInput(int col, int row) const override;
    void InsertBlankRow(int row) override;
    void RemoveRow(int row) override;
    void ClearRow(int row) override;

    TCell &Cell(int col, int row) { return rows_[row][col]; }
    const TCell &Cell(int col, int row) const { return rows_[row][col]; }
    void SetText(int col, int row, const QString &text) { rows_[row][col].text = text; }
    // The row's non-fixed cell texts joined by "|" (for tests and messages).
    QString RowText(int row) const;

private:
    int cols_;
    int fixedCols_;
    int fixedRows_;
    QVector<QVector<TCell>> rows_;
};

} // namespace pe
