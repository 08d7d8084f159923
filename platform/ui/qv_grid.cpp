/*
 * Widens columns of TQVStringGrid and QTreeWidget views to the widest line of their text plus a
 * margin; a column never shrinks. AddGridColumn appends a column, stores its title, alignments,
 * read-only flag and tag, and derives a width from the title when none is given. The
 * SetItemIndexSafe overloads bring a selection index into range before setting it.
 */
#include "platform/ui/qv_grid.h"

#include "platform/ui/qv_stringgrid.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QRegularExpression>
#include <QTreeWidget>

#include <algorithm>

namespace qv {
namespace {

// Widest line of a possibly multi-line text.
int TextWidth(const QFontMetrics &fm, const QString &text)
{
    // Most cells hold one line: no split for them.
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return fm.horizontalAdvance(text);
    // Static so the pattern compiles once; "\r\n" comes first, so a CRLF pair counts as one break
    // rather than two with an empty line between.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    int w = 0;
    for (const QString &line : text.split(lineBreak))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// withCells false measures titles only, for FitGridColumnsToTitles.
void WidenColumns(TQVStringGrid *grid, bool withCells)
{
    QFontMetrics fm(grid->TitleFont());
    for (int c = 0; c < grid->ColCount(); ++c) {
        // Cells are measured in the title font too, not the grid's font.
        int w = TextWidth(fm, grid->TitleText(c));
        if (withCells)
            for (int r = 0; r < grid->RowCount(); ++r)
                w = std::max(w, TextWidth(fm, grid->Cells(c, r)));
        // A 16-pixel margin; a column already wider keeps its width.
        w += 16;
        if (w > grid->ColWidths(c))
            grid->SetColWidth(c, w);
    }
}

} // namespace

int AddGridColumn(TQVStringGrid *grid, const QString &title, Qt::Alignment titleAlignment, Qt::Alignment alignment,
                  bool readOnly, int width, int tag)
{
    const int column = grid->ColCount();
    // The count grows before SetColumn, so the new index exists.
    grid->SetColCount(column + 1);
    TQVGridColumn object;
    object.Title = title;
    object.TitleAlignment = titleAlignment;
    object.Alignment = alignment;
    object.ReadOnly = readOnly;
    object.Tag = tag;
    grid->SetColumn(column, object);
    if (width <= 0) {
        // Measured in the grid's own font, not the title font.
        QFontMetrics fm(grid->font());
        // A 30-pixel title gives 35, unless the default width is larger.
        width = std::max(grid->DefaultColWidth(), TextWidth(fm, title) + 5);
    }
    grid->SetColWidth(column, width);
    return column;
}

int GridColumnTag(const TQVStringGrid *grid, int column) { return grid->Column(column).Tag; }

bool GridColumnReadOnly(const TQVStringGrid *grid, int column) { return grid->Column(column).ReadOnly; }

Qt::Alignment GridColumnAlignment(const TQVStringGrid *grid, int column) { return grid->Column(column).Alignment; }

void FitGridColumnsToTitles(TQVStringGrid *grid) { WidenColumns(grid, false); }
void AutoSizeGridColumns(TQVStringGrid *grid) { WidenColumns(grid, true); }

void SetItemIndexSafe(QComboBox *list, int index)
{
    int n = list->count();
    // An empty list gets -1, an index past the end falls to 0 and anything below -1 becomes -1; 7
    // in a 5-item list selects item 0.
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
        // A missing header item counts as an empty title, so only the margin is measured.
        int w = TextWidth(fm, header ? header->text(c) : QString()) + 16;
        if (w > view->columnWidth(c))
            view->setColumnWidth(c, w);
    }
}

void AutoSizeListViewColumnToItems(QTreeWidget *view, int column)
{
    QFontMetrics fm(view->font());
    const QTreeWidgetItem *header = view->headerItem();
    int w = TextWidth(fm, header ? header->text(column) : QString());
    // Only top-level items are measured, not their children.
    for (int r = 0; r < view->topLevelItemCount(); ++r)
        w = std::max(w, TextWidth(fm, view->topLevelItem(r)->text(column)));
    if (w + 16 > view->columnWidth(column))
        view->setColumnWidth(column, w + 16);
}

} // namespace qv
