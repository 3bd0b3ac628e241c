/*
 * Tests cDirectionRepeat, which filters held direction bits frame by frame. A direction passes on
 * its first frame, then once after the delay, and again every interval after that. The horizontal
 * and vertical axes keep separate timers, any change in an axis's bits restarts that axis, and the
 * buttons are never changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "input/DirectionRepeat.h"

namespace {

// Feeds raw direction bits for frames 1..frames and returns, per frame, the
// bits that passed.
std::vector<uint16_t> Feed(cDirectionRepeat& repeat, int frames, const std::function<uint16_t(int)>& raw) {
    std::vector<uint16_t> passed;
    for (int frame = 1; frame <= frames; ++frame) {
        INPUTWORD word{raw(frame), 0x5A};
        repeat.RepeatDirections(word);
        EXPECT_EQ(word.buttons, 0x5A);
        passed.push_back(word.dirBits);
    }
    return passed;
}

std::vector<int> FramesWith(const std::vector<uint16_t>& passed, uint16_t bits) {
    std::vector<int> frames;
    for (size_t i = 0; i < passed.size(); ++i)
        if ((passed[i] & bits) == bits) frames.push_back(static_cast<int>(i) + 1);
    return frames;
}

}  // namespace

TEST(DirectionRepeat, HeldDirectionShowsAtOnceThenAfterTheDelayEveryInterval) {
    // Frame 1 is the press; hold frame k is frame k + 1.
    cDirectionRepeat repeat;
    repeat.SetTiming(kDefaultRepeatDelay, kDefaultRepeatInterval);
    const auto passed = Feed(repeat, 43, [](int) { return kDirRight; });
    // With the default timing the first repeat comes 18 frames after the press, then one every 6
    // frames.
    EXPECT_EQ(FramesWith(passed, kDirRight), (std::vector<int>{1, 19, 25, 31, 37, 43}));
}

TEST(DirectionRepeat, AxesRepeatIndependently) {
    // Up joins at frame 10 while right is held: right keeps its own rhythm.
    cDirectionRepeat repeat;
    // There is no SetTiming call here, so a new object already repeats on the default rhythm; up,
    // pressed on frame 10, repeats on frames 28, 34 and 40.
    const auto passed = Feed(repeat, 40, [](int frame) { return frame >= 10 ? kDirRight | kDirUp : kDirRight; });
    EXPECT_EQ(FramesWith(passed, kDirRight), (std::vector<int>{1, 19, 25, 31, 37}));
    EXPECT_EQ(FramesWith(passed, kDirUp), (std::vector<int>{10, 28, 34, 40}));
}

TEST(DirectionRepeat, AnyChangeOfAnAxisRestartsIt) {
    struct CASE {
        const char* name;
        std::function<uint16_t(int)> raw;
        std::vector<int> expected;  // frames on which something horizontal passed
    };
    // Releasing on frame 6 makes frame 7 a new press, so the next repeat is 7 + 18 = 25; turning
    // right into left, or adding left, on frame 6 restarts at 6, then 24 and 30.
    const CASE cases[] = {
        {"released and pressed again", [](int f) -> uint16_t { return f == 6 ? 0 : kDirRight; }, {1, 7, 25}},
        {"right turned to left", [](int f) { return f < 6 ? kDirRight : kDirLeft; }, {1, 6, 24, 30}},
        {"left added to right", [](int f) { return f < 6 ? kDirRight : kDirHorizontal; }, {1, 6, 24, 30}},
    };
    for (const CASE& c : cases) {
        cDirectionRepeat repeat;
        const auto passed = Feed(repeat, 30, c.raw);
        std::vector<int> frames;
        for (size_t i = 0; i < passed.size(); ++i)
            if (passed[i] & kDirHorizontal) frames.push_back(static_cast<int>(i) + 1);
        EXPECT_EQ(frames, c.expected) << c.name;
    }
}

TEST(DirectionRepeat, TimingIsPerDeviceAndAZeroIntervalIsSafe) {
    cDirectionRepeat repeat;
    repeat.SetTiming(4, 2);
    // Delay 4 and interval 2 give frames 1, 5, 7 and 9; a zero interval repeats on every frame
    // once the delay has passed.
    EXPECT_EQ(FramesWith(Feed(repeat, 10, [](int) { return kDirDown; }), kDirDown), (std::vector<int>{1, 5, 7, 9}));
    cDirectionRepeat every;
    every.SetTiming(2, 0);
    EXPECT_EQ(FramesWith(Feed(every, 5, [](int) { return kDirDown; }), kDirDown), (std::vector<int>{1, 3, 4, 5}));
}
