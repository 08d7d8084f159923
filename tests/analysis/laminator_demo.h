#pragma once
// A realistic three-phase laminator run: eight channels on a panel that
// heats towards each phase's plate temperature and cools between phases,
// with a process that judges peaks, times above temperature and laminating
// times, and a process picture with the sensor positions.
#include <QImage>
#include <QPainter>
#include <QString>

#include <cmath>

#include "analysis_fixtures.h"

namespace fixtures {

inline TProjectDef LaminatorDemoProject(const QString &pictureFile)
{
    TLMPhase p1 = Phase(60, 120, 420, 60);
    p1.PlateTempSetting = 150;
    p1.AboveTemp.Recs = {{QString(), 120, 380, 600}, {QString(), 140, 240, 500}};
    p1.LaminatTime.TempRangeFrom = 135;
    p1.LaminatTime.TempRangeTo = 155;
    p1.LaminatTime.TimeLowLimit = 260;
    p1.LaminatTime.TimeHighLimit = 420;
    TLMPhase p2 = Phase(30, 90, 360, 60);
    p2.PlateTempSetting = 145;
    p2.AboveTemp.Recs = {{QString(), 120, 300, 520}};
    p2.LaminatTime.TempRangeFrom = 130;
    p2.LaminatTime.TempRangeTo = 150;
    p2.LaminatTime.TimeLowLimit = 240;
    p2.LaminatTime.TimeHighLimit = 360;
    TLMPhase p3 = Phase(30, 60, 300, 90);
    p3.PlateTempSetting = 140;
    p3.AboveTemp.Recs = {{QString(), 120, 260, 480}};
    p3.LaminatTime.TempRangeFrom = 125;
    p3.LaminatTime.TempRangeTo = 145;
    p3.LaminatTime.TimeLowLimit = 200;
    p3.LaminatTime.TimeHighLimit = 300;
    TProjectDef def = LaminatorProject({p1, p2, p3}, 8);
    def.ProjectName = QStringLiteral("组件层压");
    def.GraphFileName = pictureFile;
    const float pos[8][2] = {{0.15f, 0.2f}, {0.5f, 0.2f}, {0.85f, 0.2f}, {0.15f, 0.5f},
                             {0.5f, 0.5f},  {0.85f, 0.5f}, {0.3f, 0.8f}, {0.7f, 0.8f}};
    for (int i = 0; i < 8; ++i) {
        def.Laminator.Channels[i].POSX = pos[i][0];
        def.Laminator.Channels[i].POSY = pos[i][1];
        def.Laminator.Channels[i].Name = i < 6 ? QStringLiteral("组件%1").arg(i + 1) : QStringLiteral("边框%1").arg(i - 5);
    }
    return def;
}

// The plate's pull on the panel: each phase's plate temperature while it
// runs, a cooler plate between phases, the room after the last.
inline float PlateTarget(const TProjectDef &def, float t)
{
    float target = 25;
    for (const TLMPhase &p : def.Laminator.Phases) {
        if (t >= p.StartTimePoint - p.StartTimeSetting && t < p.StartTimePoint)
            target = 90;
        if (t >= p.StartTimePoint && t < p.AirInflationTimePoint)
            target = p.PlateTempSetting + 5;
    }
    return target;
}

inline TDevData LaminatorDemoSet(const TProjectDef &def, int channels = 8, int samples = 1800, float period = 1)
{
    QVector<QVector<float>> curves(channels);
    for (int c = 0; c < channels; ++c) {
        // Edge sensors lag; every sensor a little differently.
        const float tau = 60.0f + 11.0f * (c % 8) + (c % 8 >= 6 ? 50.0f : 0.0f);
        double temp = 24 + 0.3 * (c % 5);
        curves[c].resize(samples);
        for (int i = 0; i < samples; ++i) {
            const float t = i * period;
            temp += (PlateTarget(def, t) - temp) * period / tau;
            const double ripple = 0.4 * std::sin(0.05 * i + c);
            curves[c][i] = static_cast<float>(std::round((temp + ripple) * 10) / 10);
        }
    }
    TDevData d = CurveSet(curves, period);
    d.ProjectName = def.ProjectName;
    d.CurveName = QStringLiteral("A线-早班");
    d.Company = QStringLiteral("示例光伏");
    return d;
}

// A panel seen from above: glass, cells and the frame.
inline QImage LaminatorDemoPicture()
{
    QImage img(400, 260, QImage::Format_RGB32);
    img.fill(QColor(235, 238, 242));
    QPainter p(&img);
    p.setPen(QPen(QColor(90, 90, 90), 6));
    p.setBrush(QColor(40, 60, 110));
    p.drawRect(20, 20, 360, 220);
    p.setPen(QPen(QColor(180, 190, 210), 1));
    for (int x = 20; x < 380; x += 45)
        p.drawLine(x, 20, x, 240);
    for (int y = 20; y < 240; y += 44)
        p.drawLine(20, y, 380, y);
    return img;
}

} // namespace fixtures
