// The mouse's marks over the kept chart image: trace, zoom box, value hint.
// Every mark also reports its rectangle, so a move repaints only the pixels
// the old and the new marks cover.
#include "controls/qv_compext_painter.h"

#include <algorithm>

namespace {

const TColor clBlue = RGBToColor(0, 0, 255);
const TColor clInfoBk = RGBToColor(255, 255, 225);   // tooltip background

} // namespace

void TQVChartPainter::Touch(int left, int top, int right, int bottom)
{
    // One pixel more on every side covers pen widths and rounding.
    if (Touched)
        Touched->push_back({left - 1, top - 1, right + 2, bottom + 2});
}

void TQVChartPainter::Arrow(qv::TCanvasPoint apex, int dx, int dy)
{
    // The small filled triangle from the apex back to a base 5 pixels wide,
    // two pixels behind it, as the three runs of pixels it covers (the
    // pixels an outlined polygon of these corners covers).
    qv::TCanvasRect runs[3];
    for (int k = 0; k < 3; ++k) {
        int along = k, half = k;   // k pixels behind the apex, 2k + 1 wide
        if (dy != 0)
            runs[k] = {apex.X - half, apex.Y + dy * along, apex.X + half + 1, apex.Y + dy * along + 1};
        else
            runs[k] = {apex.X + dx * along, apex.Y - half, apex.X + dx * along + 1, apex.Y + half + 1};
    }
    Cv.FillRects(runs, 3);
    Touch(apex.X - 2, apex.Y - 2, apex.X + 2, apex.Y + 2);
    Touch(apex.X + 2 * dx - 2, apex.Y + 2 * dy - 2, apex.X + 2 * dx + 2, apex.Y + 2 * dy + 2);
}

void TQVChartPainter::OverlayLine(int x1, int y1, int x2, int y2)
{
    // Cross lines are level or upright: one pixel wide runs, ends included.
    qv::TCanvasRect r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
    Cv.FillRect(r);
    Touch(r.Left, r.Top, r.Right - 1, r.Bottom - 1);
}

void TQVChartPainter::OverlayText(int x, int y, const QString &text, const qv::TCanvasTextSize &size,
                                  bool opaque)
{
    Cv.TextOut(x, y, text, opaque);
    Touch(x, y, x + size.Width, y + size.Height);
}

void TQVChartPainter::TraceMarks(const TQVChartOverlay &o, const TQVRect &c)
{
    const int px = o.TraceX;
    Cv.SetBrush({S.CrossLineColor, qv::TCanvasBrushStyle::Solid});
    Arrow({px, c.Top - 3}, 0, -1);
    Arrow({px, c.Bottom + 3}, 0, 1);
    if (S.ShowCrossLine)
        OverlayLine(px, c.Top, px, c.Bottom);
    for (const TQVTraceMark &m : o.Marks) {
        Cv.SetBrush({m.Color, qv::TCanvasBrushStyle::Solid});
        Arrow({c.Left - 4, m.Y}, -1, 0);
        Arrow({c.Right + 4, m.Y}, 1, 0);
        if (S.ShowCrossLine)
            OverlayLine(c.Left, m.Y, c.Right, m.Y);
        if (!S.ShowTraceValue || m.Text.isEmpty())
            continue;
        Cv.SetBrush({S.CoordStyle().Color(), qv::TCanvasBrushStyle::Solid});
        FontFrom(S.CoordStyle().YAxisStyle().AxisMarkFont());
        qv::TCanvasFont f = Cv.Font();
        f.Color = m.Color;
        Cv.SetFont(f);
        qv::TCanvasTextSize ts = Cv.TextExtent(m.Text);
        OverlayText(c.Right + 14, m.Y - ts.Height / 2, m.Text, ts, true);
    }
    if (o.PointText.isEmpty())
        return;
    FontFrom(S.CoordStyle().XAxisStyle().AxisMarkFont());
    qv::TCanvasTextSize ts = Cv.TextExtent(o.PointText);
    OverlayText(px - ts.Width / 2, c.Top - 7 - ts.Height, o.PointText, ts, false);
}

void TQVChartPainter::HintBox(const TQVChartOverlay &o)
{
    FontFrom(S.MouseCursorValueFont());
    qv::TCanvasTextSize ts = Cv.TextExtent(o.HintText);
    TQVRect box{o.HintX + 6, o.HintY - ts.Height - 9, o.HintX + 6 + ts.Width + 6, o.HintY - 5};
    Cv.SetBrush({clInfoBk, qv::TCanvasBrushStyle::Solid});
    Cv.FillRect(box);
    Cv.SetPen({0, 1, qv::TCanvasPenStyle::Solid});
    Cv.FrameRect(box);
    Touch(box.Left, box.Top, box.Right, box.Bottom);
    Cv.TextOut(box.Left + 3, box.Top + 2, o.HintText, false);
}

void TQVChartPainter::Overlay(const TQVChartOverlay &o, const TQVRect &c, std::vector<TQVRect> *touched)
{
    Touched = touched;
    Cv.Save();
    if (o.Trace)
        TraceMarks(o, c);
    if (o.ZoomBox) {
        const TQVRect &z = o.ZoomRect;
        Cv.SetPen({clBlue, 1, qv::TCanvasPenStyle::Dot});
        Cv.SetBrush({clBlue, qv::TCanvasBrushStyle::Clear});
        Cv.FrameRect({z.Left, z.Top, z.Right + 1, z.Bottom + 1});
        // Only the outline changes pixels.
        Touch(z.Left, z.Top, z.Right, z.Top);
        Touch(z.Left, z.Bottom, z.Right, z.Bottom);
        Touch(z.Left, z.Top, z.Left, z.Bottom);
        Touch(z.Right, z.Top, z.Right, z.Bottom);
    }
    if (o.Hint)
        HintBox(o);
    Cv.Restore();
    Touched = nullptr;
}
