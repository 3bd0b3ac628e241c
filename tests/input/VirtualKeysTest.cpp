/*
 * Tests ScancodesOfVirtualKey, which turns a one-byte key code into at most two SDL scancodes,
 * with 0 in an unused slot, and IsScancodeOfVirtualKey, which asks whether a scancode is one of
 * them. The checks cover a table of codes slot by slot and codes that map to nothing. They also
 * require every binding of the default cKeyConfig to be a keyboard key with a scancode. Apart from
 * a side-neutral modifier code that stands for both of its sided keys, no two keys may share a
 * scancode.
 */
#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include <set>

#include "data/KeyConfig.h"
#include "platform/VirtualKeys.h"

namespace {

// One expected mapping: first and second are the scancodes expected in anScancode[0] and
// anScancode[1], with 0 for a slot that must stay empty.
struct sExpected {
    int nVirtualKey;
    int first;
    int second;
};

// Position by position, including the JIS punctuation and Japanese keys.
constexpr sExpected kExpected[] = {
    {'A', SDL_SCANCODE_A, 0},
    {'Z', SDL_SCANCODE_Z, 0},
    {'V', SDL_SCANCODE_V, 0},
    {'0', SDL_SCANCODE_0, 0},
    {'1', SDL_SCANCODE_1, 0},
    {'9', SDL_SCANCODE_9, 0},
    {0x70, SDL_SCANCODE_F1, 0},
    {0x7B, SDL_SCANCODE_F12, 0},
    {0x7C, SDL_SCANCODE_F13, 0},
    {0x87, SDL_SCANCODE_F24, 0},
    {0x25, SDL_SCANCODE_LEFT, 0},
    {0x26, SDL_SCANCODE_UP, 0},
    {0x27, SDL_SCANCODE_RIGHT, 0},
    {0x28, SDL_SCANCODE_DOWN, 0},
    {0x1B, SDL_SCANCODE_ESCAPE, 0},
    {0x20, SDL_SCANCODE_SPACE, 0},
    {0x0D, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
    {0x08, SDL_SCANCODE_BACKSPACE, 0},
    {0x09, SDL_SCANCODE_TAB, 0},
    {0x13, SDL_SCANCODE_PAUSE, 0},
    {0x21, SDL_SCANCODE_PAGEUP, 0},
    {0x22, SDL_SCANCODE_PAGEDOWN, 0},
    {0x23, SDL_SCANCODE_END, 0},
    {0x24, SDL_SCANCODE_HOME, 0},
    {0x2D, SDL_SCANCODE_INSERT, 0},
    {0x2E, SDL_SCANCODE_DELETE, 0},
    {0x60, SDL_SCANCODE_KP_0, 0},
    {0x61, SDL_SCANCODE_KP_1, 0},
    {0x69, SDL_SCANCODE_KP_9, 0},
    {0x6B, SDL_SCANCODE_KP_PLUS, 0},
    {0x6E, SDL_SCANCODE_KP_PERIOD, 0},
    {0x10, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT},
    {0x11, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},
    {0x12, SDL_SCANCODE_LALT, SDL_SCANCODE_RALT},
    {0xA0, SDL_SCANCODE_LSHIFT, 0},
    {0xA1, SDL_SCANCODE_RSHIFT, 0},
    {0xA5, SDL_SCANCODE_RALT, 0},
    {0x5B, SDL_SCANCODE_LGUI, 0},
    {0x5D, SDL_SCANCODE_APPLICATION, 0},
    {0x19, SDL_SCANCODE_GRAVE, SDL_SCANCODE_LANG5},  // Hankaku/Zenkaku
    {0x1C, SDL_SCANCODE_INTERNATIONAL4, 0},          // Henkan
    {0x1D, SDL_SCANCODE_INTERNATIONAL5, 0},          // Muhenkan
    {0x15, SDL_SCANCODE_INTERNATIONAL2, 0},          // Katakana/Hiragana
    {0xBA, SDL_SCANCODE_APOSTROPHE, 0},              // ':'
    {0xBB, SDL_SCANCODE_SEMICOLON, 0},               // ';'
    {0xBD, SDL_SCANCODE_MINUS, 0},
    {0xC0, SDL_SCANCODE_LEFTBRACKET, 0},             // '@'
    {0xDB, SDL_SCANCODE_RIGHTBRACKET, 0},            // '['
    {0xDC, SDL_SCANCODE_INTERNATIONAL3, 0},          // yen
    {0xDD, SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH},  // ']'
    {0xDE, SDL_SCANCODE_EQUALS, 0},                  // '^'
    {0xE2, SDL_SCANCODE_INTERNATIONAL1, SDL_SCANCODE_NONUSBACKSLASH},  // '\' '_'
};

}  // namespace

TEST(VirtualKeys, MapsEachCodeToItsPhysicalKeys) {
    for (const sExpected& expected : kExpected) {
        const sKeyScancodes keys = ScancodesOfVirtualKey(expected.nVirtualKey);
        // Printing the code in hex on failure makes it match the way the table writes it.
        EXPECT_EQ(keys.anScancode[0], expected.first) << std::hex << expected.nVirtualKey;
        EXPECT_EQ(keys.anScancode[1], expected.second) << std::hex << expected.nVirtualKey;
    }
    // Mouse buttons and codes outside a byte are no keys.
    for (int code : {0x00, 0x01, 0x02, 0x04, -1, 256, 0x10000}) EXPECT_EQ(ScancodesOfVirtualKey(code).Count(), 0) << code;
    // KP_ENTER sits in the second slot of 0x0D, so the check must look at both slots.
    EXPECT_TRUE(IsScancodeOfVirtualKey(0x0D, SDL_SCANCODE_KP_ENTER));
    EXPECT_FALSE(IsScancodeOfVirtualKey(0x0D, SDL_SCANCODE_UNKNOWN));
    // 0x01 maps to nothing, so both its slots hold 0, the value of SDL_SCANCODE_UNKNOWN; an empty
    // slot must still not count as a match.
    EXPECT_FALSE(IsScancodeOfVirtualKey(0x01, SDL_SCANCODE_UNKNOWN));
}

TEST(VirtualKeys, EveryKeyOfTheDefaultConfigurationIsAKey) {
    const cKeyConfig defaults;
    for (const KEYBINDING& binding : defaults.m_aBinding) {
        // Only keyboard bindings are expected, so m_nCode is a key code here; the ASSERT stops the
        // test at the first binding that is not.
        ASSERT_EQ(binding.m_nDevice, kKeyboardDevice);
        EXPECT_GT(ScancodesOfVirtualKey(binding.m_nCode).Count(), 0) << binding.m_nCode;
    }
}

TEST(VirtualKeys, SidedKeysNeverShareAScancodeAndTheSideNeutralCodeIsBothSides) {
    // Each of these eight sided codes must map to exactly one scancode, and the set insertion
    // fails when a scancode has been seen before.
    const int sided[] = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x5B, 0x5C};
    std::set<int> seen;
    for (int code : sided) {
        const sKeyScancodes keys = ScancodesOfVirtualKey(code);
        ASSERT_EQ(keys.Count(), 1) << std::hex << code;
        EXPECT_TRUE(seen.insert(keys.anScancode[0]).second) << std::hex << code;
    }
    // Side 0 compares 0x10 with 0xA0 and 0xA1, which the table gives as LSHIFT and RSHIFT; side 2
    // compares 0x12 with 0xA4 and 0xA5.
    for (int side = 0; side < 3; ++side) {
        const sKeyScancodes neutral = ScancodesOfVirtualKey(0x10 + side);
        EXPECT_EQ(neutral.anScancode[0], ScancodesOfVirtualKey(0xA0 + 2 * side).anScancode[0]);
        EXPECT_EQ(neutral.anScancode[1], ScancodesOfVirtualKey(0xA1 + 2 * side).anScancode[0]);
    }
}

