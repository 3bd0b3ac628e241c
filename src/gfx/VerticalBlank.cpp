#include "gfx/VerticalBlank.h"

#include "core/Clock.h"

namespace {
uint32_t TickTime(uint64_t tick) { return static_cast<uint32_t>(tick * 1000u / cVerticalBlank::kRefreshRate); }
}  // namespace

void cVerticalBlank::Wait(cClock& clock) {
    const uint32_t now = clock.NowMs();
    if (!m_bStarted) {
        m_bStarted = true;
        m_dwStart = now;
        m_qwTick = 0;
    }
    // The first tick that lies after now (elapsed time wraps like the clock).
    const uint32_t elapsed = now - m_dwStart;
    uint64_t tick = uint64_t(elapsed) * kRefreshRate / 1000u + 1;
    if (tick <= m_qwTick) tick = m_qwTick + 1;
    m_qwTick = tick;
    while (static_cast<int32_t>(clock.NowMs() - m_dwStart - TickTime(tick)) < 0) clock.SleepMs(1);
}
