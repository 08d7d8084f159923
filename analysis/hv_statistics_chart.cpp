#include "analysis/hv_statistics_chart.h"

#include <algorithm>

#include "analysis/hv_statistics_parallel.h"
#include "controls/qv_compext_curves.h"
#include "controls/qv_compext_guides.h"

namespace {

// Blocks of eight values, which the compiler turns into vector steps.
template <class Convert> void ConvertPage(const double *src, int count, float *dst, Convert convert)
{
    constexpr int kBlock = 8;
    int j = 0;
    for (; j + kBlock <= count; j += kBlock)
        for (int k = 0; k < kBlock; ++k)
            dst[j + k] = convert(src[j + k]);
    for (; j < count; ++j)
        dst[j] = convert(src[j]);
}

// Values of a chart curve taken from the set's samples, not from the chart.
constexpr int32_t kSetSamples = -2;

void ReadCurves(const TAnalysisSet *set, const TQVCurves &curves, const QVector<int> &realPoints, int32_t tempUnit,
                QVector<TStatCurve> &out)
{
    out.resize(curves.Count());
    for (int i = 0; i < curves.Count(); ++i) {
        const TQVCurve &c = *curves.Items(i);
        out[i].Tag = c.Tag();
        out[i].Visible = c.LineStyle().Visible();
    }
    // Each curve on its own: the chart and the set are only read.
    TStatCurve *stat = out.data();
    ParallelFor(curves.Count(), [&](int i) {
        const TQVCurve &c = *curves.Items(i);
        TStatCurve &s = stat[i];
        if (!s.Visible) {
            s.Values.clear();
            s.Revision = 0;
            return;
        }
        if (set && s.Tag > 0 && i < set->DevData.Channels.size() && set->DevData.Channels[i].ChannelId == s.Tag) {
            // The curves are built anew whenever the set's samples or range
            // change, so an unchanged curve still has these values.
            if (s.Revision == c.Revision() && s.Unit == kSetSamples)
                return;
            s.Values = ValidSamples(*set, i);
            s.Revision = c.Revision();
            s.Unit = kSetSamples;
            return;
        }
        int n = c.PointCount();
        if (i < realPoints.size())
            n = std::clamp(realPoints[i], 0, n);
        if (s.Revision == c.Revision() && s.Unit == tempUnit && s.Values.size() == n)
            return;   // converted from this very curve as it still is
        s.Revision = c.Revision();
        s.Unit = tempUnit;
        s.Values.resize(n);
        float *dst = s.Values.data();
        for (int p = 0; p * TQVCurve::PageSize < n; ++p) {
            const double *page = c.PageData(p);
            const int count = std::min(TQVCurve::PageSize, n - p * TQVCurve::PageSize);
            if (tempUnit == 1)
                ConvertPage(page, count, dst, [](double v) { return DisplayToCelsius(v, 1); });
            else
                ConvertPage(page, count, dst, [](double v) { return static_cast<float>(v); });
            dst += count;
        }
    });
}

} // namespace

QVector<TStatCurve> StatCurvesFromChart(const TQVCurves &curves, const QVector<int> &realPoints, int32_t tempUnit)
{
    QVector<TStatCurve> out;
    ReadCurves(nullptr, curves, realPoints, tempUnit, out);
    return out;
}

void StatCurvesFromChart(const TQVCurves &curves, const QVector<int> &realPoints, int32_t tempUnit,
                         QVector<TStatCurve> &out)
{
    ReadCurves(nullptr, curves, realPoints, tempUnit, out);
}

void StatCurvesOf(const TAnalysisSet &set, const TQVCurves &curves, const QVector<int> &realPoints,
                  int32_t tempUnit, QVector<TStatCurve> &out)
{
    ReadCurves(&set, curves, realPoints, tempUnit, out);
}

QVector<int> UserVerGuideLinePoints(const TQVSCGuideLines &lines)
{
    QVector<int> points;
    for (int i = 0; i < lines.VerGuideLineCount(); ++i)
        if (lines.VerGuideLines(i)->Tag() == kUserGuideLineTag)
            points << lines.VerGuideLines(i)->PointIndex;
    return points;
}
