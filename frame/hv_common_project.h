#pragma once
// Process definition records: plain values, so a copy is deep and
// independent. Field names are the process file's element names.
// Temperatures °C, times s, slopes °C/s; conveyor speeds and lengths in the
// units stored beside them (length 0 mm .. 4 ft, time 0 s, 1 min).
#include <QString>
#include <QVector>

#include <cstdint>

// ---- reflow oven ----

struct TROTempZoneDef {
    float Len = 0;             // in the part's TempZoneLenUnit
    QString Name;
    float Temp1 = 0;           // zone temperature, or the lower heater
    float Temp2 = 0;           // upper heater (= Temp1 with one temperature per zone)
    float MeanTemp = 0;        // working value of the prediction; never stored

    bool operator==(const TROTempZoneDef &) const = default;
};

struct TROHeatingTimeRec {
    QString ColTitle;
    bool TempFromStart = false;
    float TempFromLow = 0;
    bool TempToMax = false;
    float TempToHigh = 0;
    float TimeLowerLimit = 0;
    float TimeUpperLimit = 0;

    bool operator==(const TROHeatingTimeRec &) const = default;
};

struct TROCoolingTimeRec {
    QString ColTitle;
    bool TempFromMax = false;
    float TempFromHigh = 0;
    bool TempToEnd = false;
    float TempToLow = 0;
    float TimeLowerLimit = 0;
    float TimeUpperLimit = 0;

    bool operator==(const TROCoolingTimeRec &) const = default;
};

struct TROHeatingSlopeRec {
    QString ColTitle;
    bool TempFromStart = false;
    float TempFromLow = 0;
    bool TempToMax = false;
    float TempToHigh = 0;
    float SlopeLowerLimit = 0;
    float SlopeUpperLimit = 0;
    float CalcPeriod = 0;      // s, > 0

    bool operator==(const TROHeatingSlopeRec &) const = default;
};

struct TROCoolingSlopeRec {
    QString ColTitle;
    bool TempFromMax = false;
    float TempFromHigh = 0;
    bool TempToEnd = false;
    float TempToLow = 0;
    float SlopeLowerLimit = 0;
    float SlopeUpperLimit = 0;
    float CalcPeriod = 0;      // s, > 0

    bool operator==(const TROCoolingSlopeRec &) const = default;
};

struct TROAboveTempRec {
    QString ColTitle;
    float Temp = 0;
    float TimeLowerLimit = 0;
    float TimeUpperLimit = 0;

    bool operator==(const TROAboveTempRec &) const = default;
};

struct TROHeatingTime {
    bool ShowCol = false;
    QVector<TROHeatingTimeRec> Recs;
    bool operator==(const TROHeatingTime &) const = default;
};

struct TROAboveTemp {
    bool ShowCol = false;
    QVector<TROAboveTempRec> Recs;
    bool operator==(const TROAboveTemp &) const = default;
};

struct TROCoolingTime {
    bool ShowCol = false;
    QVector<TROCoolingTimeRec> Recs;
    bool operator==(const TROCoolingTime &) const = default;
};

struct TROHeatingSlope {
    bool ShowCol = false;
    QVector<TROHeatingSlopeRec> Recs;
    bool operator==(const TROHeatingSlope &) const = default;
};

struct TROCoolingSlope {
    bool ShowCol = false;
    QVector<TROCoolingSlopeRec> Recs;
    bool operator==(const TROCoolingSlope &) const = default;
};

struct TROTopTemp {
    bool ShowCol = false;
    float Temp1 = 0;           // lower limit of the peak
    float Temp2 = 0;           // upper limit
    bool ShowTopTempDiff = false;
    bool operator==(const TROTopTemp &) const = default;
};

struct TROCurveValidTime {
    bool ShowCol = false;
    QString ColTitle;
    float Temp1 = 0;
    float Temp2 = 0;
    bool operator==(const TROCurveValidTime &) const = default;
};

