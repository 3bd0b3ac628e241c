/*
 * Implements the real clock on steady_clock and the simulated clock on a microsecond counter that
 * only AdvanceFrame moves; Clock() reads an atomic pointer that falls back to the system clock.
 */
#include "core/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

uint32_t cSystemClock::NowMs() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the value wraps after 2^32 ms like a tick count.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void cSystemClock::SleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void cSimulatedClock::SleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

uint32_t cSimulatedClock::NowMs() { return static_cast<uint32_t>(m_qwMicro / 1000); }

void cSimulatedClock::AdvanceFrame(int frameRate) {
    if (frameRate <= 0) frameRate = 60;
    const uint64_t rate = static_cast<uint64_t>(frameRate);
    // At 60 frames per second, successive frames add 16666, 16667 and 16667 µs (remainders 40, 20,
    // 0), so every three frames make exactly 50000 µs.
    m_qwRemainder += 1000000;  // one frame = 1000000 / rate microseconds
    m_qwMicro += m_qwRemainder / rate;
    m_qwRemainder %= rate;
}

namespace {
cSystemClock g_SystemClock;
std::atomic<cClock*> g_pClock{&g_SystemClock};
}  // namespace

cClock& Clock() { return *g_pClock.load(); }
void SetClock(cClock* clock) { g_pClock.store(clock ? clock : &g_SystemClock); }
