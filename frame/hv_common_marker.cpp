/*
 * Turns channel definitions into sensor markers and paints them onto a picture with QPainter. The
 * three conversion functions share CommonParam and differ only in their label. SensorMarkerRect
 * maps relative coordinates in 0..1 to a square around a point of the picture, and
 * DrawSensorMarker paints that square with its label.
 */
#include "frame/hv_common_marker.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/qv_readfile.h"
#include "platform/qv_screenfonts.h"

namespace {

QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// A GDI-style outline: the frame covers the pixels Left..Right-1.
QRectF OutlineRect(const TRect &r)
{
    // The half-pixel shift puts a one-pixel pen on pixel centres: {0, 0, 10, 10} becomes (0.5,
    // 0.5, 9, 9), stroking columns 0 to 9.
    return QRectF(r.Left + 0.5, r.Top + 0.5, r.Width() - 1, r.Height() - 1);
}

template <class TDef>
TSensorParam CommonParam(const TDef &def)
{
    TSensorParam p;
    p.ChannelId = static_cast<int16_t>(def.ID);
    p.Color = static_cast<TColor>(def.Color);
    p.X = def.POSX;
    p.Y = def.POSY;
    return p;
}

} // namespace

TSensorParam ROChannelToSensorParam(const TROChannelDef &def)
{
    TSensorParam p = CommonParam(def);
    p.Label = QString::number(def.ID);
    return p;
}

TSensorParam LMChannelToSensorParam(const TLMChannelDef &def)
{
    TSensorParam p = CommonParam(def);
    p.Label = QString::number(def.ID);
    return p;
}

TSensorParam WSChannelToSensorParam(const TWSChannelDef &def)
{
    TSensorParam p = CommonParam(def);
    // A POSZ other than 0 or 1 leaves the label as TSensorParam's default.
    if (def.POSZ == 0)
        p.Label = QStringLiteral("S%1").arg(def.ID);
    else if (def.POSZ == 1)
        p.Label = QStringLiteral("B%1").arg(def.ID);
    return p;
}

bool SensorMarkerRect(const TRect &pictureRect, TRect &markerRect, float x, float y)
{
    if (!IsRectNotEmpty(pictureRect))
        return false;
    // NaN clamps to 0 as well.
    double cx = std::isnan(x) ? 0.0 : std::clamp(static_cast<double>(x), 0.0, 1.0);
    double cy = std::isnan(y) ? 0.0 : std::clamp(static_cast<double>(y), 0.0, 1.0);
    // The centre is rounded from the relative position: a picture with Left 10 and Width 200 at x
    // 0.25 gives centreX 60.
    int centreX = pictureRect.Left + static_cast<int>(std::nearbyint(pictureRect.Width() * cx));
    int centreY = pictureRect.Top + static_cast<int>(std::nearbyint(pictureRect.Height() * cy));
    const int half = kSensorMarkerSize / 2;
    // The square's side is 2 * (kSensorMarkerSize / 2), one less than the size when that is odd.
    markerRect = {centreX - half, centreY - half, centreX + half, centreY + half};
    return true;
}

void DrawSensorMarker(QPainter &canvas, const TRect &pictureRect, const TSensorParam &param)
{
    TRect r;
    if (!SensorMarkerRect(pictureRect, r, param.X, param.Y))
        return;
    // Save and restore keep the font, brush, pen and hint changes from leaking into the caller's
    // painter.
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    qv::NoteScreenFamilies({QStringLiteral("Courier New")});
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(8);
    canvas.setFont(font);
    canvas.setBrush(ToQColor(param.Color));
    // Width 0 is Qt's cosmetic pen, one pixel wide at any scale.
    canvas.setPen(QPen(Qt::black, 0));
    canvas.drawRoundedRect(OutlineRect(r), 1, 1);
    DrawTextCentered(canvas, param.Label, r);
    canvas.restore();
}

void ClearCanvasArea(QPainter &canvas, int width, int height)
{
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setBrush(Qt::white);
    canvas.drawRect(OutlineRect({0, 0, width, height}));
    canvas.restore();
}

bool LoadPictureToBitmap(const QString &fileName, QImage &bitmap)
{
    QImage picture;
    if (!qv::ReadPictureFile(fileName, picture))
        return false;
    // On a failed read, bitmap is left untouched.
    bitmap = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}
