#include "stage/StageObjects.h"

#include <atomic>

namespace {
// Relaxed: a world is used by one thread at a time, and handing it over
// orders the changes before any look at them.
std::atomic<uint64_t> g_nWatchedBoxChanges{0};
}  // namespace

void NoteWatchedBoxChange() { g_nWatchedBoxChanges.fetch_add(1, std::memory_order_relaxed); }

uint64_t WatchedBoxChanges() { return g_nWatchedBoxChanges.load(std::memory_order_relaxed); }
