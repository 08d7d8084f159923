// Reflow-oven statistics. Without a process the analysis uses this
// calculator too (a cleared process names kind 0), so it always gives the
// grid its rows, fixed columns and guide-line columns.
#include "analysis/hv_statistics_reflow.h"

#include <algorithm>
#include <vector>

#include "analysis/hv_dataanalysis_res.h"
#include "analysis/hv_statistics.h"
#include "analysis/hv_statistics_judge.h"
#include "analysis/hv_statistics_parallel.h"
#include "analysis/hv_statistics_res.h"
#include "analysis/hv_statistics_scan.h"
#include "analysis/hv_statistics_zonetable.h"
#include "frame/hv_common_edition.h"
#include "frame/hv_common_res.h"
#include "frame/hv_common_rules.h"
#include "frame/hv_common_units.h"
#include "platform/qv_format.h"

namespace {

namespace common = hv_common_res;
namespace res = hv_dataanalysis_res;

// The first maximum among the points from..end.
int FirstMaxFrom(const TSingles &v, int from)
{
    // Both callers pass a from that lies inside the curve, and the scan ends at its last point.
    return statscan::FirstPeakIndex(v.constData(), from, static_cast<int>(v.size()) - 1);
}

// The first point from `from` on for which test holds, at or above t, at
// or below t; the point count when none.
template <class Test> int FirstWhere(const TSingles &v, int from, Test test)
{
    return statscan::FirstWhere(v.constData(), from, static_cast<int>(v.size()) - 1, test);
}
int FirstAtOrAbove(const TSingles &v, int from, float t)
{
    return FirstWhere(v, from, [t](float x) { return x >= t; });
}
int FirstAtOrBelow(const TSingles &v, int from, float t)
{
    return FirstWhere(v, from, [t](float x) { return x <= t; });
}

QString TempText(float celsius) { return qv::Format(res::fmt_temptitle, {ToDisplayTemp(celsius), TempUnitName()}); }

} // namespace

bool FindHeatingSegment(const TSingles &v, bool fromStart, float fromLow, bool toMax, float toHigh, TSegment &seg)
{
    // seg is reset first, so every early return leaves a fresh TSegment. Start keeps its fresh
    // value when fromStart is set or point 0 already meets fromLow.
    seg = TSegment();
    const int n = static_cast<int>(v.size());
    if (n == 0)
        return false;
    // The negated test also treats a NaN first point as lying below.
    if (!fromStart && !(v[0] >= fromLow)) {
        // Point 0 lies below: the first rise through fromLow ends at the
        // first point at or above it.
        const int above = FirstAtOrAbove(v, 1, fromLow);
        if (above >= n)
            return false;
        // The segment starts one point before the crossing: with fromLow 150 and points 100, 140,
        // 160, above is 2 and Start is 1.
        seg.Start = above - 1;
    }
    bool found = false;
    // A fixed end temperature is tried first. When toMax is set or that temperature is never
    // reached, the end falls back to the first maximum after Start.
    if (!toMax) {
        const int end = FirstAtOrAbove(v, seg.Start + 1, toHigh);
        found = end < n;
        seg.End = found ? end : 0;
    }
    if (!found && seg.Start + 1 < n) {
        const int peak = FirstMaxFrom(v, seg.Start + 1);
        // The maximum must lie strictly above the start point, so a curve that only falls or stays
        // flat after Start gives no segment.
        if (v[peak] > v[seg.Start]) {
            seg.End = peak;
            found = true;
        }
    }
    return found && seg.End > seg.Start;
}

bool FindCoolingSegment(const TSingles &v, bool fromMax, float fromHigh, bool toEnd, float toLow, TSegment &seg)
{
    seg = TSegment();
    const int n = static_cast<int>(v.size());
    if (n == 0)
        return false;
    bool found = false;
    // With fromHigh 200 and points 180, 220, 210, 190, above is 1, below is 3, and Start is 2.
    if (!fromMax) {
        // The first fall through fromHigh: the first point at or below it
        // after the first point above it.
        const int above = FirstWhere(v, 0, [fromHigh](float x) { return x > fromHigh; });
        const int below = above < n ? FirstAtOrBelow(v, above + 1, fromHigh) : n;
        found = below < n;
        seg.Start = found ? below - 1 : 0;
    }
    // Used when fromMax is set or the curve never falls through fromHigh. A maximum at index 0
    // means no point rises above the first, so there is nothing to cool from.
    if (!found) {
        // The first maximum, when some point lies above the first.
        seg.Start = FirstMaxFrom(v, 0);
        if (seg.Start == 0)
            return false;
    }
    // The segment runs to the last point when toEnd is set or the curve still ends above toLow.
    // Otherwise the search for the first point at or below toLow succeeds whenever Start lies
    // before the last point, since the last point then qualifies.
    if (toEnd || v[n - 1] > toLow) {
        seg.End = n - 1;
    } else {
        const int i = FirstAtOrBelow(v, seg.Start + 1, toLow);
        if (i >= n)
            return false;
        seg.End = i;
    }
    return seg.End > seg.Start;
}

