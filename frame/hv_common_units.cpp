/*
 * Converts between the stored units (°C, seconds, millimetres) and the display units chosen in the
 * settings, and names the units for labels and pick lists. The overloads without an index ask the
 * installed reader on every call, so nothing is cached here. Out-of-range length and time indexes
 * fall back to the first name and a factor of 1, and any temperature index but 1 means Celsius.
 * Fonts are chosen by LCID, and the default curve colours repeat in a ring.
 */
#include "frame/hv_common_units.h"

#include <QLocale>
#include <QStringList>

#include "frame/hv_common_res.h"
#include "frame/qvul_i18n.h"
#include "platform/qv_numtext.h"
#include "platform/qv_screenfonts.h"

namespace {

// Null until SetDisplayUnitsReader runs; until then CurrentDisplayUnits gives zero indexes and an
// empty model.
TDisplayUnitsReader g_reader = nullptr;

// Indexed by LENUNIT; kLengthFactors at the same index gives millimetres per unit, so the two
// arrays and kLengthUnitCount must keep the same length and order.
const qv::TResString *const kLengthNames[] = {
    &hv_common_res::unit_mm, &hv_common_res::unit_cm, &hv_common_res::unit_m,
    &hv_common_res::unit_inch, &hv_common_res::unit_ft,
};
const double kLengthFactors[] = {1, 10, 1000, 25.4, 304.8};
const qv::TResString *const kTimeNames[] = {&hv_common_res::unit_sec, &hv_common_res::unit_min};
const double kTimeFactors[] = {1, 60};
constexpr int kLengthUnitCount = 5;
constexpr int kTimeUnitCount = 2;

bool InRange(int32_t index, int count) { return index >= 0 && index < count; }

} // namespace

void SetDisplayUnitsReader(TDisplayUnitsReader reader) { g_reader = reader; }

THVDisplayUnits CurrentDisplayUnits() { return g_reader ? g_reader() : THVDisplayUnits{}; }

QString TempUnitNameOf(int32_t index)
{
    // Only 1 names Fahrenheit, matching ToDisplayTemp, which converts only for 1.
    return index == 1 ? qvu_common_res::unit_dgf.Str() : qvu_common_res::unit_dgc.Str();
}

QString LengthUnitNameOf(int32_t index)
{
    return kLengthNames[InRange(index, kLengthUnitCount) ? index : 0]->Str();
}

QString TimeUnitNameOf(int32_t index)
{
    return kTimeNames[InRange(index, kTimeUnitCount) ? index : 0]->Str();
}

QString TempUnitName() { return TempUnitNameOf(CurrentDisplayUnits().TEMPUNIT); }
QString LengthUnitName() { return LengthUnitNameOf(CurrentDisplayUnits().LENUNIT); }
QString TimeUnitName() { return TimeUnitNameOf(CurrentDisplayUnits().TIMEUNIT); }

// Names are listed in index order, so a position in the pick list equals the unit index.
QString TempUnitPickList() { return TempUnitNameOf(0) + QLatin1Char(',') + TempUnitNameOf(1); }

QString LengthUnitPickList()
{
    QStringList names;
    for (int i = 0; i < kLengthUnitCount; ++i)
        names << LengthUnitNameOf(i);
    return names.join(QLatin1Char(','));
}

QString TimeUnitPickList() { return TimeUnitNameOf(0) + QLatin1Char(',') + TimeUnitNameOf(1); }

QString PressureUnitName() { return hv_common_res::unit_kpa.Str(); }

QString SpeedUnitText(TSpeedUnits units)
{
    return LengthUnitNameOf(units.Len) + QLatin1Char('/') + TimeUnitNameOf(units.Time);
}

// Out of range gives 1, the factor of the millimetre and second whose names the name lookups fall
// back to.
double LengthUnitFactorOf(int32_t index) { return InRange(index, kLengthUnitCount) ? kLengthFactors[index] : 1.0; }
double TimeUnitFactorOf(int32_t index) { return InRange(index, kTimeUnitCount) ? kTimeFactors[index] : 1.0; }
double LengthUnitFactor() { return LengthUnitFactorOf(CurrentDisplayUnits().LENUNIT); }
double TimeUnitFactor() { return TimeUnitFactorOf(CurrentDisplayUnits().TIMEUNIT); }

float ToDisplayTemp(float celsius, int32_t tempUnit)
{
    return tempUnit == 1 ? static_cast<float>(CelsiusToFahrenheit(celsius)) : celsius;
}

