#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "platform/ui/qv_grid.h"

using namespace qv;

TEST(Grid, AddColumnWidthAndAttributes)
{
    QTableWidget grid;
    grid.horizontalHeader()->setDefaultSectionSize(64);
    int c0 = AddGridColumn(&grid, QStringLiteral("名"), Qt::AlignCenter, Qt::AlignRight, true, 0, 7);
    QString longTitle = QStringLiteral("a rather long column title");
    int c1 = AddGridColumn(&grid, longTitle, Qt::AlignLeft, Qt::AlignLeft, false, 0, 8);
    int c2 = AddGridColumn(&grid, QStringLiteral("x"), Qt::AlignLeft, Qt::AlignLeft, false, 33, 9);
    EXPECT_EQ(c0, 0);
    EXPECT_EQ(c2, 2);
    EXPECT_EQ(grid.columnWidth(c0), 64);
    QFontMetrics fm(grid.horizontalHeader()->font());
    EXPECT_EQ(grid.columnWidth(c1), fm.horizontalAdvance(longTitle) + 5);
    EXPECT_EQ(grid.columnWidth(c2), 33);
    EXPECT_TRUE(GridColumnReadOnly(&grid, c0));
    EXPECT_FALSE(GridColumnReadOnly(&grid, c1));
    EXPECT_EQ(GridColumnTag(&grid, c1), 8);
    EXPECT_EQ(GridColumnAlignment(&grid, c0), Qt::AlignRight);
}

TEST(Grid, SizingWidensButNeverNarrows)
{
    QTableWidget grid(2, 2);
    grid.horizontalHeader()->setMinimumSectionSize(1);
    grid.setHorizontalHeaderLabels({QStringLiteral("T"), QStringLiteral("title\nwith a much longer line")});
    grid.setItem(1, 0, new QTableWidgetItem(QStringLiteral("a very very long cell text")));
    grid.setColumnWidth(0, 10);
    grid.setColumnWidth(1, 900);
    QFontMetrics fm(grid.horizontalHeader()->font());
    FitGridColumnsToTitles(&grid);
    EXPECT_EQ(grid.columnWidth(0), fm.horizontalAdvance(QStringLiteral("T")) + 16);
    EXPECT_EQ(grid.columnWidth(1), 900);
    AutoSizeGridColumns(&grid);
    EXPECT_EQ(grid.columnWidth(0), fm.horizontalAdvance(QStringLiteral("a very very long cell text")) + 16);
    grid.setColumnWidth(1, 10);
    FitGridColumnsToTitles(&grid);
    EXPECT_EQ(grid.columnWidth(1), fm.horizontalAdvance(QStringLiteral("with a much longer line")) + 16);
}

TEST(Grid, SetItemIndexSafe)
{
    QComboBox box;
    SetItemIndexSafe(&box, 2);
    EXPECT_EQ(box.currentIndex(), -1);
    box.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    SetItemIndexSafe(&box, 5);
    EXPECT_EQ(box.currentIndex(), 0);
    SetItemIndexSafe(&box, 2);
    EXPECT_EQ(box.currentIndex(), 2);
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
    EXPECT_EQ(view.columnWidth(0), fm.horizontalAdvance(QStringLiteral("文件名称")) + 16);
    EXPECT_EQ(view.columnWidth(1), 400);
}
