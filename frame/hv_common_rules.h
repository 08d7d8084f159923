#pragma once
// Rules the process files, editor, statistics and report share.
#include <QVector>

#include "frame/hv_common_project.h"

constexpr float kMinValidTemp = -40.0f;
constexpr float kMaxValidTemp = 1370.0f;
constexpr int kMinChannelCount = 1;
constexpr int kMaxChannelCount = 256;

inline bool IsValidTemp(float t) { return t >= kMinValidTemp && t <= kMaxValidTemp; }
inline bool IsValidTempRange(float low, float high) { return IsValidTemp(low) && IsValidTemp(high) && low < high; }
inline bool IsValidTimeRange(float lower, float upper) { return lower >= 0 && lower < upper; }
inline bool IsValidChannelCount(int n) { return n >= kMinChannelCount && n <= kMaxChannelCount; }

// Reflow statistic definitions: the process files keep only valid rows and
// the statistics skip invalid ones.
bool IsValidROHeatingTime(const TROHeatingTimeRec &r);
bool IsValidROAboveTemp(const TROAboveTempRec &r);
bool IsValidROCoolingTime(const TROCoolingTimeRec &r);
bool IsValidROTopTemp(const TROTopTemp &r);
bool IsValidROHeatingSlope(const TROHeatingSlopeRec &r);
bool IsValidROCoolingSlope(const TROCoolingSlopeRec &r);
bool IsValidROCurveValidTime(const TROCurveValidTime &r);

// Process-window index: (v - mid) / half-width, times 100 when asPercent;
// 0 when upper <= lower or a limit is not a number.
float LimitDeviation(bool asPercent, float v, float lower, float upper);

// Laminator phases: cumulative time points from the durations (the first
// phase starts at 0, each later one where the previous ended) and back.
void LMPhaseDurationsToTimes(QVector<TLMPhase> &phases);
void LMPhaseTimesToDurations(QVector<TLMPhase> &phases);
