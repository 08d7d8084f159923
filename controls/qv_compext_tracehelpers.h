#pragma once
// Helper threads that trace curves beside the drawing thread, started with
// the first large drawing and parked between drawings: a redraw neither
// starts threads (a new thread may wait long for a processor) nor waits for
// a helper that woke too late to take a share.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TTraceHelpers {
public:
    // Up to Count helpers, started by the first offer.
    explicit TTraceHelpers(unsigned count) : FCount(count) {}
    ~TTraceHelpers();
    TTraceHelpers(const TTraceHelpers &) = delete;
    TTraceHelpers &operator=(const TTraceHelpers &) = delete;

    // The helpers of the drawings: one fewer than the processors, at most 3.
    static TTraceHelpers &Shared();

    // Each helper that wakes while the work is offered runs it once; it
    // must not throw. False when there is no helper, or another drawing
    // holds them.
    bool Offer(const std::function<void()> &work);
    // No helper starts the work from now on; returns once those that
    // started it have finished, so the work and what it reaches may go.
    void Withdraw();

private:
    void Run(uint64_t seen);

    std::mutex FLock;
    std::condition_variable FWake, FDone;
    std::vector<std::thread> FThreads;
    size_t FCount;
    const std::function<void()> *FWork = nullptr;
    uint64_t FOffers = 0;
    int FBusy = 0;
    bool FQuit = false;
};
