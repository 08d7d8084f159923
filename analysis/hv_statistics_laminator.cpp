// Laminator statistics: per phase the peak temperature and its spread, the
// times above temperature and the laminating time.
#include "analysis/hv_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "analysis/hv_dataanalysis_res.h"
#include "analysis/hv_statistics_judge.h"
#include "analysis/hv_statistics_parallel.h"
#include "analysis/hv_statistics_scan.h"
#include "frame/hv_common_edition.h"
#include "frame/hv_common_res.h"
#include "frame/hv_common_units.h"
#include "platform/qv_format.h"

namespace {

using qv::TResString;
namespace res = hv_common_res;

// A phase's resource texts, edition switches and per-channel show flags, held as member pointers,
// so one TLaminatorPhase serves every phase by indexing kPhases with the phase number.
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

// Indexed by phase number 0..2, the k that CalcLaminatorPhase receives.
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
    // Equal ends count as empty, so a span needs at least two points to yield any value.
    bool NotEmpty() const { return Last > First; }
    // Both ends at most `last`: the part on points 0..last, empty when the
    // span begins there or later.
    TSpan CappedAt(int last) const { return {std::min(First, last), std::min(Last, last)}; }
};

// A time as a point index, from 0 up to a bound past every curve's points.
int PointOfTime(float seconds, float period)
{
    constexpr int kPastEveryPoint = std::numeric_limits<int>::max();
    // Rounded to the nearest point: with period 0.5 s, 10.2 s gives 20.4 and point 20. NaN or a
    // value at or above the int limit fails the test below and returns the largest int, which
    // CappedAt later pulls down to a curve's last point; negative times give 0.
    const double r = std::nearbyint(static_cast<double>(seconds) / period);
    if (!(r < kPastEveryPoint))
        return kPastEveryPoint;
    return r > 0 ? static_cast<int>(r) : 0;
}

// Over a span of a curve's points.
template <class Test> int CountWhere(const float *v, TSpan span, Test test)
{
    return statscan::CountWhere(v, span.First, span.Last, test);
}
float PeakOf(const float *v, TSpan span) { return statscan::PeakOf(v, span.First, span.Last); }

} // namespace

