#include "analysis/hv_statistics_parallel.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

void ParallelFor(int n, const std::function<void(int)> &f)
{
    const int threads = std::min({n, 8, std::max(1, QThread::idealThreadCount())});
    if (threads <= 1) {
        for (int i = 0; i < n; ++i)
            f(i);
        return;
    }
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        try {
            for (int i = next++; i < n; i = next++)
                f(i);
        } catch (...) {
            std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            next = n;
        }
    };
    // Helpers from the shared pool, whose threads outlive one call: no
    // thread is started per call. A busy pool lends fewer (or none), and
    // this thread does the rest, so a call from a helper cannot wait on
    // itself.
    QSemaphore done;
    int helpers = 0;
    for (int t = 1; t < threads; ++t) {
        if (!QThreadPool::globalInstance()->tryStart([&] {
                work();
                done.release();
            }))
            break;
        ++helpers;
    }
    work();
    done.acquire(helpers);
    if (failure)
        std::rethrow_exception(failure);
}
