/*
 * Checks cRawInputRing, which records each frame's word as runs of equal values. At(framesAgo)
 * walks back through those runs to the word of a past frame and gives an empty word beyond the
 * recorded range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "input/RawInputRing.h"

TEST(RawInputRing, LooksUpPastFramesThroughTheRuns) {
    // Directions: 0 for 3 frames, left for 5, left+right for 2.
    // Buttons:    1 for 4 frames, 0 for 6 (runs not aligned with the directions).
    cRawInputRing ring;
    for (int frame = 0; frame < 10; ++frame) {
        const uint16_t dir = frame < 3 ? 0 : frame < 8 ? kDirLeft : kDirHorizontal;
        const uint16_t buttons = frame < 4 ? ButtonBit(1) : 0;
        ring.Update(INPUTWORD{dir, buttons});
    }
    struct CASE {
        int framesAgo;
        INPUTWORD expected;
    };
    // Negative ages give the newest word. Directions and buttons come from separate runs, so age 6
    // pairs left with button 1. Ten or more frames ago lies before the first frame and reads as
    // empty.
    const CASE cases[] = {
        {-5, {kDirHorizontal, 0}},
        {0, {kDirHorizontal, 0}},
        {1, {kDirHorizontal, 0}},
        {2, {kDirLeft, 0}},
        {5, {kDirLeft, 0}},
        {6, {kDirLeft, ButtonBit(1)}},
        {7, {0, ButtonBit(1)}},
        {9, {0, ButtonBit(1)}},
        {10, {0, 0}},  // before the first frame
        {100000, {0, 0}},
    };
    for (const CASE& c : cases) EXPECT_EQ(ring.At(c.framesAgo), c.expected) << c.framesAgo;
}

TEST(RawInputRing, ReachesBack32Changes) {
    cRawInputRing ring;
    // Every frame differs, so each one is a new change. All kRawInputRingSize newest frames are
    // reachable, and the one before them reads as empty.
    for (uint16_t value = 1; value <= 40; ++value) ring.Update(INPUTWORD{value, static_cast<uint16_t>(value * 2)});
    for (int framesAgo = 0; framesAgo < kRawInputRingSize; ++framesAgo) {
        const uint16_t value = static_cast<uint16_t>(40 - framesAgo);
        ASSERT_EQ(ring.At(framesAgo), (INPUTWORD{value, static_cast<uint16_t>(value * 2)})) << framesAgo;
    }
    EXPECT_EQ(ring.At(kRawInputRingSize), INPUTWORD());
}
