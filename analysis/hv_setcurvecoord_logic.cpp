#include "analysis/hv_setcurvecoord_logic.h"

#include <cmath>
#include <limits>

#include "analysis/hv_setcurvecoord_res.h"
#include "frame/qvu_common.h"
#include "platform/qv_numtext.h"

using namespace hv_setcurvecoord_res;

namespace {

// X value per point: seconds, or millimetres of travel.
double UnitPerPoint(const TAxisUnits &u)
{
    return u.ByTime ? static_cast<double>(u.SamplePeriod)
                    : static_cast<double>(u.SamplePeriod) * u.ConveyorSpeed;
}

// Points a typed X value spans, in double: huge values or a zero period
// or speed give a huge or impossible quotient, never an overflow.
double PointsOf(double value, const TAxisUnits &u)
{
    return u.ByTime ? value / u.SamplePeriod : value / u.ConveyorSpeed / u.SamplePeriod;
}

double TempFromUnit(double value, int32_t unit) { return unit == 1 ? FahrenheitToCelsius(value) : value; }
double TempToUnit(double celsius, int32_t unit) { return unit == 1 ? CelsiusToFahrenheit(celsius) : celsius; }

// A Y value typed in unit, stored in °C; false when it does not parse or
// leaves the range of single precision.
bool ReadTemp(const QString &text, int32_t unit, double &typed, float &celsius)
{
    if (!ParseDouble(text, typed))
        return false;
    const double c = TempFromUnit(typed, unit);
    if (!(std::fabs(c) <= std::numeric_limits<float>::max()))
        return false;
    celsius = static_cast<float>(c);
    return true;
}

// A typed X value as whole points, plus extra; false with the field's error
// when it does not read, leaves the bounds or spans less than one point.
bool ReadXPoints(const QString &text, const TAxisUnits &units, double extra, const qv::TResString &invalid,
                 const qv::TResString &tooLow, int32_t &points, QString &error)
{
    double v = 0;
    const double p = ParseDouble(text, v) && v > 0 ? std::nearbyint(PointsOf(v, units)) + extra : -1;
    if (!(p >= 0 && p <= kMaxAxisPoints)) {
        error = invalid;
        return false;
    }
    if (p < 1) {
        error = tooLow;
        return false;
    }
    points = static_cast<int32_t>(p);
    return true;
}

} // namespace

TAxisTexts AxisSettingsTexts(const CurveAxisSettings &s, const TAxisUnits &units, int32_t tempUnit)
{
    TAxisTexts t;
    if (s.XGridMode == 1)
        t.XRes = qv::FormatFixed(s.XGridStep * UnitPerPoint(units), 1);
    if (s.XLenMode == 1)
        t.XMax = qv::FormatFixed((static_cast<double>(s.XLen) - 1) * UnitPerPoint(units), 1);
    if (s.YRangeMode == 1) {
        t.YMin = qv::FormatFixed(TempToUnit(s.YMin, tempUnit), 1);
        t.YMax = qv::FormatFixed(TempToUnit(s.YMax, tempUnit), 1);
    }
    return t;
}

TAxisField ReadAxisEntry(const TAxisEntry &e, const TAxisUnits &units, CurveAxisSettings &s, QString &error)
{
    const bool sameX = e.HeldByTime == units.ByTime;
    s.XGridMode = e.GridManual ? 1 : 0;
    if (e.GridManual && sameX && e.Held.XGridMode == 1 && e.XRes == e.HeldTexts.XRes) {
        s.XGridStep = e.Held.XGridStep;
    } else if (e.GridManual &&
               !ReadXPoints(e.XRes, units, 0, err_invalidxaxisres, err_xaxisrestoolow, s.XGridStep, error)) {
        return TAxisField::XRes;
    }
    s.XLenMode = e.LenManual ? 1 : 0;
    if (e.LenManual && sameX && e.Held.XLenMode == 1 && e.XMax == e.HeldTexts.XMax) {
        s.XLen = e.Held.XLen;
    } else if (e.LenManual &&
               !ReadXPoints(e.XMax, units, 1, err_invalidxaxisrangemax, err_xaxisrangemaxtoolow, s.XLen, error)) {
        return TAxisField::XMax;
    }
    s.YRangeMode = e.YManual ? 1 : 0;
    if (e.YManual) {
        double low = 0, high = 0;
        float lowC = 0, highC = 0;
        if (!ReadTemp(e.YMin, e.YUnit, low, lowC)) {
            error = err_invalidyaxisrangemin;
            return TAxisField::YMin;
        }
        if (!ReadTemp(e.YMax, e.YUnit, high, highC) || !(high > low)) {
            error = err_invalidyaxisrangemax;
            return TAxisField::YMax;
        }
        const bool sameY = e.HeldYUnit == e.YUnit && e.Held.YRangeMode == 1;
        s.YMin = sameY && e.YMin == e.HeldTexts.YMin ? e.Held.YMin : lowC;
        s.YMax = sameY && e.YMax == e.HeldTexts.YMax ? e.Held.YMax : highC;
    }
    error.clear();
    return TAxisField::None;
}
