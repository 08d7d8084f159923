/*
 * Turns the loaded process into chart guide lines. For reflow ovens (OvenType 0) and
 * wave-soldering machines (1), the zone lengths are converted to mm and laid end to end from
 * distance 0, then mapped to sample indexes. Each zone gets a vertical line at its end and a
 * horizontal temperature line across it. For laminators (2), the time points of the enabled phases
 * become unlocked vertical lines.
 */
#include "analysis/hv_zonelines.h"

#include "frame/hv_common_edition.h"
#include "frame/hv_common_units.h"

namespace {

// The shape both conveyor oven kinds are reduced to, so AddConveyorZones serves both.
struct TZone {
    float Len;
    float Temp;
    bool SecondTemp;   // a reflow zone with two different heater temperatures
    float Temp2;
};

void AddConveyorZones(const TAnalysisSet &set, const QVector<TZone> &zones, int32_t lenUnit,
                      QVector<TZoneLine> &lines)
{
    const double speed = ConveyorSpeedMm(set);
    // The distance the conveyor covers in the whole recording: for example, speed 10 with 600
    // samples of period 0.5 gives 3000.
    const double travel = speed * (static_cast<double>(set.DevData.SampleCount) * set.DevData.SamplePeriod);
    QVector<float> lengths;
    for (const TZone &z : zones)
        lengths << z.Len;
    const QVector<double> mm = ZoneLengthsMm(lengths, lenUnit, travel);
    double x = 0;
    for (int i = 0; i < zones.size(); ++i) {
        // a is where this zone starts and b where it ends; x carries on, so each zone starts where
        // the one before ended.
        const int a = DistanceToSampleIndex(set, static_cast<float>(x));
        x += mm[i];
        const int b = DistanceToSampleIndex(set, static_cast<float>(x));
        // Only the end of each zone gets a vertical line, none at distance 0.
        TZoneLine v;
        v.PointIndex = b;
        lines << v;
        TZoneLine h;
        h.Vertical = false;
        h.Value = ToDisplayTemp(zones[i].Temp);
        h.StartIndex = a;
        h.EndIndex = b;
        lines << h;
        // h is reused, so the second temperature line spans the same points as the first.
        if (zones[i].SecondTemp) {
            h.Value = ToDisplayTemp(zones[i].Temp2);
            lines << h;
        }
    }
}

void AddTimeLine(const TAnalysisSet &set, float seconds, int phase, int timePoint, QVector<TZoneLine> &lines)
{
    int index = 0;
    // Negative times and times that map to no sample add no line, so a phase may give fewer than
    // four lines.
    if (seconds >= 0 && TimeToSampleIndex(set, seconds, index)) {
        TZoneLine v;
        v.PointIndex = index;
        v.Locked = false;
        v.Phase = phase;
        v.TimePoint = timePoint;
        lines << v;
    }
}

void AddLaminatorLines(const TAnalysisSet &set, QVector<TZoneLine> &lines)
{
    const QVector<TLMPhase> &phases = set.ProjectDef.Laminator.Phases;
    const bool enabled[3] = {IsLMPhase1Enabled(), IsLMPhase2Enabled(), IsLMPhase3Enabled()};
    // The loop stops at the first disabled phase, so phases after it are left out even when
    // enabled.
    for (int k = 0; k < 3 && k < phases.size() && enabled[k]; ++k) {
        const TLMPhase &p = phases[k];
        const float points[] = {p.StartTimePoint, p.VacuumizingTimePoint, p.LaminatTimePoint,
                                p.AirInflationTimePoint};
        for (int i = 0; i < 4; ++i)
            AddTimeLine(set, points[i], k, i, lines);
    }
}

} // namespace

QVector<double> ZoneLengthsMm(const QVector<float> &lengths, int32_t lenUnit, double travelMm)
{
    QVector<double> mm;
    int empty = 0;
    double known = 0;
    for (float len : lengths) {
        mm << LengthToMm(lenUnit, len);
        if (mm.last() == 0)
            ++empty;
        else
            known += mm.last();
    }
    // Lengths 1000, 0 and 0 with a travel of 3000 leave 2000 for two empty zones, 1000 each; when
    // the known zones already cover the travel, the empty ones stay 0.
    if (empty > 0 && known < travelMm)
        for (double &m : mm)
            if (m == 0)
                m = (travelMm - known) / empty;
    return mm;
}

QVector<TZoneLine> ProcessZoneLines(const TAnalysisSet &set)
{
    QVector<TZoneLine> lines;
    if (!set.ProjectLoaded)
        return lines;
    const TProjectDef &p = set.ProjectDef;
    QVector<TZone> zones;
    if (p.OvenType == 0) {
        for (const TROTempZoneDef &z : p.ReflowOven.TempZones)
            zones << TZone{z.Len, z.Temp1, p.ReflowOven.TempZoneType == 0 && z.Temp2 != z.Temp1, z.Temp2};
        AddConveyorZones(set, zones, p.ReflowOven.TempZoneLenUnit, lines);
    } else if (p.OvenType == 1) {
        for (const TWSTempZoneDef &z : p.WaveSolder.TempZones)
            zones << TZone{z.Len, z.Temp, false, 0};
        AddConveyorZones(set, zones, p.WaveSolder.TempZoneLenUnit, lines);
    } else if (p.OvenType == 2) {
        AddLaminatorLines(set, lines);
    }
    return lines;
}
