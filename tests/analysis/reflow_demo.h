#pragma once
// A realistic reflow-oven run: a ten-zone oven at 60 cm/min, two air
// sensors and six product sensors that follow the zone temperatures with
// their own lag, and a process that judges every reflow item.
#include <QImage>
#include <QPainter>
#include <QString>

#include <cmath>

#include "analysis_fixtures.h"

namespace fixtures {

inline TProjectDef ReflowDemoProject(const QString &pictureFile = QString())
{
    TProjectDef def;
    ClearProjectDef(def);
    def.ProjectName = QStringLiteral("无铅回流");
    def.OvenType = 0;
    def.GraphFileName = pictureFile;
    TReflowOvenProjectDef &ro = def.ReflowOven;
    ro.Velo = 60;
    ro.VeloUnitLen = 1;    // cm
    ro.VeloUnitTime = 1;   // per minute: 10 mm/s
    ro.Len = 4000;
    ro.TempZoneLenUnit = 0;
    const float temps[10][2] = {{130, 140}, {150, 155}, {165, 170}, {175, 180}, {185, 185},
                                {195, 200}, {220, 225}, {255, 260}, {265, 260}, {80, 80}};
    for (int z = 0; z < 10; ++z)
        ro.TempZones.append({300, QStringLiteral("%1区").arg(z + 1), temps[z][0], temps[z][1]});
    ro.HeatingTime = {true, {{QString(), false, 60, false, 150, 50, 90}}};
    ro.AboveTemp = {true, {{QString(), 217, 30, 90}}};
    ro.CoolingTime = {true, {{QString(), true, 0, false, 100, 20, 80}}};
    ro.TopTemp = {true, 235, 255, true};
    ro.HeatingSlopes = {true, {{QString(), false, 50, false, 150, 0.5f, 3, 10}}};
    ro.CoolingSlopes = {true, {{QString(), true, 0, true, 0, -6, -1, 10}}};
    ro.CurveValidTime = {true, QString(), 150, 200};
    const char *names[8] = {"空气上", "空气下", "PCB左", "PCB中", "PCB右", "BGA", "QFP", "连接器"};
    const float pos[8][2] = {{0.1f, 0.15f}, {0.1f, 0.85f}, {0.25f, 0.5f}, {0.5f, 0.5f},
                             {0.75f, 0.5f}, {0.45f, 0.3f}, {0.6f, 0.7f}, {0.88f, 0.3f}};
    for (int i = 0; i < 8; ++i) {
        TROChannelDef c = DefaultROChannel(i);
        c.Name = QString::fromUtf8(names[i]);
        c.POSX = pos[i][0];
        c.POSY = pos[i][1];
        if (i < 2) {
            // Air sensors count in the zone table only.
            c.GROUP = 1;
            c.ShowHeatingTime = c.ShowAboveTemp = c.ShowCoolingTime = c.ShowTopTemp = false;
            c.ShowHeatingSlope = c.ShowCoolingSlope = c.ShowCurveValidTime = false;
        }
        ro.Channels.append(c);
    }
    return def;
}

// The oven's pull at a time: the mean set temperature of the zone the
// board is in, the room after the oven.
inline float ReflowZoneTarget(const TProjectDef &def, float seconds)
{
    const float mm = seconds * 10;
    float start = 0;
    for (const TROTempZoneDef &z : def.ReflowOven.TempZones) {
        if (mm < start + z.Len)
            return (z.Temp1 + z.Temp2) / 2;
        start += z.Len;
    }
    return 35;
}

inline TDevData ReflowDemoSet(const TProjectDef &def, int samples = 720, float period = 0.5f)
{
    const float taus[8] = {4, 5, 26, 30, 28, 38, 33, 48};
    QVector<QVector<float>> curves(8);
    for (int c = 0; c < 8; ++c) {
        double temp = 26 + 0.4 * c;
        curves[c].resize(samples);
        for (int i = 0; i < samples; ++i) {
            temp += (ReflowZoneTarget(def, i * period) - temp) * period / taus[c];
            const double ripple = c < 2 ? 0.8 * std::sin(0.3 * i + c) : 0.2 * std::sin(0.07 * i + c);
            curves[c][i] = static_cast<float>(std::round((temp + ripple) * 10) / 10);
        }
    }
    TDevData d = CurveSet(curves, period);
    d.ProjectName = def.ProjectName;
    d.CurveName = QStringLiteral("SMT2线-主板");
    d.Company = QStringLiteral("示例电子");
    return d;
}

// A board seen from above: the PCB and a few parts.
inline QImage ReflowDemoPicture()
{
    QImage img(400, 260, QImage::Format_RGB32);
    img.fill(QColor(235, 238, 242));
    QPainter p(&img);
    p.setPen(QPen(QColor(20, 80, 40), 3));
    p.setBrush(QColor(30, 120, 60));
    p.drawRect(30, 30, 340, 200);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(160, 60, 60, 60);
    p.drawRect(220, 160, 50, 40);
    p.setBrush(QColor(200, 180, 120));
    p.drawRect(330, 50, 30, 60);
    return img;
}

} // namespace fixtures
