/*
 * Builds two fully populated process definitions for the editor's round-trip tests: a reflow oven
 * (OvenType 0) and a wave solder (OvenType 1). Each function starts from a default TProjectDef and
 * sets every conveyor, zone and statistic value of its kind. It then appends four channels, each
 * taken from the default channel of its index and given a new name and position.
 */
#pragma once
// A reflow-oven and a wave-soldering process with every statistic set, for
// the editor's tests of those kinds. Values carry more decimals than the
// editor shows, so only held values bring them back unchanged.
#include <QString>

#include "frame/hv_common_project.h"

inline TProjectDef FullROProject()
{
    TProjectDef def;
    def.ProjectName = QStringLiteral("Reflow A");
    def.OvenType = 0;
    def.OvenManufacture = QStringLiteral("Heller");
    def.OvenModel = QStringLiteral("1809");
    TReflowOvenProjectDef &ro = def.ReflowOven;
    ro.Velo = 0.83f;
    ro.VeloUnitLen = 2;
    ro.VeloUnitTime = 1;
    ro.Len = 4.75f;
    ro.LenUnit = 2;
    ro.TempZoneType = 0;
    ro.TempZoneDualTempSame = false;
    ro.TempZoneLenUnit = 1;
    // The second zone mixes whole numbers with decimals, while the first zone's 150.04 shows as
    // 302.07 in °F in the zone tests.
    ro.TempZones = {{30.25f, QStringLiteral("Z1"), 150.04f, 160.5f, 0}, {30, QStringLiteral("Peak"), 245, 250.25f, 0}};
    ro.HeatingTime.ShowCol = true;
    // The first row runs from the curve start to the peak (both flags set, temperatures 0) for 30
    // to 90 s; the second runs between the fixed temperatures 100.04 and 200 for 125 to 187.5 s.
    ro.HeatingTime.Recs = {{QString(), true, 0, true, 0, 30, 90}, {QString(), false, 100.04f, false, 200, 125, 187.5f}};
    ro.AboveTemp.ShowCol = true;
    ro.AboveTemp.Recs = {{QString(), 217, 45.25f, 90}};
    ro.CoolingTime.ShowCol = true;
    ro.CoolingTime.Recs = {{QString(), true, 0, false, 100, 20, 60}, {QString(), false, 200, true, 0, 10, 40}};
    ro.TopTemp = {true, 235.06f, 250, true};
    ro.HeatingSlopes.ShowCol = true;
    ro.HeatingSlopes.Recs = {{QString(), false, 50, true, 0, 0.5f, 3.04f, 2}};
    ro.CoolingSlopes.ShowCol = true;
    // The last value, 0.004, is the calculation period; at one decimal it shows as 0.0, so only
    // its held value brings it back.
    ro.CoolingSlopes.Recs = {{QString(), true, 0, false, 100, -4.06f, -1, 0.004f}};
    ro.CurveValidTime = {true, QString(), 100, 200.03f};
    for (int i = 0; i < 4; ++i) {
        TROChannelDef c = DefaultROChannel(i);
        c.Name = QStringLiteral("R%1").arg(i + 1);
        // Groups alternate 0, 1, 0, 1 over the four channels.
        c.GROUP = i % 2;
        c.POSX = 0.25f;
        c.POSY = 0.5f;
        ro.Channels << c;
    }
    return def;
}

inline TProjectDef FullWSProject()
{
    TProjectDef def;
    def.ProjectName = QStringLiteral("Wave A");
    def.OvenType = 1;
    TWaveSolderProjectDef &ws = def.WaveSolder;
    ws.Velo = 1.2f;
    ws.VeloUnitLen = 2;
    ws.VeloUnitTime = 1;
    ws.Len = 3;
    ws.LenUnit = 2;
    ws.DoubleWave = true;
    ws.PresetSolderTemp = 255.04f;
    ws.SolderTempThreshold = 183;
    ws.TempZoneLenUnit = 0;
    ws.TempZones = {{500, QStringLiteral("P1"), 120}, {650.5f, QString(), 140.25f}};
    ws.Heating = {90, 130.04f, true, 1, 3.25f, true, 45, 125.5f, 2};
    ws.BeforeSolder = {100, 130, 110, 140.25f, true, true, true};
    ws.SubWave = {230, 260, 0.5f, 2, 5, 20.25f, true, true, true, true};
    ws.MainWave = {240, 265.5f, 1.5f, 4, 4, 16, true, true, true, true};
    ws.TotalSolderingTime = {2, 6.25f, true};
    ws.TopMaxTemp = {true, 110, 150.06f};
    ws.Cooling = {200, 100, true, -5, -1.5f, 0.25f};
    ws.OutTemp = {true, 40, 80.5f};
    for (int i = 0; i < 4; ++i) {
        TWSChannelDef c = DefaultWSChannel(i);
        c.Name = QStringLiteral("W%1").arg(i + 1);
        // The first two channels get POSZ 1 and the last two get 0.
        c.POSZ = i < 2 ? 1 : 0;
        ws.ChannelDefs << c;
    }
    return def;
}
