#pragma once
// The curve set the analysis works on: the loaded curve data file, its
// process, the valid range and the axis settings, with the conversions
// between point index, time and conveyor distance. No window needed.
#include <QString>
#include <QVector>

#include <cstdint>

#include "frame/hv_common_devdata.h"
#include "frame/hv_common_project.h"
#include "frame/qvu_common.h"

// The analysis chart's axis settings (all zero after every load).
struct CurveAxisSettings {
    int32_t XGridMode = 0;    // 1: vertical grid every XGridStep points
    int32_t XGridStep = 0;
    int32_t XLenMode = 0;     // 1: the X axis spans XLen points
    int32_t XLen = 0;
    int32_t YRangeMode = 0;   // 1: fixed range YMin..YMax (°C)
    float YMin = 0;
    float YMax = 0;

    bool operator==(const CurveAxisSettings &) const = default;
};

// One curve handed to the chart (by the loading and by the prediction).
struct TCurveData {
    int32_t ChannelId = 0;    // negative for a predicted curve
    QVector<float> Values;    // °C
    int32_t Color = 0;        // 0x00BBGGRR
    int32_t PenStyle = 0;     // 0 solid
    float LineWidth = 0;      // mm
};

struct TAnalysisSet {
    QString DataFilePath;
    bool DataLoaded = false;
    QString ProjectFilePath;  // empty when no process was read
    TProjectDef ProjectDef;   // cleared when none was read
    bool ProjectLoaded = false;
    TDevData DevData;
    int32_t ValidFirst = 0;   // valid range, both ends inclusive
    int32_t ValidLast = 0;
    CurveAxisSettings AxisSettings;
};

// The process file of a curve data file: the same path with ".hvsp".
QString CompanionProjectFile(const QString &dataFile);
// The name a set without process gives the process made for it: the
// process name its curve data file records, else the file's base name.
QString NewProcessNameOf(const TAnalysisSet &set);
// Clears the set and reads the curve data file and its companion process
// file; true when the curve data file was read. A missing or unreadable
// process file leaves the set without process. The valid range is the
// whole recording; SetupCurves narrows it by the process rules.
bool LoadAnalysisSet(const QString &path, TAnalysisSet &set);
// ValidFirst and ValidLast by the process's start and stop rules.
void CalcValidDataRange(TAnalysisSet &set);
// Points of the valid range (0 while nothing is loaded).
int ValidPointCount(const TAnalysisSet &set);

// ---- channel definitions of the process's kind ----
// Index of the first definition with that ID in the kind's list; -1 when none.
int FindChannelDefIndex(const TProjectDef &def, int channelNo);
QString ChannelDefName(const TProjectDef &def, int channelNo);
// The definition's colour, else the ring colour of channel number - 1.
int32_t ChannelColor(const TProjectDef &def, int channelNo);

// One row of the channel list.
struct TChannelRow {
    int ChannelNo = 0;
    QString Name;
    int32_t Color = 0;
};
// One row per channel in file order (none for an unknown machine kind).
QVector<TChannelRow> ChannelRows(const TAnalysisSet &set);
// The channel list's colour text back to a colour: 0 unless a decimal
// number within 0..0xFFFFFF.
int32_t ChannelRowColorOf(const QString &text);

// A curve's line width in mm at a position of the line-width bar: a quarter
// millimetre per step, predicted curves twice as wide.
inline float CurveLineWidth(int barValue, bool predicted) { return barValue * (predicted ? 0.5f : 0.25f); }

// The samples of the channel at a position over the valid range (°C).
QVector<float> ValidSamples(const TAnalysisSet &set, int position);
// The curve of the channel at a position: the valid range's samples.
TCurveData ChannelCurve(const TAnalysisSet &set, int position, float lineWidth);

// ---- display values of the chart ----
// The chart holds display values in double, computed from the single
// samples without rounding; back in °C they round once to single, which
// gives exactly the sample again, so no verdict depends on the unit.
inline double CelsiusToDisplay(float celsius, int32_t tempUnit)
{
    return tempUnit == 1 ? CelsiusToFahrenheit(celsius) : static_cast<double>(celsius);
}
inline float DisplayToCelsius(double value, int32_t tempUnit)
{
    return static_cast<float>(tempUnit == 1 ? FahrenheitToCelsius(value) : value);
}

// ---- conversions (point index 0 is the first sample of the valid range) ----
float SampleTime(const TAnalysisSet &set, int index);
// The clock time `index` periods after start, to the nearest millisecond:
// a period that single precision holds a hair low (0.9 s) must not turn
// ten periods into 8.999 s.
qv::TDateTime ClockTimeAfter(qv::TDateTime start, float period, qint64 index);
qv::TDateTime SampleClockTime(const TAnalysisSet &set, int index);
bool TimeToSampleIndex(const TAnalysisSet &set, float seconds, int &index);
// The conveyor speed in mm/s of a reflow-oven or wave process; else 0.
float ConveyorSpeedMm(const TAnalysisSet &set);
float SampleDistance(const TAnalysisSet &set, int index);
float SampleDisplayDistance(const TAnalysisSet &set, int index);
int DistanceToSampleIndex(const TAnalysisSet &set, float mm);
// By the display time unit: 0 seconds as 125", 1 minutes as 2'5", else empty.
QString FormatDuration(float seconds, int32_t timeUnit);
QString FormatDuration(float seconds);

// The chart title: name, process, record start, conveyor speed, period.
QString BuildCurveTitle(const TAnalysisSet &set);
