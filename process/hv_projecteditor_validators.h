#pragma once
// Input validators of the process editor, free of windows: each reads the
// text of one cell or edit in the display units it is shown in and answers
// the stored value or the message to show.
//
// A field keeps the value it was filled from while its text is unchanged
// (THeldValue), so opening and saving without edits writes the same numbers
// even where the shown text is rounded.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace pe {

// What a fill wrote into a field and the stored value behind it.
struct THeldValue {
    QString text;
    float value = 0;
};

struct TFieldInput {
    QString text;
    std::optional<THeldValue> held;
};

struct TReadResult {
    bool ok = false;
    float value = 0;     // stored units (°C, s, as typed)
    bool tag = false;    // an optional cell left empty
    QString message;     // empty when ok
};

// Pascal-style format: each "%s", "%d" or "%.Nf" takes the next text in turn.
QString FillFormat(const QString &format, const QStringList &args);

// Text of a stored value in a display unit.
QString TempText(float celsius, int32_t tempUnit, int decimals);
QString TimeText(float seconds, int32_t timeUnit, int decimals);
THeldValue HeldTemp(float celsius, int32_t tempUnit, int decimals);
THeldValue HeldTime(float seconds, int32_t timeUnit, int decimals);
THeldValue HeldLength(float mm, int32_t lenUnit, int decimals);
THeldValue HeldPlain(float value, int decimals);

// The number a field holds: its held value while its text is unchanged,
// else the trimmed text parsed ("." only) and turned into stored units by
// `fromDisplay` in double precision, rounded once to single.
bool FieldNumber(const TFieldInput &in, double (*fromDisplay)(double, int32_t), int32_t unit, float &value);
double TempFromDisplay(double value, int32_t tempUnit);
double TimeFromDisplay(double value, int32_t timeUnit);
double LengthFromDisplay(double value, int32_t lenUnit);
double AsTyped(double value, int32_t unit);

// "温度数值超出范围（有效区间 -40.0 ~ 1370.0 °C）。" in the given unit.
QString TempRangeMessage(int32_t tempUnit);

TReadResult ReadTemp(const TFieldInput &in, int32_t tempUnit);
TReadResult ReadOptionalTemp(const TFieldInput &in, int32_t tempUnit);
TReadResult ReadNonNegativeSlope(const TFieldInput &in);
TReadResult ReadNonPositiveSlope(const TFieldInput &in);
TReadResult ReadSlopePeriod(const TFieldInput &in);
TReadResult ReadTime(const TFieldInput &in, int32_t timeUnit);
// A width typed in the display length unit, stored in millimetres.
TReadResult ReadWidth(const TFieldInput &in, int32_t lenUnit);
// A solder temperature or contact threshold: a temperature above 0 °C.
TReadResult ReadSolderTemp(const TFieldInput &in, int32_t tempUnit);

// Two temperature limits, the upper one read first; the upper must lie
// above the lower. A failure names the field it belongs to.
struct TLimitsRead {
    bool ok = false;
    float upper = 0, lower = 0;
    bool atUpper = true;
    QString message;
};
TLimitsRead ReadTempLimits(const TFieldInput &upper, const TFieldInput &lower, int32_t tempUnit);

// Range checks: the message when upper <= lower, else empty.
QString CheckTempRange(float upper, float lower);
QString CheckTempRangeUnlessTag(float upper, bool upperTag, float lower, bool lowerTag);
QString CheckTimeRange(float upper, float lower);
QString CheckSlopeRange(float upper, float lower);

// Counts typed into the editor.
enum class TCountCheck { kOk, kNotNumber, kOutOfRange };
// Channel count: a whole number in 1..256.
TCountCheck ReadChannelCount(const QString &text, int &count);
QString ChannelCountMessage(TCountCheck check);
// Zone count: a whole number in 0..99 (more zones than any oven has are
// refused like a text that is no number).
inline constexpr int kMaxZoneCount = 99;
bool ReadZoneCount(const QString &text, int &count);

} // namespace pe
