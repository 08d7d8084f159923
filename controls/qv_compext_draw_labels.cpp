// The marks beside the axes and the guide lines. Their texts are asked for
// once per drawing, before anything is drawn, so that the plot can leave
// room for the widest of them whatever the machine's fonts make of them.
#include "controls/qv_compext_painter.h"

#include "platform/qv_numtext.h"

#include <algorithm>

namespace {

// Rounds half up, so 7 gives 4 and a mark centred on an edge gets room for its larger half.
int Half(int n)
{
    return (n + 1) / 2;
}

// Height of the tallest label with text; 0 when none has any.
int Tallest(const std::vector<TQVChartPainter::TLabel> &labels)
{
    int h = 0;
    for (const TQVChartPainter::TLabel &l : labels)
        if (!l.Text.isEmpty())
            h = std::max(h, l.Size.Height);
    return h;
}

// The first label with text, counted from the end when last is set; null when all are empty.
const TQVChartPainter::TLabel *FirstShown(const std::vector<TQVChartPainter::TLabel> &labels, bool last)
{
    for (size_t k = 0; k < labels.size(); ++k) {
        const TQVChartPainter::TLabel &l = labels[last ? labels.size() - 1 - k : k];
        if (!l.Text.isEmpty())
            return &l;
    }
    return nullptr;
}

// The room a label needs beyond each edge of the plot.
struct TRoom {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;

    // Each edge keeps the largest need any label asked for.
    void Grow(int left, int top, int right, int bottom)
    {
        Left = std::max(Left, left);
        Top = std::max(Top, top);
        Right = std::max(Right, right);
        Bottom = std::max(Bottom, bottom);
    }
};

} // namespace

// Measured with the canvas's current font, so the mark's FontFrom must come first; an empty text
// is not measured.
TQVChartPainter::TLabel TQVChartPainter::Label(QString text)
{
    TLabel l;
    if (!text.isEmpty())
        l.Size = Cv.TextExtent(text);
    l.Text = std::move(text);
    return l;
}

// Fills the label lists with one entry per grid value, grid index and guide line, empty where no
// mark shows, so each list stays aligned by index with what the drawing steps walk. Each text
// starts as a default, which the chart's request event may replace; the event is raised only for
// shown marks whose position lies in view.
void TQVChartPainter::PrepareLabels()
{
    const TQVSCCoordStyle &cs = S.CoordStyle();
    const TQVVisibleRange &v = S.Visible();
    YValues.clear();
    YLabels.clear();
    XIndices.clear();
    XLabels.clear();
    HorGuideLabels.clear();
    VerGuideLabels.clear();

    const TQVSCHorGridStyle &hg = cs.HorGridStyle();
    if (hg.ShowGridMark() || hg.GridLineStyle().Visible())
        YValues = HorGridValues(v, hg.GridResMode(), hg.GridRes(), S.Zoomed());
    FontFrom(hg.GridMarkFont());
    for (double value : YValues) {
        int y = 0;
        QString text;
        if (hg.ShowGridMark() && ValueToPixelY(v, C, value, y)) {
            // The default mark is the value with one decimal, in the local number format.
            text = qv::FormatFixedLocal(value, 1);
            QVSafeCall(S.OnRequestHorGridMark, S.FSender, static_cast<float>(value), text);
        }
        YLabels.push_back(Label(text));
    }

    const TQVSCVerGridStyle &vg = cs.VerGridStyle();
    if (vg.ShowGridMark() || vg.GridLineStyle().Visible())
        XIndices = VerGridIndices(v, vg.GridResMode(), vg.GridRes(), S.Zoomed(), S.CurvePoints());
    FontFrom(vg.GridMarkFont());
    for (int i : XIndices) {
        int x = 0;
        QString text;
        if (vg.ShowGridMark() && PointIndexToPixelX(v, i, C, x)) {
            text = QString::number(i);
            QVSafeCall(S.OnRequestVerGridMark, S.FSender, i, text);
        }
        XLabels.push_back(Label(text));
    }

    const TQVSCGuideLines &gl = S.GuideLines();
    FontFrom(gl.HorGuideLineMarkFont());
    for (int i = 0; i < gl.HorGuideLineCount(); ++i) {
        const TQVSCHorGuideLine &g = *gl.HorGuideLines(i);
        int y = 0;
        QString text;
        if (gl.ShowHorGuideLineMark && g.LineStyle().Visible() && ValueToPixelY(v, C, g.Value, y)) {
            text = qv::FormatFixedLocal(g.Value, 1);
            QVSafeCall(S.OnRequestHorGuideLineMark, S.FSender, i, static_cast<float>(g.Value), text);
        }
        HorGuideLabels.push_back(Label(text));
    }
    FontFrom(gl.VerGuideLineMarkFont());
    // Skipped when the chart has no points, as VerGuideLines skips them.
    for (int i = 0; i < gl.VerGuideLineCount() && S.CurvePoints() > 0; ++i) {
        const TQVSCVerGuideLine &g = *gl.VerGuideLines(i);
        int x = 0;
        QString text;
        if (gl.ShowVerGuideLineMark && g.LineStyle().Visible() && PointIndexToPixelX(v, g.PointIndex, C, x)) {
            text = QString::number(g.PointIndex);
            QVSafeCall(S.OnRequestVerGuideLineMark, S.FSender, i, g.PointIndex, text);
        }
        VerGuideLabels.push_back(Label(text));
    }

    // An axis gets a caption only when its mark is shown and its text is set; the caption is
    // measured in the axis font.
    auto caption = [this](const TQVSCCoordAxisStyle &a) {
        if (!a.ShowAxisMark() || a.AxisMarkStr().isEmpty())
            return TLabel();
        FontFrom(a.AxisMarkFont());
        return Label(a.AxisMarkStr());
    };
    XCaption = caption(cs.XAxisStyle());
    YCaption = caption(cs.YAxisStyle());
}

