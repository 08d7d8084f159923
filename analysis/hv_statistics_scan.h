#pragma once
// Scans over a curve's points written so that the compiler turns them into
// vector steps: blocks of eight points with independent lanes, the rest one
// by one. Point ranges are first..last, both included.
namespace statscan {

inline constexpr int kBlock = 8;

// Points of first..last for which test holds.
template <class Test> int CountWhere(const float *v, int first, int last, Test test)
{
    int count = 0;
    int p = first;
    for (; p + kBlock - 1 <= last; p += kBlock) {
        int block = 0;
        for (int j = 0; j < kBlock; ++j)
            block += test(v[p + j]) ? 1 : 0;
        count += block;
    }
    for (; p <= last; ++p)
        count += test(v[p]) ? 1 : 0;
    return count;
}

// The first point of first..last for which test holds; last + 1 when none.
// Chunks without one are passed over by their count.
template <class Test> int FirstWhere(const float *v, int first, int last, Test test)
{
    constexpr int kChunk = 64;
    int p = first;
    while (p + kChunk - 1 <= last && CountWhere(v, p, p + kChunk - 1, test) == 0)
        p += kChunk;
    while (p <= last && !test(v[p]))
        ++p;
    return p;
}

// The largest value of first..last (the first point, then each later one
// that is larger).
inline float PeakOf(const float *v, int first, int last)
{
    float high = v[first];
    int p = first + 1;
    if (p + kBlock - 1 <= last) {
        float lanes[kBlock];
        for (int j = 0; j < kBlock; ++j)
            lanes[j] = v[p + j];
        for (p += kBlock; p + kBlock - 1 <= last; p += kBlock)
            for (int j = 0; j < kBlock; ++j)
                lanes[j] = v[p + j] > lanes[j] ? v[p + j] : lanes[j];
        for (float lane : lanes)
            high = lane > high ? lane : high;
    }
    for (; p <= last; ++p)
        high = v[p] > high ? v[p] : high;
    return high;
}

// The first point of first..last that holds the largest value: the peak
// of each chunk in vector steps, then a look into the first chunk that
// holds the largest.
inline int FirstPeakIndex(const float *v, int first, int last)
{
    constexpr int kChunk = 256;
    float high = v[first];
    int chunk = first;
    for (int c = first; c <= last; c += kChunk) {
        const float peak = PeakOf(v, c, c + kChunk - 1 < last ? c + kChunk - 1 : last);
        if (peak > high) {
            high = peak;
            chunk = c;
        }
    }
    int p = chunk;
    while (p < last && !(v[p] == high))
        ++p;
    return p;
}

// MeanOfSingles over the points first..last of several series at once:
// the same single-precision running mean for each, computed in step so
// that the series' independent chains overlap.
inline void RunningMeans(const float *const *series, int count, int first, int last, float *means)
{
    for (int j = 0; j < count; ++j)
        means[j] = series[j][first];
    for (int k = 1; k <= last - first; ++k) {
        const float n = static_cast<float>(k + 1);
        for (int j = 0; j < count; ++j)
            means[j] = means[j] + (series[j][first + k] - means[j]) / n;
    }
}

} // namespace statscan
