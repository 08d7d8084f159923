#pragma once
// The chart's mouse rules without the widget: inside tests, zoom and pan
// ranges, and picking curves and guide lines under the mouse.
#include "controls/qv_compext_curves.h"
#include "controls/qv_compext_geometry.h"
#include "controls/qv_compext_guides.h"

#include <vector>

// A vertical or horizontal guide line is picked within this many pixels.
constexpr int QVGuideLinePickTolerance = 4;

// Inside the coordinate area, its borders (Right and Bottom too) included.
bool IsInCoordArea(const TQVRect &c, int x, int y);
// The point moved to the nearest place inside the coordinate area.
void ClampToCoordArea(const TQVRect &c, int &x, int &y);

// The view of a zoom from one point to another; false unless both the
// point range and the value range are strictly positive.
bool ZoomView(int index0, double value0, int index1, double value1, TQVVisibleRange &view);

// The view shifted against a drag of (deltaIndex, deltaValue), kept within
// point indices 0 .. curvePoints - 1 and values coordYMin .. coordYMax.
TQVVisibleRange PanView(const TQVVisibleRange &view, int deltaIndex, double deltaValue, int curvePoints,
                        double coordYMin, double coordYMax);

// The last selectable curve whose value at the point index lies within 1 %
// of the visible value range of the value; -1 when none.
int PickCurveNear(const TQVCurves &curves, int index, double value, const TQVVisibleRange &view);

// An unlocked vertical line under the mouse: at the point index, or within
// the pick tolerance in pixels (dense curves put many indices on a pixel);
// the nearest wins, list order between equals. A line that is not full
// length counts only within its value range. -1 when none.
int PickVerGuideLine(const TQVSCGuideLines &lines, const TQVVisibleRange &view, const TQVRect &c, int x,
                     int index, double value);
// An unlocked horizontal line within the pick tolerance of y, the nearest
// first; one that is not full length only within its point range.
int PickHorGuideLine(const TQVSCGuideLines &lines, const TQVVisibleRange &view, const TQVRect &c, int y,
                     int index);

// The rectangles to repaint for marks that touched these: strips of the same
// horizontal extent (the cross lines) less than gap rows apart become one,
// since one copy of a band costs less than many thin ones.
std::vector<TQVRect> CoalesceStrips(std::vector<TQVRect> rects, int gap);
