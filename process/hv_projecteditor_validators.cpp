/*
 * Validators and unit conversions for the editor's fields. Fill helpers turn a stored value into
 * display text and pair that text with the value as a THeldValue. FieldNumber later gives that
 * value back while the text is unchanged, and otherwise parses the text and converts it from
 * display units. Each Read function builds on FieldNumber, adds its own range rule, and returns a
 * TReadResult holding either the stored value or a message. The count readers work on plain text
 * and use no held value.
 */
#include "process/hv_projecteditor_validators.h"

#include <QRegularExpression>

#include "frame/hv_common_rules.h"
#include "frame/hv_common_units.h"
#include "frame/qvu_common.h"
#include "platform/qv_numtext.h"
#include "process/hv_projecteditor_res.h"

namespace pe {

namespace res = hv_projecteditor_res;

QString FillFormat(const QString &format, const QStringList &args)
{
    static const QRegularExpression token(QStringLiteral("%(\\.\\d*)?[sdf]"));
    QString out;
    qsizetype from = 0;
    int next = 0;
    auto it = token.globalMatch(format);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += format.mid(from, m.capturedStart() - from);
        out += next < args.size() ? args[next] : QString();
        ++next;
        from = m.capturedEnd();
    }
    return out + format.mid(from);
}

QString TempText(float celsius, int32_t tempUnit, int decimals)
{
    return qv::FormatFixed(ToDisplayTemp(celsius, tempUnit), decimals);
}

QString TimeText(float seconds, int32_t timeUnit, int decimals)
{
    return qv::FormatFixed(ToDisplayTime(seconds, timeUnit), decimals);
}

THeldValue HeldTemp(float celsius, int32_t tempUnit, int decimals)
{
    return {TempText(celsius, tempUnit, decimals), celsius};
}

THeldValue HeldTime(float seconds, int32_t timeUnit, int decimals)
{
    return {TimeText(seconds, timeUnit, decimals), seconds};
}

THeldValue HeldLength(float mm, int32_t lenUnit, int decimals)
{
    return {qv::FormatFixed(ToDisplayLength(mm, lenUnit), decimals), mm};
}

THeldValue HeldPlain(float value, int decimals)
{
    return {qv::FormatFixed(value, decimals), value};
}

double TempFromDisplay(double value, int32_t tempUnit)
{
    // Unit 1 is converted from Fahrenheit, and every other unit passes the value unchanged as
    // Celsius.
    return tempUnit == 1 ? FahrenheitToCelsius(value) : value;
}

double TimeFromDisplay(double value, int32_t timeUnit)
{
    return value * TimeUnitFactorOf(timeUnit);
}

double LengthFromDisplay(double value, int32_t lenUnit)
{
    return value * LengthUnitFactorOf(lenUnit);
}

double AsTyped(double value, int32_t) { return value; }

bool FieldNumber(const TFieldInput &in, double (*fromDisplay)(double, int32_t), int32_t unit, float &value)
{
    // The held value is used only while the text equals exactly what the fill wrote. Any edit,
    // even one added space, forces a parse.
    if (in.held && in.held->text == in.text) {
        value = in.held->value;
        return true;
    }
    double typed = 0;
    // The text is trimmed before parsing, and a failed parse sets the value to 0.
    if (!ParseDouble(in.text.trimmed(), typed)) {
        value = 0;
        return false;
    }
    // The conversion runs in double precision and is rounded to float only once, here.
    value = static_cast<float>(fromDisplay(typed, unit));
    return true;
}

QString TempRangeMessage(int32_t tempUnit)
{
    return FillFormat(res::fmt_tempexceedlimit,
                      {TempText(kMinValidTemp, tempUnit, 1), TempText(kMaxValidTemp, tempUnit, 1),
                       TempUnitNameOf(tempUnit)});
}

namespace {

// Fail always gives ok false, value 0 and no tag, while Pass gives ok true with the value and no
// message.
TReadResult Fail(const QString &message) { return {false, 0, false, message}; }
TReadResult Pass(float value) { return {true, value, false, {}}; }

} // namespace

TReadResult ReadTemp(const TFieldInput &in, int32_t tempUnit)
{
    float v = 0;
    if (!FieldNumber(in, TempFromDisplay, tempUnit, v))
        return Fail(res::hint_invalidtempstr);
    // The range is checked on the converted Celsius value, but the message shows its limits in the
    // display unit.
    if (!IsFloatInRange(v, kMinValidTemp, kMaxValidTemp, true))
        return Fail(TempRangeMessage(tempUnit));
    return Pass(v);
}

TReadResult ReadOptionalTemp(const TFieldInput &in, int32_t tempUnit)
{
    // A blank or all-space text passes as a tag with value 0 and is not validated further.
    if (in.text.trimmed().isEmpty())
        return {true, 0, true, {}};
    return ReadTemp(in, tempUnit);
}

