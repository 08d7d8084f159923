/*
 * Reads and writes the cells of the editor's QTableWidget grids, addressed as (col, row). A cell
 * can also carry a held value: the text and number it was filled with, stored in item data roles.
 * CellInput hands that held value to the field readers, so an unchanged cell keeps its full value.
 * The file also sets up fixed caption cells, numbers the data rows, widens columns, merges the two
 * statistic header rows and marks bad cells. TTableRows exposes a grid through the IGridRows row
 * operations.
 */
#include "process/hv_projecteditor_gridcells.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <QTableWidget>

#include "process/hv_projecteditor_headers.h"

namespace pe {

namespace {

// Stored on the item itself, so the held value moves with its row when rows are inserted or
// removed.
constexpr int kHeldTextRole = Qt::UserRole + 10;
constexpr int kHeldValueRole = Qt::UserRole + 11;

QTableWidgetItem *ItemAt(QTableWidget *grid, int col, int row)
{
    // Qt's item() takes (row, col), while these functions take (col, row). A missing item is
    // created, so callers can always write to the cell.
    QTableWidgetItem *item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, col, item);
    }
    return item;
}

} // namespace

QString CellText(const QTableWidget *grid, int col, int row)
{
    const QTableWidgetItem *item = grid->item(row, col);
    return item ? item->text() : QString();
}

void SetCellText(QTableWidget *grid, int col, int row, const QString &text)
{
    QTableWidgetItem *item = ItemAt(grid, col, row);
    item->setText(text);
    // Plain text clears any held value, so the cell is no longer read as the filled number.
    item->setData(kHeldTextRole, QVariant());
    item->setData(kHeldValueRole, QVariant());
}

void SetCell(QTableWidget *grid, int col, int row, const THeldValue &held)
{
    QTableWidgetItem *item = ItemAt(grid, col, row);
    item->setText(held.text);
    item->setData(kHeldTextRole, held.text);
    item->setData(kHeldValueRole, held.value);
}

TFieldInput CellInput(const QTableWidget *grid, int col, int row)
{
    const QTableWidgetItem *item = grid->item(row, col);
    if (!item)
        return {};
    // A held value is attached only if one was stored; the readers use it only while its text
    // still matches the cell's text.
    TFieldInput in{item->text(), std::nullopt};
    const QVariant held = item->data(kHeldTextRole);
    if (held.isValid())
        in.held = THeldValue{held.toString(), item->data(kHeldValueRole).toFloat()};
    return in;
}

void SetFixedCell(QTableWidget *grid, int col, int row, const QString &caption)
{
    QTableWidgetItem *item = ItemAt(grid, col, row);
    item->setText(caption);
    // Enabled only: not selectable or editable.
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignCenter);
    item->setBackground(grid->palette().button());
}

void NumberDataRows(QTableWidget *grid, int firstRow)
{
    // The row at firstRow gets "1", the next "2", and so on.
    for (int r = firstRow; r < grid->rowCount(); ++r)
        SetFixedCell(grid, 0, r, QString::number(r - firstRow + 1));
}

void AutoSizeCellColumns(QTableWidget *grid)
{
    const QFontMetrics fm(grid->font());
    for (int c = 0; c < grid->columnCount(); ++c) {
        // Starts from the default section width. Cells that span columns are skipped, since their
        // text is shared across columns. The width only grows, never shrinks.
        int w = grid->horizontalHeader()->defaultSectionSize();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->columnSpan(r, c) == 1)
                w = std::max(w, fm.horizontalAdvance(CellText(grid, c, r)) + 8);
        if (grid->columnWidth(c) < w)
            grid->setColumnWidth(c, w);
    }
}

void SetTwoRowHeader(QTableWidget *grid, const QStringList &row0, const QStringList &row1)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        for (int r = 0; r < 2; ++r) {
            // Every header cell gets its caption, but setSpan is called only at a span's top-left
            // cell and only when the span is larger than one cell. For example, an empty row-1
            // caption gives setSpan(0, c, 2, 1).
            const THeaderSpan span = HeaderCellSpan(row0, row1, c, r);
            SetFixedCell(grid, c, r, span.caption);
            if (span.col0 == c && span.row0 == r && (span.col1 > c || span.row1 > r))
                grid->setSpan(r, c, span.row1 - span.row0 + 1, span.col1 - span.col0 + 1);
        }
}

void MarkCell(QTableWidget *grid, int col, int row, bool marked)
{
    // Out-of-range cells are ignored, so callers can pass -1 for "no cell".
    if (row < 0 || col < 0 || row >= grid->rowCount() || col >= grid->columnCount())
        return;
    QTableWidgetItem *item = ItemAt(grid, col, row);
    // An empty QBrush puts the cell back to the default background.
    item->setBackground(marked ? QBrush(Qt::red) : QBrush());
}

void CommitOpenCellEdit()
{
    QWidget *focus = QApplication::focusWidget();
    // An open cell editor is a child of its view's viewport, so the parents of the focus widget
    // are walked up until one is a view's viewport.
    for (QWidget *w = focus ? focus->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *view = qobject_cast<QAbstractItemView *>(w->parentWidget())) {
            if (w != view->viewport())
                continue;
            // commitData and closeEditor are protected slots of QAbstractItemView, so they are
            // called through the meta-object: first the edit is stored into the model, then the
            // editor is closed.
            QMetaObject::invokeMethod(view, "commitData", Q_ARG(QWidget *, focus));
            QMetaObject::invokeMethod(view, "closeEditor", Q_ARG(QWidget *, focus),
                                      Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
            return;
        }
}

int TTableRows::RowCount() const { return grid_->rowCount(); }
int TTableRows::ColCount() const { return grid_->columnCount(); }

QString TTableRows::CellText(int col, int row) const
{
    return pe::CellText(grid_, col, row);
}

void TTableRows::InsertBlankRow(int row)
{
    grid_->insertRow(row);
}

void TTableRows::RemoveRow(int row)
{
    grid_->removeRow(row);
}

void TTableRows::ClearRow(int row)
{
    // Only columns after the fixed ones are cleared. takeItem passes ownership of the item out, so
    // it is deleted here.
    for (int c = fixedCols_; c < grid_->columnCount(); ++c)
        delete grid_->takeItem(row, c);
}

} // namespace pe
