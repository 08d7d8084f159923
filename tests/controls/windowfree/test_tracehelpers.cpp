// The helper threads that trace curves beside the drawing thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "controls/qv_compext_tracehelpers.h"

// The work lives on the drawing thread's stack: withdrawn while a helper
// runs it, the withdrawal waits until that helper has left it.
TEST(TraceHelpers, WithdrawWaitsForAHelperThatRunsTheWork)
{
    TTraceHelpers helpers(1);
    std::atomic<bool> started{false}, withdrawing{false}, finished{false};
    const std::function<void()> work = [&] {
        started = true;
        while (!withdrawing)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    };
    ASSERT_TRUE(helpers.Offer(work));
    while (!started)
        std::this_thread::yield();
    withdrawing = true;
    helpers.Withdraw();
    EXPECT_TRUE(finished);
    // Withdrawn, the helpers take the next offer.
    std::atomic<int> runs{0};
    const std::function<void()> next = [&] { ++runs; };
    ASSERT_TRUE(helpers.Offer(next));
    while (runs == 0)
        std::this_thread::yield();
    helpers.Withdraw();
    EXPECT_EQ(runs, 1);
}
