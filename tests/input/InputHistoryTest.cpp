/*
 * Checks cInputHistory, which keeps for every key a newest-first list of segments, each a pressed
 * or released state and how many frames it lasted. One Update call takes one input word, and the
 * tests read the result back through Segment and FirstActiveDirection. They cover which keys a
 * single word presses, how holding and then releasing forms segments, the cap on kept segments,
 * and Reset.
 */
#include <gtest/gtest.h>

#include <set>

#include "input/InputHistory.h"

namespace {

// From the 0xFF case, buttons 1 to 8 land on keys kButton1Key to kButton1Key + 7, which are 11 to
// 18 there.
constexpr int kButton1Key = kHistoryNoButton + 1;

// Only segment 0, the newest, is read, so a key counts as pressed when it is held on the latest
// frame.
std::set<int> PressedKeys(const cInputHistory& history) {
    std::set<int> keys;
    for (int key = 0; key < kInputHistoryKeys; ++key)
        if (history.Segment(key, 0).bPressed) keys.insert(key);
    return keys;
}

}  // namespace

TEST(InputHistory, EachWordPressesExactlyItsKeys) {
    struct CASE {
        INPUTWORD word;
        std::set<int> keys;
        int firstDirection;
    };
    // Key 0 is held while no direction is, keys 1 to 8 by one direction or diagonal, key 9 by any
    // direction and kHistoryNoButton while no button is down. An opposite pair such as left+right,
    // or all four, presses only 9.
    const CASE cases[] = {
        {{0, 0}, {0, kHistoryNoButton}, 0},
        {{kDirLeft, 0}, {1, 9, kHistoryNoButton}, 1},
        {{kDirRight, 0}, {2, 9, kHistoryNoButton}, 2},
        {{kDirUp, 0}, {3, 9, kHistoryNoButton}, 3},
        {{kDirDown, 0}, {4, 9, kHistoryNoButton}, 4},
        {{kDirUp | kDirLeft, 0}, {5, 9, kHistoryNoButton}, 5},
        {{kDirDown | kDirLeft, 0}, {6, 9, kHistoryNoButton}, 6},
        {{kDirUp | kDirRight, 0}, {7, 9, kHistoryNoButton}, 7},
        {{kDirDown | kDirRight, 0}, {8, 9, kHistoryNoButton}, 8},
        {{kDirLeft | kDirRight, 0}, {9, kHistoryNoButton}, 9},
        {{kDirAll, ButtonBit(1) | ButtonBit(8)}, {9, kButton1Key, kButton1Key + 7}, 9},
        {{0, 0xFF}, {0, 11, 12, 13, 14, 15, 16, 17, 18}, 0},
    };
    for (const CASE& c : cases) {
        cInputHistory history;
        history.Update(c.word);
        EXPECT_EQ(PressedKeys(history), c.keys) << c.word.dirBits << "/" << c.word.buttons;
        EXPECT_EQ(history.FirstActiveDirection(), c.firstDirection) << c.word.dirBits;
    }
}

// Forty identical frames make one 40-frame segment per key, pressed for left and button 1 and
// released for key 0, and segment 1 stays empty.
TEST(InputHistory, HeldKeyIsOneSegmentAndReleaseStartsANewOne) {
    cInputHistory history;
    for (int frame = 0; frame < 40; ++frame) history.Update(INPUTWORD{kDirLeft, ButtonBit(1)});
    EXPECT_EQ(history.Segment(1, 0), (INPUTSEGMENT{true, 40}));
    EXPECT_EQ(history.Segment(kButton1Key, 0), (INPUTSEGMENT{true, 40}));
    EXPECT_EQ(history.Segment(0, 0), (INPUTSEGMENT{false, 40}));
    EXPECT_EQ(history.Segment(1, 1), (INPUTSEGMENT{}));

    // A single release frame opens a new 1-frame segment and pushes the held run down to index 1,
    // while key 0 flips the other way.
    history.Update(INPUTWORD{});
    for (int key : {1, kButton1Key}) {
        EXPECT_EQ(history.Segment(key, 0), (INPUTSEGMENT{false, 1}));
        EXPECT_EQ(history.Segment(key, 1), (INPUTSEGMENT{true, 40}));
    }
    EXPECT_EQ(history.Segment(0, 0), (INPUTSEGMENT{true, 1}));
    EXPECT_EQ(history.Segment(0, 1), (INPUTSEGMENT{false, 40}));
}

TEST(InputHistory, KeepsTheNewest32SegmentsAndResetsToEmpty) {
    cInputHistory history;
    // Button 1 alternates every frame, so each frame opens a new 1-frame segment: 40 are made and
    // only the newest kInputHistorySegments remain.
    for (int frame = 1; frame <= 40; ++frame) history.Update(INPUTWORD{0, frame % 2 ? ButtonBit(1) : uint16_t(0)});
    // Frame 40 released; segment k is frame 40 - k, so segment 31 is frame 9.
    for (int index = 0; index < kInputHistorySegments; ++index)
        EXPECT_EQ(history.Segment(kButton1Key, index), (INPUTSEGMENT{index % 2 == 1, 1})) << index;

    // Reset empties every segment of every key and sets the first active direction back to 0.
    history.Reset();
    EXPECT_EQ(history.FirstActiveDirection(), 0);
    for (int key = 0; key < kInputHistoryKeys; ++key)
        for (int index = 0; index < kInputHistorySegments; ++index)
            ASSERT_EQ(history.Segment(key, index), INPUTSEGMENT());
}