// Shrinks the plot C so every prepared mark fits within room. For each edge it takes the largest
// distance any mark reaches past it. An edge only moves inward, and only as far as room requires.
void TQVChartPainter::FitPlotToLabels(const TQVRect &room)
{
    const TQVSCCoordStyle &cs = S.CoordStyle();
    const int gapX = MmX(cs.HorGridStyle().GridMarkSpace(), 1);
    const int gapY = MmY(cs.VerGridStyle().GridMarkSpace(), 1);
    // Marks centred on the bottom edge (the lowest value mark, the X caption)
    // and on the top edge (the highest value mark) keep clear of the marks
    // below and above the plot.
    const int valueHeight = Tallest(YLabels);
    // The X marks sit below the plot by at least half the tallest value mark or caption, both of
    // which are centred on the bottom edge. A gap of 4, value marks 15 high and a caption 13 high
    // give Half(15) = 8.
    XMarkGap = std::max(gapY, Half(std::max(valueHeight, XCaption.Size.Height)));
    VerGuideMarkGap = std::max(gapY, Half(valueHeight));

    TRoom need;
    for (const TLabel &l : YLabels)
        if (!l.Text.isEmpty())
            need.Grow(gapX + l.Size.Width, Half(l.Size.Height), 0, Half(l.Size.Height));
    for (const TLabel &l : XLabels)
        if (!l.Text.isEmpty())
            need.Grow(0, 0, 0, XMarkGap + l.Size.Height);
    // The first and last X marks are centred on the plot's left and right ends, so half their
    // widths must fit beyond them.
    if (const TLabel *first = FirstShown(XLabels, false))
        need.Grow(Half(first->Size.Width), 0, 0, 0);
    if (const TLabel *last = FirstShown(XLabels, true))
        need.Grow(0, 0, Half(last->Size.Width), 0);
    for (const TLabel &l : HorGuideLabels)
        if (!l.Text.isEmpty())
            need.Grow(0, Half(l.Size.Height), gapX + l.Size.Width, Half(l.Size.Height));
    for (const TLabel &l : VerGuideLabels)
        if (!l.Text.isEmpty())
            need.Grow(Half(l.Size.Width), VerGuideMarkGap + l.Size.Height, Half(l.Size.Width), 0);
    if (!XCaption.Text.isEmpty()) {
        const TQVLineStyle &ls = cs.XAxisStyle().AxisLineStyle();
        const bool arrow = ls.Visible() && cs.XAxisStyle().ShowAxisArrow();
        // These are the same offsets XAxis and YAxis use to place the captions.
        const int offset = arrow ? MmX(6 * ls.Width() + 4) : MmX(4);
        need.Grow(0, Half(XCaption.Size.Height), offset + XCaption.Size.Width, Half(XCaption.Size.Height));
    }
    if (!YCaption.Text.isEmpty()) {
        const TQVLineStyle &ls = cs.YAxisStyle().AxisLineStyle();
        const bool arrow = ls.Visible() && cs.YAxisStyle().ShowAxisArrow();
        const int offset = arrow ? MmY(6 * ls.Width() + 4) : MmY(4);
        need.Grow(Half(YCaption.Size.Width), offset + YCaption.Size.Height, Half(YCaption.Size.Width), 0);
    }
    // With room.Left 0, C.Left 30 and value marks 40 wide plus a gap of 5, the need is 45, so
    // C.Left moves to 45; a C.Left of 50 would stay.
    C.Left = std::max(C.Left, room.Left + need.Left);
    C.Top = std::max(C.Top, room.Top + need.Top);
    C.Right = std::min(C.Right, room.Right - need.Right);
    C.Bottom = std::min(C.Bottom, room.Bottom - need.Bottom);
}
