#pragma once
// Display units: values are stored in °C, seconds and millimetres (conveyor
// speeds and lengths in the units stored with their record); these routines
// convert what is shown or typed. Unit indexes: temperature 0 °C, 1 °F;
// length 0 mm, 1 cm, 2 m, 3 inch, 4 ft; time 0 s, 1 min.
#include <QString>

#include <cstdint>

#include "frame/qvu_common.h"
#include "platform/qv_prfontname.h"

// The display settings these routines read at call time.
struct THVDisplayUnits {
    int32_t TEMPUNIT = 0;
    int32_t LENUNIT = 0;
    int32_t TIMEUNIT = 0;
    QString MODEL;          // configured device model text, may be empty
};

// The settings install a reader once (a plain function reading their
// record), so a change of the settings takes effect on the next call.
// Without a reader (or with nullptr) the defaults above hold.
using TDisplayUnitsReader = THVDisplayUnits (*)();
void SetDisplayUnitsReader(TDisplayUnitsReader reader);
THVDisplayUnits CurrentDisplayUnits();

// A speed's units: {length unit index, time unit index}.
struct TSpeedUnits {
    int32_t Len = 0;
    int32_t Time = 0;
    bool operator==(const TSpeedUnits &) const = default;
};

// ---- names and pick lists ----
QString TempUnitNameOf(int32_t index);      // any index but 1 is °C
QString LengthUnitNameOf(int32_t index);    // outside 0..4: millimetre
QString TimeUnitNameOf(int32_t index);      // outside 0..1: second
QString TempUnitName();
QString LengthUnitName();
QString TimeUnitName();
QString TempUnitPickList();                 // names joined by ","
QString LengthUnitPickList();
QString TimeUnitPickList();
QString PressureUnitName();
QString SpeedUnitText(TSpeedUnits units);  // "length/time"

// ---- factors ----
double LengthUnitFactorOf(int32_t index);  // mm per unit; 1 outside 0..4
double TimeUnitFactorOf(int32_t index);    // s per unit; 1 outside 0..1
double LengthUnitFactor();
double TimeUnitFactor();

// ---- conversions (explicit unit index, or the current display unit) ----
float ToDisplayTemp(float celsius, int32_t tempUnit);
float FromDisplayTemp(float value, int32_t tempUnit);
float ToDisplayTemp(float celsius);
float FromDisplayTemp(float value);
float ToDisplayLength(float mm, int32_t lenUnit);
float FromDisplayLength(float value, int32_t lenUnit);
float ToDisplayLength(float mm);
float FromDisplayLength(float value);
float ToDisplayTime(float seconds, int32_t timeUnit);
float FromDisplayTime(float value, int32_t timeUnit);
float ToDisplayTime(float seconds);
float FromDisplayTime(float value);

// A speed in the given units to millimetres per second.
float ConvertSpeed(TSpeedUnits units, float value);
// A length in a length unit to millimetres.
float LengthToMm(int32_t lenUnit, float value);
float UnitLengthToMm(int32_t lenUnit, float value);

// "%.1f %s" of the display temperature and its unit name, with the decimal
// separator of the system locale.
QString FormatTempText(float celsius, int32_t tempUnit);
QString FormatTempText(float celsius);

// The configured model text when set, else the model the logger reported.
QString DeviceModelText(const QString &reportedModel);

// ---- fonts by the current interface language ----
QString UiFontName();
TPRFontName UiReportFont();
QString UiFontNameFor(int32_t lcid);
TPRFontName UiReportFontFor(int32_t lcid);

// ---- default curve colours ----
inline constexpr int kDefaultCurveColorCount = 16;
inline constexpr TColor DefaultCurveColors[kDefaultCurveColorCount] = {
    0x0000FF, 0x00FFFF, 0xFF0000, 0x00FF00, 0x000080, 0x800000, 0x008000, 0x008080,
    0x800080, 0x808000, 0x808080, 0xFF00FF, 0xFFFF00, 0xC0DCC0, 0xF0CAA6, 0xC0C0C0,
};
// The ring colour of the channel at zero-based position `position`.
TColor DefaultCurveColor(int position);
