// Golden pictures of the drawing primitives: scaled, mirrored and clipped
// copies, outlines and panels, numbers and cell texts in every back end;
// colour operations, the screen colour and batch order in texture mode.
#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "GfxFixture.h"
#include "gfx/Blit.h"
#include "gfx/CellText.h"
#include "gfx/ChangeColor.h"
#include "gfx/DrawBatch.h"
#include "gfx/FrameRect.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"

namespace {

using Rows = std::vector<std::string>;

// A surface of letters, transparent where it shows 'M'.
void MakeSprite(DDSURFACEDATA& sd, const Rows& rows) {
    // Width comes from the first row and height from the row count. ASSERT in a void helper
    // returns only from the helper, so the caller carries on.
    ASSERT_TRUE(DDCreateSurface(&sd, int(rows[0].size()), int(rows.size()), 1, DDMEMORYTYPE_SYSTEM,
                                DTMEMORYTYPE_SYSTEM));
    FillFromRows(sd, rows);
}

class DrawGolden : public ::testing::TestWithParam<sGfxConfig> {};

TEST_P(DrawGolden, StretchAndMirror) {
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA sprite;
    MakeSprite(sprite, {"RGB", "WMY"});
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('K'));
    DDBltStretch(back, 0, 0, 6, 4, &sprite, 0, 0, 3, 2, BLT_TRANSPARENT);    // doubled
    // A negative source width starting at x 3 reads the row from the right edge leftwards.
    DDBltStretch(back, 7, 0, 3, 2, &sprite, 3, 0, -3, 2, BLT_TRANSPARENT);   // mirrored
    DDBltStretch(back, 7, 2, 3, 2, &sprite, 0, 2, 3, -2, BLT_TRANSPARENT);   // upside down
    DDBltStretch(back, 11, 0, 1, 1, &sprite, 0, 0, 3, 1, BLT_OPAQUE);        // shrunk: the middle texel
    // Columns 6 and 10 stay K; column 11 holds the shrunk copy's middle texel G in row 0 only.
    EXPECT_EQ(ScreenRows(12, 4), (Rows{
                                     "RRGGBBKBGRKG",
                                     "RRGGBBKYKWKK",
                                     "WWKKYYKWKYKK",
                                     "WWKKYYKRGBKK",
                                 }));
}

// A doubled 2 x 2 sprite pushed past each edge of a 6 x 6 surface shows
// only the part inside; mirrored, the other half of the source.
TEST_P(DrawGolden, StretchClipsAtEveryEdge) {
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA sprite, work;
    MakeSprite(sprite, {"RG", "BY"});
    ASSERT_TRUE(DDCreateSurface(&work, 6, 6, 0, DDMEMORYTYPE_VIDEO, DTMEMORYTYPE_VIDEO_RT));
    struct sCase {
        int x, y, nSrcWidth;
        Rows expected;
    };
    // A negative source width starts at source x 2 and mirrors. At x -2, the left half of the
    // doubled 4 x 4 copy is off the surface, so only the G/Y column shows at x 0 to 1. At x -9 the
    // copy misses entirely.
    const sCase cases[] = {
        {-2, 1, 2, {"......", "GG....", "GG....", "YY....", "YY....", "......"}},
        {4, 1, 2, {"......", "....RR", "....RR", "....BB", "....BB", "......"}},
        {1, -2, 2, {".BBYY.", ".BBYY.", "......", "......", "......", "......"}},
        {1, 4, 2, {"......", "......", "......", "......", ".RRGG.", ".RRGG."}},
        {-2, 1, -2, {"......", "RR....", "RR....", "BB....", "BB....", "......"}},
        {-9, 1, 2, {"......", "......", "......", "......", "......", "......"}},
    };
    DDSURFACEDATA* back = DDBackBufferSurface();
    for (const sCase& c : cases) {
        // Cleared on each pass, so no case sees the last one's pixels.
        DDClearPal(&work, PalNumOf('.'));
        DDBltStretch(&work, c.x, c.y, 4, 4, &sprite, c.nSrcWidth < 0 ? 2 : 0, 0, c.nSrcWidth, 2, BLT_TRANSPARENT);
        // Copied opaquely to the back buffer, because ScreenRows reads the screen.
        DDBlt(back, 0, 0, 6, 6, &work, 0, 0, BLT_OPAQUE);
        EXPECT_EQ(ScreenRows(6, 6), c.expected) << "at " << c.x << "," << c.y << " width " << c.nSrcWidth;
    }
}

