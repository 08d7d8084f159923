// Laminator statistics: per phase the peak temperature and its spread, the
// times above temperature and the laminating time.
#include "analysis/hv_statistics.h"

#include <cmath>

#include "analysis/hv_dataanalysis_res.h"
#include "frame/hv_common_edition.h"
#include "frame/hv_common_res.h"
#include "frame/hv_common_units.h"
#include "platform/qv_format.h"

namespace {

using qv::TResString;
namespace res = hv_common_res;

struct TPhaseItems {
    const TResString &peak;
    const TResString &peakDiff;
    const TResString &above;
    const TResString &laminat;
    bool (*peakEnabled)();
    bool (*aboveEnabled)();
    bool (*laminatEnabled)();
    bool TLMChannelDef::*showPeak;
    bool TLMChannelDef::*showAbove;
    bool TLMChannelDef::*showLaminat;
};

const TPhaseItems kPhases[3] = {
    {res::prj_lm_p1_peaktemp, res::prj_lm_p1_peaktempdiff, res::prj_lm_p1_abovetemp, res::prj_lm_p1_laminattime,
     IsLMP1PeakTempEnabled, IsLMP1AboveTempEnabled, IsLMP1LaminatTimeEnabled, &TLMChannelDef::ShowP1PeakTemp,
     &TLMChannelDef::ShowP1AboveTemp, &TLMChannelDef::ShowP1LaminatTime},
    {res::prj_lm_p2_peaktemp, res::prj_lm_p2_peaktempdiff, res::prj_lm_p2_abovetemp, res::prj_lm_p2_laminattime,
     IsLMP2PeakTempEnabled, IsLMP2AboveTempEnabled, IsLMP2LaminatTimeEnabled, &TLMChannelDef::ShowP2PeakTemp,
     &TLMChannelDef::ShowP2AboveTemp, &TLMChannelDef::ShowP2LaminatTime},
    {res::prj_lm_p3_peaktemp, res::prj_lm_p3_peaktempdiff, res::prj_lm_p3_abovetemp, res::prj_lm_p3_laminattime,
     IsLMP3PeakTempEnabled, IsLMP3AboveTempEnabled, IsLMP3LaminatTimeEnabled, &TLMChannelDef::ShowP3PeakTemp,
     &TLMChannelDef::ShowP3AboveTemp, &TLMChannelDef::ShowP3LaminatTime},
};

// Both ends inclusive, in chart points.
struct TSpan {
    int First = 0;
    int Last = 0;
    bool NotEmpty() const { return Last > First; }
};

int PointOfTime(float seconds, float period, int sampleCount)
{
    const double r = std::nearbyint(static_cast<double>(seconds) / period);
    if (!(r < sampleCount - 1))
        return sampleCount - 1;
    return r > 0 ? static_cast<int>(r) : 0;
}

QString Title(const TResString &item, const QString &second)
{
    return item.Str() + QLatin1Char('\r') + second;
}

QString Fixed1(float v) { return qv::FormatFixedSys(v, 1); }

} // namespace

void THVStatistics::CalcLaminatorStatistics()
{
    if (!BuildGridSkeleton(skLaminator))
        return;
    const QVector<TLMPhase> &phases = Project().Laminator.Phases;
    if (ProjectLoaded() && Data().SamplePeriod > 0 && IsLMPhase1Enabled() && !phases.isEmpty()) {
        float t = 0;
        CalcLaminatorPhase(0, t);
        if (IsLMPhase2Enabled() && phases.size() >= 2) {
            CalcLaminatorPhase(1, t);
            if (IsLMPhase3Enabled() && phases.size() >= 3)
                CalcLaminatorPhase(2, t);
        }
    }
    AddGuideLineColumns();
}

namespace {

// The part of a span that lies on the curve's own points; false when none.
bool OwnSpan(const THVStatistics &s, int curve, TSpan span, TSpan &own)
{
    own = {span.First, std::min(span.Last, s.LastRealPoint(curve))};
    return own.First <= own.Last;
}

class TLaminatorPhase {
public:
    TLaminatorPhase(THVStatistics &s, int k, const TLMPhase &p, TSpan span, TSpan laminat)
        : S(s), Items(kPhases[k]), P(p), Span(span), Laminat(laminat)
    {
    }

    void PeakColumns()
    {
        if (!Items.peakEnabled() || !P.PeakTemp.ShowCol || !Span.NotEmpty())
            return;
        S.AddStatColumn(Title(Items.peak, TempUnitName()), QString());
        int evaluated = 0, highRow = -1, lowRow = -1;
        float high = 0, low = 0;
        ForEachRow(Items.showPeak, Span, [&](const QVector<float> &v, TSpan own, int row) {
            float peak = v[own.First];
            for (int i = own.First + 1; i <= own.Last; ++i)
                if (v[i] > peak)
                    peak = v[i];
            S.SetStatCell(row, Fixed1(ToDisplayTemp(peak)));
            if (evaluated == 0 || peak > high) {
                high = peak;
                highRow = row;
            }
            if (evaluated == 0 || peak < low) {
                low = peak;
                lowRow = row;
            }
            ++evaluated;
        });
        if (evaluated < 2)
            return;
        S.AddStatColumn(Title(Items.peakDiff, TempUnitName()), QString());
        for (int i = S.DataRowCount() - 1; i >= 0; --i) {
            const int row = S.Result.StatRowMap[i].Row;
            if (row == highRow)
                S.SetStatCell(row, qv::Format(hv_dataanalysis_res::fmt_peakdiff,
                                              {ToDisplayTemp(high) - ToDisplayTemp(low)}));
            else if (row == lowRow)
                S.SetStatCell(row, hv_dataanalysis_res::cell_peaklow);
        }
    }