struct TROChannelDef {
    uint16_t ID = 0;           // logger channel 1..256
    QString Name;
    int32_t Color = 0;         // 0x00BBGGRR
    float POSX = 0;            // marker position, fraction of the picture width
    float POSY = 0;            // fraction of the picture height
    int32_t GROUP = 0;         // 0 product, 1 air
    bool ShowHeatingTime = false;
    bool ShowAboveTemp = false;
    bool ShowCoolingTime = false;
    bool ShowTopTemp = false;
    bool ShowHeatingSlope = false;
    bool ShowCoolingSlope = false;
    bool ShowCurveValidTime = false;

    bool operator==(const TROChannelDef &) const = default;
};

struct TReflowOvenProjectDef {
    float Velo = 0;
    int32_t VeloUnitLen = 0;
    int32_t VeloUnitTime = 0;
    float Len = 0;
    int32_t LenUnit = 0;
    int32_t TempZoneType = 0;          // 0 lower and upper heater, 1 one temperature
    bool TempZoneDualTempSame = false;
    int32_t TempZoneLenUnit = 0;
    QVector<TROTempZoneDef> TempZones;
    TROHeatingTime HeatingTime;
    TROAboveTemp AboveTemp;
    TROCoolingTime CoolingTime;
    TROTopTemp TopTemp;
    TROHeatingSlope HeatingSlopes;
    TROCoolingSlope CoolingSlopes;
    TROCurveValidTime CurveValidTime;
    QVector<TROChannelDef> Channels;

    bool operator==(const TReflowOvenProjectDef &) const = default;
};

// ---- wave soldering ----

struct TWSTempZoneDef {
    float Len = 0;
    QString Name;
    float Temp = 0;
    bool operator==(const TWSTempZoneDef &) const = default;
};

struct TWSHeating {
    float FromLowTemp = 0;
    float ToHighTemp = 0;
    bool ShowCol_Slope = false;
    float SlopeLowerLimit = 0;
    float SlopeUpperLimit = 0;
    bool ShowCol_Time = false;
    float TimeLowerLimit = 0;
    float TimeUpperLimit = 0;
    float SlopeCalcPeriod = 0;
    bool operator==(const TWSHeating &) const = default;
};

struct TWSBeforeSolder {
    float TopTempLowerLimit = 0;
    float TopTempUpperLimit = 0;
    float BottomTempLowerLimit = 0;
    float BottomTempUpperLimit = 0;
    bool ShowCol_PeakTemp = false;
    bool ShowCol_TempBeforeSolder = false;
    bool ShowCol_TempFall = false;
    bool operator==(const TWSBeforeSolder &) const = default;
};

struct TWSWave {
    float TempLowerLimit = 0;
    float TempUpperLimit = 0;
    float SolderTimeLowerLimit = 0;
    float SolderTimeUpperLimit = 0;
    float ParallelLowerLimit = 0;
    float ParallelUpperLimit = 0;
    bool ShowCol_FirstSolder = false;
    bool ShowCol_TotalSolder = false;
    bool ShowCol_PeakTemp = false;
    bool ShowCol_Parallel = false;
    bool operator==(const TWSWave &) const = default;
};

struct TWSTotalSolderingTime {
    float SolderTimeLowerLimit = 0;
    float SolderTimeUpperLimit = 0;
    bool ShowCol_TotalSolderingTime = false;
    bool operator==(const TWSTotalSolderingTime &) const = default;
};

struct TWSTopMaxTemp {
    bool ShowCol = false;
    float TopMaxTempLowerLimit = 0;
    float TopMaxTempUpperLimit = 0;
    bool operator==(const TWSTopMaxTemp &) const = default;
};

struct TWSCooling {
    float FromHighTemp = 0;
    float ToLowTemp = 0;
    bool ShowCol_Slope = false;
    float SlopeLowerLimit = 0;
    float SlopeUpperLimit = 0;
    float SlopeCalcPeriod = 0;
    bool operator==(const TWSCooling &) const = default;
};