// Plain surfaces cut a source rectangle reaching outside its surface; the
// destination keeps the kept fraction, moved as the source was.
TEST_P(DrawGolden, StretchCutsTheSourceToItsSurface) {
    if (GetParam().bD3D) GTEST_SKIP() << "texture mode wraps the texture instead";
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA sprite;
    MakeSprite(sprite, {"RG", "BY"});
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('K'));
    // Source x -1 cuts one source column; at scale 2 the kept R/B column moves two pixels right,
    // to x 2 to 3.
    DDBltStretch(back, 0, 0, 4, 4, &sprite, -1, 0, 2, 2, BLT_TRANSPARENT);
    // Only texel (1,1), Y, is inside the sprite, so one 2 x 2 Y block lands at x 4 to 5.
    DDBltStretch(back, 4, 0, 4, 4, &sprite, 1, 1, 2, 2, BLT_TRANSPARENT);
    EXPECT_EQ(ScreenRows(8, 4), (Rows{"KKRRYYKK", "KKRRYYKK", "KKBBKKKK", "KKBBKKKK"}));
}

TEST_P(DrawGolden, FrameRectAndWindowPanel) {
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA frame;
    MakeSprite(frame, {"YYYYY", "YMYYY"});
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('.'));
    DDFrameRect(back, 0, 0, 5, 4, 1, PalNumOf('R'));
    // A thickness of 2 on a 4 x 4 rectangle leaves no inside, so it comes out solid.
    DDFrameRect(back, 6, 0, 4, 4, 2, PalNumOf('G'));
    // The panel is the frame image's corner copied opaquely, its transparent
    // pixels carried over, with the outline one border outside it.
    DDWindowPanel(back, 1, 6, 3, 2, &frame, 1, PalNumOf('K'));
    EXPECT_EQ(ScreenRows(10, 9), (Rows{
                                     "RRRRR.GGGG",
                                     "R...R.GGGG",
                                     "R...R.GGGG",
                                     "RRRRR.GGGG",
                                     "..........",
                                     "KKKKK.....",
                                     "KYYYK.....",
                                     "KYMYK.....",
                                     "KKKKK.....",
                                 }));
}

TEST_P(DrawGolden, NumbersFromDigitCells) {
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA digits;
    // Digit d is cell d: 0 K, 1 R, ..., 7 R, 8 G, 9 B.
    MakeSprite(digits, {"KRGBWYKRGB"});  // 0..9
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('.'));
    DDDrawNumber(back, 0, 0, 1, 1, &digits, 0, 0, BLT_OPAQUE, 7, 3, false);
    // With the last flag true, the single 7 lands at x 1 instead of x 2.
    DDDrawNumber(back, 0, 1, 1, 1, &digits, 0, 0, BLT_OPAQUE, 7, 3, true);
    // 1234 has more digits than the count of 3, and all four are drawn.
    DDDrawNumber(back, 0, 2, 1, 1, &digits, 0, 0, BLT_OPAQUE, 1234, 3, false);
    // With a count of 0, all ten digits of the largest 32-bit value appear.
    DDDrawNumber(back, 0, 3, 1, 1, &digits, 0, 0, BLT_OPAQUE, 4294967295u, 0, false);
    EXPECT_EQ(ScreenRows(10, 4), (Rows{"..R.......", ".R........", "RGBW......", "WGBWBKRGBY"}));
}