void THVStatistics::CalcLaminatorStatistics()
{
    // Without a skeleton nothing at all is written, not even the guide-line columns.
    if (!BuildGridSkeleton(skLaminator))
        return;
    const QVector<TLMPhase> &phases = Project().Laminator.Phases;
    // Phases are chained: phase 2 runs only after phase 1 and phase 3 only after phase 2, each
    // also needing its edition switch and a list entry. t carries the running end time from one
    // phase into the next.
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

// The part of a span that lies on the curve's own points; false when that
// part is empty.
bool OwnSpan(const THVStatistics &s, int curve, TSpan span, TSpan &own)
{
    // A span reaching past the curve's last real point is shortened to it, and becomes empty when
    // it starts there or later.
    own = span.CappedAt(s.LastRealPoint(curve));
    return own.NotEmpty();
}

// The last real point of the longest curve the grid shows; -1 when none.
int LastShownPoint(const THVStatistics &s)
{
    // Starting at -1 means an empty row map caps every span to (-1, -1), which NotEmpty rejects,
    // so no column opens.
    int last = -1;
    for (const TStatRowMapEntry &e : s.Result.StatRowMap)
        last = std::max(last, s.LastRealPoint(e.CurveIndex));
    return last;
}

// One data row's values in a phase; a count of -1 leaves the cell empty.
struct TRowValues {
    bool HasPeak = false;
    float Peak = 0;
    QVector<int> Above;
    // -1 means leave the cell empty; 0 is a real count of no points.
    int Laminat = -1;
};

// The constructor decides which columns open, and Compute fills Rows for every data row.
// PeakColumns, AboveTempColumns and LaminatTimeColumn then append their columns in that order;
// TimeCells flags cells in the grid's last column, so each column must be added just before its
// cells are written.
class TLaminatorPhase {
public:
    // The spans count on the shown curves' points: one that is empty there
    // opens no column.
    TLaminatorPhase(THVStatistics &s, int k, const TLMPhase &p, TSpan span, TSpan laminat)
        : S(s), Items(kPhases[k]), P(p), Span(span.CappedAt(LastShownPoint(s))),
          Laminat(laminat.CappedAt(LastShownPoint(s))),
          PeakColumn(Items.peakEnabled() && P.PeakTemp.ShowCol && Span.NotEmpty()),
          AboveColumns(Items.aboveEnabled() && P.AboveTemp.ShowCol && Span.NotEmpty() && !P.AboveTemp.Recs.isEmpty()),
          LaminatColumn(Items.laminatEnabled() && P.LaminatTime.ShowCol && Laminat.NotEmpty())
    {
    }

    void Compute()
    {
        // One entry per data row, in StatRowMap order, so task i writes only Rows[i].
        Rows.resize(S.DataRowCount());
        // Each task writes through this pointer to its own element only, which is what ParallelFor
        // requires.
        TRowValues *rows = Rows.data();   // detached here, once, not in the threads
        if (PeakColumn || AboveColumns || LaminatColumn)
            ParallelFor(static_cast<int>(Rows.size()), [this, rows](int i) { ComputeRow(i, rows[i]); });
    }

    void PeakColumns()
    {
        if (!PeakColumn)
            return;
        S.AddStatColumn(StatTitle(Items.peak, TempUnitName()), QString());
        TPeakExtremes peaks;
        for (int i = 0; i < Rows.size(); ++i) {
            if (!Rows[i].HasPeak)
                continue;
            const int row = S.Result.StatRowMap[i].Row;
            S.SetStatCell(row, FixedText(ToDisplayTemp(Rows[i].Peak), 1));
            peaks.Add(Rows[i].Peak, row);
        }
        // A spread needs at least two peaks; with one, no difference column is added.
        if (peaks.Count < 2)
            return;
        S.AddStatColumn(StatTitle(Items.peakDiff, TempUnitName()), QString());
        for (int i = S.DataRowCount() - 1; i >= 0; --i) {
            const int row = S.Result.StatRowMap[i].Row;
            QString text;
            if (peaks.DiffCell(row, text))
                S.SetStatCell(row, text);
        }
    }

    void AboveTempColumns()
    {
        if (!AboveColumns)
            return;
        for (int r = 0; r < P.AboveTemp.Recs.size(); ++r) {
            const TLMAboveTempRec &rec = P.AboveTemp.Recs[r];
            S.AddStatColumn(StatTitle(Items.above, qv::Format(QStringLiteral("%.1f%s"),
                                                              {ToDisplayTemp(rec.Temp), TempUnitName()})),
                            qv::Format(hv_dataanalysis_res::fmt_reftime, {rec.TimeLowerLimit, rec.TimeUpperLimit}));
            // Rows without counts give -1 and stay empty. Above[r] follows the order of
            // P.AboveTemp.Recs because ComputeRow fills it in that order.
            TimeCells([r](const TRowValues &v) { return v.Above.isEmpty() ? -1 : v.Above[r]; }, true,
                      rec.TimeLowerLimit, rec.TimeUpperLimit);
        }
    }

    void LaminatTimeColumn()
    {
        if (!LaminatColumn)
            return;
        const TLMLaminatTime &lt = P.LaminatTime;
        // Limits count only when the low limit is non-negative and the high limit lies above it.
        // Otherwise the column has no reference text and no cell is flagged.
        const bool limits = lt.TimeLowLimit >= 0 && lt.TimeHighLimit > lt.TimeLowLimit;
        S.AddStatColumn(StatTitle(Items.laminat, TempRangeText(lt.TempRangeFrom, lt.TempRangeTo)),
                        limits ? qv::Format(hv_dataanalysis_res::fmt_reftime, {lt.TimeLowLimit, lt.TimeHighLimit})
                               : QString());
        TimeCells([](const TRowValues &v) { return v.Laminat; }, limits, lt.TimeLowLimit, lt.TimeHighLimit);
    }

private:
    // A row's values: one walk over its own part of the phase.
    void ComputeRow(int i, TRowValues &out)
    {
        // std::as_const keeps this read from detaching the shared QVector while several threads
        // run.
        const int curve = std::as_const(S.Result.StatRowMap)[i].CurveIndex;
        TLMChannelDef def;
        TSpan own;
        // A curve with no laminator channel definition, or whose points end before the span
        // starts, leaves its row with default values, so every cell stays empty.
        if (!S.FindLMChannelDef(curve, def) || !OwnSpan(S, curve, Span, own))
            return;
        const bool peak = PeakColumn && def.*Items.showPeak;
        const bool above = AboveColumns && def.*Items.showAbove;
        TSpan lam;
        const bool laminat = LaminatColumn && def.*Items.showLaminat && OwnSpan(S, curve, Laminat, lam);
        const float *v = S.CurveValues(curve).constData();
        // The peak is computed for every row that gets this far, but it is shown only when both
        // the phase column and the channel allow it.
        const float high = PeakOf(v, own);
        std::vector<int> counts;
        if (above)
            for (const TLMAboveTempRec &rec : P.AboveTemp.Recs)
                counts.push_back(CountWhere(v, own, [t = rec.Temp](float x) { return x >= t; }));
        int laminatCount = 0;
        if (laminat) {
            const float from = P.LaminatTime.TempRangeFrom, to = P.LaminatTime.TempRangeTo;
            // Only the laminating span is scanned here, and both range ends are inclusive.
            laminatCount = CountWhere(v, lam, [from, to](float x) { return x >= from && x <= to; });
        }
        out.HasPeak = peak;
        out.Peak = high;
        if (above)
            out.Above = QVector<int>(counts.begin(), counts.end());
        if (laminat)
            out.Laminat = laminatCount;
    }

    // A time column's cells from the counts, flagged outside [lower, upper]
    // when the column has limits.
    template <class Count> void TimeCells(Count countOf, bool limits, float lower, float upper)
    {
        // The caller has just added this column, so it is the grid's last one.
        const int col = S.Result.Grid.ColCount() - 1;
        for (int i = 0; i < Rows.size(); ++i) {
            const int count = countOf(Rows[i]);
            if (count < 0)
                continue;
            const int row = S.Result.StatRowMap[i].Row;
            // A count becomes time through the sample period: 240 points at 0.5 s give 120 s.
            const float time = static_cast<float>(count) * S.Data().SamplePeriod;
            S.SetStatCell(row, FixedText(ToDisplayTime(time), 1));
            S.FlagStatCell(limits && !IsFloatInRange(time, lower, upper, true), col, row);
        }
    }

    THVStatistics &S;
    const TPhaseItems &Items;
    const TLMPhase &P;
    TSpan Span;
    TSpan Laminat;
    const bool PeakColumn;
    const bool AboveColumns;
    const bool LaminatColumn;
    QVector<TRowValues> Rows;
};

} // namespace

