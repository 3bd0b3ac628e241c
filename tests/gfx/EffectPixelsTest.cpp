// The effects' pixel routines: circle bands, lens offsets, rotation in both
// paths, mosaic, blur and colour change in their forms, and clipping at
// every edge of both surfaces in every back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GfxFixture.h"
#include "gfx/Blit.h"
#include "gfx/BltAlpha.h"
#include "gfx/BltBlur.h"
#include "gfx/BltCircle.h"
#include "gfx/BltLens.h"
#include "gfx/BltMix.h"
#include "gfx/BltMosaic.h"
#include "gfx/BltRotate.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SurfaceLock.h"

namespace {

using Rows = std::vector<std::string>;

class EffectPixels : public ::testing::TestWithParam<sGfxConfig> {};

// A surface of letters; in texture mode kept in video memory (a source the
// quads draw from) or in system memory (read pixel by pixel).
void MakeLetters(DDSURFACEDATA& sd, const Rows& rows, bool bSystem = true) {
    ASSERT_TRUE(DDCreateSurface(&sd, int(rows[0].size()), int(rows.size()), 1,
                                bSystem ? DDMEMORYTYPE_SYSTEM : DDMEMORYTYPE_VIDEO,
                                bSystem ? DTMEMORYTYPE_SYSTEM : DTMEMORYTYPE_VIDEO_RT));
    FillFromRows(sd, rows);
}

uint32_t ScreenRgb(int x, int y) {
    std::vector<uint32_t> frame(640 * 480);
    DDConvertBackBuffer(frame.data());
    return frame[size_t(y) * 640 + size_t(x)] & 0xFFFFFFu;
}

// Channels within tol of each other (16-bit surfaces keep 5 or 6 bits).
void ExpectRgbNear(uint32_t actual, uint32_t expected, int tol, const std::string& what) {
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(int((actual >> shift) & 0xFF), int((expected >> shift) & 0xFF), tol)
            << what << std::hex << " got " << actual << " expected " << expected;
}

int ToleranceOf(const sGfxConfig& config) { return config.nBpp == 16 ? 8 : 0; }

// --- Circle -----------------------------------------------------------------

TEST_P(EffectPixels, CircleBandsFollowTheStepAndTheReach) {
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    // Left half red, right half green: the copy keeps the split at the centre.
    DDSURFACEDATA src;
    MakeLetters(src, Rows(48, std::string(32, 'R') + std::string(32, 'G')));
    DDSURFACEDATA* back = DDBackBufferSurface();
    struct sBand {
        int first, last, half;  // rows around the centre, half-width
    };
    struct sCase {
        int r, step, rx, ry;
        std::vector<sBand> bands;
    };
    const sCase cases[] = {
        // Bands 2..9 (width at row 6) and -6..1 (at row -2); rows -10..-7 uncovered.
        {10, 8, 64, 48, {{2, 9, 8}, {-6, 1, 9}}},
        // One row each, cut to rows -2..1 and to the source columns scx - 2 .. scx + 1.
        {4, 1, 2, 2, {{-2, 1, 2}}},
        // The first band (top 1) moved up to end at ry (rows -1..1), the next
        // (top -4) down to start at -ry (rows -2..0).
        {4, 3, 2, 2, {{-2, 1, 2}}},
        {0, 8, 64, 48, {}},
        {10, 0, 64, 48, {}},
    };
    const int cx = 20, cy = 24;
    for (const sCase& c : cases) {
        DDClearPal(back, PalNumOf('.'));
        DDBltCircle(back, cx, cy, c.rx, c.ry, c.r, c.step, &src, 32, 24, false);
        Rows expected(48, std::string(48, '.'));
        for (const sBand& band : c.bands)
            for (int j = band.first; j <= band.last; ++j)
                for (int i = -band.half; i < band.half; ++i) expected[size_t(cy + j)][size_t(cx + i)] = i < 0 ? 'R' : 'G';
        EXPECT_EQ(ScreenRows(48, 48), expected) << "r " << c.r << " step " << c.step;
    }
}

// --- Lens -------------------------------------------------------------------

TEST(EffectLens, OffsetsShrinkTowardsTheCentre) {
    cGfxScope scope({"DirectDraw32", false, 32, false});
    ASSERT_TRUE(scope.Ok());
    // Along a row and along a column through the centre, a line of pixels
    // whose values are their position + 1.
    for (const bool bColumn : {false, true}) {
        const int w = bColumn ? 1 : 256, h = bColumn ? 256 : 1;
        DDSURFACEDATA src, dst;
        ASSERT_TRUE(DDCreateSurface(&src, w, h, 0, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
        ASSERT_TRUE(DDCreateSurface(&dst, w, h, 0, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
        DDLOCKEDRECT lock;
        ASSERT_TRUE(DDLockSurface(&src, lock));
        for (int n = 0; n < 256; ++n) static_cast<uint32_t*>(lock.lpBits)[n * (bColumn ? lock.nPitch : 1)] = uint32_t(n + 1);
        ASSERT_TRUE(DDLockSurface(&dst, lock));
        uint32_t* bits = static_cast<uint32_t*>(lock.lpBits);
        auto out = [&](int n) -> uint32_t& { return bits[n * (bColumn ? lock.nPitch : 1)]; };
        for (int n = 0; n < 256; ++n) out(n) = 0;
        const int c = 120, cx = bColumn ? 0 : c, cy = bColumn ? c : 0;
        // Radius 100, distance 100 (G 141): offset 100 is on the rim, where D is not 0.
        DDBltLens(&dst, cx, cy, 100, 100, &src, cx, cy, false);
        const int offsets[][2] = {{0, 0}, {10, 7}, {50, 38}, {99, 99}, {100, 101}, {-10, -6}, {-50, -37}};
        for (const auto& o : offsets)
            EXPECT_EQ(out(c + o[0]), uint32_t(c + o[1] + 1)) << (bColumn ? "column" : "row") << " offset " << o[0];
        EXPECT_EQ(out(c + 101), 0u);  // outside the radius
        EXPECT_EQ(out(c - 101), 0u);
    }
}

TEST_P(EffectPixels, LensOfDistanceZeroFillsWithTheCentre) {
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    Rows pattern(9, std::string(9, 'G'));
    pattern[4][4] = 'R';
    DDSURFACEDATA src;
    MakeLetters(src, pattern);
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('.'));
    DDBltLens(back, 4, 4, 3, 0, &src, 4, 4, false);
    // Only the rim points, where D is 0, keep their own offset.
    EXPECT_EQ(ScreenRows(9, 9), (Rows{".........", "....G....", "..RRRRR..", "..RRRRR..", ".GRRRRRG.",
                                      "..RRRRR..", "..RRRRR..", "....G....", "........."}));
    DDClearPal(back, PalNumOf('.'));
    DDBltLens(back, 4, 4, 0, 0, &src, 4, 4, false);   // w >= G
    DDBltLens(back, 4, 4, -1, 5, &src, 4, 4, false);  // negative radius
    DDBltLens(back, 4, 4, 3, -1, &src, 4, 4, false);  // negative distance
    EXPECT_EQ(ScreenRows(9, 9), Rows(9, "........."));
}

TEST(EffectLens, TextureModeAt32BitsNeverWritesTransparentTexels) {
    cGfxScope scope({"Direct3D32", true, 32, true});
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA src;
    MakeLetters(src, {"GGG", "GMG", "GGG"});
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('.'));
    DDBltLens(back, 1, 1, 1, 0, &src, 1, 1, false);  // every offset 0 but the rim
    EXPECT_EQ(ScreenRows(3, 3), (Rows{".G.", "G.G", ".G."}));
}

// --- Rotation ---------------------------------------------------------------

TEST_P(EffectPixels, RotationByNinetyDegreesTurnsClockwise) {
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA* back = DDBackBufferSurface();
    // Texture mode has both paths: the quad from a video-memory source, the
    // pixels from a system-memory one. The quad turns about the corner
    // between the middle pixels, the pixels about the middle pixel: the
    // same picture one column apart.
    for (const bool bSystem : {true, false}) {
        const bool quad = GetParam().bD3D && !bSystem;
        DDSURFACEDATA src;
        MakeLetters(src, {"RGBW", "YKRM"}, bSystem);
        DDClearPal(back, PalNumOf('.'));
        DDBltRotate(back, 6, 4, 4, 2, 2, 1, 90, &src, 0, 0, true);
        // The bottom row becomes the left column read downwards; the
        // transparent pixel is left out.
        const Rows picture{"YR", "KG", "RB", ".W"};
        Rows expected(7, std::string(9, '.'));
        for (int j = 0; j < 4; ++j) expected[size_t(2 + j)].replace(quad ? 5 : 6, 2, picture[size_t(j)]);
        EXPECT_EQ(ScreenRows(9, 7), expected) << (quad ? "quad" : "pixels");
    }
}

TEST(EffectRotate, QuadUsesTheDrawingStateOverrides) {
    cGfxScope scope({"Direct3D32", true, 32, true});
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA src;
    MakeLetters(src, {"RGBW"}, false);
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('.'));
    DTCon()->dwVertexColor = 0xFF00FF00u;  // keeps the green channel only
    DTCon()->nColorOp = TOP_MODULATE;
    DDBltRotate(back, 2, 0, 4, 1, 2, 0, 0, &src, 0, 0, false);
    DDResetDrawState();
    EXPECT_EQ(ScreenRows(4, 1), (Rows{"KGKG"}));
}

// --- Mosaic -----------------------------------------------------------------

TEST_P(EffectPixels, MosaicTakesTheTopLeftPixelOrTheAverage) {
    const sGfxConfig& config = GetParam();
    cGfxScope scope(config);
    ASSERT_TRUE(scope.Ok());
    const bool average = config.bD3D ? config.nBpp == 32 : config.nBpp > 8;
    DDSURFACEDATA src;
    MakeLetters(src, {"RGGWMR", "GGWWRR", "BBYMKK", "BBMMKK", "WWWWWW"});
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('.'));
    // 2 x 2 blocks; the last row is a block cut at the area's edge.
    DDBltMosaic(back, 0, 0, 6, 5, 2, &src, 0, 0, true);
    const Rows rows = ScreenRows(6, 5);
    // Blocks without a transparent top-left pixel: the same in both forms
    // where the block has one colour (the transparent pixels do not count).
    EXPECT_EQ(rows[2].substr(0, 4), "BBYY");
    EXPECT_EQ(rows[3].substr(0, 4), "BBYY");
    EXPECT_EQ(rows[2].substr(4), "KK");
    EXPECT_EQ(rows[4], "WWWWWW");
    // Cut at the left edge, the blocks still start at the area's corner.
    DDBltMosaic(back, -1, 6, 6, 2, 2, &src, 0, 0, true);
    if (average) {
        ExpectRgbNear(ScreenRgb(0, 6), 0x3FBF00u, ToleranceOf(config), "the first block's right column");
        ExpectRgbNear(ScreenRgb(1, 1), 0x3FBF00u, ToleranceOf(config), "red and three greens");
        ExpectRgbNear(ScreenRgb(2, 0), 0xBFFFBFu, ToleranceOf(config), "green and three whites");
        EXPECT_EQ(rows[0].substr(4), "RR");  // the transparent pixel does not count
    } else {
        EXPECT_EQ(rows[0], "RRGG..");  // a transparent top-left pixel leaves the block alone
        EXPECT_EQ(rows[1], "RRGG..");
        EXPECT_EQ(ScreenRows(6, 8)[7], "RGG...");
    }
}

// --- Blur -------------------------------------------------------------------

TEST_P(EffectPixels, BlurAveragesTheWindowAboveAndLeft) {
    const sGfxConfig& config = GetParam();
    cGfxScope scope(config);
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA* back = DDBackBufferSurface();
    struct sCase {
        Rows pattern;
        int rx, ry;
        bool bTransparent;
        std::vector<std::vector<uint32_t>> expected;
    };
    const uint32_t kCyan = 0x00FFFFu;
    const std::vector<sCase> cases = {
        // Columns i - 1 .. i and rows j - 1 .. j, cut to the area.
        {{"RGB", "WWW"}, 1, 1, false,
         {{0xFF0000, 0x7F7F00, 0x007F7F}, {0xFF7F7F, 0xBFBF7F, 0x7FBFBF}}},
        // The transparent pixel is neither written nor counted.
        {{"RMB"}, 1, 1, true, {{0xFF0000, kCyan, 0x0000FF}}},
        // Radius 0 copies.
        {{"RGB"}, 0, 0, false, {{0xFF0000, 0x00FF00, 0x0000FF}}},
    };
    for (const sCase& c : cases) {
        DDSURFACEDATA src;
        MakeLetters(src, c.pattern);
        DDClearPal(back, PalNumOf('.'));
        DDBltBlur(back, 0, 0, 3, int(c.pattern.size()), c.rx, c.ry, &src, 0, 0, c.bTransparent);
        for (size_t j = 0; j < c.expected.size(); ++j)
            for (size_t i = 0; i < 3; ++i) {
                // Depth 8 has no channels to average: the pixels are copied.
                const uint32_t expected =
                    config.nBpp == 8 && c.pattern[j][i] != 'M' ? ArgbOf(c.pattern[j][i]) & 0xFFFFFFu : c.expected[j][i];
                ExpectRgbNear(ScreenRgb(int(i), int(j)), expected, ToleranceOf(config),
                              c.pattern[0] + " at " + std::to_string(i) + "," + std::to_string(j));
            }
    }
}

// --- Colour change ----------------------------------------------------------

TEST(EffectMix, EachFormMixesByItsRule) {
    struct sCase {
        const char* szForm;
        sGfxConfig config;
        bool bSystemSource;
        int nStrength;
        uint32_t expected;
        int tol;
    };
    // Red mixed with blue (palette number 4).
    const sCase cases[] = {
        // Texture quad: texture x k + colour x (1 - k), k = 128/255; other strengths: the colour.
        {"quad 1", {"Direct3D32", true, 32, true}, false, 1, 0x80007F, 1},
        {"quad 5", {"Direct3D32", true, 32, true}, false, 5, 0x0000FF, 0},
        // Texture pixels: the average, then trunc(s x k + c x (1 - k)) with k = 64/255.
        {"pixels 1", {"Direct3D32", true, 32, true}, true, 1, 0x7F007F, 0},
        {"pixels 2", {"Direct3D32", true, 32, true}, true, 2, 0x4000BF, 0},
        // Plain surfaces: (channel + colour) div 2, strength times.
        {"plain 2", {"DirectDraw32", false, 32, false}, true, 2, 0x3F00BF, 0},
        {"plain 0", {"DirectDraw32", false, 32, false}, true, 0, 0xFF0000, 0},
        {"plain16 1", {"DirectDraw16", false, 16, false}, true, 1, 0x7F007F, 8},
    };
    for (const sCase& c : cases) {
        cGfxScope scope(c.config);
        ASSERT_TRUE(scope.Ok());
        DDSURFACEDATA src;
        MakeLetters(src, {"RM"}, c.bSystemSource);
        DDSURFACEDATA* back = DDBackBufferSurface();
        DDClearPal(back, PalNumOf('.'));
        DDBltMix(back, 0, 0, 2, 1, &src, 0, 0, true, int(PalNumOf('B')), c.nStrength);
        ExpectRgbNear(ScreenRgb(0, 0), c.expected, c.tol, c.szForm);
        EXPECT_EQ(ScreenRgb(1, 0), 0x00FFFFu) << c.szForm << ": the transparent pixel is left out";
    }
}

TEST(EffectMix, DepthEightMixesThroughTheTableStrengthTimes) {
    cGfxScope scope({"DirectDraw8", false, 8, false});
    ASSERT_TRUE(scope.Ok());
    const uint32_t blue = PalNumOf('B');
    std::vector<uint8_t> table(65536, uint8_t(PalNumOf('W')));
    table[PalNumOf('R') * 256 + blue] = uint8_t(PalNumOf('Y'));
    table[PalNumOf('Y') * 256 + blue] = uint8_t(PalNumOf('K'));
    DDSURFACEDATA src;
    MakeLetters(src, {"RM"});
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('.'));
    DDBltMix(back, 0, 0, 2, 1, &src, 0, 0, true, int(blue), 1);  // without a colour set: as it is
    DDSetMixingTable(table);
    DDBltMix(back, 2, 0, 2, 1, &src, 0, 0, true, int(blue), 1);
    DDBltMix(back, 4, 0, 2, 1, &src, 0, 0, true, int(blue), 2);
    DDBltMix(back, 6, 0, 2, 1, &src, 0, 0, false, int(blue), 1);  // index 0 mixed when not transparent
    DDSetMixingTable({});
    EXPECT_EQ(ScreenRows(8, 1), (Rows{"R.Y.K.YW"}));
}

