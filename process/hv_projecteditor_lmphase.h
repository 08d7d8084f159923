#pragma once
// One laminator phase of the editor, free of windows: the texts its fields
// receive when a process is loaded, and the reading back of those fields on
// save with the first failure and where it happened.
#include <QVector>

#include <array>

#include "frame/hv_common_project.h"
#include "process/hv_projecteditor_validators.h"

namespace pe {

inline constexpr int kLMSettingRows = 8;   // rows 1..8 of the phase grid

// Above-temperature grid columns: sequence, temperature, lower, upper time.
using TAboveCells = std::array<TFieldInput, 3>;
struct TAboveRow {
    int row = 0;          // grid row, for the failure report
    TAboveCells cells;    // grid columns 1..3
};

struct TLMPhaseFields {
    bool hasColumn = true;                      // the phase grid has column n
    std::array<TFieldInput, kLMSettingRows> settings;
    bool peakEnabled = true;                    // the edition offers the item
    bool peakShow = false;
    TFieldInput peakUpper, peakLower;
    bool aboveEnabled = true;
    bool aboveShow = false;
    QVector<TAboveRow> aboveRows;               // the rows that are not empty
    bool lamEnabled = true;
    bool lamShow = false;
    TFieldInput bandUpper, bandLower, timeUpper, timeLower;
};

enum class TLMField { kSetting, kPeakUpper, kPeakLower, kAboveCell, kBandUpper, kBandLower };
struct TInputFailure {
    TLMField field = TLMField::kSetting;
    int col = 0;
    int row = 0;          // setting: 1..8; above cell: the grid row
    QString message;
};

// False at the first failure, which `failure` describes; the phase then
// holds what was read so far.
bool ReadLMPhaseFields(const TLMPhaseFields &in, int32_t tempUnit, int32_t timeUnit, TLMPhase &phase,
                       TInputFailure &failure);

// What loading a phase writes into its fields (texts with the values behind
// them); empty fields where the process stores nothing to show.
struct TLMPhaseFill {
    std::array<THeldValue, kLMSettingRows> settings;
    bool peakShow = false;
    std::optional<THeldValue> peakUpper, peakLower;
    bool aboveShow = false;
    QVector<std::array<THeldValue, 3>> aboveRows;
    bool lamShow = false;
    std::optional<THeldValue> bandUpper, bandLower, timeUpper, timeLower;
};
TLMPhaseFill FillLMPhase(const TLMPhase &phase, int32_t tempUnit, int32_t timeUnit);

// Phase fields that hold exactly the fill's texts, as after an unedited load.
TLMPhaseFields FieldsFromFill(const TLMPhaseFill &fill);

} // namespace pe
