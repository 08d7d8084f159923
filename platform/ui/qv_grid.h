#pragma once
// Column sizing of string grids (QTableWidget, whose horizontal header holds
// the title row) and list views (QTreeWidget), and safe list selection.
#include <QString>
#include <qnamespace.h>

class QComboBox;
class QListWidget;
class QTableWidget;
class QTreeWidget;

namespace qv {

// Item data roles of a grid column's header item.
inline constexpr int kGridColumnTagRole = 0x0100 + 1;        // Qt::UserRole + 1
inline constexpr int kGridColumnReadOnlyRole = 0x0100 + 2;
inline constexpr int kGridColumnAlignmentRole = 0x0100 + 3;

// Appends a column titled `title`. Its width is `width` when above 0, else
// the larger of the default column width and the title's text width + 5.
// The read-only flag, the cell alignment and the tag stay with the header
// item (the roles above). Returns the new column's index.
int AddGridColumn(QTableWidget *grid, const QString &title, Qt::Alignment titleAlignment, Qt::Alignment alignment,
                  bool readOnly, int width, int tag);
int GridColumnTag(const QTableWidget *grid, int column);
bool GridColumnReadOnly(const QTableWidget *grid, int column);
Qt::Alignment GridColumnAlignment(const QTableWidget *grid, int column);

// Widens each column to its title's text width + 16 in the title font;
// never narrows. Multi-line titles count their widest line.
void FitGridColumnsToTitles(QTableWidget *grid);
// The same over the title and every cell text of the column.
void AutoSizeGridColumns(QTableWidget *grid);

// -1 on an empty list, else index when below the count (-1 at least), else 0.
void SetItemIndexSafe(QComboBox *list, int index);
void SetItemIndexSafe(QListWidget *list, int index);

// Widens each column to its caption's text width + 16 in the view's font;
// never narrows.
void AutoSizeListViewColumns(QTreeWidget *view);

} // namespace qv
