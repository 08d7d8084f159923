// Guide lines with their marks, and the caption memo.
#include "controls/qv_compext_painter.h"

#include <cmath>

// Draws horizontal guide lines at their values, either across the whole plot or from StartIndex to
// EndIndex. Each line's mark comes from HorGuideLabels and sits right of the plot at the
// value-mark gap. Hidden lines and lines outside the value view are skipped together with their
// marks.
void TQVChartPainter::HorGuideLines()
{
    Marks.clear();
    const TQVSCGuideLines &gl = S.GuideLines();
    if (gl.HorGuideLineCount() == 0)
        return;
    const TQVVisibleRange &v = S.Visible();
    FontFrom(gl.HorGuideLineMarkFont());
    BeginMarkGroup();
    int gap = MmX(S.CoordStyle().HorGridStyle().GridMarkSpace(), 1);
    for (int i = 0; i < gl.HorGuideLineCount(); ++i) {
        const TQVSCHorGuideLine &g = *gl.HorGuideLines(i);
        int y = 0;
        if (!g.LineStyle().Visible() || !ValueToPixelY(v, C, g.Value, y))
            continue;
        PenFrom(g.LineStyle(), DpiY);
        if (g.FullLength()) {
            HLine(C.Left, C.Right, y);
        } else if ((g.StartIndex >= v.XFrom && g.StartIndex <= v.XTo) ||
                   (g.EndIndex >= v.XFrom && g.EndIndex <= v.XTo) ||
                   (g.StartIndex <= v.XFrom && g.EndIndex >= v.XTo)) {
            int x1 = 0, x2 = 0;
            PointIndexToPixelX(v, g.StartIndex, C, x1);
            PointIndexToPixelX(v, g.EndIndex, C, x2);
            // The ends are clamped to the plot, and nothing shows when the clamped span is empty.
            x1 = std::max(x1, C.Left);
            x2 = std::min(x2, C.Right);
            if (x1 < x2)
                HLine(x1, x2, y);
        }
        // A line added by a paint event since the marks were asked for has none.
        const TLabel l = i < static_cast<int>(HorGuideLabels.size()) ? HorGuideLabels[i] : TLabel();
        if (l.Text.isEmpty())
            continue;
        int top = y - l.Size.Height / 2;
        // A line on the X axis keeps its mark above the axis arrow and caption.
        const int left = C.Right + gap;
        // A mark whose spaced box meets the axis arrow or caption moves up to end at the top of
        // XAxisEndRect, which XAxis filled earlier in Draw.
        if (RectsOverlap({left - MarkSpacing, top, left + l.Size.Width + MarkSpacing, top + l.Size.Height},
                         XAxisEndRect))
            top = XAxisEndRect.Top - l.Size.Height;
        Mark(left, top, l.Text, l.Size);
    }
}

// Draws vertical guide lines at their point indices, full height or from ValueFrom to ValueTo,
// with marks from VerGuideLabels centred above the plot. Nothing is drawn when the chart has no
// points, matching PrepareLabels so the labels stay aligned.
void TQVChartPainter::VerGuideLines()
{
    Marks.clear();
    const TQVSCGuideLines &gl = S.GuideLines();
    if (gl.VerGuideLineCount() == 0 || S.CurvePoints() <= 0)
        return;
    const TQVVisibleRange &v = S.Visible();
    FontFrom(gl.VerGuideLineMarkFont());
    BeginMarkGroup();
    const int gap = VerGuideMarkGap;
    for (int i = 0; i < gl.VerGuideLineCount(); ++i) {
        const TQVSCVerGuideLine &g = *gl.VerGuideLines(i);
        int x = 0;
        if (!g.LineStyle().Visible() || !PointIndexToPixelX(v, g.PointIndex, C, x))
            continue;
        PenFrom(g.LineStyle(), DpiX);
        auto inView = [&v](double value) { return value >= v.YMin && value <= v.YMax; };
        if (g.FullLength()) {
            VLine(x, C.Top, C.Bottom);
        } else if (inView(g.ValueFrom) || inView(g.ValueTo) ||
                   (g.ValueFrom <= v.YMin && g.ValueTo >= v.YMax)) {
            int y1 = 0, y2 = 0;
            ValueToPixelY(v, C, g.ValueFrom, y1);
            ValueToPixelY(v, C, g.ValueTo, y2);
            // Pixel y grows downward, so ValueFrom below ValueTo gives y1 below y2. Both are
            // clamped to the plot, and only a non-empty span is drawn.
            y1 = std::min(y1, C.Bottom);
            y2 = std::max(y2, C.Top);
            if (y2 < y1)
                VLine(x, y2, y1);
        }
        const TLabel l = i < static_cast<int>(VerGuideLabels.size()) ? VerGuideLabels[i] : TLabel();
        if (l.Text.isEmpty())
            continue;
        int left = x - l.Size.Width / 2;
        const int top = C.Top - l.Size.Height - gap;
        // A line on the Y axis keeps its mark right of the axis arrow and caption.
        if (RectsOverlap({left - MarkSpacing, top, left + l.Size.Width + MarkSpacing, top + l.Size.Height},
                         YAxisEndRect))
            left = YAxisEndRect.Right + MarkSpacing;
        Mark(left, top, l.Text, l.Size);
    }
    Marks.clear();
}

// Draws the memo's lines inside the plot, inset by BorderSpacing, one row per line. The pitch is
// the font's height times RowSpacing, and HorAlignment and VerAlignment place the rows. An empty
// line keeps its row but draws nothing.
void TQVChartPainter::MemoText()
{
    const TQVStaticCurveMemo &m = S.Memo();
    if (!m.Visible() || m.Lines().isEmpty())
        return;
    int b = MmX(m.BorderSpacing());
    TQVRect a{C.Left + b, C.Top + b, C.Right - b, C.Bottom - b};
    if (a.IsEmpty())
        return;
    FontFrom(m.Font());
    int h = Cv.TextExtent(QStringLiteral("X")).Height;
    int count = static_cast<int>(m.Lines().size());
    // A height of 14 pixels and RowSpacing 1.5 give a pitch of 21, and four lines a block of 84.
    double pitch = h * static_cast<double>(m.RowSpacing());
    int block = static_cast<int>(std::nearbyint(count * pitch));
    for (int i = 0; i < count; ++i) {
        const QString &line = m.Lines().at(i);
        if (line.isEmpty())
            continue;
        int tw = Cv.TextExtent(line).Width;
        int left = a.Left;
        if (m.HorAlignment() == tmhaCenter)
            left = a.Left + (a.Width() - tw) / 2;
        else if (m.HorAlignment() == tmhaRight)
            left = a.Right - tw;
        int top = a.Top + static_cast<int>(std::nearbyint(i * pitch));
        if (m.VerAlignment() == tmvaCenter)
            top = a.Top + (a.Height() - block) / 2 + static_cast<int>(std::nearbyint(i * pitch));
        else if (m.VerAlignment() == tmvaBottom)
            top = a.Bottom - static_cast<int>(std::nearbyint((count - i) * pitch));
        // The text is clipped to the line's own box.
        Cv.TextRect({left, top, left + tw, top + h}, left, top, line);
    }
}
