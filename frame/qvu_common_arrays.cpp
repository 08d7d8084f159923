// Numeric array routines of qvu_common (arrays by value: one channel at a time).
#include <algorithm>

#include "frame/qvu_common.h"

float MeanOfSingles(TSingles a)
{
    if (a.isEmpty())
        return 0;
    float m = a[0];
    // Incremental mean: after k+1 elements, m is their mean. For [2, 4, 9] it gives 2, then 2 + (4
    // - 2) / 2 = 3, then 3 + (9 - 3) / 3 = 5, without ever forming the full sum.
    for (qsizetype k = 1; k < a.size(); ++k)
        m = m + (a[k] - m) / static_cast<float>(k + 1);
    return m;
}

double MeanOfDoubles(TDoubles a)
{
    if (a.isEmpty())
        return 0;
    double m = a[0];
    for (qsizetype k = 1; k < a.size(); ++k)
        m = m + (a[k] - m) / static_cast<double>(k + 1);
    return m;
}

float MinOfSingles(TSingles a) { return a.isEmpty() ? 0 : *std::min_element(a.cbegin(), a.cend()); }
float MaxOfSingles(TSingles a) { return a.isEmpty() ? 0 : *std::max_element(a.cbegin(), a.cend()); }
double MinOfDoubles(TDoubles a) { return a.isEmpty() ? 0 : *std::min_element(a.cbegin(), a.cend()); }
double MaxOfDoubles(TDoubles a) { return a.isEmpty() ? 0 : *std::max_element(a.cbegin(), a.cend()); }
// An empty array gives 0 - 0 = 0.
double RangeOfDoubles(TDoubles a) { return MaxOfDoubles(a) - MinOfDoubles(a); }
