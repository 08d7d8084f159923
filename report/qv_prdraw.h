#pragma once
// Drawing helpers of the report components on a painter: one pixel per
// point, without antialiasing, rectangles with exclusive right and bottom.
#include "frame/qvu_common.h"

#include <QColor>
#include <QFont>
#include <QPainter>

namespace qv {

class TPdfCanvas;

// A TColor of a report item; system colours (negative) are black.
QColor PRColor(int32_t color);

// The outline of the pixels inside r.
void PRFrameRect(QPainter &p, const TRect &r, const QColor &color, Qt::PenStyle style);
void PRFillRect(QPainter &p, const TRect &r, const QColor &color);

// The preview's helper grid over r: lines every half centimetre, alternately
// dotted and solid, centimetre numbers along the top and left edges, and the
// control's name at (nameX, nameY) from r's top-left.
void PRPaintGrid(QPainter &p, const TRect &r, const QString &name, int nameX, int nameY);

// The screen font of a report text: the first of the families the machine
// has, size round(fontSize x 0.75) points at 96 pixels per inch.
QFont PRScreenFont(const QStringList &families, float fontSize, bool bold, bool italic, bool underline);

// Draws text character by character from x at top, each character where the
// PDF metrics of the measuring canvas (its font and text state already set)
// place it; x ends after the last character.
void PRDrawTextRun(QPainter &p, TPdfCanvas &measure, const QString &text, double &x, int top);

} // namespace qv
