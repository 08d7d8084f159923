// The string grid's painting: four areas (scrolled cells, fixed rows, fixed
// columns, fixed corner), each clipped to itself, so a draw hook may paint
// across neighbouring cells of its area (merged headers) but never over
// another area.
#include "platform/ui/qv_stringgrid.h"

#include "platform/ui/qv_stringgrid_impl.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionButton>

namespace qv {

using gridimpl::Fire;

namespace {

// Line colour for the scrolled cells only; the fixed bands take the palette's Dark colour instead.
const QColor kBodyLineColor(0xC0, 0xC0, 0xC0);

// The indexes of [first, end) whose span, shifted by offset, meets [lo, hi).
std::pair<int, int> VisibleSpan(const std::vector<int> &pos, int first, int end, int offset, int lo, int hi)
{
    // Finds the last edge at or before lo + offset. With edges 0, 20, 50, 80, first 1, end 3,
    // offset 30 and lo 20, the search value is 50, so a is 2: entry 1 lies at -10..20 on screen
    // and falls outside.
    auto from = std::upper_bound(pos.begin() + first, pos.begin() + end, lo + offset);
    int a = std::max(first, static_cast<int>(from - pos.begin()) - 1);
    int b = a;
    // Takes each following entry while its shifted leading edge is still before hi.
    while (b < end && pos[b] - offset < hi)
        ++b;
    return {a, b};
}

// CRLF is replaced first, so that each pair becomes a single blank rather than two.
QString OneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

void TQVStringGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.fillRect(event->rect(), palette().color(group, QPalette::Base));
    // fw and fh are the width and height of the fixed columns and rows, read as the edge at the
    // fixed count.
    const int fc = FixedColsInUse();
    const int fr = FixedRowsInUse();
    const int fw = FCols.Edges()[fc];
    const int fh = FRows.Edges()[fr];
    const QRect view = viewport()->rect();
    // Each band holds its area, its column range, its row range and whether it is fixed. The fixed
    // bands are painted after the scrolled body.
    const TBand bands[] = {
        {QRect(fw, fh, view.width() - fw, view.height() - fh), fc, FColCount, fr, FRowCount, false},
        {QRect(fw, 0, view.width() - fw, fh), fc, FColCount, 0, fr, true},
        {QRect(0, fh, fw, view.height() - fh), 0, fc, fr, FRowCount, true},
        {QRect(0, 0, fw, fh), 0, fc, 0, fr, true},
    };
    for (TBand band : bands) {
        // Each band is cut down to the damaged region; a band left empty returns at once in
        // PaintBand.
        band.Area &= event->rect();
        PaintBand(painter, band);
    }
}

void TQVStringGrid::PaintBand(QPainter &painter, const TBand &band)
{
    if (band.Area.isEmpty() || band.FirstCol >= band.EndCol || band.FirstRow >= band.EndRow)
        return;
    // Only bands that start past the fixed part move with the scroll bars; fixed bands keep an
    // offset of 0.
    const int scrollX = band.FirstCol >= FixedColsInUse() ? horizontalScrollBar()->value() : 0;
    const int scrollY = band.FirstRow >= FixedRowsInUse() ? verticalScrollBar()->value() : 0;
    const auto [c0, c1] =
        VisibleSpan(FCols.Edges(), band.FirstCol, band.EndCol, scrollX, band.Area.left(), band.Area.right() + 1);
    const auto [r0, r1] =
        VisibleSpan(FRows.Edges(), band.FirstRow, band.EndRow, scrollY, band.Area.top(), band.Area.bottom() + 1);
    if (c0 >= c1 || r0 >= r1)
        return;
    painter.save();
    painter.setClipRect(band.Area);
    // The gaps between the cells' drawing rectangles are the grid lines.
    const QRect cells(QPoint(ColX(c0), RowY(r0)), QPoint(FCols.Edges()[c1] - scrollX - 1, FRows.Edges()[r1] - scrollY - 1));
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    // This fill covers the whole span of the visible cells, and the cells are then painted over
    // it.
    painter.fillRect(cells, band.Fixed ? palette().color(group, QPalette::Dark) : kBodyLineColor);
    for (int row = r0; row < r1; ++row)
        for (int col = c0; col < c1; ++col)
            PaintCell(painter, col, row);
    painter.restore();
}

void TQVStringGrid::PaintCell(QPainter &painter, int col, int row)
{
    const QRect rect = CellRect(col, row);
    // Cells of zero width or height, such as collapsed columns, are skipped entirely.
    if (rect.width() < 1 || rect.height() < 1)
        return;
    TQVGridDrawState state;
    state.Fixed = !IsDataCell(col, row);
    // Selected and Focused are set only for data cells.
    if (!state.Fixed) {
        // With FRowSelect, every data cell in the current row counts as selected.
        state.Selected = row == FRow && (FRowSelect || col == FCol);
        // Focus in the cell's own editor still counts, so the current cell keeps its focus state
        // while it is being edited.
        state.Focused = col == FCol && row == FRow && (hasFocus() || (FEditor && FEditor->hasFocus()));
    }
    // Saving around the hook keeps any pen, font or clip it sets from leaking into the next cell.
    painter.save();
    // A set hook replaces the default drawing completely.
    if (OnDrawCell)
        Fire(OnDrawCell, this, painter, col, row, rect, state);
    else
        DefaultDrawCell(painter, col, row, rect, state);
    painter.restore();
}

void TQVStringGrid::DefaultDrawCell(QPainter &painter, int col, int row, const QRect &rect, TQVGridDrawState state)
{
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const TQVGridColumn &column = Column(col);
    QString text = Cells(col, row);
    Qt::Alignment alignment = column.Alignment;
    painter.save();
    if (state.Fixed) {
        DrawRaisedCell(painter, rect, palette(), group);
        painter.setPen(palette().color(group, QPalette::WindowText));
        if (row < FixedRowsInUse()) {
            painter.setFont(TitleFont());
            alignment = column.TitleAlignment;
            // An empty cell in row 0 shows the column title instead. Unless MultiLineTitle is set,
            // the title's line breaks become blanks.
            if (row == 0 && text.isEmpty())
                text = column.MultiLineTitle ? column.Title : OneLine(column.Title);
        }
    } else {
        painter.fillRect(rect, palette().color(group, state.Selected ? QPalette::Highlight : QPalette::Base));
        painter.setPen(palette().color(group, state.Selected ? QPalette::HighlightedText : QPalette::Text));
        if (column.CheckBox) {
            // The cell text "1" means checked. The text is then cleared so the raw value is not
            // drawn beside the box.
            DrawCheck(painter, rect, text == QLatin1String("1"));
            text.clear();
        }
        if (state.Focused) {
            painter.save();
            painter.setPen(QPen(painter.pen().color(), 1, Qt::DotLine));
            // Shrinking by one pixel keeps the 1-pixel frame inside the cell, since drawRect with
            // a pen reaches one pixel past width and height.
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
            painter.restore();
        }
    }
    DrawCellText(painter, rect.adjusted(2, 0, -2, 0), text, alignment);
    painter.restore();
}

void TQVStringGrid::DrawCheck(QPainter &painter, const QRect &rect, bool checked)
{
    QStyleOptionButton option;
    option.initFrom(this);
    const int w = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int h = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    // Centres an indicator of the style's size in the cell.
    option.rect = QRect(rect.left() + (rect.width() - w) / 2, rect.top() + (rect.height() - h) / 2, w, h);
    // Focus and hover are stripped, so every check box in the grid looks alike.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.state |= checked ? QStyle::State_On : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
}

void TQVStringGrid::DrawRaisedCell(QPainter &painter, const QRect &rect, const QPalette &palette,
                                   QPalette::ColorGroup group)
{
    painter.save();
    painter.fillRect(rect, palette.color(group, QPalette::Button));
    // Light top and left edges plus shadow bottom and right edges give the raised header look.
    painter.setPen(palette.color(group, QPalette::Light));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(palette.color(group, QPalette::Shadow));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.restore();
}

void TQVStringGrid::DrawCellText(QPainter &painter, const QRect &rect, const QString &text, Qt::Alignment alignment)
{
    if (text.isEmpty())
        return;
    Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
    // Without a vertical flag, text is centred vertically.
    if (!vertical)
        vertical = Qt::AlignVCenter;
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))) {
        painter.drawText(rect, int(horizontal | vertical) | Qt::TextSingleLine, text);
        return;
    }
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineBreak);
    // Each line gets an equal slot and is centred in it, and the column's vertical alignment is
    // not used. A 40-pixel cell with 3 lines gets slots of qRound(13.33) = 13, with tops at 0, 13
    // and 26.
    const int slot = qRound(double(rect.height()) / lines.size());
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRect(rect.left(), rect.top() + i * slot, rect.width(), slot),
                         int(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine, lines[i]);
}

} // namespace qv
