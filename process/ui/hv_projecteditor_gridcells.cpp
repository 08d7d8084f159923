/*
 * Implements TEditorGrid. The grid keeps, beside each cell's text, an optional held value in a
 * row-by-column vector that grows only when a value is stored, and it paints every cell through
 * its own handler. The row routines insert, erase and clear held entries alongside the grid's
 * rows, and SetRows and SetCols cut held values off when the grid shrinks. SetCell writes a text
 * and its held value together, and Input reads both back. The free helpers number data rows and
 * widen columns to fit their texts, measuring merged two-row headers by the columns they span.
 */
#include "process/ui/hv_projecteditor_gridcells.h"

#include <QPainter>

#include "process/hv_projecteditor_headers.h"

namespace pe {

TEditorGrid::TEditorGrid(QWidget *parent) : qv::TQVStringGrid(parent)
{
    SetDefaultRowHeight(22);
    // Routes every cell's painting, fixed and data alike, through DrawCell.
    OnDrawCell = [this](qv::TQVStringGrid *, QPainter &p, int col, int row, const QRect &rect,
                        qv::TQVGridDrawState state) { DrawCell(p, col, row, rect, state); };
}

void TEditorGrid::SetRows(int n)
{
    SetRowCount(n);
    // Only ever shrinks held_, and a negative n empties it. For example, SetRows(5) with 8 held
    // rows drops rows 5 to 7. Growing leaves held_ short; SetHeld and Input cope with rows beyond
    // its end.
    if (held_.size() > static_cast<size_t>(std::max(0, n)))
        held_.resize(static_cast<size_t>(std::max(0, n)));
}

void TEditorGrid::SetCols(int n)
{
    SetColCount(n);
    for (auto &cells : held_)
        if (cells.size() > static_cast<size_t>(std::max(0, n)))
            cells.resize(static_cast<size_t>(std::max(0, n)));
}

void TEditorGrid::SetHeld(int col, int row, const THeldValue &held)
{
    if (row < 0 || col < 0)
        return;
    // Grows lazily to reach (col, row); the gaps this creates are empty optionals, which read back
    // as "nothing held".
    if (held_.size() <= static_cast<size_t>(row))
        held_.resize(static_cast<size_t>(row) + 1);
    auto &cells = held_[static_cast<size_t>(row)];
    if (cells.size() <= static_cast<size_t>(col))
        cells.resize(static_cast<size_t>(col) + 1);
    cells[static_cast<size_t>(col)] = held;
}

TFieldInput TEditorGrid::Input(int col, int row) const
{
    TFieldInput in{Cells(col, row), std::nullopt};
    // Outside held_, or in an empty slot, held stays nullopt while the text still comes from the
    // grid.
    if (row >= 0 && col >= 0 && static_cast<size_t>(row) < held_.size() &&
        static_cast<size_t>(col) < held_[static_cast<size_t>(row)].size())
        in.held = held_[static_cast<size_t>(row)][static_cast<size_t>(col)];
    return in;
}

void TEditorGrid::InsertRowWithHeld(int row)
{
    InsertRow(row);
    // Inserting at or past the end of held_ needs no slot, because no later row holds anything to
    // shift.
    if (static_cast<size_t>(row) < held_.size())
        held_.insert(held_.begin() + row, {});
}

void TEditorGrid::DeleteRowWithHeld(int row)
{
    DeleteRow(row);
    if (row >= 0 && static_cast<size_t>(row) < held_.size())
        held_.erase(held_.begin() + row);
}

void TEditorGrid::ClearRowWithHeld(int row, int fromCol)
{
    for (int c = fromCol; c < ColCount(); ++c)
        SetCells(c, row, QString());
    // Drops every held value of the row, including those in columns before fromCol, whose texts
    // stay.
    if (row >= 0 && static_cast<size_t>(row) < held_.size())
        held_[static_cast<size_t>(row)].clear();
}

void TEditorGrid::ClearAll()
{
    ClearCells();
    held_.clear();
}

void TEditorGrid::DrawCell(QPainter &p, int col, int row, const QRect &rect, qv::TQVGridDrawState state)
{
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    if (state.Fixed) {
        QRect area = rect;
        QString caption = Cells(col, row);
        // Merging needs at least two fixed rows. HeaderCellSpan sees both header rows in full and
        // returns the span and caption, and the caption is painted across the united rectangle.
        if (TwoRowHeader && row < 2 && FixedRows() >= 2) {
            QStringList r0, r1;
            for (int c = 0; c < ColCount(); ++c) {
                r0 << Cells(c, 0);
                r1 << Cells(c, 1);
            }
            const THeaderSpan span = HeaderCellSpan(r0, r1, col, row);
            area = CellRect(span.col0, span.row0).united(CellRect(span.col1, span.row1));
            caption = span.caption;
        }
        DrawRaisedCell(p, area, palette(), group);
        // Grey captions while the grid is disabled.
        p.setPen(palette().color(group, QPalette::WindowText));
        DrawCellText(p, area, caption, Qt::AlignCenter);
        return;
    }
    DefaultDrawCell(p, col, row, rect, state);
    // The tag shows only in empty cells of columns that TagTexts reaches with a non-empty text.
    if (col < TagTexts.size() && !TagTexts[col].isEmpty() && Cells(col, row).isEmpty()) {
        // Grey; on the highlight a faded highlight text, so it stays legible.
        QColor tag(0x80, 0x80, 0x80);
        if (state.Selected) {
            tag = palette().color(group, QPalette::HighlightedText);
            tag.setAlpha(170);
        }
        p.setPen(tag);
        DrawCellText(p, rect.adjusted(2, 0, -2, 0), TagTexts[col], Column(col).Alignment);
    }
    if (col == ColorColumn && !Cells(col, row).isEmpty()) {
        bool ok = false;
        // Decoded with red in the low byte: 255 paints red, and 0xFF0000 (16711680) paints blue.
        // Text that does not parse as a number paints as the default text only.
        const uint c = Cells(col, row).toUInt(&ok);
        if (ok) {
            p.fillRect(rect.adjusted(2, 2, -2, -2), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
            p.setPen(Qt::black);
            p.drawRect(rect.adjusted(2, 2, -3, -3));
        }
    }
    // Painted last, so the red fill covers the default drawing and any tag.
    if (PaintsMarkedCell && col == MarkedCol && row == MarkedRow) {
        p.fillRect(rect.adjusted(1, 1, -1, -1), Qt::red);
        p.setPen(Qt::white);
        DrawCellText(p, rect.adjusted(2, 0, -2, 0), Cells(col, row), Column(col).Alignment);
    }
}

void SetCell(TEditorGrid *grid, int col, int row, const THeldValue &held)
{
    grid->SetCells(col, row, held.text);
    grid->SetHeld(col, row, held);
}

void SetFixedCell(TEditorGrid *grid, int col, int row, const QString &caption)
{
    grid->SetCells(col, row, caption);
}

void NumberDataRows(TEditorGrid *grid, int firstRow)
{
    for (int r = firstRow; r < grid->RowCount(); ++r)
        grid->SetCells(0, r, QString::number(r - firstRow + 1));
}

void AutoSizeChannelColumns(TEditorGrid *grid)
{
    const QFontMetrics fm(grid->font());
    QStringList r0, r1;
    // Header rows are gathered only for two-row headers; otherwise r0 and r1 stay empty and are
    // never read.
    for (int c = 0; grid->TwoRowHeader && c < grid->ColCount(); ++c) {
        r0 << grid->Cells(c, 0);
        r1 << grid->Cells(c, 1);
    }
    for (int c = 0; c < grid->ColCount(); ++c) {
        int w = grid->DefaultColWidth();
        for (int r = 0; r < grid->RowCount(); ++r) {
            QString text = grid->Cells(c, r);
            if (grid->TwoRowHeader && r < 2) {
                // A header caption counts in the one column it covers; one
                // spread over two columns is not measured against either.
                const THeaderSpan span = HeaderCellSpan(r0, r1, c, r);
                if (span.col0 != span.col1)
                    continue;
                text = span.caption;
            }
            // Each column gets its widest text plus 8, and at least the default width; a 50-pixel
            // text needs 58.
            w = std::max(w, fm.horizontalAdvance(text) + 8);
        }
        // Widens only, so a column the user or earlier code made wider keeps its width.
        if (grid->ColWidths(c) < w)
            grid->SetColWidth(c, w);
    }
}

} // namespace pe
