/*
 * Brings two curves onto the first curve's sample period, copying a and linearly interpolating b
 * over the longer of the two durations.
 */
#include "frame/hv_common_resample.h"

#include <algorithm>
#include <cmath>

namespace {

// Bound on the resampled length: a sane curve never comes near it, and a
// tiny period against a long curve must not exhaust memory.
constexpr double kMaxResampledCount = 100e6;

} // namespace

bool ResampleExchangeData(const TExchangeData &a, const TExchangeData &b, TExchangeData &outA, int mode,
                          TExchangeData &outB)
{
    const qsizetype na = a.Values.size();
    const qsizetype nb = b.Values.size();
    outA = TExchangeData{};
    outB = TExchangeData{};
    // The negated comparisons also reject NaN periods.
    if (!(a.Period > 0) || na <= 4 || !(b.Period > 0) || nb <= 4 || mode != 0)
        return false;
    const double period = a.Period;
    const double duration = std::max(na * period, nb * static_cast<double>(b.Period));
    // Example: a has 10 samples at 1 s and b has 6 samples at 2.5 s, so the durations are 10 s and
    // 15 s, giving length 15.
    const double lengthD = std::trunc(duration / period);
    // Written negated, so an infinite or NaN length is rejected too.
    if (!(lengthD <= kMaxResampledCount))
        return false;
    const qsizetype length = static_cast<qsizetype>(lengthD);

    outA.Period = a.Period;
    outA.Values = QVector<float>(length, 0.0f);
    outA.Count = static_cast<int32_t>(std::min(na, length));
    std::copy_n(a.Values.cbegin(), outA.Count, outA.Values.begin());

    outB.Period = a.Period;
    outB.Values = QVector<float>(length, 0.0f);
    if (length == 0)
        return true;
    outB.Values[0] = b.Values[0];
    outB.Count = 1;
    const double bp = b.Period;
    // At k = 3, t = 3 s and i = 1, so the value lies 0.2 of the way from b[1] to b[2].
    for (qsizetype k = 1; k < length; ++k) {
        const double t = k * period;
        const double idx = std::trunc(t / bp);
        // Count then stays at the number of samples filled so far.
        if (idx >= nb)
            break;   // the rest stays 0
        const qsizetype i = static_cast<qsizetype>(idx);
        if (i + 1 < nb)
            outB.Values[k] = static_cast<float>(b.Values[i] + (t - i * bp) * (b.Values[i + 1] - b.Values[i]) / bp);
        else
            outB.Values[k] = b.Values[i];
        ++outB.Count;
    }
    return true;
}
