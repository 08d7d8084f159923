// The statistics table of the reports: column blocks that fit the page
// width, rows that continue on further pages, the title row repeated on
// every page and the reference row at the foot of the table.
#include "report/hv_print_pages.h"

#include "frame/hv_common_res.h"
#include "report/hv_print_res.h"

#include <cmath>

using namespace qv;
using namespace hv_print_geometry;

namespace {
constexpr int kRowHeight = 14;
constexpr int kRowStep = 13;
constexpr int kGuideLineTag = 3;
constexpr int kRefRowTop = 528;
} // namespace

struct THVPrintPages::TTable {
    const TPrintGridSnapshot *Grid = nullptr;
    bool Homogeneity = false;
    bool SectionData = true;
    int FixedCols = 2;
    int FirstItem = 3;
    int Top = 423;
    int Bottom = kRefRowTop;        // no row reaches below this line
    int TitleHeight = 28;
    bool RefRow = false;
    int LastRow = 0;                // the last data row
    std::vector<int> Cols;          // the fixed columns and the block's
    TPRPanel *Panel = nullptr;      // the current page's content panel
    int Cursor = 0;                 // top of the next row

    int ColWidth(const THVPrintPages &pages, int col) const
    {
        return Homogeneity ? pages.ZoneStatColWidth(col) : pages.StatColWidth(col);
    }
};

TPrintBuildResult THVPrintPages::GenProjectReportPages(bool showSectionData)
{
    return Generate(false, showSectionData);
}

TPrintBuildResult THVPrintPages::GenTempHomoReportPages() { return Generate(true, true); }

TPrintBuildResult THVPrintPages::Generate(bool homogeneity, bool showSectionData)
{
    ClearPages();
    FReportTitle = homogeneity ? hv_common_res::fmt_curvetitle_temphomoreport.Str()
                               : hv_common_res::fmt_curvetitle_projectreport.Str();
    const TPrintGridSnapshot &stat = FHandOver.StatGrid;
    if (stat.RowCount <= 1 || stat.ColCount <= 2)
        return FResult = TPrintBuildResult::brNoPages;
    TTable t;
    t.Homogeneity = homogeneity;
    t.Grid = homogeneity ? &FHandOver.ZoneStatGrid : &stat;
    t.SectionData = homogeneity || showSectionData;
    t.FixedCols = homogeneity ? 1 : 2;
    t.FirstItem = homogeneity ? 1 : 3;
    t.Top = homogeneity ? 385 : 423;
    t.Bottom = homogeneity ? 541 : kRefRowTop;
    t.TitleHeight = homogeneity ? kRowHeight : 28;
    t.RefRow = !homogeneity && FHandOver.ShowRefValue;
    t.LastRow = t.Grid->RowCount - 1 - (t.RefRow ? 1 : 0);
    try {
        FZones = BuildZoneTable(homogeneity);
        FResult = LayOutTable(t) ? TPrintBuildResult::brPages : TPrintBuildResult::brFailed;
    } catch (const std::exception &) {
        FResult = TPrintBuildResult::brFailed;
    }
    if (FResult == TPrintBuildResult::brPages) {
        const QString count = QString::number(FPageNumLabels.size());
        for (size_t i = 0; i < FPageNumLabels.size(); ++i)
            FPageNumLabels[i]->Caption = FillFormat(hv_print_res::fmt_pagenum, {QString::number(i + 1), count});
    }
    return FResult;
}

void THVPrintPages::NewTablePage(TTable &t)
{
    t.Panel = static_cast<TPRPanel *>(BuildPage(t.Homogeneity)->Children().front());
    t.Cursor = t.Top;
}

