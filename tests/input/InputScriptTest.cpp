/*
 * Checks the key names of VirtualKeyOfName and the cInputScript parser, which turns lines of the
 * form FRAME KEY down|up into key changes. It covers how TakeUntil hands those changes out by
 * frame, and the file:line messages returned for bad lines or a missing file.
 */
#include <gtest/gtest.h>

#include "input/InputScript.h"

TEST(InputScript, KeyNames) {
    // Names match case-insensitively: arrows and named keys have fixed codes, letters and digits
    // their uppercase character, f1 to f24 a consecutive range, and 0x.. gives a hex code.
    const std::pair<const char*, int> names[] = {
        {"left", 0x25}, {"Right", 0x27}, {"up", 0x26},     {"down", 0x28},    {"z", 'Z'},       {"X", 'X'},
        {"a", 'A'},     {"0", '0'},      {"9", '9'},       {"f1", 0x70},      {"F24", 0x87},    {"escape", 0x1B},
        {"space", 0x20}, {"enter", 0x0D}, {"shift", 0x10}, {"rshift", 0xA1},  {"numpad5", 0x65}, {"0xDC", 0xDC},
    };
    for (const auto& [name, code] : names) EXPECT_EQ(VirtualKeyOfName(name), code) << name;
    // Empty names, f0, f25, numpad10, multi-letter words, a bare or three-digit hex value,
    // negatives and trailing spaces all give -1.
    for (const char* bad : {"", "f0", "f25", "numpad10", "zz", "0x", "0x100", "-1", "left "})
        EXPECT_EQ(VirtualKeyOfName(bad), -1) << bad;
}

TEST(InputScript, ChangesComeOutByFrameInFileOrderWithinAFrame) {
    cInputScript script;
    std::string error;
    // The text mixes comments, a blank line, a CRLF ending, a trailing comment and an uppercase
    // UP, and its lines are not in frame order.
    ASSERT_TRUE(script.Parse("# a comment\n"
                             "\n"
                             "10 right down\r\n"
                             "3 z down   # trailing comment\n"
                             "10 z UP\n"
                             "3 x down\n"
                             "40 escape down\n",
                             "keys.txt", error))
        << error;
    // Nothing is due before frame 3, the earliest frame in the script.
    EXPECT_TRUE(script.TakeUntil(2).empty());
    // Frame 3 holds z then x, in the order the file lists them.
    auto first = script.TakeUntil(3);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].nVirtualKey, 'Z');
    EXPECT_EQ(first[1].nVirtualKey, 'X');
    EXPECT_TRUE(first[1].bDown);
    EXPECT_TRUE(script.TakeUntil(3).empty());  // taken once
    // A frame that was skipped still hands over its changes with the next one.
    auto later = script.TakeUntil(11);
    // Frame 10's two changes come in file order: right down, then z up.
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0].nVirtualKey, 0x27);
    EXPECT_EQ(later[1].nFrame, 10);
    EXPECT_FALSE(later[1].bDown);
    // Only the frame-40 escape press is left.
    EXPECT_EQ(script.TakeUntil(1000).size(), 1u);
}

TEST(InputScript, ABadLineIsRefusedWithFileAndLine) {
    const std::pair<const char*, const char*> bad[] = {
        {"1 z down\nx z down\n", "keys.txt:2: not a frame number: x"},
        {"-1 z down\n", "keys.txt:1: not a frame number: -1"},
        {"\n\n5 q sideways\n", "keys.txt:3: expected down or up, not sideways"},
        {"5 banana down\n", "keys.txt:1: unknown key: banana"},
        {"5 0x01 down\n", "keys.txt:1: unknown key: 0x01"},  // a mouse button
        {"5 z\n", "keys.txt:1: expected FRAME KEY down|up"},
        {"5 z down now\n", "keys.txt:1: expected FRAME KEY down|up"},
    };
    for (const auto& [text, message] : bad) {
        cInputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(text, "keys.txt", error)) << text;
        EXPECT_EQ(error, message);
    }
    // Load reports a path it cannot open inside the error text.
    cInputScript missing;
    std::string error;
    EXPECT_FALSE(missing.Load("/nonexistent/keys.txt", error));
    EXPECT_NE(error.find("/nonexistent/keys.txt"), std::string::npos);
}
