#pragma once
// The zone rows of a reflow-oven or wave-soldering process, free of windows:
// what loading writes into the zone grid and the reading back on save.
// Grid columns: 0 name, 1 length (in the record's zone length unit),
// 2 temperature (the lower heater with two per zone), 3 the upper heater;
// row 0 is the title row.
#include <QVector>

#include <optional>

#include "frame/hv_common_project.h"
#include "process/hv_projecteditor_rows.h"

namespace pe {

struct TZoneRowFill {
    QString name;
    THeldValue len;
    THeldValue temp1;
    std::optional<THeldValue> temp2;   // two temperatures per zone only
};

// A zone length as the grid shows it: two decimals ("%f"), in the zone
// length unit, the stored value held.
THeldValue ZoneLengthFill(float len);

// Lengths and temperatures with two decimals ("%f"), temperatures in the
// display unit.
QVector<TZoneRowFill> FillROZones(const TReflowOvenProjectDef &ro, int32_t tempUnit);
QVector<TZoneRowFill> FillWSZones(const TWaveSolderProjectDef &ws, int32_t tempUnit);

// Every data row, from the top, becomes a zone; false at the first bad
// cell. `dual`: two temperatures per zone; `same`: the upper one is the
// lower one (column 3 is not read). A zone length left empty is 0.
bool ReadROZones(const IGridRows &grid, bool dual, bool same, int32_t tempUnit, QVector<TROTempZoneDef> &zones,
                 TCellFailure &failure);
bool ReadWSZones(const IGridRows &grid, int32_t tempUnit, QVector<TWSTempZoneDef> &zones, TCellFailure &failure);

// A zone without a name is named by its position (1 for the first).
void NameUnnamedZones(QVector<TROTempZoneDef> &zones);

} // namespace pe
