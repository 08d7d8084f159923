// Windowed slopes of a sample list, shared by the reflow and wave items.
#include "analysis/hv_statistics.h"

#include <cmath>

namespace {

// Steps of the window; 0 when there is nothing to compare.
int WindowSteps(const TSingles &x, float window, float period)
{
    if (x.size() <= 1 || !(window > 0) || !(period > 0))
        return 0;
    const double h = std::trunc(static_cast<double>(window) / period);
    if (!(h > 0))
        return 0;
    return h > x.size() - 1 ? static_cast<int>(x.size()) - 1 : static_cast<int>(h);
}

template <class Better> float WindowedSlope(const TSingles &x, float window, float period, Better better)
{
    const int h = WindowSteps(x, window, period);
    if (h == 0)
        return 0;
    float best = x[h] - x[0];
    for (int i = 1; i <= x.size() - 1 - h; ++i) {
        const float d = x[i + h] - x[i];
        if (better(d, best))
            best = d;
    }
    return static_cast<float>(best / (static_cast<double>(h) * period));
}

} // namespace

float MaxRisingSlope(const TSingles &x, float window, float period)
{
    return WindowedSlope(x, window, period, [](float d, float best) { return d >= best; });
}

float MaxFallingSlope(const TSingles &x, float window, float period)
{
    return WindowedSlope(x, window, period, [](float d, float best) { return d <= best; });
}