TEST(VirtualKeys, DistinctKeysOfTheTypingAreaNeverShareAScancode) {
    // Letters, digits, F keys, cursor and editing keys, keypad and the JIS
    // punctuation are each one physical key: no two codes may meet.
    std::vector<int> codes;
    for (int code = 'A'; code <= 'Z'; ++code) codes.push_back(code);
    for (int code = '0'; code <= '9'; ++code) codes.push_back(code);
    for (int code = 0x60; code <= 0x87; ++code) codes.push_back(code);  // keypad, F1..F24
    for (int code : {0x08, 0x09, 0x0D, 0x13, 0x1B, 0x1C, 0x1D, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27,
                     0x28, 0x2D, 0x2E, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE, 0xE2, 0x19,
                     0x15, 0x14})
        codes.push_back(code);
    std::set<int> seen;
    for (int code : codes) {
        const sKeyScancodes keys = ScancodesOfVirtualKey(code);
        // The ASSERT ends the test before a code with no scancodes is counted as unique.
        ASSERT_GT(keys.Count(), 0) << std::hex << code;
        // Both slots are walked and empty ones skipped, so a second scancode such as KP_ENTER of
        // 0x0D must be unique across all codes as well.
        for (uint16_t scancode : keys.anScancode) {
            if (scancode != 0) {
                EXPECT_TRUE(seen.insert(scancode).second) << std::hex << code;
            }
        }
    }
}
