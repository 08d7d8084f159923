#pragma once
// Shared by the link tests: a bare pseudo-terminal and waiting for a condition.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace linktest {

// A pseudo-terminal pair whose master side the test drives itself.
struct BarePty {
    int master = -1;
    std::string path;
    BarePty()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        char name[128];
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0 &&
            ::ptsname_r(master, name, sizeof name) == 0)
            path = name;
    }
    ~BarePty() { HangUp(); }
    void HangUp()
    {
        if (master >= 0)
            ::close(master);
        master = -1;
    }
};

// Polls the condition until it holds or the limit passes (a bound against
// hanging, not a timing assumption).
inline bool WaitUntil(const std::function<bool()> &cond, int limitMs = 5000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace linktest
