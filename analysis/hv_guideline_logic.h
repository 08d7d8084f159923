#pragma once
// The conversions of the guide-line dialog between a sample index and the
// texts of its edits (minutes and seconds, a conveyor distance, a
// temperature). Edit texts use "." in every locale. No window needed.
#include <QString>

#include <cstdint>

// The minute and second edits of a point index: the whole minutes ("%d",
// empty below one) and the rest of the seconds ("%f", two decimals).
void GuideTimeTexts(int pointIndex, float samplePeriod, QString &minutes, QString &seconds);
// "%.1f" of the conveyor travel at the point, in the given length unit.
QString GuideDistanceText(int pointIndex, float samplePeriod, float conveyorSpeed, int32_t lenUnit);
// "%.1f".
QString GuideTempText(float value);

// A number the user typed: "." decimals, at least 0; false otherwise.
bool ParseGuideNumber(const QString &text, double &value);

// A point index from a quotient computed in double: rounded halves to even
// and clamped to minIndex..maxIndex, so a huge or impossible quotient (a
// zero period or speed) clamps instead of overflowing.
int ClampPointIndex(double points, int minIndex, int maxIndex);
// Minutes and seconds to a point index.
int GuideTimeToIndex(double minutes, double seconds, float samplePeriod, int minIndex, int maxIndex);
// A distance in the given length unit to a point index.
int GuideDistanceToIndex(double distance, int32_t lenUnit, float conveyorSpeed, float samplePeriod, int minIndex,
                         int maxIndex);
