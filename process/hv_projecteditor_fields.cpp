/*
 * Reads and fills the editor fields that every kind shares: the valid-data rule and the conveyor
 * speed and length. Each reader returns a TFieldRead naming the control that failed and the
 * message, or a default, successful one. Output is written only when every check passes, except
 * for the rule, which is reset first.
 */
#include "process/hv_projecteditor_fields.h"

#include <charconv>

#include "frame/qvu_common.h"
#include "process/hv_projecteditor_res.h"

namespace pe {

namespace res = hv_projecteditor_res;

namespace {

TFieldRead Fail(TFieldSlot slot, const QString &message) { return {false, slot, message}; }

} // namespace

TFieldRead ReadValidDataRule(int32_t checked, const TFieldInput &temp, const TFieldInput &time, int32_t tempUnit,
                             TValidDataRule &rule)
{
    // Reset first, so a checked value other than 1 or 2 gives rule 0 with both values 0, and a
    // failure leaves the unused value at 0.
    rule = {};
    if (checked == 1) {
        rule.by = 1;
        // The temperature is converted from the display unit given by tempUnit.
        if (!FieldNumber(temp, TempFromDisplay, tempUnit, rule.temp))
            return Fail(TFieldSlot::kTempEdit, res::hint_invalidtempstr);
    } else if (checked == 2) {
        rule.by = 2;
        if (!FieldNumber(time, AsTyped, 0, rule.time))
            return Fail(TFieldSlot::kTimeEdit, res::hint_invalidtimestr);
    }
    return {};
}

TValidDataRuleFill FillValidDataRule(int32_t by, float temp, float time, int32_t tempUnit)
{
    TValidDataRuleFill f;
    if (by == 1)
        f.temp = HeldTemp(temp, tempUnit, 2);
    else if (by == 2)
        f.time = HeldPlain(time, 2);
    return f;
}

TFieldRead ReadConveyorSpeed(const QString &text, int lenUnit, int timeUnit, float &velo)
{
    float v = 0;
    // Checks run in a fixed order: the text, then its value, then the length unit and then the
    // time unit, so only the first problem is reported.
    if (!ParseSingle(text.trimmed(), v))
        return Fail(TFieldSlot::kValueEdit, res::hint_invalidvelostr);
    // Written as !(v > 0) so that 0 and NaN both fail.
    if (!(v > 0))
        return Fail(TFieldSlot::kValueEdit, res::hint_velovaluemustgreaterthanzero);
    if (lenUnit < 0 || lenUnit > 4)
        return Fail(TFieldSlot::kLenUnit, res::hint_invalidlenunit);
    if (timeUnit < 0 || timeUnit > 1)
        return Fail(TFieldSlot::kTimeUnit, res::hint_invalidtimeunit);
    velo = v;
    return {};
}

TFieldRead ReadConveyorLength(const TFieldInput &in, int lenUnit, float &len)
{
    float v = 0;
    const QString t = in.text.trimmed();
    // While the text still equals the text it was filled with, the stored value is used, so a
    // value shown as "%.2f" keeps its full precision.
    if (in.held && in.held->text == in.text)
        v = in.held->value;
    else if (!t.isEmpty() && !ParseSingle(t, v))
        return Fail(TFieldSlot::kValueEdit, res::hint_invalidlenstr);
    if (v < 0)
        return Fail(TFieldSlot::kValueEdit, res::hint_conveyorlenvaluemustequalorgreaterthanzero);
    if (lenUnit < 0 || lenUnit > 4)
        return Fail(TFieldSlot::kLenUnit, res::hint_invalidlenunit);
    len = v;
    return {};
}

QString GeneralNumberText(float value)
{
    char buf[32];
    // to_chars with no format gives the shortest text that reads back to the same float; 32 bytes
    // is enough for any float.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, r.ptr - buf);
}

} // namespace pe
