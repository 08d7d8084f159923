// The reflow-oven groups of the current version.
#include "frame/hv_projectfile_write.h"

namespace projectfile {

namespace {

// Writes the "TempZone" group as three settings followed by one "Rec" per zone. The ID is made
// from the zone's position rather than stored, so the first zone writes "1" and the third writes
// "3"; reordering TempZones renumbers every record.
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
        // When TempZoneType is anything but 0, the record has no Temp2 element at all, while Temp1
        // is always present. A reader must treat a missing Temp2 as normal in that case.
        if (ro.TempZoneType == 0)
            r.Float("Temp2", z.Temp2);
        r.Text("Name", z.Name);
    }
}

// The record starts with ColTitle and the two end flags. Each bound's temperature follows its flag
// only when that flag is clear: a record with TempFromStart set holds no TempFromLow element.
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

// Mirrors WriteHeatingEnds for the cooling side. TempFromHigh appears only when TempFromMax is
// clear, and TempToLow only when TempToEnd is clear.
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

// These three values follow the end fields in both heating-slope and cooling-slope records.
template <class TRec>
void WriteSlopeLimits(TNode r, const TRec &x)
{
    r.Float("SlopeLowerLimit", x.SlopeLowerLimit);
    r.Float("SlopeUpperLimit", x.SlopeUpperLimit);
    r.Float("CalcPeriod", x.CalcPeriod);
}

// "ShowCol", then every row whatever the flag says.
template <class TGroup, class WriteRec>
void WriteStatGroup(TNode root, const char *name, const TGroup &g, WriteRec write)
{
    // The group element is created even when Recs is empty, leaving a group that holds only
    // "ShowCol".
    TNode n = root.Group(name);
    n.Bool("ShowCol", g.ShowCol);
    for (const auto &x : g.Recs)
        write(n.Rec(), x);
}

// The order of the calls below is the order of the groups in the document. TopTemp and
// CurveValidTime hold single values and are written inline, with their values as direct children
// of the group and no "Rec" children.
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

// No "Channels" group is written when there are no channels. Each record holds the common channel
// fields from WriteChannelBase, then GROUP and seven show flags.
void WriteROChannels(TNode root, const QVector<TROChannelDef> &channels)
{
    if (channels.isEmpty())
        return;
    TNode g = root.Group("Channels");
    for (const TROChannelDef &c : channels) {
        TNode r = WriteChannelBase(g, c);
        r.Int("GROUP", c.GROUP);
        // The element names are the ones a reader matches, so each stays spelled exactly as here
        // even where it differs from the field name.
        r.Bool("ShowHeaitingTime", c.ShowHeatingTime);
        r.Bool("ShowAboveTemp", c.ShowAboveTemp);
        r.Bool("ShowCoolingTime", c.ShowCoolingTime);
        r.Bool("ShowTopTemp", c.ShowTopTemp);
        r.Bool("ShowHeatingSlope", c.ShowHeatingSlope);
        r.Bool("ShowCoolingSlope", c.ShowCoolingSlope);
        r.Bool("ShowCurveValidTime", c.ShowCurveValidTime);
    }
}

} // namespace

// The order of these four calls fixes the order of the reflow elements after the common part.
void WriteReflow(TNode root, const TReflowOvenProjectDef &ro)
{
    WriteConveyor(root, ro);
    WriteROZones(root, ro);
    WriteROStatistics(root, ro);
    WriteROChannels(root, ro.Channels);
}

} // namespace projectfile
