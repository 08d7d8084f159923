/*
 * Paints a column gauge with QPainter from a TQVColumnGaugeLook. PaintColumnGauge fills the
 * background and works inward through the outer bevel, the bevel width and the inner bevel. It
 * then fills the cell and draws the value column, the mark line and the scale, in that order.
 * TGaugeAxes turns positions along and across the gauge into pixel rectangles, so the same helpers
 * serve both orientations. The public geometry functions are shared with the painting, and
 * GaugeCellRect repeats its bevel shrinking.
 */
#include "controls/qv_compext_gaugepaint.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const TColor clGray = RGBToColor(128, 128, 128);

QColor Q(TColor c)
{
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// Empty or inverted rectangles are skipped, so callers can pass bands that shrank to nothing
// without checking them.
void Fill(QPainter &p, const TRect &r, TColor c)
{
    if (r.Width() > 0 && r.Height() > 0)
        p.fillRect(r.ToQRect(), Q(c));
}

void Shrink(TRect &r, int n)
{
    r.Left += n;
    r.Top += n;
    r.Right -= n;
    r.Bottom -= n;
}

// One-pixel 3-D frame inside r; r shrinks by it.
void Frame3D(QPainter &p, TRect &r, TColor topLeft, TColor bottomRight)
{
    if (r.Width() < 1 || r.Height() < 1)
        return;
    Fill(p, {r.Left, r.Top, r.Right, r.Top + 1}, topLeft);
    Fill(p, {r.Left, r.Top, r.Left + 1, r.Bottom}, topLeft);
    // The bottom and right lines are drawn last, so the top-right and bottom-left corner pixels
    // take bottomRight's colour.
    Fill(p, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
    Fill(p, {r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
    Shrink(r, 1);
}

// Every cut other than bvNone takes one pixel, bvSpace without drawing; GaugeCellRect relies on
// this to find the same cell.
void Bevel(QPainter &p, TRect &r, TBevelCut cut)
{
    switch (cut) {
    case bvLowered: Frame3D(p, r, clBtnShadow, clBtnHighlight); break;
    case bvRaised: Frame3D(p, r, clBtnHighlight, clBtnShadow); break;
    case bvSpace: Shrink(r, 1); break;
    case bvNone: break;
    }
}

// The gauge's own axes: "along" runs from the cell's start (left, or bottom
// when vertical) over its length, "across" over its thickness from the left
// or top side.
struct TGaugeAxes {
    TRect Cell;
    bool Vertical;
    int Length() const { return Vertical ? Cell.Height() : Cell.Width(); }
    int Thickness() const { return Vertical ? Cell.Width() : Cell.Height(); }
    // The band of pixels [from, to) along and [a, b) across.
    TRect Band(int from, int to, int a, int b) const
    {
        // Vertical gauges count along from the bottom upward: with Cell.Bottom 100, Band(0, 10, a,
        // b) covers rows 90 .. 99.
        if (Vertical)
            return {Cell.Left + a, Cell.Bottom - to, Cell.Left + b, Cell.Bottom - from};
        return {Cell.Left + from, Cell.Top + a, Cell.Left + to, Cell.Top + b};
    }
};

void PaintColumn(QPainter &p, const TGaugeAxes &ax, const TQVColumnGaugeLook &look, int len)
{
    const int t = ax.Thickness();
    if (look.Gradient) {
        // One line per pixel with brightness (i + 1) / len, darkest at the start and full colour
        // at the tip: for len 4 the factors are 0.25, 0.5, 0.75 and 1.
        for (int i = 0; i < len; ++i)
            Fill(p, ax.Band(i, i + 1, 0, t), ScaleBrightness(look.ColumnColor, (i + 1.0) / len));
        return;
    }
    Fill(p, ax.Band(0, len, 0, t), look.ColumnColor);
    // Shaded sides give the column a rounded look: light at the left or
    // top, dark at the right or bottom.
    Fill(p, ax.Band(0, len, 0, 1), ScaleBrightness(look.ColumnColor, 1.4));
    // Painted after the light side, so on a column one pixel thick the dark shade wins.
    Fill(p, ax.Band(0, len, t - 1, t), ScaleBrightness(look.ColumnColor, 0.65));
    // The inner pair needs at least four pixels of thickness to sit between the outer sides.
    if (len > 1 && t > 3) {
        Fill(p, ax.Band(0, len, 1, 2), ScaleBrightness(look.ColumnColor, 1.2));
        Fill(p, ax.Band(0, len, t - 2, t - 1), ScaleBrightness(look.ColumnColor, 0.85));
    }
}

void PaintMarkLine(QPainter &p, const TGaugeAxes &ax, const TQVColumnGaugeLook &look)
{
    const int len = ax.Length(), t = ax.Thickness();
    // The mark must lie strictly inside the value range, and the cell must be longer than five
    // pixels.
    if (!look.ShowMarkValueLine || look.MarkValue <= look.MinValue || look.MarkValue >= look.MaxValue ||
        len <= 5)
        return;
    int pos = GaugeColumnLength(len, look.MarkValue, look.MinValue, look.MaxValue);
    // The line covers pos - 1 .. pos + 1, so positions where it would reach past either end of the
    // cell are skipped.
    if (pos <= 1 || pos >= len - 1)
        return;
    Fill(p, ax.Band(pos - 1, pos + 2, 0, t), look.MarkValueLineColor);
    if (look.MarkValueLineStyle == mlsFlat)
        return;
    TColor light = ScaleBrightness(look.MarkValueLineColor, 1.5);
    TColor dark = ScaleBrightness(look.MarkValueLineColor, 0.5);
    if (look.MarkValueLineStyle == mlsBevelOut)
        std::swap(light, dark);
    // A fresh band is needed because Frame3D shrinks the one it gets; its one-pixel frame leaves
    // the middle line in the flat colour.
    TRect band = ax.Band(pos - 1, pos + 2, 0, t);
    Frame3D(p, band, light, dark);
}

struct TTickSpan {
    int Stop;    // a tick from the left or top side ends here
    int Start;   // a tick to the right or bottom side starts here
};

// Stop is num/den of the thickness from the left or top, Start the same distance from the other
// side, both by integer division: t = 45 with 2/9 gives 10 and 35.
TTickSpan Span(int t, int num, int den)
{
    return {t * num / den, t * (den - num) / den};
}

void PaintTicks(QPainter &p, const TGaugeAxes &ax, const TQVColumnGaugeLook &look,
                const std::vector<int> &ticks, TTickSpan span)
{
    const int t = ax.Thickness();
    for (int pos : ticks) {
        // smLeftorTop and smTwoSide draw from the left or top side; smRightorBottom and smTwoSide
        // draw from the other side.
        if (look.ScaleMarkStyle != smRightorBottom)
            Fill(p, ax.Band(pos, pos + 1, 0, span.Stop), clGray);
        if (look.ScaleMarkStyle != smLeftorTop)
            Fill(p, ax.Band(pos, pos + 1, span.Start, t), clGray);
    }
}

void PaintTickTexts(QPainter &p, const TGaugeAxes &ax, const TQVColumnGaugeLook &look, TTickSpan zone,
                    const QFont &font, TColor color)
{
    p.setFont(font);
    QFontMetrics fm(font);
    // Labels go in the gap between the main ticks' Stop and Start, and are dropped when that gap
    // is less than the font height plus 2.
    if (zone.Start - zone.Stop < fm.height() + 2)
        return;
    // long long so that the range and its product with the tick number cannot overflow int.
    long long range = static_cast<long long>(look.MaxValue) - look.MinValue;
    std::vector<int> ticks = GaugeMainTicks(ax.Length(), look.ScaleResolution);
    for (size_t k = 0; k < ticks.size(); ++k) {
        long long i = static_cast<long long>(k) + 1;
        // Tick k shows MinValue + (k + 1) * range / ScaleResolution, truncated: 0 .. 100 at
        // resolution 10 gives 10, 20 ... 90.
        QString text = QString::number(look.MinValue + i * range / look.ScaleResolution);
        TRect at = ax.Band(ticks[k], ticks[k] + 1, zone.Stop, zone.Start);
        int w = fm.horizontalAdvance(text), h = fm.height();
        int cx = (at.Left + at.Right) / 2, cy = (at.Top + at.Bottom) / 2;
        QRect box(cx - w / 2, cy - h / 2, w, h);
        if (!look.TextMarkBGTransparent)
            p.fillRect(box, Q(look.CellColor));
        p.setPen(Q(color));
        p.drawText(box, Qt::AlignCenter, text);
    }
}

void PaintScale(QPainter &p, const TGaugeAxes &ax, const TQVColumnGaugeLook &look, const QFont &font,
                TColor textColor)
{
    // A resolution of 1 or less gives no ticks and no labels.
    if (look.ScaleResolution <= 1)
        return;
    const int t = ax.Thickness();
    // With text marks the ticks are shorter, leaving the middle of the thickness for the labels;
    // sub ticks are always shorter than main ticks.
    TTickSpan mainSpan = look.TextMark ? Span(t, 2, 9) : Span(t, 2, 5);
    TTickSpan subSpan = look.TextMark ? Span(t, 2, 11) : Span(t, 2, 7);
    if (look.ShowScaleMark)
        PaintTicks(p, ax, look, GaugeMainTicks(ax.Length(), look.ScaleResolution), mainSpan);
    if (look.ShowSubScaleMark)
        PaintTicks(p, ax, look, GaugeSubTicks(ax.Length(), look.ScaleResolution), subSpan);
    if (look.TextMark && look.ShowScaleMark)
        PaintTickTexts(p, ax, look, mainSpan, font, textColor);
}

} // namespace

TColor ScaleBrightness(TColor c, double factor)
{
    // Hue and saturation stay and the value is clamped to 0 .. 255: a value of 200 times 1.4 gives
    // 255.
    QColor hsv = Q(c).toHsv();
    int v = static_cast<int>(std::min(255.0, std::max(0.0, hsv.value() * factor)));
    QColor out = QColor::fromHsv(hsv.hsvHue(), hsv.hsvSaturation(), v).toRgb();
    return RGBToColor(out.red(), out.green(), out.blue());
}

int GaugeColumnLength(int cellLength, long long value, long long minValue, long long maxValue)
{
    long long range = maxValue - minValue;
    if (cellLength <= 0 || range <= 0)
        return 0;
    // Computed in double so the product cannot overflow. 200 pixels with value 37 in 0 .. 100
    // gives trunc(74) = 74; values outside the range clamp to 0 or to the whole length.
    double len = std::trunc(static_cast<double>(cellLength) * static_cast<double>(value - minValue) /
                            static_cast<double>(range));
    return static_cast<int>(std::clamp(len, 0.0, static_cast<double>(cellLength)));
}

std::vector<int> GaugeMainTicks(int cellLength, int resolution)
{
    std::vector<int> ticks;
    // Length 200 at resolution 10 gives 20, 40 ... 180; resolutions below 2 give no ticks.
    for (long long i = 1; i < resolution && cellLength > 0; ++i)
        ticks.push_back(static_cast<int>(i * cellLength / resolution));
    return ticks;
}

std::vector<int> GaugeSubTicks(int cellLength, int resolution)
{
    std::vector<int> ticks;
    // The odd halves of each step: 10, 30 ... 190 for length 200 at resolution 10, which is one
    // tick more than the main ticks.
    for (long long i = 0; i < resolution && cellLength > 0; ++i)
        ticks.push_back(static_cast<int>((2 * i + 1) * cellLength / (2LL * resolution)));
    return ticks;
}

TRect GaugeCellRect(const TQVColumnGaugeLook &look, const TRect &client)
{
    TRect r = client;
    // Must match Bevel: each cut other than bvNone takes one pixel.
    auto bevel = [&r](TBevelCut cut) {
        if (cut != bvNone)
            Shrink(r, 1);
    };
    bevel(look.BevelOuter);
    Shrink(r, look.BevelWidth);
    bevel(look.BevelInner);
    return r;
}

void PaintColumnGauge(QPainter &p, const TQVColumnGaugeLook &look, const QFont &textMarkFont,
                      TColor textMarkColor, const TRect &client, TColor background)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    TRect r = client;
    Fill(p, r, background);
    Bevel(p, r, look.BevelOuter);
    Shrink(r, look.BevelWidth);
    Bevel(p, r, look.BevelInner);
    // Bevels wider than the client can leave no cell; then only the background and the bevels are
    // drawn.
    if (r.Width() > 0 && r.Height() > 0) {
        Fill(p, r, look.CellColor);
        TGaugeAxes ax{r, look.Orientation == pbCGVertical};
        int len = GaugeColumnLength(ax.Length(), look.Value, look.MinValue, look.MaxValue);
        if (len > 0)
            PaintColumn(p, ax, look, len);
        PaintMarkLine(p, ax, look);
        PaintScale(p, ax, look, textMarkFont, textMarkColor);
    }
    p.restore();
}
