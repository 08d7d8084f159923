#pragma once
// The editor's grids: string grids whose cells can hold the value they were
// filled from (kept beside the texts and moved with their rows by the row
// routines here), with the editor's painting: raised fixed cells with
// centred captions, merged two-row headers, the red marked cell and colour
// cells.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/ui/qv_stringgrid.h"
#include "process/hv_projecteditor_rows.h"
#include "process/hv_projecteditor_validators.h"

namespace pe {

class TEditorGrid : public qv::TQVStringGrid {
public:
    explicit TEditorGrid(QWidget *parent = nullptr);

    // How fixed cells paint: their own caption, or merged two-row headers.
    bool TwoRowHeader = false;
    // Column whose numbers paint as colour rectangles (-1: none).
    int ColorColumn = -1;
    // The cell painted red (statistic grids), -1 when none.
    int MarkedCol = -1, MarkedRow = -1;
    bool PaintsMarkedCell = false;
    // Grey texts of empty data cells by column (an empty cell of a tag
    // column stands for a curve point); empty: none.
    QStringList TagTexts;

    // Row and column counts; held values of removed cells go with them, so
    // a cell added again holds nothing.
    void SetRows(int n);
    void SetCols(int n);
    void SetHeld(int col, int row, const THeldValue &held);
    TFieldInput Input(int col, int row) const;
    void InsertRowWithHeld(int row);
    void DeleteRowWithHeld(int row);
    void ClearRowWithHeld(int row, int fromCol);
    void ClearAll();   // every text and held value

private:
    void DrawCell(QPainter &p, int col, int row, const QRect &rect, qv::TQVGridDrawState state);
    std::vector<std::vector<std::optional<THeldValue>>> held_;   // [row][col]
};

// A cell filled from a stored value.
void SetCell(TEditorGrid *grid, int col, int row, const THeldValue &held);
// A caption in a fixed cell.
void SetFixedCell(TEditorGrid *grid, int col, int row, const QString &caption);
// Data rows from firstRow on show their sequence number in column 0.
void NumberDataRows(TEditorGrid *grid, int firstRow);
// Column widths: every text + 8, at least the default width; never narrower.
void AutoSizeChannelColumns(TEditorGrid *grid);

// The row routines over an editor grid.
class TTableRows : public IGridRows {
public:
    explicit TTableRows(TEditorGrid *grid) : grid_(grid) {}
    int RowCount() const override { return grid_->RowCount(); }
    int ColCount() const override { return grid_->ColCount(); }
    int FixedRows() const override { return grid_->FixedRows(); }
    int FixedCols() const override { return grid_->FixedCols(); }
    QString CellText(int col, int row) const override { return grid_->Cells(col, row); }
    TFieldInput CellInput(int col, int row) const override { return grid_->Input(col, row); }
    void InsertBlankRow(int row) override { grid_->InsertRowWithHeld(row); }
    void RemoveRow(int row) override { grid_->DeleteRowWithHeld(row); }
    void ClearRow(int row) override { grid_->ClearRowWithHeld(row, grid_->FixedCols()); }

private:
    TEditorGrid *grid_;
};

} // namespace pe