QString HeatingRangeText(bool fromStart, float fromLow, bool toMax, float toHigh)
{
    // Each end shows its tag when the record says so, and otherwise the temperature in display
    // units.
    return qv::Format(res::fmt_rangetitle, {fromStart ? common::project_ro_tag_start.Str() : TempText(fromLow),
                                            toMax ? common::project_ro_tag_max.Str() : TempText(toHigh)});
}

QString CoolingRangeText(bool fromMax, float fromHigh, bool toEnd, float toLow)
{
    return qv::Format(res::fmt_rangetitle, {fromMax ? common::project_ro_tag_max.Str() : TempText(fromHigh),
                                            toEnd ? common::project_ro_tag_end.Str() : TempText(toLow)});
}

namespace {

// ValidTime is the only kind written as a plain cell, without PWI or limit flag.
enum class TROItem { HeatingTime, AboveTemp, CoolingTime, TopTemp, HeatingSlope, CoolingSlope, ValidTime };

struct TROColumn {
    TROItem Item;
    // TopTemp and ValidTime have no record list, so their Rec is 0 and ItemValue does not read it.
    int Rec;   // in its group's Recs
    QString Title;
    QString RefText;
};

// One item of one row; an empty cell unless Shown.
struct TROValue {
    // Shown stays false when the channel hides the item or the curve has no definition or values.
    bool Shown = false;
    TJudgement J;
};

QString TimeRef(float lower, float upper) { return qv::Format(res::fmt_reftime, {lower, upper}); }

// Slope limits as the slope cells show them, in display-unit degrees.
QString SlopeRef(float lower, float upper)
{
    // Limits are scaled like the slope cells, so a limit of 2 shows as 3.6 in the scaled unit.
    return qv::Format(res::fmt_refslope, {ToDisplayTempDiff(lower), ToDisplayTempDiff(upper), TempUnitName()});
}

// One column per record of a list group that the edition enables and the
// process shows, each record accepted by its validator; second and ref give
// the record's title line and reference text.
template <class Group, class Valid, class Second, class Ref>
void AddRecordColumns(QVector<TROColumn> &cols, bool enabled, const Group &group, Valid valid, TROItem item,
                      const QString &name, Second second, Ref ref)
{
    // Invalid records are skipped but keep their list index in Rec, so ItemValue still finds the
    // right record.
    if (!enabled || !group.ShowCol)
        return;
    for (int i = 0; i < group.Recs.size(); ++i)
        if (valid(group.Recs[i]))
            cols.append({item, i, StatTitle(name, second(group.Recs[i])), ref(group.Recs[i])});
}

QString HeatingRange(const auto &r)
{
    return HeatingRangeText(r.TempFromStart, r.TempFromLow, r.TempToMax, r.TempToHigh);
}
QString CoolingRange(const auto &r)
{
    return CoolingRangeText(r.TempFromMax, r.TempFromHigh, r.TempToEnd, r.TempToLow);
}
QString TimeLimits(const auto &r) { return TimeRef(r.TimeLowerLimit, r.TimeUpperLimit); }
QString SlopeLimits(const auto &r) { return SlopeRef(r.SlopeLowerLimit, r.SlopeUpperLimit); }

// The statistic columns in their order.
QVector<TROColumn> ReflowColumns(const TReflowOvenProjectDef &ro)
{
    // The order of appends is the grid's column order. The optional top-temperature difference is
    // inserted later by Write, right after the top-temperature column.
    QVector<TROColumn> cols;
    AddRecordColumns(cols, IsROHeatingTimeEnabled(), ro.HeatingTime, IsValidROHeatingTime, TROItem::HeatingTime,
                     common::project_heatingtime, HeatingRange<TROHeatingTimeRec>, TimeLimits<TROHeatingTimeRec>);
    AddRecordColumns(cols, IsROAboveTempEnabled(), ro.AboveTemp, IsValidROAboveTemp, TROItem::AboveTemp,
                     common::project_abovetemp, [](const TROAboveTempRec &r) { return TempText(r.Temp); },
                     TimeLimits<TROAboveTempRec>);
    AddRecordColumns(cols, IsROCoolingTimeEnabled(), ro.CoolingTime, IsValidROCoolingTime, TROItem::CoolingTime,
                     common::project_coolingtime, CoolingRange<TROCoolingTimeRec>, TimeLimits<TROCoolingTimeRec>);
    if (IsROTopTempEnabled() && ro.TopTemp.ShowCol && IsValidROTopTemp(ro.TopTemp))
        cols.append({TROItem::TopTemp, 0, common::project_toptemp, TempRangeText(ro.TopTemp.Temp1, ro.TopTemp.Temp2)});
    AddRecordColumns(cols, IsROHeatingSlopeEnabled(), ro.HeatingSlopes, IsValidROHeatingSlope, TROItem::HeatingSlope,
                     common::project_heatingslope, HeatingRange<TROHeatingSlopeRec>, SlopeLimits<TROHeatingSlopeRec>);
    AddRecordColumns(cols, IsROCoolingSlopeEnabled(), ro.CoolingSlopes, IsValidROCoolingSlope, TROItem::CoolingSlope,
                     common::project_coolingslope, CoolingRange<TROCoolingSlopeRec>, SlopeLimits<TROCoolingSlopeRec>);
    const TROCurveValidTime &vt = ro.CurveValidTime;
    // This column takes a fixed reference text instead of limits, matching its plain cells.
    if (IsROCurveValidTimeEnabled() && vt.ShowCol && IsValidROCurveValidTime(vt))
        cols.append({TROItem::ValidTime, 0, StatTitle(common::project_validtime, TempRangeText(vt.Temp1, vt.Temp2)),
                     res::cell_validtimeref});
    return cols;
}

bool ChannelShows(const TROChannelDef &d, TROItem item)
{
    switch (item) {
    case TROItem::HeatingTime: return d.ShowHeatingTime;
    case TROItem::AboveTemp: return d.ShowAboveTemp;
    case TROItem::CoolingTime: return d.ShowCoolingTime;
    case TROItem::TopTemp: return d.ShowTopTemp;
    case TROItem::HeatingSlope: return d.ShowHeatingSlope;
    case TROItem::CoolingSlope: return d.ShowCoolingSlope;
    case TROItem::ValidTime: return d.ShowCurveValidTime;
    }
    // Reached only for a value outside the enum.
    return false;
}

template <class Test> float TimeWhere(const TSingles &v, float period, Test test)
{
    // Points are counted anywhere on the curve, not as one stretch: two separate spells of 10
    // points at 0.5 s give 10 s.
    const int count = statscan::CountWhere(v.constData(), 0, static_cast<int>(v.size()) - 1, test);
    return static_cast<float>(count) * period;
}

float SegmentTime(bool found, const TSegment &seg, float period)
{
    // The time is the number of steps between the ends: Start 10 and End 30 at 0.5 s give 10 s. A
    // missing segment gives 0, which is judged against the limits like any other value.
    return found ? static_cast<float>(seg.End - seg.Start) * period : 0.0f;
}

// The slope routines over a segment's points, which stay where they are.
float RisingSlope(const float *x, int count, float window, float period)
{
    return MaxRisingSlope(x, count, window, period);
}
float FallingSlope(const float *x, int count, float window, float period)
{
    return MaxFallingSlope(x, count, window, period);
}

// The slope over a segment's points (both ends included); no segment: 0,
// within its limits.
template <class Slope>
TJudgement SegmentSlope(const TSingles &v, bool found, const TSegment &seg, float window, float period, Slope slope,
                        float lower, float upper)
{
    if (!found)
        return TJudgement();
    // The slope sees only the segment: with Start 5 and End 25 it gets a pointer to point 5 and a
    // count of 21, with the record's CalcPeriod as window.
    return Judge(slope(v.constData() + seg.Start, seg.End - seg.Start + 1, window, period), lower, upper);
}

// The item over the curve's own points v.
TJudgement ItemValue(const TReflowOvenProjectDef &ro, const TROColumn &c, const TSingles &v, float period)
{
    // v holds only the curve's own points, so every scan here ends at the curve's last real point.
    TSegment seg;
    switch (c.Item) {
    case TROItem::HeatingTime: {
        const TROHeatingTimeRec &r = ro.HeatingTime.Recs[c.Rec];
        const bool found = FindHeatingSegment(v, r.TempFromStart, r.TempFromLow, r.TempToMax, r.TempToHigh, seg);
        return Judge(SegmentTime(found, seg, period), r.TimeLowerLimit, r.TimeUpperLimit);
    }
    case TROItem::AboveTemp: {
        const TROAboveTempRec &r = ro.AboveTemp.Recs[c.Rec];
        return Judge(TimeWhere(v, period, [t = r.Temp](float x) { return x >= t; }), r.TimeLowerLimit,
                     r.TimeUpperLimit);
    }
    case TROItem::CoolingTime: {
        const TROCoolingTimeRec &r = ro.CoolingTime.Recs[c.Rec];
        const bool found = FindCoolingSegment(v, r.TempFromMax, r.TempFromHigh, r.TempToEnd, r.TempToLow, seg);
        return Judge(SegmentTime(found, seg, period), r.TimeLowerLimit, r.TimeUpperLimit);
    }
    case TROItem::TopTemp:
        // The top temperature is the curve's maximum, judged against Temp1..Temp2.
        return Judge(statscan::PeakOf(v.constData(), 0, static_cast<int>(v.size()) - 1), ro.TopTemp.Temp1,
                     ro.TopTemp.Temp2);
    case TROItem::HeatingSlope: {
        const TROHeatingSlopeRec &r = ro.HeatingSlopes.Recs[c.Rec];
        const bool found = FindHeatingSegment(v, r.TempFromStart, r.TempFromLow, r.TempToMax, r.TempToHigh, seg);
        return SegmentSlope(v, found, seg, r.CalcPeriod, period, RisingSlope, r.SlopeLowerLimit, r.SlopeUpperLimit);
    }
    case TROItem::CoolingSlope: {
        const TROCoolingSlopeRec &r = ro.CoolingSlopes.Recs[c.Rec];
        const bool found = FindCoolingSegment(v, r.TempFromMax, r.TempFromHigh, r.TempToEnd, r.TempToLow, seg);
        return SegmentSlope(v, found, seg, r.CalcPeriod, period, FallingSlope, r.SlopeLowerLimit,
                            r.SlopeUpperLimit);
    }
    case TROItem::ValidTime: {
        const float t1 = ro.CurveValidTime.Temp1, t2 = ro.CurveValidTime.Temp2;
        // Only Value is set; PWI and flag keep their defaults, because WriteColumn writes this
        // item as a plain cell.
        TJudgement j;
        // Both tests, no branch between them: the count runs in vector steps.
        j.Value = TimeWhere(v, period, [t1, t2](float x) { return (x >= t1) & (x <= t2); });
        return j;
    }
    }
    return TJudgement();
}

QString ValueText(TROItem item, float value)
{
    switch (item) {
    case TROItem::TopTemp:
        return FixedText(ToDisplayTemp(value), 1);
    case TROItem::HeatingSlope:
    case TROItem::CoolingSlope:
        return FixedText(ToDisplayTempDiff(value), 2);
    default:
        // The default branch formats every time item, including ValidTime, as a duration.
        return FormatDuration(value);
    }
}

// The statistic columns of a process (none without one): first every
// row's values, one task per row, then the columns in their order.
class TReflowColumns {
public:
    // Without a loaded project or without columns, Values is empty, so RowTaskCount is 0 and no
    // row task runs. Otherwise each data row gets one default value per column.
    explicit TReflowColumns(THVStatistics &s)
        : S(s), RO(s.Project().ReflowOven), Columns(s.ProjectLoaded() ? ReflowColumns(RO) : QVector<TROColumn>()),
          Values(Columns.isEmpty() ? 0 : S.DataRowCount(), std::vector<TROValue>(Columns.size()))
    {
    }

