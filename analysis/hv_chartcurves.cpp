/*
 * Turns an analysis set into chart curves and places them on the chart. AxisSpan decides how many
 * points the X axis holds and where curves stop drawing. ChannelCurves and PredictionCurves
 * describe each curve as values, colour, width, first index and count. AddChartCurves then creates
 * the chart's curve objects one at a time, fills their values in parallel, and records each
 * curve's real point count. StatCurvesOf passes the values of visible curves on to the statistics.
 * Visibility matches on the absolute tag, so a channel and its negated predicted curve always
 * switch together.
 */
#include "analysis/hv_chartcurves.h"

#include <algorithm>
#include <cstdlib>

#include "analysis/hv_statistics_parallel.h"
#include "controls/qv_compext_curves.h"

namespace {

// Display values from °C into a new curve, which first gets chartPoints
// points: only the values are written, the rest stays 0. Safe on several
// threads for different curves.
void FillCurve(TQVCurve *curve, const float *values, int count, int chartPoints, int32_t tempUnit)
{
    // The Fahrenheit branch converts each value, while the Celsius branch only widens it to
    // double.
    if (tempUnit == 1)
        curve->FillNewValuesBy(chartPoints, count, [values](int i) { return CelsiusToDisplay(values[i], 1); });
    else
        curve->FillNewValuesBy(chartPoints, count, [values](int i) { return static_cast<double>(values[i]); });
}

} // namespace

TChartSpan AxisSpan(const TAnalysisSet &set, int chartPoints)
{
    const int n = ValidPointCount(set);
    const CurveAxisSettings &a = set.AxisSettings;
    // With XLen 600 and 450 valid points, Points is 600 and DrawTo is 450. With mode 0 and no
    // points, both take chartPoints.
    const int wanted = a.XLenMode == 1 ? a.XLen : n;
    TChartSpan span;
    span.Points = wanted > 0 ? wanted : chartPoints;
    span.DrawTo = a.XLenMode == 1 ? std::min(span.Points, n) : span.Points;
    return span;
}

TChartCurves ChannelCurves(const TAnalysisSet &set, const TChartSpan &span, float lineWidth)
{
    TChartCurves out;
    out.Span = span;
    const int first = std::max(0, set.ValidFirst);
    const int n = ValidPointCount(set);
    for (int p = 0; p < set.DevData.Channels.size(); ++p) {
        const TChannelData &channel = set.DevData.Channels[p];
        TChartCurve c;
        c.Data.ChannelId = channel.ChannelId;
        // The whole sample list is kept, and First and Count select the valid window within it.
        c.Data.Values = channel.Samples;
        // The data file numbers its channels 1..N in file order.
        c.Data.Color = ChannelColor(set.ProjectDef, p + 1);
        c.Data.LineWidth = lineWidth;
        // With ValidFirst 10, 90 valid points and 80 samples, Count is 70; a channel that is too
        // short gives 0.
        c.Count = std::max(0, std::min(n, static_cast<int>(channel.Samples.size()) - first));
        c.First = c.Count > 0 ? first : 0;
        out.Curves.append(std::move(c));
    }
    return out;
}

TChartCurves PredictionCurves(const TAnalysisSet &set, const QVector<TPredictionCurve> &curves, int lineWidthBar)
{
    TChartCurves out;
    int longest = 0;
    // Two passes: all measured curves first, then all predicted ones.
    for (const bool predicted : {false, true}) {
        const float width = CurveLineWidth(lineWidthBar, predicted);
        // Each curve with its own channel and its own values, never by
        // position: a channel whose resampling failed is not among them.
        for (const TPredictionCurve &p : curves) {
            const TExchangeData &values = predicted ? p.Predicted : p.Measured;
            TChartCurve c;
            // A negated ID marks the predicted curve of that channel.
            c.Data.ChannelId = predicted ? -p.ChannelId : p.ChannelId;
            c.Data.Values = values.Values;
            c.Data.Color = ChannelColor(set.ProjectDef, p.ChannelId);
            c.Data.LineWidth = width;
            // Count is clamped to the values actually held, while longest uses the unclamped
            // Count.
            c.Count = std::clamp(values.Count, 0, static_cast<int>(values.Values.size()));
            c.OwnEnd = true;
            longest = std::max(longest, values.Count);
            out.Curves.append(std::move(c));
        }
    }
    // The axis spans the longest curve, and drawing runs to that same point.
    out.Span = {longest, longest};
    return out;
}