    void AboveTempColumns()
    {
        if (!Items.aboveEnabled() || !P.AboveTemp.ShowCol || !Span.NotEmpty())
            return;
        for (const TLMAboveTempRec &rec : P.AboveTemp.Recs) {
            S.AddStatColumn(Title(Items.above, qv::Format(QStringLiteral("%.1f%s"),
                                                          {ToDisplayTemp(rec.Temp), TempUnitName()})),
                            qv::Format(hv_dataanalysis_res::fmt_reftime, {rec.TimeLowerLimit, rec.TimeUpperLimit}));
            TimeColumn(Items.showAbove, Span, [&rec](float v) { return v >= rec.Temp; }, true, rec.TimeLowerLimit,
                       rec.TimeUpperLimit);
        }
    }

    void LaminatTimeColumn()
    {
        const TLMLaminatTime &lt = P.LaminatTime;
        if (!Items.laminatEnabled() || !lt.ShowCol || !Laminat.NotEmpty())
            return;
        const bool limits = lt.TimeLowLimit >= 0 && lt.TimeHighLimit > lt.TimeLowLimit;
        const QString range = qv::Format(QStringLiteral("%.1f-%.1f%s"), {ToDisplayTemp(lt.TempRangeFrom),
                                                                        ToDisplayTemp(lt.TempRangeTo), TempUnitName()});
        S.AddStatColumn(Title(Items.laminat, range),
                        limits ? qv::Format(hv_dataanalysis_res::fmt_reftime, {lt.TimeLowLimit, lt.TimeHighLimit})
                               : QString());
        TimeColumn(Items.showLaminat, Laminat,
                   [&lt](float v) { return v >= lt.TempRangeFrom && v <= lt.TempRangeTo; }, limits, lt.TimeLowLimit,
                   lt.TimeHighLimit);
    }

private:
    // Runs f for every data row whose channel shows the item and whose curve
    // has points in the span.
    template <class F> void ForEachRow(bool TLMChannelDef::*show, TSpan span, F f)
    {
        for (const TStatRowMapEntry &e : S.Result.StatRowMap) {
            TLMChannelDef def;
            TSpan own;
            if (S.FindLMChannelDef(e.CurveIndex, def) && def.*show && OwnSpan(S, e.CurveIndex, span, own))
                f(S.CurveValues(e.CurveIndex), own, e.Row);
        }
    }

    // Time of the points of the span that meet the test, flagged outside
    // [lower, upper] when the column has limits.
    template <class Test>
    void TimeColumn(bool TLMChannelDef::*show, TSpan span, Test test, bool limits, float lower, float upper)
    {
        const int col = S.Result.Grid.ColCount() - 1;
        ForEachRow(show, span, [&](const QVector<float> &v, TSpan own, int row) {
            int count = 0;
            for (int i = own.First; i <= own.Last; ++i)
                if (test(v[i]))
                    ++count;
            const float time = static_cast<float>(count) * S.Data().SamplePeriod;
            S.SetStatCell(row, Fixed1(ToDisplayTime(time)));
            S.FlagStatCell(limits && !IsFloatInRange(time, lower, upper, true), col, row);
        });
    }

    THVStatistics &S;
    const TPhaseItems &Items;
    const TLMPhase &P;
    TSpan Span;
    TSpan Laminat;
};

} // namespace

void THVStatistics::CalcLaminatorPhase(int k, float &t)
{
    TLMPhase &p = In.Set->ProjectDef.Laminator.Phases[k];
    for (float *d : {&p.StartTimeSetting, &p.VacuumizingTimeSetting, &p.LaminatTimeSetting,
                     &p.AirInflationTimeSetting})
        if (!(*d >= 0))
            *d = 0;
    const float period = Data().SamplePeriod;
    const int count = Data().SampleCount;
    t += p.StartTimeSetting;
    const int vacuumStart = PointOfTime(t, period, count);
    t += p.VacuumizingTimeSetting;
    const int laminatStart = PointOfTime(t, period, count);
    t += p.LaminatTimeSetting;
    const int laminatEnd = PointOfTime(t, period, count);
    t += p.AirInflationTimeSetting;
    const int airEnd = PointOfTime(t, period, count);

    TLaminatorPhase phase(*this, k, p, {vacuumStart, airEnd}, {laminatStart, laminatEnd});
    phase.PeakColumns();
    phase.AboveTempColumns();
    phase.LaminatTimeColumn();
}
