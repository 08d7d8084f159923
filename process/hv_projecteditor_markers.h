#pragma once
// Sensor-marker geometry of the editor's process picture: which marker a
// press picks and where a drag puts it, as fractions of the picture; and
// where the picture chooser opens.
#include <QPoint>
#include <QString>
#include <QVector>

#include "frame/hv_common_marker.h"
#include "frame/qvu_common.h"

namespace pe {

// Margin around the picture inside the picture control, and the slack
// around the picture within which a press may pick a marker.
inline constexpr int kPictureMargin = 8;

// The markers of the checked kind's channels, in channel order.
QVector<TSensorParam> SensorParamsOf(const TProjectDef &def, int32_t kind);

// Index of the first marker whose box holds the point (borders included),
// -1 when none or when the picture rectangle has no width or height.
int HitMarker(const TRect &pictureRect, QPoint p, const QVector<TSensorParam> &markers);

struct TMarkerPos {
    float x = 0;
    float y = 0;
};
// The point clamped into the picture, as fractions of it; false (nothing to
// store) for a picture rectangle without width or height.
bool DragPosition(const TRect &pictureRect, QPoint p, TMarkerPos &pos);

// Stores a marker position in the channel at index of the given kind; false
// when there is no such channel.
bool SetChannelPosition(TProjectDef &def, int32_t kind, int index, TMarkerPos pos);
int ChannelCountOf(const TProjectDef &def, int32_t kind);

// Where "选择图片" opens: at the current picture when its folder exists;
// otherwise in the desktop folder, or the home folder when there is no
// desktop folder, proposing the current picture's file name (none without
// a picture).
QString PictureDialogStart(const QString &graphFileName);

} // namespace pe
