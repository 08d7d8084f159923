#include "platform/ui/qv_stringgrid.h"

#include "platform/ui/qv_stringgrid_impl.h"

#include <QFontMetrics>
#include <QScrollBar>

namespace qv {

using gridimpl::Fire;

TQVStringGrid::TQVStringGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    FDefaultRowHeight = std::max(FDefaultRowHeight, QFontMetrics(font()).height() + 4);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

TQVStringGrid::~TQVStringGrid()
{
    // The editor must not report its focus loss to a grid half torn down.
    if (FEditor) {
        FEditor->removeEventFilter(this);
        delete FEditor;
        FEditor = nullptr;
    }
}

// ---- structure ----

void TQVStringGrid::SetColCount(int n)
{
    n = std::max(n, 0);
    if (n == FColCount)
        return;
    CommitEditor();
    FColCount = n;
    for (auto &row : FCells)
        row.resize(n);
    FColumns.resize(n);
    FColWidths.resize(n, -1);
    LayoutChanged();
}

void TQVStringGrid::SetRowCount(int n)
{
    n = std::max(n, 0);
    if (n == FRowCount)
        return;
    CommitEditor();
    FRowCount = n;
    FCells.resize(n, std::vector<QString>(FColCount));
    FRowHeights.resize(n, -1);
    LayoutChanged();
}

void TQVStringGrid::SetFixedCols(int n)
{
    n = std::max(n, 0);
    if (n == FFixedCols)
        return;
    CommitEditor();
    FFixedCols = n;
    LayoutChanged();
}

void TQVStringGrid::SetFixedRows(int n)
{
    n = std::max(n, 0);
    if (n == FFixedRows)
        return;
    CommitEditor();
    FFixedRows = n;
    LayoutChanged();
}

void TQVStringGrid::InsertRow(int index)
{
    if (index < 0 || index > FRowCount)
        return;
    CommitEditor();
    FCells.insert(FCells.begin() + index, std::vector<QString>(FColCount));
    FRowHeights.insert(FRowHeights.begin() + index, -1);
    ++FRowCount;
    LayoutChanged();
}

void TQVStringGrid::DeleteRow(int index)
{
    if (index < 0 || index >= FRowCount)
        return;
    CommitEditor();
    FCells.erase(FCells.begin() + index);
    FRowHeights.erase(FRowHeights.begin() + index);
    --FRowCount;
    LayoutChanged();
}

void TQVStringGrid::MoveRow(int from, int to)
{
    if (from < 0 || from >= FRowCount || to < 0 || to >= FRowCount || from == to)
        return;
    CommitEditor();
    auto move = [from, to](auto &v) {
        auto item = std::move(v[from]);
        v.erase(v.begin() + from);
        v.insert(v.begin() + to, std::move(item));
    };
    move(FCells);
    move(FRowHeights);
    LayoutChanged();
}

// ---- texts and columns ----

QString TQVStringGrid::Cells(int col, int row) const
{
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount)
        return {};
    return FCells[row][col];
}

void TQVStringGrid::SetCells(int col, int row, const QString &text)
{
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount)
        return;
    QString &cell = FCells[row][col];
    if (cell == text)
        return;
    cell = text;
    Invalidate();
}

void TQVStringGrid::ClearCells()
{
    for (auto &row : FCells)
        for (QString &cell : row)
            cell.clear();
    Invalidate();
}

QString TQVStringGrid::TitleText(int col) const
{
    QString text = Cells(col, 0);
    return text.isEmpty() ? Column(col).Title : text;
}

const TQVGridColumn &TQVStringGrid::Column(int col) const
{
    static const TQVGridColumn blank;
    return col >= 0 && col < FColCount ? FColumns[col] : blank;
}

void TQVStringGrid::SetColumn(int col, const TQVGridColumn &column)
{
    if (col < 0 || col >= FColCount)
        return;
    if (col == FEditCol)
        CommitEditor();
    FColumns[col] = column;
    Invalidate();
}

// ---- sizes ----

void TQVStringGrid::SetDefaultColWidth(int w)
{
    FDefaultColWidth = std::max(w, 0);
    LayoutChanged();
}

void TQVStringGrid::SetDefaultRowHeight(int h)
{
    FDefaultRowHeight = std::max(h, 0);
    LayoutChanged();
}

int TQVStringGrid::ColWidths(int col) const
{
    if (col < 0 || col >= FColCount)
        return 0;
    return FColWidths[col] < 0 ? FDefaultColWidth : FColWidths[col];
}

void TQVStringGrid::SetColWidth(int col, int w)
{
    if (col < 0 || col >= FColCount || FColWidths[col] == std::max(w, 0))
        return;
    FColWidths[col] = std::max(w, 0);
    LayoutChanged();
}

int TQVStringGrid::RowHeights(int row) const
{
    if (row < 0 || row >= FRowCount)
        return 0;
    return FRowHeights[row] < 0 ? FDefaultRowHeight : FRowHeights[row];
}

void TQVStringGrid::SetRowHeight(int row, int h)
{
    if (row < 0 || row >= FRowCount || FRowHeights[row] == std::max(h, 0))
        return;
    FRowHeights[row] = std::max(h, 0);
    LayoutChanged();
}

void TQVStringGrid::SetTitleFont(const QFont &f)
{
    FTitleFont = f;
    Invalidate();
}

void TQVStringGrid::SetEditable(bool on)
{
    if (!on)
        CommitEditor();
    FEditable = on;
}

