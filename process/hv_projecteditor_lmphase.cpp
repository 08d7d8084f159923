/*
 * Converts one laminator phase between the editor's text fields and a TLMPhase record.
 * ReadLMPhaseFields reads the settings first, then the peak, above-temperature and laminating-time
 * sections, each only when its edition flag is set. It stops at the first bad field and fills a
 * TInputFailure with that field, its column and its row. FillLMPhase goes the other way and turns
 * stored values into held texts in the display units, and FieldsFromFill wraps those texts as
 * unedited inputs. Both directions use one member-pointer table to tie setting rows 1..8 to the
 * phase's fields.
 */
#include "process/hv_projecteditor_lmphase.h"

#include "process/hv_projecteditor_res.h"

namespace pe {

namespace res = hv_projecteditor_res;

namespace {

// Rows 2 and 3 hold temperatures, rows 1, 4, 5, 6 times, 7 and 8 pressures.
bool IsTempRow(int row) { return row == 2 || row == 3; }

// Index row - 1 gives the field for a setting row, so this order must match the row meanings
// above: row 2 is PlateTempSetting and row 7 is UpperVacuumDegreeSetting.
float TLMPhase::*const kSettingField[kLMSettingRows] = {
    &TLMPhase::StartTimeSetting,         &TLMPhase::PlateTempSetting,       &TLMPhase::OilTankTempSetting,
    &TLMPhase::VacuumizingTimeSetting,   &TLMPhase::LaminatTimeSetting,     &TLMPhase::AirInflationTimeSetting,
    &TLMPhase::UpperVacuumDegreeSetting, &TLMPhase::LowerVacuumDegreeSetting,
};

// Fills the report and returns false, so callers can fail with a single return statement.
bool Failed(TInputFailure &failure, TLMField field, int col, int row, const QString &message)
{
    failure = {field, col, row, message};
    return false;
}

bool ReadSettings(const TLMPhaseFields &in, int32_t tempUnit, int32_t timeUnit, TLMPhase &phase,
                  TInputFailure &failure)
{
    // Rows 1..6 are converted from the display unit and must be non-negative. Temperature rows
    // report the temperature hint and the others the time hint, always at column 0.
    for (int row = 1; row <= 6; ++row) {
        const bool temp = IsTempRow(row);
        float v = 0;
        const bool ok = FieldNumber(in.settings[row - 1], temp ? TempFromDisplay : TimeFromDisplay,
                                    temp ? tempUnit : timeUnit, v);
        if (!ok || v < 0)
            return Failed(failure, TLMField::kSetting, 0, row,
                          temp ? res::hint_invalidtempstr.Str() : res::hint_invalidtimestr.Str());
        phase.*kSettingField[row - 1] = v;
    }
    // Pressure rows 7 and 8 are taken as typed and never fail: text that does not read as a number
    // stores 0.
    for (int row = 7; row <= 8; ++row) {
        float v = 0;
        phase.*kSettingField[row - 1] = FieldNumber(in.settings[row - 1], AsTyped, 0, v) ? v : 0;
    }
    return true;
}

bool ReadPeak(const TLMPhaseFields &in, int32_t tempUnit, TLMPhase &phase, TInputFailure &failure)
{
    // ShowCol is written even when the section is hidden, so unchecking it is saved without its
    // limits being read.
    phase.PeakTemp.ShowCol = in.peakShow;
    if (!in.peakShow)
        return true;
    const TLimitsRead r = ReadTempLimits(in.peakUpper, in.peakLower, tempUnit);
    if (!r.ok)
        return Failed(failure, r.atUpper ? TLMField::kPeakUpper : TLMField::kPeakLower, 0, 0, r.message);
    phase.PeakTemp.TempUpperLimit = r.upper;
    phase.PeakTemp.TempLowerLimit = r.lower;
    return true;
}

bool ReadAbove(const TLMPhaseFields &in, int32_t tempUnit, int32_t timeUnit, TLMPhase &phase,
               TInputFailure &failure)
{
    phase.AboveTemp.ShowCol = in.aboveShow;
    if (!in.aboveShow)
        return true;
    // Records are gathered locally and replace Recs only after every row has passed, so a failure
    // leaves the stored records as they were.
    QVector<TLMAboveTempRec> recs;
    for (const TAboveRow &r : in.aboveRows) {
        TLMAboveTempRec rec;
        // Cells 0..2 are reported as grid columns 1..3, because column 0 holds the sequence
        // number.
        const TReadResult temp = ReadTemp(r.cells[0], tempUnit);
        if (!temp.ok)
            return Failed(failure, TLMField::kAboveCell, 1, r.row, temp.message);
        const TReadResult lower = ReadTime(r.cells[1], timeUnit);
        if (!lower.ok)
            return Failed(failure, TLMField::kAboveCell, 2, r.row, lower.message);
        const TReadResult upper = ReadTime(r.cells[2], timeUnit);
        if (!upper.ok)
            return Failed(failure, TLMField::kAboveCell, 3, r.row, upper.message);
        // A bad range is reported at the upper-limit column 3, the same column as a bad upper
        // value.
        const QString range = CheckTimeRange(upper.value, lower.value);
        if (!range.isEmpty())
            return Failed(failure, TLMField::kAboveCell, 3, r.row, range);
        rec.Temp = temp.value;
        rec.TimeLowerLimit = lower.value;
        rec.TimeUpperLimit = upper.value;
        recs << rec;
    }
    phase.AboveTemp.Recs = recs;
    return true;
}

bool ReadLaminat(const TLMPhaseFields &in, int32_t tempUnit, int32_t timeUnit, TLMPhase &phase,
                 TInputFailure &failure)
{
    TLMLaminatTime &lt = phase.LaminatTime;
    lt.ShowCol = in.lamShow;
    if (!in.lamShow)
        return true;
    // The temperature band is required: a bad limit fails at whichever of the two fields
    // ReadTempLimits flags.
    const TLimitsRead band = ReadTempLimits(in.bandUpper, in.bandLower, tempUnit);
    if (!band.ok)
        return Failed(failure, band.atUpper ? TLMField::kBandUpper : TLMField::kBandLower, 0, 0, band.message);
    lt.TempRangeTo = band.upper;
    lt.TempRangeFrom = band.lower;
    // Time limits are optional: anything but a proper pair means none.
    float high = 0, low = 0;
    // If the fields read as 10 and 4, both are kept. An upper of 4 with a lower of 10, an upper of
    // 0, or an empty field stores 0 and 0 without a failure.
    const bool pair = FieldNumber(in.timeUpper, TimeFromDisplay, timeUnit, high) && high > 0 &&
                      FieldNumber(in.timeLower, TimeFromDisplay, timeUnit, low) && low >= 0 && high > low;
    lt.TimeHighLimit = pair ? high : 0;
    lt.TimeLowLimit = pair ? low : 0;
    return true;
}

} // namespace

bool ReadLMPhaseFields(const TLMPhaseFields &in, int32_t tempUnit, int32_t timeUnit, TLMPhase &phase,
                       TInputFailure &failure)
{
    // A phase that has no grid column is left untouched and counts as read.
    if (!in.hasColumn)
        return true;
    if (!ReadSettings(in, tempUnit, timeUnit, phase, failure))
        return false;
    if (in.peakEnabled && !ReadPeak(in, tempUnit, phase, failure))
        return false;
    if (in.aboveEnabled && !ReadAbove(in, tempUnit, timeUnit, phase, failure))
        return false;
    // Each section runs only after the ones before it have passed, so the failure always names the
    // first bad field in this order.
    return !in.lamEnabled || ReadLaminat(in, tempUnit, timeUnit, phase, failure);
}

TLMPhaseFill FillLMPhase(const TLMPhase &phase, int32_t tempUnit, int32_t timeUnit)
{
    TLMPhaseFill f;
    // Rows 7 and 8 are shown without unit conversion, while temperature and time rows are
    // converted to the display units.
    for (int row = 1; row <= kLMSettingRows; ++row) {
        const float v = phase.*kSettingField[row - 1];
        if (row >= 7)
            f.settings[row - 1] = HeldPlain(v, 0);
        else if (IsTempRow(row))
            f.settings[row - 1] = HeldTemp(v, tempUnit, 0);
        else
            f.settings[row - 1] = HeldTime(v, timeUnit, 0);
    }
    f.peakShow = phase.PeakTemp.ShowCol;
    if (f.peakShow) {
        f.peakUpper = HeldTemp(phase.PeakTemp.TempUpperLimit, tempUnit, 1);
        f.peakLower = HeldTemp(phase.PeakTemp.TempLowerLimit, tempUnit, 1);
    }
    f.aboveShow = phase.AboveTemp.ShowCol;
    if (f.aboveShow)
        for (const TLMAboveTempRec &r : phase.AboveTemp.Recs)
            f.aboveRows.append({HeldTemp(r.Temp, tempUnit, 1), HeldTime(r.TimeLowerLimit, timeUnit, 1),
                                HeldTime(r.TimeUpperLimit, timeUnit, 1)});
    const TLMLaminatTime &lt = phase.LaminatTime;
    f.lamShow = lt.ShowCol;
    if (f.lamShow) {
        f.bandUpper = HeldTemp(lt.TempRangeTo, tempUnit, 1);
        f.bandLower = HeldTemp(lt.TempRangeFrom, tempUnit, 1);
        // The time pair is filled only when it is proper, matching ReadLaminat, so a stored 0 and
        // 0 leaves both fields empty.
        if (lt.TimeHighLimit > lt.TimeLowLimit) {
            f.timeUpper = HeldTime(lt.TimeHighLimit, timeUnit, 1);
            f.timeLower = HeldTime(lt.TimeLowLimit, timeUnit, 1);
        }
    }
    return f;
}

namespace {

// An absent value becomes a default, empty input; otherwise the input carries both the text and
// the held value.
TFieldInput Input(const std::optional<THeldValue> &held)
{
    return held ? TFieldInput{held->text, held} : TFieldInput{};
}

} // namespace

TLMPhaseFields FieldsFromFill(const TLMPhaseFill &fill)
{
    TLMPhaseFields in;
    for (int i = 0; i < kLMSettingRows; ++i)
        in.settings[i] = Input(fill.settings[i]);
    in.peakShow = fill.peakShow;
    in.peakUpper = Input(fill.peakUpper);
    in.peakLower = Input(fill.peakLower);
    in.aboveShow = fill.aboveShow;
    // The i-th above row is numbered as grid row i + 2, so failures report that row.
    for (int i = 0; i < fill.aboveRows.size(); ++i)
        in.aboveRows.append({i + 2, {Input(fill.aboveRows[i][0]), Input(fill.aboveRows[i][1]),
                                     Input(fill.aboveRows[i][2])}});
    in.lamShow = fill.lamShow;
    in.bandUpper = Input(fill.bandUpper);
    in.bandLower = Input(fill.bandLower);
    in.timeUpper = Input(fill.timeUpper);
    in.timeLower = Input(fill.timeLower);
    return in;
}

} // namespace pe