float FromDisplayTemp(float value, int32_t tempUnit)
{
    return tempUnit == 1 ? static_cast<float>(FahrenheitToCelsius(value)) : value;
}

float ToDisplayTemp(float celsius) { return ToDisplayTemp(celsius, CurrentDisplayUnits().TEMPUNIT); }
float FromDisplayTemp(float value) { return FromDisplayTemp(value, CurrentDisplayUnits().TEMPUNIT); }

// For example, 254 mm with lenUnit 3 shows as 254 / 25.4 = 10, and FromDisplayLength(10, 3)
// returns 254.
float ToDisplayLength(float mm, int32_t lenUnit) { return static_cast<float>(mm / LengthUnitFactorOf(lenUnit)); }
float FromDisplayLength(float value, int32_t lenUnit) { return static_cast<float>(LengthUnitFactorOf(lenUnit) * value); }
float ToDisplayLength(float mm) { return ToDisplayLength(mm, CurrentDisplayUnits().LENUNIT); }
float FromDisplayLength(float value) { return FromDisplayLength(value, CurrentDisplayUnits().LENUNIT); }

// For example, 90 s with timeUnit 1 shows as 1.5.
float ToDisplayTime(float seconds, int32_t timeUnit) { return static_cast<float>(seconds / TimeUnitFactorOf(timeUnit)); }
float FromDisplayTime(float value, int32_t timeUnit) { return static_cast<float>(TimeUnitFactorOf(timeUnit) * value); }
float ToDisplayTime(float seconds) { return ToDisplayTime(seconds, CurrentDisplayUnits().TIMEUNIT); }
float FromDisplayTime(float value) { return FromDisplayTime(value, CurrentDisplayUnits().TIMEUNIT); }

float ConvertSpeed(TSpeedUnits units, float value)
{
    // For example, 30 with {1, 1} gives 30 × 10 = 300 mm per minute, divided by 60 = 5 mm/s. Any
    // time index but 1 is taken as per second.
    double mm = value * LengthUnitFactorOf(units.Len);
    if (units.Time == 1)
        mm /= 60;
    return static_cast<float>(mm);
}

float LengthToMm(int32_t lenUnit, float value) { return static_cast<float>(value * LengthUnitFactorOf(lenUnit)); }
float UnitLengthToMm(int32_t lenUnit, float value) { return LengthToMm(lenUnit, value); }

QString FormatTempText(float celsius, int32_t tempUnit)
{
    // The number gets one decimal, then its "." becomes the locale's separator, so 212.0 may read
    // "212,0".
    QString number = qv::FormatFixed(ToDisplayTemp(celsius, tempUnit), 1);
    number.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    return number + QLatin1Char(' ') + TempUnitNameOf(tempUnit);
}

QString FormatTempText(float celsius) { return FormatTempText(celsius, CurrentDisplayUnits().TEMPUNIT); }

QString DeviceModelText(const QString &reportedModel)
{
    // Read on each call, so a model set in the settings overrides the reported one at once; an
    // empty setting falls back to the reported model.
    QString configured = CurrentDisplayUnits().MODEL;
    return configured.isEmpty() ? reportedModel : configured;
}

QString UiFontNameFor(int32_t lcid)
{
    // Only LCIDs 1033 and 1066 get a named Latin font; every other LCID gets the last name.
    if (lcid == 1033)
        return QStringLiteral("Helvetica");
    if (lcid == 1066)
        return QStringLiteral("Arial");
    return QStringLiteral("新宋体");
}

// Uses the same two LCIDs as UiFontNameFor, so the screen and report fonts switch together.
TPRFontName UiReportFontFor(int32_t lcid) { return (lcid == 1033 || lcid == 1066) ? fnArial : fnSimSun; }

QString UiFontName()
{
    const QString name = UiFontNameFor(CurrentLCID());
    qv::NoteScreenFamilies({name});   // no machine has it: its Chinese characters come from a fallback
    return name;
}
TPRFontName UiReportFont() { return UiReportFontFor(CurrentLCID()); }

TColor DefaultCurveColor(int position)
{
    // C++ % keeps the dividend's sign, so -1 gives -1, which is shifted to 15; position 17 gives
    // 1.
    int i = position % kDefaultCurveColorCount;
    if (i < 0)
        i += kDefaultCurveColorCount;
    return DefaultCurveColors[i];
}
