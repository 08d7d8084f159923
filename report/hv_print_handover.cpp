/*
 * Bounds-checked storage and reads for the grid snapshot, plus cell-text line splitting and
 * colour-mark lookup. Setters ignore positions outside the grid, and getters return empty text or
 * 0 there instead of failing.
 */
#include "report/hv_print_handover.h"

namespace {
constexpr int kDefaultColWidth = 64;
}

void TPrintGridSnapshot::SetSize(int cols, int rows)
{
    // Negative sizes clamp to an empty grid.
    ColCount = std::max(0, cols);
    RowCount = std::max(0, rows);
    // Row-major storage: in a 4-column grid, cell (2,1) sits at 1*4+2 = 6.
    Cells = QVector<QString>(ColCount * RowCount);
    TitleCaptions = QVector<QString>(ColCount);
    ColWidths = QVector<int>(ColCount, kDefaultColWidth);
    ColTags = QVector<int>(ColCount, 0);
}

void TPrintGridSnapshot::SetCell(int col, int row, const QString &text)
{
    // The size check protects against Cells having been resized directly instead of through
    // SetSize.
    if (col >= 0 && col < ColCount && row >= 0 && row < RowCount && Cells.size() == ColCount * RowCount)
        Cells[row * ColCount + col] = text;
}

void TPrintGridSnapshot::SetColumn(int col, const QString &caption, int width, int tag)
{
    if (col < 0 || col >= ColCount)
        return;
    if (TitleCaptions.size() == ColCount)
        TitleCaptions[col] = caption;
    if (ColWidths.size() == ColCount)
        ColWidths[col] = width;
    if (ColTags.size() == ColCount)
        ColTags[col] = tag;
}

QString TPrintGridSnapshot::Cell(int col, int row) const
{
    // The product is taken in qsizetype so that large grids cannot overflow int.
    const qsizetype i = qsizetype(row) * ColCount + col;
    if (col < 0 || col >= ColCount || row < 0 || row >= RowCount || i >= Cells.size())
        return {};
    return Cells[i];
}

QString TPrintGridSnapshot::TitleCaption(int col) const { return TitleCaptions.value(col); }

// Negative columns fall through to value(), which returns 0.
int TPrintGridSnapshot::ColWidth(int col) const { return col < ColCount ? ColWidths.value(col) : 0; }

int TPrintGridSnapshot::ColTag(int col) const { return col < ColCount ? ColTags.value(col) : 0; }

QStringList SplitCellLines(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << line;
            line.clear();
            // CR LF counts as one break. "a\r\nb" gives "a","b", while "a\n\nb" keeps the empty
            // middle line.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            line += c;
        }
    }
    // Only a non-empty tail is added, so a text ending in a line break adds no empty last line.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

int32_t THVPrintHandOver::CellMark(int col, int row) const
{
    if (col < 0 || col >= CellMarks.size() || row < 0)
        return 0;
    // value() gives 0 for a row past the end of that column's list.
    return CellMarks[col].value(row, 0);
}