// The columns from blockStart that fit beside the fixed ones; lastBlock when
// the grid's last column fits or a guide-line column ends the table.
std::vector<int> THVPrintPages::FitBlock(const TTable &t, int blockStart, bool &lastBlock) const
{
    const TPrintGridSnapshot &g = *t.Grid;
    int x = 1;
    for (int c = 0; c < t.FixedCols; ++c)
        x += t.ColWidth(*this, c) - 1;
    std::vector<int> block;
    lastBlock = false;
    for (int c = blockStart; c < g.ColCount; ++c) {
        if (!t.SectionData && g.ColTag(c) == kGuideLineTag) {
            lastBlock = true;
            break;
        }
        x += t.ColWidth(*this, c) - 1;
        if (x > kContentWidth)
            break;
        block.push_back(c);
        if (c == g.ColCount - 1)
            lastBlock = true;
    }
    return block;
}

// One page of the block from rowStart: the row to go on with on the next
// page, or 0 when the block's rows are all drawn (and the table closed).
int THVPrintPages::DrawBlockPage(TTable &t, int rowStart)
{
    DrawTableRow(t, 0, t.Cursor, t.TitleHeight, true);
    if (t.RefRow)
        DrawTableRow(t, t.Grid->RowCount - 1, kRefRowTop, kRowHeight, true);
    t.Cursor += t.TitleHeight - 1;
    bool anyRow = false;
    for (int r = rowStart; r <= t.LastRow; ++r) {
        const int top = t.Cursor;
        DrawTableRow(t, r, top, kRowHeight, true);
        anyRow = true;
        if (r == t.LastRow)
            break;
        t.Cursor += kRowStep;
        if (top + 2 * kRowStep > t.Bottom)
            return r + 1;
    }
    // Empty framed rows close the table down to its foot.
    for (int top = anyRow ? t.Cursor + kRowStep : t.Cursor; top + kRowStep <= t.Bottom; top += kRowStep)
        DrawTableRow(t, -1, top, kRowHeight, false);
    return 0;
}

// Column blocks one after the other, each over as many pages as its rows need.
bool THVPrintPages::LayOutTable(TTable &t)
{
    NewTablePage(t);
    int blockStart = t.FirstItem;
    for (;;) {
        bool lastBlock = false;
        const std::vector<int> block = FitBlock(t, blockStart, lastBlock);
        if (block.empty())
            return false;
        t.Cols.clear();
        for (int c = 0; c < t.FixedCols; ++c)
            t.Cols.push_back(c);
        t.Cols.insert(t.Cols.end(), block.begin(), block.end());
        for (int row = DrawBlockPage(t, 1); row != 0; row = DrawBlockPage(t, row))
            NewTablePage(t);
        if (lastBlock)
            return true;
        blockStart = block.back() + 1;
        NewTablePage(t);
    }
}

// The cells of one row from the left edge, each sharing its left line with
// the cell before; a frame closes the row up to the table's right edge.
void THVPrintPages::DrawTableRow(TTable &t, int row, int top, int height, bool withText)
{
    int left = 0;
    for (int c : t.Cols) {
        const int w = t.ColWidth(*this, c);
        DrawStatCell(t, c, row, left, top, w, height, withText);
        left += w - 1;
    }
    if (left + 1 < kContentWidth)
        AddFrame(t.Panel, left, top, kContentWidth - left, height);
}

void THVPrintPages::DrawStatCell(TTable &t, int col, int row, int left, int top, int width, int height,
                                 bool withText)
{
    AddFrame(t.Panel, left, top, width, height);
    if (!withText)
        return;
    const TPrintGridSnapshot &g = *t.Grid;
    const bool caption = !t.Homogeneity && row == 0 && col >= 1;
    const QStringList lines = SplitCellLines(caption ? g.TitleCaption(col) : g.Cell(col, row));
    // A cell without text keeps its frame alone.
    if (lines.isEmpty())
        return;
    const int h = int(std::nearbyint(double(height) / lines.size()));
    const int offset = int(std::nearbyint((h - 12) / 2.0));
    const int32_t color = t.Homogeneity ? 0 : FHandOver.CellMark(col, row);
    for (int i = 0; i < lines.size(); ++i) {
        const int y = top + i * h + offset;
        AddLabel(t.Panel, {left, y, left + width, y + h}, lines[i], taCenter, color);
    }
}
