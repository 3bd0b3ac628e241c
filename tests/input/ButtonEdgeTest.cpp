/*
 * Checks that cButtonEdge lets a watched button through only on the frame it is pressed, and lets
 * a later watched press through only after every watched button has been released; mask 0 watches
 * all eight. Unwatched buttons pass unchanged and do not keep the latch closed, and the direction
 * bits pass untouched. Each case starts from a fresh cButtonEdge and compares every frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "input/ButtonEdge.h"

TEST(ButtonEdge, PressShowsOnceAndTheNextOnlyAfterAllWatchedButtonsAreReleased) {
    constexpr uint16_t b1 = ButtonBit(1), b2 = ButtonBit(2), b3 = ButtonBit(3), b8 = ButtonBit(8);
    struct CASE {
        const char* name;
        uint16_t mask;
        std::vector<uint16_t> raw;     // buttons held, frame by frame
        std::vector<uint16_t> passed;  // buttons after ButtonEdge
    };
    const CASE cases[] = {
        {"held button shows on its first frame", 0, {b1, b1, b1, 0, b1}, {b1, 0, 0, 0, b1}},
        {"second button while the first is held waits for both to go",
         0, {b1, b1 | b2, b2, 0, b2}, {b1, 0, 0, 0, b2}},
        {"buttons pressed together pass together", 0, {b1 | b2, b1 | b2, 0}, {b1 | b2, 0, 0}},
        {"mask 0 watches all eight", 0, {b8, b8, 0, b8}, {b8, 0, 0, b8}},
        {"unwatched buttons pass untouched", b2, {b1, b1 | b2, b1 | b2, b1}, {b1, b1 | b2, b1, b1}},
        {"an unwatched button does not hold the latch", b2, {b2, b1, b2}, {b2, b1, b2}},
        {"watched group of two", b1 | b3, {b3, b1 | b3, b1, 0, b1}, {b3, 0, 0, 0, b1}},
    };
    for (const CASE& c : cases) {
        cButtonEdge edge;
        ASSERT_EQ(c.raw.size(), c.passed.size()) << c.name;
        for (size_t frame = 0; frame < c.raw.size(); ++frame) {
            INPUTWORD word{kDirLeft, c.raw[frame]};
            edge.ButtonEdge(word, c.mask);
            EXPECT_EQ(word, (INPUTWORD{kDirLeft, c.passed[frame]})) << c.name << " frame " << frame;
        }
    }
}