TReadResult ReadNonNegativeSlope(const TFieldInput &in)
{
    float v = 0;
    if (!FieldNumber(in, AsTyped, 0, v))
        return Fail(res::hint_invalidslopestr);
    // Zero passes both slope readers: it passes here as non-negative and below as non-positive.
    return v >= 0 ? Pass(v) : Fail(res::hint_invalidpostiveslope);
}

TReadResult ReadNonPositiveSlope(const TFieldInput &in)
{
    float v = 0;
    if (!FieldNumber(in, AsTyped, 0, v))
        return Fail(res::hint_invalidslopestr);
    return v <= 0 ? Pass(v) : Fail(res::hint_invalidnegtiveslope);
}

TReadResult ReadSlopePeriod(const TFieldInput &in)
{
    float v = 0;
    // The negated test refuses zero and negative periods, and also a NaN value.
    if (!FieldNumber(in, AsTyped, 0, v) || !(v > 0))
        return Fail(res::hint_invalidslopecalcperiodstr);
    return Pass(v);
}

TReadResult ReadTime(const TFieldInput &in, int32_t timeUnit)
{
    float v = 0;
    if (!FieldNumber(in, TimeFromDisplay, timeUnit, v))
        return Fail(res::hint_invalidtimestr);
    // A time must be strictly positive, so zero is refused.
    return v > 0 ? Pass(v) : Fail(res::hint_invalidtime);
}

TReadResult ReadWidth(const TFieldInput &in, int32_t lenUnit)
{
    float v = 0;
    if (!FieldNumber(in, LengthFromDisplay, lenUnit, v))
        return Fail(res::hint_invalidwidthstr);
    // A width has no range rule, so any number, including a negative one, passes.
    return Pass(v);
}

TReadResult ReadSolderTemp(const TFieldInput &in, int32_t tempUnit)
{
    float v = 0;
    if (!FieldNumber(in, TempFromDisplay, tempUnit, v) || !(v > 0))
        return Fail(res::hint_invalidsoldertemp);
    return Pass(v);
}

TLimitsRead ReadTempLimits(const TFieldInput &upper, const TFieldInput &lower, int32_t tempUnit)
{
    // atUpper starts true, so a failure of the upper field and a failed range check are both
    // reported at the upper field.
    TLimitsRead r;
    const TReadResult up = ReadTemp(upper, tempUnit);
    if (!up.ok) {
        r.message = up.message;
        return r;
    }
    const TReadResult low = ReadTemp(lower, tempUnit);
    if (!low.ok) {
        r.atUpper = false;
        r.message = low.message;
        return r;
    }
    r.upper = up.value;
    r.lower = low.value;
    // The range is checked only once both fields have been read. Equal limits fail, because the
    // upper one must be strictly greater.
    r.message = CheckTempRange(up.value, low.value);
    r.ok = r.message.isEmpty();
    return r;
}

QString CheckTempRange(float upper, float lower)
{
    return upper > lower ? QString() : res::hint_invalidtemprange.Str();
}

QString CheckTempRangeUnlessTag(float upper, bool upperTag, float lower, bool lowerTag)
{
    // A tag on either side skips the range check entirely.
    return (upperTag || lowerTag) ? QString() : CheckTempRange(upper, lower);
}

QString CheckTimeRange(float upper, float lower)
{
    return upper > lower ? QString() : res::hint_invalidtimerange.Str();
}

QString CheckSlopeRange(float upper, float lower)
{
    return upper > lower ? QString() : res::hint_invalidsloperange.Str();
}

TCountCheck ReadChannelCount(const QString &text, int &count)
{
    int32_t n = 0;
    // count is written only on kOk and is left unchanged on both failures.
    if (!ParseInt(text.trimmed(), n))
        return TCountCheck::kNotNumber;
    if (!IsValidChannelCount(n))
        return TCountCheck::kOutOfRange;
    count = n;
    return TCountCheck::kOk;
}

QString ChannelCountMessage(TCountCheck check)
{
    switch (check) {
    case TCountCheck::kNotNumber:
        return res::hint_invalidchannelamountstr;
    case TCountCheck::kOutOfRange:
        return res::hint_channelamountexceedlimit;
    case TCountCheck::kOk:
        break;
    }
    // kOk, or any other value, gives an empty message.
    return {};
}

bool ReadZoneCount(const QString &text, int &count)
{
    int32_t n = 0;
    // Zero is accepted, while a negative number or one above 99 fails in the same way as text that
    // is no number.
    if (!ParseInt(text.trimmed(), n) || n < 0 || n > kMaxZoneCount)
        return false;
    count = n;
    return true;
}

} // namespace pe
