/*
 * Records SIGTERM, SIGINT and SIGHUP in an atomic flag that the handler only sets, so the main
 * loop can poll and clear it through TakeCloseSignal.
 */
#include "platform/Signals.h"

#include <signal.h>

#include <atomic>

namespace {
std::atomic<bool> g_bCloseSignal{false};
void OnCloseSignal(int) { g_bCloseSignal = true; }
}  // namespace

void InstallCloseSignals() {
    struct sigaction action{};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

// Reading and clearing happen in one step, so several signals arriving before a poll count as one.
bool TakeCloseSignal() { return g_bCloseSignal.exchange(false); }
