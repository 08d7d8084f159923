// The oldest layout, root "Table": a reflow process (no version, version 1 or
// version 2 with "OVENTYPE" 0) or a wave process (version 2, "OVENTYPE" 1).
// List items are every child of their group; an item is kept only when every
// element it needs reads and its rule holds.
#include "frame/hv_projectfile_old.h"

#include "frame/hv_common_rules.h"
#include "frame/hv_xmlstore.h"

namespace projectfile {

namespace {

const QString S(const char *s) { return QString::fromLatin1(s); }

bool F(const QDomNode &n, const char *name, float &v) { return ReadXmlFloat(n, S(name), true, v); }

template <class F>
void ForEachItem(const QDomElement &group, F f)
{
    for (QDomNode n = group.firstChild(); !n.isNull(); n = n.nextSibling())
        f(n);
}

// The group's presence sets the flag; the items go through read().
template <class TGroup, class Read>
void ReadTableList(const QDomElement &root, const char *name, TGroup &g, Read read)
{
    QDomElement group = FindGroup(root, S(name));
    if (group.isNull())
        return;
    g.ShowCol = true;
    ForEachItem(group, [&](const QDomNode &item) {
        typename decltype(g.Recs)::value_type r{};
        if (read(item, r))
            g.Recs.push_back(r);
    });
}

// A pair of temperatures from the group's first child, kept when both are
// valid and ordered.
template <class T>
void ReadTablePair(const QDomElement &root, const char *name, T &t)
{
    QDomElement group = FindGroup(root, S(name));
    if (group.isNull())
        return;
    t.ShowCol = true;
    QDomNode item = group.firstChild();
    float t1 = 0, t2 = 0;
    if (F(item, "Tempture1", t1) && F(item, "Tempture2", t2) && IsValidTempRange(t1, t2)) {
        t.Temp1 = t1;
        t.Temp2 = t2;
    }
}

void ReadTableZones(const QDomElement &root, TReflowOvenProjectDef &ro)
{
    if (!ReadXmlIntInRange(root, S("TempAreaType"), true, 0, 1, ro.TempZoneType))
        return;
    ForEachItem(FindGroup(root, S("TempArea")), [&](const QDomNode &item) {
        TROTempZoneDef z;
        bool ok = F(item, "TemptureLen", z.Len) && F(item, "Tempture1", z.Temp1)
                  && ReadXmlText(item, S("TempName"), true, true, z.Name)
                  && z.Len >= 0 && IsValidTemp(z.Temp1);
        if (ok && ro.TempZoneType == 0)
            ok = F(item, "Tempture2", z.Temp2) && IsValidTemp(z.Temp2);
        if (ok)
            ro.TempZones.push_back(z);
    });
}

void ReadTableStatistics(const QDomElement &root, TReflowOvenProjectDef &ro)
{
    ReadTableList(root, "UpTime", ro.HeatingTime, [](const QDomNode &n, TROHeatingTimeRec &r) {
        return F(n, "Tempture1", r.TempFromLow) && F(n, "Tempture2", r.TempToHigh)
               && F(n, "Time1", r.TimeLowerLimit) && F(n, "Time2", r.TimeUpperLimit)
               && IsValidTempRange(r.TempFromLow, r.TempToHigh)
               && IsValidTimeRange(r.TimeLowerLimit, r.TimeUpperLimit);
    });
    ReadTableList(root, "UpTempture", ro.AboveTemp, [](const QDomNode &n, TROAboveTempRec &r) {
        return F(n, "Tempture", r.Temp) && F(n, "Time1", r.TimeLowerLimit)
               && F(n, "Time2", r.TimeUpperLimit) && IsValidTemp(r.Temp)
               && IsValidTimeRange(r.TimeLowerLimit, r.TimeUpperLimit);
    });
    ReadTableList(root, "DownTime", ro.CoolingTime, [](const QDomNode &n, TROCoolingTimeRec &r) {
        return F(n, "Tempture1", r.TempFromHigh) && F(n, "Tempture2", r.TempToLow)
               && F(n, "Time1", r.TimeLowerLimit) && F(n, "Time2", r.TimeUpperLimit)
               && IsValidTempRange(r.TempToLow, r.TempFromHigh)
               && IsValidTimeRange(r.TimeLowerLimit, r.TimeUpperLimit);
    });
    ReadTablePair(root, "TopTempture", ro.TopTemp);
    ReadTableList(root, "UpSlope", ro.HeatingSlopes, [](const QDomNode &n, TROHeatingSlopeRec &r) {
        return F(n, "Slope1", r.TempFromLow) && F(n, "Slope2", r.TempToHigh)
               && F(n, "Time1", r.SlopeLowerLimit) && F(n, "Time2", r.SlopeUpperLimit)
               && F(n, "SlopeTime", r.CalcPeriod) && r.SlopeLowerLimit >= 0
               && r.SlopeUpperLimit > r.SlopeLowerLimit;
    });
    ReadTableList(root, "DownSlope", ro.CoolingSlopes, [](const QDomNode &n, TROCoolingSlopeRec &r) {
        return F(n, "Slope1", r.TempFromHigh) && F(n, "Slope2", r.TempToLow)
               && F(n, "Time1", r.SlopeLowerLimit) && F(n, "Time2", r.SlopeUpperLimit)
               && F(n, "SlopeTime", r.CalcPeriod) && r.SlopeUpperLimit <= 0
               && r.SlopeUpperLimit > r.SlopeLowerLimit;
    });
    ReadTablePair(root, "LineTime", ro.CurveValidTime);
}

void ReadTableChannels(const QDomElement &root, QVector<TROChannelDef> &channels)
{
    ForEachItem(FindGroup(root, S("Channels")), [&](const QDomNode &n) {
        TROChannelDef c;
        int32_t id = 0;
        if (ReadXmlIntInRange(n, S("Number"), true, kMinChannelCount, kMaxChannelCount, id)
            && ReadXmlText(n, S("Words"), true, true, c.Name)
            && ReadXmlInt(n, S("Color"), true, c.Color)
            && ReadXmlFloatInRange(n, S("POSX"), 0, 100, c.POSX)
            && ReadXmlFloatInRange(n, S("POSY"), 0, 100, c.POSY)) {
            c.ID = static_cast<uint16_t>(id);
            channels.push_back(c);
        }
    });
}

void ReadTableReflow(const QDomElement &root, TReflowOvenProjectDef &ro)
{
    F(root, "Speed", ro.Velo);
    F(root, "BeltLen", ro.Len);
    ReadTableZones(root, ro);
    ReadTableStatistics(root, ro);
    ReadTableChannels(root, ro.Channels);
}

void ReadTableWaveZones(const QDomElement &root, TWaveSolderProjectDef &ws)
{
    ForEachItem(FindGroup(root, S("TempArea")), [&](const QDomNode &n) {
        TWSTempZoneDef z;
        if (F(n, "TemptureLen", z.Len) && F(n, "Tempture1", z.Temp)
            && ReadXmlText(n, S("TempName"), true, false, z.Name))
            ws.TempZones.push_back(z);
    });
}

void ReadTableWave(const QDomElement &g, TWSWave &w)
{
    w.ShowCol_FirstSolder = w.ShowCol_TotalSolder = w.ShowCol_PeakTemp = w.ShowCol_Parallel = true;
    F(g, "TempLowerLimit", w.TempLowerLimit);
    F(g, "TempUpperLimit", w.TempUpperLimit);
    F(g, "SolderTimeLowerLimit", w.SolderTimeLowerLimit);
    F(g, "SolderTimeUpperLimit", w.SolderTimeUpperLimit);
    F(g, "ParallelLowerLimit", w.ParallelLowerLimit);
    F(g, "ParallelUpperLimit", w.ParallelUpperLimit);
}

void ReadTableWaveGroups(const QDomElement &root, TWaveSolderProjectDef &ws)
{
    QDomElement g = FindGroup(root, S("HEATING"));
    if (!g.isNull()) {
        TWSHeating &h = ws.Heating;
        h.ShowCol_Slope = h.ShowCol_Time = true;
        F(g, "FromLowTemp", h.FromLowTemp);
        F(g, "ToHighTemp", h.ToHighTemp);
        F(g, "SlopeLowerLimit", h.SlopeLowerLimit);
        F(g, "SlopeUpperLimit", h.SlopeUpperLimit);
        F(g, "TimeLowerLimit", h.TimeLowerLimit);
        F(g, "TimeUpperLimit", h.TimeUpperLimit);
        F(g, "CalcPeriod", h.SlopeCalcPeriod);
    }
    g = FindGroup(root, S("BEFORESOLDER"));
    if (!g.isNull()) {
        TWSBeforeSolder &b = ws.BeforeSolder;
        b.ShowCol_PeakTemp = b.ShowCol_TempBeforeSolder = b.ShowCol_TempFall = true;
        F(g, "TopTempLowerLimit", b.TopTempLowerLimit);
        F(g, "TopTempUpperLimit", b.TopTempUpperLimit);
        F(g, "BottomTempLowerLimit", b.BottomTempLowerLimit);
        F(g, "BottomTempUpperLimit", b.BottomTempUpperLimit);
    }
    if (g = FindGroup(root, S("SUBWAVE")); !g.isNull())
        ReadTableWave(g, ws.SubWave);
    if (g = FindGroup(root, S("MAINWAVE")); !g.isNull())
        ReadTableWave(g, ws.MainWave);
    if (g = FindGroup(root, S("TOPMAXTEMP")); !g.isNull()) {
        ws.TopMaxTemp.ShowCol = true;
        F(g, "TopMaxTempLowerLimit", ws.TopMaxTemp.TopMaxTempLowerLimit);
        F(g, "TopMaxTempUpperLimit", ws.TopMaxTemp.TopMaxTempUpperLimit);
    }
    if (g = FindGroup(root, S("OUTTEMP")); !g.isNull()) {
        ws.OutTemp.ShowCol = true;
        F(g, "OutTempLowerLimit", ws.OutTemp.OutTempLowerLimit);
        F(g, "OutTempUpperLimit", ws.OutTemp.OutTempUpperLimit);
    }
}

void ReadTableWaveSlots(const QDomElement &root, QVector<TWSChannelDef> &channels)
{
    QDomElement g = FindGroup(root, S("CHANNELDEF"));
    if (g.isNull())
        return;
    const char *prefixes[] = {"LTS", "LBS", "MTS", "MBS", "RTS", "RBS"};
    for (int i = 0; i < 6; ++i) {
        const QString p = S(prefixes[i]);
        int32_t id = 0;
        if (!ReadXmlIntInRange(g, p + QLatin1String("ID"), true, kMinChannelCount, kMaxChannelCount, id))
            continue;
        TWSChannelDef c = DefaultWSChannel(0);
        c.ID = static_cast<uint16_t>(id);
        c.Color = 0;
        ReadXmlInt(g, p + QLatin1String("COLOR"), true, c.Color);
        c.POSZ = i % 2;   // the "B" slots are the odd ones
        channels.push_back(c);
    }
}

void ReadTableWaveProcess(const QDomElement &root, TWaveSolderProjectDef &ws)
{
    F(root, "Speed", ws.Velo);
    F(root, "BeltLen", ws.Len);
    ReadTableWaveZones(root, ws);
    ReadXmlBool(root, S("DOUBLEWAVE"), true, ws.DoubleWave);
    F(root, "PRESETSOLDERTEMP", ws.PresetSolderTemp);
    F(root, "SOLDERTHRESHOLD", ws.SolderTempThreshold);
    ReadTableWaveGroups(root, ws);
    ReadTableWaveSlots(root, ws.ChannelDefs);
}

} // namespace

bool ReadTable(const QDomElement &root, const QString &fileName, TProjectDef &def)
{
    QString picture;
    if (ReadXmlText(root, S("ProductPic"), true, false, picture))
        def.GraphFileName = ResolvePicture(fileName, picture);
    int32_t version = 1;
    if (FindChildElement(root, S("FileVer")).isNull())
        version = 1;
    else if (!ReadXmlInt(root, S("FileVer"), true, version))
        return false;
    int32_t kind = 0;
    if (version == 2 && !ReadXmlIntInRange(root, S("OVENTYPE"), true, 0, 1, kind))
        return false;
    if (version != 1 && version != 2)
        return false;
    if (!ReadXmlText(root, S("ProjectName"), true, false, def.ProjectName))
        return false;
    def.OvenType = kind;
    if (kind == 1)
        ReadTableWaveProcess(root, def.WaveSolder);
    else
        ReadTableReflow(root, def.ReflowOven);
    return true;
}

} // namespace projectfile
