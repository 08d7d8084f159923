// The string grid's mouse and keyboard handling.
#include "platform/ui/qv_stringgrid.h"

#include "platform/ui/qv_stringgrid_impl.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace qv {

using gridimpl::Fire;

void TQVStringGrid::mousePressEvent(QMouseEvent *event)
{
    // If the editor had focus, losing it commits it through eventFilter, and CommitEditor then
    // returns at once.
    setFocus(Qt::MouseFocusReason);
    CommitEditor();
    const QPoint pos = event->position().toPoint();
    // The pressed cell is remembered so the release can tell whether it was a click on the same
    // cell.
    MouseToCell(pos, FPressCol, FPressRow);
    if (event->button() == Qt::LeftButton)
        MoveCurrentByUser(FPressCol, FPressRow);
    Fire(OnMouseDown, this, event->button(), event->modifiers(), pos.x(), pos.y());
}

void TQVStringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    int col, row;
    const bool onCell = MouseToCell(event->position().toPoint(), col, row);
    // The press cell is reset on every release, whatever the button, so a stale cell never matches
    // later.
    const bool sameCell = onCell && col == FPressCol && row == FPressRow;
    FPressCol = FPressRow = -1;
    if (event->button() != Qt::LeftButton)
        return;
    // A click on a fixed cell is a header click. A cell in the fixed rows reports its column; a
    // cell in the fixed columns reports its row.
    if (sameCell && !IsDataCell(col, row)) {
        const bool isColumn = row < FixedRowsInUse();
        Fire(OnHeaderClick, this, isColumn, isColumn ? col : row);
    } else if (sameCell && col == FCol && row == FRow && Column(col).CheckBox && CanEditCell(col, row)) {
        ToggleCheck(col, row);
    }
    Fire(OnClick, this);
}

void TQVStringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press: its release counts as a click too (a check cell toggles back).
    MouseToCell(event->position().toPoint(), FPressCol, FPressRow);
    if (event->button() != Qt::LeftButton)
        return;
    const int col = FPressCol;
    const int row = FPressRow;
    Fire(OnDblClick, this, col, row);
    // A double click on the current editable text cell opens the editor. For a pick list, the
    // drop-down opens at once.
    if (col == FCol && row == FRow && !EditorOpen() && !Column(col).CheckBox && CanEditCell(col, row)) {
        OpenEditor();
        if (auto *box = qobject_cast<QComboBox *>(FEditor))
            box->showPopup();
    }
}

void TQVStringGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        MoveCurrentByKey(event->key(), event->modifiers());
        return;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Where no editor opens, Enter goes on to the window (its default button).
        OpenEditor();
        if (EditorOpen())
            return;
        break;
    case Qt::Key_Space:
        // Space toggles an editable check cell; elsewhere it falls through to the typing case.
        if (Column(FCol).CheckBox && CanEditCell(FCol, FRow)) {
            ToggleCheck(FCol, FRow);
            return;
        }
        break;
    default:
        break;
    }
    const QString typed = event->text();
    // A plain printable key opens the editor seeded with that character. Combinations with Ctrl,
    // Alt or Meta go to the base class.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && !typed.isEmpty() && typed.at(0).isPrint() && !Column(FCol).CheckBox && CanEditCell(FCol, FRow)) {
        OpenEditorWith(&typed);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TQVStringGrid::MoveCurrentByKey(int key, Qt::KeyboardModifiers mods)
{
    if (FCol < 0 || FRow < 0)
        return;
    // Rows per page come from the page step and the default row height: a page step of 300 with
    // rows of 24 gives 12. The max(1, …) calls guard against a zero height or a tiny page.
    const int page = std::max(1, verticalScrollBar()->pageStep() / std::max(1, FRows.Default()));
    const bool ctrl = mods & Qt::ControlModifier;
    const int firstCol = FixedColsInUse();
    const int firstRow = FixedRowsInUse();
    int col = FCol;
    int row = FRow;
    switch (key) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_PageUp: row -= page; break;
    case Qt::Key_PageDown: row += page; break;
    // Home alone goes to the first data column; with Ctrl it goes to the first data row. End works
    // the same way toward the last column or row.
    case Qt::Key_Home: (ctrl ? row : col) = ctrl ? firstRow : firstCol; break;
    case Qt::Key_End: (ctrl ? row : col) = ctrl ? FRowCount - 1 : FColCount - 1; break;
    default: return;
    }
    // Clamping keeps the target on data cells: PageUp by 12 from row 3 gives -9, which becomes the
    // first data row.
    MoveCurrentByUser(std::clamp(col, firstCol, FColCount - 1), std::clamp(row, firstRow, FRowCount - 1));
}

void TQVStringGrid::keyReleaseEvent(QKeyEvent *event)
{
    Fire(OnKeyUp, this, event->key(), event->modifiers());
    QAbstractScrollArea::keyReleaseEvent(event);
}

void TQVStringGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Repaints so the current cell's focus state follows the grid's focus.
    Invalidate();
}

void TQVStringGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    Invalidate();
}

} // namespace qv
