// Geometry and drawing routines of qvu_common.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "frame/qvu_common.h"

int MMToPixels(int pixelsPerInch, int minimum, float millimetres)
{
    // Example: 96 ppi and 10 mm give 10 / 25.4 = 0.3937 in, which is 37.8 px and rounds to 38. The
    // minimum then raises small results, so 0 mm still yields minimum.
    float inches = millimetres / 25.4f;
    int px = static_cast<int>(std::nearbyint(pixelsPerInch * static_cast<double>(inches)));
    return std::max(minimum, px);
}

bool IsRectNotEmpty(const TRect &r) { return r.Width() >= 1 && r.Height() >= 1; }

TRect NormalizeRect(const TRect &r)
{
    return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
            std::max(r.Top, r.Bottom)};
}

bool IsPointInRect(QPoint p, const TRect &r, bool inclusive)
{
    // An empty or inverted rectangle contains no point. With inclusive, a point on Right or Bottom
    // also counts, even though those edges are exclusive for the rectangle's size.
    if (!IsRectNotEmpty(r))
        return false;
    if (inclusive)
        return r.Left <= p.x() && p.x() <= r.Right && r.Top <= p.y() && p.y() <= r.Bottom;
    return r.Left < p.x() && p.x() < r.Right && r.Top < p.y() && p.y() < r.Bottom;
}

bool IsPointInOffsetRect(QPoint p, const TRect &r, int dx, int dy, bool inclusive)
{
    return IsPointInRect(p, {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}, inclusive);
}

bool RectsOverlap(const TRect &r1, const TRect &r2, bool flag)
{
    TRect a = NormalizeRect(r1);
    TRect b = NormalizeRect(r2);
    if (!IsRectNotEmpty(a) || !IsRectNotEmpty(b))
        return false;
    const int need = flag ? 0 : 1;   // overlap of more than `need` pixels
    // Per axis, overlap is the sum of both lengths minus the extent of their union. Without flag,
    // [0,10) and [9,20) give 21 - 20 = 1 pixel and are refused, while [8,20) gives 2 and is
    // accepted. Disjoint spans give zero or negative overlap. The union extent is formed in 64
    // bits.
    auto axis = [need](int l1, int r1e, int l2, int r2e) {
        long long unionExtent = static_cast<long long>(std::max(r1e, r2e)) - std::min(l1, l2);
        long long sum = static_cast<long long>(r1e - l1) + (r2e - l2);
        return unionExtent < sum - need;
    };
    return axis(a.Left, a.Right, b.Left, b.Right) && axis(a.Top, a.Bottom, b.Top, b.Bottom);
}

void DrawLine(QPainter &canvas, int x1, int y1, int x2, int y2) { canvas.drawLine(x1, y1, x2, y2); }
void DrawHorLine(QPainter &canvas, int x1, int x2, int y) { canvas.drawLine(x1, y, x2, y); }
void DrawVerLine(QPainter &canvas, int x, int y1, int y2) { canvas.drawLine(x, y1, x, y2); }

void DrawTextCentered(QPainter &canvas, const QString &text, const TRect &r)
{
    QFontMetrics fm = canvas.fontMetrics();
    int tw = fm.horizontalAdvance(text);
    int th = fm.height();
    int x = r.Left + (r.Width() - tw) / 2;
    int y = r.Top + (r.Height() - th) / 2;
    // The box is exactly the text's advance by the font height, centred in r, and its offsets may
    // be negative. TextDontClip lets longer text spill out of r instead of being cut.
    canvas.drawText(QRect(x, y, tw, th), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

bool FitPictureRect(const TRect &srcRect, int margin, const TRect &destRect, TRect &fitted)
{
    int w = destRect.Width() - 2 * margin;
    int h = destRect.Height() - 2 * margin;
    int sw = srcRect.Width();
    int sh = srcRect.Height();
    if (w < 1 || h < 1 || sw < 1 || sh < 1)
        return false;
    int nw = w;
    // The picture is fitted to the width first, then to the height if it is too tall. A 200x100
    // destination with margin 10 and a 400x100 source gives 180x45 at (10, 27).
    int nh = static_cast<int>(std::nearbyint(static_cast<double>(w) / sw * sh));
    if (nh > h) {
        nw = static_cast<int>(std::nearbyint(static_cast<double>(h) / sh * sw));
        nh = h;
    }
    int x = (destRect.Width() - nw) / 2;
    int y = (destRect.Height() - nh) / 2;
    fitted = {x, y, x + nw, y + nh};
    return true;
}

void DrawPictureFit(QPainter &dest, const QImage &src, const TRect &srcRect, int margin, TRect &destRect)
{
    TRect fitted;
    if (!FitPictureRect(srcRect, margin, destRect, fitted))
        return;
    destRect = fitted;
    // save and restore keep the smoothing hint from staying set on the caller's painter.
    dest.save();
    dest.setRenderHint(QPainter::SmoothPixmapTransform, true);
    dest.drawImage(fitted.ToQRect(), src, srcRect.ToQRect());
    dest.restore();
}