struct TWSOutTemp {
    bool ShowCol = false;
    float OutTempLowerLimit = 0;
    float OutTempUpperLimit = 0;
    bool operator==(const TWSOutTemp &) const = default;
};

struct TWSChannelDef {
    uint16_t ID = 0;
    int32_t Color = 0;
    QString Name;
    float POSX = 0;
    float POSY = 0;
    int32_t POSZ = 0;          // 0 board top, 1 board bottom
    bool ShowHeatingSlope = false;
    bool ShowHeatingTime = false;
    bool ShowPeakTempBeforeSoldering = false;
    bool ShowTempBeforeSoldering = false;
    bool ShowSubWaveFirstSoldering = false;
    bool ShowSubWaveTotalSoldering = false;
    bool ShowSubWavePeakTemp = false;
    bool ShowMainWaveFirstSoldering = false;
    bool ShowMainWaveTotalSoldering = false;
    bool ShowMainWavePeakTemp = false;
    bool ShowTotalSolderingTime = false;
    bool ShowTopMaxTemp = false;
    bool ShowCoolingSlope = false;
    bool ShowOutTemp = false;

    bool operator==(const TWSChannelDef &) const = default;
};

struct TWaveSolderProjectDef {
    float Velo = 0;
    int32_t VeloUnitLen = 0;
    int32_t VeloUnitTime = 0;
    float Len = 0;
    int32_t LenUnit = 0;
    bool DoubleWave = false;           // a sub wave before the main wave
    float PresetSolderTemp = 0;
    float SolderTempThreshold = 0;
    QVector<TWSTempZoneDef> TempZones;
    int32_t TempZoneLenUnit = 0;
    TWSHeating Heating;
    TWSBeforeSolder BeforeSolder;
    TWSWave SubWave;
    TWSWave MainWave;
    TWSTotalSolderingTime TotalSolderingTime;
    TWSTopMaxTemp TopMaxTemp;
    TWSCooling Cooling;
    TWSOutTemp OutTemp;
    QVector<TWSChannelDef> ChannelDefs;   // ascending ID after every load

    bool operator==(const TWaveSolderProjectDef &) const = default;
};

// ---- laminator ----

struct TLMPeakTemp {
    bool ShowCol = false;
    float TempLowerLimit = 0;
    float TempUpperLimit = 0;
    bool operator==(const TLMPeakTemp &) const = default;
};

struct TLMAboveTempRec {
    QString ColTitle;          // read when present, never written
    float Temp = 0;
    float TimeLowerLimit = 0;
    float TimeUpperLimit = 0;
    bool operator==(const TLMAboveTempRec &) const = default;
};

struct TLMAboveTemp {
    bool ShowCol = false;
    QVector<TLMAboveTempRec> Recs;
    bool operator==(const TLMAboveTemp &) const = default;
};

struct TLMLaminatTime {
    bool ShowCol = false;
    QString ColTitle;          // not stored
    float TempRangeFrom = 0;
    float TempRangeTo = 0;
    float TimeLowLimit = 0;
    float TimeHighLimit = 0;
    bool operator==(const TLMLaminatTime &) const = default;
};

// Durations are stored; the ...TimePoint fields are computed from them
// (LMPhaseDurationsToTimes), chained over the phases.
struct TLMPhase {
    float StartTimeSetting = 0;
    float StartTimePoint = 0;
    float PlateTempSetting = 0;
    float OilTankTempSetting = 0;
    float VacuumizingTimeSetting = 0;
    float VacuumizingTimePoint = 0;
    float LaminatTimeSetting = 0;
    float LaminatTimePoint = 0;
    float AirInflationTimeSetting = 0;
    float AirInflationTimePoint = 0;
    float UpperVacuumDegreeSetting = 0;   // kPa
    float LowerVacuumDegreeSetting = 0;   // kPa
    TLMPeakTemp PeakTemp;
    TLMAboveTemp AboveTemp;
    TLMLaminatTime LaminatTime;

