// Wave-soldering statistics: the input checks, the column layout and the
// items before the waves.
#include "analysis/hv_statistics_wave.h"

#include <algorithm>
#include <cmath>

#include "analysis/hv_statistics_judge.h"
#include "analysis/hv_statistics_res.h"
#include "frame/hv_common_edition.h"
#include "frame/hv_common_res.h"
#include "frame/hv_common_units.h"
#include "platform/qv_format.h"

namespace {

namespace common = hv_common_res;
namespace res = hv_dataanalysis_res;

// Slope limits as the slope cells show them.
QString SlopeRange(float lower, float upper)
{
    // Limits are shown as display temperature differences with one decimal and no unit text, so
    // limits 1 and 3 show as "1.0-3.0" in a Celsius display.
    return qv::Format(res::fmt_refrange, {ToDisplayTempDiff(lower), ToDisplayTempDiff(upper)});
}

// The last point (inclusive) of a window of seconds from point 0, in the
// single precision of the process and curve records.
double PointsOf(float mm, float speed, float period) { return std::trunc(mm / speed / period); }

} // namespace

// The preheat end n is trunc(zone mm / speed / period). For example, 1200 mm of zones at 20 mm/s
// with a 0.5 s period gives 60 s, which is 120 points, so n = 120.
bool WavePreheatEnd(const TWaveSolderProjectDef &ws, float samplePeriod, int realPoints, int &n, QString &message)
{
    // n is 0 on every false return.
    n = 0;
    // The zone lengths are summed in single precision, the same precision PointsOf works in.
    float zones = 0;
    for (const TWSTempZoneDef &z : ws.TempZones)
        zones += LengthToMm(ws.TempZoneLenUnit, z.Len);
    // The negated test also rejects NaN, and an empty zone list, whose sum is 0.
    if (!(zones > 0)) {
        message = res::hint_wave_heatingzonlenmustgreaterthanzero;
        return false;
    }
    const float speed = ConvertSpeed({ws.VeloUnitLen, ws.VeloUnitTime}, ws.Velo);
    // These checks reject zero, negative and NaN values before PointsOf divides by them.
    if (!(speed > 0) || !(samplePeriod > 0)) {
        message = res::hint_wave_invalidconveyorsamplefreq;
        return false;
    }
    const double points = PointsOf(zones, speed, samplePeriod);
    // n must be above 1 and below realPoints, the longest curve's own point count, so that v[n]
    // exists on that curve. A count of exactly 1 is rejected.
    if (!(points > 1) || !(points < realPoints)) {
        message = res::hint_wave_curvelenmustgreaterthanheatingzonelen;
        return false;
    }
    // The cast is exact, because points is already truncated and below an int.
    n = static_cast<int>(points);
    return true;
}

void THVStatistics::CalcWaveStatistics()
{
    // No grid skeleton means no columns at all, not even the guide line.
    if (!BuildGridSkeleton(skWave))
        return;
    const TWaveSolderProjectDef &ws = Project().WaveSolder;
    if (ProjectLoaded()) {
        // The curves' own points decide, not the recording's sample count.
        int realPoints = 0;
        // With no rows realPoints stays 0, and WavePreheatEnd then fails with the curve-length
        // message.
        for (const TStatRowMapEntry &e : Result.StatRowMap)
            realPoints = std::max(realPoints, LastRealPoint(e.CurveIndex) + 1);
        int n = 0;
        QString message;
        // On failure no item column is added, but the solder-temperature guide column below still
        // is.
        if (WavePreheatEnd(ws, Data().SamplePeriod, realPoints, n, message))
            TWaveCalc(*this, n).Run();
        else
            Result.Messages.append(message);
    }
    // This column is added after all item columns, and also when no project is loaded.
    AddGuideLineColumns(
        {qv::Format(res::fmt_curvememo_soldertemp, {ToDisplayTemp(ws.PresetSolderTemp), TempUnitName()})});
}

// Speed is derived the same way as in WavePreheatEnd, so point positions from N0 and PointsOf
// agree.
TWaveCalc::TWaveCalc(THVStatistics &s, int preheatEnd)
    : S(s), WS(s.Project().WaveSolder), N0(preheatEnd), Period(s.Data().SamplePeriod),
      Speed(ConvertSpeed({WS.VeloUnitLen, WS.VeloUnitTime}, WS.Velo))
{
}

// Each step appends its columns as it runs, so this order is the grid's column order. Every step
// fills only the columns it just added.
void TWaveCalc::Run()
{
    Preheat();
    BeforeSoldering();
    TopMaxTemp();
    CoolingSlope();
    ExitTemp();
    Waves();
    TotalContactTime();
}

