// Windowed slopes of a sample list, shared by the reflow and wave items.
#include "analysis/hv_statistics.h"

#include <cmath>

namespace {

// Steps of the window; 0 when there is nothing to compare.
int WindowSteps(int count, float window, float period)
{
    if (count <= 1 || !(window > 0) || !(period > 0))
        return 0;
    const double h = std::trunc(static_cast<double>(window) / period);
    if (!(h > 0))
        return 0;
    return h > count - 1 ? count - 1 : static_cast<int>(h);
}

// The best of the differences x[i + h] - x[i]: eight independent lanes,
// which the compiler turns into vector steps, then the rest one by one.
template <class Better> float WindowedSlope(const float *v, int count, float window, float period, Better better)
{
    const int h = WindowSteps(count, window, period);
    if (h == 0)
        return 0;
    constexpr int kLanes = 8;
    const int last = count - 1 - h;   // the last window's start
    float best = v[h] - v[0];
    int i = 1;
    if (i + kLanes - 1 <= last) {
        float lanes[kLanes];
        for (int j = 0; j < kLanes; ++j)
            lanes[j] = v[i + j + h] - v[i + j];
        for (i += kLanes; i + kLanes - 1 <= last; i += kLanes)
            for (int j = 0; j < kLanes; ++j) {
                const float d = v[i + j + h] - v[i + j];
                lanes[j] = better(d, lanes[j]) ? d : lanes[j];
            }
        for (float lane : lanes)
            best = better(lane, best) ? lane : best;
    }
    for (; i <= last; ++i) {
        const float d = v[i + h] - v[i];
        best = better(d, best) ? d : best;
    }
    return static_cast<float>(best / (static_cast<double>(h) * period));
}

} // namespace

float MaxRisingSlope(const float *x, int count, float window, float period)
{
    return WindowedSlope(x, count, window, period, [](float d, float best) { return d >= best; });
}

float MaxFallingSlope(const float *x, int count, float window, float period)
{
    return WindowedSlope(x, count, window, period, [](float d, float best) { return d <= best; });
}

float MaxRisingSlope(const TSingles &x, float window, float period)
{
    return MaxRisingSlope(x.constData(), static_cast<int>(x.size()), window, period);
}

float MaxFallingSlope(const TSingles &x, float window, float period)
{
    return MaxFallingSlope(x.constData(), static_cast<int>(x.size()), window, period);
}
