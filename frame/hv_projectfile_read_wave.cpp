// Wave-soldering part: conveyor, zones, solder settings, the statistic
// groups and the channel definitions.
#include "frame/hv_projectfile_read.h"

namespace projectfile {

namespace {

// One temperature per zone. An out-of-range length unit reads as 0, and zones with a negative
// length are dropped.
void ReadWSZones(const QDomElement &root, TWaveSolderProjectDef &ws)
{
    QDomElement group = FindGroup(root, Latin("TempZone"));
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

// Each show flag gates its own limits, which are read only when the flag reads and is true.
// FirstSolder has no limits, so only its flag is read.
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
    QDomElement g = FindGroup(root, Latin("Heating"));
    if (!g.isNull()) {
        TWSHeating &h = ws.Heating;
        // The temperature range is read whatever the show flags say. The slope and time limits
        // depend on their own flags.
        ReadFloat(g, "FromLowTemp", h.FromLowTemp);
        ReadFloat(g, "ToHighTemp", h.ToHighTemp);
        if (ReadBool(g, "ShowCol_Slope", h.ShowCol_Slope) && h.ShowCol_Slope) {
            ReadFloat(g, "SlopeLowerLimit", h.SlopeLowerLimit);
            ReadFloat(g, "SlopeUpperLimit", h.SlopeUpperLimit);
            ReadFloat(g, "SlopeCalcPeriod", h.SlopeCalcPeriod);
            // A non-positive period such as 0 becomes 1 before the value is stored.
            FixCalcPeriod(h.SlopeCalcPeriod);
        }
        if (ReadBool(g, "ShowCol_Time", h.ShowCol_Time) && h.ShowCol_Time) {
            ReadFloat(g, "TimeLowerLimit", h.TimeLowerLimit);
            ReadFloat(g, "TimeUpperLimit", h.TimeUpperLimit);
        }
    }
    g = FindGroup(root, Latin("BeforeSolder"));
    if (!g.isNull()) {
        TWSBeforeSolder &b = ws.BeforeSolder;
        // One flag covers both the top and bottom limit pairs.
        if (ReadBool(g, "ShowCol_PeakTemp", b.ShowCol_PeakTemp) && b.ShowCol_PeakTemp) {
            ReadFloat(g, "TopTempLowerLimit", b.TopTempLowerLimit);
            ReadFloat(g, "TopTempUpperLimit", b.TopTempUpperLimit);
            ReadFloat(g, "BottomTempLowerLimit", b.BottomTempLowerLimit);
            ReadFloat(g, "BottomTempUpperLimit", b.BottomTempUpperLimit);
        }
        // These two columns carry no limits, so only their flags are read.
        ReadBool(g, "ShowCol_TempBeforeSolder", b.ShowCol_TempBeforeSolder);
        ReadBool(g, "ShowCol_TempFall", b.ShowCol_TempFall);
    }
}

void ReadWSAfterWaves(const QDomElement &root, TWaveSolderProjectDef &ws, TWaveRules rules)
{
    QDomElement g = FindGroup(root, Latin("TotalSolderingTime"));
    // Under older rules the group is skipped even when present, so TotalSolderingTime keeps its
    // defaults.
    if (rules == TWaveRules::Current && !g.isNull()) {
        TWSTotalSolderingTime &t = ws.TotalSolderingTime;
        if (ReadBool(g, "ShowCol_TotalSolderingTime", t.ShowCol_TotalSolderingTime)
            && t.ShowCol_TotalSolderingTime) {
            ReadFloat(g, "SolderTimeLowerLimit", t.SolderTimeLowerLimit);
            ReadFloat(g, "SolderTimeUpperLimit", t.SolderTimeUpperLimit);
        }
    }
    g = FindGroup(root, Latin("TopMaxTemp"));
    // TopMaxTemp and OutTemp read their limits only while ShowCol reads and is true.
    if (!g.isNull() && ReadBool(g, "ShowCol", ws.TopMaxTemp.ShowCol) && ws.TopMaxTemp.ShowCol) {
        ReadFloat(g, "TopMaxTempLowerLimit", ws.TopMaxTemp.TopMaxTempLowerLimit);
        ReadFloat(g, "TopMaxTempUpperLimit", ws.TopMaxTemp.TopMaxTempUpperLimit);
    }
    g = FindGroup(root, Latin("Cooling"));
    if (!g.isNull()) {
        TWSCooling &c = ws.Cooling;
        // As with heating, the range is read regardless of ShowCol_Slope.
        ReadFloat(g, "FromHighTemp", c.FromHighTemp);
        ReadFloat(g, "ToLowTemp", c.ToLowTemp);
        if (ReadBool(g, "ShowCol_Slope", c.ShowCol_Slope) && c.ShowCol_Slope) {
            ReadFloat(g, "SlopeLowerLimit", c.SlopeLowerLimit);
            ReadFloat(g, "SlopeUpperLimit", c.SlopeUpperLimit);
            ReadFloat(g, "SlopeCalcPeriod", c.SlopeCalcPeriod);
            // A non-positive slope period such as 0 becomes 1.
            FixCalcPeriod(c.SlopeCalcPeriod);
        }
    }
    g = FindGroup(root, Latin("OutTemp"));
    if (!g.isNull() && ReadBool(g, "ShowCol", ws.OutTemp.ShowCol) && ws.OutTemp.ShowCol) {
        ReadFloat(g, "OutTempLowerLimit", ws.OutTemp.OutTempLowerLimit);
        ReadFloat(g, "OutTempUpperLimit", ws.OutTemp.OutTempUpperLimit);
    }
}

void ReadWSChannels(const QDomElement &root, QVector<TWSChannelDef> &channels)
{
    // Wave channels live under "ChannelDefs", not "Channels". A missing group yields no records.
    ForEachRec(FindGroup(root, Latin("ChannelDefs")), [&](const QDomElement &rec) {
        TWSChannelDef c;
        if (!ReadChannelBase(rec, c.ID, c.Name, c.Color, c.POSX, c.POSY))
            return;
        // POSZ outside 0..1, or unreadable, reads as 0.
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

} // namespace

// SubWave is read only when ws.DoubleWave is already set, so DoubleWave must be filled before this
// call; ReadWavePart reads it first. MainWave is read whenever present.
void ReadWaveStatistics(const QDomElement &root, TWaveSolderProjectDef &ws, TWaveRules rules)
{
    ReadWSHeatingAndBeforeSolder(root, ws);
    QDomElement g = FindGroup(root, Latin("SubWave"));
    if (ws.DoubleWave && !g.isNull())
        ReadWSWave(g, ws.SubWave);
    g = FindGroup(root, Latin("MainWave"));
    if (!g.isNull())
        ReadWSWave(g, ws.MainWave);
    ReadWSAfterWaves(root, ws, rules);
}

bool ReadWavePart(const QDomElement &root, TWaveSolderProjectDef &ws, TWaveRules rules)
{
    TConveyor c;
    // On a failed conveyor ws is left untouched, because the values are copied only after every
    // check passed.
    if (!ReadConveyor(root, c))
        return false;
    ws.Velo = c.Velo;
    ws.VeloUnitLen = c.VeloUnitLen;
    ws.VeloUnitTime = c.VeloUnitTime;
    ws.Len = c.Len;
    ws.LenUnit = c.LenUnit;
    ReadWSZones(root, ws);
    // Must come before ReadWaveStatistics, which uses DoubleWave to decide whether SubWave is
    // read.
    ReadBool(root, "DoubleWave", ws.DoubleWave);
    ReadFloat(root, "PresetSolderTemp", ws.PresetSolderTemp);
    ReadFloat(root, "SolderTempThreshold", ws.SolderTempThreshold);
    ReadWaveStatistics(root, ws, rules);
    // Under older rules no channel is read here, and ChannelDefs keeps what it held.
    if (rules == TWaveRules::Current)
        ReadWSChannels(root, ws.ChannelDefs);
    return true;
}

} // namespace projectfile
