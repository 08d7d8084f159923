#pragma once
// Profile prediction without a window: how the measured curves of a
// reflow-oven run would look at another conveyor speed and other zone
// temperatures. The conveyor travel is walked in 10 mm steps; each measured
// temperature change is scaled by the zone's temperature ratio and by the
// inverse speed ratio, a step that would rise above the zone's new
// temperature steps down instead, and no step falls below the coolest
// measured value of the channel. Measured and predicted curves are then
// brought to the measured sample period.
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

#include "analysis/hv_analysisset.h"
#include "frame/hv_common_resample.h"

// The input of a prediction (and, for the new settings, its output).
struct TPredictionData {
    float Velo = 0;                    // in VeloUnitLen per VeloUnitTime
    int32_t VeloUnitLen = 0;
    int32_t VeloUnitTime = 0;
    int32_t TempZoneType = 0;          // 0 upper and lower temperature, 1 one
    bool TempZoneDualTempSame = false;
    int32_t TempZoneLenUnit = 0;
    QVector<TROTempZoneDef> TempZones; // conveyor order; MeanTemp in °C
    int32_t SampleCount = 0;
    float SamplePeriod = 0;
    QVector<TChannelData> Channels;
};

// The measured input: the reflow part of the set's process and its curves.
TPredictionData PredictionDataOf(const TAnalysisSet &set);

// One temperature column per zone (type 1, or type 0 entered as one).
bool OneTempLayout(const TPredictionData &d);
// The zone's mean temperature in °C by the layout.
float ZoneMeanTemp(const TROTempZoneDef &zone, bool oneTemp);

// The zone grid's contents: column titles and one row of texts per zone.
struct TZoneGridTexts {
    QStringList Titles;
    QVector<QStringList> Rows;
    int PresetCol(int which) const { return which == 0 ? 3 : 5; }
};

// A refusal: its message, and the field to focus: a zone grid cell (-1
// when none) or the new speed.
struct TPredictionError {
    QString Message;
    int Col = -1;
    int Row = -1;
    bool Speed = false;
};

// What the user typed: the new speed and the zone grid's data rows.
struct TNewSettingsTexts {
    QString Velo;
    QVector<QStringList> Rows;
};

// A predicted channel: its number and both curves on the measured period,
// each with only its real points (Values holds Count of them).
struct TPredictionCurve {
    int32_t ChannelId = 0;
    TExchangeData Measured;
    TExchangeData Predicted;
};

// A predicted duration beyond this many times the measured one is refused.
inline constexpr double kMaxDurationRatio = 100;
// The conveyor travel of one prediction step, mm.
inline constexpr double kStepMm = 10;

class THVProfilePrediction {
public:
    TPredictionData PredictionData;    // measured
    TPredictionData NewSettings;       // simulated; after a run its channels are the predicted ones
    QVector<TPredictionCurve> Curves;  // channels whose resampling succeeded, in channel order

    // Units, zone layout and sample period of the measured set into the
    // new settings (not speed, zones, count or channels).
    void InitFromMeasured();
    // The texts the settings show, in °C or °F (tempUnit); sets each
    // measured zone's MeanTemp (and Temp2 in the one-temperature layout).
    // The texts are kept: a text the user leaves as it is keeps its value.
    QString SpeedText();
    TZoneGridTexts ZoneGrid(int32_t tempUnit);

    // The three steps of a run, in this order; each false with its refusal.
    bool CheckMeasuredSettings(TPredictionError &error) const;
    bool ReadNewSettings(const TNewSettingsTexts &typed, TPredictionError &error);
    bool PredictProfile(TPredictionError &error);
    bool Run(const TNewSettingsTexts &typed, TPredictionError &error);

private:
    bool ReadZoneCellTemp(const TNewSettingsTexts &typed, int zone, int which, float &celsius,
                          TPredictionError &error) const;

    QString FSpeedText;
    TZoneGridTexts FGrid;
    int32_t FTempUnit = 0;
};

// The prediction of one channel, sample 0 first (n + 1 samples for n steps).
struct TPredictionZone {
    double Start = 0, End = 0;         // mm, both inclusive
    double Ratio = 1;                  // new / measured mean temperature
    double Ceiling = 0;                // new mean temperature, °C
};
QVector<float> PredictChannel(const float *measured, int count, float period, double speedMm, int steps,
                              const QVector<TPredictionZone> &zones, double speedRatio);
