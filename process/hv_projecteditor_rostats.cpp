/*
 * Reads and fills the five reflow-oven statistic grids: heating time, above-temperature, cooling
 * time, heating slope and cooling slope. The four interval lists share one flat TIntervalRow,
 * which RowOf and Store translate to and from each record type, so one reader and one filler serve
 * all four. ReadROList sends a list to ReadList, which skips empty rows and reads each row through
 * a chain of checks that stops at the first failing cell. The stored records are replaced only
 * when every row has passed. FillROList turns stored records back into held cell texts in the
 * display units, leaving tagged temperatures without a number.
 */
#include "process/hv_projecteditor_rostats.h"

#include <type_traits>

#include "frame/hv_common_units.h"
#include "process/hv_projecteditor_headers.h"
#include "process/hv_projecteditor_res.h"

namespace pe {

namespace res = hv_projecteditor_res;

namespace {

// Heating lists expect the end above the start and slopes of at least 0; cooling lists expect the
// reverse.
bool Rising(TROList list) { return list == TROList::kHeatingTime || list == TROList::kHeatingSlope; }
bool IsSlope(TROList list) { return list == TROList::kHeatingSlope || list == TROList::kCoolingSlope; }

// One row of an interval list in stored units, whatever its record type.
struct TIntervalRow {
    // Start and end temperatures from grid columns 1 and 2, in stored units.
    float from = 0, to = 0;
    // A set tag means that end is a curve point (start, peak or end) rather than a typed number,
    // and the range check then lets it pass.
    bool fromTag = false, toTag = false;
    // Time limits for time lists and slope limits for slope lists.
    float lower = 0, upper = 0;
    // Only slope lists use the period; time lists carry 0.
    float period = 0;
};

// Heating maps from to the low start and to to the high end; the from tag is the curve start and
// the to tag the maximum.
TIntervalRow RowOf(const TROHeatingTimeRec &r)
{
    return {r.TempFromLow, r.TempToHigh, r.TempFromStart, r.TempToMax, r.TimeLowerLimit, r.TimeUpperLimit, 0};
}
TIntervalRow RowOf(const TROCoolingTimeRec &r)
{
    return {r.TempFromHigh, r.TempToLow, r.TempFromMax, r.TempToEnd, r.TimeLowerLimit, r.TimeUpperLimit, 0};
}
TIntervalRow RowOf(const TROHeatingSlopeRec &r)
{
    return {r.TempFromLow, r.TempToHigh, r.TempFromStart, r.TempToMax, r.SlopeLowerLimit, r.SlopeUpperLimit,
            r.CalcPeriod};
}
TIntervalRow RowOf(const TROCoolingSlopeRec &r)
{
    return {r.TempFromHigh, r.TempToLow, r.TempFromMax, r.TempToEnd, r.SlopeLowerLimit, r.SlopeUpperLimit,
            r.CalcPeriod};
}

// Each Store is the inverse of RowOf for the same record type, so RowOf followed by Store leaves a
// record unchanged.
void Store(const TIntervalRow &v, TROHeatingTimeRec &r)
{
    r.TempFromStart = v.fromTag, r.TempFromLow = v.from, r.TempToMax = v.toTag, r.TempToHigh = v.to;
    r.TimeLowerLimit = v.lower, r.TimeUpperLimit = v.upper;
}
void Store(const TIntervalRow &v, TROCoolingTimeRec &r)
{
    r.TempFromMax = v.fromTag, r.TempFromHigh = v.from, r.TempToEnd = v.toTag, r.TempToLow = v.to;
    r.TimeLowerLimit = v.lower, r.TimeUpperLimit = v.upper;
}
void Store(const TIntervalRow &v, TROHeatingSlopeRec &r)
{
    r.TempFromStart = v.fromTag, r.TempFromLow = v.from, r.TempToMax = v.toTag, r.TempToHigh = v.to;
    r.SlopeLowerLimit = v.lower, r.SlopeUpperLimit = v.upper, r.CalcPeriod = v.period;
}
void Store(const TIntervalRow &v, TROCoolingSlopeRec &r)
{
    r.TempFromMax = v.fromTag, r.TempFromHigh = v.from, r.TempToEnd = v.toTag, r.TempToLow = v.to;
    r.SlopeLowerLimit = v.lower, r.SlopeUpperLimit = v.upper, r.CalcPeriod = v.period;
}

// An empty message means the check passed; otherwise the message goes to CellFailed at col and
// row, and its result is returned.
bool Check(const QString &message, int col, int row, TCellFailure &failure)
{
    return message.isEmpty() || CellFailed(failure, col, row, message);
}

// Start and end (columns 1, 2): the end must lie above the start when
// heating and below it when cooling, unless either is a tag.
bool ReadInterval(const IGridRows &grid, int row, bool rising, int32_t tempUnit, TIntervalRow &v,
                  TCellFailure &failure)
{
    // Either end may hold a tag instead of a number; the tag flags come from the read results.
    const TReadResult from = ReadOptionalTemp(grid.CellInput(1, row), tempUnit);
    if (!CellValue(from, 1, row, v.from, failure))
        return false;
    const TReadResult to = ReadOptionalTemp(grid.CellInput(2, row), tempUnit);
    if (!CellValue(to, 2, row, v.to, failure))
        return false;
    v.fromTag = from.tag;
    v.toTag = to.tag;
    // The value expected to be higher goes first. Heating from 150 to 217 passes and 217 to 150
    // fails, reported at column 2; cooling checks the other way round.
    const QString range = rising ? CheckTempRangeUnlessTag(v.to, v.toTag, v.from, v.fromTag)
                                 : CheckTempRangeUnlessTag(v.from, v.fromTag, v.to, v.toTag);
    return Check(range, 2, row, failure);
}

// Time limits in columns col, col + 1 (display time unit).
bool ReadTimeLimits(const IGridRows &grid, int row, int col, int32_t timeUnit, float &lower, float &upper,
                    TCellFailure &failure)
{
    // Each step runs only when the previous one succeeded, so the first bad cell is reported; a
    // bad range is reported at the upper column.
    return CellValue(ReadTime(grid.CellInput(col, row), timeUnit), col, row, lower, failure) &&
           CellValue(ReadTime(grid.CellInput(col + 1, row), timeUnit), col + 1, row, upper, failure) &&
           Check(CheckTimeRange(upper, lower), col + 1, row, failure);
}

// Slope limits in columns 3, 4 and the calculation period in column 5.
bool ReadSlopeLimits(const IGridRows &grid, int row, bool rising, TIntervalRow &v, TCellFailure &failure)
{
    // Slopes and the period are read without unit conversion. Heating slopes must be at least 0
    // and cooling slopes at most 0.
    auto slope = [&](int col) {
        return rising ? ReadNonNegativeSlope(grid.CellInput(col, row)) : ReadNonPositiveSlope(grid.CellInput(col, row));
    };
    // Order: lower in column 3, upper in column 4, then their range, then the period in column 5.
    return CellValue(slope(3), 3, row, v.lower, failure) && CellValue(slope(4), 4, row, v.upper, failure) &&
           Check(CheckSlopeRange(v.upper, v.lower), 4, row, failure) &&
           CellValue(ReadSlopePeriod(grid.CellInput(5, row)), 5, row, v.period, failure);
}

// Temperature comes from column 1 and the time limits from columns 2 and 3.
bool ReadAboveRow(const IGridRows &grid, int row, int32_t tempUnit, int32_t timeUnit, TROAboveTempRec &rec,
                  TCellFailure &failure)
{
    return CellValue(ReadTemp(grid.CellInput(1, row), tempUnit), 1, row, rec.Temp, failure) &&
           ReadTimeLimits(grid, row, 2, timeUnit, rec.TimeLowerLimit, rec.TimeUpperLimit, failure);
}

template <class Rec>
bool ReadIntervalRow(const IGridRows &grid, int row, TROList list, int32_t tempUnit, int32_t timeUnit, Rec &rec,
                     TCellFailure &failure)
{
    TIntervalRow v;
    if (!ReadInterval(grid, row, Rising(list), tempUnit, v, failure))
        return false;
    const bool limits = IsSlope(list) ? ReadSlopeLimits(grid, row, Rising(list), v, failure)
                                      : ReadTimeLimits(grid, row, 3, timeUnit, v.lower, v.upper, failure);
    // The record is written only when the interval and its limits have both passed, so a failing
    // row leaves rec as it was.
    if (limits)
        Store(v, rec);
    return limits;
}

template <class List>
bool ReadList(const IGridRows &grid, TROList list, bool show, int32_t tempUnit, int32_t timeUnit, List &out,
              TCellFailure &failure)
{
    using Rec = typename decltype(out.Recs)::value_type;
    // Records are collected locally, and out changes only when every row has passed, so on failure
    // both ShowCol and Recs keep their previous values.
    QVector<Rec> recs;
    // A hidden list reads no rows and stores ShowCol false with an empty record list.
    for (int row = grid.FixedRows(); show && row < grid.RowCount(); ++row) {
        // Rows that the list's empty test finds blank are skipped, so gaps in the grid do not
        // cause a failure.
        if (IsRowEmptyBy(grid, row, ROListEmptyTest(list)))
            continue;
        Rec rec;
        bool ok = false;
        // Chosen at compile time: the above record type goes to ReadAboveRow and every other
        // record type to the interval reader.
        if constexpr (std::is_same_v<Rec, TROAboveTempRec>)
            ok = ReadAboveRow(grid, row, tempUnit, timeUnit, rec, failure);
        else
            ok = ReadIntervalRow(grid, row, list, tempUnit, timeUnit, rec, failure);
        if (!ok)
            return false;
        recs << rec;
    }
    out.ShowCol = show;
    out.Recs = recs;
    return true;
}

std::optional<THeldValue> TempCell(bool tag, float celsius, int32_t tempUnit)
{
    // A tagged end gets no number, so its cell stays free for the tag text.
    return tag ? std::nullopt : std::optional<THeldValue>(HeldTemp(celsius, tempUnit, 1));
}

template <class Rec>
TStatRowFill IntervalFill(const Rec &rec, bool slope, int32_t tempUnit, int32_t timeUnit)
{
    const TIntervalRow v = RowOf(rec);
    // Cells follow the grid from column 1: start, end, then the two limits, and for slope lists
    // the period as well.
    TStatRowFill row{TempCell(v.fromTag, v.from, tempUnit), TempCell(v.toTag, v.to, tempUnit)};
    if (slope)
        row << HeldPlain(v.lower, 1) << HeldPlain(v.upper, 1) << HeldPlain(v.period, 1);
    else
        row << HeldTime(v.lower, timeUnit, 1) << HeldTime(v.upper, timeUnit, 1);
    return row;
}

template <class Recs>
QVector<TStatRowFill> IntervalFills(const Recs &recs, bool slope, int32_t tempUnit, int32_t timeUnit)
{
    QVector<TStatRowFill> rows;
    for (const auto &rec : recs)
        rows << IntervalFill(rec, slope, tempUnit, timeUnit);
    return rows;
}

} // namespace

// Counts include the sequence column 0: above-temperature 4, slope lists 6, time lists 5.
int ROListColCount(TROList list)
{
    return list == TROList::kAboveTemp ? 4 : IsSlope(list) ? 6 : 5;
}

TEmptyTest ROListEmptyTest(TROList list)
{
    return list == TROList::kAboveTemp ? TEmptyTest::kRow : TEmptyTest::kLimitRow;
}

std::array<QStringList, 2> ROListHeaders(TROList list, int32_t tempUnit, int32_t timeUnit)
{
    const QString temp = TempUnitNameOf(tempUnit), time = TimeUnitNameOf(timeUnit);
    switch (list) {
    case TROList::kHeatingTime:
        return {SplitCaptions(FillFormat(res::rowheaderfmt_temptime0, {temp, time})),
                SplitCaptions(res::rowheader_heatingtime1)};
    case TROList::kAboveTemp:
        return {SplitCaptions(FillFormat(res::rowheaderfmt_abovetemp0, {temp, time})),
                SplitCaptions(res::rowheader_abovetemp1)};
    case TROList::kCoolingTime:
        return {SplitCaptions(FillFormat(res::rowheaderfmt_temptime0, {temp, time})),
                SplitCaptions(res::rowheader_coolingtime1)};
    case TROList::kHeatingSlope:
    case TROList::kCoolingSlope:
        // Slopes are stored and shown in °C per second whatever the display.
        return {SplitCaptions(FillFormat(res::rowheader_tempslope0, {temp, TempUnitNameOf(0)})),
                SplitCaptions(list == TROList::kHeatingSlope ? res::rowheader_heatingslope1.Str()
                                                             : res::rowheader_coolingslope1.Str())};
    }
    // Reached only for a value outside the enumeration, giving two empty caption lists.
    return {};
}

QStringList ROListTags(TROList list)
{
    // Entry 0 is empty so the list lines up with the grid columns; columns 1 and 2 offer the tags.
    if (list == TROList::kAboveTemp)
        return {};
    if (Rising(list))
        return {QString(), res::celldef_roheatingcol1, res::celldef_roheatingcol2};
    return {QString(), res::celldef_rocoolingcol1, res::celldef_rocoolingcol2};
}

QVector<TStatRowFill> FillROList(const TReflowOvenProjectDef &ro, TROList list, int32_t tempUnit, int32_t timeUnit)
{
    switch (list) {
    case TROList::kHeatingTime: return IntervalFills(ro.HeatingTime.Recs, false, tempUnit, timeUnit);
    case TROList::kCoolingTime: return IntervalFills(ro.CoolingTime.Recs, false, tempUnit, timeUnit);
    case TROList::kHeatingSlope: return IntervalFills(ro.HeatingSlopes.Recs, true, tempUnit, timeUnit);
    case TROList::kCoolingSlope: return IntervalFills(ro.CoolingSlopes.Recs, true, tempUnit, timeUnit);
    // Above-temperature falls through to its own three-cell rows below.
    case TROList::kAboveTemp: break;
    }
    QVector<TStatRowFill> rows;
    for (const TROAboveTempRec &r : ro.AboveTemp.Recs)
        rows << TStatRowFill{HeldTemp(r.Temp, tempUnit, 1), HeldTime(r.TimeLowerLimit, timeUnit, 1),
                             HeldTime(r.TimeUpperLimit, timeUnit, 1)};
    return rows;
}

bool ROListShown(const TReflowOvenProjectDef &ro, TROList list)
{
    switch (list) {
    case TROList::kHeatingTime: return ro.HeatingTime.ShowCol;
    case TROList::kAboveTemp: return ro.AboveTemp.ShowCol;
    case TROList::kCoolingTime: return ro.CoolingTime.ShowCol;
    case TROList::kHeatingSlope: return ro.HeatingSlopes.ShowCol;
    case TROList::kCoolingSlope: return ro.CoolingSlopes.ShowCol;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

bool ReadROList(const IGridRows &grid, TROList list, bool show, int32_t tempUnit, int32_t timeUnit,
                TReflowOvenProjectDef &ro, TCellFailure &failure)
{
    switch (list) {
    case TROList::kHeatingTime: return ReadList(grid, list, show, tempUnit, timeUnit, ro.HeatingTime, failure);
    case TROList::kAboveTemp: return ReadList(grid, list, show, tempUnit, timeUnit, ro.AboveTemp, failure);
    case TROList::kCoolingTime: return ReadList(grid, list, show, tempUnit, timeUnit, ro.CoolingTime, failure);
    case TROList::kHeatingSlope: return ReadList(grid, list, show, tempUnit, timeUnit, ro.HeatingSlopes, failure);
    case TROList::kCoolingSlope: return ReadList(grid, list, show, tempUnit, timeUnit, ro.CoolingSlopes, failure);
    }
    // A value outside the enumeration reads nothing and fails without filling failure.
    return false;
}

} // namespace pe
