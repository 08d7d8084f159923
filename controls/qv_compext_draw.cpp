// DrawChart: the whole chart on any canvas, every size in millimetres
// converted with the target's resolution.
#include "controls/qv_compext_painter.h"
#include "controls/qv_compext_curvedraw.h"

#include <cmath>

namespace {

// Maps the chart's pen style to the canvas's; any style not listed here draws solid.
qv::TCanvasPenStyle ToCanvasPenStyle(TQVPenStyle s)
{
    switch (s) {
    case psDash: return qv::TCanvasPenStyle::Dash;
    case psDot: return qv::TCanvasPenStyle::Dot;
    case psDashDot: return qv::TCanvasPenStyle::DashDot;
    case psDashDotDot: return qv::TCanvasPenStyle::DashDotDot;
    case psClear: return qv::TCanvasPenStyle::Clear;
    default: return qv::TCanvasPenStyle::Solid;
    }
}

} // namespace

// Colour of lines and text under the painter's Mode. Mode 1 turns it grey, mode 2 gives 0 and mode
// 3 gives 0xFFFFFF whatever the input, and any other mode keeps it. MapBack gives modes 2 and 3
// the opposite value, so lines differ from the background.
TColor TQVChartPainter::MapLine(TColor c) const
{
    switch (Mode) {
    case 1: return ColorToGray(c);
    case 2: return 0;
    case 3: return 0xFFFFFF;
    default: return c;
    }
}

// Background colour under Mode, the counterpart of MapLine: mode 2 fills with 0xFFFFFF and mode 3
// with 0, where MapLine draws with the other value.
TColor TQVChartPainter::MapBack(TColor c) const
{
    switch (Mode) {
    case 1: return ColorToGray(c);
    case 2: return 0xFFFFFF;
    case 3: return 0;
    default: return c;
    }
}

void TQVChartPainter::PenFrom(const TQVLineStyle &style, int dpi)
{
    // The width in millimetres becomes pixels with the resolution across the line. Horizontal
    // lines pass DpiY and vertical ones DpiX, since their thickness runs that way.
    Cv.SetPen({MapLine(style.Color()), MMToPixels(dpi, 1, style.Width()), ToCanvasPenStyle(style.Style())});
}

void TQVChartPainter::FontFrom(const TQVFont &font)
{
    // A size of 0 or less falls back to 9 pt.
    int pt = font.Size() > 0 ? font.Size() : 9;
    qv::TCanvasFont f;
    f.Name = font.Name();
    // A point is 1/72 inch, so 9 pt at 96 dpi gives 9 * 96 / 72 = 12 pixels; the result is at
    // least 1 pixel, so any size still shows.
    f.PixelSize = std::max(1, static_cast<int>(std::lround(pt * DpiY / 72.0)));
    f.Bold = font.Style() & fsBold;
    f.Italic = font.Style() & fsItalic;
    f.Underline = font.Style() & fsUnderline;
    f.StrikeOut = font.Style() & fsStrikeOut;
    f.Color = MapLine(font.Color());
    Cv.SetFont(f);
}

// Draws the text at x, y only when its box, widened by MarkSpacing on the left and right, overlaps
// no mark already drawn in the group. Otherwise the mark is dropped, so crowded marks thin out and
// earlier ones win. Only the unwidened box is kept, so side-by-side marks keep a gap of about
// MarkSpacing.
void TQVChartPainter::Mark(int x, int y, const QString &text, const qv::TCanvasTextSize &size)
{
    TQVRect r{x, y, x + size.Width, y + size.Height};
    TQVRect spaced{r.Left - MarkSpacing, r.Top, r.Right + MarkSpacing, r.Bottom};
    for (const TQVRect &m : Marks)
        if (RectsOverlap(spaced, m))
            return;
    Cv.TextOut(x, y, text, false);
    Marks.push_back(r);
}

// Starts a group of marks that must not overlap each other. The spacing is the width of a space in
// the current font, so the group's FontFrom has to come first.
void TQVChartPainter::BeginMarkGroup()
{
    Marks.clear();
    MarkSpacing = Cv.TextExtent(QStringLiteral(" ")).Width;
}

