/*
 * Implements the column gauge widget. Setters check each value against the current range and
 * ignore it when it is rejected; otherwise they store it and repaint. paintEvent hands the look, a
 * QFont built from the mark font and the window colour to PaintColumnGauge.
 */
#include "controls/ui/qv_compext_gauge.h"

#include "platform/qv_screenfonts.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

TQVColumnGauge::TQVColumnGauge(QWidget *parent) : QWidget(parent)
{
    FTextMarkFont.OnChange = [this](TQVPersistent *) { update(); };
    resize(18, 106);
}

TQVColumnGauge::~TQVColumnGauge()
{
    FTextMarkFont.OnChange = nullptr;
}

void TQVColumnGauge::SetBevelWidth(int v)
{
    // At the default size of 18 by 106, a bevel of 6 is refused because 18 is not below 18, while
    // 5 is accepted.
    if (v < 0 || 3 * v >= width() || 3 * v >= height())
        return;
    Store(L.BevelWidth, v);
}

void TQVColumnGauge::SetMaxValue(int v)
{
    if (v <= L.MinValue || v == L.MaxValue)
        return;
    L.MaxValue = v;
    // A value left above the new top would draw the column past its cell.
    L.Value = std::min(L.Value, v);
    update();
}

void TQVColumnGauge::SetMinValue(int v)
{
    if (v >= L.MaxValue || v == L.MinValue)
        return;
    L.MinValue = v;
    // Raising the minimum lifts Value up to it, keeping Value within the range.
    L.Value = std::max(L.Value, v);
    update();
}

void TQVColumnGauge::SetValue(int v)
{
    if (v < L.MinValue || v > L.MaxValue)
        return;
    Store(L.Value, v);
}

void TQVColumnGauge::SetMarkValue(int v)
{
    if (v <= L.MinValue || v >= L.MaxValue)
        return;
    StoreMark(L.MarkValue, v);
}

void TQVColumnGauge::SetScaleResolution(int v)
{
    // The range is computed in long long, so a range such as INT_MIN to INT_MAX does not overflow.
    if (v <= 0 || static_cast<long long>(v) > static_cast<long long>(L.MaxValue) - L.MinValue)
        return;
    Store(L.ScaleResolution, v);
}

QFont TQVColumnGauge::MarkQFont() const
{
    qv::NoteScreenFamilies({FTextMarkFont.Name()});
    QFont f(FTextMarkFont.Name());
    // A font size of zero or less falls back to 7 points.
    f.setPointSize(FTextMarkFont.Size() > 0 ? FTextMarkFont.Size() : 7);
    unsigned s = FTextMarkFont.Style();
    f.setBold(s & fsBold);
    f.setItalic(s & fsItalic);
    f.setUnderline(s & fsUnderline);
    f.setStrikeOut(s & fsStrikeOut);
    return f;
}

void TQVColumnGauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor back = palette().color(QPalette::Window);
    PaintColumnGauge(p, L, MarkQFont(), FTextMarkFont.Color(), TRect::FromQRect(rect()),
                     RGBToColor(back.red(), back.green(), back.blue()));
}
