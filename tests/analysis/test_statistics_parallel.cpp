// The loop over independent curves on the shared thread pool.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "analysis/hv_statistics_parallel.h"

TEST(ParallelFor, EveryIndexOnceNestedCallsAndFailures)
{
    for (int n : {0, 1, 7, 1000}) {
        std::vector<std::atomic<int>> seen(n);
        ParallelFor(n, [&](int i) { ++seen[i]; });
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(seen[i], 1) << n << "," << i;
    }
    // A loop inside a task runs to its end even when the pool is busy.
    std::atomic<int> inner{0};
    ParallelFor(16, [&](int) { ParallelFor(16, [&](int) { ++inner; }); });
    EXPECT_EQ(inner, 256);
    // What a task throws arrives here, once every helper is done.
    EXPECT_THROW(ParallelFor(100,
                             [](int i) {
                                 if (i == 37)
                                     throw std::runtime_error("37");
                             }),
                 std::runtime_error);
}
