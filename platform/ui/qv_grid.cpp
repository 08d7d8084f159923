#include "platform/ui/qv_grid.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>

namespace qv {
namespace {

// Widest line of a possibly multi-line text.
int TextWidth(const QFontMetrics &fm, const QString &text)
{
    int w = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

QString TitleOf(const QTableWidget *grid, int column)
{
    const QTableWidgetItem *h = grid->horizontalHeaderItem(column);
    return h ? h->text() : QString();
}

QVariant HeaderData(const QTableWidget *grid, int column, int role)
{
    const QTableWidgetItem *h = grid->horizontalHeaderItem(column);
    return h ? h->data(role) : QVariant();
}

void WidenColumns(QTableWidget *grid, bool withCells)
{
    QFontMetrics fm(grid->horizontalHeader()->font());
    for (int c = 0; c < grid->columnCount(); ++c) {
        int w = TextWidth(fm, TitleOf(grid, c));
        if (withCells)
            for (int r = 0; r < grid->rowCount(); ++r)
                if (const QTableWidgetItem *item = grid->item(r, c))
                    w = std::max(w, TextWidth(fm, item->text()));
        w += 16;
        if (w > grid->columnWidth(c))
            grid->setColumnWidth(c, w);
    }
}

} // namespace

int AddGridColumn(QTableWidget *grid, const QString &title, Qt::Alignment titleAlignment, Qt::Alignment alignment,
                  bool readOnly, int width, int tag)
{
    int column = grid->columnCount();
    grid->insertColumn(column);
    auto *header = new QTableWidgetItem(title);
    header->setTextAlignment(titleAlignment);
    header->setData(kGridColumnTagRole, tag);
    header->setData(kGridColumnReadOnlyRole, readOnly);
    header->setData(kGridColumnAlignmentRole, static_cast<int>(alignment));
    grid->setHorizontalHeaderItem(column, header);
    if (width <= 0) {
        QFontMetrics fm(grid->horizontalHeader()->font());
        width = std::max(grid->horizontalHeader()->defaultSectionSize(), TextWidth(fm, title) + 5);
    }
    grid->setColumnWidth(column, width);
    return column;
}

int GridColumnTag(const QTableWidget *grid, int column)
{
    return HeaderData(grid, column, kGridColumnTagRole).toInt();
}

bool GridColumnReadOnly(const QTableWidget *grid, int column)
{
    return HeaderData(grid, column, kGridColumnReadOnlyRole).toBool();
}

Qt::Alignment GridColumnAlignment(const QTableWidget *grid, int column)
{
    return Qt::Alignment(HeaderData(grid, column, kGridColumnAlignmentRole).toInt());
}

void FitGridColumnsToTitles(QTableWidget *grid) { WidenColumns(grid, false); }
void AutoSizeGridColumns(QTableWidget *grid) { WidenColumns(grid, true); }

void SetItemIndexSafe(QComboBox *list, int index)
{
    int n = list->count();
    list->setCurrentIndex(n == 0 ? -1 : (index < n ? std::max(index, -1) : 0));
}

void SetItemIndexSafe(QListWidget *list, int index)
{
    int n = list->count();
    list->setCurrentRow(n == 0 ? -1 : (index < n ? std::max(index, -1) : 0));
}

void AutoSizeListViewColumns(QTreeWidget *view)
{
    QFontMetrics fm(view->font());
    const QTreeWidgetItem *header = view->headerItem();
    for (int c = 0; c < view->columnCount(); ++c) {
        int w = TextWidth(fm, header ? header->text(c) : QString()) + 16;
        if (w > view->columnWidth(c))
            view->setColumnWidth(c, w);
    }
}

} // namespace qv
