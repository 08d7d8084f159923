#pragma once
// Curves are judged independently of each other: a loop over them can use
// the machine's cores.
#include <functional>

// Runs f(i) for every i in [0, n) on up to eight threads (inline for one);
// f must touch only what belongs to i. The first exception f throws is
// thrown again here once every thread has finished.
void ParallelFor(int n, const std::function<void(int)> &f);