    bool operator==(const TLMPhase &) const = default;
};

struct TLMChannelDef {
    uint16_t ID = 0;
    QString Name;
    int32_t Color = 0;
    float POSX = 0;
    float POSY = 0;
    bool ShowP1PeakTemp = false;
    bool ShowP1AboveTemp = false;
    bool ShowP1LaminatTime = false;
    bool ShowP2PeakTemp = false;
    bool ShowP2AboveTemp = false;
    bool ShowP2LaminatTime = false;
    bool ShowP3PeakTemp = false;
    bool ShowP3AboveTemp = false;
    bool ShowP3LaminatTime = false;

    bool operator==(const TLMChannelDef &) const = default;
};

struct TLaminatorProjectDef {
    QVector<TLMPhase> Phases;          // 1..3 in a loaded process
    QVector<TLMChannelDef> Channels;

    bool operator==(const TLaminatorProjectDef &) const = default;
};

// ---- the process ----

struct TProjectDef {
    QString ProjectName;
    QString GraphFileName;     // full path in memory; empty without a picture
    int32_t OvenType = 0;      // 0 reflow oven, 1 wave soldering, 2 laminator
    QString OvenManufacture;
    QString OvenModel;
    int32_t ValidDataStartBy = 0;   // 0 curve start, 1 by temperature, 2 by time
    float StartByTemp = 0;
    float StartByTime = 0;
    int32_t ValidDataStopBy = 0;    // 0 curve end, 1 by temperature, 2 by time
    float StopByTemp = 0;
    float StopByTime = 0;
    TReflowOvenProjectDef ReflowOven;
    TWaveSolderProjectDef WaveSolder;
    TLaminatorProjectDef Laminator;

    bool operator==(const TProjectDef &) const = default;
};

using TProjectDefs = QVector<TProjectDef>;

// Every number 0, every flag false, every text and list empty.
void ClearProjectDef(TProjectDef &def);
// Keeps only the part of the kind OvenType selects; the others cleared.
void ClearInactiveKindParts(TProjectDef &def);

// The default channel definition at zero-based position i of its list:
// ID i + 1, no name, the ring colour, position 0, its show flags set
// (a wave channel leaves ShowTotalSolderingTime clear).
TROChannelDef DefaultROChannel(int i);
TWSChannelDef DefaultWSChannel(int i);
TLMChannelDef DefaultLMChannel(int i);

// Resize a channel list to n, keeping existing channels and giving added
// ones their defaults, numbered from the next channel number above the
// highest in use (then the lowest free ones), so a list numbered 1..k grows
// as k + 1, k + 2, ...
void SetROChannelCount(QVector<TROChannelDef> &channels, int n);
void SetWSChannelCount(QVector<TWSChannelDef> &channels, int n);
void SetLMChannelCount(QVector<TLMChannelDef> &channels, int n);

// Sorts wave channel definitions by ascending ID, keeping equal IDs in order.
void SortWSChannelDefs(QVector<TWSChannelDef> &channels);

constexpr int kNewProjectChannelCount = 4;
// File name of the default process picture in the program folder.
inline constexpr char kDefaultProjectGraphName[] = "defaultprojectgraph.png";

// A new process: cleared; OvenType the first kind the edition enables
// (reflow, wave, laminator; 0 when none); four default reflow channels;
// GraphFileName the default picture of programFolder when it exists.
TProjectDef NewProjectDef(const QString &programFolder);
// The first machine kind the edition enables, 0 when none.
int32_t FirstEnabledMachineKind();
// The one rule of every place that offers processes (the download and
// monitor lists, the editors, the presets import, the data-file browser):
// a process of a machine kind the edition hides is offered nowhere, so no
// curve set is written that the program would not list again.
bool IsProjectOffered(const TProjectDef &def);
// Positions of the offered processes of a list, in order.
QVector<int> OfferedProjects(const TProjectDefs &list);
