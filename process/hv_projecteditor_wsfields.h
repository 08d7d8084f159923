#pragma once
// The eight statistic pages of a wave-soldering process as the editor's
// edits and check boxes hold them, free of windows: which field feeds which
// value, what loading writes into them, when each is enabled, and the
// reading back on save with the first failure and its field.
#include <QVector>

#include <array>

#include "frame/hv_common_project.h"
#include "process/hv_projecteditor_validators.h"

namespace pe {

// The edits of the pages, in page order.
enum TWSField : int {
    wfHeatFrom, wfHeatTo, wfHeatSlopeLower, wfHeatSlopeUpper, wfHeatPeriod, wfHeatTimeLower, wfHeatTimeUpper,
    wfTopTempLower, wfTopTempUpper, wfBottomTempLower, wfBottomTempUpper,
    wfSubTempLower, wfSubTempUpper, wfSubTimeLower, wfSubTimeUpper, wfSubParallelLower, wfSubParallelUpper,
    wfMainTempLower, wfMainTempUpper, wfMainTimeLower, wfMainTimeUpper, wfMainParallelLower, wfMainParallelUpper,
    wfTotalTimeLower, wfTotalTimeUpper,
    wfTopMaxLower, wfTopMaxUpper,
    wfCoolFrom, wfCoolTo, wfCoolSlopeLower, wfCoolSlopeUpper, wfCoolPeriod,
    wfOutLower, wfOutUpper,
    kWSFieldCount
};

// The show check boxes, in page order.
enum TWSShow : int {
    wsHeatSlope, wsHeatTime,
    wsBeforePeak, wsBeforeTemp, wsBeforeFall,
    wsSubPeak, wsSubFirst, wsSubTotal, wsSubParallel,
    wsMainPeak, wsMainFirst, wsMainTotal, wsMainParallel,
    wsTotal, wsTopMax, wsCoolSlope, wsOut,
    kWSShowCount
};

// The statistic item (edition query) of each page.
enum class TWSItem { kHeating, kBeforeSolder, kSubWave, kMainWave, kTotal, kTopMax, kCooling, kOut };
bool WSItemEnabled(TWSItem item);
TWSItem WSFieldItem(int field);
TWSItem WSShowItem(int show);

// How a field is shown and stored.
enum class TWSValue { kTemp, kTime, kRisingSlope, kFallingSlope, kPeriod, kWidth };
TWSValue WSFieldValue(int field);

struct TWSUnits {
    int32_t temp = 0, time = 0, length = 0;
};

// Enabled states of the page controls for the given show boxes (only
// meaningful for items the edition enables): an edit follows the boxes it
// serves; the secondary wave's controls also need double wave.
struct TWSEnabled {
    std::array<bool, kWSFieldCount> edits{};
    std::array<bool, kWSShowCount> shows{};
};
TWSEnabled WSEnabledStates(const std::array<bool, kWSShowCount> &shows, bool doubleWave);

// What loading writes: every edit whatever its show boxes.
struct TWSFill {
    std::array<THeldValue, kWSFieldCount> edits;
    std::array<bool, kWSShowCount> shows{};
};
TWSFill FillWSPages(const TWaveSolderProjectDef &ws, const TWSUnits &units);

struct TWSFields {
    std::array<TFieldInput, kWSFieldCount> edits;
    std::array<bool, kWSShowCount> shows{};
    bool doubleWave = false;
};
TWSFields FieldsFromFill(const TWSFill &fill, bool doubleWave);

struct TWSFailure {
    int field = 0;
    QString message;
};
// Reads the pages into `ws` in page order, false at the first failure. Each
// record starts cleared; a page whose item the edition leaves out stores it
// cleared; without double wave the secondary wave is left as it is.
bool ReadWSPages(const TWSFields &in, const TWSUnits &units, TWaveSolderProjectDef &ws, TWSFailure &failure);

} // namespace pe
