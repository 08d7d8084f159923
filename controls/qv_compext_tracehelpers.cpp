/*
 * Keeps a few helper threads parked on a condition variable and lends them one piece of work at a
 * time. Offer publishes a pointer to the work and bumps an offer count. Each helper runs each
 * offer at most once, outside the lock, and is counted in FBusy while it runs. Withdraw clears the
 * pointer and waits for FBusy to reach zero.
 */
#include "controls/qv_compext_tracehelpers.h"

#include <algorithm>

TTraceHelpers &TTraceHelpers::Shared()
{
    // With 8 processors clamp gives 4, so 3 helpers. With one processor, or 0 when the count is
    // unknown, clamp gives 1 and so no helper, and Offer then returns false.
    static TTraceHelpers helpers(std::clamp(std::thread::hardware_concurrency(), 1u, 4u) - 1);
    return helpers;
}

TTraceHelpers::~TTraceHelpers()
{
    {
        std::lock_guard<std::mutex> lock(FLock);
        FQuit = true;
    }
    FWake.notify_all();
    for (std::thread &t : FThreads)
        t.join();
}

bool TTraceHelpers::Offer(const std::function<void()> &work)
{
    {
        std::lock_guard<std::mutex> lock(FLock);
        if (FWork)
            return false;
        try {
            while (FThreads.size() < FCount)
                FThreads.emplace_back([this, seen = FOffers] { Run(seen); });
        } catch (...) {
            FCount = FThreads.size();   // no more threads to be had: those there are
        }
        if (FThreads.empty())
            return false;
        FWork = &work;
        ++FOffers;
    }
    FWake.notify_all();
    return true;
}

void TTraceHelpers::Withdraw()
{
    std::unique_lock<std::mutex> lock(FLock);
    FWork = nullptr;
    FDone.wait(lock, [this] { return FBusy == 0; });
}

void TTraceHelpers::Run(uint64_t seen)
{
    std::unique_lock<std::mutex> lock(FLock);
    for (;;) {
        FWake.wait(lock, [&] { return FQuit || (FWork && FOffers != seen); });
        if (FQuit)
            return;
        seen = FOffers;
        const std::function<void()> &work = *FWork;
        ++FBusy;
        lock.unlock();
        work();
        lock.lock();
        if (--FBusy == 0)
            FDone.notify_all();
    }
}
