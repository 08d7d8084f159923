#pragma once
// No exception crosses a Qt slot, event handler or timer: handlers run
// through this, which reports what they throw on stderr and stops it there.
#include <cstdio>
#include <exception>

namespace qv {

template <typename F>
void RunGuarded(const char *what, F &&f)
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
