#pragma once
// TQVStringGrid: a string grid with the program's own indexing. Every cell,
// fixed ones included, is addressed as (column, row); row 0 is the title row
// (with two fixed rows, rows 0 and 1 are header rows); fixed rows and columns
// stay in view while the rest scrolls.
//
//   qv::TQVStringGrid grid;
//   grid.SetColCount(4);
//   grid.SetRowCount(3);
//   grid.SetFixedRows(1);
//   grid.SetFixedCols(1);
//   grid.SetCells(1, 0, QStringLiteral("名称"));       // setters only schedule one repaint
//   grid.SetColumn(3, {.Title = QStringLiteral("显示"), .CheckBox = true});  // cells "1" / "0"
//   grid.SetEditable(true);
//   grid.OnCellEdited = [](qv::TQVStringGrid *, int col, int row) { /* the user changed it */ };
//   grid.OnDrawCell = [](qv::TQVStringGrid *g, QPainter &p, int col, int row, const QRect &r,
//                        qv::TQVGridDrawState s) {
//       g->DefaultDrawCell(p, col, row, r, s);         // then paint on top, or instead
//   };
//   grid.CommitEditor();                               // before reading what the user typed
//
// Positions (CellRect, MouseToCell, the mouse hooks, the draw hook's painter)
// are in the viewport's coordinates. The draw hook may paint past its cell
// within its area (fixed rows, fixed columns, scrolled cells), which is how
// merged headers are drawn: both cells paint the union of their CellRects.
// Row 0 shows a column's Title while the cell's own text is empty. Code that
// sets cells never fires OnCellEdited or OnSelectCell. No exception leaves a
// hook. Column sizing routines (AddGridColumn, AutoSizeGridColumns, ...):
// platform/ui/qv_grid.h.
#include "platform/ui/qv_stringgrid_axis.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace qv {

// A column's attributes; every grid column, fixed or not, has one.
struct TQVGridColumn {
    QString Title;                           // drawn in row 0 while that cell's text is empty
    Qt::Alignment TitleAlignment = Qt::AlignLeft;   // of the fixed rows' texts
    bool MultiLineTitle = false;             // else the title's line breaks show as blanks
    Qt::Alignment Alignment = Qt::AlignLeft; // of the other cells
    bool ReadOnly = false;
    QStringList PickList;                    // not empty: edited by choosing from this list
    bool CheckBox = false;                   // "1" checked; any other text unchecked
    int Tag = 0;
};

struct TQVGridDrawState {
    bool Selected = false;   // the current cell, or its row with row selection
    bool Focused = false;    // the current cell while the grid has the focus
    bool Fixed = false;
};

class TQVStringGrid;
using TQVGridDrawCellEvent = std::function<void(TQVStringGrid *Sender, QPainter &Painter, int ACol, int ARow,
                                                const QRect &Rect, TQVGridDrawState State)>;
