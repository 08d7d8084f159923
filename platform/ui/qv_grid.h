#pragma once
// Column sizing of string grids and list views (QTreeWidget), and safe list
// selection.
#include <QString>
#include <qnamespace.h>

class QComboBox;
class QListWidget;
class QTreeWidget;

namespace qv {

class TQVStringGrid;

// Appends a column whose column object holds the title, both alignments,
// the read-only flag and the tag. Its width is `width` when above 0, else the
// larger of the default column width and the title's text width + 5 in the
// grid's font. Returns the new column's index.
int AddGridColumn(TQVStringGrid *grid, const QString &title, Qt::Alignment titleAlignment, Qt::Alignment alignment,
                  bool readOnly, int width, int tag);
int GridColumnTag(const TQVStringGrid *grid, int column);
bool GridColumnReadOnly(const TQVStringGrid *grid, int column);
Qt::Alignment GridColumnAlignment(const TQVStringGrid *grid, int column);

// Widens each column to its title's text width + 16 in the title font; never
// narrows. The title is row 0's text, or the column's title when that is
// empty; multi-line texts count their widest line.
void FitGridColumnsToTitles(TQVStringGrid *grid);
// The same over the title and every cell text of the column.
void AutoSizeGridColumns(TQVStringGrid *grid);

// -1 on an empty list, else index when below the count (-1 at least), else 0.
void SetItemIndexSafe(QComboBox *list, int index);
void SetItemIndexSafe(QListWidget *list, int index);

// Widens each column to its caption's text width + 16 in the view's font;
// never narrows.
void AutoSizeListViewColumns(QTreeWidget *view);
// Widens one column to the widest of its caption and its item texts + 16;
// never narrows.
void AutoSizeListViewColumnToItems(QTreeWidget *view, int column);

} // namespace qv