TEST_P(DrawGolden, CellTextLinesAndWrap) {
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA sheet;
    Rows rows(16, std::string(16, 'M'));
    rows[3] = "RGBWYK.MMMMMMMMM";  // "0".."6"
    rows[4][1] = 'W';              // "A"
    rows[0][6] = 'Y';              // "ｦ" (0xA6) sits in row 0
    MakeSprite(sheet, rows);
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('K'));
    // "\n" goes back to x 0 one cell down. 0xA6 is drawn from row 0, column 6 of the sheet.
    DDDrawCellText(back, 0, 0, 1, 1, &sheet, "01\n2A\xA6");
    // '3' and '4' fill x 638 and 639; '2' goes one row down at the starting x 638.
    DDDrawCellTextF(back, 638, 0, 1, 1, &sheet, "%d", 342);  // reaches the right edge: wraps
    const Rows screen = ScreenRows(640, 2);
    EXPECT_EQ(screen[0].substr(0, 4), "RGKK");
    EXPECT_EQ(screen[1].substr(0, 4), "BWYK");
    EXPECT_EQ(screen[0].substr(636), "KKWY");
    EXPECT_EQ(screen[1].substr(636), "KKBK");
}

INSTANTIATE_TEST_SUITE_P(AllBackEnds, DrawGolden, ::testing::ValuesIn(AllGfxConfigs()), GfxConfigName);

TEST(CellTextCell, KanaRowsFoldIntoTheSheet) {
    struct sCase {
        uint8_t byte;
        int column, row;
    };
    // ASCII bytes take the high nibble as row and the low nibble as column ('A' 0x41 gives 1, 4).
    // Bytes from 0xA5 on land in the rows listed here.
    const sCase cases[] = {{'A', 1, 4}, {' ', 0, 2}, {0xA5, 5, 10}, {0xA6, 6, 0}, {0xBF, 15, 1},
                           {0xC0, 0, 8}, {0xDD, 13, 9}, {0xDE, 14, 13}};
    for (const sCase& c : cases) {
        const sCell cell = CellTextCell(c.byte);
        EXPECT_EQ(cell.nColumn, c.column) << int(c.byte);
        EXPECT_EQ(cell.nRow, c.row) << int(c.byte);
    }
}

// Only the texture (bD3D) back ends, for the tests that use texture-only state.
std::vector<sGfxConfig> TextureConfigs() {
    std::vector<sGfxConfig> configs;
    for (const sGfxConfig& c : AllGfxConfigs())
        if (c.bD3D) configs.push_back(c);
    return configs;
}

class TextureDrawGolden : public ::testing::TestWithParam<sGfxConfig> {};

TEST_P(TextureDrawGolden, ColourOperationsTintTheCopy) {
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA white, red;
    MakeSprite(white, {"W"});
    MakeSprite(red, {"R"});
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('.'));
    // Expected: red modulating white gives R, green added to red gives Y, blue subtracted from
    // white gives Y.
    DDBltColor(back, 0, 0, 1, 1, &white, 0, 0, BLT_TRANSPARENT, 0xFFFF0000u, TOP_MODULATE);
    DDBltColor(back, 1, 0, 1, 1, &red, 0, 0, BLT_TRANSPARENT, 0xFF00FF00u, TOP_ADD);
    DDBltColor(back, 2, 0, 1, 1, &white, 0, 0, BLT_TRANSPARENT, 0xFF0000FFu, TOP_SUBTRACT);
    DTCon()->dwTextureFactor = 0x00FFFFFFu;  // the constant's alpha 0: all vertex colour
    DDBltColor(back, 3, 0, 1, 1, &white, 0, 0, BLT_TRANSPARENT, 0xFF00FF00u, TOP_BLENDFACTORALPHA);
    DTCon()->dwTextureFactor = 0xFFFFFFFFu;  // alpha 255: all texture
    DDBltColor(back, 4, 0, 1, 1, &white, 0, 0, BLT_TRANSPARENT, 0xFF00FF00u, TOP_BLENDFACTORALPHA);
    DTCon()->nAlphaOp = TOP_MODULATE;  // the vertex alpha scales the opacity: 0 draws nothing
    DDBltColor(back, 5, 0, 1, 1, &white, 0, 0, BLT_TRANSPARENT, 0x00FF0000u, TOP_MODULATE);
    DDBlt(back, 6, 0, 1, 1, &white, 0, 0, BLT_TRANSPARENT);  // the state was reset after each
    EXPECT_EQ(ScreenRows(7, 1), (Rows{"RYYGW.W"}));
}

