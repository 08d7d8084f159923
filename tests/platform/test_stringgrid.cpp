/*
 * Exercises TQVStringGrid, a scrollable table of text cells with fixed header rows and columns,
 * through its public calls and through simulated Qt mouse and key input. The fixture builds a grid
 * in which every cell holds its own "col,row" text, so after inserts, moves and resizes each test
 * can tell which cell ended up where. Show maps the widget and gives it focus, which painting,
 * clicks and keys need. Hooks such as OnDrawCell, OnCellEdited and OnSelectCell are set to lambdas
 * that record what the grid passes them, and the tests compare those records with the cells and
 * states they expect. Two tests also save screenshots into an artifacts folder derived from
 * HV_BIN_DIR.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/ui/qv_stringgrid.h"

using namespace qv;

namespace {

// A shown grid of cols x rows with one fixed row and column, cells "c,r".
class StringGridTest : public ::testing::Test {
protected:
    // Sets the counts before the fixed counts, then fills every cell, the fixed ones included, so
    // the corner reads "0,0". For example, Build(4,3) stores twelve texts, from "0,0" to "3,2".
    void Build(int cols, int rows, int fixedCols = 1, int fixedRows = 1)
    {
        grid.SetColCount(cols);
        grid.SetRowCount(rows);
        grid.SetFixedCols(fixedCols);
        grid.SetFixedRows(fixedRows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid.SetCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    }
    // Waits until the window is exposed, because grab, clicks aimed at CellRect centres and the
    // Focused draw state all need a mapped widget that has focus.
    void Show(int w = 400, int h = 200)
    {
        grid.resize(w, h);
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.setFocus();
    }
    // CellRect is in viewport coordinates, which is why Click sends its press to viewport() and
    // not to the grid itself.
    QPoint Centre(int col, int row) const { return grid.CellRect(col, row).center(); }
    void Click(int col, int row) { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(col, row)); }
    void Edited(TQVStringGrid *, int col, int row) { edits.emplace_back(col, row); }
    void RecordEdits()
    {
        // The lambda captures this, so every user edit after this call appends its cell to edits,
        // in the order the grid fires them.
        grid.OnCellEdited = [this](TQVStringGrid *g, int c, int r) { Edited(g, c, r); };
    }

    // A member, so each TEST_F starts from a fresh grid.
    TQVStringGrid grid;
    // The cells reported through OnCellEdited, in firing order.
    std::vector<std::pair<int, int>> edits;
};

using Cell = std::pair<int, int>;

} // namespace

// Covers the counts, reads and writes outside the grid, and the first current cell and how it
// follows count changes.
TEST_F(StringGridTest, IndexingCountsFixedCells)
{
    Build(4, 3);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("0,0"));   // the fixed corner holds text too
    EXPECT_EQ(grid.Cells(3, 2), QStringLiteral("3,2"));
    // Column 4 is one past the end of a four-column grid, so the read answers an empty string
    // rather than failing.
    EXPECT_EQ(grid.Cells(4, 0), QString());
    EXPECT_EQ(grid.Cells(-1, 0), QString());
    grid.SetCells(9, 9, QStringLiteral("x"));   // outside: ignored
    // With one fixed column and one fixed row, the cursor starts at (1,1), the first cell that is
    // not fixed.
    EXPECT_EQ(grid.Col(), 1);                    // the first non-fixed cell
    EXPECT_EQ(grid.Row(), 1);

    grid.SetColCount(2);   // shrinking drops from the end, keeps the rest
    // Growing back to three columns brings column 2 back empty while column 1 still holds "1,2",
    // which shows the shrink removed only the tail.
    grid.SetColCount(3);
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("1,2"));
    EXPECT_EQ(grid.Cells(2, 2), QString());

    grid.SetCurrentCell(2, 2);
    grid.SetRowCount(1);   // only the title row: no current row
    EXPECT_EQ(grid.Row(), -1);
    // The column survives the loss of every selectable row; only the row becomes -1.
    EXPECT_EQ(grid.Col(), 2);
    // At four rows the current row becomes 1, the first non-fixed row, not the 2 it held before
    // the shrink.
    grid.SetRowCount(4);
    EXPECT_EQ(grid.Row(), 1);
    grid.SetCurrentCell(0, 2);   // a fixed cell is never current
    // Column 0 is fixed, so Col keeps the 2 from the earlier SetCurrentCell.
    EXPECT_EQ(grid.Col(), 2);

    // A fixed count above the grid's applies once the grid has grown.
    TQVStringGrid empty;
    // The fixed count is stored even though the grid has no columns yet. With one column nothing
    // is selectable, so Col is -1; at three columns it becomes 2, the first column past the two
    // fixed ones.
    empty.SetFixedCols(2);
    EXPECT_EQ(empty.FixedCols(), 2);
    empty.SetColCount(1);
    empty.SetRowCount(1);
    EXPECT_EQ(empty.Col(), -1);
    empty.SetColCount(3);
    EXPECT_EQ(empty.Col(), 2);
}

TEST_F(StringGridTest, TwoFixedRowsAreBothHeaderRows)
{
    Build(4, 5, 1, 2);
    // With two fixed rows, the first current row is 2.
    EXPECT_EQ(grid.Row(), 2);
    Show();
    std::set<Cell> fixedSeen;
    grid.OnDrawCell = [&](TQVStringGrid *, QPainter &, int c, int r, const QRect &, TQVGridDrawState s) {
        if (s.Fixed)
            fixedSeen.insert({c, r});
    };
    // grab() renders the widget offscreen, which calls OnDrawCell for the visible cells before it
    // returns.
    grid.grab();
    for (int c = 0; c < 4; ++c) {
        EXPECT_TRUE(fixedSeen.count({c, 0}));
        EXPECT_TRUE(fixedSeen.count({c, 1}));
    }
    // Column 0 is fixed in every row, so (0,4) counts as fixed even below the headers, while (1,2)
    // is an ordinary data cell.
    EXPECT_TRUE(fixedSeen.count({0, 4}));
    EXPECT_FALSE(fixedSeen.count({1, 2}));
}

TEST_F(StringGridTest, ColumnObjectsAndSizes)
{
    Build(3, 3);
    TQVGridColumn column;
    // The "\r" separates the title's lines, which MultiLineTitle allows.
    column.Title = QStringLiteral("温度\r°C");
    column.MultiLineTitle = true;
    column.Alignment = Qt::AlignRight;
    column.PickList = {QStringLiteral("产品"), QStringLiteral("空气")};
    column.Tag = 3;
    grid.SetColumn(2, column);
    EXPECT_EQ(grid.Column(2).Title, column.Title);
    EXPECT_EQ(grid.Column(2).Tag, 3);
    EXPECT_EQ(grid.Column(2).PickList, column.PickList);
    EXPECT_EQ(grid.Column(7).Tag, 0);   // a blank column object outside the grid
    // TitleText prefers the text of the row-0 cell, and the column object's Title shows only once
    // that cell is empty.
    EXPECT_EQ(grid.TitleText(2), QStringLiteral("2,0"));
    grid.SetCells(2, 0, QString());
    EXPECT_EQ(grid.TitleText(2), column.Title);

    grid.SetDefaultColWidth(50);
    grid.SetColWidth(1, 80);
    grid.SetDefaultRowHeight(18);
    grid.SetRowHeight(0, 36);
    grid.SetDefaultColWidth(40);   // columns with their own width keep it
    // Column 0 never got a width of its own, so it follows the new default of 40.
    EXPECT_EQ(grid.ColWidths(0), 40);
    EXPECT_EQ(grid.ColWidths(1), 80);
    EXPECT_EQ(grid.RowHeights(0), 36);
    EXPECT_EQ(grid.RowHeights(2), 18);
    // Worked example: x = 40 (column 0) + 80 (column 1) = 120 and y = 36 (row 0). The width is 40
    // − 1 = 39 and the height is 18 − 1 = 17, because the last pixel of each span is the grid
    // line.
    EXPECT_EQ(grid.CellRect(2, 1), QRect(120, 36, 39, 17));   // the grid line is not part of it
    int c = 0, r = 0;
    // Point (159,53) lies on the grid lines right of and below that rect, yet still inside the 40
    // × 18 span of column 2 and row 1, so hit testing counts the line as part of the cell.
    EXPECT_TRUE(grid.MouseToCell(QPoint(159, 53), c, r));
    EXPECT_EQ(Cell(c, r), Cell(2, 1));
    EXPECT_TRUE(grid.MouseToCell(QPoint(0, 0), c, r));
    EXPECT_EQ(Cell(c, r), Cell(0, 0));
    // The columns add up to 40 + 80 + 40 = 160, so x = 160 is past the last column; a miss also
    // sets both outputs to -1.
    EXPECT_FALSE(grid.MouseToCell(QPoint(160, 10), c, r));   // right of the last column
    EXPECT_EQ(Cell(c, r), Cell(-1, -1));
    // Column 3 does not exist, so its rect is empty.
    EXPECT_TRUE(grid.CellRect(3, 0).isEmpty());
}

TEST_F(StringGridTest, ScrollingKeepsFixedCellsInView)
{
    Build(60, 70, 1, 2);
    Show(300, 200);
    const QRect corner = grid.CellRect(0, 0);
    const QRect header = grid.CellRect(0, 1);
    // Both bars go to their maximum before anything is measured again.
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    EXPECT_GT(grid.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(grid.CellRect(0, 0), corner);
    EXPECT_EQ(grid.CellRect(0, 1), header);
    EXPECT_EQ(grid.CellRect(59, 0).top(), corner.top());     // title row stays on top
    EXPECT_EQ(grid.CellRect(0, 69).left(), corner.left());   // fixed column stays left
    int c = 0, r = 0;
    // The fixed header cell is hit-tested at the same place as before the scroll.
    ASSERT_TRUE(grid.MouseToCell(header.center(), c, r));
    EXPECT_EQ(Cell(c, r), Cell(0, 1));
    // Just right of the fixed column, in the title row: a scrolled column.
    ASSERT_TRUE(grid.MouseToCell(QPoint(corner.right() + 3, 2), c, r));
    EXPECT_GT(c, 1);
    EXPECT_EQ(r, 0);
    const QRect last = grid.CellRect(59, 69);
    // At maximum scroll the last cell ends inside the viewport, so the scroll range reaches the
    // end of the grid.
    EXPECT_LE(last.right(), grid.viewport()->width());
    EXPECT_LE(last.bottom(), grid.viewport()->height());

    std::set<Cell> drawn;
    grid.OnDrawCell = [&](TQVStringGrid *g, QPainter &p, int col, int row, const QRect &rect, TQVGridDrawState s) {
        drawn.insert({col, row});
        // Delegating to DefaultDrawCell keeps the default look in the image while recording which
        // cells were painted.
        g->DefaultDrawCell(p, col, row, rect, s);
    };
    QImage shot = grid.viewport()->grab().toImage();
    EXPECT_TRUE(drawn.count({0, 0}));
    EXPECT_TRUE(drawn.count({59, 0}));
    EXPECT_TRUE(drawn.count({59, 1}));
    EXPECT_TRUE(drawn.count({0, 69}));
    EXPECT_TRUE(drawn.count({59, 69}));
    EXPECT_FALSE(drawn.count({1, 2}));   // scrolled away
    // The corner is painted as a raised cell, not covered by scrolled cells.
    EXPECT_EQ(shot.pixelColor(corner.center() + QPoint(0, corner.height() / 2 - 2)),
              grid.palette().color(QPalette::Button));

    // Moving the current cell scrolls it into view below the fixed rows.
    grid.SetCurrentCell(1, 2);
    // Row 2 is the first data row below the two fixed rows, so making (1,2) current scrolls both
    // bars back to 0.
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    // After the jump to (40,50), the checks below show that the cell is fully in the viewport and
    // not hidden behind the fixed column or the two header rows.
    grid.SetCurrentCell(40, 50);
    const QRect current = grid.CellRect(40, 50);
    EXPECT_GE(current.left(), grid.CellRect(0, 0).right());
    EXPECT_GE(current.top(), header.bottom());
    EXPECT_LE(current.right(), grid.viewport()->width());
    EXPECT_LE(current.bottom(), grid.viewport()->height());
}

// SetCells only schedules a repaint, so 69 × 59 = 4071 changes cost a single paint of the cell
// being watched.
TEST_F(StringGridTest, FillingPaintsOnceNotPerCell)
{
    Build(60, 70);
    Show(800, 600);
    int draws = 0;
    grid.OnDrawCell = [&](TQVStringGrid *, QPainter &, int c, int r, const QRect &, TQVGridDrawState) {
        if (c == 5 && r == 5)
            ++draws;
    };
    // Lets the paint that follows Show run out before counting starts.
    QApplication::processEvents();
    draws = 0;
    for (int r = 1; r < 70; ++r)
        for (int c = 1; c < 60; ++c)
            grid.SetCells(c, r, QString::number(r * c));
    // No painting happens inside SetCells itself.
    EXPECT_EQ(draws, 0);
    QApplication::processEvents();
    // Once the event loop runs, cell (5,5) is drawn exactly once.
    EXPECT_EQ(draws, 1);
}

TEST_F(StringGridTest, EditorCommitsWhatTheUserTyped)
{
    Build(4, 4);
    grid.SetEditable(true);
    RecordEdits();
    Show();
    grid.SetCells(1, 1, QStringLiteral("by code"));   // code fires nothing
    EXPECT_TRUE(edits.empty());

    QTest::keyClick(&grid, '1');   // typing opens the editor with that text
    ASSERT_TRUE(grid.EditorOpen());
    // Text cells get a QLineEdit as their editor.
    auto *edit = qobject_cast<QLineEdit *>(grid.Editor());
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("2.5"));
    // Typing goes only to the editor; the cell keeps its old text until a commit.
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("by code"));
    grid.CommitEditor();   // e.g. a save reading the cells
    EXPECT_FALSE(grid.EditorOpen());
    // The editor started with the "1" that opened it, so after "2.5" the cell reads "12.5", and
    // exactly one OnCellEdited fires, for (1,1).
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("12.5"));
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0], Cell(1, 1));

    // F2 opens on the cell's text; committing it unchanged is no user change.
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.EditorOpen());
    EXPECT_EQ(qobject_cast<QLineEdit *>(grid.Editor())->text(), QStringLiteral("12.5"));
    // Return commits, but the text is unchanged, so the edit count stays at 1.
    QTest::keyClick(grid.Editor(), Qt::Key_Return);
    EXPECT_FALSE(grid.EditorOpen());
    EXPECT_EQ(edits.size(), 1u);

    // Escape drops the typing.
    QTest::keyClick(&grid, 'x');
    QTest::keyClick(grid.Editor(), Qt::Key_Escape);
    EXPECT_FALSE(grid.EditorOpen());
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("12.5"));

    // Clicking another cell commits; the current cell moves there.
    QTest::keyClick(&grid, '7');
    // The '7' replaces the old text rather than being appended, so the commit made by the click
    // stores "7".
    Click(2, 2);
    EXPECT_FALSE(grid.EditorOpen());
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("7"));
    EXPECT_EQ(Cell(grid.Col(), grid.Row()), Cell(2, 2));

    // A double click opens the editor on the current cell.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, Centre(2, 2));
    EXPECT_TRUE(grid.EditorOpen());
    QTest::keyClick(grid.Editor(), Qt::Key_Escape);

    // Up and down leave the editor for the next row, keeping the text.
    QTest::keyClick(&grid, '9');
    // Down commits "9" into (2,2) and moves the cursor to row 3.
    QTest::keyClick(grid.Editor(), Qt::Key_Down);
    EXPECT_FALSE(grid.EditorOpen());
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("9"));
    EXPECT_EQ(grid.Row(), 3);
}

TEST_F(StringGridTest, EditingOnlyWhereAllowed)
{
    Build(4, 4);
    TQVGridColumn readOnly;
    readOnly.ReadOnly = true;
    grid.SetColumn(2, readOnly);
    Show();
    // SetEditable has not been called yet, so typing opens nothing.
    QTest::keyClick(&grid, '1');   // not editable
    EXPECT_FALSE(grid.EditorOpen());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&grid, &enter);
    EXPECT_FALSE(enter.isAccepted());   // left to the window's default button
    grid.SetEditable(true);
    // Column 2 is ReadOnly, so even an editable grid opens no editor there.
    grid.SetCurrentCell(2, 1);
    QTest::keyClick(&grid, '1');
    EXPECT_FALSE(grid.EditorOpen());
    // A disabled grid refuses OpenEditor; once enabled again, it opens on (3,1).
    grid.setEnabled(false);
    grid.SetCurrentCell(3, 1);
    grid.OpenEditor();
    EXPECT_FALSE(grid.EditorOpen());
    grid.setEnabled(true);
    grid.OpenEditor();
    EXPECT_TRUE(grid.EditorOpen());
    // Structure changes keep what was typed, in the cell it was typed into.
    qobject_cast<QLineEdit *>(grid.Editor())->setText(QStringLiteral("typed"));
    // Inserting at row 1 closes the editor and stores "typed" in the same row, which has moved to
    // 2; the new row 1 is empty.
    grid.InsertRow(1);
    EXPECT_FALSE(grid.EditorOpen());
    EXPECT_EQ(grid.Cells(3, 2), QStringLiteral("typed"));
    EXPECT_EQ(grid.Cells(3, 1), QString());
}

TEST_F(StringGridTest, CheckCellsToggleByClickAndSpace)
{
    Build(3, 4);
    TQVGridColumn check;
    check.CheckBox = true;
    grid.SetColumn(1, check);
    // A check cell counts as checked only when it reads "1"; each toggle writes "1" or "0".
    grid.SetCells(1, 1, QStringLiteral("0"));
    grid.SetCells(1, 2, QStringLiteral("yes"));   // any other text is unchecked
    grid.SetCells(1, 3, QStringLiteral("1"));
    RecordEdits();
    Show();
    Click(1, 1);   // not editable: nothing toggles
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("0"));
    grid.SetEditable(true);
    Click(1, 1);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("1"));
    Click(1, 2);
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("1"));
    Click(1, 3);
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("0"));
    // Space toggles the current cell, which the last click moved to (1,3).
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("1"));
    EXPECT_FALSE(grid.EditorOpen());   // check cells have no text editor
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_FALSE(grid.EditorOpen());
    // The click made before SetEditable reported nothing, so the list holds three clicks and the
    // Space press, in that order.
    const std::vector<Cell> expected{{1, 1}, {1, 2}, {1, 3}, {1, 3}};
    EXPECT_EQ(edits, expected);

    // Double clicking toggles twice, like two clicks.
    const QString before = grid.Cells(1, 1);
    Click(1, 1);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, Centre(1, 1));
    // An odd number of toggles in total leaves the text different from before.
    EXPECT_NE(grid.Cells(1, 1), before);

    // Once the column is ReadOnly, neither clicks nor Space change the cell.
    check.ReadOnly = true;
    grid.SetColumn(1, check);
    const QString fixed = grid.Cells(1, 2);
    Click(1, 2);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(grid.Cells(1, 2), fixed);
}

TEST_F(StringGridTest, PickListColumnsChooseFromTheirList)
{
    Build(3, 3);
    TQVGridColumn pick;
    pick.PickList = {QStringLiteral("产品"), QStringLiteral("空气")};
    grid.SetColumn(2, pick);
    grid.SetCells(2, 1, QStringLiteral("空气"));
    grid.SetCells(2, 2, QStringLiteral("other"));
    grid.SetEditable(true);
    RecordEdits();
    Show();
    grid.SetCurrentCell(2, 1);
    grid.OpenEditor();
    // A column with a PickList gets a QComboBox editor holding its items, with the current text's
    // item selected; that item is index 1 here.
    auto *box = qobject_cast<QComboBox *>(grid.Editor());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentIndex(), 1);
    box->setCurrentIndex(0);
    emit box->activated(0);   // the user picked an item: stored at once
    // Activation closes the editor and reports one edit.
    EXPECT_FALSE(grid.EditorOpen());
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("产品"));
    EXPECT_EQ(edits.size(), 1u);

    // A text outside the list stays unless the user picks something.
    grid.SetCurrentCell(2, 2);
    grid.OpenEditor();
    // A text that is not in the list gives index -1, and committing then leaves "other" in place
    // and reports nothing.
    EXPECT_EQ(qobject_cast<QComboBox *>(grid.Editor())->currentIndex(), -1);
    grid.CommitEditor();
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("other"));
    EXPECT_EQ(edits.size(), 1u);
}

TEST_F(StringGridTest, RowRoutines)
{
    Build(2, 5);
    grid.SetRowHeight(3, 40);
    // Inserting at 2 shifts rows 2 and onward down, so the old row 3, with its height of 40,
    // becomes row 4.
    grid.InsertRow(2);
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("1,1"));
    EXPECT_EQ(grid.Cells(1, 2), QString());
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("1,2"));
    EXPECT_EQ(grid.RowHeights(4), 40);   // heights move with their rows
    grid.InsertRow(6);                    // appending
    EXPECT_EQ(grid.RowCount(), 7);
    grid.InsertRow(8);                    // outside: ignored
    EXPECT_EQ(grid.RowCount(), 7);

    // The rows are now 0, 1, blank, 2, 3, 4 and the appended row. Deleting 2 removes the blank
    // row, and then deleting 5 removes the appended one, leaving the original five.
    grid.DeleteRow(2);
    grid.DeleteRow(5);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("1,2"));
    // Index 5 equals RowCount, so it is outside the grid and ignored.
    grid.DeleteRow(5);
    EXPECT_EQ(grid.RowCount(), 5);

    // Row 1 is taken out and placed at 3, so the old rows 2 and 3 move up one; the old row 3's
    // height of 40 is now at row 2.
    grid.MoveRow(1, 3);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("1,2"));
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("1,3"));
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("1,1"));
    EXPECT_EQ(grid.RowHeights(2), 40);
    grid.MoveRow(3, 1);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("1,1"));

    grid.SetCurrentCell(1, 4);
    // The current row 4 is deleted, leaving four rows, so the current row is clamped to 3.
    grid.DeleteRow(4);
    EXPECT_EQ(grid.Row(), 3);   // kept inside the grid

    // Every text is emptied, the fixed corner included, while the four rows stay.
    grid.ClearCells();
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(0, 0), QString());
}

TEST_F(StringGridTest, DrawHookGetsCellsAndStates)
{
    Build(3, 3);
    grid.SetRowSelect(true);
    Show();
    struct Call {
        QRect rect;
        TQVGridDrawState state;
    };
    std::map<Cell, Call> calls;
    // The hook throws for (2,2), yet all nine cells are recorded and the green fills still show,
    // so painting continues past the throw.
    grid.OnDrawCell = [&](TQVStringGrid *, QPainter &p, int c, int r, const QRect &rect, TQVGridDrawState s) {
        calls[{c, r}] = {rect, s};
        p.fillRect(rect, Qt::green);
        if (c == 2 && r == 2)
            throw std::runtime_error("a failing hook stays in the grid");
    };
    grid.SetCurrentCell(1, 2);
    QImage shot = grid.viewport()->grab().toImage();
    // A 3 × 3 grid gives one call per cell, the fixed ones included.
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[Cell(1, 1)].rect, grid.CellRect(1, 1));
    EXPECT_TRUE(calls[Cell(0, 1)].state.Fixed);
    EXPECT_TRUE(calls[Cell(1, 0)].state.Fixed);
    EXPECT_FALSE(calls[Cell(1, 1)].state.Fixed);
    EXPECT_TRUE(calls[Cell(1, 2)].state.Selected);
    // With RowSelect, every cell in the current row is Selected, but only the current cell can be
    // Focused, and only while the grid has focus.
    EXPECT_TRUE(calls[Cell(2, 2)].state.Selected);   // row selection
    EXPECT_FALSE(calls[Cell(2, 2)].state.Focused);
    EXPECT_FALSE(calls[Cell(1, 1)].state.Selected);
    EXPECT_EQ(calls[Cell(1, 2)].state.Focused, grid.hasFocus());
    // The hook replaces the default painting, so its green fill is what the viewport shows.
    EXPECT_EQ(shot.pixelColor(grid.CellRect(1, 1).center()), QColor(Qt::green));
}

TEST_F(StringGridTest, DisabledGridPaintsGreyText)
{
    // With no fixed cells, (1,1) is an ordinary cell painted in the palette's Text colour.
    Build(2, 2, 0, 0);
    QPalette pal = grid.palette();
    pal.setColor(QPalette::Active, QPalette::Text, Qt::blue);
    pal.setColor(QPalette::Disabled, QPalette::Text, Qt::red);
    // Highlight is white in both groups, so a highlight fill cannot add to either count.
    pal.setColor(QPalette::Active, QPalette::Highlight, Qt::white);
    pal.setColor(QPalette::Disabled, QPalette::Highlight, Qt::white);
    grid.setPalette(pal);
    QFont big = grid.font();
    // Large bold glyphs give plenty of pixels to count.
    big.setPixelSize(16);
    big.setBold(true);
    grid.setFont(big);
    grid.SetDefaultRowHeight(24);
    grid.SetCells(1, 1, QStringLiteral("HHHH"));
    // Counts the clearly red and the clearly blue pixels inside cell (1,1).
    auto countText = [&] {
        QImage shot = grid.viewport()->grab().toImage();
        int red = 0, blue = 0;
        const QRect r = grid.CellRect(1, 1);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                QColor c = shot.pixelColor(x, y);
                red += c.red() > 200 && c.blue() < 60;
                blue += c.blue() > 200 && c.red() < 60;
            }
        return std::pair(red, blue);
    };
    Show(200, 100);
    EXPECT_GT(countText().second, 0);
    // When disabled, the text uses the Disabled group's red Text colour, and no blue pixels
    // remain.
    grid.setEnabled(false);
    auto [red, blue] = countText();
    EXPECT_GT(red, 0);
    EXPECT_EQ(blue, 0);
}

TEST_F(StringGridTest, MouseAndKeyHooks)
{
    Build(4, 4);
    Show();
    std::vector<std::pair<bool, int>> headers;
    // isColumn is true for a click in the fixed row and false for one in the fixed column; the
    // index is the column or the row.
    grid.OnHeaderClick = [&](TQVStringGrid *, bool isColumn, int index) { headers.emplace_back(isColumn, index); };
    Click(2, 0);
    Click(0, 3);
    const std::vector<std::pair<bool, int>> expectedHeaders{{true, 2}, {false, 3}};
    EXPECT_EQ(headers, expectedHeaders);
    EXPECT_EQ(Cell(grid.Col(), grid.Row()), Cell(1, 1));   // header clicks do not move the cursor

    // The select hook can refuse a move.
    grid.OnSelectCell = [](TQVStringGrid *, int c, int, bool &canSelect) { canSelect = c != 3; };
    Click(3, 2);
    EXPECT_EQ(Cell(grid.Col(), grid.Row()), Cell(1, 1));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(Cell(grid.Col(), grid.Row()), Cell(1, 2));

    // Mouse down sees the moved cursor; a click follows.
    Cell atMouseDown{-1, -1};
    int clicks = 0;
    grid.OnMouseDown = [&](TQVStringGrid *g, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        atMouseDown = {g->Col(), g->Row()};
    };
    grid.OnClick = [&](TQVStringGrid *) { ++clicks; };
    // OnMouseDown already sees (2,3) as current, and OnClick fires once.
    Click(2, 3);
    EXPECT_EQ(atMouseDown, Cell(2, 3));
    EXPECT_EQ(clicks, 1);

    Cell dbl{-2, -2};
    grid.OnDblClick = [&](TQVStringGrid *, int c, int r) { dbl = {c, r}; };
    // OnDblClick reports the cell under the pointer.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, Centre(2, 1));
    EXPECT_EQ(dbl, Cell(2, 1));

    // Key releases reach the hook from the grid and from its editor.
    std::vector<int> keys;
    grid.OnKeyUp = [&](TQVStringGrid *, int key, Qt::KeyboardModifiers) { keys.push_back(key); };
    // This release is sent to the grid itself; the one for B comes from the editor's keyClick.
    QTest::keyRelease(&grid, Qt::Key_A);
    grid.SetEditable(true);
    grid.OpenEditor();
    ASSERT_TRUE(grid.EditorOpen());
    QTest::keyClick(grid.Editor(), Qt::Key_B);
    const std::vector<int> expectedKeys{Qt::Key_A, Qt::Key_B};
    EXPECT_EQ(keys, expectedKeys);
}

namespace {

// The editor's way of painting two header rows: a caption that stands alone
// spans both rows, a row-0 caption over two columns spans both columns.
void DrawTwoRowHeader(TQVStringGrid *g, QPainter &p, int c, int r, QRect rect)
{
    QString text = g->Cells(c, r);
    // A caption with nothing under it in row 1 is drawn over both header rows, so the calls for
    // row 0 and for row 1 paint the same merged rect with row 0's text.
    if (r < 2 && g->Cells(c, 1).isEmpty()) {
        rect = g->CellRect(c, 0).united(g->CellRect(c, 1));
        text = g->Cells(c, 0);
    } else if (r == 0 && g->Cells(c + 1, 0).isEmpty() && !g->Cells(c + 1, 1).isEmpty()) {
        rect = rect.united(g->CellRect(c + 1, 0));
    } else if (r == 0 && text.isEmpty()) {
        rect = rect.united(g->CellRect(c - 1, 0));
        text = g->Cells(c - 1, 0);
    } else if (r >= 2) {
        // Fixed cells below the header rows show sequence numbers: row 2 shows "1".
        text = QString::number(r - 1);
    }
    // Picking the group from the enabled state makes a disabled grid draw its headers with the
    // Disabled colours.
    const QPalette::ColorGroup group = g->isEnabled() ? QPalette::Active : QPalette::Disabled;
    TQVStringGrid::DrawRaisedCell(p, rect, g->palette(), group);
    p.setPen(g->palette().color(group, QPalette::WindowText));
    TQVStringGrid::DrawCellText(p, rect, text, Qt::AlignCenter);
}

} // namespace

TEST_F(StringGridTest, DemoScreenshot)
{
    const QStringList top{QStringLiteral("序号"), QStringLiteral("温度(°C)"), QStringLiteral("时间(s)"),
                          QString(), QStringLiteral("颜色(双击)"), QStringLiteral("显示")};
    const QStringList below{QString(), QString(), QStringLiteral("下限"), QStringLiteral("上限"), QString(),
                            QString()};
    grid.SetColCount(6);
    grid.SetRowCount(8);
    grid.SetFixedCols(1);
    grid.SetFixedRows(2);
    grid.SetDefaultColWidth(72);
    grid.SetColWidth(0, 40);
    grid.SetColWidth(4, 84);
    for (int c = 0; c < 6; ++c) {
        grid.SetCells(c, 0, top[c]);
        grid.SetCells(c, 1, below[c]);
        TQVGridColumn column;
        column.Alignment = Qt::AlignCenter;
        column.ReadOnly = c == 4;
        column.CheckBox = c == 5;
        grid.SetColumn(c, column);
    }
    // The colours are stored in the cells as numbers, and the hook turns them back into fills.
    const unsigned colours[] = {0x0000FF, 0x00A000, 0xFF0000, 0x00C0C0, 0xC000C0, 0x808000};
    for (int r = 2; r < 8; ++r) {
        // Rows 3 and 6 leave column 1 empty, so the hook draws a grey placeholder there. Row 2,
        // for example, gets 150 + 10 × 2 = "170.0".
        grid.SetCells(1, r, r % 3 == 0 ? QString() : QString::number(150.0 + 10 * r, 'f', 1));
        grid.SetCells(2, r, QString::number(30.0 + r, 'f', 1));
        grid.SetCells(3, r, QString::number(60.0 + 2 * r, 'f', 1));
        grid.SetCells(4, r, QString::number(colours[r - 2]));
        grid.SetCells(5, r, r % 2 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    grid.SetEditable(true);
    const Cell marked{2, 4};
    grid.OnDrawCell = [&](TQVStringGrid *g, QPainter &p, int c, int r, const QRect &rect, TQVGridDrawState s) {
        // Fixed cells go to DrawTwoRowHeader; every other cell gets the default look first and its
        // extras on top.
        if (s.Fixed)
            return DrawTwoRowHeader(g, p, c, r, rect);
        g->DefaultDrawCell(p, c, r, rect, s);
        if (Cell(c, r) == marked) {
            // Checked below by sampling the centre of (2,4).
            p.fillRect(rect.adjusted(1, 1, -1, -1), Qt::red);
        } else if (c == 1 && g->Cells(c, r).isEmpty()) {
            p.setPen(QColor(0x80, 0x80, 0x80));
            TQVStringGrid::DrawCellText(p, rect, QStringLiteral("曲线点"), Qt::AlignCenter);
        } else if (c == 4) {
            const unsigned bgr = g->Cells(c, r).toUInt();
            // The hook takes the low byte as red, the next byte as green and the bits above as
            // blue.
            p.fillRect(rect.adjusted(4, 3, -4, -3), QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, bgr >> 16));
        }
    };
    Show(460, 200);
    grid.SetCurrentCell(3, 5);
    // Writes into an artifacts folder next to the directory named by HV_BIN_DIR.
    const QString artifacts = qEnvironmentVariable("HV_BIN_DIR") + "/../artifacts";
    QDir().mkpath(artifacts);
    QImage shot = grid.grab().toImage();
    EXPECT_TRUE(shot.save(artifacts + "/stringgrid_demo.png"));
    // grab() is in widget coordinates, while CellRect is in viewport coordinates, so mapTo
    // converts between them.
    EXPECT_EQ(shot.pixelColor(grid.viewport()->mapTo(&grid, grid.CellRect(2, 4).center())), QColor(Qt::red));
    grid.setEnabled(false);
    EXPECT_TRUE(grid.grab().save(artifacts + "/stringgrid_demo_disabled.png"));

    // Scrolled down and right, the two header rows and the sequence column stay.
    grid.setEnabled(true);
    // A smaller window forces both scroll bars before the scrolled screenshot.
    grid.resize(260, 120);
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    EXPECT_TRUE(grid.grab().save(artifacts + "/stringgrid_demo_scrolled.png"));
}

TEST_F(StringGridTest, DefaultLookScreenshot)
{
    // A statistics-like grid without hooks: column titles of two lines,
    // the fixed column's title in row 0, a row selection.
    grid.SetColCount(1);
    grid.SetRowCount(5);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    // A double-height row 0 leaves room for the two-line titles.
    grid.SetRowHeight(0, 2 * grid.DefaultRowHeight());
    grid.SetCells(0, 0, QStringLiteral("通道"));
    const QStringList titles{QStringLiteral("名称"), QStringLiteral("1段峰值温度\r°C"),
                             QStringLiteral("1段以上温度\r120.0°C")};
    for (const QString &title : titles) {
        TQVGridColumn column;
        column.Title = title;
        column.TitleAlignment = Qt::AlignCenter;
        column.MultiLineTitle = true;
        column.Alignment = Qt::AlignCenter;
        grid.SetColCount(grid.ColCount() + 1);
        grid.SetColumn(grid.ColCount() - 1, column);
        grid.SetColWidth(grid.ColCount() - 1, 100);
    }
    for (int r = 1; r < 5; ++r) {
        grid.SetCells(0, r, QString::number(r));
        grid.SetCells(1, r, QStringLiteral("通道%1").arg(r));
        grid.SetCells(2, r, QString::number(140.0 + r, 'f', 1));
        grid.SetCells(3, r, QString::number(20.0 * r, 'f', 1));
    }
    grid.SetRowSelect(true);
    Show(380, 160);
    grid.SetCurrentCell(1, 2);
    const QString artifacts = qEnvironmentVariable("HV_BIN_DIR") + "/../artifacts";
    QDir().mkpath(artifacts);
    const QImage shot = grid.grab().toImage();
    EXPECT_TRUE(shot.save(artifacts + "/stringgrid_default.png"));
    // The whole current row is highlighted beyond its text, the others not.
    const auto at = [&](int col, int row) {
        const QRect r = grid.CellRect(col, row);
        // Samples 3 px inside the cell's right edge at mid-height, past the text, so only the
        // background fill is measured.
        return shot.pixelColor(grid.viewport()->mapTo(&grid, QPoint(r.right() - 3, r.center().y())));
    };
    const QColor highlight = grid.palette().color(QPalette::Active, QPalette::Highlight);
    // Columns 2 and 3 of the current row are highlighted, while row 3 is not.
    EXPECT_EQ(at(3, 2), highlight);
    EXPECT_EQ(at(2, 2), highlight);
    EXPECT_NE(at(3, 3), highlight);
}
