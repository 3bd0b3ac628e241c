// The screen colour: its alpha frame by frame (growing, held, taken back,
// flashing, still frames), the commands that are ignored, the back ends
// that cannot show it, and what it draws: the cover in texture mode (with
// and without the virtual back buffer) and the blended palette at depth 8.
#include <gtest/gtest.h>

#include <vector>

#include "../gfx/GfxFixture.h"
#include "StageFixture.h"
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SystemSurfaces.h"
#include "stage/BackgroundLayers.h"
#include "stage/ScreenColor.h"
#include "stage/StageDraw.h"

namespace {

sScreenColorParams Colour(int strength, int time, bool back = false, bool flash = false, int flashes = 0) {
    return {255, 0, 0, strength, back, time, flash, flashes};
}

cScreenColor Cleared() {
    cScreenColor color;
    color.Clear();
    return color;
}

// The alphas of n drawn frames.
std::vector<int> Alphas(cScreenColor& color, int n, eScreenColorMode mode = SCREEN_COLOR_TEXTURE) {
    std::vector<int> alphas;
    for (int i = 0; i < n; ++i) {
        color.Step(false, mode);
        alphas.push_back(color.m_Show.nAlpha);
    }
    return alphas;
}

TEST(ScreenColor, GrowsToFullStrengthAndStaysThenBackFadesItOut) {
    cScreenColor color = Cleared();
    color.Set(Colour(100, 10), SCREEN_COLOR_TEXTURE);
    const std::vector<int> grow = Alphas(color, 70);
    EXPECT_EQ(grow[0], 255);
    EXPECT_EQ(grow[1], 250);
    EXPECT_EQ(grow[30], 127);
    EXPECT_EQ(grow[60], 0);
    for (int i = 61; i < 70; ++i) EXPECT_EQ(grow[size_t(i)], 0) << "frame " << i + 1;
    EXPECT_TRUE(color.m_bActive);
    EXPECT_EQ(color.m_Show.red, 255);

    color.Set(Colour(0, 5, true), SCREEN_COLOR_TEXTURE);  // a back command's own colour does not count
    EXPECT_EQ(color.m_nPrevAlpha, 0);
    for (int frame = 1; frame <= 31; ++frame) {
        EXPECT_TRUE(color.m_bActive) << frame;
        color.Step(false, SCREEN_COLOR_TEXTURE);
        EXPECT_EQ(color.m_Show.red, 255) << frame;
        if (frame == 1) {
            EXPECT_EQ(color.m_Show.nAlpha, 0);
        }
        if (frame == 16) {
            EXPECT_EQ(color.m_Show.nAlpha, 127);  // 15 / 30 of the way
        }
    }
    EXPECT_EQ(color.m_Show.nAlpha, 255);
    EXPECT_FALSE(color.m_bActive);
    color.Step(false, SCREEN_COLOR_TEXTURE);
    EXPECT_EQ(color.m_Show.nKind, sScreenColorShow::NOTHING);
}

TEST(ScreenColor, StillFramesShowTheSameAlphaWithoutCounting) {
    cScreenColor color = Cleared();
    color.Set(Colour(100, 10), SCREEN_COLOR_TEXTURE);
    Alphas(color, 2);
    // The counter stands at 2: 255 - 2 / 60 x 255.
    for (int i = 0; i < 5; ++i) {
        color.Step(true, SCREEN_COLOR_TEXTURE);
        EXPECT_EQ(color.m_Show.nAlpha, 246);
    }
    EXPECT_EQ(Alphas(color, 1)[0], 246);
    EXPECT_EQ(Alphas(color, 1)[0], 242);
    // At depth 8 a still frame leaves the palette alone.
    color.Step(true, SCREEN_COLOR_PALETTE);
    EXPECT_EQ(color.m_Show.nKind, sScreenColorShow::NOTHING);
    EXPECT_EQ(color.m_nCount, 4);
}

TEST(ScreenColor, FlashesGrowAndSnapBackThenEnd) {
    cScreenColor color = Cleared();
    color.Set(Colour(100, 1, false, true, 2), SCREEN_COLOR_TEXTURE);
    int frames = 0;
    std::vector<int> alphas;
    while (color.m_bActive && frames < 100) {
        color.Step(false, SCREEN_COLOR_TEXTURE);
        alphas.push_back(color.m_Show.nAlpha);
        ++frames;
    }
    EXPECT_EQ(frames, 14);
    const std::vector<int> flash = {255, 212, 170, 127, 85, 42, 255};
    EXPECT_EQ(std::vector<int>(alphas.begin(), alphas.begin() + 7), flash);
    EXPECT_EQ(std::vector<int>(alphas.begin() + 7, alphas.end()), flash);
}

// A back command with nothing to take back: texture mode asks whether a
// colour is active, depth 8 whether one was set in this stage; the plain
// surfaces at 16 and 32 bits take it (and drop it at once).
TEST(ScreenColor, BackWithNothingToTakeBackIsIgnoredPerMode) {
    struct sCase {
        eScreenColorMode mode;
        bool setBefore;  // a colour was set and has ended
        bool taken;
    };
    for (const sCase& c : {sCase{SCREEN_COLOR_TEXTURE, false, false}, sCase{SCREEN_COLOR_TEXTURE, true, false},
                           sCase{SCREEN_COLOR_PALETTE, false, false}, sCase{SCREEN_COLOR_PALETTE, true, true},
                           sCase{SCREEN_COLOR_NONE, false, true}}) {
        cScreenColor color = Cleared();
        if (c.setBefore) {
            color.Set(Colour(0, 0), c.mode);  // strength 0 ends at its first frame
            color.Step(false, c.mode);
            ASSERT_FALSE(color.m_bActive);
        }
        color.Set(Colour(100, 5, true), c.mode);
        EXPECT_EQ(color.m_bActive, c.taken) << c.mode << " " << c.setBefore;
    }
    // The set-up forgets the colours of the stage before.
    cScreenColor color = Cleared();
    color.Set(Colour(100, 1), SCREEN_COLOR_PALETTE);
    color.Clear();
    EXPECT_FALSE(color.m_bActive);
    EXPECT_EQ(color.m_nPrevAlpha, 255);
    color.Set(Colour(100, 5, true), SCREEN_COLOR_PALETTE);
    EXPECT_FALSE(color.m_bActive);
}

TEST(ScreenColor, PlainSurfacesAtSixteenAndThirtyTwoBitsDropItAtItsFirstFrame) {
    cScreenColor color = Cleared();
    color.Set(Colour(100, 10), SCREEN_COLOR_NONE);
    color.Step(true, SCREEN_COLOR_NONE);
    EXPECT_TRUE(color.m_bActive);  // a still frame is not its first
    color.Step(false, SCREEN_COLOR_NONE);
    EXPECT_FALSE(color.m_bActive);
    EXPECT_EQ(color.m_Show.nKind, sScreenColorShow::NOTHING);
}

// A strength beyond 0..100 would take the alpha beyond 0..255.
TEST(ScreenColor, AlphaStaysInItsRangeForAnyStrength) {
    struct sCase {
        int strength, time, frames, alpha;
    };
    for (const sCase& c : {sCase{200, 10, 61, 0}, sCase{200, 10, 31, 0}, sCase{-50, 10, 61, 255},
                           sCase{2000000000, 0, 1, 0}, sCase{100, 2000000000, 2, 254}}) {
        cScreenColor color = Cleared();
        color.Set(Colour(c.strength, c.time), SCREEN_COLOR_TEXTURE);
        EXPECT_EQ(Alphas(color, c.frames).back(), c.alpha) << c.strength << " " << c.time;
    }
}

TEST(ScreenColor, TintedPaletteBlendsEveryEntryTowardsTheColour) {
    cPaletteEntries project{};
    project[16] = {200, 100, 50, 0};
    const cPaletteEntries tinted = TintedPalette(project, 255, 0, 0, 127);
    EXPECT_EQ(tinted[16], (PALETTEENTRY{227, 49, 24, 1}));
    EXPECT_EQ(tinted[0], (PALETTEENTRY{128, 0, 0, 1}));
    EXPECT_EQ(TintedPalette(project, 255, 0, 0, 256)[16], (PALETTEENTRY{200, 100, 50, 1}));
}

// The whole frame drawn in every back end: a blue stage under a red
// colour at full strength, then half way.
class ScreenColorDrawTest : public ::testing::TestWithParam<sGfxConfig> {};

TEST_P(ScreenColorDrawTest, CoversTheStageOrBlendsThePalette) {
    const sGfxConfig& config = GetParam();
    cGfxScope gfx(config, SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount);
    ASSERT_TRUE(gfx.Ok());
    ASSERT_TRUE(LoadEffectWorkSurfaces());
    cStageData data = MakeStage(20, 15, 10, 7);
    AddFillBackground(data, int(PalNumOf('B')));
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp());
    cStageBackgrounds backgrounds;
    backgrounds.Load(t.stage.m_Backgrounds);
    auto frame = [&](bool bStill = false) {
        UpdateStageDrawing(t.world, backgrounds, bStill);
        RenderStage(DDBackBufferSurface(), t.world, backgrounds, {});
        return ScreenRows(640, 480);
    };

