// Version 3 process file readers and the pieces the older ones reuse.
#include "frame/hv_projectfile_read.h"

#include <QFileInfo>

#include <algorithm>

#include "frame/hv_common_rules.h"
#include "frame/hv_xmlstore.h"

namespace projectfile {

namespace {

const QString S(const char *s) { return QString::fromLatin1(s); }

bool ReadFloat(const QDomNode &n, const char *name, float &v) { return ReadXmlFloat(n, S(name), true, v); }
bool ReadBool(const QDomNode &n, const char *name, bool &v) { return ReadXmlBool(n, S(name), true, v); }
// Show flags of channels and "ShowTopTempDiff": true when missing or empty.
void ReadFlag(const QDomNode &n, const char *name, bool &v) { ReadXmlBoolDef(n, S(name), true, true, v); }
void ReadText(const QDomNode &n, const char *name, QString &v) { ReadXmlText(n, S(name), true, true, v); }

int32_t IntInRangeOrZero(const QDomNode &n, const char *name, int32_t min, int32_t max)
{
    int32_t v = 0;
    ReadXmlIntInRange(n, S(name), true, min, max, v);
    return v;
}

// A start or end that may be a tag: when the tag is set the temperature is 0.
void ReadTaggedTemp(const QDomElement &rec, bool tags, const char *tagName, bool &tag,
                    const char *tempName, float &temp)
{
    if (tags)
        ReadBool(rec, tagName, tag);
    if (!tag)
        ReadFloat(rec, tempName, temp);
}

void FixCalcPeriod(float &period)
{
    if (period <= 0)
        period = 1;
}

// The show flag, then (only when it is set) each "Rec" that read() fills and
// accept() keeps.
template <class TGroup, class Read, class Accept>
void ReadStatGroup(const QDomElement &root, const char *name, TGroup &g, Read read, Accept accept)
{
    QDomElement group = FindGroup(root, S(name));
    if (group.isNull())
        return;
    ReadBool(group, "ShowCol", g.ShowCol);
    if (!g.ShowCol)
        return;
    ForEachRec(group, [&](const QDomElement &rec) {
        typename decltype(g.Recs)::value_type r{};
        read(rec, r);
        if (accept(r))
            g.Recs.push_back(r);
    });
}

void ReadROHeatingTimes(const QDomElement &root, TROHeatingTime &g, TReflowRules rules)
{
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
        FixCalcPeriod(r.CalcPeriod);
    }, [&](const TROCoolingSlopeRec &r) {
        if (tags)
            return IsValidROCoolingSlope(r);
        return r.TempFromHigh >= r.TempToLow && r.SlopeUpperLimit >= r.SlopeLowerLimit;
    });
}

void ReadROTopTemp(const QDomElement &root, TROTopTemp &t)
{
    QDomElement group = FindGroup(root, S("TopTemp"));
    if (group.isNull())
        return;
    ReadBool(group, "ShowCol", t.ShowCol);
    if (!t.ShowCol)
        return;
    ReadFloat(group, "Temp1", t.Temp1);
    ReadFloat(group, "Temp2", t.Temp2);
    ReadFlag(group, "ShowTopTempDiff", t.ShowTopTempDiff);
    if (t.Temp2 < t.Temp1)
        t = TROTopTemp{};
}

void ReadROCurveValidTime(const QDomElement &root, TROCurveValidTime &t)
{
    QDomElement group = FindGroup(root, S("CurveValidTime"));
    if (group.isNull())
        return;
    ReadBool(group, "ShowCol", t.ShowCol);
    if (!t.ShowCol)
        return;
    ReadFloat(group, "Temp1", t.Temp1);
    ReadFloat(group, "Temp2", t.Temp2);
    if (t.Temp2 < t.Temp1)
        t = TROCurveValidTime{};
}

