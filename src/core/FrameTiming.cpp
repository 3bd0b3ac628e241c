/*
 * Implements the frame loop's timing on the injected clock. Each service has its own start flag
 * and begins on its first call, so the limiter, the present schedule and the frame-rate counter
 * never share state.
 */
#include "core/FrameTiming.h"

bool cFrameTiming::FrameDue(int rate) {
    if (rate <= 0) rate = 60;
    const uint32_t now = m_Clock.NowMs();
    if (!m_bLimiterStarted) {
        m_bLimiterStarted = true;
        m_dwNextFrame = now;
    }
    // Differences, not plain comparisons, so the 32-bit wrap of the clock is harmless.
    if (static_cast<int32_t>(now - m_dwNextFrame) < 0) return false;
    // At 60 the next frame is due 16 ms later, the floor of 1000/60, so the limiter allows up to
    // 62.5 frames a second.
    m_dwNextFrame = now + static_cast<uint32_t>(1000 / rate);
    return true;
}

bool cFrameTiming::PresentDue(int rate) {
    if (rate <= 0) rate = 60;
    const uint32_t now = m_Clock.NowMs();
    if (!m_bScheduleStarted) {
        m_bScheduleStarted = true;
        dwTime_OneSec = now;
    }
    // At 60 the third present of a window (count 2) is due 33.3 ms after the window began; after
    // 60 presents the window restarts at the current time.
    const double due = (1000.0 / rate) * nFrameCt_OneSec;
    if (static_cast<double>(now - dwTime_OneSec) < due) return false;
    if (++nFrameCt_OneSec >= rate) {
        dwTime_OneSec = now;
        nFrameCt_OneSec = 0;
    }
    return true;
}

int cFrameTiming::CountFrame() {
    const uint32_t now = m_Clock.NowMs();
    if (!m_bFpsStarted) {
        m_bFpsStarted = true;
        m_dwFpsStart = now;
    }
    // The call that closes a second publishes the count without counting itself, and the first
    // call only starts the window.
    if (now - m_dwFpsStart >= 1000) {
        m_nFps = m_nFpsCount;
        m_nFpsCount = 0;
        m_dwFpsStart = now;
    } else {
        ++m_nFpsCount;
    }
    return m_nFps;
}

void cFrameTiming::StartFrame() { m_dwFrameStart = m_Clock.NowMs(); }

uint32_t cFrameTiming::FrameTime() {
    m_dwFrameTime = m_Clock.NowMs() - m_dwFrameStart;
    return m_dwFrameTime;
}

bool cFrameTiming::Every(int mode, int n) {
    switch (mode) {
    case 0:
        m_nEvery = 0;
        return false;
    case 1:
        if (++m_nEvery >= n) {
            m_nEvery = 0;
            return true;
        }
        return false;
    default:
        // Modes other than 0 and 1 only read the count; n is ignored.
        return m_nEvery == 0;
    }
}
