#include "frame/qvul_i18n.h"

#include <atomic>

namespace {
std::atomic<int32_t> g_currentLCID{2052};
} // namespace

int32_t CurrentLCID() { return g_currentLCID.load(std::memory_order_relaxed); }
void SetCurrentLCID(int32_t lcid) { g_currentLCID.store(lcid, std::memory_order_relaxed); }
