#pragma once
// The preset editor's OK checks, free of windows: what the controls hold is
// read into a copy of the preset, in a fixed order, stopping at the first
// failure, which names the control to focus and the message to show.
#include <QString>
#include <QVector>

#include "frame/hv_xmlstore_preset.h"
#include "process/hv_projecteditor_validators.h"

namespace op {

// The editor's controls when OK is pressed.
struct TPresetForm {
    QString Manufacturer;
    QString Model;
    int VeloLenUnit = 0;         // cmbLenUnit1
    int VeloTimeUnit = 0;        // cmbTimeUnit
    pe::TFieldInput ConveyorLen;
    int ConveyorLenUnit = 0;     // cmbLenUnit2
    bool ZoneTypeSingle = false;
    bool ZoneTypeDual = false;
    bool SameTemp = false;
    bool DoubleWave = false;
    int ZoneLenUnit = 0;         // cmbLenUnit3
    struct TZoneRow {
        QString Key;
        pe::TFieldInput Len;
    };
    QVector<TZoneRow> Zones;     // the data rows of the zone table
    int PhaseIndex = -1;         // the chosen phase item, -1 none
};

enum class TPresetSlot { kNone, kManufacturer, kModel, kConveyorLen, kZoneLen, kPhase };

struct TPresetCheck {
    TPresetSlot Slot = TPresetSlot::kNone;
    int ZoneRow = -1;            // index into TPresetForm::Zones for kZoneLen
    QString Message;
    bool IsError = false;        // an error box, else an information box
    bool Ok() const { return Slot == TPresetSlot::kNone; }
};

// Reads the form into preset (whose Type says which fields count). On
// failure preset is left partly filled; callers keep their own copy.
TPresetCheck ReadPresetForm(const TPresetForm &form, TOvenPreset &preset);

// The zone table for a zone count: keys "1".."n", each value kept in its
// row and a blank one "0"; a count of 0 gives one blank row (the table is
// then disabled).
struct TZoneCell {
    QString Key;
    QString Value;
};
QVector<TZoneCell> ZoneRowsFor(const QVector<QString> &values, int count);

} // namespace op
