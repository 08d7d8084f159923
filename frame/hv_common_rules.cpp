/*
 * Validity checks for the statistic records, a measure of how far a value lies inside its limits,
 * and conversion between laminator phase durations and cumulative time points. The two laminator
 * conversions undo each other over the same phase list, apart from float rounding.
 */
#include "frame/hv_common_rules.h"

#include <cmath>

namespace {

// A lower limit of 0 is allowed; equal limits are rejected.
bool IsValidTimeLimits(float lower, float upper) { return lower >= 0 && upper > lower; }

// Interval from a low to a high temperature; either end may be a marker.
bool IsValidRisingInterval(bool fromStart, float low, bool toMax, float high)
{
    if (!fromStart && !IsValidTemp(low))
        return false;
    if (!toMax && !IsValidTemp(high))
        return false;
    // When either end is a start, maximum or end marker, the two temperatures are not compared.
    return fromStart || toMax || low < high;
}

bool IsValidFallingInterval(bool fromMax, float high, bool toEnd, float low)
{
    if (!fromMax && !IsValidTemp(high))
        return false;
    if (!toEnd && !IsValidTemp(low))
        return false;
    return fromMax || toEnd || high > low;
}

} // namespace

bool IsValidROHeatingTime(const TROHeatingTimeRec &r)
{
    return IsValidRisingInterval(r.TempFromStart, r.TempFromLow, r.TempToMax, r.TempToHigh)
           && IsValidTimeLimits(r.TimeLowerLimit, r.TimeUpperLimit);
}

bool IsValidROAboveTemp(const TROAboveTempRec &r)
{
    return IsValidTemp(r.Temp) && IsValidTimeLimits(r.TimeLowerLimit, r.TimeUpperLimit);
}

bool IsValidROCoolingTime(const TROCoolingTimeRec &r)
{
    return IsValidFallingInterval(r.TempFromMax, r.TempFromHigh, r.TempToEnd, r.TempToLow)
           && IsValidTimeLimits(r.TimeLowerLimit, r.TimeUpperLimit);
}

bool IsValidROTopTemp(const TROTopTemp &r) { return IsValidTempRange(r.Temp1, r.Temp2); }

bool IsValidROHeatingSlope(const TROHeatingSlopeRec &r)
{
    return IsValidRisingInterval(r.TempFromStart, r.TempFromLow, r.TempToMax, r.TempToHigh)
           && r.SlopeLowerLimit >= 0 && r.SlopeUpperLimit > r.SlopeLowerLimit;
}

bool IsValidROCoolingSlope(const TROCoolingSlopeRec &r)
{
    // Cooling slopes are negative or zero, for example lower -3 and upper -1.
    return IsValidFallingInterval(r.TempFromMax, r.TempFromHigh, r.TempToEnd, r.TempToLow)
           && r.SlopeUpperLimit <= 0 && r.SlopeUpperLimit > r.SlopeLowerLimit;
}

bool IsValidROCurveValidTime(const TROCurveValidTime &r) { return IsValidTempRange(r.Temp1, r.Temp2); }

float LimitDeviation(bool asPercent, float v, float lower, float upper)
{
    // NaN, equal or reversed limits give 0 instead of dividing by zero.
    if (std::isnan(lower) || std::isnan(upper) || !(upper > lower))
        return 0;
    // Maps lower to -1, the midpoint to 0 and upper to +1; with limits 200..240 and v = 230 this
    // gives (230 - 220) / 20 = 0.5, or 50 as a percent. Values outside the limits exceed ±1.
    double d = (v - (static_cast<double>(lower) + upper) * 0.5) / ((static_cast<double>(upper) - lower) * 0.5);
    return static_cast<float>(asPercent ? d * 100 : d);
}

void LMPhaseDurationsToTimes(QVector<TLMPhase> &phases)
{
    // The running sum is in double and carries across phases: durations of 10, 20, 30 and 5 give
    // points 10, 30, 60 and 65, so a second phase with StartTimeSetting 5 starts at 70.
    double s = 0;
    for (TLMPhase &p : phases) {
        s += p.StartTimeSetting;
        p.StartTimePoint = static_cast<float>(s);
        s += p.VacuumizingTimeSetting;
        p.VacuumizingTimePoint = static_cast<float>(s);
        s += p.LaminatTimeSetting;
        p.LaminatTimePoint = static_cast<float>(s);
        s += p.AirInflationTimeSetting;
        p.AirInflationTimePoint = static_cast<float>(s);
    }
}

void LMPhaseTimesToDurations(QVector<TLMPhase> &phases)
{
    // Each duration runs from the previous time point (the previous phase's
    // end for the first one) to its own.
    float previous = 0;
    auto take = [&previous](float point) {
        float d = point - previous;
        previous = point;
        return d;
    };
    for (TLMPhase &p : phases) {
        p.StartTimeSetting = take(p.StartTimePoint);
        p.VacuumizingTimeSetting = take(p.VacuumizingTimePoint);
        p.LaminatTimeSetting = take(p.LaminatTimePoint);
        p.AirInflationTimeSetting = take(p.AirInflationTimePoint);
    }
}
