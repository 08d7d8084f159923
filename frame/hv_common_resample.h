#pragma once
// Bringing a sampled curve onto another curve's sample period.
#include <QVector>

#include <cstdint>

struct TExchangeData {
    float Period = 0;          // seconds between samples
    int32_t Count = 0;         // meaningful samples (set by the resampling)
    QVector<float> Values;

    bool operator==(const TExchangeData &) const = default;
};

// Mode 0 (the only one): outA is a on its own period, outB is b linearly
// interpolated onto a's period; both span the longer of the two durations,
// zero-filled past their data. False (outputs cleared) when a period is not
// positive, a curve has 4 samples or fewer, or the mode is unknown.
bool ResampleExchangeData(const TExchangeData &a, const TExchangeData &b, TExchangeData &outA, int mode,
                          TExchangeData &outB);
