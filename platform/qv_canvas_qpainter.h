#pragma once
// The canvas over a QPainter: the chart's off-screen image, report bitmaps.
#include "platform/qv_canvas.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPen>

#include <optional>
#include <vector>

class QImage;
class QPainter;

namespace qv {

QColor ToQColor(uint32_t bgr);
// Wider pens end round, as the desktop's geometric pens do.
QPen ToQPen(const TCanvasPen &p);

class TQPainterCanvas final : public ICanvas {
public:
    // The painter must be active; antialiasing is switched off.
    TQPainterCanvas(QPainter &painter, int dpiX, int dpiY);

    int DpiX() const override { return FDpiX; }
    int DpiY() const override { return FDpiY; }
    void SetPen(const TCanvasPen &pen) override;
    TCanvasPen Pen() const override { return FPen; }
    void SetBrush(const TCanvasBrush &brush) override;
    TCanvasBrush Brush() const override { return FBrush; }
    void SetFont(const TCanvasFont &font) override;
    TCanvasFont Font() const override { return FFont; }
    TCanvasTextSize TextExtent(const QString &text) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Lines(const TCanvasPoint *points, int count) override;
    // Lines of pens wider than a pixel or dashed, while the painter draws
    // straight into a 32-bit image.
    std::shared_ptr<const ICanvasLineTiler> LineTiler() override;
    void Polyline(const TCanvasPoint *points, int count) override;
    void Polygon(const TCanvasPoint *points, int count) override;
    void FillRect(const TCanvasRect &r) override;
    void FillRects(const TCanvasRect *rects, int count) override;
    void FrameRect(const TCanvasRect &r) override;
    void TextOut(int x, int y, const QString &text, bool opaque) override;
    void TextRect(const TCanvasRect &clip, int x, int y, const QString &text) override;
    void Save() override;
    void Restore() override;

private:
    struct TState {
        TCanvasPen Pen;
        TCanvasBrush Brush;
        TCanvasFont Font;
    };
    void ApplyPen();
    void ApplyBrush();
    const QFontMetrics &Metrics();
    void DrawTextAt(int x, int y, const QString &text);
    QImage *DirectImage() const;
    void FillDirect(QImage &img, const TCanvasRect *rects, int count, uint32_t pixel);
    // Wide or dashed lines by the tiling; false when it cannot.
    bool TiledLines(const TCanvasPoint *points, int count);

    QPainter &FPainter;
    int FDpiX;
    int FDpiY;
    TCanvasPen FPen;
    TCanvasBrush FBrush;
    TCanvasFont FFont;
    QFont FQFont;
    std::optional<QFontMetrics> FMetrics;
    std::vector<TState> FStack;
};

} // namespace qv