// --- Clipping and locks -----------------------------------------------------

// Each routine at every edge of both surfaces. The mosaic of size 0 (taken
// as 1), the blur of radius 0 and the rotation by 0 degrees are copies and
// must match a copy clipped to both surfaces; the others must stay inside
// (AddressSanitizer watches every access).
TEST_P(EffectPixels, EveryRoutineClipsToBothSurfaces) {
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    const Rows pattern{"RGBWYK", "GMBWYR", "BWYKRG", "WYKRGB", "YKRGBM"};
    const int w = 6, h = 5, dstW = 8, dstH = 6;
    struct sPlace {
        int x, y, sx, sy;
    };
    const sPlace places[] = {
        {-2, -1, 0, 0}, {5, 3, 0, 0},  {1, 1, -2, -1}, {1, 1, 3, 2},
        {-3, 4, 2, -2}, {9, 0, 0, 0},  {0, -6, 0, 0},  {0, 0, 7, 0},
    };
    enum { kMosaic, kBlur, kRotate, kCount };
    for (const bool bSystem : {true, false}) {
        DDSURFACEDATA src, dst;
        MakeLetters(src, pattern, bSystem);
        ASSERT_TRUE(DDCreateSurface(&dst, dstW, dstH, 0, DDMEMORYTYPE_VIDEO, DTMEMORYTYPE_VIDEO_RT));
        for (const sPlace& p : places) {
            Rows expected(size_t(dstH), std::string(size_t(dstW), '.'));
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) {
                    const int dx = p.x + i, dy = p.y + j, sx = p.sx + i, sy = p.sy + j;
                    if (dx < 0 || dy < 0 || dx >= dstW || dy >= dstH || sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    if (pattern[size_t(sy)][size_t(sx)] != 'M') expected[size_t(dy)][size_t(dx)] = pattern[size_t(sy)][size_t(sx)];
                }
            for (int routine = 0; routine < kCount; ++routine) {
                DDClearPal(&dst, PalNumOf('.'));
                switch (routine) {
                case kMosaic: DDBltMosaic(&dst, p.x, p.y, w, h, 0, &src, p.sx, p.sy, true); break;
                case kBlur: DDBltBlur(&dst, p.x, p.y, w, h, 0, 0, &src, p.sx, p.sy, true); break;
                default: DDBltRotate(&dst, p.x + w / 2, p.y + h / 2, w, h, w / 2, h / 2, 0, &src, p.sx, p.sy, true); break;
                }
                DDSURFACEDATA* back = DDBackBufferSurface();
                DDBlt(back, 0, 0, dstW, dstH, &dst, 0, 0, BLT_OPAQUE);
                EXPECT_EQ(ScreenRows(dstW, dstH), expected)
                    << "routine " << routine << " at " << p.x << "," << p.y << " from " << p.sx << "," << p.sy;
            }
            // The others near the same edges.
            DDBltCircle(&dst, p.x, p.y, 100, 100, 5, 2, &src, p.sx, p.sy, true);
            DDBltCircle(&dst, p.x, p.y, 100, 100, 5, 1, &src, p.sx, p.sy, false);
            DDBltLens(&dst, p.x, p.y, 6, 3, &src, p.sx, p.sy, true);
            DDBltMix(&dst, p.x, p.y, w, h, &src, p.sx, p.sy, true, int(PalNumOf('B')), 1);
            DDBltBlur(&dst, p.x, p.y, w, h, 2, 3, &src, p.sx, p.sy, true);
            DDBltMosaic(&dst, p.x, p.y, w, h, 4, &src, p.sx, p.sy, false);
            DDBltRotate(&dst, p.x, p.y, w, h, w / 2, h / 2, 45, &src, p.sx, p.sy, false);
        }
    }
}

TEST_P(EffectPixels, AFailedLockIsReportedAndDrawsNothing) {
    cGfxLog log;
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA none;  // never created: no pixels to lock
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('.'));
    DDBltCircle(back, 4, 4, 8, 8, 4, 1, &none, 4, 4, false);
    DDBltLens(back, 4, 4, 4, 2, &none, 4, 4, false);
    DDBltRotate(back, 4, 4, 8, 8, 4, 4, 30, &none, 0, 0, false);
    DDBltMosaic(back, 0, 0, 8, 8, 2, &none, 0, 0, false);
    DDBltBlur(back, 0, 0, 8, 8, 1, 1, &none, 0, 0, false);
    DDBltMix(back, 0, 0, 8, 8, &none, 0, 0, false, 4, 1);
    EXPECT_EQ(ScreenRows(8, 8), Rows(8, "........"));
    EXPECT_TRUE(log.Has(GetParam().bD3D ? "FAILED( lpSD->lpDT->lpSurface->LockRect(&(lock), NULL, 0) )"
                                        : "Lock 失敗！"));
}

INSTANTIATE_TEST_SUITE_P(AllBackEnds, EffectPixels, ::testing::ValuesIn(AllGfxConfigs()), GfxConfigName);

}  // namespace
