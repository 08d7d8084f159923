// Writer of the current process file version: elements in the order the
// readers of every release expect, optional groups only when they matter.
#include "frame/hv_projectfile_write.h"

#include <algorithm>
#include <cmath>

namespace projectfile {

namespace {

// Same split as ResolvePicture, so only the bare name is stored and the reader joins it to the
// process file's folder. "pics\line.png" is stored as "line.png".
QString PictureName(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

void WriteCommon(TNode root, const TProjectDef &def)
{
    // Always written as version 3, the version whose reflow rows carry the tag Booleans.
    root.Int("FileVer", 3);
    root.Text("ProjectName", def.ProjectName);
    root.Text("OvenManufacture", def.OvenManufacture);
    root.Text("OvenModel", def.OvenModel);
    root.Int("ValidDataStartBy", def.ValidDataStartBy);
    // Only the value that belongs to the mode is written, the same choice ReadValidDataRules makes
    // when reading.
    if (def.ValidDataStartBy == 1)
        root.Float("StartByTemp", def.StartByTemp);
    else if (def.ValidDataStartBy == 2)
        root.Float("StartByTime", def.StartByTime);
    root.Int("ValidDataStopBy", def.ValidDataStopBy);
    if (def.ValidDataStopBy == 1)
        root.Float("StopByTemp", def.StopByTemp);
    else if (def.ValidDataStopBy == 2)
        root.Float("StopByTime", def.StopByTime);
    // Graph is always written, with an empty name when there is no picture. Rotate is always 0.
    TNode graph = root.Group("Graph");
    graph.Text("FileName", PictureName(def.GraphFileName));
    graph.Int("Rotate", 0);
    root.Int("OvenType", def.OvenType);
}

void WriteLMPhaseStatistics(TNode r, const TLMPhase &p)
{
    // A hidden group is left out entirely, and the reader then keeps its defaults.
    if (p.PeakTemp.ShowCol) {
        TNode g = r.Group("PeakTemp");
        g.Bool("ShowCol", true);
        g.Float("TempLowerLimit", p.PeakTemp.TempLowerLimit);
        g.Float("TempUpperLimit", p.PeakTemp.TempUpperLimit);
    }
    // A shown group with no rows is omitted too, so after a round trip its ShowCol is not read
    // back as true.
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
        // IDs are numbered by position from 1. ReadLMPhase does not read them back, so phase order
        // alone carries identity.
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
    // An empty list writes no group, which reads back as no channels.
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
    // The same ranges ReadConveyor accepts, plus isfinite, so an infinite speed or length is
    // refused before it can be written.
    return part.Velo > 0 && std::isfinite(part.Velo) && part.VeloUnitLen >= 0 && part.VeloUnitLen <= 4
           && part.VeloUnitTime >= 0 && part.VeloUnitTime <= 1 && part.Len >= 0
           && std::isfinite(part.Len) && part.LenUnit >= 0 && part.LenUnit <= 4;
}

} // namespace

bool IsWritableProject(const TProjectDef &def)
{
    // The name is judged after XmlSafeText and trimming, so one that is blank at that point is
    // refused.
    if (XmlSafeText(def.ProjectName).trimmed().isEmpty())
        return false;
    switch (def.OvenType) {
    case 0:
        return IsValidConveyor(def.ReflowOven);
    case 1:
        return IsValidConveyor(def.WaveSolder);
    case 2:
        // A laminator needs at least one phase, the same condition under which ReadLaminatorPart
        // succeeds.
        return !def.Laminator.Phases.isEmpty();
    default:
        return false;
    }
}

QDomDocument BuildProjectDocument(const TProjectDef &def)
{
    // Nothing is checked here. An OvenType outside 0..2 gives only the common elements, a
    // definition IsWritableProject refuses.
    QDomDocument doc = NewXmlDocument(QStringLiteral("ProjectDef"));
    TNode root(doc.documentElement());
    WriteCommon(root, def);
    if (def.OvenType == 0)
        WriteReflow(root, def.ReflowOven);
    else if (def.OvenType == 1)
        WriteWave(root, def.WaveSolder);
    else if (def.OvenType == 2) {
        // Phases are written before channels.
        WriteLMPhases(root, def.Laminator.Phases);
        WriteLMChannels(root, def.Laminator.Channels);
    }
    return doc;
}

} // namespace projectfile
