/*
 * Matches a list of key conditions, step by step, against a character's input history, with a
 * window of frames allowed between steps. Histories are built by feeding held words to
 * cInputHistory once per frame, oldest first, so the last word is the present frame. Each
 * condition marks keys as pressed or released and can require a hold length, a key mode, or
 * mirroring by the owner's facing. Some cases depend on a project setting, which cSystemDataScope
 * changes for the length of one case.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "FlowFixture.h"
#include "flow/KeySequence.h"
#include "input/InputHistory.h"

namespace {

// History keys: 1 left, 2 right, 4 down, 5 up-left, 6 down-left, 7 up-right,
// 8 down-right; button n is key 10 + n.
constexpr int kLeft = 1, kRight = 2, kDown = 4, kUpLeft = 5, kDownLeft = 6, kUpRight = 7, kDownRight = 8;
// Buttons follow the ten direction and history keys, so button n is history key 10 + n.
constexpr int Button(int n) { return 10 + n; }

constexpr INPUTWORD kNothing{};
constexpr INPUTWORD Dir(uint16_t bits) { return {bits, 0}; }
constexpr INPUTWORD Buttons(uint16_t bits) { return {0, bits}; }

// Words held for a number of frames, oldest first; the last is the present.
cInputHistory History(std::initializer_list<std::pair<INPUTWORD, int>> steps) {
    cInputHistory history;
    for (const auto& [word, frames] : steps)
        for (int i = 0; i < frames; ++i) history.Update(word);
    return history;
}

// A condition on several keys: (key, 1 "押" / 2 "離"), any hold.
cEdKeyCondition Keys(std::initializer_list<std::pair<int, int>> keys, int mode = 0) {
    cEdKeyCondition condition;
    for (const auto& [key, state] : keys) condition.m_abKey[key] = uint8_t(state);
    condition.m_bAnyHold = 1;
    condition.m_nKeyMode = uint8_t(mode);
    return condition;
}

// Collects pointers to the conditions and gives a bare character the facing to mirror by; the
// default facing is 1.
bool Match(const std::vector<cEdKeyCondition>& conditions, int window, const cInputHistory& history, int dir = 1) {
    std::vector<const cEdKeyCondition*> pointers;
    for (const cEdKeyCondition& c : conditions) pointers.push_back(&c);
    cNpc owner;
    owner.m_nDir = dir;
    return MatchKeySequence(pointers, window, owner, history);
}

// This project setting decides whether presses that start in the same frame count as a sequence.
void SetSameFrameCounts(cSystemData& system, bool bOn) { system.m_nSetting38 = bOn ? 1 : 0; }

}  // namespace

TEST(KeySequenceTest, StepsMayBeUpToTheWindowApart) {
    for (int window : {8, 0}) {
        // The gap is the number of empty frames between releasing down and pressing right. With
        // window 0 only gap 0 matches; with window 8, gaps 0 to 8 match.
        for (int gap = 0; gap <= 10; ++gap) {
            const cInputHistory history =
                History({{kNothing, 20}, {Dir(kDirDown), 4}, {kNothing, gap}, {Dir(kDirRight), 3}});
            EXPECT_EQ(Match({Key(kDown), Key(kRight)}, window, history), gap <= window)
                << "gap " << gap << ", window " << window;
        }
    }
    // The last step must hold now.
    EXPECT_FALSE(
        Match({Key(kDown), Key(kRight)}, 8, History({{Dir(kDirDown), 4}, {Dir(kDirRight), 3}, {kNothing, 1}})));
}

TEST(KeySequenceTest, PressesInOneFrameAreNoSequenceUnlessTheProjectSaysSo) {
    struct {
        int earlier;  // frames button 1 was down before button 2
        bool sameFrameCounts;
        bool expected;
    } cases[] = {{0, false, false}, {0, true, true}, {1, false, true}, {1, true, true}};
    // With earlier 0, both buttons go down in the same frame. That counts only when the setting is
    // on, while a one-frame lead always counts.
    for (const auto& c : cases) {
        cSystemDataScope scope([&c](cSystemData& s) { SetSameFrameCounts(s, c.sameFrameCounts); });
        const cInputHistory history =
            History({{kNothing, 20}, {Buttons(ButtonBit(1)), c.earlier}, {Buttons(ButtonBit(1) | ButtonBit(2)), 3}});
        EXPECT_EQ(Match({Key(Button(1)), Key(Button(2))}, 8, history), c.expected)
            << c.earlier << (c.sameFrameCounts ? " with" : " without") << " the same-frame switch";
    }
}

TEST(KeySequenceTest, HoldRangeOrAnyHold) {
    cEdKeyCondition held = Key(Button(1));
    held.m_bAnyHold = 0;
    held.m_nHoldMin = 3;
    held.m_nHoldMax = 5;
    // The hold range is inclusive, 3 to 5 frames. The any-hold condition matches every length.
    for (int frames = 1; frames <= 7; ++frames) {
        const cInputHistory history = History({{kNothing, 5}, {Buttons(ButtonBit(1)), frames}});
        EXPECT_EQ(Match({held}, 8, history), frames >= 3 && frames <= 5) << frames;
        EXPECT_TRUE(Match({Key(Button(1))}, 8, history)) << frames;
    }
}

TEST(KeySequenceTest, MirroredConditionsFollowTheFacing) {
    struct {
        int conditionKey;
        bool mirror;
        int dir;
        uint16_t held;
        bool expected;
    } cases[] = {
        {kRight, true, 0, kDirLeft, true},
        {kRight, true, 0, kDirRight, false},
        {kRight, true, 1, kDirRight, true},
        {kRight, true, 1, kDirLeft, false},
        {kRight, false, 0, kDirRight, true},
        {kRight, false, 0, kDirLeft, false},
        {kLeft, true, 0, kDirRight, true},
        {kUpLeft, true, 0, kDirUp | kDirRight, true},
        {kUpRight, true, 0, kDirUp | kDirLeft, true},
        {kDownLeft, true, 0, kDirDown | kDirRight, true},
        {kDownRight, true, 0, kDirDown | kDirLeft, true},
        {kDown, true, 0, kDirDown, true},
        {kDownLeft, true, 0, kDirDown | kDirLeft, false},
    };
    // Mirroring swaps left and right only when facing 0. Facing 1 leaves keys as they are, and
    // down is never changed. Mirrored down-left facing 0 therefore needs down-right and fails on
    // down-left.
    for (const auto& c : cases) {
        cEdKeyCondition condition = Key(c.conditionKey);
        condition.m_bMirror = c.mirror;
        EXPECT_EQ(Match({condition}, 8, History({{kNothing, 5}, {Dir(c.held), 2}}), c.dir), c.expected)
            << "key " << c.conditionKey << (c.mirror ? " mirrored" : "") << " facing " << c.dir << ", held " << c.held;
    }
}

TEST(KeySequenceTest, KeyModesAndTheirSpans) {
    // Button 1 down for the last 5 frames, button 2 for the last 2. The last
    // step steps back by its span: all keys the shortest hold (2: button 1
    // alone), any key the longest (5: neither), exactly one that key's.
    const cInputHistory history =
        History({{kNothing, 20}, {Buttons(ButtonBit(1)), 3}, {Buttons(ButtonBit(1) | ButtonBit(2)), 2}});
    // Button 1 is pressed and button 2 released, a state that holds only while button 1 is down
    // alone.
    const cEdKeyCondition onlyOne = Keys({{Button(1), 1}, {Button(2), 2}});
    // Both buttons released: true only before either is pressed.
    const cEdKeyCondition neither = Keys({{Button(1), 2}, {Button(2), 2}});
    struct {
        cEdKeyCondition last;
        bool oneAlone, neitherDown;  // which earlier step matches with no window
    } cases[] = {
        {Keys({{Button(1), 1}, {Button(2), 1}}, 0), true, false},
        {Keys({{Button(1), 1}, {Button(2), 1}, {Button(3), 1}}, 0), false, false},
        {Keys({{Button(1), 1}, {Button(2), 1}, {Button(3), 1}}, 1), false, true},
        {Keys({{Button(3), 1}, {Button(1), 1}}, 2), false, true},
        {Keys({{Button(3), 1}, {Button(2), 1}}, 2), true, false},
        {Keys({{Button(1), 1}, {Button(2), 1}}, 2), false, false},
        {Keys({{Button(1), 1}}, 3), false, false},
    };
    // With window 0, the earlier step must hold exactly where the last step's span reaches back
    // to. Mode 0 with both buttons reaches 2 frames back, to button 1 alone. Adding button 3,
    // which is never down, fails both cases. Mode 1 reaches 5 frames back, to neither. Mode 2 with
    // buttons 1 and 2 both down fails, and mode 3 matches neither.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Match({onlyOne, cases[i].last}, 0, history), cases[i].oneAlone) << "case " << i;
        EXPECT_EQ(Match({neither, cases[i].last}, 0, history), cases[i].neitherDown) << "case " << i;
    }
}

TEST(KeySequenceTest, ShortLongAndEmptyKeyVectors) {
    const cInputHistory rightHeld = History({{kNothing, 5}, {Dir(kDirRight), 2}});
    cEdKeyCondition shortOne;
    // A key vector shorter than the 19 keys is still read, and the missing keys count as unset.
    shortOne.m_abKey.resize(3);
    shortOne.m_abKey[kRight] = 1;
    shortOne.m_bAnyHold = 1;
    EXPECT_TRUE(Match({shortOne}, 8, rightHeld));
    cEdKeyCondition longOne = Key(kRight);
    longOne.m_abKey.resize(25, 1);  // entries past the 19 keys are not read
    EXPECT_TRUE(Match({longOne}, 8, rightHeld));

    cEdKeyCondition nothing;
    // An empty condition matches in mode 0 but not in mode 1. An empty list of conditions matches.
    EXPECT_TRUE(Match({nothing}, 8, rightHeld));
    nothing.m_nKeyMode = 1;
    EXPECT_FALSE(Match({nothing}, 8, rightHeld));
    EXPECT_TRUE(Match({}, 8, rightHeld));
}
