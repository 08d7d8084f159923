// The wave-soldering groups of the current version: a group is written only
// when one of its show flags is set.
#include "frame/hv_projectfile_write.h"

namespace projectfile {

namespace {

// Writes one setting and then one "Rec" per zone, with a 1-based ID taken from the position.
// Unlike the reflow zones, each zone has a single Temp and there is no zone-type switch.
void WriteWSZones(TNode root, const TWaveSolderProjectDef &ws)
{
    TNode g = root.Group("TempZone");
    g.Int("TempZoneLenUnit", ws.TempZoneLenUnit);
    for (qsizetype i = 0; i < ws.TempZones.size(); ++i) {
        TNode r = g.Rec();
        r.Int("ID", i + 1);
        r.Float("Len", ws.TempZones[i].Len);
        r.Float("Temp", ws.TempZones[i].Temp);
        r.Text("Name", ws.TempZones[i].Name);
    }
}

// The whole group is left out when neither flag is set. When either is set, FromLowTemp and
// ToHighTemp are written. A flag appears only as true, so a false flag is shown by its absence,
// and a reader must take a missing flag as false.
void WriteWSHeating(TNode root, const TWSHeating &h)
{
    if (!h.ShowCol_Slope && !h.ShowCol_Time)
        return;
    TNode g = root.Group("Heating");
    g.Float("FromLowTemp", h.FromLowTemp);
    g.Float("ToHighTemp", h.ToHighTemp);
    if (h.ShowCol_Slope) {
        g.Bool("ShowCol_Slope", true);
        g.Float("SlopeLowerLimit", h.SlopeLowerLimit);
        g.Float("SlopeUpperLimit", h.SlopeUpperLimit);
        g.Float("SlopeCalcPeriod", h.SlopeCalcPeriod);
    }
    if (h.ShowCol_Time) {
        g.Bool("ShowCol_Time", true);
        g.Float("TimeLowerLimit", h.TimeLowerLimit);
        g.Float("TimeUpperLimit", h.TimeUpperLimit);
    }
}

// Only the peak-temperature flag carries limits, for both the top and the bottom temperature. The
// other two flags are written alone, and only when set.
void WriteWSBeforeSolder(TNode root, const TWSBeforeSolder &b)
{
    if (!b.ShowCol_PeakTemp && !b.ShowCol_TempBeforeSolder && !b.ShowCol_TempFall)
        return;
    TNode g = root.Group("BeforeSolder");
    if (b.ShowCol_PeakTemp) {
        g.Bool("ShowCol_PeakTemp", true);
        g.Float("TopTempLowerLimit", b.TopTempLowerLimit);
        g.Float("TopTempUpperLimit", b.TopTempUpperLimit);
        g.Float("BottomTempLowerLimit", b.BottomTempLowerLimit);
        g.Float("BottomTempUpperLimit", b.BottomTempUpperLimit);
    }
    if (b.ShowCol_TempBeforeSolder)
        g.Bool("ShowCol_TempBeforeSolder", true);
    if (b.ShowCol_TempFall)
        g.Bool("ShowCol_TempFall", true);
}

// Serves both "SubWave" and "MainWave" under the given name. The group is skipped when none of the
// four flags is set. FirstSolder carries no limits; the other three flags each bring a lower and
// an upper limit.
void WriteWSWave(TNode root, const char *name, const TWSWave &w)
{
    if (!w.ShowCol_PeakTemp && !w.ShowCol_FirstSolder && !w.ShowCol_TotalSolder && !w.ShowCol_Parallel)
        return;
    TNode g = root.Group(name);
    if (w.ShowCol_PeakTemp) {
        g.Bool("ShowCol_PeakTemp", true);
        g.Float("TempLowerLimit", w.TempLowerLimit);
        g.Float("TempUpperLimit", w.TempUpperLimit);
    }
    if (w.ShowCol_FirstSolder)
        g.Bool("ShowCol_FirstSolder", true);
    if (w.ShowCol_TotalSolder) {
        g.Bool("ShowCol_TotalSolder", true);
        g.Float("SolderTimeLowerLimit", w.SolderTimeLowerLimit);
        g.Float("SolderTimeUpperLimit", w.SolderTimeUpperLimit);
    }
    if (w.ShowCol_Parallel) {
        g.Bool("ShowCol_Parallel", true);
        g.Float("ParallelLowerLimit", w.ParallelLowerLimit);
        g.Float("ParallelUpperLimit", w.ParallelUpperLimit);
    }
}

// Writes four independent groups, each present only when its own flag is set and each writing that
// flag as true. In "Cooling" the temperature range comes before the flag, while the other groups
// start with the flag.
void WriteWSAfterWaves(TNode root, const TWaveSolderProjectDef &ws)
{
    if (ws.TotalSolderingTime.ShowCol_TotalSolderingTime) {
        TNode g = root.Group("TotalSolderingTime");
        g.Bool("ShowCol_TotalSolderingTime", true);
        g.Float("SolderTimeLowerLimit", ws.TotalSolderingTime.SolderTimeLowerLimit);
        g.Float("SolderTimeUpperLimit", ws.TotalSolderingTime.SolderTimeUpperLimit);
    }
    if (ws.TopMaxTemp.ShowCol) {
        TNode g = root.Group("TopMaxTemp");
        g.Bool("ShowCol", true);
        g.Float("TopMaxTempLowerLimit", ws.TopMaxTemp.TopMaxTempLowerLimit);
        g.Float("TopMaxTempUpperLimit", ws.TopMaxTemp.TopMaxTempUpperLimit);
    }
    // The Cooling range is written only together with the slope settings, so with ShowCol_Slope
    // clear neither FromHighTemp nor ToLowTemp is kept.
    if (ws.Cooling.ShowCol_Slope) {
        TNode g = root.Group("Cooling");
        g.Float("FromHighTemp", ws.Cooling.FromHighTemp);
        g.Float("ToLowTemp", ws.Cooling.ToLowTemp);
        g.Bool("ShowCol_Slope", true);
        g.Float("SlopeLowerLimit", ws.Cooling.SlopeLowerLimit);
        g.Float("SlopeUpperLimit", ws.Cooling.SlopeUpperLimit);
        g.Float("SlopeCalcPeriod", ws.Cooling.SlopeCalcPeriod);
    }
    if (ws.OutTemp.ShowCol) {
        TNode g = root.Group("OutTemp");
        g.Bool("ShowCol", true);
        g.Float("OutTempLowerLimit", ws.OutTemp.OutTempLowerLimit);
        g.Float("OutTempUpperLimit", ws.OutTemp.OutTempUpperLimit);
    }
}

// The group is named "ChannelDefs", unlike the reflow writer's "Channels", and is skipped when
// empty. Each record holds the common channel fields, then POSZ and fourteen show flags.
void WriteWSChannels(TNode root, const QVector<TWSChannelDef> &channels)
{
    if (channels.isEmpty())
        return;
    TNode g = root.Group("ChannelDefs");
    for (const TWSChannelDef &c : channels) {
        TNode r = WriteChannelBase(g, c);
        r.Int("POSZ", c.POSZ);
        r.Bool("ShowHeatingSlope", c.ShowHeatingSlope);
        r.Bool("ShowHeatingTime", c.ShowHeatingTime);
        r.Bool("ShowPeakTempBeforeSoldering", c.ShowPeakTempBeforeSoldering);
        r.Bool("ShowTempBeforeSoldering", c.ShowTempBeforeSoldering);
        r.Bool("ShowSubWaveFirstSoldering", c.ShowSubWaveFirstSoldering);
        r.Bool("ShowSubWaveTotalSoldering", c.ShowSubWaveTotalSoldering);
        r.Bool("ShowSubWavePeakTemp", c.ShowSubWavePeakTemp);
        r.Bool("ShowMainWaveFirstSoldering", c.ShowMainWaveFirstSoldering);
        r.Bool("ShowMainWaveTotalSoldering", c.ShowMainWaveTotalSoldering);
        r.Bool("ShowMainWavePeakTemp", c.ShowMainWavePeakTemp);
        r.Bool("ShowTotalSolderingTime", c.ShowTotalSolderingTime);
        r.Bool("ShowTopMaxTemp", c.ShowTopMaxTemp);
        r.Bool("ShowCoolingSlope", c.ShowCoolingSlope);
        r.Bool("ShowOutTemp", c.ShowOutTemp);
    }
}

} // namespace

// Conveyor first, then three values placed directly on root, then the groups in a fixed order.
void WriteWave(TNode root, const TWaveSolderProjectDef &ws)
{
    WriteConveyor(root, ws);
    root.Bool("DoubleWave", ws.DoubleWave);
    root.Float("PresetSolderTemp", ws.PresetSolderTemp);
    root.Float("SolderTempThreshold", ws.SolderTempThreshold);
    WriteWSZones(root, ws);
    WriteWSHeating(root, ws.Heating);
    WriteWSBeforeSolder(root, ws.BeforeSolder);
    // SubWave is written only for a double-wave record. With DoubleWave clear, its settings are
    // dropped even when its show flags are set.
    if (ws.DoubleWave)
        WriteWSWave(root, "SubWave", ws.SubWave);
    WriteWSWave(root, "MainWave", ws.MainWave);
    WriteWSAfterWaves(root, ws);
    WriteWSChannels(root, ws.ChannelDefs);
}

} // namespace projectfile
