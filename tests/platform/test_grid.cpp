/*
 * Checks the grid and list helpers on TQVStringGrid, combo boxes, list widgets and tree views.
 * AddGridColumn appends a column that keeps its title, alignments, read-only flag and tag in a
 * column object, and picks its width. FitGridColumnsToTitles and AutoSizeGridColumns widen columns
 * to their text in the title font plus 16 pixels and never narrow them. SetItemIndexSafe checks an
 * index against the item count before selecting it.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QTreeWidget>

#include "platform/ui/qv_grid.h"
#include "platform/ui/qv_stringgrid.h"

using namespace qv;

TEST(Grid, AddColumnWidthAndAttributes)
{
    TQVStringGrid grid;
    grid.SetDefaultColWidth(64);
    grid.SetColCount(1);   // the fixed column, without a title
    grid.SetFixedCols(1);
    // The arguments are title, title alignment, cell alignment, read-only, width (0 to derive it)
    // and tag; the result is the new column's index, here 1 after the fixed column.
    int c1 = AddGridColumn(&grid, QStringLiteral("名"), Qt::AlignCenter, Qt::AlignRight, true, 0, 7);
    QString longTitle = QStringLiteral("a rather long column title");
    int c2 = AddGridColumn(&grid, longTitle, Qt::AlignLeft, Qt::AlignLeft, false, 0, 8);
    int c3 = AddGridColumn(&grid, QStringLiteral("x"), Qt::AlignLeft, Qt::AlignLeft, false, 33, 9);
    EXPECT_EQ(c1, 1);
    EXPECT_EQ(c3, 3);
    EXPECT_EQ(grid.ColCount(), 4);
    // With width 0, the one-character title keeps the default 64, while the long title takes its
    // advance in the grid font plus 5.
    EXPECT_EQ(grid.ColWidths(c1), 64);
    QFontMetrics fm(grid.font());
    EXPECT_EQ(grid.ColWidths(c2), fm.horizontalAdvance(longTitle) + 5);
    EXPECT_EQ(grid.ColWidths(c3), 33);
    EXPECT_TRUE(GridColumnReadOnly(&grid, c1));
    EXPECT_FALSE(GridColumnReadOnly(&grid, c2));
    EXPECT_EQ(GridColumnTag(&grid, c2), 8);
    EXPECT_EQ(GridColumnAlignment(&grid, c1), Qt::AlignRight);
    EXPECT_EQ(grid.Column(c1).TitleAlignment, Qt::AlignCenter);
    EXPECT_EQ(grid.Column(c1).Title, QStringLiteral("名"));
    // The title lives in the column object; row 0 keeps its own text.
    grid.SetRowCount(1);
    EXPECT_EQ(grid.Cells(c1, 0), QString());
    EXPECT_EQ(grid.TitleText(c1), QStringLiteral("名"));
}

TEST(Grid, AddColumnMeasuresTheTitleInTheGridFont)
{
    TQVStringGrid grid;
    grid.SetDefaultColWidth(1);
    QFont titleFont = grid.font();
    titleFont.setPointSize(titleFont.pointSize() * 3);
    grid.SetTitleFont(titleFont);
    QString title = QStringLiteral("a rather long column title");
    int c = AddGridColumn(&grid, title, Qt::AlignLeft, Qt::AlignLeft, false, 0, 0);
    // The title font is three times larger, yet the width is still measured in the grid's own
    // font.
    EXPECT_EQ(grid.ColWidths(c), QFontMetrics(grid.font()).horizontalAdvance(title) + 5);
}

TEST(Grid, SizingWidensButNeverNarrows)
{
    TQVStringGrid grid;
    QFont titleFont = grid.font();
    titleFont.setBold(true);
    grid.SetTitleFont(titleFont);
    grid.SetColCount(3);
    grid.SetRowCount(2);
    grid.SetFixedRows(1);
    grid.SetCells(0, 0, QStringLiteral("T"));
    // SetCells takes column then row, so this is column 1's title cell; its two lines are split by
    // \r and the longer one counts.
    grid.SetCells(1, 0, QStringLiteral("title\rwith a much longer line"));
    TQVGridColumn captioned;
    captioned.Title = QStringLiteral("caption when row 0 is empty");
    // Column 2 has no text in row 0, so its column object's Title is measured instead.
    grid.SetColumn(2, captioned);
    grid.SetCells(0, 1, QStringLiteral("a very very long cell text"));
    grid.SetColWidth(0, 10);
    grid.SetColWidth(1, 900);
    grid.SetColWidth(2, 10);
    QFontMetrics fm(titleFont);
    FitGridColumnsToTitles(&grid);
    EXPECT_EQ(grid.ColWidths(0), fm.horizontalAdvance(QStringLiteral("T")) + 16);
    // Column 1 is already wider than its title needs, and fitting never narrows.
    EXPECT_EQ(grid.ColWidths(1), 900);
    EXPECT_EQ(grid.ColWidths(2), fm.horizontalAdvance(captioned.Title) + 16);
    // Auto-sizing also measures body cells, so column 0 grows to row 1's text, still in the bold
    // title font plus 16.
    AutoSizeGridColumns(&grid);
    EXPECT_EQ(grid.ColWidths(0), fm.horizontalAdvance(QStringLiteral("a very very long cell text")) + 16);
    grid.SetColWidth(1, 10);
    FitGridColumnsToTitles(&grid);
    EXPECT_EQ(grid.ColWidths(1), fm.horizontalAdvance(QStringLiteral("with a much longer line")) + 16);
}

TEST(Grid, SetItemIndexSafe)
{
    QComboBox box;
    SetItemIndexSafe(&box, 2);
    // On an empty box no index is valid, so nothing is selected.
    EXPECT_EQ(box.currentIndex(), -1);
    box.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    SetItemIndexSafe(&box, 5);
    // An index past the end selects the first item instead.
    EXPECT_EQ(box.currentIndex(), 0);
    SetItemIndexSafe(&box, 2);
    EXPECT_EQ(box.currentIndex(), 2);
    // -1 clears the selection.
    SetItemIndexSafe(&box, -1);
    EXPECT_EQ(box.currentIndex(), -1);
    QListWidget list;
    list.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    SetItemIndexSafe(&list, 5);
    EXPECT_EQ(list.currentRow(), 0);
}

TEST(Grid, ListViewColumnsFitTheirCaptions)
{
    QTreeWidget view;
    view.setHeaderLabels({QStringLiteral("文件名称"), QStringLiteral("x")});
    view.setColumnWidth(0, 5);
    view.setColumnWidth(1, 400);
    AutoSizeListViewColumns(&view);
    QFontMetrics fm(view.font());
    // The narrow first column grows to its caption plus 16, and the wide second column keeps its
    // 400.
    EXPECT_EQ(view.columnWidth(0), fm.horizontalAdvance(QStringLiteral("文件名称")) + 16);
    EXPECT_EQ(view.columnWidth(1), 400);
}
