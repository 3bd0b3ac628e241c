#include <gtest/gtest.h>

#include "../support/FakeClock.h"
#include "core/FrameTiming.h"

namespace {


// Runs `frames` frames through a limiter that sleeps 1 ms per refused try,
// and returns the start times.
template <class Due>
std::vector<uint32_t> FrameStarts(cFakeClock& clock, int frames, Due due) {
    std::vector<uint32_t> starts;
    while (static_cast<int>(starts.size()) < frames) {
        if (due()) starts.push_back(clock.now);
        else clock.SleepMs(1);
    }
    return starts;
}

}  // namespace

TEST(FrameTiming, LimiterStepsSixteenMsAndDoesNotCatchUp) {
    cFakeClock clock{5000};
    cFrameTiming timing(clock);
    auto starts = FrameStarts(clock, 3, [&] { return timing.FrameDue(60); });
    EXPECT_EQ(starts, (std::vector<uint32_t>{5000, 5016, 5032}));

    clock.now += 200;  // a stall: the next frame starts at once, the lost time is gone
    EXPECT_TRUE(timing.FrameDue(60));
    EXPECT_FALSE(timing.FrameDue(60));
    clock.now += 15;
    EXPECT_FALSE(timing.FrameDue(60));
    clock.now += 1;
    EXPECT_TRUE(timing.FrameDue(60));
}

TEST(FrameTiming, LimiterAllowsAtMost62AndAHalfFramesPerSecond) {
    cFakeClock clock{5000};
    cFrameTiming timing(clock);
    auto starts = FrameStarts(clock, 70, [&] { return timing.FrameDue(60); });
    int inFirstSecond = 0;
    for (uint32_t start : starts) inFirstSecond += (start - 5000) < 1000;
    EXPECT_EQ(inFirstSecond, 63);  // 0, 16, ... 992: 62.5 per second on average
}

TEST(FrameTiming, PresentScheduleDeliversTheRateAndCatchesUpWithinTheSecond) {
    cFakeClock clock{5000};
    cFrameTiming timing(clock);
    auto starts = FrameStarts(clock, 61, [&] { return timing.PresentDue(60); });
    EXPECT_EQ(starts[59] - starts[0], 984u);  // frame 59 is due at 59 * 16.67 ms
    EXPECT_EQ(starts[60] - starts[0], 984u);  // the new window starts at once after 60 presents

    cFakeClock stalled{5000};
    cFrameTiming late(stalled);
    ASSERT_TRUE(late.PresentDue(60));
    stalled.now += 200;  // 12 presents are late: they go out back to back
    int backToBack = 0;
    while (late.PresentDue(60)) ++backToBack;
    EXPECT_EQ(backToBack, 12);
}

TEST(FrameTiming, FrameRateCounterReportsZeroDuringTheFirstSecond) {
    cFakeClock clock{5000};
    cFrameTiming timing(clock);
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_EQ(timing.CountFrame(), 0);
        clock.now += 16;
    }
    clock.now += 100;
    EXPECT_EQ(timing.CountFrame(), 60);  // the 60 frames of the completed second
    EXPECT_EQ(timing.CountFrame(), 60);  // kept until the next second completes
}

TEST(FrameTiming, FrameTimeIsMeasuredFromTheFrameStart) {
    cFakeClock clock{5000};
    cFrameTiming timing(clock);
    timing.StartFrame();
    clock.now += 7;
    EXPECT_EQ(timing.FrameTime(), 7u);
    EXPECT_EQ(timing.LastFrameTime(), 7u);
}

TEST(FrameTiming, EveryCountsToNAndRestarts) {
    cFakeClock clock{5000};
    cFrameTiming timing(clock);
    timing.Every(0, 60);
    std::vector<int> hits;
    for (int call = 1; call <= 180; ++call)
        if (timing.Every(1, 60)) hits.push_back(call);
    EXPECT_EQ(hits, (std::vector<int>{60, 120, 180}));
    EXPECT_TRUE(timing.Every(2, 60));  // a second has just been counted
    timing.Every(1, 60);
    EXPECT_FALSE(timing.Every(2, 60));
    timing.Every(0, 60);
    EXPECT_TRUE(timing.Every(2, 60));
}

TEST(SimulatedClock, AdvancesExactlyOneSecondPerSixtyFrames) {
    cSimulatedClock clock;
    for (int frame = 0; frame < 60; ++frame) clock.AdvanceFrame(60);
    EXPECT_EQ(clock.NowMs(), 1000u);
    for (int frame = 0; frame < 90; ++frame) clock.AdvanceFrame(90);
    EXPECT_EQ(clock.NowMs(), 2000u);
}
