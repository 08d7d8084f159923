#pragma once
// The editor's two-row statistic headers: which cells a header caption is
// painted across. Captions come from two comma-separated header rows.
#include <QString>
#include <QStringList>

namespace pe {

// The rectangle of cells (inclusive) a fixed header cell paints, and the
// caption it paints there.
struct THeaderSpan {
    int col0 = 0, col1 = 0;
    int row0 = 0, row1 = 0;
    QString caption;
    bool operator==(const THeaderSpan &) const = default;
};

// For header cell (col, row), row 0 or 1: a column whose row-1 caption is
// empty spans both rows with its row-0 caption; a row-0 caption followed by
// an empty row-0 cell covers both columns (each cell with the left caption);
// other row-1 cells carry their own caption.
THeaderSpan HeaderCellSpan(const QStringList &row0, const QStringList &row1, int col, int row);

// The header rows of a statistic grid: its comma-separated captions split.
QStringList SplitCaptions(const QString &captions);

} // namespace pe