QVector<TChartCurve> ChartCurvesOf(const QVector<TCurveData> &curves, bool ownEnd)
{
    QVector<TChartCurve> out;
    out.reserve(curves.size());
    for (const TCurveData &data : curves) {
        TChartCurve c;
        c.Data = data;
        // Each curve draws all of its values.
        c.Count = static_cast<int>(data.Values.size());
        c.OwnEnd = ownEnd;
        out.append(std::move(c));
    }
    return out;
}

void HideChannels(QVector<TChartCurve> &curves, const QVector<int> &channels)
{
    for (TChartCurve &c : curves)
        if (channels.contains(std::abs(c.Data.ChannelId)))
            c.Visible = false;
}

bool SetChannelVisible(TQVCurves &chart, int channelNo, bool visible)
{
    bool matched = false;
    for (int i = 0; i < chart.Count(); ++i) {
        TQVCurve *c = chart.Items(i);
        // Every curve of the channel is switched, not just the first; the result reports whether
        // any matched.
        if (std::abs(c->Tag()) == channelNo) {
            c->LineStyle().SetVisible(visible);
            matched = true;
        }
    }
    return matched;
}

void AddChartCurves(TQVCurves &chart, int points, const QVector<TChartCurve> &curves, int32_t tempUnit,
                    QVector<int> &realPoints)
{
    // The curve objects one by one, their values on several threads.
    QVector<TQVCurve *> added;
    added.reserve(curves.size());
    for (const TChartCurve &c : curves) {
        TQVCurve *curve = chart.AddUnsized();
        curve->LineStyle().SetStyle(static_cast<TQVPenStyle>(c.Data.PenStyle));
        curve->LineStyle().SetWidth(c.Data.LineWidth);
        curve->LineStyle().SetColor(static_cast<TColor>(c.Data.Color));
        curve->LineStyle().SetVisible(c.Visible);
        curve->SetTag(c.Data.ChannelId);
        // Such a curve stops at its own Count instead of at the chart's drawing end.
        if (c.OwnEnd) {
            curve->SetDrawToFollowsChart(false);
            curve->SetDrawTo(c.Count);
        }
        // Entries are appended, never reset, and each is capped at the chart's point count.
        realPoints.append(std::min(points, c.Count));
        added.append(curve);
    }
    // realPoints may already hold entries from earlier calls, so the new curves begin at this
    // offset.
    const int base = static_cast<int>(realPoints.size() - added.size());
    ParallelFor(static_cast<int>(added.size()), [&](int i) {
        // Each curve is given its realPoints count of values, read from its Values() pointer.
        FillCurve(added[i], curves[i].Values(), realPoints[base + i], points, tempUnit);
    });
}

QVector<TStatCurve> StatCurvesOf(const TChartCurves &curves)
{
    QVector<TStatCurve> out;
    out.reserve(curves.Curves.size());
    for (const TChartCurve &c : curves.Curves) {
        TStatCurve s;
        s.Tag = c.Data.ChannelId;
        s.Visible = c.Visible;
        // Hidden curves carry no values; a whole sample list is shared.
        if (c.Visible && c.Count > 0)
            s.Values = c.First == 0 && c.Count == c.Data.Values.size()
                           ? c.Data.Values
                           : QVector<float>(c.Values(), c.Values() + c.Count);
        out.append(std::move(s));
    }
    return out;
}
