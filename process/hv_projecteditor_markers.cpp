/*
 * Maps the project's channel lists to the sensor markers on the process picture, choosing the
 * reflow, wave or laminator channels by kind 0, 1 or 2. HitMarker and DragPosition turn mouse
 * points into a marker index or a fractional position. SetChannelPosition writes that position
 * back into the channel. Any other kind gives no markers and no channels, and stores nothing.
 */
#include "process/hv_projecteditor_markers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace pe {

QVector<TSensorParam> SensorParamsOf(const TProjectDef &def, int32_t kind)
{
    QVector<TSensorParam> out;
    switch (kind) {
    case 0:
        for (const TROChannelDef &c : def.ReflowOven.Channels)
            out << ROChannelToSensorParam(c);
        break;
    case 1:
        for (const TWSChannelDef &c : def.WaveSolder.ChannelDefs)
            out << WSChannelToSensorParam(c);
        break;
    case 2:
        for (const TLMChannelDef &c : def.Laminator.Channels)
            out << LMChannelToSensorParam(c);
        break;
    default:
        break;
    }
    return out;
}

int HitMarker(const TRect &pictureRect, QPoint p, const QVector<TSensorParam> &markers)
{
    if (pictureRect.Width() <= 0 || pictureRect.Height() <= 0)
        return -1;
    // Presses up to kPictureMargin outside the picture still count, so markers at the edge stay
    // pickable; a point further out returns -1 before any box is tested.
    const TRect slack{pictureRect.Left - kPictureMargin, pictureRect.Top - kPictureMargin,
                      pictureRect.Right + kPictureMargin, pictureRect.Bottom + kPictureMargin};
    if (!IsPointInRect(p, slack, true))
        return -1;
    // The first match wins, so where boxes overlap the channel with the lower index is picked.
    for (int i = 0; i < markers.size(); ++i) {
        TRect box;
        if (SensorMarkerRect(pictureRect, box, markers[i].X, markers[i].Y) && IsPointInRect(p, box, true))
            return i;
    }
    return -1;
}

bool DragPosition(const TRect &pictureRect, QPoint p, TMarkerPos &pos)
{
    const int w = pictureRect.Right - pictureRect.Left;
    const int h = pictureRect.Bottom - pictureRect.Top;
    if (w <= 0 || h <= 0)
        return false;
    // Clamping keeps the fractions within 0..1: with Left 10, Right 110 and a press at x 150, x
    // becomes 110 and pos.x becomes 1.0.
    const int x = std::clamp(p.x(), pictureRect.Left, pictureRect.Right);
    const int y = std::clamp(p.y(), pictureRect.Top, pictureRect.Bottom);
    pos.x = static_cast<float>(static_cast<double>(x - pictureRect.Left) / w);
    pos.y = static_cast<float>(static_cast<double>(y - pictureRect.Top) / h);
    return true;
}

namespace {

// Serves all three channel container types, which need size(), indexing and POSX and POSY members.
template <class Channels>
bool SetPos(Channels &channels, int index, TMarkerPos pos)
{
    if (index < 0 || index >= channels.size())
        return false;
    channels[index].POSX = pos.x;
    channels[index].POSY = pos.y;
    return true;
}

} // namespace

bool SetChannelPosition(TProjectDef &def, int32_t kind, int index, TMarkerPos pos)
{
    switch (kind) {
    case 0:
        return SetPos(def.ReflowOven.Channels, index, pos);
    case 1:
        return SetPos(def.WaveSolder.ChannelDefs, index, pos);
    case 2:
        return SetPos(def.Laminator.Channels, index, pos);
    default:
        return false;
    }
}

int ChannelCountOf(const TProjectDef &def, int32_t kind)
{
    switch (kind) {
    case 0:
        return static_cast<int>(def.ReflowOven.Channels.size());
    case 1:
        return static_cast<int>(def.WaveSolder.ChannelDefs.size());
    case 2:
        return static_cast<int>(def.Laminator.Channels.size());
    default:
        return 0;
    }
}

QString PictureDialogStart(const QString &graphFileName)
{
    // The current path is returned unchanged when its folder exists, even if the file itself is
    // gone.
    if (!graphFileName.isEmpty() && QFileInfo(graphFileName).absoluteDir().exists())
        return graphFileName;
    QString folder;
    if (!SpecialFolderPath(CSIDL_DESKTOP, folder) || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString name = QFileInfo(graphFileName).fileName();
    // Without a current picture the dialog opens on the bare folder.
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

} // namespace pe
