/*
 * Works out which header cells a two-row caption covers in a statistic grid. A column with no
 * row-1 caption spans both rows. A row-0 caption followed by an empty row-0 cell spans two
 * columns. Any other cell shows its own caption.
 */
#include "process/hv_projecteditor_headers.h"

namespace pe {

namespace {

QString At(const QStringList &list, int i)
{
    return i >= 0 && i < list.size() ? list[i] : QString();
}

// A row-0 caption spread over this column and the next one.
bool StartsPair(const QStringList &row0, const QStringList &row1, int col)
{
    // Both row-1 captions must be present. For example, row0 {"A","B",""} with row1 {"","x","y"}
    // starts a pair at column 1, but not at column 0.
    return !At(row0, col).isEmpty() && col + 1 < row1.size() && At(row0, col + 1).isEmpty() &&
           !At(row1, col).isEmpty() && !At(row1, col + 1).isEmpty();
}

} // namespace

THeaderSpan HeaderCellSpan(const QStringList &row0, const QStringList &row1, int col, int row)
{
    // With the example above, column 0 spans rows 0 to 1 with "A"; row 0 of columns 1 and 2 both
    // give cols 1 to 2 with "B", and row 1 shows "x" or "y".
    if (At(row1, col).isEmpty())
        return {col, col, 0, 1, At(row0, col)};
    if (row == 1)
        return {col, col, 1, 1, At(row1, col)};
    if (StartsPair(row0, row1, col))
        return {col, col + 1, 0, 0, At(row0, col)};
    if (col > 0 && StartsPair(row0, row1, col - 1))
        return {col - 1, col, 0, 0, At(row0, col - 1)};
    return {col, col, 0, 0, At(row0, col)};
}

QStringList SplitCaptions(const QString &captions)
{
    // Empty parts are kept, since an empty caption is what marks a span.
    return captions.split(QLatin1Char(','));
}

} // namespace pe
