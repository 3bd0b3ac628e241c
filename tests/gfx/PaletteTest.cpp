/*
 * Checks how palette numbers and palettes reach the screen on each back end: the fill value a
 * number gives, the 8-bit screen palette applied to presented frames, palettes loaded from a 16 x
 * 24 BMP whose entries sit row by row from row 8, and the palette numbers kept per pixel of a
 * surface loaded from a file. Each check opens its device through cGfxScope, and cGfxLog collects
 * the report so logged errors can be looked up.
 */
#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "GfxFixture.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SurfaceLock.h"

namespace {

// Windowed texture mode at 16 bits gives the A1R5G5B5 screen; the plain-surface configurations are
// full screen.
const sGfxConfig kD3D32{"Direct3D32", true, 32, true};
const sGfxConfig kD3D16{"Direct3D16Window", true, 16, true};
const sGfxConfig kDD8{"DirectDraw8", false, 8, false};
const sGfxConfig kDD16{"DirectDraw16", false, 16, false};
const sGfxConfig kDD32{"DirectDraw32", false, 32, false};

TEST(PalNumToRGB, GivesTheFillColourOfEachBackEnd) {
    cTempFolder folder;
    cGfxLog log;
    struct sCase {
        sGfxConfig config;
        uint32_t zero, red;
    };
    // Red is palette number 2 in "M.RGBWYK", so the 8-bit case expects 2; at 16 bits magenta packs
    // as 31 << 11 | 31 = 0xF81F and red as 0xF800, and the 32-bit plain values carry no alpha
    // byte.
    const sCase cases[] = {
        {kD3D32, 0u, 0xFFFF0000u},        // number 0 is the transparent value
        {kD3D16, 0u, 0xFFFF0000u},        // an ARGB value at both depths
        {kDD8, 0u, 2u},                   // the index itself
        {kDD16, 0xF81Fu, 0xF800u},        // the entry's channel values packed
        {kDD32, 0xFF00FFu, 0xFF0000u},
    };
    for (const sCase& c : cases) {
        cGfxScope scope(c.config);
        ASSERT_TRUE(scope.Ok());
        EXPECT_EQ(PalNumToRGB(0), c.zero) << c.config.szName;
        EXPECT_EQ(PalNumToRGB(PalNumOf('R')), c.red) << c.config.szName;
        // Number 256 is past the last entry: it gives the same value as number 0 and logs the
        // error checked after the loop.
        EXPECT_EQ(PalNumToRGB(256), c.zero) << c.config.szName;
    }
    EXPECT_TRUE(log.Has("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = 256"));
    // The loop's devices are closed; a fresh texture-mode device shows DDPalToRGB16 giving 0 there
    // and logging that it is not supported.
    cGfxScope scope(kD3D32);
    EXPECT_EQ(DDPalToRGB16(PALETTEENTRY{31, 63, 31, 0}), 0u);
    EXPECT_TRUE(log.Has("DDPalToRGB16はDirect3Dでは未対応"));
}

TEST(ScreenPalette, EightBitFramesShowTheCurrentEntries) {
    cGfxScope scope(kDD8);
    ASSERT_TRUE(scope.Ok());
    DDClearPal(DDBackBufferSurface(), PalNumOf('R'));
    EXPECT_EQ(ScreenRows(2, 1), (std::vector<std::string>{"RR"}));
    const PALETTEENTRY blue{0, 0, 255, 0};
    // Only entry 2 is replaced, yet the same back-buffer indices now read as blue, so ScreenRows
    // goes through the screen palette as it stands when read.
    DDSetScreenPalette(std::span(&blue, 1), int(PalNumOf('R')));  // no redraw needed
    EXPECT_EQ(ScreenRows(2, 1), (std::vector<std::string>{"BB"}));
}

// 16 x 24, entry 16 * row + column at (column, 8 + row), the rest colour 0.
cBmpImage PaletteImage(uint32_t (*colour)(int entry)) {
    cBmpImage image;
    image.nWidth = 16;
    image.nHeight = 24;
    image.nBitCount = 8;
    for (int i = 0; i < 256; ++i) image.colorTable.push_back(colour(i));
    image.indices.assign(16 * 24, 0);
    // Entry i lands at row 8 + i / 16, column i % 16: entry 37 goes to index (8 + 2) * 16 + 5 =
    // 165, while rows 0..7 keep index 0.
    for (int i = 0; i < 256; ++i) image.indices[size_t((8 + i / 16) * 16 + i % 16)] = uint8_t(i);
    // The pixels repeat each index's colour, so an 8-bit and a 24-bit write of this image show the
    // same picture.
    for (uint8_t index : image.indices) image.pixels.push_back(image.colorTable[index]);
    return image;
}

// Entry i gets red i, green 255 - i and blue i / 2, opaque; entry 9 is (9, 246, 4).
uint32_t Ramp(int i) { return 0xFF000000u | uint32_t(i) << 16 | uint32_t(255 - i) << 8 | uint32_t(i / 2); }

TEST(DDLoadPaletteFromFile, EightBitScreensTakeTheColourTableWithSystemFlags) {
    cTempFolder folder;
    WriteBmp("bmp/plt/Palette.bmp", PaletteImage(Ramp), 8);
    cGfxScope scope(kDD8);
    ASSERT_TRUE(scope.Ok());
    cPaletteEntries palette{};
    // Written with slashes, loaded by the backslash path; on an 8-bit screen the colours come from
    // the colour table, flags of 2 are expected on entries 9 and 246 and 1 on entry 10, and the
    // load also sets the screen palette.
    ASSERT_TRUE(DDLoadPaletteFromFile(palette, "bmp\\plt\\Palette.bmp"));
    EXPECT_EQ(palette[9], (PALETTEENTRY{9, 246, 4, 2}));
    EXPECT_EQ(palette[10], (PALETTEENTRY{10, 245, 5, 1}));
    EXPECT_EQ(palette[246], (PALETTEENTRY{246, 9, 123, 2}));
    EXPECT_EQ(DDScreenPalette(), palette);
    // An 8-bit screen cannot take its entries from a 24-bit image.
    WriteBmp("bmp/plt/Deep.bmp", PaletteImage(Ramp), 24);
    EXPECT_FALSE(DDLoadPaletteFromFile(palette, "bmp\\plt\\Deep.bmp"));
}

// Loads a palette image over entries that start as `start`, on a device of that configuration.
cPaletteEntries LoadedPalette(const sGfxConfig& config, const char* file, cPaletteEntries start = {}) {
    // The device lives only for this call; start is a copy the load writes over, so entries it
    // skips come back unchanged.
    cGfxScope scope(config);
    EXPECT_TRUE(DDLoadPaletteFromFile(start, file)) << config.szName;
    return start;
}

TEST(DDLoadPaletteFromFile, DeepScreensReadTheEntriesFromThePixels) {
    cTempFolder folder;
    cGfxLog log;
    cBmpImage image = PaletteImage(Ramp);
    image.pixels[size_t(8 * 16 + 5)] = 0xFFFF00FF;  // entry 5 in the transparent colour
    WriteBmp("bmp/plt/Palette.bmp", image, 24);
    cPaletteEntries start{};
    start[5] = {1, 2, 3, 4};
    const cPaletteEntries textures = LoadedPalette(kD3D32, "bmp\\plt\\Palette.bmp", start);
    // Texture mode reads entry 4 from pixel (4, 8), Ramp(4) = (4, 251, 2), with flags 255.
    EXPECT_EQ(textures[4], (PALETTEENTRY{4, 251, 2, 255}));
    EXPECT_EQ(textures[5], (PALETTEENTRY{1, 2, 3, 4}));  // a transparent texel leaves its entry alone
    const cPaletteEntries plain16 = LoadedPalette(kDD16, "bmp\\plt\\Palette.bmp");
    // Channel values as they stand in the pixel: 128 -> 15 of 31, 127 -> 31 of 63, 64 -> 7 of 31.
    EXPECT_EQ(plain16[128], (PALETTEENTRY{15, 31, 7, 0}));
    // On a plain 16-bit device the magenta texel is read as an ordinary colour: 31, 0, 31 of 31,
    // 63, 31.
    EXPECT_EQ(plain16[5], (PALETTEENTRY{31, 0, 31, 0}));

    // A palette image too small for all entries keeps the others.
    cBmpImage small = PaletteImage(Ramp);
    // Ten rows hold only rows 8 and 9 of entries, so just entries 0..31 are read: entry 31 is
    // Ramp(31) = (31, 224, 15), with flags 0.
    small.nHeight = 10;
    small.indices.resize(16 * 10);
    small.pixels.resize(16 * 10);
    WriteBmp("bmp/plt/Small.bmp", small, 24);
    start[200] = {7, 7, 7, 7};
    const cPaletteEntries partial = LoadedPalette(kDD32, "bmp\\plt\\Small.bmp", start);
    EXPECT_EQ(partial[31], (PALETTEENTRY{31, 224, 15, 0}));
    EXPECT_EQ(partial[200], (PALETTEENTRY{7, 7, 7, 7}));
    EXPECT_TRUE(log.Has("is smaller than 16 x 24"));
}

TEST(PalIndexMap, KeepsEachPixelsPaletteNumber) {
    cTempFolder folder;
    cBmpImage image = LetterImage({"RGMB"});
    image.pixels[3] = 0xFF123456;  // in no entry
    WriteBmp("bmp/Ex.bmp", image, 24);
    for (const sGfxConfig& config : {kD3D32, kD3D16, kDD16, kDD32}) {
        cGfxScope scope(config);
        DDSURFACEDATA sd;
        ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\Ex.bmp", 1, config.nBpp, 0, DTMEMORYTYPE_SYSTEM, nullptr, 1),
                  SURFACE_OK);
        // One palette number per pixel: R = 2, G = 3, and 0 both for the magenta pixel and for the
        // colour found in no entry.
        const std::vector<uint8_t>& map = sd.Pixels()->lpPalIndex;
        ASSERT_GE(map.size(), 4u);
        EXPECT_EQ(map[0], PalNumOf('R')) << config.szName;
        EXPECT_EQ(map[1], PalNumOf('G')) << config.szName;
        EXPECT_EQ(map[2], 0) << config.szName;  // transparent
        EXPECT_EQ(map[3], 0) << config.szName;
    }
}

}  // namespace
