// Writer of the current process file version: elements in the order the
// readers of every release expect, optional groups only when they matter.
#include "frame/hv_projectfile_write.h"

#include <QFileInfo>

#include <cmath>

#include "frame/hv_xmlstore.h"

namespace projectfile {

namespace {

const QString S(const char *s) { return QString::fromLatin1(s); }

// Small writer over one parent element.
class TNode {
public:
    explicit TNode(QDomElement e) : E(std::move(e)) {}
    TNode Group(const char *name)
    {
        QDomElement g = E.ownerDocument().createElement(S(name));
        E.appendChild(g);
        return TNode(g);
    }
    TNode Rec() { return Group("Rec"); }
    void Text(const char *name, const QString &v) { WriteXmlText(E, S(name), v); }
    void Int(const char *name, int64_t v) { WriteXmlInt(E, S(name), v); }
    void Float(const char *name, float v) { WriteXmlFloat(E, S(name), v); }
    void Bool(const char *name, bool v) { WriteXmlBool(E, S(name), v); }

private:
    QDomElement E;
};

QString PictureName(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

void WriteCommon(TNode root, const TProjectDef &def)
{
    root.Int("FileVer", 3);
    root.Text("ProjectName", def.ProjectName);
    root.Text("OvenManufacture", def.OvenManufacture);
    root.Text("OvenModel", def.OvenModel);
    root.Int("ValidDataStartBy", def.ValidDataStartBy);
    if (def.ValidDataStartBy == 1)
        root.Float("StartByTemp", def.StartByTemp);
    else if (def.ValidDataStartBy == 2)
        root.Float("StartByTime", def.StartByTime);
    root.Int("ValidDataStopBy", def.ValidDataStopBy);
    if (def.ValidDataStopBy == 1)
        root.Float("StopByTemp", def.StopByTemp);
    else if (def.ValidDataStopBy == 2)
        root.Float("StopByTime", def.StopByTime);
    TNode graph = root.Group("Graph");
    graph.Text("FileName", PictureName(def.GraphFileName));
    graph.Int("Rotate", 0);
    root.Int("OvenType", def.OvenType);
}

template <class T>
void WriteConveyor(TNode root, const T &part)
{
    TNode c = root.Group("Converyor");
    c.Float("Velo", part.Velo);
    c.Int("VeloUnitLen", part.VeloUnitLen);
    c.Int("VeloUnitTime", part.VeloUnitTime);
    c.Float("Len", part.Len);
    c.Int("LenUnit", part.LenUnit);
}

void WriteROZones(TNode root, const TReflowOvenProjectDef &ro)
{
    TNode g = root.Group("TempZone");
    g.Int("TempZoneType", ro.TempZoneType);
    g.Bool("TempZoneDualTempSame", ro.TempZoneDualTempSame);
    g.Int("TempZoneLenUnit", ro.TempZoneLenUnit);
    for (qsizetype i = 0; i < ro.TempZones.size(); ++i) {
        const TROTempZoneDef &z = ro.TempZones[i];
        TNode r = g.Rec();
        r.Int("ID", i + 1);
        r.Float("Len", z.Len);
        r.Float("Temp1", z.Temp1);
        if (ro.TempZoneType == 0)
            r.Float("Temp2", z.Temp2);
        r.Text("Name", z.Name);
    }
}

template <class TRec>
void WriteHeatingEnds(TNode r, const TRec &x)
{
    r.Text("ColTitle", x.ColTitle);
    r.Bool("TempFromStart", x.TempFromStart);
    if (!x.TempFromStart)
        r.Float("TempFromLow", x.TempFromLow);
    r.Bool("TempToMax", x.TempToMax);
    if (!x.TempToMax)
        r.Float("TempToHigh", x.TempToHigh);
}

template <class TRec>
void WriteCoolingEnds(TNode r, const TRec &x)
{
    r.Text("ColTitle", x.ColTitle);
    r.Bool("TempFromMax", x.TempFromMax);
    if (!x.TempFromMax)
        r.Float("TempFromHigh", x.TempFromHigh);
    r.Bool("TempToEnd", x.TempToEnd);
    if (!x.TempToEnd)
        r.Float("TempToLow", x.TempToLow);
}

template <class TRec>
void WriteSlopeLimits(TNode r, const TRec &x)
{
    r.Float("SlopeLowerLimit", x.SlopeLowerLimit);
    r.Float("SlopeUpperLimit", x.SlopeUpperLimit);
    r.Float("CalcPeriod", x.CalcPeriod);
}

template <class TRec>
void WriteTimeLimits(TNode r, const TRec &x)
{
    r.Float("TimeLowerLimit", x.TimeLowerLimit);
    r.Float("TimeUpperLimit", x.TimeUpperLimit);
}

// "ShowCol", then every row whatever the flag says.
template <class TGroup, class WriteRec>
void WriteStatGroup(TNode root, const char *name, const TGroup &g, WriteRec write)
{
    TNode n = root.Group(name);
    n.Bool("ShowCol", g.ShowCol);
    for (const auto &x : g.Recs)
        write(n.Rec(), x);
}

void WriteROStatistics(TNode root, const TReflowOvenProjectDef &ro)
{
    WriteStatGroup(root, "HeatingTime", ro.HeatingTime, [](TNode r, const TROHeatingTimeRec &x) {
        WriteHeatingEnds(r, x);
        WriteTimeLimits(r, x);
    });
    WriteStatGroup(root, "AboveTemp", ro.AboveTemp, [](TNode r, const TROAboveTempRec &x) {
        r.Text("ColTitle", x.ColTitle);
        r.Float("Temp", x.Temp);
        WriteTimeLimits(r, x);
    });
    WriteStatGroup(root, "CoolingTime", ro.CoolingTime, [](TNode r, const TROCoolingTimeRec &x) {
        WriteCoolingEnds(r, x);
        WriteTimeLimits(r, x);
    });
    TNode top = root.Group("TopTemp");
    top.Bool("ShowCol", ro.TopTemp.ShowCol);
    top.Float("Temp1", ro.TopTemp.Temp1);
    top.Float("Temp2", ro.TopTemp.Temp2);
    top.Bool("ShowTopTempDiff", ro.TopTemp.ShowTopTempDiff);
    WriteStatGroup(root, "HeatingSlopes", ro.HeatingSlopes, [](TNode r, const TROHeatingSlopeRec &x) {
        WriteHeatingEnds(r, x);
        WriteSlopeLimits(r, x);
    });
    WriteStatGroup(root, "CoolingSlopes", ro.CoolingSlopes, [](TNode r, const TROCoolingSlopeRec &x) {
        WriteCoolingEnds(r, x);
        WriteSlopeLimits(r, x);
    });
    TNode valid = root.Group("CurveValidTime");
    valid.Bool("ShowCol", ro.CurveValidTime.ShowCol);
    valid.Text("ColTitle", ro.CurveValidTime.ColTitle);
    valid.Float("Temp1", ro.CurveValidTime.Temp1);
    valid.Float("Temp2", ro.CurveValidTime.Temp2);
}

template <class TChannel>
TNode WriteChannelBase(TNode g, const TChannel &c)
{
    TNode r = g.Rec();
    r.Int("ID", c.ID);
    r.Text("Name", c.Name);
    r.Int("Color", c.Color);
    r.Float("POSX", c.POSX);
    r.Float("POSY", c.POSY);
    return r;
}

void WriteROChannels(TNode root, const QVector<TROChannelDef> &channels)
{
    if (channels.isEmpty())
        return;
    TNode g = root.Group("Channels");
    for (const TROChannelDef &c : channels) {
        TNode r = WriteChannelBase(g, c);
        r.Int("GROUP", c.GROUP);
        r.Bool("ShowHeaitingTime", c.ShowHeatingTime);
        r.Bool("ShowAboveTemp", c.ShowAboveTemp);
        r.Bool("ShowCoolingTime", c.ShowCoolingTime);
        r.Bool("ShowTopTemp", c.ShowTopTemp);
        r.Bool("ShowHeatingSlope", c.ShowHeatingSlope);
        r.Bool("ShowCoolingSlope", c.ShowCoolingSlope);
        r.Bool("ShowCurveValidTime", c.ShowCurveValidTime);
    }
}

void WriteReflow(TNode root, const TReflowOvenProjectDef &ro)
{
    WriteConveyor(root, ro);
    WriteROZones(root, ro);
    WriteROStatistics(root, ro);
    WriteROChannels(root, ro.Channels);
}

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

void WriteWave(TNode root, const TWaveSolderProjectDef &ws)
{
    WriteConveyor(root, ws);
    root.Bool("DoubleWave", ws.DoubleWave);
    root.Float("PresetSolderTemp", ws.PresetSolderTemp);
    root.Float("SolderTempThreshold", ws.SolderTempThreshold);
    WriteWSZones(root, ws);
    WriteWSHeating(root, ws.Heating);
    WriteWSBeforeSolder(root, ws.BeforeSolder);
    if (ws.DoubleWave)
        WriteWSWave(root, "SubWave", ws.SubWave);
    WriteWSWave(root, "MainWave", ws.MainWave);
    WriteWSAfterWaves(root, ws);
    WriteWSChannels(root, ws.ChannelDefs);
}

void WriteLMPhaseStatistics(TNode r, const TLMPhase &p)
{
    if (p.PeakTemp.ShowCol) {
        TNode g = r.Group("PeakTemp");
        g.Bool("ShowCol", true);
        g.Float("TempLowerLimit", p.PeakTemp.TempLowerLimit);
        g.Float("TempUpperLimit", p.PeakTemp.TempUpperLimit);
    }
    if (p.AboveTemp.ShowCol && !p.AboveTemp.Recs.isEmpty()) {
        TNode g = r.Group("AboveTemp");
        g.Bool("ShowCol", true);
        for (const TLMAboveTempRec &x : p.AboveTemp.Recs) {
            TNode a = g.Rec();
            a.Float("Temp", x.Temp);
            WriteTimeLimits(a, x);
        }
    }
    if (p.LaminatTime.ShowCol) {
        TNode g = r.Group("LaminatTime");
        g.Bool("ShowCol", true);
        g.Float("TempRangeFrom", p.LaminatTime.TempRangeFrom);
        g.Float("TempRangeTo", p.LaminatTime.TempRangeTo);
        g.Float("TimeLowLimit", p.LaminatTime.TimeLowLimit);
        g.Float("TimeHighLimit", p.LaminatTime.TimeHighLimit);
    }
}

void WriteLMPhases(TNode root, const QVector<TLMPhase> &phases)
{
    if (phases.isEmpty())
        return;
    TNode g = root.Group("Phases");
    for (qsizetype i = 0; i < phases.size(); ++i) {
        const TLMPhase &p = phases[i];
        TNode r = g.Rec();
        r.Int("ID", i + 1);
        r.Float("StartTimeSetting", p.StartTimeSetting);
        r.Float("PlateTempSetting", p.PlateTempSetting);
        r.Float("OilTankTempSetting", p.OilTankTempSetting);
        r.Float("VacuumizingTimeSetting", p.VacuumizingTimeSetting);
        r.Float("LaminatTimeSetting", p.LaminatTimeSetting);
        r.Float("AirInflationTimeSetting", p.AirInflationTimeSetting);
        r.Float("UpperVacuumDegreeSetting", p.UpperVacuumDegreeSetting);
        r.Float("LowerVacuumDegreeSetting", p.LowerVacuumDegreeSetting);
        WriteLMPhaseStatistics(r, p);
    }
}

void WriteLMChannels(TNode root, const QVector<TLMChannelDef> &channels)
{
    if (channels.isEmpty())
        return;
    TNode g = root.Group("Channels");
    for (const TLMChannelDef &c : channels) {
        TNode r = WriteChannelBase(g, c);
        r.Bool("ShowP1PeakTemp", c.ShowP1PeakTemp);
        r.Bool("ShowP1AboveTemp", c.ShowP1AboveTemp);
        r.Bool("ShowP1LaminatTime", c.ShowP1LaminatTime);
        r.Bool("ShowP2PeakTemp", c.ShowP2PeakTemp);
        r.Bool("ShowP2AboveTemp", c.ShowP2AboveTemp);
        r.Bool("ShowP2LaminatTime", c.ShowP2LaminatTime);
        r.Bool("ShowP3PeakTemp", c.ShowP3PeakTemp);
        r.Bool("ShowP3AboveTemp", c.ShowP3AboveTemp);
        r.Bool("ShowP3LaminatTime", c.ShowP3LaminatTime);
    }
}

template <class T>
bool IsValidConveyor(const T &part)
{
    return part.Velo > 0 && std::isfinite(part.Velo) && part.VeloUnitLen >= 0 && part.VeloUnitLen <= 4
           && part.VeloUnitTime >= 0 && part.VeloUnitTime <= 1 && part.Len >= 0
           && std::isfinite(part.Len) && part.LenUnit >= 0 && part.LenUnit <= 4;
}

} // namespace

bool IsWritableProject(const TProjectDef &def)
{
    if (XmlSafeText(def.ProjectName).trimmed().isEmpty())
        return false;
    switch (def.OvenType) {
    case 0:
        return IsValidConveyor(def.ReflowOven);
    case 1:
        return IsValidConveyor(def.WaveSolder);
    case 2:
        return !def.Laminator.Phases.isEmpty();
    default:
        return false;
    }
}

QDomDocument BuildProjectDocument(const TProjectDef &def)
{
    QDomDocument doc = NewXmlDocument(S("ProjectDef"));
    TNode root(doc.documentElement());
    WriteCommon(root, def);
    if (def.OvenType == 0)
        WriteReflow(root, def.ReflowOven);
    else if (def.OvenType == 1)
        WriteWave(root, def.WaveSolder);
    else if (def.OvenType == 2) {
        WriteLMPhases(root, def.Laminator.Phases);
        WriteLMChannels(root, def.Laminator.Channels);
    }
    return doc;
}

} // namespace projectfile
