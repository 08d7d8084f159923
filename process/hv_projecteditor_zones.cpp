/*
 * Moves zone rows between the process records and the zone grid. The fill functions turn each zone
 * into one row of held values, with lengths and temperatures at two decimals and temperatures
 * converted to the display unit. The read functions walk the data rows from the grid's first
 * non-fixed row and build a fresh vector, stopping at the first bad cell. They assign the result
 * to the caller's vector only after every row has passed, so a failed read leaves the record's
 * zones as they were.
 */
#include "process/hv_projecteditor_zones.h"

#include "process/hv_projecteditor_res.h"

namespace pe {

namespace res = hv_projecteditor_res;

namespace {

// Shared by the length fill and every temperature fill below.
constexpr int kZoneDecimals = 2;   // "%f" without a precision

// ReadTemp converts the typed cell from the display unit `tempUnit`, and CellValue records a
// failure at this column and row.
bool ReadZoneTemp(const IGridRows &grid, int col, int row, int32_t tempUnit, float &value, TCellFailure &failure)
{
    return CellValue(ReadTemp(grid.CellInput(col, row), tempUnit), col, row, value, failure);
}

// Empty is 0; otherwise a number >= 0.
bool ReadZoneLength(const IGridRows &grid, int row, float &len, TCellFailure &failure)
{
    // Lengths always come from column 1; a cell holding only spaces counts as empty and reads as
    // 0.
    const TFieldInput in = grid.CellInput(1, row);
    len = 0;
    if (in.text.trimmed().isEmpty())
        return true;
    // A parsed negative length fails like text that does not parse: "-1" reports
    // hint_invalidtemparealen at column 1 of this row.
    if (FieldNumber(in, AsTyped, 0, len) && len >= 0)
        return true;
    return CellFailed(failure, 1, row, res::hint_invalidtemparealen);
}

} // namespace

THeldValue ZoneLengthFill(float len)
{
    return HeldPlain(len, kZoneDecimals);
}

QVector<TZoneRowFill> FillROZones(const TReflowOvenProjectDef &ro, int32_t tempUnit)
{
    QVector<TZoneRowFill> rows;
    for (const TROTempZoneDef &z : ro.TempZones) {
        // temp2 is filled only when TempZoneType is 0; any other type leaves it empty, so the row
        // carries a single temperature.
        TZoneRowFill f{z.Name, ZoneLengthFill(z.Len), HeldTemp(z.Temp1, tempUnit, kZoneDecimals), {}};
        if (ro.TempZoneType == 0)
            f.temp2 = HeldTemp(z.Temp2, tempUnit, kZoneDecimals);
        rows << f;
    }
    return rows;
}

QVector<TZoneRowFill> FillWSZones(const TWaveSolderProjectDef &ws, int32_t tempUnit)
{
    QVector<TZoneRowFill> rows;
    for (const TWSTempZoneDef &z : ws.TempZones)
        rows << TZoneRowFill{z.Name, ZoneLengthFill(z.Len), HeldTemp(z.Temp, tempUnit, kZoneDecimals), {}};
    return rows;
}

// Within a row the temperature cells are checked before the length, so a row with a bad length and
// a bad temperature reports the temperature.
bool ReadROZones(const IGridRows &grid, bool dual, bool same, int32_t tempUnit, QVector<TROTempZoneDef> &zones,
                 TCellFailure &failure)
{
    QVector<TROTempZoneDef> out;
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        TROTempZoneDef z;
        z.Name = grid.CellText(0, row);
        if (!ReadZoneTemp(grid, 2, row, tempUnit, z.Temp1, failure))
            return false;
        // Temp2 starts equal to Temp1, so a single-temperature grid, or `same`, stores equal
        // values without reading column 3.
        z.Temp2 = z.Temp1;
        if (dual && !same && !ReadZoneTemp(grid, 3, row, tempUnit, z.Temp2, failure))
            return false;
        if (!ReadZoneLength(grid, row, z.Len, failure))
            return false;
        out << z;
    }
    // Reached only when every row passed, so a failure never leaves a partly read zone list
    // behind.
    zones = out;
    return true;
}

bool ReadWSZones(const IGridRows &grid, int32_t tempUnit, QVector<TWSTempZoneDef> &zones, TCellFailure &failure)
{
    QVector<TWSTempZoneDef> out;
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        TWSTempZoneDef z;
        z.Name = grid.CellText(0, row);
        // The short-circuit reads the length only after the temperature has passed.
        if (!ReadZoneTemp(grid, 2, row, tempUnit, z.Temp, failure) || !ReadZoneLength(grid, row, z.Len, failure))
            return false;
        out << z;
    }
    zones = out;
    return true;
}

// Names come from the 1-based position, so an unnamed third zone becomes "3"; named zones keep
// their names.
void NameUnnamedZones(QVector<TROTempZoneDef> &zones)
{
    for (int i = 0; i < zones.size(); ++i)
        if (zones[i].Name.isEmpty())
            zones[i].Name = QString::number(i + 1);
}

} // namespace pe