// Draws the border inside r and shrinks r by its width, so the background and plot computed from r
// afterwards stay inside it.
void TQVChartPainter::Border(TQVRect &r)
{
    int b = MmX(S.BorderWidth(), 1);
    auto shrink = [&r](int n) {
        r.Left += n;
        r.Top += n;
        r.Right -= n;
        r.Bottom -= n;
    };
    switch (S.BorderStyle()) {
    case ebsNone:
        return;
    case ebsSingle:
        Cv.SetPen({S.BorderColor(), 1, qv::TCanvasPenStyle::Solid});
        // Draws b nested one-pixel frames, each one pixel inside the last.
        for (int i = 0; i < b; ++i) {
            Cv.FrameRect(r);
            shrink(1);
        }
        return;
    case ebsBevelIn:
    case ebsBevelOut: {
        // A sunken border puts the shadow colour on the top and left edges and the highlight on
        // the bottom and right; a raised one swaps them.
        bool in = S.BorderStyle() == ebsBevelIn;
        TColor topLeft = in ? clBtnShadow : clBtnHighlight;
        TColor bottomRight = in ? clBtnHighlight : clBtnShadow;
        // Stops early once r is used up, so a border wider than the area does not draw inverted
        // lines.
        for (int i = 0; i < b && !r.IsEmpty(); ++i) {
            Cv.SetPen({topLeft, 1, qv::TCanvasPenStyle::Solid});
            // Right and Bottom lie just outside the rectangle, hence the -1 on the far edges.
            Cv.Line(r.Left, r.Top, r.Right - 1, r.Top);
            Cv.Line(r.Left, r.Top, r.Left, r.Bottom - 1);
            Cv.SetPen({bottomRight, 1, qv::TCanvasPenStyle::Solid});
            Cv.Line(r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
            Cv.Line(r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
            shrink(1);
        }
        return;
    }
    }
}

// Draws the title centred on the given width, above or below the plot, and moves the plot's edge
// (c) and the marks' room edge past it so neither overlaps it. Nothing changes when there is no
// title or it is hidden.
void TQVChartPainter::Title(const TQVRect &r, int width, TQVRect &c, TQVRect &room)
{
    if (S.Title().isEmpty() || S.ShowTitleOn() == etsHide)
        return;
    FontFrom(S.TitleFont());
    qv::TCanvasTextSize ts = Cv.TextExtent(S.Title());
    int x = r.Left + (width - ts.Width) / 2;
    int space = MmY(static_cast<float>(S.TitleSpace()));
    const TQVSCCoordStyle &cs = S.CoordStyle();
    if (S.ShowTitleOn() == etsShowOnTop) {
        Cv.TextOut(x, r.Top + space, S.Title(), true);
        // The plot starts below the title by the title space, the title's height and the
        // coordinate space above the plot. Room keeps marks off the title only: a top of 10, space
        // 4 and height 16 put room.Top at 30.
        c.Top = r.Top + MmY(cs.SpaceTop()) + ts.Height + space;
        room.Top = r.Top + space + ts.Height;
    } else {
        Cv.TextOut(x, r.Bottom - ts.Height - space, S.Title(), true);
        c.Bottom = r.Bottom - MmY(cs.SpaceBottom()) - ts.Height - space;
        room.Bottom = r.Bottom - ts.Height - space;
    }
}

// Draws grid lines across the plot at YValues, each with its mark at the same index of YLabels;
// PrepareLabels builds both lists. A value outside the view is skipped. Each mark sits
// right-aligned a gap left of the plot, centred on its line.
void TQVChartPainter::HorGrid()
{
    const TQVSCHorGridStyle &g = S.CoordStyle().HorGridStyle();
    if (!g.ShowGridMark() && !g.GridLineStyle().Visible())
        return;
    PenFrom(g.GridLineStyle(), DpiY);
    FontFrom(g.GridMarkFont());
    BeginMarkGroup();
    int gap = MmX(g.GridMarkSpace(), 1);
    for (size_t k = 0; k < YValues.size(); ++k) {
        int y = 0;
        if (!ValueToPixelY(S.Visible(), C, YValues[k], y))
            continue;
        if (g.GridLineStyle().Visible())
            HLine(C.Left, C.Right, y);
        const TLabel &l = YLabels[k];
        if (!l.Text.isEmpty())
            Mark(C.Left - gap - l.Size.Width, y - l.Size.Height / 2, l.Text, l.Size);
    }
}

// Draws grid lines down the plot at XIndices. The marks of XLabels sit centred under them,
// XMarkGap below the plot, the gap FitPlotToLabels chose.
void TQVChartPainter::VerGrid()
{
    const TQVSCVerGridStyle &g = S.CoordStyle().VerGridStyle();
    Marks.clear();
    if (!g.ShowGridMark() && !g.GridLineStyle().Visible())
        return;
    PenFrom(g.GridLineStyle(), DpiX);
    FontFrom(g.GridMarkFont());
    BeginMarkGroup();
    for (size_t k = 0; k < XIndices.size(); ++k) {
        int x = 0;
        if (!PointIndexToPixelX(S.Visible(), XIndices[k], C, x))
            continue;
        if (g.GridLineStyle().Visible())
            VLine(x, C.Top, C.Bottom);
        const TLabel &l = XLabels[k];
        if (!l.Text.isEmpty())
            Mark(x - l.Size.Width / 2, C.Bottom + XMarkGap, l.Text, l.Size);
    }
}

// Draws the X axis on the plot's bottom edge, with an optional arrow and caption. XAxisEndRect
// keeps the area the arrow and caption take, so HorGuideLines can move its marks off it; it is
// reset first so a hidden axis leaves it empty.
void TQVChartPainter::XAxis()
{
    Marks.clear();
    XAxisEndRect = {};
    const TQVSCCoordAxisStyle &a = S.CoordStyle().XAxisStyle();
    const TQVLineStyle &ls = a.AxisLineStyle();
    float w = ls.Width();
    bool arrow = ls.Visible() && a.ShowAxisArrow();
    if (ls.Visible()) {
        PenFrom(ls, DpiY);
        if (!a.ShowAxisArrow()) {
            HLine(C.Left, C.Right, C.Bottom);
        } else {
            HLine(C.Left, C.Right + MmX(2), C.Bottom);
            qv::TCanvasPen pen = Cv.Pen();
            Cv.SetBrush({pen.Color, qv::TCanvasBrushStyle::Solid});
            // A one-pixel outline, so the pen's width does not enlarge the filled triangle.
            Cv.SetPen({pen.Color, 1, pen.Style});
            // Sizes scale with the line width w in millimetres: the shaft runs 2 mm past the plot,
            // the tip 6w + 2 mm, and the half-height is w. For example, w = 0.5 puts the tip 5 mm
            // out and makes the triangle 1 mm tall.
            qv::TCanvasPoint tri[3] = {{C.Right + MmX(6 * w + 2), C.Bottom},
                                       {C.Right + MmX(2), C.Bottom - MmY(w)},
                                       {C.Right + MmX(2), C.Bottom + MmY(w)}};
            Cv.Polygon(tri, 3);
            XAxisEndRect = {C.Right, C.Bottom - MmY(w), tri[0].X + 1, C.Bottom + MmY(w) + 1};
        }
    }
    if (XCaption.Text.isEmpty())
        return;
    FontFrom(a.AxisMarkFont());
    const qv::TCanvasTextSize &ts = XCaption.Size;
    // The caption starts 2 mm beyond the arrow's tip, or 4 mm past the plot without an arrow;
    // FitPlotToLabels reserves room with the same sums.
    int x = C.Right + (arrow ? MmX(6 * w + 4) : MmX(4));
    int y = C.Bottom - ts.Height / 2;
    Cv.TextOut(x, y, XCaption.Text, false);
    XAxisEndRect = Union(XAxisEndRect, {x, y, x + ts.Width, y + ts.Height});
}

// Draws the Y axis on the plot's left edge, pointing up, with the same layout as XAxis turned;
// VerGuideLines reads YAxisEndRect.
void TQVChartPainter::YAxis()
{
    YAxisEndRect = {};
    const TQVSCCoordAxisStyle &a = S.CoordStyle().YAxisStyle();
    const TQVLineStyle &ls = a.AxisLineStyle();
    float w = ls.Width();
    bool arrow = ls.Visible() && a.ShowAxisArrow();
    if (ls.Visible()) {
        PenFrom(ls, DpiX);
        if (!a.ShowAxisArrow()) {
            VLine(C.Left, C.Bottom, C.Top);
        } else {
            VLine(C.Left, C.Bottom, C.Top - MmY(2));
            qv::TCanvasPen pen = Cv.Pen();
            Cv.SetBrush({pen.Color, qv::TCanvasBrushStyle::Solid});
            Cv.SetPen({pen.Color, 1, pen.Style});
            qv::TCanvasPoint tri[3] = {{C.Left, C.Top - MmY(6 * w + 2)},
                                       {C.Left - MmX(w), C.Top - MmY(2)},
                                       {C.Left + MmX(w), C.Top - MmY(2)}};
            Cv.Polygon(tri, 3);
            YAxisEndRect = {C.Left - MmX(w), tri[0].Y, C.Left + MmX(w) + 1, C.Top};
        }
    }
    if (YCaption.Text.isEmpty())
        return;
    FontFrom(a.AxisMarkFont());
    const qv::TCanvasTextSize &ts = YCaption.Size;
    int x = C.Left - ts.Width / 2;
    // The caption sits 2 mm above the arrow's tip, centred on the axis.
    int y = C.Top - (arrow ? MmY(6 * w + 4) : MmY(4)) - ts.Height;
    Cv.TextOut(x, y, YCaption.Text, false);
    YAxisEndRect = Union(YAxisEndRect, {x, y, x + ts.Width, y + ts.Height});
}

void TQVChartPainter::ZeroLine()
{
    const TQVLineStyle &ls = S.CoordStyle().ZeroLineStyle();
    int y = 0;
    // Drawn only when 0 lies in the visible value range.
    if (!ls.Visible() || !ValueToPixelY(S.Visible(), C, 0, y))
        return;
    PenFrom(ls, DpiY);
    HLine(C.Left, C.Right, y);
}

// Builds one plot for each curve with a visible line and at least two points to draw, and hands
// them all to DrawCurvePlots in one call, with each pen at its plot's index. Nothing is drawn when
// the value range is unusable, the point range or plot is empty, or there are no curves.
void TQVChartPainter::CurveLines()
{
    const TQVVisibleRange &v = S.Visible();
    TQVCurves &curves = S.Curves();
    if (!ValueRangeUsable(v) || v.XTo <= v.XFrom || C.IsEmpty() || curves.Count() == 0)
        return;
    std::vector<int> pixelX;
    TQVSCCurveHighlightStyle hl = S.CoordStyle().CurveHighlightStyle();
    std::vector<TQVCurvePlot> plots;
    std::vector<qv::TCanvasPen> pens;
    for (int i = 0; i < curves.Count(); ++i) {
        const TQVCurve &c = *curves.Items(i);
        if (!c.LineStyle().Visible())
            continue;
        int s = c.DrawFromFollowsChart() ? S.DrawCurveFrom() : c.DrawFrom();
        int e = c.DrawToFollowsChart() ? S.DrawCurveTo() : c.DrawTo();
        TQVCurvePlot p;
        p.Curve = &c;
        p.View = v;
        p.Coord = C;
        // DrawFrom and DrawTo are 1-based, hence the -1. The span is the narrowest of the view,
        // the curve's own limits, the chart's point count and the curve's points: view 0 .. 999,
        // DrawTo 500, 800 chart points and 600 curve points give To = 499.
        p.From = std::max({v.XFrom, s - 1, 0});
        p.To = std::min({v.XTo, e - 1, S.CurvePoints() - 1, c.PointCount() - 1});
        if (p.To - p.From <= 0)
            continue;
        qv::TCanvasPen pen{MapLine(c.LineStyle().Color()), MMToPixels(DpiX, 1, c.LineStyle().Width()),
                           ToCanvasPenStyle(c.LineStyle().Style())};
        // A selected curve with the bold-line highlight draws 2.5 times as wide, so 2 pixels
        // become 5.
        if (c.Selected() && hl == eqvchBoldLine)
            pen.Width = static_cast<int>(std::nearbyint(pen.Width * 2.5));
        p.DrawCurveRes = S.DrawCurveRes();
        p.PenWidth = pen.Width;
        p.SolidPen = pen.Style == qv::TCanvasPenStyle::Solid;
        p.PointMarks = c.Selected() && hl == eqvchBoldDot;
        p.MarkExtent = pen.Width + 1;
        p.ReduceDense = S.ReduceDenseCurves;
        // All plots share one list of pixel columns, filled once by the first plot that does not
        // trace by columns; the pointer stays valid while pixelX lives in this function.
        p.PixelX = &pixelX;
        if (pixelX.empty() && !TracesByColumns(p))
            pixelX = VisiblePixelX(v, C);
        plots.push_back(p);
        pens.push_back(pen);
    }
    DrawCurvePlots(Cv, plots, pens);
}

// Draws the whole chart inside r between Save and Restore, so the canvas's pen, brush and font
// come back as they were.
void TQVChartPainter::Draw(TQVRect r, bool drawBorder, bool drawBackground, bool paintSelf)
{
    const int width = r.Width();
    Cv.Save();
    Cv.SetBrush({Cv.Brush().Color, qv::TCanvasBrushStyle::Solid});
    if (drawBorder)
        Border(r);
    const TQVSCCoordStyle &cs = S.CoordStyle();
    if (drawBackground) {
        TColor back = MapBack(cs.Color());
        Cv.SetBrush({back, qv::TCanvasBrushStyle::Solid});
        Cv.SetPen({back, 1, qv::TCanvasPenStyle::Solid});
        Cv.FillRect(r);
    }
    // The plot rectangle C is r less the coordinate spaces; the title and then the marks' needs
    // only shrink it further.
    C = {r.Left + MmX(cs.SpaceLeft()), r.Top + MmY(cs.SpaceTop()), r.Right - MmX(cs.SpaceRight()),
         r.Bottom - MmY(cs.SpaceBottom())};
    TQVRect room = r;   // where the marks may go
    Title(r, width, C, room);
    if (!C.IsEmpty()) {
        // The range is adjusted before the labels are asked for, since their values and positions
        // follow the visible range.
        if (S.AutoAdjustCoordField() && !S.Zoomed())
            S.AutoAdjustCoord(true, 100, 0);
        PrepareLabels();
        FitPlotToLabels(room);
    }
    // Checked again because FitPlotToLabels can leave no room for the plot.
    if (!C.IsEmpty()) {
        if (paintSelf) {
            S.FLastCoordRect = C;
            QVSafeCall(S.OnBeforePaintCoord, S.FSender, Cv, true);
        }
        // The grid comes first so the axes, curves, guides and memo draw over it. XAxis and YAxis
        // come before the guide lines, which read their end rectangles.
        HorGrid();
        VerGrid();
        XAxis();
        YAxis();
        ZeroLine();
        CurveLines();
        HorGuideLines();
        VerGuideLines();
        MemoText();
        if (paintSelf)
            QVSafeCall(S.OnAfterPaintCoord, S.FSender, Cv, true);
    }
    Cv.Restore();
}

void TQVChartState::DrawChartImpl(qv::ICanvas &canvas, int dpiX, int dpiY, const TQVRect &rect,
                                  int colorMode, bool drawBorder, bool drawBackground, bool paintSelf)
{
    try {
        // A fresh painter for each drawing, so labels, marks and the plot rectangle never carry
        // over from one drawing to the next.
        TQVChartPainter(*this, canvas, dpiX, dpiY, colorMode).Draw(rect, drawBorder, drawBackground, paintSelf);
    } catch (...) {
        // Drawing never takes the program down; the picture stays partial.
    }
}
