#pragma once
// The chart curves of a loaded curve set, built without a chart: one curve
// per channel of the valid range, or the measured and predicted curves of a
// prediction, with how long the chart is, each curve's own points and which
// channels are hidden. The analysis window loads them into its chart as
// display values padded to the chart's length; the statistics take them as
// they are, in °C.
#include <QVector>

#include <cstdint>

#include "analysis/hv_analysisset.h"
#include "analysis/hv_profileprediction_calc.h"
#include "analysis/hv_statistics.h"

class TQVCurves;

// The chart's X axis: its points and its last drawn point (1-based).
struct TChartSpan {
    int Points = 2;
    int DrawTo = 2;
    bool operator==(const TChartSpan &) const = default;
};
// By the set's axis settings: the valid range, or XLen points of which the
// valid range is drawn. A point count the chart refuses (0 or less) keeps
// chartPoints, as the chart keeps its own.
TChartSpan AxisSpan(const TAnalysisSet &set, int chartPoints = 2);

// One curve as built: its °C values are Data.Values[First .. First + Count - 1],
// shared with the set or the prediction, not copied.
struct TChartCurve {
    TCurveData Data;
    int First = 0;
    int Count = 0;
    bool Visible = true;
    bool OwnEnd = false;   // drawn to its own last point, not the chart's
    const float *Values() const { return Data.Values.constData() + First; }
};

struct TChartCurves {
    TChartSpan Span;
    QVector<TChartCurve> Curves;
};

// One curve per channel in file order: the samples of the valid range, the
// process's colour, solid, lineWidth mm.
TChartCurves ChannelCurves(const TAnalysisSet &set, const TChartSpan &span, float lineWidth);
// A prediction: every channel's measured curve, then every predicted one
// (negative tags, twice as wide), each drawn to its own end; the chart as
// long as the longest. lineWidthBar is the line-width bar's position.
TChartCurves PredictionCurves(const TAnalysisSet &set, const QVector<TPredictionCurve> &curves, int lineWidthBar);
// Curves handed over whole (TCurveData), optionally drawn to their own ends.
QVector<TChartCurve> ChartCurvesOf(const QVector<TCurveData> &curves, bool ownEnd);

// Hides every curve (measured and predicted) of the given channel numbers.
void HideChannels(QVector<TChartCurve> &curves, const QVector<int> &channels);
// Shows or hides every chart curve of a channel; true when one matched.
bool SetChannelVisible(TQVCurves &chart, int channelNo, bool visible);

// Appends the curves to a chart's curve list, the chart being `points` long:
// line style, tag and visibility, display values (tempUnit) of each curve's
// own points within the chart and zeros after them, filled on several
// threads. realPoints gets each curve's own points within the chart.
void AddChartCurves(TQVCurves &chart, int points, const QVector<TChartCurve> &curves, int32_t tempUnit,
                    QVector<int> &realPoints);

// The curves as the statistics judge them: each visible curve's own points
// in °C, a channel's over the whole valid range whatever the axis shows;
// hidden curves carry no values.
QVector<TStatCurve> StatCurvesOf(const TChartCurves &curves);
