#pragma once
// A realistic reflow-oven run: boards carried at 700 mm/min through eight
// 400 mm zones (preheat, soak, reflow, cooling) with sensors that follow the
// zone air each with its own lag, and a process that judges heating, time
// above liquidus, peak, slopes and cooling. No start or stop rules: the
// whole recording is the valid range.
#include <QString>

#include <cmath>

#include "analysis_fixtures.h"

namespace fixtures {

inline constexpr float kDemoZoneTemps[8] = {140, 160, 175, 185, 195, 240, 255, 90};
inline constexpr float kDemoZoneMm = 400;
inline constexpr float kDemoSpeedMmPerMin = 700;
inline constexpr float kDemoLeadMm = 350;   // conveyor before the first zone

inline TProjectDef ReflowOvenDemoProject(int channels = 6)
{
    TProjectDef def;
    ClearProjectDef(def);
    def.ProjectName = QStringLiteral("无铅回流");
    def.OvenType = 0;
    TReflowOvenProjectDef &ro = def.ReflowOven;
    ro.Velo = kDemoSpeedMmPerMin;
    ro.VeloUnitLen = 0;
    ro.VeloUnitTime = 1;
    ro.TempZoneType = 1;
    ro.TempZoneLenUnit = 0;
    for (int i = 0; i < 8; ++i) {
        TROTempZoneDef z;
        z.Name = i < 7 ? QStringLiteral("温区%1").arg(i + 1) : QStringLiteral("冷却");
        z.Len = kDemoZoneMm;
        z.Temp1 = z.Temp2 = kDemoZoneTemps[i];
        ro.TempZones.append(z);
    }
    ro.HeatingTime.ShowCol = true;
    ro.HeatingTime.Recs = {{QString(), false, 150, false, 200, 60, 120}};
    ro.AboveTemp.ShowCol = true;
    ro.AboveTemp.Recs = {{QString(), 217, 30, 90}};
    ro.CoolingTime.ShowCol = true;
    ro.CoolingTime.Recs = {{QString(), true, 0, false, 100, 20, 120}};
    ro.TopTemp = {true, 230, 250, true};
    ro.HeatingSlopes.ShowCol = true;
    ro.HeatingSlopes.Recs = {{QString(), true, 0, false, 150, 0, 3, 10}};
    ro.CoolingSlopes.ShowCol = true;
    ro.CoolingSlopes.Recs = {{QString(), true, 0, true, 0, -4, 0, 10}};
    ro.CurveValidTime = {true, QString(), 150, 200};
    for (int i = 0; i < channels; ++i) {
        TROChannelDef c = DefaultROChannel(i);
        c.Name = QStringLiteral("板%1").arg(i + 1);
        c.ShowHeatingTime = c.ShowAboveTemp = c.ShowCoolingTime = c.ShowTopTemp = true;
        c.ShowHeatingSlope = c.ShowCoolingSlope = c.ShowCurveValidTime = true;
        ro.Channels.append(c);
    }
    return def;
}

// The air at a conveyor position: the zone's temperature, the room outside.
inline float DemoAirAt(double mm)
{
    const double inOven = mm - kDemoLeadMm;
    if (inOven < 0 || inOven >= 8 * kDemoZoneMm)
        return 25;
    return kDemoZoneTemps[static_cast<int>(inOven / kDemoZoneMm)];
}

inline TDevData ReflowOvenDemoSet(int channels = 6, int samples = 400, float period = 1)
{
    const double speed = kDemoSpeedMmPerMin / 60.0;
    QVector<QVector<float>> curves(channels);
    for (int c = 0; c < channels; ++c) {
        const double tau = 28 + 4 * (c % 8);
        double temp = 24 + 0.2 * (c % 4);
        curves[c].resize(samples);
        for (int i = 0; i < samples; ++i) {
            temp += (DemoAirAt(speed * i * period) - temp) * period / tau;
            curves[c][i] = static_cast<float>(std::round(temp * 10) / 10);
        }
    }
    TDevData d = CurveSet(curves, period);
    d.ProjectName = QStringLiteral("无铅回流");
    d.CurveName = QStringLiteral("主板-A面");
    return d;
}

} // namespace fixtures