void TQVStringGrid::SetRowSelect(bool on)
{
    FRowSelect = on;
    Invalidate();
}

// ---- geometry ----

const std::vector<int> &TQVStringGrid::ColPos() const
{
    if (!FColPosValid) {
        FColPos.assign(1, 0);
        for (int c = 0; c < FColCount; ++c)
            FColPos.push_back(FColPos.back() + ColWidths(c));
        FColPosValid = true;
    }
    return FColPos;
}

const std::vector<int> &TQVStringGrid::RowPos() const
{
    if (!FRowPosValid) {
        FRowPos.assign(1, 0);
        for (int r = 0; r < FRowCount; ++r)
            FRowPos.push_back(FRowPos.back() + RowHeights(r));
        FRowPosValid = true;
    }
    return FRowPos;
}

int TQVStringGrid::ColX(int col) const
{
    return ColPos()[col] - (col >= FixedColsInUse() ? horizontalScrollBar()->value() : 0);
}

int TQVStringGrid::RowY(int row) const
{
    return RowPos()[row] - (row >= FixedRowsInUse() ? verticalScrollBar()->value() : 0);
}

QRect TQVStringGrid::CellRect(int col, int row) const
{
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount)
        return {};
    return QRect(ColX(col), RowY(row), ColWidths(col) - 1, RowHeights(row) - 1);
}

// The index whose span holds viewport coordinate v, or -1; scrolled cells
// that slid under the fixed area are not hit there.
int TQVStringGrid::HitIndex(const std::vector<int> &pos, int fixed, int scroll, int v) const
{
    if (v < 0)
        return -1;
    int content = v < pos[fixed] ? v : v + scroll;
    auto it = std::upper_bound(pos.begin(), pos.end(), content);
    if (it == pos.begin() || it == pos.end())
        return -1;
    return static_cast<int>(it - pos.begin()) - 1;
}

bool TQVStringGrid::MouseToCell(const QPoint &pos, int &col, int &row) const
{
    col = HitIndex(ColPos(), FixedColsInUse(), horizontalScrollBar()->value(), pos.x());
    row = HitIndex(RowPos(), FixedRowsInUse(), verticalScrollBar()->value(), pos.y());
    if (col < 0 || row < 0) {
        col = row = -1;
        return false;
    }
    return true;
}

void TQVStringGrid::LayoutChanged()
{
    FColPosValid = FRowPosValid = false;
    ClampCurrent();
    UpdateScrollBars();
    Invalidate();
}

void TQVStringGrid::UpdateScrollBars()
{
    const QSize view = viewport()->size();
    const int fixedW = ColPos()[FixedColsInUse()];
    const int fixedH = RowPos()[FixedRowsInUse()];
    QScrollBar *h = horizontalScrollBar();
    h->setRange(0, std::max(0, ColPos().back() - view.width()));
    h->setPageStep(std::max(1, view.width() - fixedW));
    h->setSingleStep(std::max(1, FDefaultColWidth));
    QScrollBar *v = verticalScrollBar();
    v->setRange(0, std::max(0, RowPos().back() - view.height()));
    v->setPageStep(std::max(1, view.height() - fixedH));
    v->setSingleStep(std::max(1, FDefaultRowHeight));
}

void TQVStringGrid::ScrollToCell(int col, int row)
{
    auto scrollTo = [](QScrollBar *bar, const std::vector<int> &pos, int fixed, int index, int view) {
        if (index < fixed || index + 1 >= static_cast<int>(pos.size()))
            return;
        const int first = bar->value() + pos[fixed];   // content coordinate at the fixed edge
        const int last = bar->value() + view;
        if (pos[index] < first)
            bar->setValue(pos[index] - pos[fixed]);
        else if (pos[index + 1] > last)
            bar->setValue(std::min(pos[index] - pos[fixed], pos[index + 1] - view));
    };
    scrollTo(horizontalScrollBar(), ColPos(), FixedColsInUse(), col, viewport()->width());
    scrollTo(verticalScrollBar(), RowPos(), FixedRowsInUse(), row, viewport()->height());
}

void TQVStringGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TQVStringGrid::scrollContentsBy(int, int)
{
    CommitEditor();
    Invalidate();
}

void TQVStringGrid::Invalidate() { viewport()->update(); }

// ---- current cell ----

bool TQVStringGrid::IsDataCell(int col, int row) const
{
    return col >= FixedColsInUse() && col < FColCount && row >= FixedRowsInUse() && row < FRowCount;
}

void TQVStringGrid::ClampCurrent()
{
    auto clamp = [](int v, int first, int count) {
        return count <= first ? -1 : std::clamp(v, first, count - 1);
    };
    FCol = clamp(FCol, FixedColsInUse(), FColCount);
    FRow = clamp(FRow, FixedRowsInUse(), FRowCount);
}

void TQVStringGrid::SetCurrentCell(int col, int row)
{
    if (!IsDataCell(col, row))
        return;
    CommitEditor();
    FCol = col;
    FRow = row;
    ScrollToCell(col, row);
    Invalidate();
}

bool TQVStringGrid::MoveCurrentByUser(int col, int row)
{
    if (!IsDataCell(col, row))
        return false;
    if (col == FCol && row == FRow)
        return true;
    CommitEditor();
    bool canSelect = true;
    Fire(OnSelectCell, this, col, row, canSelect);
    if (!canSelect)
        return false;
    SetCurrentCell(col, row);
    return true;
}

} // namespace qv