using TQVGridSelectCellEvent = std::function<void(TQVStringGrid *Sender, int ACol, int ARow, bool &CanSelect)>;
using TQVGridCellEvent = std::function<void(TQVStringGrid *Sender, int ACol, int ARow)>;
using TQVGridHeaderClickEvent = std::function<void(TQVStringGrid *Sender, bool IsColumn, int Index)>;
using TQVGridKeyEvent = std::function<void(TQVStringGrid *Sender, int Key, Qt::KeyboardModifiers Shift)>;
using TQVGridMouseEvent =
    std::function<void(TQVStringGrid *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TQVGridNotifyEvent = std::function<void(TQVStringGrid *Sender)>;

class TQVStringGrid : public QAbstractScrollArea {
public:
    explicit TQVStringGrid(QWidget *parent = nullptr);
    ~TQVStringGrid() override;

    // Structure. New rows and columns are blank; shrinking drops from the end.
    // A fixed count above the grid's count applies once the grid has grown.
    int ColCount() const { return FColCount; }
    void SetColCount(int n);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int n);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int n);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int n);

    // Texts; reading outside the grid gives an empty text, writing there is ignored.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);
    // Every text emptied; the structure stays.
    void ClearCells();
    // Row 0's text of the column, or its title when that is empty.
    QString TitleText(int col) const;

    const TQVGridColumn &Column(int col) const;   // a blank one outside the grid
    void SetColumn(int col, const TQVGridColumn &column);

    // Sizes in pixels; a column or row without its own size follows the default.
    int DefaultColWidth() const { return FCols.Default(); }
    void SetDefaultColWidth(int w);
    int DefaultRowHeight() const { return FRows.Default(); }
    void SetDefaultRowHeight(int h);
    int ColWidths(int col) const { return FCols.Size(col); }
    void SetColWidth(int col, int w);
    int RowHeights(int row) const { return FRows.Size(row); }
    void SetRowHeight(int row, int h);
    // The fixed rows' font; the grid's font until set.
    QFont TitleFont() const { return FTitleFont ? *FTitleFont : font(); }
    void SetTitleFont(const QFont &f);

    // Options.
    bool Editable() const { return FEditable; }
    void SetEditable(bool on);
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool on);

    // The current cell, always a non-fixed cell; -1 while the grid has no
    // such column (Col) or row (Row). Setting it commits an open editor and
    // scrolls the cell into view; a cell outside the non-fixed area is ignored.
    int Col() const { return FCol; }
    int Row() const { return FRow; }
    void SetCol(int col) { SetCurrentCell(col, FRow); }
    void SetRow(int row) { SetCurrentCell(FCol, row); }
    void SetCurrentCell(int col, int row);

    // The cell's drawing rectangle (the grid line right and below it is not
    // part of it); an empty rectangle outside the grid.
    QRect CellRect(int col, int row) const;
    // The cell under a viewport position; false (and -1, -1) where there is none.
    bool MouseToCell(const QPoint &pos, int &col, int &row) const;
    // Scrolls a non-fixed cell fully into view as far as the viewport allows.
    void ScrollToCell(int col, int row);

    // Rows; the current cell keeps its indexes as far as the grid allows.
    void InsertRow(int index);           // a blank row at index (0..RowCount); later rows move down
    void DeleteRow(int index);           // later rows move up
    void MoveRow(int from, int to);      // the row taken out at from and put back at to

    // Editing (when Editable, in non-fixed cells of columns that are not read-only).
    bool EditorOpen() const { return FEditor != nullptr; }
    QWidget *Editor() const { return FEditor; }
    // Opens the editor on the current cell: a line edit, or a drop-down list for a
    // pick-list column; check cells have none.
    void OpenEditor();
    // Stores the open editor's text (OnCellEdited when it differs) and closes it.
    void CommitEditor();
    void CancelEditor();

    // Repaints the cells (after changing what a draw hook shows).
    void Invalidate();
    // The default look of a cell, for draw hooks; rect may be larger than the cell.
    void DefaultDrawCell(QPainter &painter, int col, int row, const QRect &rect, TQVGridDrawState state);
    // A raised fixed cell: filled with the button face, light edge above and
    // left, dark shadow below and right.
    static void DrawRaisedCell(QPainter &painter, const QRect &rect, const QPalette &palette,
                               QPalette::ColorGroup group = QPalette::Active);
    // The text's lines (split at any line break) in equal slots of the rect,
    // each placed by the alignment within its slot, in the painter's pen and font.
    static void DrawCellText(QPainter &painter, const QRect &rect, const QString &text, Qt::Alignment alignment);

    // Hooks.
    TQVGridDrawCellEvent OnDrawCell;       // replaces the default drawing of every cell
    TQVGridSelectCellEvent OnSelectCell;   // before the user moves the current cell
    TQVGridCellEvent OnCellEdited;         // the user changed a cell (editor, check toggle)
    TQVGridCellEvent OnDblClick;           // the cell under the mouse, or -1, -1
    TQVGridHeaderClickEvent OnHeaderClick; // a click on a fixed cell: its column (in a fixed row) or row
    TQVGridKeyEvent OnKeyUp;               // also while the editor has the focus
    TQVGridMouseEvent OnMouseDown;         // after the grid moved its current cell
    TQVGridNotifyEvent OnClick;            // a press and release on the grid

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TBand;
    int FixedColsInUse() const { return std::min(FFixedCols, FColCount); }
    int FixedRowsInUse() const { return std::min(FFixedRows, FRowCount); }
    bool IsDataCell(int col, int row) const;
    bool CanEditCell(int col, int row) const;
    int ColX(int col) const;
    int RowY(int row) const;
    void LayoutChanged();
    void UpdateScrollBars();
    void ClampCurrent();
    bool MoveCurrentByUser(int col, int row);
    void MoveCurrentByKey(int key, Qt::KeyboardModifiers mods);
    void PaintBand(QPainter &painter, const TBand &band);
    void PaintCell(QPainter &painter, int col, int row);
    void DrawCheck(QPainter &painter, const QRect &rect, bool checked);
    void OpenEditorWith(const QString *typed);
    void CloseEditor(bool refocus);
    void StoreUserText(int col, int row, const QString &text);
    void ToggleCheck(int col, int row);

    int FColCount = 0;
    int FRowCount = 0;
    int FFixedCols = 0;
    int FFixedRows = 0;
    std::vector<std::vector<QString>> FCells;   // [row][col]
    std::vector<TQVGridColumn> FColumns;
    TQVGridAxis FCols{64};
    TQVGridAxis FRows{20};
    std::optional<QFont> FTitleFont;
    bool FEditable = false;
    bool FRowSelect = false;
    int FCol = -1;
    int FRow = -1;
    QWidget *FEditor = nullptr;
    int FEditCol = -1;
    int FEditRow = -1;
    int FPressCol = -1;
    int FPressRow = -1;
};

} // namespace qv
