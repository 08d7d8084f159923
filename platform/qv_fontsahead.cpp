#include "platform/qv_fontsahead.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <system_error>
#include <thread>

namespace qv {

namespace {

// Joined at the latest when the program ends, whichever way it ends.
struct TReader {
    std::mutex Lock;
    std::thread Thread;
    bool Started = false;
    ~TReader()
    {
        if (Thread.joinable())
            Thread.join();
    }
};

TReader &Reader()
{
    static TReader reader;
    return reader;
}

} // namespace

void ReadFontsAhead()
{
    TReader &r = Reader();
    std::lock_guard<std::mutex> guard(r.Lock);
    if (r.Started)
        return;
    r.Started = true;
    try {
        // Fontconfig's default configuration is made once, safely from any
        // thread; the toolkit then finds it ready.
        r.Thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread: the toolkit reads the configuration itself, as it would anyway.
    }
}

void WaitForFontsAhead()
{
    TReader &r = Reader();
    std::lock_guard<std::mutex> guard(r.Lock);
    if (r.Thread.joinable())
        r.Thread.join();
}

} // namespace qv
