// The oldest layout, root "Table": a reflow process (no version, version 1 or
// version 2 with "OVENTYPE" 0) or a wave process (version 2, "OVENTYPE" 1).
// List items are every child of their group; an item is kept only when every
// element it needs reads and its rule holds.
#include "frame/hv_projectfile_old.h"

#include "frame/hv_common_rules.h"
#include "frame/hv_xmlstore.h"

namespace projectfile {

namespace {

// Every child node of the group is visited, not only elements. A null group has no children, so
// nothing is visited.
template <class TVisit>
void ForEachItem(const QDomElement &group, TVisit f)
{
    for (QDomNode n = group.firstChild(); !n.isNull(); n = n.nextSibling())
        f(n);
}

// The group's presence sets the flag; the items go through read().
template <class TGroup, class Read>
void ReadTableList(const QDomElement &root, const char *name, TGroup &g, Read read)
{
    QDomElement group = FindGroup(root, Latin(name));
    if (group.isNull())
        return;
    // ShowCol is set whenever the group exists, even if none of its items passes.
    g.ShowCol = true;
    ForEachItem(group, [&](const QDomNode &item) {
        // The record is value-initialised, so fields read() leaves alone are zero; an item is
        // dropped when read() returns false.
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
    QDomElement group = FindGroup(root, Latin(name));
    if (group.isNull())
        return;
    t.ShowCol = true;
    // Only the first child is read. If it fails, Temp1 and Temp2 keep their values while ShowCol
    // stays true.
    QDomNode item = group.firstChild();
    float t1 = 0, t2 = 0;
    if (ReadFloat(item, "Tempture1", t1) && ReadFloat(item, "Tempture2", t2) && IsValidTempRange(t1, t2)) {
        t.Temp1 = t1;
        t.Temp2 = t2;
    }
}

void ReadTableZones(const QDomElement &root, TReflowOvenProjectDef &ro)
{
    // The zone type must be 0 or 1, or no zone is read at all. Type 0 zones carry two temperatures
    // and type 1 zones carry one.
    if (!ReadXmlIntInRange(root, Latin("TempAreaType"), true, 0, 1, ro.TempZoneType))
        return;
    ForEachItem(FindGroup(root, Latin("TempArea")), [&](const QDomNode &item) {
        TROTempZoneDef z;
        // A zone needs its length, first temperature and name, a length of at least 0 and a valid
        // first temperature.
        bool ok = ReadFloat(item, "TemptureLen", z.Len) && ReadFloat(item, "Tempture1", z.Temp1)
                  && ReadXmlText(item, Latin("TempName"), true, true, z.Name)
                  && z.Len >= 0 && IsValidTemp(z.Temp1);
        if (ok && ro.TempZoneType == 0)
            ok = ReadFloat(item, "Tempture2", z.Temp2) && IsValidTemp(z.Temp2);
        if (ok)
            ro.TempZones.push_back(z);
    });
}

void ReadTableStatistics(const QDomElement &root, TReflowOvenProjectDef &ro)
{
    // A heating-time row needs both its temperature range and its time range to be valid.
    ReadTableList(root, "UpTime", ro.HeatingTime, [](const QDomNode &n, TROHeatingTimeRec &r) {
        return ReadFloat(n, "Tempture1", r.TempFromLow) && ReadFloat(n, "Tempture2", r.TempToHigh)
               && ReadFloat(n, "Time1", r.TimeLowerLimit) && ReadFloat(n, "Time2", r.TimeUpperLimit)
               && IsValidTempRange(r.TempFromLow, r.TempToHigh)
               && IsValidTimeRange(r.TimeLowerLimit, r.TimeUpperLimit);
    });
    ReadTableList(root, "UpTempture", ro.AboveTemp, [](const QDomNode &n, TROAboveTempRec &r) {
        return ReadFloat(n, "Tempture", r.Temp) && ReadFloat(n, "Time1", r.TimeLowerLimit)
               && ReadFloat(n, "Time2", r.TimeUpperLimit) && IsValidTemp(r.Temp)
               && IsValidTimeRange(r.TimeLowerLimit, r.TimeUpperLimit);
    });
    ReadTableList(root, "DownTime", ro.CoolingTime, [](const QDomNode &n, TROCoolingTimeRec &r) {
        // The range is checked as (TempToLow, TempFromHigh), so the first element must hold the
        // higher temperature: Tempture1 217 and Tempture2 150 pass, swapped they fail.
        return ReadFloat(n, "Tempture1", r.TempFromHigh) && ReadFloat(n, "Tempture2", r.TempToLow)
               && ReadFloat(n, "Time1", r.TimeLowerLimit) && ReadFloat(n, "Time2", r.TimeUpperLimit)
               && IsValidTempRange(r.TempToLow, r.TempFromHigh)
               && IsValidTimeRange(r.TimeLowerLimit, r.TimeUpperLimit);
    });
    ReadTablePair(root, "TopTempture", ro.TopTemp);
    ReadTableList(root, "UpSlope", ro.HeatingSlopes, [](const QDomNode &n, TROHeatingSlopeRec &r) {
        // Slope1/Slope2 hold the temperatures and Time1/Time2 the slope limits. The lower limit
        // must be at least 0 and the upper limit strictly above it: 1..3 passes, 2..2 fails.
        return ReadFloat(n, "Slope1", r.TempFromLow) && ReadFloat(n, "Slope2", r.TempToHigh)
               && ReadFloat(n, "Time1", r.SlopeLowerLimit) && ReadFloat(n, "Time2", r.SlopeUpperLimit)
               && ReadFloat(n, "SlopeTime", r.CalcPeriod) && r.SlopeLowerLimit >= 0
               && r.SlopeUpperLimit > r.SlopeLowerLimit;
    });
    ReadTableList(root, "DownSlope", ro.CoolingSlopes, [](const QDomNode &n, TROCoolingSlopeRec &r) {
        // Cooling slopes are at most 0 and ordered: -3..-1 and -1..0 pass, 0..1 fails.
        return ReadFloat(n, "Slope1", r.TempFromHigh) && ReadFloat(n, "Slope2", r.TempToLow)
               && ReadFloat(n, "Time1", r.SlopeLowerLimit) && ReadFloat(n, "Time2", r.SlopeUpperLimit)
               && ReadFloat(n, "SlopeTime", r.CalcPeriod) && r.SlopeUpperLimit <= 0
               && r.SlopeUpperLimit > r.SlopeLowerLimit;
    });
    ReadTablePair(root, "LineTime", ro.CurveValidTime);
}

void ReadTableChannels(const QDomElement &root, QVector<TROChannelDef> &channels)
{
    ForEachItem(FindGroup(root, Latin("Channels")), [&](const QDomNode &n) {
        TROChannelDef c;
        int32_t id = 0;
        // A channel is kept only when all five elements read and POSX and POSY lie within 0..100
        // as ReadXmlFloatInRange judges.
        if (ReadXmlIntInRange(n, Latin("Number"), true, kMinChannelCount, kMaxChannelCount, id)
            && ReadXmlText(n, Latin("Words"), true, true, c.Name)
            && ReadXmlInt(n, Latin("Color"), true, c.Color)
            && ReadXmlFloatInRange(n, Latin("POSX"), 0, 100, c.POSX)
            && ReadXmlFloatInRange(n, Latin("POSY"), 0, 100, c.POSY)) {
            c.ID = static_cast<uint16_t>(id);
            channels.push_back(c);
        }
    });
}

void ReadTableReflow(const QDomElement &root, TReflowOvenProjectDef &ro)
{
    // Speed and belt length are optional: an unreadable value leaves the record's value.
    ReadFloat(root, "Speed", ro.Velo);
    ReadFloat(root, "BeltLen", ro.Len);
    ReadTableZones(root, ro);
    ReadTableStatistics(root, ro);
    ReadTableChannels(root, ro.Channels);
}

void ReadTableWaveZones(const QDomElement &root, TWaveSolderProjectDef &ws)
{
    // Unlike reflow zones, wave zones are kept without any check on length or temperature.
    ForEachItem(FindGroup(root, Latin("TempArea")), [&](const QDomNode &n) {
        TWSTempZoneDef z;
        if (ReadFloat(n, "TemptureLen", z.Len) && ReadFloat(n, "Tempture1", z.Temp)
            && ReadXmlText(n, Latin("TempName"), true, false, z.Name))
            ws.TempZones.push_back(z);
    });
}

void ReadTableWave(const QDomElement &g, TWSWave &w)
{
    // All four columns are shown whenever the group exists; each limit is optional.
    w.ShowCol_FirstSolder = w.ShowCol_TotalSolder = w.ShowCol_PeakTemp = w.ShowCol_Parallel = true;
    ReadFloat(g, "TempLowerLimit", w.TempLowerLimit);
    ReadFloat(g, "TempUpperLimit", w.TempUpperLimit);
    ReadFloat(g, "SolderTimeLowerLimit", w.SolderTimeLowerLimit);
    ReadFloat(g, "SolderTimeUpperLimit", w.SolderTimeUpperLimit);
    ReadFloat(g, "ParallelLowerLimit", w.ParallelLowerLimit);
    ReadFloat(g, "ParallelUpperLimit", w.ParallelUpperLimit);
}

void ReadTableWaveGroups(const QDomElement &root, TWaveSolderProjectDef &ws)
{
    QDomElement g = FindGroup(root, Latin("HEATING"));
    if (!g.isNull()) {
        TWSHeating &h = ws.Heating;
        h.ShowCol_Slope = h.ShowCol_Time = true;
        ReadFloat(g, "FromLowTemp", h.FromLowTemp);
        ReadFloat(g, "ToHighTemp", h.ToHighTemp);
        ReadFloat(g, "SlopeLowerLimit", h.SlopeLowerLimit);
        ReadFloat(g, "SlopeUpperLimit", h.SlopeUpperLimit);
        ReadFloat(g, "TimeLowerLimit", h.TimeLowerLimit);
        ReadFloat(g, "TimeUpperLimit", h.TimeUpperLimit);
        ReadFloat(g, "CalcPeriod", h.SlopeCalcPeriod);
    }
    g = FindGroup(root, Latin("BEFORESOLDER"));
    if (!g.isNull()) {
        TWSBeforeSolder &b = ws.BeforeSolder;
        b.ShowCol_PeakTemp = b.ShowCol_TempBeforeSolder = b.ShowCol_TempFall = true;
        ReadFloat(g, "TopTempLowerLimit", b.TopTempLowerLimit);
        ReadFloat(g, "TopTempUpperLimit", b.TopTempUpperLimit);
        ReadFloat(g, "BottomTempLowerLimit", b.BottomTempLowerLimit);
        ReadFloat(g, "BottomTempUpperLimit", b.BottomTempUpperLimit);
    }
    // The if-initialiser reassigns g, so each group is looked up fresh.
    if (g = FindGroup(root, Latin("SUBWAVE")); !g.isNull())
        ReadTableWave(g, ws.SubWave);
    if (g = FindGroup(root, Latin("MAINWAVE")); !g.isNull())
        ReadTableWave(g, ws.MainWave);
    if (g = FindGroup(root, Latin("TOPMAXTEMP")); !g.isNull()) {
        ws.TopMaxTemp.ShowCol = true;
        ReadFloat(g, "TopMaxTempLowerLimit", ws.TopMaxTemp.TopMaxTempLowerLimit);
        ReadFloat(g, "TopMaxTempUpperLimit", ws.TopMaxTemp.TopMaxTempUpperLimit);
    }
    if (g = FindGroup(root, Latin("OUTTEMP")); !g.isNull()) {
        ws.OutTemp.ShowCol = true;
        ReadFloat(g, "OutTempLowerLimit", ws.OutTemp.OutTempLowerLimit);
        ReadFloat(g, "OutTempUpperLimit", ws.OutTemp.OutTempUpperLimit);
    }
}

void ReadTableWaveSlots(const QDomElement &root, QVector<TWSChannelDef> &channels)
{
    QDomElement g = FindGroup(root, Latin("CHANNELDEF"));
    if (g.isNull())
        return;
    // The prefixes are in the same order as the version-1 slots: top and bottom for left, middle
    // and right.
    const char *prefixes[] = {"LTS", "LBS", "MTS", "MBS", "RTS", "RBS"};
    for (int i = 0; i < 6; ++i) {
        const QString p = Latin(prefixes[i]);
        int32_t id = 0;
        if (!ReadXmlIntInRange(g, p + QLatin1String("ID"), true, kMinChannelCount, kMaxChannelCount, id))
            continue;
        // The channel starts from DefaultWSChannel(0), but its colour is 0 unless COLOR reads. 0
        // lies in range, so KeepColoursLoadable keeps it.
        TWSChannelDef c = DefaultWSChannel(0);
        c.ID = static_cast<uint16_t>(id);
        c.Color = 0;
        ReadXmlInt(g, p + QLatin1String("COLOR"), true, c.Color);
        // For example, LBS at i = 1 gives 1 and MTS at i = 2 gives 0.
        c.POSZ = i % 2;   // the "B" slots are the odd ones
        channels.push_back(c);
    }
}

void ReadTableWaveProcess(const QDomElement &root, TWaveSolderProjectDef &ws)
{
    ReadFloat(root, "Speed", ws.Velo);
    ReadFloat(root, "BeltLen", ws.Len);
    ReadTableWaveZones(root, ws);
    ReadXmlBool(root, Latin("DOUBLEWAVE"), true, ws.DoubleWave);
    ReadFloat(root, "PRESETSOLDERTEMP", ws.PresetSolderTemp);
    ReadFloat(root, "SOLDERTHRESHOLD", ws.SolderTempThreshold);
    ReadTableWaveGroups(root, ws);
    ReadTableWaveSlots(root, ws.ChannelDefs);
}

} // namespace

bool ReadTable(const QDomElement &root, const QString &fileName, TProjectDef &def)
{
    QString picture;
    if (ReadXmlText(root, Latin("ProductPic"), true, false, picture))
        def.GraphFileName = ResolvePicture(fileName, picture);
    // A missing FileVer means version 1, while a FileVer present but unreadable fails the whole
    // file.
    int32_t version = 1;
    if (FindChildElement(root, Latin("FileVer")).isNull())
        version = 1;
    else if (!ReadXmlInt(root, Latin("FileVer"), true, version))
        return false;
    int32_t kind = 0;
    // OVENTYPE is read only for version 2 and must be 0 or 1. Version 1 always stays a reflow
    // process (kind 0).
    if (version == 2 && !ReadXmlIntInRange(root, Latin("OVENTYPE"), true, 0, 1, kind))
        return false;
    if (version != 1 && version != 2)
        return false;
    // The process name is required; without it the file does not load.
    if (!ReadXmlText(root, Latin("ProjectName"), true, false, def.ProjectName))
        return false;
    def.OvenType = kind;
    if (kind == 1)
        ReadTableWaveProcess(root, def.WaveSolder);
    else
        ReadTableReflow(root, def.ReflowOven);
    // Once the name is read the file loads; list items that break their rule are simply left out.
    return true;
}

} // namespace projectfile
