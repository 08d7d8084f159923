/*
 * Converts between a sample index and the guide-line edits. A point's time is rounded to the
 * millisecond once, and time, distance and index all derive from that. Typed values map back to an
 * index through ClampPointIndex, so a zero period or speed ends at a bound.
 */
#include "analysis/hv_guideline_logic.h"

#include <cmath>

#include "frame/hv_common_units.h"
#include "frame/qvu_common.h"
#include "platform/qv_numtext.h"

namespace {

// The time of a point, to the millisecond: a period that single precision
// holds a hair low must not show 60.00 seconds beside the minute before.
double PointSeconds(int pointIndex, float samplePeriod)
{
    // For example, index 150 at a float period of 0.4 is 60.0000009 seconds before rounding and
    // exactly 60 after it.
    return std::nearbyint(static_cast<double>(pointIndex) * samplePeriod * 1000) / 1000;
}

} // namespace

void GuideTimeTexts(int pointIndex, float samplePeriod, QString &minutes, QString &seconds)
{
    const double t = PointSeconds(pointIndex, samplePeriod);
    // An infinite, NaN or out-of-range time would make the conversion to long long undefined, so
    // such a time counts as zero whole seconds.
    const long long whole = std::isfinite(t) && std::fabs(t) < 9e15 ? static_cast<long long>(std::trunc(t)) : 0;
    const long long m = whole / 60;
    minutes = m < 1 ? QString() : qv::FormatInt(m);
    // The seconds keep the fraction: 75.5 seconds gives minutes "1" and seconds "15.50", and 45
    // seconds gives an empty minute text and "45.00".
    seconds = qv::FormatFixed(t - static_cast<double>(m) * 60, 2);
}

QString GuideDistanceText(int pointIndex, float samplePeriod, float conveyorSpeed, int32_t lenUnit)
{
    const double mm = PointSeconds(pointIndex, samplePeriod) * conveyorSpeed;
    return qv::FormatFixed(mm / LengthUnitFactorOf(lenUnit), 1);
}

QString GuideTempText(float value) { return qv::FormatFixed(value, 1); }

bool ParseGuideNumber(const QString &text, double &value)
{
    // Rejects a negative number, and also a NaN, which fails the comparison.
    return ParseDouble(text, value) && value >= 0;
}

int ClampPointIndex(double points, int minIndex, int maxIndex)
{
    if (!(points >= minIndex))   // also a quotient that is not a number
        return minIndex;
    if (points > maxIndex)
        return maxIndex;
    // Halves round by the current rounding mode, which by default is to even: 2.5 gives 2.
    return static_cast<int>(std::nearbyint(points));
}

int GuideTimeToIndex(double minutes, double seconds, float samplePeriod, int minIndex, int maxIndex)
{
    return ClampPointIndex((minutes * 60 + seconds) / samplePeriod, minIndex, maxIndex);
}

int GuideDistanceToIndex(double distance, int32_t lenUnit, float conveyorSpeed, float samplePeriod, int minIndex,
                         int maxIndex)
{
    const double mm = distance * LengthUnitFactorOf(lenUnit);
    // A zero speed or period makes the quotient infinite, which clamps to maxIndex, or NaN for a
    // zero distance, which clamps to minIndex.
    return ClampPointIndex(mm / conveyorSpeed / samplePeriod, minIndex, maxIndex);
}
