// What the chart control shows: the kept chart image, and over it the
// mouse's marks. The marks go to a second image, so a mouse move restores
// the pixels of the old marks, draws the new ones and copies only those
// parts to the window; the chart itself is not drawn again.
#include "controls/ui/qv_compext_chart.h"
#include "controls/qv_compext_interact.h"
#include "controls/qv_compext_painter.h"

#include "platform/qv_canvas_qpainter.h"

#include <QPaintEvent>
#include <QPainter>

#include <cstring>

namespace {

// Copies the pixels of r (clipped to both images) from src to dst; both
// 32-bit images of one size.
void CopyPixels(const QImage &src, QImage &dst, const TQVRect &r)
{
    const int left = std::max(r.Left, 0), right = std::min(r.Right, std::min(src.width(), dst.width()));
    const int top = std::max(r.Top, 0), bottom = std::min(r.Bottom, std::min(src.height(), dst.height()));
    if (left >= right)
        return;
    for (int y = top; y < bottom; ++y)
        std::memcpy(dst.scanLine(y) + left * 4, src.constScanLine(y) + left * 4,
                    static_cast<size_t>(right - left) * 4);
}

} // namespace

void TQVStaticCurve::RepaintCopy(const QRegion &part)
{
    // Shown at once; the paint this causes only copies the kept image.
    FCopyOnly = true;
    if (part.isEmpty())
        repaint();
    else
        repaint(part);
    FCopyOnly = false;
}

std::vector<TQVRect> TQVStaticCurve::DrawOverlayOnScreen()
{
    std::vector<TQVRect> touched;
    if (FOverlay.Empty())
        return touched;
    QPainter painter(&FScreen);
    qv::TQPainterCanvas canvas(painter, FBufferDpiX, FBufferDpiY);
    TQVChartPainter(*this, canvas, FBufferDpiX, FBufferDpiY, 0).Overlay(FOverlay, FLastCoordRect, &touched);
    return touched;
}

void TQVStaticCurve::ComposeScreen()
{
    if (FScreen.size() != FBuffer.size()) {
        FScreen = QImage(FBuffer.size(), QImage::Format_RGB32);
        FScreen.setDotsPerMeterX(FBuffer.dotsPerMeterX());
        FScreen.setDotsPerMeterY(FBuffer.dotsPerMeterY());
    }
    CopyPixels(FBuffer, FScreen, {0, 0, FBuffer.width(), FBuffer.height()});
    FOverlayRects = DrawOverlayOnScreen();
    FScreenValid = true;
}

void TQVStaticCurve::ShowOverlay(std::vector<TQVRect> before, bool chartRedrawn)
{
    if (chartRedrawn || !FScreenValid) {
        ComposeScreen();
        RepaintCopy();
        return;
    }
    for (const TQVRect &r : before)
        CopyPixels(FBuffer, FScreen, r);
    FOverlayRects = DrawOverlayOnScreen();
    before.insert(before.end(), FOverlayRects.begin(), FOverlayRects.end());
    QRegion region;
    for (const TQVRect &r : CoalesceStrips(std::move(before), 8))
        region += QRect(r.Left, r.Top, r.Width(), r.Height()) & rect();
    if (!region.isEmpty())
        RepaintCopy(region);
}

void TQVStaticCurve::paintEvent(QPaintEvent *event)
{
    // Any other paint draws afresh, so changes that notify nobody (curve
    // values, visibility, guide-line positions) show at the next repaint.
    if (!FCopyOnly)
        DrawIntoBuffer();
    const QImage *shown = &FBuffer;
    if (!FOverlay.Empty()) {
        try {
            if (!FScreenValid)
                ComposeScreen();
            shown = &FScreen;
        } catch (...) {
            // The marks are left out; the chart shows.
        }
    }
    QPainter painter(this);
    for (const QRect &r : event->region())
        painter.drawImage(r.topLeft(), *shown, r);
}
