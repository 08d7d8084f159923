#include "platform/qv_canvas_qpainter.h"

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace qv {

QColor ToQColor(uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

namespace {

Qt::PenStyle ToQtPenStyle(TCanvasPenStyle s)
{
    switch (s) {
    case TCanvasPenStyle::Dash: return Qt::DashLine;
    case TCanvasPenStyle::Dot: return Qt::DotLine;
    case TCanvasPenStyle::DashDot: return Qt::DashDotLine;
    case TCanvasPenStyle::DashDotDot: return Qt::DashDotDotLine;
    case TCanvasPenStyle::Clear: return Qt::NoPen;
    case TCanvasPenStyle::Solid: break;
    }
    return Qt::SolidLine;
}

} // namespace

TQPainterCanvas::TQPainterCanvas(QPainter &painter, int dpiX, int dpiY)
    : FPainter(painter), FDpiX(dpiX > 0 ? dpiX : 96), FDpiY(dpiY > 0 ? dpiY : 96)
{
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    ApplyPen();
    ApplyBrush();
    SetFont(FFont);
}

void TQPainterCanvas::ApplyPen()
{
    QPen pen(ToQColor(FPen.Color));
    pen.setWidth(std::max(1, FPen.Width));
    pen.setStyle(ToQtPenStyle(FPen.Style));
    // A one-pixel line covers both end points; wider ones end round like the
    // desktop's geometric pens.
    if (FPen.Width <= 1) {
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    FPainter.setPen(pen);
}

void TQPainterCanvas::ApplyBrush()
{
    if (FBrush.Style == TCanvasBrushStyle::Clear)
        FPainter.setBrush(Qt::NoBrush);
    else
        FPainter.setBrush(ToQColor(FBrush.Color));
}

void TQPainterCanvas::SetPen(const TCanvasPen &pen)
{
    FPen = pen;
    ApplyPen();
}

void TQPainterCanvas::SetBrush(const TCanvasBrush &brush)
{
    FBrush = brush;
    ApplyBrush();
}

void TQPainterCanvas::SetFont(const TCanvasFont &font)
{
    FFont = font;
    FQFont = QFont(font.Name);
    FQFont.setPixelSize(std::max(1, font.PixelSize));
    FQFont.setBold(font.Bold);
    FQFont.setItalic(font.Italic);
    FQFont.setUnderline(font.Underline);
    FQFont.setStrikeOut(font.StrikeOut);
    FMetrics.reset();
}

const QFontMetrics &TQPainterCanvas::Metrics()
{
    if (!FMetrics)
        FMetrics.emplace(FQFont);
    return *FMetrics;
}

TCanvasTextSize TQPainterCanvas::TextExtent(const QString &text)
{
    const QFontMetrics &fm = Metrics();
    return {fm.horizontalAdvance(text), fm.height()};
}

void TQPainterCanvas::Line(int x1, int y1, int x2, int y2)
{
    FPainter.drawLine(x1, y1, x2, y2);
}

void TQPainterCanvas::Lines(const TCanvasPoint *points, int count)
{
    static_assert(sizeof(TCanvasPoint) == sizeof(QPoint));
    // Same layout as QPoint pairs: hand the array over without copying.
    FPainter.drawLines(reinterpret_cast<const QLine *>(points), count);
}

void TQPainterCanvas::Polyline(const TCanvasPoint *points, int count)
{
    FPainter.drawPolyline(reinterpret_cast<const QPoint *>(points), count);
}

void TQPainterCanvas::Polygon(const TCanvasPoint *points, int count)
{
    FPainter.drawPolygon(reinterpret_cast<const QPoint *>(points), count);
}

void TQPainterCanvas::FillRect(const TCanvasRect &r)
{
    if (r.IsEmpty() || FBrush.Style == TCanvasBrushStyle::Clear)
        return;
    FPainter.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQColor(FBrush.Color));
}

// The 32-bit image the painter draws on, when an opaque fill can be written
// straight into its pixels with the same result as the painter's own fill.
QImage *TQPainterCanvas::DirectImage() const
{
    QPaintDevice *device = FPainter.device();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto *img = static_cast<QImage *>(device);
    QImage::Format f = img->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    if (img->devicePixelRatio() != 1.0 || FPainter.hasClipping() || !FPainter.deviceTransform().isIdentity())
        return nullptr;
    QPainter::CompositionMode mode = FPainter.compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
        return nullptr;
    return img;
}

void TQPainterCanvas::FillRects(const TCanvasRect *rects, int count)
{
    if (count <= 0 || FBrush.Style == TCanvasBrushStyle::Clear)
        return;
    QColor color = ToQColor(FBrush.Color);
    QImage *img = DirectImage();
    if (!img) {
        for (int i = 0; i < count; ++i)
            if (!rects[i].IsEmpty())
                FPainter.fillRect(QRect(rects[i].Left, rects[i].Top, rects[i].Width(), rects[i].Height()), color);
        return;
    }
    // Many narrow rectangles (a dense curve's columns): the painter would
    // spend most of its time per row and per call.
    const uint32_t pixel = color.rgba();
    const int w = img->width(), h = img->height();
    const qsizetype stride = img->bytesPerLine();
    // The painter holds this same buffer; writing through it keeps its order.
    uchar *bits = const_cast<uchar *>(img->constBits());
    for (int i = 0; i < count; ++i) {
        const TCanvasRect &r = rects[i];
        int left = std::max(r.Left, 0), right = std::min(r.Right, w);
        int top = std::max(r.Top, 0), bottom = std::min(r.Bottom, h);
        if (left >= right || top >= bottom)
            continue;
        if (right - left == 1) {
            // A column of single pixels: one store per row.
            uchar *p = bits + top * stride + left * 4;
            for (int y = top; y < bottom; ++y, p += stride)
                *reinterpret_cast<uint32_t *>(p) = pixel;
            continue;
        }
        for (int y = top; y < bottom; ++y) {
            auto *line = reinterpret_cast<uint32_t *>(bits + y * stride);
            std::fill(line + left, line + right, pixel);
        }
    }
}

void TQPainterCanvas::FrameRect(const TCanvasRect &r)
{
    if (r.IsEmpty())
        return;
    FPainter.save();
    FPainter.setBrush(Qt::NoBrush);
    // A one-pixel aliased outline of QRect(x, y, w - 1, h - 1) covers w x h pixels.
    FPainter.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    FPainter.restore();
}

void TQPainterCanvas::DrawTextAt(int x, int y, const QString &text)
{
    FPainter.save();
    FPainter.setFont(FQFont);
    FPainter.setPen(ToQColor(FFont.Color));
    FPainter.drawText(x, y + Metrics().ascent(), text);
    FPainter.restore();
}

void TQPainterCanvas::TextOut(int x, int y, const QString &text, bool opaque)
{
    if (opaque && FBrush.Style != TCanvasBrushStyle::Clear) {
        TCanvasTextSize sz = TextExtent(text);
        FPainter.fillRect(QRect(x, y, sz.Width, sz.Height), ToQColor(FBrush.Color));
    }
    DrawTextAt(x, y, text);
}

void TQPainterCanvas::TextRect(const TCanvasRect &clip, int x, int y, const QString &text)
{
    if (clip.IsEmpty())
        return;
    FPainter.save();
    FPainter.setClipRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()), Qt::IntersectClip);
    DrawTextAt(x, y, text);
    FPainter.restore();
}

void TQPainterCanvas::Save()
{
    FStack.push_back({FPen, FBrush, FFont});
}

void TQPainterCanvas::Restore()
{
    if (FStack.empty())
        return;
    TState s = FStack.back();
    FStack.pop_back();
    SetPen(s.Pen);
    SetBrush(s.Brush);
    SetFont(s.Font);
}

} // namespace qv
