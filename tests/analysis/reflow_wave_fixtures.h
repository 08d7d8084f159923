#pragma once
// Reflow-oven and wave-soldering processes for statistics worked out by
// hand: 1 s per sample unless a test says otherwise.
#include <QStringList>

#include "analysis/hv_statistics.h"
#include "analysis_fixtures.h"

namespace fixtures {

// The curve of the worked reflow example and one whose peak is 240.
inline const QVector<float> kReflowA = {25, 50, 100, 150, 200, 230, 245, 240, 200, 150, 100, 50};
inline const QVector<float> kReflowB = {25, 50, 100, 150, 200, 230, 240, 238, 200, 150, 100, 50};

// Heating 100→200 (2..4 s), above 200 (4..8 s), cooling 200→100 (2..6 s),
// peak 240..250 with its difference, heating slope 100→200 over 2 s
// (0..60), cooling slope peak→end over 2 s (-80..0), valid time 100..200.
inline TProjectDef ReflowProject(int channels)
{
    TProjectDef def;
    ClearProjectDef(def);
    def.ProjectName = QStringLiteral("回流");
    def.OvenType = 0;
    TReflowOvenProjectDef &ro = def.ReflowOven;
    ro.Velo = 10;   // mm/s
    ro.HeatingTime = {true, {{QString(), false, 100, false, 200, 2, 4}}};
    ro.AboveTemp = {true, {{QString(), 200, 4, 8}}};
    ro.CoolingTime = {true, {{QString(), false, 200, false, 100, 2, 6}}};
    ro.TopTemp = {true, 240, 250, true};
    ro.HeatingSlopes = {true, {{QString(), false, 100, false, 200, 0, 60, 2}}};
    ro.CoolingSlopes = {true, {{QString(), true, 0, true, 0, -80, 0, 2}}};
    ro.CurveValidTime = {true, QString(), 100, 200};
    for (int i = 0; i < channels; ++i) {
        TROChannelDef c = DefaultROChannel(i);
        c.Name = QStringLiteral("板%1").arg(i + 1);
        ro.Channels.append(c);
    }
    return def;
}

// Two board-bottom sensors over a double wave (threshold 200, n = 5) and a
// board-top sensor.
inline const QVector<float> kWaveB1 = {25, 60, 100, 130, 150, 140, 205, 215, 180, 230, 250, 240, 150, 90};
inline const QVector<float> kWaveB2 = {25, 60, 100, 130, 150, 140, 190, 210, 170, 160, 220, 245, 150, 90};
inline const QVector<float> kWaveTop = {25, 70, 100, 120, 135, 145, 150, 155, 150, 120, 95, 80, 70, 60};

// Conveyor 10 mm/s, preheat zones of 50 mm in all (n = 5), threshold 200,
// double wave, every column shown; channels 1 and 2 on the board bottom.
inline TProjectDef WaveProject(int channels)
{
    TProjectDef def;
    ClearProjectDef(def);
    def.ProjectName = QStringLiteral("波峰");
    def.OvenType = 1;
    TWaveSolderProjectDef &ws = def.WaveSolder;
    ws.Velo = 10;
    ws.Len = 120;
    ws.DoubleWave = true;
    ws.PresetSolderTemp = 250;
    ws.SolderTempThreshold = 200;
    ws.TempZones = {{20, QStringLiteral("预热1"), 120}, {30, QStringLiteral("预热2"), 150}};
    ws.Heating = {60, 140, true, 0, 40, true, 1, 5, 1};
    ws.BeforeSolder = {100, 160, 0, 0, true, true, true};
    ws.SubWave = {200, 220, 0, 3, 0, 20, true, true, true, true};
    ws.MainWave = {230, 260, 0, 3, 0, 20, true, true, true, true};
    ws.TotalSolderingTime = {2, 6, true};
    ws.TopMaxTemp = {true, 150, 250};
    ws.Cooling = {200, 100, true, -100, 0, 1};
    ws.OutTemp = {true, 50, 160};
    for (int i = 0; i < channels; ++i) {
        TWSChannelDef c = DefaultWSChannel(i);
        c.Name = QStringLiteral("B%1").arg(i + 1);
        c.POSZ = i < 2 ? 1 : 0;
        ws.ChannelDefs.append(c);
    }
    return def;
}

} // namespace fixtures
