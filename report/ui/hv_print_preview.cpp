/*
 * Draws the report pages in a scroll area. TPrintPagesView paints, on a silver ground, the pages
 * that meet the exposed area, at the positions THVPrintPages gave them. TPrintScrollBox sizes that
 * view, switches horizontal scrolling, jumps to pages and scrolls by fixed wheel steps.
 * PositionPages must run after the pages change and after each resize, which resizeEvent does.
 */
#include "report/ui/hv_print_preview.h"

#include "platform/ui/qv_guarded.h"
#include "report/hv_print_pages.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

using namespace hv_print_geometry;

TPrintPagesView::TPrintPagesView(THVPrintPages &pages, QWidget *parent) : QWidget(parent), FPages(pages) {}

void TPrintPagesView::paintEvent(QPaintEvent *e)
{
    qv::Guarded("report preview", [&] {
        QPainter painter(this);
        painter.fillRect(e->rect(), QColor(192, 192, 192));
        for (const auto &page : FPages.Pages()) {
            const QRect r(page->Left(), page->Top(), page->Width(), page->Height());
            // Only pages that meet the exposed rectangle are painted.
            if (r.intersects(e->rect()))
                page->PaintOnScreen(painter, page->Left(), page->Top());
        }
    });
}

TPrintScrollBox::TPrintScrollBox(THVPrintPages &pages, QWidget *parent)
    : QScrollArea(parent), FPages(pages), FView(new TPrintPagesView(pages, this))
{
    setWidgetResizable(false);
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::Dark);
    QPalette silver = palette();
    silver.setColor(QPalette::Dark, QColor(192, 192, 192));
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(silver);
    setWidget(FView);
}

void TPrintScrollBox::PositionPages()
{
    const int clientWidth = viewport()->width();
    const bool scroll = FPages.PositionPages(clientWidth);
    setHorizontalScrollBarPolicy(scroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // When scrolling, the view is exactly border plus page wide; otherwise it takes the viewport
    // width, never less than that.
    const int width = scroll ? kBoxBorder + kPageWidth : std::max(clientWidth, kBoxBorder + kPageWidth);
    FView->resize(width, FPages.PagesHeight());
    FView->update();
}

void TPrintScrollBox::ScrollToPage(int page)
{
    const auto &pages = FPages.Pages();
    // Pages are numbered from 1 and an out-of-range number is ignored. The page's top ends up
    // kBoxBorder below the viewport top.
    if (page >= 1 && page <= int(pages.size()))
        verticalScrollBar()->setValue(pages[size_t(page - 1)]->Top() - kBoxBorder);
}

void TPrintScrollBox::wheelEvent(QWheelEvent *e)
{
    QScrollBar *bar = verticalScrollBar();
    // Each wheel event moves one kWheelStep whatever its size: a negative y goes down, and
    // anything else goes up.
    bar->setValue(bar->value() + (e->angleDelta().y() < 0 ? kWheelStep : -kWheelStep));
    e->accept();
}

void TPrintScrollBox::resizeEvent(QResizeEvent *e)
{
    QScrollArea::resizeEvent(e);
    qv::Guarded("report preview", [&] { PositionPages(); });
}
