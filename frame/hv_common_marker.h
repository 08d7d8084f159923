#pragma once
// Sensor markers on the process picture: a 16 x 16 pixel label box per
// channel definition, at the definition's position as picture fractions.
#include <QString>

#include <cstdint>

#include "frame/hv_common_project.h"
#include "frame/qvu_common.h"

class QImage;
class QPainter;

constexpr int kSensorMarkerSize = 16;

struct TSensorParam {
    int16_t ChannelId = 0;
    QString Label;
    TColor Color = 0;
    float X = 0;     // fraction of the picture width, 0 left
    float Y = 0;     // fraction of the picture height, 0 top

    bool operator==(const TSensorParam &) const = default;
};

TSensorParam ROChannelToSensorParam(const TROChannelDef &def);
TSensorParam LMChannelToSensorParam(const TLMChannelDef &def);
// Label "S<id>" on the board top, "B<id>" on the bottom, empty otherwise.
TSensorParam WSChannelToSensorParam(const TWSChannelDef &def);

// False for an empty picture rectangle; else the marker box around the
// position (clamped into the picture), also used to hit-test markers.
bool SensorMarkerRect(const TRect &pictureRect, TRect &markerRect, float x, float y);
// Rounded box in the channel colour, black frame, label centred in
// "Courier New" 8 pt.
void DrawSensorMarker(QPainter &canvas, const TRect &pictureRect, const TSensorParam &param);

// The empty picture area: white with a black frame.
void ClearCanvasArea(QPainter &canvas, int width, int height);
// Loads a PNG, JPEG or BMP file into bitmap; false for a missing, unreadable
// or empty picture (bitmap then untouched).
bool LoadPictureToBitmap(const QString &fileName, QImage &bitmap);
