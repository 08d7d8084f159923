#include "platform/qv_canvas_qpainter.h"

#include "platform/qv_canvas_linetiler.h"
#include "platform/qv_screenfonts.h"

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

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

QPen ToQPen(const TCanvasPen &p)
{
    QPen pen(ToQColor(p.Color));
    pen.setWidth(std::max(1, p.Width));
    pen.setStyle(ToQtPenStyle(p.Style));
    // A one-pixel line covers both end points; wider ones end round like the
    // desktop's geometric pens.
    if (p.Width <= 1) {
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

namespace {

// The pixels of a solid one-pixel line whose end lies at most one column
// beside its start, relative to the start: one run of rows per column at
// most. Each is taken from the painter itself, drawing that line once on a
// scratch image, so writing a stamp gives exactly the painter's pixels
// (its lines do not depend on where they lie, away from the device's edge).
// Short steep lines, the steps between a dense curve's columns, are drawn
// this way many times faster than by the painter, pixel by pixel.
struct TLineStamp {
    bool Known = false;
    bool Usable = false;
    int Count = 0;
    struct TRun {
        int Dx, Top, Bottom;   // rows Top .. Bottom of column Dx
    } Runs[3];
};

class TLineStamps {
public:
    static constexpr int kMaxDy = 4096;
    static constexpr int kMargin = 2;   // pixels a stamp may reach beyond its ends
    std::mutex Lock;
    // With Lock held.
    const TLineStamp &Get(int dx, int dy)
    {
        TLineStamp &s = FStamps[static_cast<size_t>((dx + 1) * (2 * kMaxDy + 1) + dy + kMaxDy)];
        if (!s.Known)
            Measure(dx, dy, s);
        return s;
    }

private:
    static void Measure(int dx, int dy, TLineStamp &s)
    {
        s.Known = true;
        const int m = kMargin + 1;
        QImage img(2 * m + 2, std::abs(dy) + 2 * m + 1, QImage::Format_RGB32);
        img.fill(Qt::white);
        const int x0 = m + (dx < 0 ? 1 : 0), y0 = m + (dy < 0 ? -dy : 0);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(ToQPen({0, 1, TCanvasPenStyle::Solid}));
            p.drawLine(x0, y0, x0 + dx, y0 + dy);
        }
        for (int x = 0; x < img.width(); ++x) {
            int top = -1, bottom = -1;
            for (int y = 0; y < img.height(); ++y) {
                if ((img.pixel(x, y) & 0xFFFFFF) != 0)
                    continue;
                if (top >= 0 && bottom != y - 1)
                    return;   // not one run: left to the painter
                if (top < 0)
                    top = y;
                bottom = y;
            }
            if (top < 0)
                continue;
            // Reaching the scratch image's edge, it might have been cut.
            if (x == 0 || x == img.width() - 1 || top == 0 || bottom == img.height() - 1 || s.Count == 3)
                return;
            s.Runs[s.Count++] = {x - x0, top - y0, bottom - y0};
        }
        s.Usable = s.Count > 0;
    }

    std::vector<TLineStamp> FStamps = std::vector<TLineStamp>(3 * (2 * kMaxDy + 1));
};

TLineStamps &LineStamps()
{
    static TLineStamps stamps;
    return stamps;
}

// Rows top .. bottom - 1 of column x of a 32-bit image: one store a row.
void FillColumn(uchar *bits, qsizetype stride, int x, int top, int bottom, uint32_t pixel)
{
    uchar *p = bits + top * stride + x * 4;
    for (int y = top; y < bottom; ++y, p += stride)
        *reinterpret_cast<uint32_t *>(p) = pixel;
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
    FPainter.setPen(ToQPen(FPen));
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
    NoteScreenFamilies({font.Name});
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
    QImage *img = FPen.Width <= 1 && FPen.Style == TCanvasPenStyle::Solid &&
                          !FPainter.testRenderHint(QPainter::Antialiasing)
                      ? DirectImage()
                      : nullptr;
    if (!img || count <= 0) {
        if (count > 0 && ImageLineTilerTakes(FPen) && TiledLines(points, count))
            return;
        // Same layout as QPoint pairs: hand the array over without copying.
        FPainter.drawLines(reinterpret_cast<const QLine *>(points), count);
        return;
    }
    // Lines one column wide or less from their stamps, the others by the
    // painter. All have the same colour, so their order does not matter.
    const uint32_t pixel = ToQColor(FPen.Color).rgba();
    const int w = img->width(), h = img->height();
    const qsizetype stride = img->bytesPerLine();
    uchar *bits = const_cast<uchar *>(img->constBits());
    std::vector<QLine> rest;
    TLineStamps &stamps = LineStamps();
    constexpr int kM = TLineStamps::kMargin;
    {
        std::lock_guard<std::mutex> lock(stamps.Lock);
        for (int i = 0; i < count; ++i) {
            const TCanvasPoint &a = points[2 * i], &b = points[2 * i + 1];
            const int dx = b.X - a.X, dy = b.Y - a.Y;
            const bool inside = std::min(a.X, b.X) >= kM && std::max(a.X, b.X) < w - kM &&
                                std::min(a.Y, b.Y) >= kM && std::max(a.Y, b.Y) < h - kM;
            const TLineStamp *s = inside && std::abs(dx) <= 1 && std::abs(dy) <= TLineStamps::kMaxDy
                                      ? &stamps.Get(dx, dy)
                                      : nullptr;
            if (!s || !s->Usable) {
                rest.push_back(QLine(a.X, a.Y, b.X, b.Y));
                continue;
            }
            for (int r = 0; r < s->Count; ++r) {
                const TLineStamp::TRun &run = s->Runs[r];
                FillColumn(bits, stride, a.X + run.Dx, a.Y + run.Top, a.Y + run.Bottom + 1, pixel);
            }
        }
    }
    if (!rest.empty())
        FPainter.drawLines(rest.data(), static_cast<int>(rest.size()));
}

bool TQPainterCanvas::TiledLines(const TCanvasPoint *points, int count)
{
    std::shared_ptr<const ICanvasLineTiler> tiler = LineTiler();
    thread_local std::vector<TCanvasRect> rects;
    thread_local std::vector<TCanvasPoint> rest;
    rects.clear();
    rest.clear();
    if (!tiler || !tiler->Tile(FPen, points, nullptr, count, rects, rest))
        return false;
    FillDirect(*DirectImage(), rects.data(), static_cast<int>(rects.size()), ToQColor(FPen.Color).rgba());
    if (!rest.empty())
        FPainter.drawLines(reinterpret_cast<const QLine *>(rest.data()), static_cast<int>(rest.size() / 2));
    return true;
}

std::shared_ptr<const ICanvasLineTiler> TQPainterCanvas::LineTiler()
{
    QImage *img = FPainter.testRenderHint(QPainter::Antialiasing) ? nullptr : DirectImage();
    if (!img)
        return nullptr;
    return MakeImageLineTiler(img->width(), img->height());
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
    if (img->devicePixelRatio() != 1.0 || FPainter.hasClipping() || !FPainter.deviceTransform().isIdentity() ||
        FPainter.opacity() != 1.0)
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
    FillDirect(*img, rects, count, color.rgba());
}

void TQPainterCanvas::FillDirect(QImage &img, const TCanvasRect *rects, int count, uint32_t pixel)
{
    const int w = img.width(), h = img.height();
    const qsizetype stride = img.bytesPerLine();
    // The painter holds this same buffer; writing through it keeps its order.
    uchar *bits = const_cast<uchar *>(img.constBits());
    for (int i = 0; i < count; ++i) {
        const TCanvasRect &r = rects[i];
        int left = std::max(r.Left, 0), right = std::min(r.Right, w);
        int top = std::max(r.Top, 0), bottom = std::min(r.Bottom, h);
        if (left >= right || top >= bottom)
            continue;
        if (right - left == 1) {
            FillColumn(bits, stride, left, top, bottom, pixel);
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
