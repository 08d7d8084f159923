/*
 * Builds a sample laminator project for the editor tests: three phases from SampleLMPhase, four
 * named and placed channels starting from DefaultLMChannel, and a picture path. The phase limits
 * and the peak, above-temperature and laminating-time records give the rules-related fields
 * non-default values.
 */
#pragma once
// A laminator process with three phases, limits, four channels and a
// picture, for the editor's tests.
#include <QColor>
#include <QImage>
#include <QString>

#include "frame/hv_common_project.h"
#include "frame/hv_common_rules.h"

inline TLMPhase SampleLMPhase(int n)
{
    TLMPhase p;
    // n gives each phase its own values: n = 1 to 3 gives start times of 150, 300 and 450 and
    // plate temperatures of 141 to 143.
    p.StartTimeSetting = 150.0f * n;
    p.PlateTempSetting = 140.0f + n;
    p.OilTankTempSetting = 150.5f;
    p.VacuumizingTimeSetting = 330;
    p.LaminatTimeSetting = 610;
    p.AirInflationTimeSetting = 45;
    p.UpperVacuumDegreeSetting = -95.5f;
    p.LowerVacuumDegreeSetting = 12;
    p.PeakTemp = {true, 120.3f, 160.07f};
    p.AboveTemp.ShowCol = true;
    p.AboveTemp.Recs = {{QString(), 130.04f, 120, 600}, {QString(), 140, 30.5f, 90.25f}};
    p.LaminatTime = {true, QString(), 135, 150, 100, 200};
    return p;
}

// Writes a small PNG picture and answers its path.
inline QString WriteSamplePicture(const QString &path, QColor color)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(color);
    // The path is returned whether or not the save succeeded.
    img.save(path, "PNG");
    return path;
}

inline TProjectDef SampleLMProject(const QString &picture)
{
    TProjectDef def;
    def.ProjectName = QStringLiteral("Lam A");
    def.OvenType = 2;
    def.OvenManufacture = QStringLiteral("ACME");
    def.OvenModel = QStringLiteral("L-3");
    def.GraphFileName = picture;
    def.ValidDataStartBy = 1;
    def.StartByTemp = 100;
    def.ValidDataStopBy = 2;
    def.StopByTime = 90;
    def.Laminator.Phases = {SampleLMPhase(1), SampleLMPhase(2), SampleLMPhase(3)};
    // Runs on the full phase list, once all three phases are assigned.
    LMPhaseDurationsToTimes(def.Laminator.Phases);
    for (int i = 0; i < 4; ++i) {
        TLMChannelDef c = DefaultLMChannel(i);
        c.Name = QStringLiteral("T%1").arg(i + 1);
        // Channels are spaced along x at 0.2, 0.4, 0.6 and 0.8; channels 0 and 2 show P2AboveTemp,
        // and 1 and 3 do not.
        c.POSX = 0.2f * (i + 1);
        c.POSY = 0.5f;
        c.ShowP2AboveTemp = i % 2 == 0;
        def.Laminator.Channels << c;
    }
    return def;
}
