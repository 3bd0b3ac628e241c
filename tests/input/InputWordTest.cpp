/*
 * Checks DirCode, which maps a word's direction bits to a code from 1 to 9 with 5 for neutral, and
 * ClearDirections and ClearButtons, which each zero one half of a word.
 */
#include <gtest/gtest.h>

#include "input/InputWord.h"

TEST(InputWord, DirCodeTakesLeftBeforeRightAndUpBeforeDown) {
    struct CASE {
        uint16_t dirBits;
        int code;
    };
    // Left wins over right and up over down, so opposite pairs collapse to left or up: left+right
    // gives 4, up+down gives 2 and all four give 1.
    const CASE cases[] = {
        {0, 5},
        {kDirLeft, 4},
        {kDirRight, 6},
        {kDirUp, 2},
        {kDirDown, 8},
        {kDirUp | kDirLeft, 1},
        {kDirUp | kDirRight, 3},
        {kDirDown | kDirLeft, 7},
        {kDirDown | kDirRight, 9},
        {kDirLeft | kDirRight, 4},
        {kDirUp | kDirDown, 2},
        {kDirAll, 1},
        {kDirRight | kDirUp | kDirDown, 3},
    };
    for (const CASE& c : cases) EXPECT_EQ(DirCode(INPUTWORD{c.dirBits, 0}), c.code) << c.dirBits;
}

TEST(InputWord, ClearingOneHalfKeepsTheOther) {
    INPUTWORD word{kDirLeft | kDirDown, 0x81};
    ClearDirections(word);
    EXPECT_EQ(word, (INPUTWORD{0, 0x81}));
    EXPECT_EQ(DirCode(word), kDirCodeNeutral);
    word.dirBits = kDirUp;
    ClearButtons(word);
    EXPECT_EQ(word, (INPUTWORD{kDirUp, 0}));
}
