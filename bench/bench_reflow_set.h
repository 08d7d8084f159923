/*
 * Builds a synthetic reflow-oven process and a matching curve set for the benchmarks. Project
 * fills a TProjectDef with ten 500 mm zones, every statistic enabled and the given number of
 * channels, the first airChannels of them in group 1. CurveSet then takes that definition and
 * simulates each channel as a first-order lag toward ZoneTarget, which maps elapsed time to the
 * zone under the product at kSpeed. Project's result must be passed to CurveSet, since the zones
 * and the channel count come from it.
 */
#pragma once
// A reflow-oven process of ten 500 mm zones at 10 mm/s with every
// statistic set, and a curve set on it: air sensors follow the zones at
// once, product sensors with their own lag.
#include <QString>

#include <cmath>

#include "frame/hv_common_datafile.h"
#include "frame/hv_common_project.h"
#include "platform/qv_datetime.h"

namespace benchreflow {

inline constexpr float kSpeed = 10;   // mm/s

inline TProjectDef Project(int channels, int airChannels)
{
    TProjectDef def;
    ClearProjectDef(def);
    def.ProjectName = QStringLiteral("bench");
    def.OvenType = 0;
    TReflowOvenProjectDef &ro = def.ReflowOven;
    // 60 cm/min is 10 mm/s, which must stay equal to kSpeed, since ZoneTarget uses kSpeed for the
    // same travel.
    ro.Velo = 60;
    ro.VeloUnitLen = 1;    // cm/min: 10 mm/s
    ro.VeloUnitTime = 1;
    const float temps[10] = {130, 150, 165, 175, 185, 195, 220, 255, 265, 80};
    for (int z = 0; z < 10; ++z)
        ro.TempZones.append({500, QStringLiteral("%1区").arg(z + 1), temps[z], temps[z] + 5});
    ro.HeatingTime = {true, {{QString(), false, 60, false, 150, 50, 90}}};
    ro.AboveTemp = {true, {{QString(), 217, 30, 90}}};
    ro.CoolingTime = {true, {{QString(), true, 0, false, 100, 20, 80}}};
    ro.TopTemp = {true, 235, 255, true};
    ro.HeatingSlopes = {true, {{QString(), false, 50, false, 150, 0.5f, 3, 10}}};
    ro.CoolingSlopes = {true, {{QString(), true, 0, true, 0, -6, -1, 10}}};
    ro.CurveValidTime = {true, QString(), 150, 200};
    for (int i = 0; i < channels; ++i) {
        TROChannelDef c = DefaultROChannel(i);
        c.GROUP = i < airChannels ? 1 : 0;
        ro.Channels.append(c);
    }
    return def;
}

// Distance is seconds × kSpeed, and the result is the midpoint of the zone's two temperatures; 120
// s gives 1,200 mm, the third zone, (165 + 170) / 2 = 167.5; past 5,000 mm it returns 35.
inline float ZoneTarget(const TProjectDef &def, float seconds)
{
    const float mm = seconds * kSpeed;
    float start = 0;
    for (const TROTempZoneDef &z : def.ReflowOven.TempZones) {
        if (mm < start + z.Len)
            return (z.Temp1 + z.Temp2) / 2;
        start += z.Len;
    }
    return 35;
}

inline TDevData CurveSet(const TProjectDef &def, int samples, float period, int airChannels)
{
    TDevData d;
    d.ProjectName = def.ProjectName;
    d.SampleCount = samples;
    d.SamplePeriod = period;
    d.RecordStart = qv::EncodeDateTime(2024, 3, 1, 8, 15, 0);
    for (int c = 0; c < def.ReflowOven.Channels.size(); ++c) {
        TChannelData ch;
        // Channel ids start at 1.
        ch.ChannelId = static_cast<int16_t>(c + 1);
        ch.Samples.resize(samples);
        // Air channels lag 4 s; product channels lag 24 to 54 s by c % 16, so channel 20 lags 24 +
        // 4 × 2 = 32 s.
        const double tau = c < airChannels ? 4 : 24 + (c % 16) * 2;
        double temp = 25;
        for (int i = 0; i < samples; ++i) {
            // Each sample moves period / tau of the way toward the target, and the value is
            // rounded to 0.1 °C.
            temp += (ZoneTarget(def, i * period) - temp) * period / tau;
            ch.Samples[i] = static_cast<float>(std::round(temp * 10) / 10);
        }
        d.Channels.append(ch);
    }
    return d;
}

} // namespace benchreflow
