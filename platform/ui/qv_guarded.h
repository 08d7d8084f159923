#pragma once
// Slots, event handlers and timers run their work through Guarded: whatever
// it throws is written to stderr under `what` and goes no further, so no
// exception crosses Qt.
#include <cstdio>
#include <exception>

namespace qv {

template <typename F>
void Guarded(const char *what, F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", what, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unknown exception\n", what);
    }
}

} // namespace qv
