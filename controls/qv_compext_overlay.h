#pragma once
// What the chart's mouse interaction keeps between events: the drag under
// way and the marks drawn over the kept chart image.
#include "controls/qv_compext_geometry.h"

#include <QString>

#include <vector>

enum TQVSCDragState { edsNone, edsZoom, edsPan, edsCurvePoint, edsGuideLine };

struct TQVSCMouseState {
    TQVSCDragState DragState = edsNone;
    bool LeftDown = false;   // a left press on the chart awaits its release (click)
    int ZoomStartIndex = 0, ZoomEndIndex = 0;
    double ZoomStartValue = 0, ZoomEndValue = 0;
    int ZoomStartX = 0, ZoomStartY = 0;   // pixel of the press, inside the area
    int PanStartIndex = 0, PanIndex = 0;
    double PanStartValue = 0, PanValue = 0;
    int PanDeltaIndex = 0;
    double PanDeltaValue = 0;
    int DragLineKind = 0;   // 1 horizontal, 2 vertical
    int DragLineIndex = -1;
};

// One traced curve: its value's pixel row and the text beside the area.
struct TQVTraceMark {
    int Curve = 0;
    int Y = 0;
    TColor Color = 0;
    QString Text;
};

// Drawn over the chart image at every paint of the control; a fresh drawing
// of the chart clears it.
struct TQVChartOverlay {
    bool Trace = false;
    int TraceX = 0;
    std::vector<TQVTraceMark> Marks;   // traced curves whose value lies in view
    QString PointText;                 // above the area at TraceX; empty: none
    bool ZoomBox = false;
    TQVRect ZoomRect;                  // corners of the drag, ordered
    bool Hint = false;
    int HintX = 0, HintY = 0;          // pixel of the point and the mouse row
    QString HintText;

    bool Empty() const { return !Trace && !ZoomBox && !Hint; }
};
