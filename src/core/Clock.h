#pragma once
// The program's millisecond clock. Everything that reads time goes through a
// cClock so tests can inject one and headless runs can simulate one.
#include <atomic>
#include <cstdint>

class cClock {
public:
    virtual ~cClock() = default;
    // Milliseconds, monotonic while the program runs (wraps like a 32-bit tick count).
    virtual uint32_t NowMs() = 0;
    virtual void SleepMs(uint32_t ms) = 0;
    // Called once per finished frame; only a simulated clock moves here.
    virtual void AdvanceFrame(int /*frameRate*/) {}
};

// steady_clock and a real sleep.
class cSystemClock final : public cClock {
public:
    uint32_t NowMs() override;
    void SleepMs(uint32_t ms) override;
};

// Headless runs: time moves only when a frame is finished, by exactly one
// frame period (1000 / rate ms, the fractions carried so that 60 frames are
// exactly 1000 ms). Sleeping waits in real time (threads polling a flag must
// not spin) but does not move the simulated time. The game thread advances
// it while others (the audio recording) read it.
class cSimulatedClock final : public cClock {
public:
    uint32_t NowMs() override;
    void SleepMs(uint32_t ms) override;
    void AdvanceFrame(int frameRate) override;

private:
    std::atomic<uint64_t> m_qwMicro{0};  // whole microseconds
    uint64_t m_qwRemainder = 0;   // in 1/rate microseconds
};

// The process-wide clock (the system clock unless replaced).
cClock& Clock();
void SetClock(cClock* clock);