void THVStatistics::CalcLaminatorPhase(int k, float &t)
{
    // The settings in the set's project are corrected in place: a negative or NaN time becomes 0,
    // so the running time never goes backward.
    TLMPhase &p = In.Set->ProjectDef.Laminator.Phases[k];
    for (float *d : {&p.StartTimeSetting, &p.VacuumizingTimeSetting, &p.LaminatTimeSetting,
                     &p.AirInflationTimeSetting})
        if (!(*d >= 0))
            *d = 0;
    const float period = Data().SamplePeriod;
    // The four settings add up to four boundaries. With period 1 s, settings 10, 20, 60 and 15,
    // and t = 0, the points are 10, 30, 90 and 105, and t leaves at 105 for the next phase.
    t += p.StartTimeSetting;
    const int vacuumStart = PointOfTime(t, period);
    t += p.VacuumizingTimeSetting;
    const int laminatStart = PointOfTime(t, period);
    t += p.LaminatTimeSetting;
    const int laminatEnd = PointOfTime(t, period);
    t += p.AirInflationTimeSetting;
    const int airEnd = PointOfTime(t, period);

    // The phase span runs from the vacuum start to the end of air inflation. The laminating span
    // is its inner part, from the laminating start to its end.
    TLaminatorPhase phase(*this, k, p, {vacuumStart, airEnd}, {laminatStart, laminatEnd});
    // Compute must run first, because the column methods only read Rows.
    phase.Compute();
    phase.PeakColumns();
    phase.AboveTempColumns();
    phase.LaminatTimeColumn();
}
