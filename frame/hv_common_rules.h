#pragma once
// Rules the process files, editor, statistics and report share.

constexpr float kMinValidTemp = -40.0f;
constexpr float kMaxValidTemp = 1370.0f;
constexpr int kMinChannelCount = 1;
constexpr int kMaxChannelCount = 256;

inline bool IsValidTemp(float t) { return t >= kMinValidTemp && t <= kMaxValidTemp; }
inline bool IsValidTempRange(float low, float high) { return IsValidTemp(low) && IsValidTemp(high) && low < high; }
inline bool IsValidTimeRange(float lower, float upper) { return lower >= 0 && lower < upper; }
inline bool IsValidChannelCount(int n) { return n >= kMinChannelCount && n <= kMaxChannelCount; }
