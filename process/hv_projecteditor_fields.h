#pragma once
// Fields of the editor shared by every kind, read free of windows: the
// valid-data start and stop rules and the conveyor.
#include <QString>

#include "process/hv_projecteditor_validators.h"

namespace pe {

// Which control a failure belongs to.
enum class TFieldSlot { kNone, kTempEdit, kTimeEdit, kValueEdit, kLenUnit, kTimeUnit };

struct TFieldRead {
    bool ok = true;
    TFieldSlot slot = TFieldSlot::kNone;
    QString message;
};

// A valid-data rule: 0 none, 1 by temperature (display unit), 2 by time
// (seconds). No range is imposed on the values.
struct TValidDataRule {
    int32_t by = 0;
    float temp = 0;
    float time = 0;
};
TFieldRead ReadValidDataRule(int32_t checked, const TFieldInput &temp, const TFieldInput &time, int32_t tempUnit,
                             TValidDataRule &rule);
// What loading a rule writes into its two edits ("%.2f"; the other edit empty).
struct TValidDataRuleFill {
    std::optional<THeldValue> temp, time;
};
TValidDataRuleFill FillValidDataRule(int32_t by, float temp, float time, int32_t tempUnit);

// Conveyor speed (> 0) and length (empty is 0, else >= 0), in the units
// chosen for the record: unit indexes must be 0..4 (length) and 0..1 (time).
// The length keeps the value it was filled from while its text is unchanged.
TFieldRead ReadConveyorSpeed(const QString &text, int lenUnit, int timeUnit, float &velo);
TFieldRead ReadConveyorLength(const TFieldInput &in, int lenUnit, float &len);
// The shortest text that reads back as the same single.
QString GeneralNumberText(float value);

} // namespace pe
