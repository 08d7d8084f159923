#pragma once
// Pure chart geometry: value/point to pixel mapping, automatic axis bounds,
// grid positions and the clipping of curve segments at the plot edges.
#include "controls/qv_compext_styles.h"
#include "platform/qv_canvas.h"

#include <vector>

using TQVRect = qv::TCanvasRect;

// The part of the data the chart shows: point indices and values.
struct TQVVisibleRange {
    int XFrom = 0;
    int XTo = 1;
    float YMin = 0;
    float YMax = 100;
};

// Pixel results are computed in double and kept within this bound before
// they become integers, so far-off points never overflow.
constexpr double QVPixelLimit = 1.0e8;
int ClampToPixel(double p);

// Left + trunc((index - XFrom) / (XTo - XFrom) * width); 0 for an empty range.
double PointIndexToPixelXF(const TQVVisibleRange &v, double index, const TQVRect &r);
// Bottom - trunc((value - YMin) / (YMax - YMin) * height); valid only when
// the value range is positive and finite.
double ValueToPixelYF(const TQVVisibleRange &v, const TQVRect &r, double value);
bool ValueRangeUsable(const TQVVisibleRange &v);

// True when the index lies in the visible range; x is set in any case.
bool PointIndexToPixelX(const TQVVisibleRange &v, int index, const TQVRect &r, int &x);
// True when the value lies in the visible range; y is set when the range is usable.
bool ValueToPixelY(const TQVVisibleRange &v, const TQVRect &r, double value, int &y);
bool PixelXToPointIndex(const TQVVisibleRange &v, int x, const TQVRect &r, int &index);
bool PixelYToValue(const TQVVisibleRange &v, int y, const TQVRect &r, double &value);

// Axis bounds around a value: one unit of its leading digit below / above.
double AutoLower(double x);
double AutoUpper(double x);
// The axis range for the data range [min, max]; false when both are 0.
bool AutoAdjustBounds(float max, float min, double &coordMax, double &coordMin);

// Grids with more lines than this are not drawn (they would fill the plot).
constexpr long long QVMaxGridLines = 100000;
std::vector<double> HorGridValues(const TQVVisibleRange &v, TQVSCGridResMode mode, float gridRes,
                                  bool zoomed);
std::vector<int> VerGridIndices(const TQVVisibleRange &v, TQVSCGridResMode mode, int gridRes,
                                bool zoomed, int curvePoints);

// One drawn stretch of a curve segment, with the point marks at its ends.
struct TQVSegment {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool Mark1 = false, Mark2 = false;
};

// The segment from point (x1, value a) to (x2, value b) clipped to the rows
// top .. bottom; y1 and y2 are ValueToPixelYF of a and b. False when nothing
// of it shows (also for values that are not finite).
bool ClipCurveSegment(const TQVVisibleRange &v, int top, int bottom, int x1, double y1, double a,
                      int x2, double y2, double b, TQVSegment &out);
