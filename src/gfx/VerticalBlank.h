#pragma once
// The vertical blank of the virtual 60 Hz display that frames are shown on.
// Presents that wait for it are released at the display's ticks
// (floor(k * 1000 / 60) ms after the first wait), so a frame that is late
// waits for the next tick, as on a monitor.
#include <cstdint>

class cClock;

class cVerticalBlank {
public:
    static constexpr int kRefreshRate = 60;

    // Sleeps in 1 ms steps until the next tick after now.
    void Wait(cClock& clock);
    void Reset() { m_bStarted = false; }

private:
    bool m_bStarted = false;
    uint32_t m_dwStart = 0;
    uint64_t m_qwTick = 0;  // ticks since m_dwStart
};
