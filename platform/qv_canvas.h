#pragma once
// A small drawing surface that the chart (and later the PDF writer) draws on.
// Conventions: pixels; rectangles have exclusive right and bottom edges; text
// is placed by its top-left corner; colours are 0x00BBGGRR; font sizes are
// pixels of the target, so the adapter never rescales them.
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace qv {

struct TCanvasPoint {
    int X = 0;
    int Y = 0;
};

struct TCanvasRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;    // exclusive
    int Bottom = 0;   // exclusive
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Width() < 1 || Height() < 1; }
};

enum class TCanvasPenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };

struct TCanvasPen {
    uint32_t Color = 0;
    int Width = 1;
    TCanvasPenStyle Style = TCanvasPenStyle::Solid;
};

enum class TCanvasBrushStyle { Solid, Clear };

struct TCanvasBrush {
    uint32_t Color = 0xFFFFFF;
    TCanvasBrushStyle Style = TCanvasBrushStyle::Solid;
};

struct TCanvasFont {
    QString Name = QStringLiteral("Arial");
    int PixelSize = 12;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    uint32_t Color = 0;
};

// Rows Top .. Bottom - 1.
struct TCanvasRows {
    int Top = 0;
    int Bottom = 0;
};

struct TCanvasTextSize {
    int Width = 0;
    int Height = 0;
};

// What a canvas's Lines draw, as rectangles that cover exactly the same
// pixels: filled with the pen's colour they give the same picture. Made by
// the canvas on its painting thread, used on any thread while it paints.
class ICanvasLineTiler {
public:
    virtual ~ICanvasLineTiler() = default;
    // Appends the rectangles of the lines to rects and the lines it leaves
    // to Lines to rest (as end points); false, with nothing appended, when
    // it tiles no line of this pen. Where covered is given, every pixel
    // line i would draw in the rows covered[i] is drawn by other lines of
    // the call already: the tiling may leave those rows of the line out.
    virtual bool Tile(const TCanvasPen &pen, const TCanvasPoint *points, const TCanvasRows *covered, int count,
                      std::vector<TCanvasRect> &rects, std::vector<TCanvasPoint> &rest) const = 0;
};

class ICanvas {
public:
    virtual ~ICanvas() = default;

    // Pixels per inch of the target.
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;

    virtual void SetPen(const TCanvasPen &pen) = 0;
    virtual TCanvasPen Pen() const = 0;
    virtual void SetBrush(const TCanvasBrush &brush) = 0;
    virtual TCanvasBrush Brush() const = 0;
    virtual void SetFont(const TCanvasFont &font) = 0;
    virtual TCanvasFont Font() const = 0;

    // Width of the text and the height of the font's line.
    virtual TCanvasTextSize TextExtent(const QString &text) = 0;

    // Lines draw both end points.
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // count separate lines; points holds 2 * count end points.
    virtual void Lines(const TCanvasPoint *points, int count) = 0;
    // None when the canvas has no such tiling, or not in its present state.
    virtual std::shared_ptr<const ICanvasLineTiler> LineTiler() { return nullptr; }
    virtual void Polyline(const TCanvasPoint *points, int count) = 0;
    // Filled with the brush and outlined with the pen.
    virtual void Polygon(const TCanvasPoint *points, int count) = 0;
    // The brush over the rectangle, no outline.
    virtual void FillRect(const TCanvasRect &r) = 0;
    // The brush over each rectangle, no outline (one call for many small ones).
    virtual void FillRects(const TCanvasRect *rects, int count) = 0;
    // The pen's outline of the pixels inside the rectangle.
    virtual void FrameRect(const TCanvasRect &r) = 0;
    // Opaque text first fills its box with the brush colour.
    virtual void TextOut(int x, int y, const QString &text, bool opaque) = 0;
    // Transparent text clipped to clip.
    virtual void TextRect(const TCanvasRect &clip, int x, int y, const QString &text) = 0;

    virtual void Save() = 0;
    virtual void Restore() = 0;
};

} // namespace qv