TEST_P(TextureDrawGolden, ChangeColorCoversByOpacity) {
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('.'));
    // Alpha 0 covers fully and alpha 255 leaves the target, so the red shows only in the first two
    // pixels.
    DDChangeColor(back, 0, 0, 2, 1, 0, 255, 0, 0);
    DDChangeColor(back, 2, 0, 2, 1, 255, 255, 0, 0);
    EXPECT_EQ(ScreenRows(5, 1), (Rows{"RR..."}));
}

TEST_P(TextureDrawGolden, SortedBatchDrawsLayersLast) {
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA mark, block, other;
    MakeSprite(mark, {"RM"});
    MakeSprite(block, {"GG"});
    MakeSprite(other, {"BB"});
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('K'));

    // Sorted: copies from the surface given to AddLayer are drawn after the rest. At x 0 the G
    // block goes first and R covers its left pixel; at x 2 the B block goes first and the
    // stretched R covers one pixel.
    BeginBatch(true);
    AddLayer(&mark);
    DDBlt(back, 0, 0, 2, 1, &mark, 0, 0, BLT_TRANSPARENT);
    DDBlt(back, 0, 0, 2, 1, &block, 0, 0, BLT_TRANSPARENT);
    DDBltStretch(back, 2, 0, 2, 1, &mark, 0, 0, 2, 1, BLT_TRANSPARENT);
    DDBlt(back, 2, 0, 2, 1, &other, 0, 0, BLT_TRANSPARENT);
    EXPECT_EQ(ScreenRows(4, 1), (Rows{"KKKK"}));  // nothing before the batch ends
    EndBatch();
    EXPECT_EQ(ScreenRows(4, 1), (Rows{"RGRB"}));

    // Unsorted: request order.
    BeginBatch(false);
    AddLayer(&mark);
    DDBlt(back, 0, 0, 2, 1, &mark, 0, 0, BLT_TRANSPARENT);
    DDBlt(back, 0, 0, 2, 1, &block, 0, 0, BLT_TRANSPARENT);
    EndBatch();
    EXPECT_EQ(ScreenRows(2, 1), (Rows{"GG"}));
}

INSTANTIATE_TEST_SUITE_P(TextureMode, TextureDrawGolden, ::testing::ValuesIn(TextureConfigs()), GfxConfigName);

TEST(ChangeColor, PlainSurfacesReportItUnsupported) {
    cTempFolder folder;
    cGfxLog log;
    // On a plain 32-bit back end DDChangeColor draws nothing and only logs the message compared
    // exactly below.
    cGfxScope scope({"DirectDraw32", false, 32, false});
    ASSERT_TRUE(scope.Ok());
    DDChangeColor(DDBackBufferSurface(), 0, 0, 2, 2, 0, 255, 0, 0);
    EXPECT_TRUE(log.Has("DDrawでは DDChangeColor(DDSURFACEDATA *lpDstSD,int x,int y,int nWidth,int nHeight,"
                        "int nAlpha,BYTE bRed,BYTE bGreen,BYTE bBlue) は未対応"));
}

}  // namespace
