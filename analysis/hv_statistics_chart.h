#pragma once
// The statistics' view of the chart: its curves back in °C and its user
// guide lines. The chart's model objects only; no window needed.
#include <QVector>

#include "analysis/hv_statistics.h"

class TQVCurves;
class TQVSCGuideLines;

// One entry per chart curve. A visible curve's values are its first
// realPoints[i] points (all of them when the list has no entry for it),
// turned back from display values to °C; hidden curves carry no values.
QVector<TStatCurve> StatCurvesFromChart(const TQVCurves &curves, const QVector<int> &realPoints, int32_t tempUnit);
// The same into out, reusing its buffers: a refresh of the same curves
// allocates nothing.
void StatCurvesFromChart(const TQVCurves &curves, const QVector<int> &realPoints, int32_t tempUnit,
                         QVector<TStatCurve> &out);
// The curves the statistics judge for a shown set, one entry per chart
// curve with its visibility: a measured curve (the chart's curve at a
// channel's position, with that channel's number) holds the channel's
// samples over the set's valid range, however much of it the X axis shows;
// any other curve its own points on the chart as above. Reuses out's buffers.
void StatCurvesOf(const TAnalysisSet &set, const TQVCurves &curves, const QVector<int> &realPoints,
                  int32_t tempUnit, QVector<TStatCurve> &out);
// Point indexes of the vertical guide lines with the user's tag, list order.
QVector<int> UserVerGuideLinePoints(const TQVSCGuideLines &lines);
