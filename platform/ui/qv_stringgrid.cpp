/*
 * Keeps a string grid's structure, texts, sizes, scrolling and current cell. Texts sit in FCells,
 * one vector per row, each as long as the column count, beside one column record per column and
 * two axes for widths and heights. Each change to counts or sizes ends in LayoutChanged, which
 * clamps the current cell, resets the scroll bars and repaints, in that order; count and row
 * changes commit an open editor first.
 */
#include "platform/ui/qv_stringgrid.h"

#include "platform/ui/qv_stringgrid_impl.h"

#include <QFontMetrics>
#include <QScrollBar>

namespace qv {

using gridimpl::Fire;

TQVStringGrid::TQVStringGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // The default row height is raised to the font's line height plus 4 when that is larger, so
    // text fits.
    FRows.SetDefault(std::max(FRows.Default(), QFontMetrics(font()).height() + 4));
    // Qt then skips erasing the viewport before painting, so paint code must cover every pixel.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

TQVStringGrid::~TQVStringGrid()
{
    // The editor must not report its focus loss to a grid half torn down.
    if (FEditor) {
        FEditor->removeEventFilter(this);
        delete FEditor;
        FEditor = nullptr;
    }
}

// ---- structure ----

void TQVStringGrid::SetColCount(int n)
{
    n = std::max(n, 0);
    if (n == FColCount)
        return;
    // An open editor is stored while the grid still has its old shape.
    CommitEditor();
    FColCount = n;
    for (auto &row : FCells)
        row.resize(n);
    FColumns.resize(n);
    FCols.Resize(n);
    LayoutChanged();
}

void TQVStringGrid::SetRowCount(int n)
{
    n = std::max(n, 0);
    if (n == FRowCount)
        return;
    CommitEditor();
    FRowCount = n;
    // New rows come filled with FColCount empty texts, keeping every row as wide as the column
    // count.
    FCells.resize(n, std::vector<QString>(FColCount));
    FRows.Resize(n);
    LayoutChanged();
}

void TQVStringGrid::SetFixedCols(int n)
{
    n = std::max(n, 0);
    if (n == FFixedCols)
        return;
    CommitEditor();
    FFixedCols = n;
    LayoutChanged();
}

void TQVStringGrid::SetFixedRows(int n)
{
    n = std::max(n, 0);
    if (n == FFixedRows)
        return;
    CommitEditor();
    FFixedRows = n;
    LayoutChanged();
}

void TQVStringGrid::InsertRow(int index)
{
    if (index < 0 || index > FRowCount)
        return;
    CommitEditor();
    FCells.insert(FCells.begin() + index, std::vector<QString>(FColCount));
    FRows.Insert(index);
    ++FRowCount;
    LayoutChanged();
}

void TQVStringGrid::DeleteRow(int index)
{
    if (index < 0 || index >= FRowCount)
        return;
    CommitEditor();
    FCells.erase(FCells.begin() + index);
    FRows.Erase(index);
    --FRowCount;
    LayoutChanged();
}

void TQVStringGrid::MoveRow(int from, int to)
{
    if (from < 0 || from >= FRowCount || to < 0 || to >= FRowCount || from == to)
        return;
    CommitEditor();
    // The row is moved out before the erase; to counts positions after it, so with from 1 and to 3
    // the row ends at index 3.
    std::vector<QString> row = std::move(FCells[from]);
    FCells.erase(FCells.begin() + from);
    FCells.insert(FCells.begin() + to, std::move(row));
    FRows.Move(from, to);
    LayoutChanged();
}

// ---- texts and columns ----

QString TQVStringGrid::Cells(int col, int row) const
{
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount)
        return {};
    return FCells[row][col];
}

void TQVStringGrid::SetCells(int col, int row, const QString &text)
{
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount)
        return;
    QString &cell = FCells[row][col];
    if (cell == text)
        return;
    cell = text;
    Invalidate();
}

void TQVStringGrid::ClearCells()
{
    for (auto &row : FCells)
        for (QString &cell : row)
            cell.clear();
    Invalidate();
}

QString TQVStringGrid::TitleText(int col) const
{
    QString text = Cells(col, 0);
    return text.isEmpty() ? Column(col).Title : text;
}

const TQVGridColumn &TQVStringGrid::Column(int col) const
{
    // A static blank keeps the returned reference valid for any index.
    static const TQVGridColumn blank;
    return col >= 0 && col < FColCount ? FColumns[col] : blank;
}

void TQVStringGrid::SetColumn(int col, const TQVGridColumn &column)
{
    if (col < 0 || col >= FColCount)
        return;
    // Only an editor on this column is committed, before its pick list or read-only flag changes.
    if (col == FEditCol)
        CommitEditor();
    FColumns[col] = column;
    Invalidate();
}

// ---- sizes ----

void TQVStringGrid::SetDefaultColWidth(int w)
{
    FCols.SetDefault(w);
    LayoutChanged();
}

void TQVStringGrid::SetDefaultRowHeight(int h)
{
    FRows.SetDefault(h);
    LayoutChanged();
}

void TQVStringGrid::SetColWidth(int col, int w)
{
    if (FCols.SetSize(col, w))
        LayoutChanged();
}

void TQVStringGrid::SetRowHeight(int row, int h)
{
    if (FRows.SetSize(row, h))
        LayoutChanged();
}

void TQVStringGrid::SetTitleFont(const QFont &f)
{
    FTitleFont = f;
    Invalidate();
}

