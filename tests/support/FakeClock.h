#pragma once
// A clock for tests: time moves only when something sleeps (or the test
// sets it).
#include "core/Clock.h"

class cFakeClock final : public cClock {
public:
    explicit cFakeClock(uint32_t start = 0) : now(start) {}
    uint32_t NowMs() override { return now; }
    void SleepMs(uint32_t ms) override { now += ms; }
    uint32_t now;
};
