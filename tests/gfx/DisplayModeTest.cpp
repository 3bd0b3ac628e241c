/*
 * Table-driven checks of ChooseDisplayMode. Each case passes raw settings through In and expects
 * success or one exact error string. On success it also expects the chosen window flag, colour
 * depth and vsync value. A second test checks that window setting 2 gives a sizing border only
 * when d3d is on.
 */
#include <gtest/gtest.h>

#include "gfx/DisplayMode.h"

namespace {

// An error of "" means success is expected; windowed, bpp and vsync are only compared when ok is
// true.
struct sCase {
    const char* name;
    sDisplayModeInput in;
    bool ok;
    bool windowed;
    int bpp;
    int vsync;
    const char* error;
};

// Arguments go into sDisplayModeInput in member order, so the order here must match the struct.
sDisplayModeInput In(int d3d, int window, int bpp, int vsync, int imageMode, int d3dColour, int ddColour, int desktop) {
    return {d3d, window, bpp, vsync, imageMode, d3dColour, ddColour, desktop};
}

TEST(DisplayMode, ChoosesAndValidates) {
    const sCase cases[] = {
        {"texture window takes the desktop", In(1, 1, 0, 2, 0, 0, 2, 32), true, true, 32, 1, ""},
        {"24-bit desktop counts as 32", In(1, 1, 0, 0, 0, 0, 2, 24), true, true, 32, 0, ""},
        {"texture full screen 16", In(1, 0, 0, 2, 0, 1, 2, 32), true, false, 16, 1, ""},
        {"texture full screen 32", In(1, 0, 0, 1, 0, 0, 2, 16), true, false, 32, 1, ""},
        {"plain full screen palette 8", In(0, 0, 0, 2, 0, 0, 2, 32), true, false, 8, 0, ""},
        {"plain full screen 24-bit project", In(0, 0, 0, 2, 1, 0, 2, 32), true, false, 32, 0, ""},
        {"plain full screen 16", In(0, 0, 0, 1, 0, 0, 1, 32), true, false, 16, 1, ""},
        {"plain window: no sync", In(0, 1, 0, 1, 0, 0, 2, 16), true, true, 16, 0, ""},
        {"explicit depth kept", In(0, 0, 8, 0, 0, 0, 0, 32), true, false, 8, 0, ""},
        {"window depth differs", In(1, 1, 32, 2, 0, 0, 2, 16), false, true, 32, 1, kDisplayModeWindowError},
        {"8 bits in a window", In(0, 1, 8, 0, 0, 0, 2, 32), false, true, 8, 0, kDisplayModeError},
        {"8 bits for textures", In(1, 0, 8, 0, 0, 0, 2, 32), false, false, 8, 0, kDisplayModeError},
        {"8 bits for a 24-bit project", In(0, 0, 8, 0, 1, 0, 2, 32), false, false, 8, 0, kDisplayModeError},
        {"24 is no depth", In(1, 0, 24, 0, 0, 0, 2, 32), false, false, 24, 0, kDisplayModeError},
    };
    for (const sCase& c : cases) {
        sDisplayMode mode;
        std::string error;
        EXPECT_EQ(ChooseDisplayMode(c.in, mode, error), c.ok) << c.name;
        // The error string is checked on both paths, so success must leave it empty.
        EXPECT_EQ(error, c.error) << c.name;
        if (!c.ok) continue;
        EXPECT_EQ(mode.bWindowed, c.windowed) << c.name;
        EXPECT_EQ(mode.nBpp, c.bpp) << c.name;
        EXPECT_EQ(mode.nVSync, c.vsync) << c.name;
    }
}

// Window value 2 differs from 1 only in the sizing border, and only with d3d set.
TEST(DisplayMode, OnlyTextureModeWindowTwoGetsASizingBorder) {
    sDisplayMode mode;
    std::string error;
    ASSERT_TRUE(ChooseDisplayMode(In(1, 2, 0, 0, 0, 0, 2, 32), mode, error));
    EXPECT_TRUE(mode.bSizingBorder);
    ASSERT_TRUE(ChooseDisplayMode(In(0, 2, 0, 0, 0, 0, 2, 32), mode, error));
    EXPECT_FALSE(mode.bSizingBorder);
}

}  // namespace
