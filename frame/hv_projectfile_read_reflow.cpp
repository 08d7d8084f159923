// Reflow-oven part: version 3 keeps rows its validators accept and reads the
// tag Booleans; versions 1 and 2 check only the order of each row.
#include "frame/hv_projectfile_read.h"

#include "frame/hv_common_rules.h"

namespace projectfile {

namespace {

// A start or end that may be a tag: when the tag is set the temperature is 0.
void ReadTaggedTemp(const QDomElement &rec, bool tags, const char *tagName, bool &tag,
                    const char *tempName, float &temp)
{
    // Under older rules the tag is never read and keeps the record's starting value (false in the
    // value-initialised rows of ReadStatGroup), so the temperature is always read.
    if (tags)
        ReadBool(rec, tagName, tag);
    // With the tag set, the temperature is not read and stays at its starting value.
    if (!tag)
        ReadFloat(rec, tempName, temp);
}

// The show flag, then (only when it is set) each "Rec" that read() fills and
// accept() keeps.
template <class TGroup, class Read, class Accept>
void ReadStatGroup(const QDomElement &root, const char *name, TGroup &g, Read read, Accept accept)
{
    QDomElement group = FindGroup(root, Latin(name));
    if (group.isNull())
        return;
    // Whether the read succeeds is not tested. Only the resulting flag value decides whether any
    // rows are read.
    ReadBool(group, "ShowCol", g.ShowCol);
    if (!g.ShowCol)
        return;
    ForEachRec(group, [&](const QDomElement &rec) {
        // Value-initialised, so each row starts from the record type's defaults with every tag
        // unset, and nothing carries over from the previous row.
        typename decltype(g.Recs)::value_type r{};
        read(rec, r);
        // A rejected row is skipped and the remaining rows are still read.
        if (accept(r))
            g.Recs.push_back(r);
    });
}

void ReadROHeatingTimes(const QDomElement &root, TROHeatingTime &g, TReflowRules rules)
{
    // Tag Booleans exist only under the current rules. The same flag picks the full validator or
    // the older order-only check.
    const bool tags = rules == TReflowRules::Current;
    ReadStatGroup(root, "HeatingTime", g, [&](const QDomElement &rec, TROHeatingTimeRec &r) {
        ReadText(rec, "ColTitle", r.ColTitle);
        ReadTaggedTemp(rec, tags, "TempFromStart", r.TempFromStart, "TempFromLow", r.TempFromLow);
        ReadTaggedTemp(rec, tags, "TempToMax", r.TempToMax, "TempToHigh", r.TempToHigh);
        ReadFloat(rec, "TimeLowerLimit", r.TimeLowerLimit);
        ReadFloat(rec, "TimeUpperLimit", r.TimeUpperLimit);
    }, [&](const TROHeatingTimeRec &r) {
        if (tags)
            return IsValidROHeatingTime(r);
        // Older files only need a rising range and an ordered time window. From 150 to 120 is
        // dropped, while 120 to 150 with times 30..30 is kept.
        return r.TempToHigh >= r.TempFromLow && r.TimeUpperLimit >= r.TimeLowerLimit;
    });
}

void ReadROAboveTemps(const QDomElement &root, TROAboveTemp &g, TReflowRules rules)
{
    ReadStatGroup(root, "AboveTemp", g, [&](const QDomElement &rec, TROAboveTempRec &r) {
        ReadText(rec, "ColTitle", r.ColTitle);
        ReadFloat(rec, "Temp", r.Temp);
        ReadFloat(rec, "TimeLowerLimit", r.TimeLowerLimit);
        ReadFloat(rec, "TimeUpperLimit", r.TimeUpperLimit);
    }, [&](const TROAboveTempRec &r) {
        // Above-temperature rows have no tags, so only the rules decide which check applies.
        if (rules == TReflowRules::Current)
            return IsValidROAboveTemp(r);
        return r.TimeUpperLimit >= r.TimeLowerLimit;
    });
}

void ReadROCoolingTimes(const QDomElement &root, TROCoolingTime &g, TReflowRules rules)
{
    const bool tags = rules == TReflowRules::Current;
    ReadStatGroup(root, "CoolingTime", g, [&](const QDomElement &rec, TROCoolingTimeRec &r) {
        ReadText(rec, "ColTitle", r.ColTitle);
        ReadTaggedTemp(rec, tags, "TempFromMax", r.TempFromMax, "TempFromHigh", r.TempFromHigh);
        ReadTaggedTemp(rec, tags, "TempToEnd", r.TempToEnd, "TempToLow", r.TempToLow);
        ReadFloat(rec, "TimeLowerLimit", r.TimeLowerLimit);
        ReadFloat(rec, "TimeUpperLimit", r.TimeUpperLimit);
    }, [&](const TROCoolingTimeRec &r) {
        if (tags)
            return IsValidROCoolingTime(r);
        // Cooling runs downward, so the order check is reversed: From 200 to 100 passes, while 100
        // to 200 is dropped.
        return r.TempFromHigh >= r.TempToLow && r.TimeUpperLimit >= r.TimeLowerLimit;
    });
}

void ReadROHeatingSlopes(const QDomElement &root, TROHeatingSlope &g, TReflowRules rules)
{
    const bool tags = rules == TReflowRules::Current;
    ReadStatGroup(root, "HeatingSlopes", g, [&](const QDomElement &rec, TROHeatingSlopeRec &r) {
        ReadText(rec, "ColTitle", r.ColTitle);
        ReadTaggedTemp(rec, tags, "TempFromStart", r.TempFromStart, "TempFromLow", r.TempFromLow);
        ReadTaggedTemp(rec, tags, "TempToMax", r.TempToMax, "TempToHigh", r.TempToHigh);
        ReadFloat(rec, "SlopeLowerLimit", r.SlopeLowerLimit);
        ReadFloat(rec, "SlopeUpperLimit", r.SlopeUpperLimit);
        ReadFloat(rec, "CalcPeriod", r.CalcPeriod);
        // The period is corrected before the row is checked, so a stored 0 or -2 becomes 1 and can
        // no longer make the row fail.
        FixCalcPeriod(r.CalcPeriod);
    }, [&](const TROHeatingSlopeRec &r) {
        if (tags)
            return IsValidROHeatingSlope(r);
        return r.TempToHigh >= r.TempFromLow && r.SlopeUpperLimit >= r.SlopeLowerLimit;
    });
}

void ReadROCoolingSlopes(const QDomElement &root, TROCoolingSlope &g, TReflowRules rules)
{
    const bool tags = rules == TReflowRules::Current;
    ReadStatGroup(root, "CoolingSlopes", g, [&](const QDomElement &rec, TROCoolingSlopeRec &r) {
        ReadText(rec, "ColTitle", r.ColTitle);
        ReadTaggedTemp(rec, tags, "TempFromMax", r.TempFromMax, "TempFromHigh", r.TempFromHigh);
        ReadTaggedTemp(rec, tags, "TempToEnd", r.TempToEnd, "TempToLow", r.TempToLow);
        ReadFloat(rec, "SlopeLowerLimit", r.SlopeLowerLimit);
        ReadFloat(rec, "SlopeUpperLimit", r.SlopeUpperLimit);
        ReadFloat(rec, "CalcPeriod", r.CalcPeriod);
        // Same correction as for heating slopes, applied before acceptance.
        FixCalcPeriod(r.CalcPeriod);
    }, [&](const TROCoolingSlopeRec &r) {
        if (tags)
            return IsValidROCoolingSlope(r);
        return r.TempFromHigh >= r.TempToLow && r.SlopeUpperLimit >= r.SlopeLowerLimit;
    });
}

void ReadROTopTemp(const QDomElement &root, TROTopTemp &t)
{
    QDomElement group = FindGroup(root, Latin("TopTemp"));
    if (group.isNull())
        return;
    ReadBool(group, "ShowCol", t.ShowCol);
    if (!t.ShowCol)
        return;
    ReadFloat(group, "Temp1", t.Temp1);
    ReadFloat(group, "Temp2", t.Temp2);
    ReadFlag(group, "ShowTopTempDiff", t.ShowTopTempDiff);
    // A reversed pair (Temp1 250, Temp2 240) resets the whole group, ShowCol included, so the
    // column is hidden. Equal temperatures are kept.
    if (t.Temp2 < t.Temp1)
        t = TROTopTemp{};
}

void ReadROCurveValidTime(const QDomElement &root, TROCurveValidTime &t)
{
    QDomElement group = FindGroup(root, Latin("CurveValidTime"));
    if (group.isNull())
        return;
    ReadBool(group, "ShowCol", t.ShowCol);
    if (!t.ShowCol)
        return;
    ReadFloat(group, "Temp1", t.Temp1);
    ReadFloat(group, "Temp2", t.Temp2);
    // Same rule as TopTemp: reversed temperatures drop the whole group back to its defaults.
    if (t.Temp2 < t.Temp1)
        t = TROCurveValidTime{};
}

void ReadROZones(const QDomElement &root, TReflowOvenProjectDef &ro)
{
    QDomElement group = FindGroup(root, Latin("TempZone"));
    if (group.isNull())
        return;
    // An unreadable or out-of-range type reads as 0, which selects the two-temperature zone form
    // below.
    ro.TempZoneType = IntInRangeOrZero(group, "TempZoneType", 0, 1);
    ReadBool(group, "TempZoneDualTempSame", ro.TempZoneDualTempSame);
    ro.TempZoneLenUnit = IntInRangeOrZero(group, "TempZoneLenUnit", 0, 4);
    ForEachRec(group, [&](const QDomElement &rec) {
        TROTempZoneDef z;
        ReadFloat(rec, "Len", z.Len);
        ReadFloat(rec, "Temp1", z.Temp1);
        // Type 0 reads both temperatures. Any other type copies Temp1, so a single-temperature
        // zone still holds an equal pair.
        if (ro.TempZoneType == 0)
            ReadFloat(rec, "Temp2", z.Temp2);
        else
            z.Temp2 = z.Temp1;
        ReadText(rec, "Name", z.Name);
        // Zones with a negative length are dropped and the rest keep their file order.
        if (z.Len >= 0)
            ro.TempZones.push_back(z);
    });
}

void ReadROChannels(const QDomElement &root, QVector<TROChannelDef> &channels, bool withGroup)
{
    // A missing "Channels" group yields no records and leaves channels as it was.
    QDomElement group = FindGroup(root, Latin("Channels"));
    ForEachRec(group, [&](const QDomElement &rec) {
        TROChannelDef c;
        if (!ReadChannelBase(rec, c.ID, c.Name, c.Color, c.POSX, c.POSY))
            return;
        if (withGroup)
            c.GROUP = IntInRangeOrZero(rec, "GROUP", 0, 1);
        // The file element read for ShowHeatingTime is "ShowHeaitingTime"; the lookup matches only
        // that spelling, letter case aside.
        ReadFlag(rec, "ShowHeaitingTime", c.ShowHeatingTime);
        ReadFlag(rec, "ShowAboveTemp", c.ShowAboveTemp);
        ReadFlag(rec, "ShowCoolingTime", c.ShowCoolingTime);
        ReadFlag(rec, "ShowTopTemp", c.ShowTopTemp);
        ReadFlag(rec, "ShowHeatingSlope", c.ShowHeatingSlope);
        ReadFlag(rec, "ShowCoolingSlope", c.ShowCoolingSlope);
        ReadFlag(rec, "ShowCurveValidTime", c.ShowCurveValidTime);
        channels.push_back(c);
    });
}

} // namespace

bool ReadReflowPart(const QDomElement &root, TReflowOvenProjectDef &ro, TReflowRules rules)
{
    TConveyor c;
    // The conveyor is the only hard requirement. On failure ro is left untouched, because the
    // values are copied only after every check passed.
    if (!ReadConveyor(root, c))
        return false;
    ro.Velo = c.Velo;
    ro.VeloUnitLen = c.VeloUnitLen;
    ro.VeloUnitTime = c.VeloUnitTime;
    ro.Len = c.Len;
    ro.LenUnit = c.LenUnit;
    // Everything after the conveyor fills in what it finds, and missing or rejected groups never
    // make the part fail.
    ReadROZones(root, ro);
    ReadROHeatingTimes(root, ro.HeatingTime, rules);
    ReadROAboveTemps(root, ro.AboveTemp, rules);
    ReadROCoolingTimes(root, ro.CoolingTime, rules);
    ReadROTopTemp(root, ro.TopTemp);
    ReadROHeatingSlopes(root, ro.HeatingSlopes, rules);
    ReadROCoolingSlopes(root, ro.CoolingSlopes, rules);
    ReadROCurveValidTime(root, ro.CurveValidTime);
    ReadROChannels(root, ro.Channels, rules == TReflowRules::Current);
    return true;
}

} // namespace projectfile
