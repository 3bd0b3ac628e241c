// The palette animation: the turning groups of the 8-bit palette and the
// nine pulsing tints of the texture mode.
#include <gtest/gtest.h>

#include "GfxFixture.h"
#include "gfx/Palette.h"
#include "gfx/PaletteAnimation.h"

namespace {

uint32_t Opaque(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

class PaletteAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { PaletteAnimation().Reset(); }
    void TearDown() override { PaletteAnimation().Reset(); }
};

// Every entry k holds (k, 255 - k, 7): each colour says where it came from.
cPaletteEntries NumberedPalette() {
    cPaletteEntries palette;
    for (int k = 0; k < 256; ++k) palette[size_t(k)] = {uint8_t(k), uint8_t(255 - k), 7, 1};
    return palette;
}

TEST_F(PaletteAnimationTest, EightBitGroupsTurnEverySixthFrameWhenSwitchedOn) {
    cGfxScope scope({"DirectDraw8", false, 8, false});
    ASSERT_TRUE(scope.Ok());
    const cPaletteEntries start = NumberedPalette();
    DDSetPaletteNumbers(start);
    DDSetScreenPalette(start);
    for (int frame = 0; frame < 5; ++frame) PaletteAnimation().Step(true, 16);
    EXPECT_EQ(DDScreenPalette(), start);
    PaletteAnimation().Step(true, 16);
    cPaletteEntries turned = start;
    for (int first = 208; first < 240; first += 4)
        for (int k = 0; k < 4; ++k) turned[size_t(first + k)] = start[size_t(first + (k + 1) % 4)];
    EXPECT_EQ(DDScreenPalette(), turned);
    EXPECT_EQ(DDPaletteNumbers(), turned);  // the next turn goes on from here
    EXPECT_EQ(DDScreenPalette()[208], start[209]);
    EXPECT_EQ(DDScreenPalette()[211], start[208]);

    // Switched off, nothing turns.
    for (int frame = 0; frame < 12; ++frame) PaletteAnimation().Step(false, 16);
    EXPECT_EQ(DDScreenPalette(), turned);
}

TEST_F(PaletteAnimationTest, TheTextureModeLeavesThePaletteAndPulsesTheTints) {
    cGfxScope scope({"Direct3D32", true, 32, true});
    ASSERT_TRUE(scope.Ok());
    const cPaletteEntries start = NumberedPalette();
    DDSetPaletteNumbers(start);
    // Tint 1 ("白") on the frames of a cycle with the step 16: up to 240,
    // held there once, down to 16, held there once, up again.
    struct sFrame {
        int nFrame;
        uint32_t nWhite;
    };
    const sFrame frames[] = {{1, 0}, {2, 16}, {16, 240}, {17, 240}, {18, 224}, {31, 16}, {32, 16}, {33, 32}};
    int frame = 0;
    for (const sFrame& f : frames) {
        while (frame < f.nFrame) {
            PaletteAnimation().Step(true, 16);
            ++frame;
            // Tint 9 ("4色") is red through the first cycle, green after it.
            const uint32_t c = PaletteAnimation().Tint(1).dwVertexColor & 0xFF;
            EXPECT_EQ(PaletteAnimation().Tint(9).dwVertexColor, frame <= 31 ? Opaque(c, 0, 0) : Opaque(0, c, 0))
                << "frame " << frame;
        }
        EXPECT_EQ(PaletteAnimation().Tint(1), (sTintPair{Opaque(f.nWhite, f.nWhite, f.nWhite), TOP_ADD}))
            << "frame " << f.nFrame;
        if (f.nFrame == 16) {
            EXPECT_EQ(PaletteAnimation().Tint(2), (sTintPair{Opaque(240, 240, 240), TOP_SUBTRACT}));
            EXPECT_EQ(PaletteAnimation().Tint(7), (sTintPair{Opaque(240, 0, 60), TOP_ADD}));
            EXPECT_EQ(PaletteAnimation().Tint(8), (sTintPair{Opaque(60, 0, 240), TOP_ADD}));
        }
    }
    EXPECT_EQ(DDPaletteNumbers(), start);
    // Later cycles take 30 frames: blue from frame 62, yellow from 92, red again from 122.
    for (; frame < 122; ++frame) {
        PaletteAnimation().Step(true, 16);
        if (frame + 1 == 62) {
            EXPECT_EQ(PaletteAnimation().Tint(9).dwVertexColor, Opaque(0, 0, 16));
        } else if (frame + 1 == 92) {
            EXPECT_EQ(PaletteAnimation().Tint(9).dwVertexColor, Opaque(16, 16, 0));
        }
    }
    EXPECT_EQ(PaletteAnimation().Tint(9).dwVertexColor, Opaque(16, 0, 0));
    // A number outside 1..9 is no tint.
    EXPECT_EQ(PaletteAnimation().Tint(0), sTintPair{});
    EXPECT_EQ(PaletteAnimation().Tint(10), sTintPair{});
}

// A negative step leaves the tints at 0 instead of running below it.
TEST_F(PaletteAnimationTest, ANegativeStepHoldsTheTints) {
    cGfxScope scope({"Direct3D32", true, 32, true});
    ASSERT_TRUE(scope.Ok());
    for (int frame = 0; frame < 5; ++frame) PaletteAnimation().Step(true, -16);
    EXPECT_EQ(PaletteAnimation().Tint(3), (sTintPair{Opaque(0, 0, 0), TOP_ADD}));
}

}  // namespace
