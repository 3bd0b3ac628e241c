// Golden pictures of copies, in every back end at every depth: the same
// drawing must give the same presented pixels everywhere.
#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "GfxFixture.h"
#include "gfx/Blit.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SurfaceLock.h"
#include "gfx/SystemSurfaces.h"

namespace {

using Rows = std::vector<std::string>;

// Runs each test once per graphics configuration; cGfxScope opens that back end, and the presented
// pixels are read back as letters.
class BlitGolden : public ::testing::TestWithParam<sGfxConfig> {};

TEST_P(BlitGolden, KeyedOpaqueAndClippedCopies) {
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA sprite;
    ASSERT_TRUE(DDCreateSurface(&sprite, 3, 3, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
    // The M pixels are the transparent colour: the keyed copy at (1, 1) leaves its corners as
    // background.
    FillFromRows(sprite, {"MRM", "RGR", "MRM"});
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('.'));

    DDBlt(back, 1, 1, 3, 3, &sprite, 0, 0, BLT_TRANSPARENT);
    // An opaque copy carries the transparent pixels over as the transparent colour.
    DDBlt(back, 5, 1, 3, 3, &sprite, 0, 0, BLT_OPAQUE);
    // Starting at x = −1 clips the sprite's left column, so its columns 1 and 2 land at screen
    // columns 0 and 1.
    DDBlt(back, -1, 5, 3, 3, &sprite, 0, 0, BLT_TRANSPARENT);
    // Source (1, 1) at 3 × 3 runs past the sprite, so only the 2 × 2 block GR / RM lands at
    // columns 7–8, rows 6–7.
    DDBlt(back, 7, 6, 3, 3, &sprite, 1, 1, BLT_TRANSPARENT);  // part of the source lies outside it
    EXPECT_EQ(ScreenRows(9, 8), (Rows{
                                    ".........",
                                    "..R..MRM.",
                                    ".RGR.RGR.",
                                    "..R..MRM.",
                                    ".........",
                                    "R........",
                                    "GR.....GR",
                                    "R......R.",
                                }));
}

TEST_P(BlitGolden, SurfaceToSurfaceThenToScreen) {
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA sprite, work;
    ASSERT_TRUE(DDCreateSurface(&sprite, 2, 2, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
    // A video-memory render target, so pixels cross from system memory into it and then out to the
    // screen.
    ASSERT_TRUE(DDCreateSurface(&work, 4, 2, 1, DDMEMORYTYPE_VIDEO, DTMEMORYTYPE_VIDEO_RT));
    FillFromRows(sprite, {"YM", "MY"});
    DDClearPal(&work, PalNumOf('M'));  // transparent
    DDBlt(&work, 0, 0, 2, 2, &sprite, 0, 0, BLT_TRANSPARENT);
    // This writes M into the right half, which the keyed copy to the screen then drops, so both
    // halves show YK / KY.
    DDBlt(&work, 2, 0, 2, 2, &sprite, 0, 0, BLT_OPAQUE);
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('K'));
    DDBlt(back, 0, 0, 4, 2, &work, 0, 0, BLT_TRANSPARENT);
    EXPECT_EQ(ScreenRows(5, 2), (Rows{"YKYKK", "KYKYK"}));
}

TEST_P(BlitGolden, MirroredSheetsDrawEachCellFlipped) {
    cTempFolder folder;
    WriteBmp("bmp/Chara.bmp", LetterImage({"RGBWYKRG", "RRGGBBWW"}), 8);
    const SURFACEINFO info[2] = {
        {"bmp\\Chara.bmp", 1, DDMEMORYTYPE_VIDEO, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0, 0, 0},
        {"bmp\\Chara.bmp", 1, DDMEMORYTYPE_VIDEO, DTMEMORYTYPE_VIDEO_RT, 1, 0, 0, 4, 0, 0, 0},
    };
    DDSURFACEDATA table[2];
    cGfxScope scope(GetParam(), table, info, 2);
    ASSERT_TRUE(scope.Ok());
    ASSERT_TRUE(DDLoadSurfaceTable(table, info, 2, std::vector<int>{0, 1}));
    // Texture mode draws the alias from its base; the other keeps a flipped copy.
    EXPECT_EQ(table[1].HasParts(), !GetParam().bD3D);
    EXPECT_EQ(table[1].lpBase, GetParam().bD3D ? &table[0] : nullptr);

    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('.'));
    DDBlt(back, 0, 0, 8, 2, &table[0], 0, 0, BLT_TRANSPARENT);
    // Cell YKRG / BBWW is drawn reversed as GRKY / WWBB.
    DDBlt(back, 0, 2, 4, 2, &table[1], 4, 0, BLT_TRANSPARENT);  // the second cell
    // Cell RGBW reversed is WBGR, so columns 1–2 give BG; row RRGG gives GR.
    DDBlt(back, 5, 2, 2, 2, &table[1], 1, 0, BLT_TRANSPARENT);  // columns 1 and 2 of the first
    EXPECT_EQ(ScreenRows(8, 4), (Rows{"RGBWYKRG", "RRGGBBWW", "GRKY.BG.", "WWBB.GR."}));
}

TEST_P(BlitGolden, FillsClipToTheSurface) {
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('K'));
    // Clipped to columns 0–1 and rows 0–1.
    DDFillPal(back, -2, -1, 4, 3, PalNumOf('W'));
    // Clipped to the 2 × 2 corner at (638, 478) of the 640 × 480 frame.
    DDFillPal(back, 638, 478, 10, 10, PalNumOf('R'));
    // A zero width draws nothing, so column 3 stays K.
    DDFillPal(back, 3, 0, 0, 2, PalNumOf('R'));
    EXPECT_EQ(ScreenRows(4, 3), (Rows{"WWKK", "WWKK", "KKKK"}));
    std::vector<uint32_t> frame(640 * 480);
    DDConvertBackBuffer(frame.data());
    EXPECT_EQ(LetterOf(frame[479 * 640 + 639]), 'R');
    EXPECT_EQ(LetterOf(frame[477 * 640 + 639]), 'K');
}

INSTANTIATE_TEST_SUITE_P(AllBackEnds, BlitGolden, ::testing::ValuesIn(AllGfxConfigs()), GfxConfigName);

TEST(MirrorAliasRect, MirrorsInsideTheCell) {
    DDSURFACEDATA alias;
    alias.nMirrorWidth = 32;
    alias.nMirrorHeight = 16;
    struct sCase {
        int x, y, w, h;
        sSourceRect expected;
    };
    // With 32 × 16 cells, x 70 lies 6 into the cell at 64, so the mirrored start is 64 + 32 − 6 =
    // 90 with width −10; y 4 gives 16 − 4 = 12 with height −8.
    const sCase cases[] = {
        {64, 0, 32, 16, {96, 16, -32, -16}},   // a whole cell: x + w
        {70, 4, 10, 8, {90, 12, -10, -8}},      // part of a cell: x + w - 2 (x mod w)
        {0, 0, 64, 32, {0, 0, 64, 32}},         // wider than a cell: unmirrored
    };
    for (const sCase& c : cases) {
        const sSourceRect r = MirrorAliasRect(alias, c.x, c.y, c.w, c.h);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.nWidth, c.expected.nWidth);
        EXPECT_EQ(r.nHeight, c.expected.nHeight);
    }
}

}  // namespace
