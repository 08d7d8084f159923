#pragma once
// The drawing of one chart onto one canvas (internal to the unit).
#include "controls/qv_compext_chartstate.h"
#include "controls/qv_compext_overlay.h"

#include <algorithm>
#include <utility>
#include <vector>

// Calls an event handler; whatever it throws stays with the chart.
template <class F, class... A> void QVSafeCall(const F &handler, A &&...args)
{
    if (!handler)
        return;
    try {
        handler(std::forward<A>(args)...);
    } catch (...) {
    }
}

// Runs one step of an event handler; nothing thrown leaves it.
template <class F> void QVGuarded(F &&f)
{
    try {
        f();
    } catch (...) {
    }
}

// Overlap of at least one pixel in both directions.
inline bool RectsOverlap(const TQVRect &a, const TQVRect &b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    long long ux = static_cast<long long>(std::max(a.Right, b.Right)) - std::min(a.Left, b.Left);
    long long uy = static_cast<long long>(std::max(a.Bottom, b.Bottom)) - std::min(a.Top, b.Top);
    return ux < static_cast<long long>(a.Width()) + b.Width() &&
           uy < static_cast<long long>(a.Height()) + b.Height();
}

// The smallest rectangle holding both; an empty one adds nothing.
inline TQVRect Union(const TQVRect &a, const TQVRect &b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// Sizes in millimetres become pixels of the target: horizontal ones with
// DpiX, vertical ones with DpiY.
class TQVChartPainter {
public:
    TQVChartPainter(TQVChartState &chart, qv::ICanvas &canvas, int dpiX, int dpiY, int colorMode)
        : S(chart), Cv(canvas), DpiX(dpiX > 0 ? dpiX : 96), DpiY(dpiY > 0 ? dpiY : 96), Mode(colorMode)
    {
    }

    // The text of a mark and its size; an empty text draws nothing.
    struct TLabel {
        QString Text;
        qv::TCanvasTextSize Size;
    };

    void Draw(TQVRect r, bool drawBorder, bool drawBackground, bool paintSelf);
    // The mouse's marks over a drawn chart whose coordinate area is c; with
    // touched set, the rectangle of every mark is added to it.
    void Overlay(const TQVChartOverlay &o, const TQVRect &c, std::vector<TQVRect> *touched = nullptr);

private:
    int MmX(float mm, int minimum = 0) const { return MMToPixels(DpiX, minimum, mm); }
    int MmY(float mm, int minimum = 0) const { return MMToPixels(DpiY, minimum, mm); }
    TColor MapLine(TColor c) const;
    TColor MapBack(TColor c) const;
    void PenFrom(const TQVLineStyle &style, int dpi);
    void FontFrom(const TQVFont &font);
    // Lines as the desktop's "line to": the end pixel is left out.
    void HLine(int x1, int x2, int y) { Cv.Line(x1, y, x2 - (x2 > x1 ? 1 : 0), y); }
    void VLine(int x, int y1, int y2) { Cv.Line(x, y1, x, y2 + (y2 < y1 ? 1 : (y2 > y1 ? -1 : 0))); }
    // Draws a mark unless it would overlap or touch one already drawn in
    // its group.
    void Mark(int x, int y, const QString &text, const qv::TCanvasTextSize &size);
    // Empties the group; marks side by side keep a blank of the current font
    // between them.
    void BeginMarkGroup();

    TLabel Label(QString text);
    // Asks for every mark text of this drawing once, then moves the plot's
    // edges inwards so that every axis label lies inside the room.
    void PrepareLabels();
    void FitPlotToLabels(const TQVRect &room);

    void Border(TQVRect &r);
    void Title(const TQVRect &r, int width, TQVRect &c, TQVRect &room);
    void HorGrid();
    void VerGrid();
    void XAxis();
    void YAxis();
    void ZeroLine();
    void CurveLines();
    void HorGuideLines();
    void VerGuideLines();
    void MemoText();
    void TraceMarks(const TQVChartOverlay &o, const TQVRect &c);
    void HintBox(const TQVChartOverlay &o);
    // A trace arrow pointing at apex; (dx, dy) leads from the apex to its base.
    void Arrow(qv::TCanvasPoint apex, int dx, int dy);
    void OverlayLine(int x1, int y1, int x2, int y2);
    void OverlayText(int x, int y, const QString &text, const qv::TCanvasTextSize &size, bool opaque);
    void Touch(int left, int top, int right, int bottom);

    TQVChartState &S;
    qv::ICanvas &Cv;
    int DpiX, DpiY, Mode;
    TQVRect C;
    std::vector<TQVRect> Marks;
    int MarkSpacing = 0;   // least room between two marks side by side
    // The marks of this drawing, in the order of their grid values and guide lines.
    std::vector<double> YValues;
    std::vector<TLabel> YLabels;
    std::vector<int> XIndices;
    std::vector<TLabel> XLabels;
    std::vector<TLabel> HorGuideLabels;
    std::vector<TLabel> VerGuideLabels;
    TLabel XCaption, YCaption;
    int XMarkGap = 0;          // from the plot's bottom to the top of the X marks
    int VerGuideMarkGap = 0;   // from the top of the plot to vertical guide-line marks
    // What each axis draws beyond the plot, its arrow and its caption (empty
    // when nothing), for the guide-line marks to keep clear of.
    TQVRect XAxisEndRect, YAxisEndRect;
    std::vector<TQVRect> *Touched = nullptr;
};
