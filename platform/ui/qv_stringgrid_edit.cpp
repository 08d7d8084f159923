// The string grid's cell editors and check cells.
#include "platform/ui/qv_stringgrid.h"

#include "platform/ui/qv_stringgrid_impl.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace qv {

using gridimpl::Fire;

namespace {

// Values stored in check cells; ToggleCheck writes only these two.
const QString kChecked = QStringLiteral("1");
const QString kUnchecked = QStringLiteral("0");

// Starts at the item equal to the cell text; that index is -1 when there is none. Typed text
// overrides it with the first case-insensitive prefix match.
QWidget *MakePickListEditor(QWidget *parent, const QStringList &items, const QString &text, const QString *typed)
{
    auto *box = new QComboBox(parent);
    box->addItems(items);
    int index = items.indexOf(text);
    if (typed) {
        // Typing picks the first item that starts with the typed text.
        for (int i = 0; i < items.size(); ++i)
            if (items[i].startsWith(*typed, Qt::CaseInsensitive)) {
                index = i;
                break;
            }
    }
    // An index of -1 leaves no current item, and CommitEditor then keeps the old cell text.
    box->setCurrentIndex(index);
    return box;
}

QWidget *MakeTextEditor(QWidget *parent, const QString &text, const QString *typed, Qt::Alignment alignment)
{
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    // A typed key starts a fresh value. Otherwise the whole current text is selected, so the next
    // keystroke replaces it.
    if (typed) {
        edit->setText(*typed);
    } else {
        edit->setText(text);
        edit->selectAll();
    }
    return edit;
}

} // namespace

bool TQVStringGrid::CanEditCell(int col, int row) const
{
    return FEditable && isEnabled() && IsDataCell(col, row) && !Column(col).ReadOnly;
}

void TQVStringGrid::OpenEditor() { OpenEditorWith(nullptr); }

void TQVStringGrid::OpenEditorWith(const QString *typed)
{
    // Only one editor exists at a time, and check columns never get one: they toggle instead.
    if (FEditor || !CanEditCell(FCol, FRow) || Column(FCol).CheckBox)
        return;
    ScrollToCell(FCol, FRow);
    const TQVGridColumn &column = Column(FCol);
    const QString text = Cells(FCol, FRow);
    QWidget *editor = column.PickList.isEmpty() ? MakeTextEditor(viewport(), text, typed, column.Alignment)
                                                : MakePickListEditor(viewport(), column.PickList, text, typed);
    // The guard matters because the box can still emit after it has been closed and left for
    // deleteLater.
    if (auto *box = qobject_cast<QComboBox *>(editor))
        connect(box, &QComboBox::activated, this, [this, box] {
            if (FEditor == box)
                CommitEditor();
        });
    FEditor = editor;
    // The edited cell is recorded so the text is stored there even if the current cell moves
    // meanwhile.
    FEditCol = FCol;
    FEditRow = FRow;
    editor->setFont(font());
    editor->setGeometry(CellRect(FCol, FRow));
    // The filter sends the editor's keys and focus loss through eventFilter below.
    editor->installEventFilter(this);
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
}

void TQVStringGrid::CommitEditor()
{
    if (!FEditor)
        return;
    // These are copied before CloseEditor resets FEditCol and FEditRow to -1.
    const int col = FEditCol;
    const int row = FEditRow;
    QString text = Cells(col, row);
    // A pick list with no current item keeps the cell's old text.
    if (auto *edit = qobject_cast<QLineEdit *>(FEditor))
        text = edit->text();
    else if (auto *box = qobject_cast<QComboBox *>(FEditor); box && box->currentIndex() >= 0)
        text = box->currentText();
    // The editor is closed before the text is stored, so an OnCellEdited hook already sees no open
    // editor. The grid takes back the focus only if the editor held it.
    CloseEditor(FEditor->hasFocus());
    StoreUserText(col, row, text);
}

void TQVStringGrid::CancelEditor()
{
    if (FEditor)
        CloseEditor(FEditor->hasFocus());
}

void TQVStringGrid::CloseEditor(bool refocus)
{
    QWidget *editor = FEditor;
    // FEditor is cleared first, so any commit or cancel set off by the steps below finds no editor
    // and returns.
    FEditor = nullptr;
    FEditCol = FEditRow = -1;
    editor->removeEventFilter(this);
    if (refocus)
        setFocus(Qt::OtherFocusReason);
    editor->hide();
    // It may be in the middle of one of its own signals.
    editor->deleteLater();
}

void TQVStringGrid::StoreUserText(int col, int row, const QString &text)
{
    // Unchanged text neither stores anything nor fires OnCellEdited.
    if (Cells(col, row) == text)
        return;
    SetCells(col, row, text);
    Fire(OnCellEdited, this, col, row);
}

void TQVStringGrid::ToggleCheck(int col, int row)
{
    // Any value other than "1", including an empty one, toggles to "1".
    StoreUserText(col, row, Cells(col, row) == kChecked ? kUnchecked : kChecked);
}

bool TQVStringGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (!FEditor || watched != FEditor)
        return QAbstractScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            CancelEditor();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CommitEditor();
            return true;
        }
        // Only a line edit gives Up and Down to the grid; a pick list keeps them for changing its
        // item.
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && qobject_cast<QLineEdit *>(FEditor)) {
            CommitEditor();
            MoveCurrentByKey(key, Qt::NoModifier);
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Key releases in the editor reach OnKeyUp just as the grid's own do.
        Fire(OnKeyUp, this, key->key(), key->modifiers());
        break;
    }
    case QEvent::FocusOut:
        // The pick list's drop-down takes the focus while it is open.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            CommitEditor();
        break;
    default:
        break;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

} // namespace qv
