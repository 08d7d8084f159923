/*
 * Keeps report controls in a parent/child tree, lays out aligned children, and walks the same tree
 * three ways: printing into the PDF canvas, drawing to a bitmap, and painting the preview.
 * SetParent asks the control's AcceptParent where it may go, so a page stays a root and anything
 * dropped on a grid panel lands in its cell panel. Sizes flow downwards: SetBounds calls Resized
 * when the size changes, which by default realigns the children, whose own SetBounds may realign
 * theirs in turn. Printing turns each child's parent-relative bounds into page rectangles by
 * adding the parent's top-left, and a grid panel repeats its one cell panel for every cell.
 */
#include "report/qv_prcontrols.h"

#include "report/qv_pdfcanvas.h"
#include "report/qv_prdraw.h"
#include "report/qv_pritems.h"

#include <algorithm>
#include <cmath>

namespace qv {

// ---- control ------------------------------------------------------------------

TPRControl::~TPRControl()
{
    // Each child's destructor erases itself from this vector, so the vector shrinks on every pass
    // and the loop ends; the former parent is not realigned here.
    while (!FChildren.empty())
        delete FChildren.back();   // each child takes itself off the list
    if (FParent) {
        auto &siblings = FParent->FChildren;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
}

void TPRControl::SetParent(TPRControl *parent)
{
    // AcceptParent may redirect to another control or throw, and it runs before anything is
    // changed, so a refused parent leaves the old placement intact.
    TPRControl *target = parent ? AcceptParent(parent) : nullptr;
    if (target == FParent)
        return;
    if (FParent) {
        auto &siblings = FParent->FChildren;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        // The old parent realigns without this control so its remaining aligned siblings close the
        // gap.
        FParent->Realign();
    }
    FParent = target;
    if (target) {
        // Appended last, so in each alignment pass this control is placed after all the siblings
        // already there.
        target->FChildren.push_back(this);
        target->Realign();
    }
}

TPRPage *TPRControl::Page() const
{
    // The walk starts at this control itself, so a page returns itself.
    for (const TPRControl *c = this; c; c = c->FParent)
        if (auto *page = dynamic_cast<const TPRPage *>(c))
            return const_cast<TPRPage *>(page);
    return nullptr;
}

void TPRControl::SetBounds(int left, int top, int width, int height)
{
    const bool resized = width != FWidth || height != FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    // Moving without resizing never realigns, since children's bounds are relative to this
    // control.
    if (resized)
        Resized();
}

void TPRControl::SetAlign(TPRAlign align)
{
    if (align == FAlign)
        return;
    FAlign = align;
    if (FParent)
        FParent->Realign();
}

// Aligned children fill the client area from its edges inwards, top and
// bottom first, then left and right, and the rest to alClient.
void TPRControl::Realign()
{
    TRect r = ClientRect();
    // The pass order fixes precedence, and within a pass children go in list order. With a client
    // height of 100, a top child of height 20 sits at 0 and leaves Top 20, and a bottom child of
    // 30 sits at 70 and leaves Bottom 70, so an alClient child gets the 50 between. Controls with
    // alNone are never touched.
    for (TPRAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TPRControl *c : FChildren) {
            if (c->FAlign != pass)
                continue;
            switch (pass) {
            case alTop:
                c->SetBounds(r.Left, r.Top, r.Width(), c->FHeight);
                r.Top += c->FHeight;
                break;
            case alBottom:
                c->SetBounds(r.Left, r.Bottom - c->FHeight, r.Width(), c->FHeight);
                r.Bottom -= c->FHeight;
                break;
            case alLeft:
                c->SetBounds(r.Left, r.Top, c->FWidth, r.Height());
                r.Left += c->FWidth;
                break;
            case alRight:
                c->SetBounds(r.Right - c->FWidth, r.Top, c->FWidth, r.Height());
                r.Right -= c->FWidth;
                break;
            default:
                // Each alClient child receives the same remaining rectangle, clamped to zero when
                // edge children overrun it.
                c->SetBounds(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
                break;
            }
        }
    }
}

void TPRControl::DrawOnBitmap(QPainter &, int, int) {}

void TPRControl::PaintOnScreen(QPainter &canvas, int X, int Y) { DrawOnBitmap(canvas, X, Y); }

void TPRControl::DrawChildren(QPainter &canvas, int X, int Y, bool screen)
{
    for (TPRControl *c : FChildren) {
        auto *item = dynamic_cast<TPRItem *>(c);
        // Non-printable items are skipped in the preview too, not only on the bitmap.
        if (item && !item->Printable)
            continue;
        if (screen)
            c->PaintOnScreen(canvas, c->FLeft + X, c->FTop + Y);
        else
            c->DrawOnBitmap(canvas, c->FLeft + X, c->FTop + Y);
    }
}

// ---- page -----------------------------------------------------------------------

TPRPage::TPRPage() : TPRControl(596, 842), FMeasuringDoc(std::make_unique<TPdfDoc>())
{
    // This document is only for measuring text, so items can compute widths before any report
    // document is opened.
    FMeasuringDoc->StartMeasuringDocument();
}

TPRPage::~TPRPage() = default;

TPRControl *TPRPage::AcceptParent(TPRControl *parent)
{
    // A page is always a root: every parent is refused.
    throw EPdfError(std::string("TPRPage can not set on ") + parent->ClassName());
}

TRect TPRPage::ClientRect() const
{
    return {FMarginLeft, FMarginTop, Width() - FMarginRight, Height() - FMarginBottom};
}

void TPRPage::SetMargin(int &margin, int v)
{
    // The half-width limit applies to top and bottom margins too. With width 596, 297 is accepted
    // and 298 refused.
    if (v == margin || v < 0 || v >= Width() / 2.0)
        return;
    margin = v;
    Realign();
}

TPdfCanvas &TPRPage::MeasuringCanvas() { return *FMeasuringDoc->GetCanvas(); }

void TPRPage::PrintTo(TPRCanvas &ACanvas)
{
    // The PDF page size follows the control, so each printed page may differ in size.
    ACanvas.PdfCanvas->SetPageWidth(Width());
    ACanvas.PdfCanvas->SetPageHeight(Height());
    if (OnPrintPage)
        OnPrintPage(this, ACanvas);
    // Only panel children print, each with its own bounds as the page rectangle; other controls
    // placed directly on a page are skipped here and on the bitmap.
    for (TPRControl *c : Children())
        if (auto *panel = dynamic_cast<TPRPanel *>(c))
            panel->PrintTo(ACanvas, panel->BoundsRect());
}

void TPRPage::DrawOnBitmap(QPainter &canvas, int X, int Y)
{
    // The bitmap shows neither margins nor grid, and it ignores Visible.
    const TRect r{X, Y, X + Width(), Y + Height()};
    PRFillRect(canvas, r, Qt::white);
    if (ShowPageBorder)
        PRFrameRect(canvas, r, Qt::black, Qt::SolidLine);
    for (TPRControl *c : Children())
        if (dynamic_cast<TPRPanel *>(c))
            c->DrawOnBitmap(canvas, c->Left() + X, c->Top() + Y);
}

void TPRPage::PaintOnScreen(QPainter &canvas, int X, int Y)
{
    // Visible affects only the preview.
    if (!Visible)
        return;
    const TRect r{X, Y, X + Width(), Y + Height()};
    PRFillRect(canvas, r, Qt::white);
    if (ShowPageBorder)
        PRFrameRect(canvas, r, Qt::black, Qt::SolidLine);
    if (ShowMarginBorder)
        PRFrameRect(canvas, {X + FMarginLeft, Y + FMarginTop, X + Width() - FMarginRight, Y + Height() - FMarginBottom},
                    QColor(192, 192, 192), Qt::DashLine);
    if (ShowGrid)
        PRPaintGrid(canvas, r, Name, 4, 4);
    DrawChildren(canvas, X, Y, true);
}

// ---- panels ---------------------------------------------------------------------

TPRControl *TPRPanel::AcceptParent(TPRControl *parent)
{
    // Anything placed on a grid panel goes into its cell panel, so every cell repeats it.
    if (auto *grid = dynamic_cast<TPRGridPanel *>(parent))
        return grid->ChildPanel();
    if (dynamic_cast<TPRPanel *>(parent) || dynamic_cast<TPRPage *>(parent))
        return parent;
    throw EPdfError(std::string("TPRPage can not set on ") + parent->ClassName());
}

void TPRPanel::PrintChildren(TPRCanvas &ACanvas, const TRect &ARect)
{
    for (TPRControl *c : Children()) {
        TRect r = c->BoundsRect();
        // Bounds relative to this panel are shifted by ARect's top-left into page coordinates, so
        // nested panels add up their offsets.
        r = {r.Left + ARect.Left, r.Top + ARect.Top, r.Right + ARect.Left, r.Bottom + ARect.Top};
        if (auto *panel = dynamic_cast<TPRPanel *>(c))
            panel->PrintTo(ACanvas, r);
        else if (auto *item = dynamic_cast<TPRItem *>(c); item && item->Printable)
            item->PrintTo(ACanvas, r);
    }
}

void TPRPanel::PrintTo(TPRCanvas &ACanvas, const TRect &ARect) { PrintChildren(ACanvas, ARect); }

void TPRPanel::DrawOnBitmap(QPainter &canvas, int X, int Y)
{
    PRFillRect(canvas, {X, Y, X + Width(), Y + Height()}, Qt::white);
    DrawChildren(canvas, X, Y, false);
}

void TPRPanel::PaintOnScreen(QPainter &canvas, int X, int Y)
{
    const TRect r{X, Y, X + Width(), Y + Height()};
    PRFillRect(canvas, r, Qt::white);
    if (ShowGrid) {
        PRPaintGrid(canvas, r, Name, 2, 2);
        PRFrameRect(canvas, r, QColor(0, 128, 0), Qt::DotLine);
    }
    DrawChildren(canvas, X, Y, true);
}

// A grid panel's own cell sits on the grid; any other cell panel is a panel like the rest.
TPRControl *TPRChildPanel::AcceptParent(TPRControl *parent)
{
    // Without this case the base rule would redirect the grid's own cell panel to itself.
    if (auto *grid = dynamic_cast<TPRGridPanel *>(parent); grid && grid->ChildPanel() == this)
        return parent;
    return TPRPanel::AcceptParent(parent);
}

void TPRLayoutPanel::PrintTo(TPRCanvas &ACanvas, const TRect &ARect)
{
    if (BeforePrint)
        BeforePrint(this, ACanvas, ARect);
    PrintChildren(ACanvas, ARect);
    if (AfterPrint)
        AfterPrint(this, ACanvas, ARect);
}

// ---- grid panel -----------------------------------------------------------------

TPRGridPanel::TPRGridPanel() : FChildPanel(new TPRChildPanel)
{
    // FChildPanel is already set, so TPRChildPanel::AcceptParent recognises it and places it on
    // the grid itself.
    FChildPanel->SetParent(this);
    Resized();
}

void TPRGridPanel::Resized()
{
    // Replaces realignment: only the cell panel is resized, to one cell by integer division; with
    // width 100 and 3 columns it is 33 wide.
    FChildPanel->SetBounds(0, 0, Width() / FColCount, Height() / FRowCount);
}

void TPRGridPanel::SetColCount(int v)
{
    // Integer division: with width 100, v = 10 gives cells of 10 and is accepted, while v = 11
    // gives 9 and throws.
    if (v < 1 || Width() / v < 10)
        throw EPdfError("invalid colcount");
    FColCount = v;
    Resized();
}

void TPRGridPanel::SetRowCount(int v)
{
    if (v < 1 || Height() / v < 10)
        throw EPdfError(QStringLiteral("invalid rowcount=%1").arg(v).toStdString());
    FRowCount = v;
    Resized();
}

void TPRGridPanel::PrintCell(TPRCanvas &ACanvas, const TRect &ARect, int col, int row)
{
    // Cell offsets are rounded from the exact grid rather than multiples of the cell width: with
    // width 100 and 3 columns, column 2 starts at 67 while the cell is 33 wide.
    const int dx = int(std::nearbyint(double(Width()) * col / FColCount));
    const int dy = int(std::nearbyint(double(Height()) * row / FRowCount));
    const TRect cell{ARect.Left + dx, ARect.Top + dy, ARect.Left + FChildPanel->Width() + dx,
                     ARect.Top + FChildPanel->Height() + dy};
    if (BeforePrintChild)
        BeforePrintChild(this, ACanvas, col, row, cell);
    FChildPanel->PrintTo(ACanvas, cell);
    if (AfterPrintChild)
        AfterPrintChild(this, ACanvas, col, row, cell);
}

void TPRGridPanel::PrintTo(TPRCanvas &ACanvas, const TRect &ARect)
{
    if (BeforePrint)
        BeforePrint(this, ACanvas, ARect);
    // pdHorz is row by row: with 2 x 2 cells the order is (0,0), (1,0), (0,1), (1,1); pdVert goes
    // column by column.
    if (PrintDirection == pdHorz) {
        for (int row = 0; row < FRowCount; ++row)
            for (int col = 0; col < FColCount; ++col)
                PrintCell(ACanvas, ARect, col, row);
    } else {
        for (int col = 0; col < FColCount; ++col)
            for (int row = 0; row < FRowCount; ++row)
                PrintCell(ACanvas, ARect, col, row);
    }
    if (AfterPrint)
        AfterPrint(this, ACanvas, ARect);
}

void TPRGridPanel::PaintOnScreen(QPainter &canvas, int X, int Y)
{
    // A single cell looks like a plain panel.
    if (FColCount * FRowCount <= 1) {
        TPRPanel::PaintOnScreen(canvas, X, Y);
        return;
    }
    PRFillRect(canvas, {X, Y, X + Width(), Y + Height()}, QColor(239, 239, 239));
    // Only the cell panel is drawn, at the top-left; the other cells appear as empty grey with
    // dotted cell borders over them.
    DrawChildren(canvas, X, Y, true);
    canvas.save();
    canvas.setPen(QPen(QColor(0, 0, 255), 0, Qt::DotLine));
    for (int col = 1; col < FColCount; ++col) {
        const int x = X + int(std::nearbyint(double(Width()) * col / FColCount));
        canvas.drawLine(x, Y, x, Y + Height() - 1);
    }
    for (int row = 1; row < FRowCount; ++row) {
        const int y = Y + int(std::nearbyint(double(Height()) * row / FRowCount));
        canvas.drawLine(X, y, X + Width() - 1, y);
    }
    canvas.restore();
}

} // namespace qv
