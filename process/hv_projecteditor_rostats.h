#pragma once
// The five statistic lists of a reflow-oven process as the editor's grids
// hold them, free of windows: their headers and grey tag texts, what
// loading writes into the rows, and the reading back on save.
//
// Grid columns (column 0 is the fixed sequence column, rows 0 and 1 the
// headers): heating and cooling time: start, end, time lower, time upper;
// above temperature: temperature, time lower, time upper; heating and
// cooling slope: start, end, slope lower, slope upper, calculation period.
// An empty start or end cell is a tag: the curve start or the peak
// (heating), the peak or the curve end (cooling).
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

#include "frame/hv_common_project.h"
#include "process/hv_projecteditor_rows.h"

namespace pe {

enum class TROList { kHeatingTime, kAboveTemp, kCoolingTime, kHeatingSlope, kCoolingSlope };
inline constexpr TROList kROLists[] = {TROList::kHeatingTime, TROList::kAboveTemp, TROList::kCoolingTime,
                                       TROList::kHeatingSlope, TROList::kCoolingSlope};

int ROListColCount(TROList list);
TEmptyTest ROListEmptyTest(TROList list);
// The two header rows, split at ",": temperatures and times in the display
// units, slopes in °C/s and periods in seconds as they are stored.
std::array<QStringList, 2> ROListHeaders(TROList list, int32_t tempUnit, int32_t timeUnit);
// The grey text an empty cell of each column shows (empty: none).
QStringList ROListTags(TROList list);

// One data row: the cells of columns 1.. in turn; no value: an empty cell.
using TStatRowFill = QVector<std::optional<THeldValue>>;
QVector<TStatRowFill> FillROList(const TReflowOvenProjectDef &ro, TROList list, int32_t tempUnit, int32_t timeUnit);
bool ROListShown(const TReflowOvenProjectDef &ro, TROList list);

// ShowCol := show. Shown: every row that is not empty by the list's test,
// from the top, becomes a record (false at the first bad cell; the list is
// replaced only when every row passed). Not shown: the list empties.
bool ReadROList(const IGridRows &grid, TROList list, bool show, int32_t tempUnit, int32_t timeUnit,
                TReflowOvenProjectDef &ro, TCellFailure &failure);

} // namespace pe