int TWaveCalc::Column(bool on, const QString &title, const QString &refText)
{
    if (!on)
        return -1;
    S.AddStatColumn(title, refText);
    // The new column is taken to be the grid's last one.
    return S.Result.Grid.ColCount() - 1;
}

QString TWaveCalc::Cell1(float value) const { return FixedText(value, 1); }

void TWaveCalc::Preheat()
{
    const TWSHeating &h = WS.Heating;
    const QString range = TempRangeText(h.FromLowTemp, h.ToHighTemp);
    const bool on = IsWSHeatingEnabled();
    C.PreheatSlope = Column(on && h.ShowCol_Slope, StatTitle(common::project_wave_heatingslope, range),
                            SlopeRange(h.SlopeLowerLimit, h.SlopeUpperLimit));
    C.PreheatTime = Column(on && h.ShowCol_Time, StatTitle(common::project_wave_heatingtime, range),
                           TimeRangeText(h.TimeLowerLimit, h.TimeUpperLimit));
    // The rows are not scanned when neither preheat column exists.
    if (C.PreheatSlope < 0 && C.PreheatTime < 0)
        return;
    ForRows([&](int curve, int row, const TWSChannelDef &def, const TSingles &v) {
        const int last = static_cast<int>(v.size()) - 1;
        // From the first point at or above the low temperature, while the
        // next point is not above the high one.
        int i = 0;
        // The search stops at last - 2. A curve of fewer than three points never enters this loop
        // or the next one, so it gets no cell.
        while (i <= last - 2 && !(v[i] >= h.FromLowTemp))
            ++i;
        S.ClearSlopeSamples();
        // A sample is taken while the next point stays at or below the high temperature. With low
        // 100, high 150 and v = 90,110,130,145,160,170, i = 1 and the samples are 110 and 130. The
        // value 145 is left out because k stops at last - 2 = 3, where v[4] = 160 is above the
        // high.
        for (int k = i; k <= last - 2 && v[k + 1] <= h.ToHighTemp; ++k)
            S.AddSlopeSample(v[k]);
        // SlopeSamples is a buffer of S, cleared again for each row.
        const TSingles &points = S.SlopeSamples;
        if (points.isEmpty())
            return;
        if (def.ShowHeatingTime) {
            // The time is the sample count times the period: two samples at 0.5 s give 1.0 s.
            const float t = static_cast<float>(points.size()) * Period;
            SetWaveCell(C.PreheatTime, row, curve, Cell1(ToDisplayTime(t)),
                        Judge(t, h.TimeLowerLimit, h.TimeUpperLimit));
        }
        if (def.ShowHeatingSlope && points.size() >= 2) {
            // The window is capped at the sample count minus one. With samples 110 and 130, a 2 s
            // window and a 0.5 s period, h = 4 is cut to 1, so the slope is 20 / 0.5 = 40 per
            // second.
            const float slope = MaxRisingSlope(points, h.SlopeCalcPeriod, Period);
            SetWaveCell(C.PreheatSlope, row, curve, Cell1(ToDisplayTempDiff(slope)),
                        Judge(slope, h.SlopeLowerLimit, h.SlopeUpperLimit));
        }
    });
}

void TWaveCalc::BeforeSoldering()
{
    const TWSBeforeSolder &b = WS.BeforeSolder;
    const bool on = IsWSBeforeSolderEnabled();
    C.PeakBefore =
        Column(on && b.ShowCol_PeakTemp, StatTitle(common::project_wave_peakbeforesolder, TempUnitName()), {});
    C.TempBefore =
        Column(on && b.ShowCol_TempBeforeSolder, StatTitle(common::project_wave_tempbeforesolder, TempUnitName()), {});
    C.TempFall =
        Column(on && b.ShowCol_TempFall, StatTitle(common::project_wave_tempfallbeforesolder, TempUnitName()), {});
    if (C.PeakBefore < 0 && C.TempBefore < 0 && C.TempFall < 0)
        return;
    ForRows([&](int curve, int row, const TWSChannelDef &def, const TSingles &v) {
        // N0 comes from the longest curve, so a shorter curve may not reach it; such a curve gets
        // no cell.
        if (N0 >= v.size())
            return;
        // The peak covers points 0..N0, both included.
        const float peak = *std::max_element(v.cbegin(), v.cbegin() + N0 + 1);
        const float before = v[N0];
        // Every sensor against the board-top limits, top and bottom alike.
        if (def.ShowPeakTempBeforeSoldering)
            SetWaveCell(C.PeakBefore, row, curve, Cell1(ToDisplayTemp(peak)),
                        Judge(peak, b.TopTempLowerLimit, b.TopTempUpperLimit));
        if (def.ShowTempBeforeSoldering)
            SetWaveText(C.TempBefore, row, Cell1(ToDisplayTemp(before)));
        // The fall is never negative, because v[N0] lies inside the range the peak was taken over.
        // For example, a peak of 130 and 118 at N0 give 12.0.
        if (def.ShowPeakTempBeforeSoldering && def.ShowTempBeforeSoldering)
            SetWaveText(C.TempFall, row, Cell1(ToDisplayTempDiff(peak - before)));
    });
}