void TQVStringGrid::SetEditable(bool on)
{
    if (!on)
        CommitEditor();
    FEditable = on;
}

void TQVStringGrid::SetRowSelect(bool on)
{
    FRowSelect = on;
    Invalidate();
}

// ---- geometry ----

int TQVStringGrid::ColX(int col) const
{
    return FCols.ViewPos(col, FixedColsInUse(), horizontalScrollBar()->value());
}

int TQVStringGrid::RowY(int row) const
{
    return FRows.ViewPos(row, FixedRowsInUse(), verticalScrollBar()->value());
}

QRect TQVStringGrid::CellRect(int col, int row) const
{
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount)
        return {};
    return QRect(ColX(col), RowY(row), ColWidths(col) - 1, RowHeights(row) - 1);
}

bool TQVStringGrid::MouseToCell(const QPoint &pos, int &col, int &row) const
{
    col = FCols.Hit(pos.x(), FixedColsInUse(), horizontalScrollBar()->value());
    row = FRows.Hit(pos.y(), FixedRowsInUse(), verticalScrollBar()->value());
    // Both are reset so a caller never gets one valid index and one -1.
    if (col < 0 || row < 0) {
        col = row = -1;
        return false;
    }
    return true;
}

void TQVStringGrid::LayoutChanged()
{
    ClampCurrent();
    UpdateScrollBars();
    Invalidate();
}

void TQVStringGrid::UpdateScrollBars()
{
    const QSize view = viewport()->size();
    // The fixed area's size is the edge at the first non-fixed index; the last edge is read as the
    // total length.
    const int fixedW = FCols.Edges()[FixedColsInUse()];
    const int fixedH = FRows.Edges()[FixedRowsInUse()];
    QScrollBar *h = horizontalScrollBar();
    // The range lets the far edge reach the viewport's edge: a total of 800 in a 300-wide viewport
    // gives 0..500; page steps cover the part past the fixed area.
    h->setRange(0, std::max(0, FCols.Edges().back() - view.width()));
    h->setPageStep(std::max(1, view.width() - fixedW));
    h->setSingleStep(std::max(1, FCols.Default()));
    QScrollBar *v = verticalScrollBar();
    v->setRange(0, std::max(0, FRows.Edges().back() - view.height()));
    v->setPageStep(std::max(1, view.height() - fixedH));
    v->setSingleStep(std::max(1, FRows.Default()));
}

void TQVStringGrid::ScrollToCell(int col, int row)
{
    auto scrollTo = [](QScrollBar *bar, const std::vector<int> &pos, int fixed, int index, int view) {
        // Fixed cells never scroll, and indexes past the last are ignored.
        if (index < fixed || index + 1 >= static_cast<int>(pos.size()))
            return;
        const int first = bar->value() + pos[fixed];   // content coordinate at the fixed edge
        // E.g. fixed width 64, viewport 300, value 0, cell at 320..384: 384 > 300, so the value
        // becomes min(256, 84) = 84, putting its right edge at the viewport's; the min keeps the
        // left edge clear of the fixed area when the cell is wider than the room.
        const int last = bar->value() + view;
        if (pos[index] < first)
            bar->setValue(pos[index] - pos[fixed]);
        else if (pos[index + 1] > last)
            bar->setValue(std::min(pos[index] - pos[fixed], pos[index + 1] - view));
    };
    scrollTo(horizontalScrollBar(), FCols.Edges(), FixedColsInUse(), col, viewport()->width());
    scrollTo(verticalScrollBar(), FRows.Edges(), FixedRowsInUse(), row, viewport()->height());
}

void TQVStringGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TQVStringGrid::scrollContentsBy(int, int)
{
    // Any scroll stores and closes an open editor, then repaints the whole viewport instead of
    // shifting its pixels.
    CommitEditor();
    Invalidate();
}

void TQVStringGrid::Invalidate() { viewport()->update(); }

// ---- current cell ----

bool TQVStringGrid::IsDataCell(int col, int row) const
{
    return col >= FixedColsInUse() && col < FColCount && row >= FixedRowsInUse() && row < FRowCount;
}

void TQVStringGrid::ClampCurrent()
{
    auto clamp = [](int v, int first, int count) {
        // E.g. 3 rows with 1 fixed clamp row 5 to 2; with no non-fixed row the index is -1.
        return count <= first ? -1 : std::clamp(v, first, count - 1);
    };
    FCol = clamp(FCol, FixedColsInUse(), FColCount);
    FRow = clamp(FRow, FixedRowsInUse(), FRowCount);
}

void TQVStringGrid::SetCurrentCell(int col, int row)
{
    if (!IsDataCell(col, row))
        return;
    CommitEditor();
    FCol = col;
    FRow = row;
    ScrollToCell(col, row);
    Invalidate();
}

bool TQVStringGrid::MoveCurrentByUser(int col, int row)
{
    if (!IsDataCell(col, row))
        return false;
    // Re-choosing the current cell succeeds without firing OnSelectCell.
    if (col == FCol && row == FRow)
        return true;
    // Committing first lets the hook read the edited text in Cells.
    CommitEditor();
    bool canSelect = true;
    // The hook may clear canSelect to veto; the current cell then stays.
    Fire(OnSelectCell, this, col, row, canSelect);
    if (!canSelect)
        return false;
    SetCurrentCell(col, row);
    return true;
}

} // namespace qv