void ReadROZones(const QDomElement &root, TReflowOvenProjectDef &ro)
{
    QDomElement group = FindGroup(root, S("TempZone"));
    if (group.isNull())
        return;
    ro.TempZoneType = IntInRangeOrZero(group, "TempZoneType", 0, 1);
    ReadBool(group, "TempZoneDualTempSame", ro.TempZoneDualTempSame);
    ro.TempZoneLenUnit = IntInRangeOrZero(group, "TempZoneLenUnit", 0, 4);
    ForEachRec(group, [&](const QDomElement &rec) {
        TROTempZoneDef z;
        ReadFloat(rec, "Len", z.Len);
        ReadFloat(rec, "Temp1", z.Temp1);
        if (ro.TempZoneType == 0)
            ReadFloat(rec, "Temp2", z.Temp2);
        else
            z.Temp2 = z.Temp1;
        ReadText(rec, "Name", z.Name);
        if (z.Len >= 0)
            ro.TempZones.push_back(z);
    });
}

void ReadROChannels(const QDomElement &root, QVector<TROChannelDef> &channels, bool withGroup)
{
    QDomElement group = FindGroup(root, S("Channels"));
    ForEachRec(group, [&](const QDomElement &rec) {
        TROChannelDef c;
        if (!ReadChannelBase(rec, c.ID, c.Name, c.Color, c.POSX, c.POSY))
            return;
        if (withGroup)
            c.GROUP = IntInRangeOrZero(rec, "GROUP", 0, 1);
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

void ReadWSZones(const QDomElement &root, TWaveSolderProjectDef &ws)
{
    QDomElement group = FindGroup(root, S("TempZone"));
    if (group.isNull())
        return;
    ws.TempZoneLenUnit = IntInRangeOrZero(group, "TempZoneLenUnit", 0, 4);
    ForEachRec(group, [&](const QDomElement &rec) {
        TWSTempZoneDef z;
        ReadFloat(rec, "Len", z.Len);
        ReadFloat(rec, "Temp", z.Temp);
        ReadText(rec, "Name", z.Name);
        if (z.Len >= 0)
            ws.TempZones.push_back(z);
    });
}

void ReadWSWave(const QDomElement &group, TWSWave &w)
{
    if (ReadBool(group, "ShowCol_PeakTemp", w.ShowCol_PeakTemp) && w.ShowCol_PeakTemp) {
        ReadFloat(group, "TempLowerLimit", w.TempLowerLimit);
        ReadFloat(group, "TempUpperLimit", w.TempUpperLimit);
    }
    ReadBool(group, "ShowCol_FirstSolder", w.ShowCol_FirstSolder);
    if (ReadBool(group, "ShowCol_TotalSolder", w.ShowCol_TotalSolder) && w.ShowCol_TotalSolder) {
        ReadFloat(group, "SolderTimeLowerLimit", w.SolderTimeLowerLimit);
        ReadFloat(group, "SolderTimeUpperLimit", w.SolderTimeUpperLimit);
    }
    if (ReadBool(group, "ShowCol_Parallel", w.ShowCol_Parallel) && w.ShowCol_Parallel) {
        ReadFloat(group, "ParallelLowerLimit", w.ParallelLowerLimit);
        ReadFloat(group, "ParallelUpperLimit", w.ParallelUpperLimit);
    }
}

void ReadWSHeatingAndBeforeSolder(const QDomElement &root, TWaveSolderProjectDef &ws)
{
    QDomElement g = FindGroup(root, S("Heating"));
    if (!g.isNull()) {
        TWSHeating &h = ws.Heating;
        ReadFloat(g, "FromLowTemp", h.FromLowTemp);
        ReadFloat(g, "ToHighTemp", h.ToHighTemp);
        if (ReadBool(g, "ShowCol_Slope", h.ShowCol_Slope) && h.ShowCol_Slope) {
            ReadFloat(g, "SlopeLowerLimit", h.SlopeLowerLimit);
            ReadFloat(g, "SlopeUpperLimit", h.SlopeUpperLimit);
            ReadFloat(g, "SlopeCalcPeriod", h.SlopeCalcPeriod);
            FixCalcPeriod(h.SlopeCalcPeriod);
        }
        if (ReadBool(g, "ShowCol_Time", h.ShowCol_Time) && h.ShowCol_Time) {
            ReadFloat(g, "TimeLowerLimit", h.TimeLowerLimit);
            ReadFloat(g, "TimeUpperLimit", h.TimeUpperLimit);
        }
    }
    g = FindGroup(root, S("BeforeSolder"));
    if (!g.isNull()) {
        TWSBeforeSolder &b = ws.BeforeSolder;
        if (ReadBool(g, "ShowCol_PeakTemp", b.ShowCol_PeakTemp) && b.ShowCol_PeakTemp) {
            ReadFloat(g, "TopTempLowerLimit", b.TopTempLowerLimit);
            ReadFloat(g, "TopTempUpperLimit", b.TopTempUpperLimit);
            ReadFloat(g, "BottomTempLowerLimit", b.BottomTempLowerLimit);
            ReadFloat(g, "BottomTempUpperLimit", b.BottomTempUpperLimit);
        }
        ReadBool(g, "ShowCol_TempBeforeSolder", b.ShowCol_TempBeforeSolder);
        ReadBool(g, "ShowCol_TempFall", b.ShowCol_TempFall);
    }
}

void ReadWSAfterWaves(const QDomElement &root, TWaveSolderProjectDef &ws, TWaveRules rules)
{
    QDomElement g = FindGroup(root, S("TotalSolderingTime"));
    if (rules == TWaveRules::Current && !g.isNull()) {
        TWSTotalSolderingTime &t = ws.TotalSolderingTime;
        if (ReadBool(g, "ShowCol_TotalSolderingTime", t.ShowCol_TotalSolderingTime)
            && t.ShowCol_TotalSolderingTime) {
            ReadFloat(g, "SolderTimeLowerLimit", t.SolderTimeLowerLimit);
            ReadFloat(g, "SolderTimeUpperLimit", t.SolderTimeUpperLimit);
        }
    }
    g = FindGroup(root, S("TopMaxTemp"));
    if (!g.isNull() && ReadBool(g, "ShowCol", ws.TopMaxTemp.ShowCol) && ws.TopMaxTemp.ShowCol) {
        ReadFloat(g, "TopMaxTempLowerLimit", ws.TopMaxTemp.TopMaxTempLowerLimit);
        ReadFloat(g, "TopMaxTempUpperLimit", ws.TopMaxTemp.TopMaxTempUpperLimit);
    }
    g = FindGroup(root, S("Cooling"));
    if (!g.isNull()) {
        TWSCooling &c = ws.Cooling;
        ReadFloat(g, "FromHighTemp", c.FromHighTemp);
        ReadFloat(g, "ToLowTemp", c.ToLowTemp);
        if (ReadBool(g, "ShowCol_Slope", c.ShowCol_Slope) && c.ShowCol_Slope) {
            ReadFloat(g, "SlopeLowerLimit", c.SlopeLowerLimit);
            ReadFloat(g, "SlopeUpperLimit", c.SlopeUpperLimit);
            ReadFloat(g, "SlopeCalcPeriod", c.SlopeCalcPeriod);
            FixCalcPeriod(c.SlopeCalcPeriod);
        }
    }
    g = FindGroup(root, S("OutTemp"));
    if (!g.isNull() && ReadBool(g, "ShowCol", ws.OutTemp.ShowCol) && ws.OutTemp.ShowCol) {
        ReadFloat(g, "OutTempLowerLimit", ws.OutTemp.OutTempLowerLimit);
        ReadFloat(g, "OutTempUpperLimit", ws.OutTemp.OutTempUpperLimit);
    }
}

void ReadWSChannels(const QDomElement &root, QVector<TWSChannelDef> &channels)
{
    ForEachRec(FindGroup(root, S("ChannelDefs")), [&](const QDomElement &rec) {
        TWSChannelDef c;
        if (!ReadChannelBase(rec, c.ID, c.Name, c.Color, c.POSX, c.POSY))
            return;
        c.POSZ = IntInRangeOrZero(rec, "POSZ", 0, 1);
        ReadFlag(rec, "ShowHeatingSlope", c.ShowHeatingSlope);
        ReadFlag(rec, "ShowHeatingTime", c.ShowHeatingTime);
        ReadFlag(rec, "ShowPeakTempBeforeSoldering", c.ShowPeakTempBeforeSoldering);
        ReadFlag(rec, "ShowTempBeforeSoldering", c.ShowTempBeforeSoldering);
        ReadFlag(rec, "ShowSubWaveFirstSoldering", c.ShowSubWaveFirstSoldering);
        ReadFlag(rec, "ShowSubWaveTotalSoldering", c.ShowSubWaveTotalSoldering);
        ReadFlag(rec, "ShowSubWavePeakTemp", c.ShowSubWavePeakTemp);
        ReadFlag(rec, "ShowMainWaveFirstSoldering", c.ShowMainWaveFirstSoldering);
        ReadFlag(rec, "ShowMainWaveTotalSoldering", c.ShowMainWaveTotalSoldering);
        ReadFlag(rec, "ShowMainWavePeakTemp", c.ShowMainWavePeakTemp);
        ReadFlag(rec, "ShowTotalSolderingTime", c.ShowTotalSolderingTime);
        ReadFlag(rec, "ShowTopMaxTemp", c.ShowTopMaxTemp);
        ReadFlag(rec, "ShowCoolingSlope", c.ShowCoolingSlope);
        ReadFlag(rec, "ShowOutTemp", c.ShowOutTemp);
        channels.push_back(c);
    });
}

void ReadLMAboveTemp(const QDomElement &phase, TLMAboveTemp &a)
{
    QDomElement g = FindGroup(phase, S("AboveTemp"));
    if (g.isNull() || !ReadBool(g, "ShowCol", a.ShowCol) || !a.ShowCol)
        return;
    ForEachRec(g, [&](const QDomElement &rec) {
        TLMAboveTempRec r;
        ReadText(rec, "ColTitle", r.ColTitle);
        ReadFloat(rec, "Temp", r.Temp);
        ReadFloat(rec, "TimeLowerLimit", r.TimeLowerLimit);
        ReadFloat(rec, "TimeUpperLimit", r.TimeUpperLimit);
        if (r.TimeUpperLimit >= r.TimeLowerLimit)
            a.Recs.push_back(r);
    });
}

void ReadLMLaminatTime(const QDomElement &phase, TLMLaminatTime &t)
{
    QDomElement g = FindGroup(phase, S("LaminatTime"));
    if (g.isNull() || !ReadBool(g, "ShowCol", t.ShowCol) || !t.ShowCol)
        return;
    ReadFloat(g, "TempRangeFrom", t.TempRangeFrom);
    ReadFloat(g, "TempRangeTo", t.TempRangeTo);
    ReadFloat(g, "TimeLowLimit", t.TimeLowLimit);
    ReadFloat(g, "TimeHighLimit", t.TimeHighLimit);
    if (!(t.TimeLowLimit >= 0 && t.TimeHighLimit > 0 && t.TimeLowLimit < t.TimeHighLimit))
        t.TimeLowLimit = t.TimeHighLimit = 0;
}

} // namespace

QDomElement FindGroup(const QDomNode &parent, const QString &name)
{
    QDomElement e = FindChildElement(parent, name);
    return !e.isNull() && e.hasChildNodes() ? e : QDomElement{};
}

bool IsRec(const QDomNode &node)
{
    const QString n = node.nodeName();
    if (n.size() != 3)
        return false;
    const char rec[] = "rec";
    for (int i = 0; i < 3; ++i) {
        char16_t c = n[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != static_cast<char16_t>(rec[i]))
            return false;
    }
    return true;
}

QString ResolvePicture(const QString &projectFile, const QString &stored)
{
    const qsizetype cut = std::max(stored.lastIndexOf(u'/'), stored.lastIndexOf(u'\\'));
    const QString name = stored.mid(cut + 1);
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    const QString path = QFileInfo(projectFile).absolutePath() + u'/' + name;
    return QFileInfo(path).isFile() ? path : QString();
}

bool ReadHeader(const QDomElement &root, TProjectDef &def)
{
    if (!ReadXmlText(root, S("ProjectName"), true, false, def.ProjectName))
        return false;
    ReadText(root, "OvenManufacture", def.OvenManufacture);
    ReadText(root, "OvenModel", def.OvenModel);
    return ReadXmlIntInRange(root, S("OvenType"), true, 0, 2, def.OvenType);
}

void ReadValidDataRules(const QDomElement &root, TProjectDef &def)
{
    int32_t v = 0;
    if (ReadXmlInt(root, S("ValidDataStartBy"), true, v)) {
        def.ValidDataStartBy = std::clamp(v, 0, 2);
        if (def.ValidDataStartBy == 1)
            ReadFloat(root, "StartByTemp", def.StartByTemp);
        else if (def.ValidDataStartBy == 2)
            ReadFloat(root, "StartByTime", def.StartByTime);
    }
    if (ReadXmlInt(root, S("ValidDataStopBy"), true, v)) {
        def.ValidDataStopBy = std::clamp(v, 0, 2);
        if (def.ValidDataStopBy == 1)
            ReadFloat(root, "StopByTemp", def.StopByTemp);
        else if (def.ValidDataStopBy == 2)
            ReadFloat(root, "StopByTime", def.StopByTime);
    }
}

bool ReadConveyor(const QDomElement &root, TConveyor &c)
{
    QDomElement g = FindGroup(root, S("Converyor"));
    if (g.isNull())
        return false;
    return ReadFloat(g, "Velo", c.Velo) && c.Velo > 0
           && ReadXmlIntInRange(g, S("VeloUnitLen"), true, 0, 4, c.VeloUnitLen)
           && ReadXmlIntInRange(g, S("VeloUnitTime"), true, 0, 1, c.VeloUnitTime)
           && ReadFloat(g, "Len", c.Len) && c.Len >= 0
           && ReadXmlIntInRange(g, S("LenUnit"), true, 0, 4, c.LenUnit);
}

bool ReadChannelBase(const QDomElement &rec, uint16_t &id, QString &name, int32_t &color,
                     float &posX, float &posY)
{
    int32_t n = 0;
    if (!ReadXmlIntInRange(rec, S("ID"), true, kMinChannelCount, kMaxChannelCount, n))
        return false;
    id = static_cast<uint16_t>(n);
    ReadText(rec, "Name", name);
    ReadXmlInt(rec, S("Color"), true, color);
    ReadFloat(rec, "POSX", posX);
    ReadFloat(rec, "POSY", posY);
    return color >= 0 && color <= 0xFFFFFF && posX >= 0 && posX <= 100 && posY >= 0 && posY <= 100;
}

bool ReadReflowPart(const QDomElement &root, TReflowOvenProjectDef &ro, TReflowRules rules)
{
    TConveyor c;
    if (!ReadConveyor(root, c))
        return false;
    ro.Velo = c.Velo;
    ro.VeloUnitLen = c.VeloUnitLen;
    ro.VeloUnitTime = c.VeloUnitTime;
    ro.Len = c.Len;
    ro.LenUnit = c.LenUnit;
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

void ReadWaveStatistics(const QDomElement &root, TWaveSolderProjectDef &ws, TWaveRules rules)
{
    ReadWSHeatingAndBeforeSolder(root, ws);
    QDomElement g = FindGroup(root, S("SubWave"));
    if (ws.DoubleWave && !g.isNull())
        ReadWSWave(g, ws.SubWave);
    g = FindGroup(root, S("MainWave"));
    if (!g.isNull())
        ReadWSWave(g, ws.MainWave);
    ReadWSAfterWaves(root, ws, rules);
}

bool ReadWavePart(const QDomElement &root, TWaveSolderProjectDef &ws, TWaveRules rules)
{
    TConveyor c;
    if (!ReadConveyor(root, c))
        return false;
    ws.Velo = c.Velo;
    ws.VeloUnitLen = c.VeloUnitLen;
    ws.VeloUnitTime = c.VeloUnitTime;
    ws.Len = c.Len;
    ws.LenUnit = c.LenUnit;
    ReadWSZones(root, ws);
    ReadBool(root, "DoubleWave", ws.DoubleWave);
    ReadFloat(root, "PresetSolderTemp", ws.PresetSolderTemp);
    ReadFloat(root, "SolderTempThreshold", ws.SolderTempThreshold);
    ReadWaveStatistics(root, ws, rules);
    if (rules == TWaveRules::Current)
        ReadWSChannels(root, ws.ChannelDefs);
    return true;
}

TLMPhase ReadLMPhase(const QDomElement &node)
{
    TLMPhase p;
    ReadFloat(node, "StartTimeSetting", p.StartTimeSetting);
    ReadFloat(node, "PlateTempSetting", p.PlateTempSetting);
    ReadFloat(node, "OilTankTempSetting", p.OilTankTempSetting);
    ReadFloat(node, "VacuumizingTimeSetting", p.VacuumizingTimeSetting);
    ReadFloat(node, "LaminatTimeSetting", p.LaminatTimeSetting);
    ReadFloat(node, "AirInflationTimeSetting", p.AirInflationTimeSetting);
    ReadFloat(node, "UpperVacuumDegreeSetting", p.UpperVacuumDegreeSetting);
    ReadFloat(node, "LowerVacuumDegreeSetting", p.LowerVacuumDegreeSetting);
    QDomElement g = FindGroup(node, S("PeakTemp"));
    if (!g.isNull() && ReadBool(g, "ShowCol", p.PeakTemp.ShowCol) && p.PeakTemp.ShowCol) {
        ReadFloat(g, "TempLowerLimit", p.PeakTemp.TempLowerLimit);
        ReadFloat(g, "TempUpperLimit", p.PeakTemp.TempUpperLimit);
    }
    ReadLMAboveTemp(node, p.AboveTemp);
    ReadLMLaminatTime(node, p.LaminatTime);
    return p;
}

bool ReadLMChannel(const QDomElement &rec, TLMChannelDef &c, bool older)
{
    if (!ReadChannelBase(rec, c.ID, c.Name, c.Color, c.POSX, c.POSY))
        return false;
    ReadFlag(rec, "ShowP1PeakTemp", c.ShowP1PeakTemp);
    ReadFlag(rec, "ShowP1AboveTemp", c.ShowP1AboveTemp);
    ReadFlag(rec, "ShowP1LaminatTime", c.ShowP1LaminatTime);
    ReadFlag(rec, "ShowP2PeakTemp", c.ShowP2PeakTemp);
    ReadFlag(rec, "ShowP2AboveTemp", c.ShowP2AboveTemp);
    ReadFlag(rec, "ShowP2LaminatTime", c.ShowP2LaminatTime);
    if (older) {
        c.ShowP3PeakTemp = c.ShowP3AboveTemp = c.ShowP3LaminatTime = true;
        return true;
    }
    ReadFlag(rec, "ShowP3PeakTemp", c.ShowP3PeakTemp);
    ReadFlag(rec, "ShowP3AboveTemp", c.ShowP3AboveTemp);
    ReadFlag(rec, "ShowP3LaminatTime", c.ShowP3LaminatTime);
    return true;
}

bool ReadLaminatorPart(const QDomElement &root, TLaminatorProjectDef &lm)
{
    lm = TLaminatorProjectDef{};
    ForEachRec(FindGroup(root, S("Phases")), [&](const QDomElement &rec) {
        if (rec.hasChildNodes())
            lm.Phases.push_back(ReadLMPhase(rec));
    });
    if (lm.Phases.isEmpty())
        return false;
    ForEachRec(FindGroup(root, S("Channels")), [&](const QDomElement &rec) {
        TLMChannelDef c;
        if (ReadLMChannel(rec, c, false))
            lm.Channels.push_back(c);
    });
    return true;
}

} // namespace projectfile