    int RowTaskCount() const { return static_cast<int>(Values.size()); }

    // A row's values; safe on its own thread.
    void ComputeRow(int i)
    {
        // std::as_const keeps this read from detaching the row map shared by the threads.
        const int curve = std::as_const(S.Result.StatRowMap)[i].CurveIndex;
        const TSingles &v = S.CurveValues(curve);
        TROChannelDef def;
        // An empty curve, or one without a reflow channel definition, leaves all its values
        // unshown.
        if (v.isEmpty() || !S.FindROChannelDef(curve, def))
            return;
        // Each task writes only Values[i], which the constructor sized, so tasks share no written
        // state.
        std::vector<TROValue> &row = Values[i];
        for (int k = 0; k < Columns.size(); ++k)
            if (ChannelShows(def, Columns[k].Item))
                row[k] = {true, ItemValue(RO, Columns[k], v, S.Data().SamplePeriod)};
    }

    void Write()
    {
        for (int k = 0; k < Columns.size(); ++k) {
            WriteColumn(k);
            // The difference column goes directly right of the top-temperature column, and only
            // when the process asks for it.
            if (Columns[k].Item == TROItem::TopTemp && RO.TopTemp.ShowTopTempDiff)
                WritePeakDifference(k);
        }
    }

private:
    void WriteColumn(int k)
    {
        const TROColumn &c = Columns[k];
        S.AddStatColumn(c.Title, c.RefText);
        // AddStatColumn appends, so the new column is the last one.
        const int col = S.Result.Grid.ColCount() - 1;
        for (int i = 0; i < S.DataRowCount(); ++i) {
            const TROValue &v = Values[i][k];
            if (!v.Shown)
                continue;
            const TStatRowMapEntry &e = S.Result.StatRowMap[i];
            const QString text = ValueText(c.Item, v.J.Value);
            if (c.Item == TROItem::ValidTime)
                SetPlainCell(S, col, e.Row, text);
            else
                SetJudgedCell(S, col, e.Row, e.CurveIndex, text, v.J);
        }
    }