    SetScreenColor(t.world, 255, 0, 0, 100, false, 0, false, 0);
    const std::vector<std::string> full = frame();
    switch (ScreenColorMode()) {
    case SCREEN_COLOR_TEXTURE:
        EXPECT_EQ(full[240], std::string(640, 'R'));
        EXPECT_EQ(full[479], std::string(640, 'R'));
        break;
    case SCREEN_COLOR_PALETTE:
        // The pixels keep their index; the screen palette turns it red.
        EXPECT_EQ(full[240], std::string(640, 'R'));
        EXPECT_EQ(DDScreenPalette()[PalNumOf('B')], (PALETTEENTRY{255, 0, 0, 1}));
        break;
    case SCREEN_COLOR_NONE:
        EXPECT_EQ(full[240], std::string(640, 'B'));
        EXPECT_FALSE(t.world.m_ScreenColor.m_bActive);
        break;
    }

    // Half way (alpha 127) in texture mode: the direct cover and the one
    // through the work surface while the virtual back buffer is on agree.
    if (ScreenColorMode() == SCREEN_COLOR_TEXTURE) {
        SetScreenColor(t.world, 255, 0, 0, 50, false, 0, false, 0);
        frame();
        std::vector<uint32_t> direct(640 * 480), virtualBuffer(640 * 480);
        DDConvertBackBuffer(direct.data());
        const uint32_t blue = direct[240 * 640 + 320] & 0xFF, red = (direct[240 * 640 + 320] >> 16) & 0xFF;
        EXPECT_NEAR(int(red), 128, config.nBpp == 16 ? 8 : 1);
        EXPECT_NEAR(int(blue), 127, config.nBpp == 16 ? 8 : 1);
        DDSetVirtualBackBuffer(true);
        DDClearPal(DDBackBufferSurface(), PalNumOf('B'));
        DrawScreenColor(DDBackBufferSurface(), t.world.m_ScreenColor);
        DDSetVirtualBackBuffer(false);
        DDConvertBackBuffer(virtualBuffer.data());
        EXPECT_EQ(virtualBuffer[240 * 640 + 320], direct[240 * 640 + 320]);
        EXPECT_EQ(virtualBuffer[479 * 640 + 639], direct[240 * 640 + 320]);
    }

    // Depth 8: the project palette comes back once the colour is over,
    // and after a set-up that finds the palette still tinted.
    if (ScreenColorMode() == SCREEN_COLOR_PALETTE) {
        SetScreenColor(t.world, 255, 0, 0, 100, true, 0, false, 0);
        frame();
        frame();
        EXPECT_EQ(DDScreenPalette()[PalNumOf('B')], DDPaletteNumbers()[PalNumOf('B')]);
        SetScreenColor(t.world, 0, 255, 0, 100, false, 0, false, 0);
        frame();
        ASSERT_TRUE(t.SetUp(true));
        EXPECT_EQ(frame(true)[240], std::string(640, 'B'));
    }
    DDSetScreenPalette(DDPaletteNumbers());
}

INSTANTIATE_TEST_SUITE_P(Configs, ScreenColorDrawTest, ::testing::ValuesIn(AllGfxConfigs()), GfxConfigName);

}  // namespace
