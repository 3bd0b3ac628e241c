#pragma once
// The small timing services of the frame loop, on the program's clock:
// the frame limiter of the palette-mode back end, the per-second present
// schedule of the texture back end, the frame-rate counter, the frame
// processing time, and the every-n-calls counter of the stage's time limit.
#include <cstdint>

#include "core/Clock.h"

class cFrameTiming {
public:
    explicit cFrameTiming(cClock& clock) : m_Clock(clock) {}

    // True when the next frame of `rate` may start: at the earliest
    // floor(1000 / rate) ms after the previous one started; lateness is not made up.
    bool FrameDue(int rate);
    // True when the next present of `rate` is due in the current one-second
    // window; late frames are caught up within the same second.
    bool PresentDue(int rate);
    // Counts a frame; returns the number of frames of the last completed second.
    int CountFrame();
    void StartFrame();
    // Milliseconds since StartFrame (kept as the last frame time).
    uint32_t FrameTime();
    uint32_t LastFrameTime() const { return m_dwFrameTime; }
    int Fps() const { return m_nFps; }

    // mode 0 resets; mode 1 counts and reports true when the count reaches n
    // (and restarts); mode 2 reports whether the count is 0.
    bool Every(int mode, int n);

private:
    cClock& m_Clock;
    bool m_bLimiterStarted = false;
    uint32_t m_dwNextFrame = 0;
    uint32_t m_dwFrameStart = 0;
    uint32_t m_dwFrameTime = 0;
    bool m_bFpsStarted = false;
    int m_nFpsCount = 0;
    uint32_t m_dwFpsStart = 0;
    int m_nFps = 0;
    bool m_bScheduleStarted = false;
    uint32_t dwTime_OneSec = 0;
    int nFrameCt_OneSec = 0;
    int m_nEvery = 0;
};