    // Measured and predicted rows each among themselves, so a shown
    // prediction leaves the measured marks as they are.
    void WritePeakDifference(int k)
    {
        // Index 0 collects measured rows and index 1 predicted ones.
        TPeakExtremes groups[2];
        for (int i = 0; i < S.DataRowCount(); ++i)
            if (Values[i][k].Shown) {
                const TStatRowMapEntry &e = S.Result.StatRowMap[i];
                groups[S.IsPredictedCurve(e.CurveIndex) ? 1 : 0].Add(Values[i][k].J.Value, e.Row);
            }
        // The column opens when either group has two or more peaks. Rows of a group with fewer
        // stay empty.
        if (groups[0].Count < 2 && groups[1].Count < 2)
            return;
        S.AddStatColumn(common::project_toptempdiff, QString());
        for (int i = S.DataRowCount() - 1; i >= 0; --i) {
            const TStatRowMapEntry &e = S.Result.StatRowMap[i];
            const TPeakExtremes &g = groups[S.IsPredictedCurve(e.CurveIndex) ? 1 : 0];
            QString text;
            if (g.Count >= 2 && g.DiffCell(e.Row, text))
                S.SetStatCell(e.Row, text);
        }
    }

    THVStatistics &S;
    const TReflowOvenProjectDef &RO;
    const QVector<TROColumn> Columns;
    std::vector<std::vector<TROValue>> Values;   // [data row][column]
};

} // namespace

void THVStatistics::CalcReflowStatistics()
{
    // The zone job is built in both branches, so the zone grid is filled even when the skeleton
    // fails.
    TZoneStatJob zones(*this);
    if (BuildGridSkeleton(skReflow)) {
        TReflowColumns columns(*this);
        // One task list: indexes below rows are data rows, and i - rows numbers the zone tasks
        // after them.
        const int rows = columns.RowTaskCount();
        // The rows' items and the zone means together, on several threads.
        ParallelFor(rows + zones.TaskCount(),
                    [&](int i) { i < rows ? columns.ComputeRow(i) : zones.RunTask(i - rows); });
        // Writing runs on this thread after ParallelFor has returned, when every row's values are
        // complete.
        columns.Write();
        AddGuideLineColumns();
    } else {
        // Without a skeleton, only the zone means are computed.
        ParallelFor(zones.TaskCount(), [&zones](int i) { zones.RunTask(i); });
    }
    // Finish runs only after all zone tasks are done, in either branch.
    Result.ZoneGrid = zones.Finish();
}
