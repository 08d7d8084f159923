/*
 * Turns what the preset editor's controls hold into an oven preset, checking each part in turn and
 * stopping at the first failure, and builds the rows of the zone table. ReadPresetForm first reads
 * the manufacturer and model. It then picks a path by the preset's Type: reflow and wave both go
 * through the shared conveyor and zone templates, and type 2 reads only the phase. Each failure
 * comes back through Fail as a TPresetCheck naming the control to focus. A default check, whose
 * Slot is kNone, means success.
 */
#include "process/hv_ovenpreseteditor_logic.h"

#include <cmath>

#include "process/hv_ovenpresets_res.h"

namespace op {

namespace res = hv_ovenpreseteditor_res;

namespace {

// A failure shows in an information box unless isError is set; row stays -1 except for a
// zone-length failure.
TPresetCheck Fail(TPresetSlot slot, const QString &message, bool isError = false, int row = -1)
{
    return {slot, row, message, isError};
}

// A finite number of 0 or more.
bool ReadLength(const pe::TFieldInput &in, float &value)
{
    // Unit 0 with AsTyped takes the number as typed; NaN, infinity and negatives fail, so "-1" or
    // "inf" are rejected while "0" passes.
    return pe::FieldNumber(in, pe::AsTyped, 0, value) && std::isfinite(value) && value >= 0;
}

template <typename Zone>
bool ReadZones(const TPresetForm &form, QVector<Zone> &zones, int &failedRow)
{
    // Cleared first, so on failure zones holds only the rows read before the failing one.
    zones.clear();
    // The first row with an empty key ends the list, so a blank placeholder row adds no zone.
    for (int i = 0; i < form.Zones.size() && !form.Zones[i].Key.isEmpty(); ++i) {
        float len = 0;
        if (!ReadLength(form.Zones[i].Len, len)) {
            // The index into form.Zones, which the caller gets back as ZoneRow to focus the
            // failing cell.
            failedRow = i;
            return false;
        }
        zones.append(Zone{len});
    }
    return true;
}

template <typename Part>
TPresetCheck ReadConveyor(const TPresetForm &form, Part &part)
{
    part.ConveyorVeloUnit_Len = form.VeloLenUnit;
    part.ConveyorVeloUnit_Time = form.VeloTimeUnit;
    if (!ReadLength(form.ConveyorLen, part.ConveyorLen))
        return Fail(TPresetSlot::kConveyorLen, res::hint_invalidconveyorlen);
    part.ConveyorLenUnit = form.ConveyorLenUnit;
    return {};
}

template <typename Part>
TPresetCheck ReadZonePart(const TPresetForm &form, Part &part)
{
    part.LenUnit = form.ZoneLenUnit;
    int row = -1;
    if (!ReadZones(form, part.TempZones, row))
        return Fail(TPresetSlot::kZoneLen, res::hint_invalidtempzonelen, true, row);
    return {};
}

TPresetCheck ReadReflow(const TPresetForm &form, TReflowOvenPredef &ro)
{
    if (TPresetCheck c = ReadConveyor(form, ro); !c.Ok())
        return c;
    // Reset first, so a single-zone oven or no chosen type never keeps an old "same temperature"
    // flag; if neither radio is set, TempZoneMode keeps its previous value.
    ro.DualTempSame = false;
    if (form.ZoneTypeSingle) {
        ro.TempZoneMode = 1;
    } else if (form.ZoneTypeDual) {
        ro.TempZoneMode = 0;
        ro.DualTempSame = form.SameTemp;
    }
    return ReadZonePart(form, ro);
}

TPresetCheck ReadWave(const TPresetForm &form, TWaveSolderPredef &ws)
{
    if (TPresetCheck c = ReadConveyor(form, ws); !c.Ok())
        return c;
    ws.DualWave = form.DoubleWave;
    return ReadZonePart(form, ws);
}

} // namespace

TPresetCheck ReadPresetForm(const TPresetForm &form, TOvenPreset &preset)
{
    preset.Manufacturer = form.Manufacturer.trimmed();
    if (preset.Manufacturer.isEmpty())
        return Fail(TPresetSlot::kManufacturer, res::hint_mustsetmanufacture);
    preset.Model = form.Model.trimmed();
    if (preset.Model.isEmpty())
        return Fail(TPresetSlot::kModel, res::hint_mustsetmodel);
    // Type is not taken from the form; the caller must set it on preset before calling.
    switch (preset.Type) {
    case 0:
        return ReadReflow(form, preset.ReflowOven);
    case 1:
        return ReadWave(form, preset.WaveSolder);
    case 2:
        if (form.PhaseIndex < 0)
            return Fail(TPresetSlot::kPhase, res::hint_mustsellmphase);
        // The phase item index is zero-based, so item 0 gives a PhaseAmount of 1.
        preset.PhaseAmount = form.PhaseIndex + 1;
        return {};
    // Other types pass with only the manufacturer and model read.
    default:
        return {};
    }
}

QVector<TZoneCell> ZoneRowsFor(const QVector<QString> &values, int count)
{
    // The single default cell has an empty Key.
    if (count <= 0)
        return {TZoneCell{}};
    QVector<TZoneCell> rows(count);
    for (int i = 0; i < count; ++i) {
        rows[i].Key = QString::number(i + 1);
        const QString value = i < values.size() ? values[i] : QString();
        // Blank or all-space values become "0", and others are kept untrimmed; for example values
        // {"2.5", " "} with count 3 give keys "1","2","3" and values "2.5","0","0".
        rows[i].Value = value.trimmed().isEmpty() ? QStringLiteral("0") : value;
    }
    return rows;
}

} // namespace op
