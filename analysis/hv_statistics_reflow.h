#pragma once
// Reflow-oven statistics: the heating and cooling segments of a curve, the
// range texts of the column titles. The calculator itself is
// THVStatistics::CalcReflowStatistics.
#include <QString>

#include "frame/qvu_common.h"

// Point indexes of one curve; a segment exists only when End > Start.
struct TSegment {
    int Start = 0;
    int End = 0;
    bool operator==(const TSegment &) const = default;
};

// Over the curve's own points v (°C): the last point below fromLow before
// the first rise through it (point 0 when the curve starts at or above it,
// or with fromStart) to the first point at or above toHigh, else (and with
// toMax) to the first maximum after the start when it lies above the start.
bool FindHeatingSegment(const TSingles &v, bool fromStart, float fromLow, bool toMax, float toHigh, TSegment &seg);
// From the last point above fromHigh before the first fall through it (with
// fromMax, or without such a fall: the first maximum, when it lies above
// point 0) to the first point at or below toLow; to the last point with
// toEnd or when the curve ends above toLow.
bool FindCoolingSegment(const TSingles &v, bool fromMax, float fromHigh, bool toEnd, float toLow, TSegment &seg);

// "起始"/"%.1f°C" - "峰值"/"%.1f°C" and "峰值"/... - "结束"/... in the display unit.
QString HeatingRangeText(bool fromStart, float fromLow, bool toMax, float toHigh);
QString CoolingRangeText(bool fromMax, float fromHigh, bool toEnd, float toLow);