void TWaveCalc::TopMaxTemp()
{
    const TWSTopMaxTemp &t = WS.TopMaxTemp;
    C.TopMax = Column(IsWSTopMaxTempEnabled() && t.ShowCol, StatTitle(common::project_wave_topmaxtemp, TempUnitName()),
                      TempRangeText(t.TopMaxTempLowerLimit, t.TopMaxTempUpperLimit));
    if (C.TopMax < 0)
        return;
    ForRows([&](int curve, int row, const TWSChannelDef &def, const TSingles &v) {
        // Only rows with POSZ 0 count here, and the maximum is taken over the whole curve, not
        // just the preheat.
        if (def.POSZ != 0 || !def.ShowTopMaxTemp)
            return;
        const float high = *std::max_element(v.cbegin(), v.cend());
        SetWaveCell(C.TopMax, row, curve, Cell1(ToDisplayTemp(high)),
                    Judge(high, t.TopMaxTempLowerLimit, t.TopMaxTempUpperLimit));
    });
}

void TWaveCalc::CoolingSlope()
{
    const TWSCooling &c = WS.Cooling;
    C.CoolingSlope = Column(IsWSCoolingEnabled() && c.ShowCol_Slope,
                            StatTitle(common::project_wave_coolingslope, TempRangeText(c.FromHighTemp, c.ToLowTemp)),
                            SlopeRange(c.SlopeLowerLimit, c.SlopeUpperLimit));
    if (C.CoolingSlope < 0)
        return;
    ForRows([&](int curve, int row, const TWSChannelDef &def, const TSingles &v) {
        if (!def.ShowCoolingSlope)
            return;
        const int last = static_cast<int>(v.size()) - 1;
        // The first fall through the high temperature only.
        int i = 1;
        // The search looks for the first i with v[i-1] >= high > v[i]. With high 200 and v =
        // 220,205,190,…, that gives i = 2.
        while (i <= last - 2 && !(v[i - 1] >= c.FromHighTemp && c.FromHighTemp > v[i]))
            ++i;
        if (i > last - 2)
            return;
        S.ClearSlopeSamples();
        // Samples are taken until the fall through the low temperature. With low 150 and v =
        // …,190,170,155,140, the samples are 190 and 170. The value 155 is not taken, because 155
        // > 150 >= 140 stops the loop there. With no such fall, the samples run to last - 1.
        for (int k = i; k <= last - 1 && !(v[k] > c.ToLowTemp && c.ToLowTemp >= v[k + 1]); ++k)
            S.AddSlopeSample(v[k]);
        if (S.SlopeSamples.size() < 2)
            return;
        // The falling slope keeps the most negative difference. With the samples above and a 0.5 s
        // period, it is -20 / 0.5 = -40 per second.
        const float slope = MaxFallingSlope(S.SlopeSamples, c.SlopeCalcPeriod, Period);
        SetWaveCell(C.CoolingSlope, row, curve, Cell1(ToDisplayTempDiff(slope)),
                    Judge(slope, c.SlopeLowerLimit, c.SlopeUpperLimit));
    });
}

void TWaveCalc::ExitTemp()
{
    const TWSOutTemp &o = WS.OutTemp;
    C.ExitTemp = Column(IsWSOutTempEnabled() && o.ShowCol, StatTitle(common::project_wave_outtemp, TempUnitName()),
                        TempRangeText(o.OutTempLowerLimit, o.OutTempUpperLimit));
    if (C.ExitTemp < 0)
        return;
    // Where the board has travelled the whole conveyor, at most each curve's
    // last own point.
    const double exit = PointsOf(UnitLengthToMm(WS.LenUnit, WS.Len), Speed, Period);
    ForRows([&](int curve, int row, const TWSChannelDef &def, const TSingles &v) {
        if (!def.ShowOutTemp)
            return;
        const int last = static_cast<int>(v.size()) - 1;
        // The exit point is clamped into the curve. For example, 2400 mm at 20 mm/s with a 0.5 s
        // period is point 240, so a 200-point curve uses point 199. A NaN exit also falls to last.
        const int e = exit < last ? std::max(0, static_cast<int>(exit)) : last;
        SetWaveCell(C.ExitTemp, row, curve, Cell1(ToDisplayTemp(v[e])),
                    Judge(v[e], o.OutTempLowerLimit, o.OutTempUpperLimit));
    });
}
