// What only the texture ("Direct3D") mode does: the drawing-state
// overrides, the virtual back buffer, texture sizes, the image loader's
// colour key and mirrored loads.
#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "GfxFixture.h"
#include "gfx/Blit.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SurfaceLock.h"

namespace {

const sGfxConfig kD3D32{"Direct3D32", true, 32, true};
const sGfxConfig kD3D16{"Direct3D16Window", true, 16, true};

// Rows are found y * nPitch * nBytesPerPixel bytes from lpBits, so nPitch counts pixels; 2-byte
// pixels are read as 16 bits, any other size as 32, and a lock without bits reads as 0.
uint32_t PixelAt(DDSURFACEDATA* sd, int x, int y) {
    DDLOCKEDRECT lock;
    EXPECT_TRUE(DDLockSurface(sd, lock));
    if (!lock.lpBits) return 0;
    const auto* row = static_cast<const uint8_t*>(lock.lpBits) + size_t(y) * lock.nPitch * lock.nBytesPerPixel;
    return lock.nBytesPerPixel == 2 ? reinterpret_cast<const uint16_t*>(row)[x]
                                    : reinterpret_cast<const uint32_t*>(row)[x];
}

// This uses the same addressing as PixelAt, and the surface is unlocked again after the write.
void SetPixel(DDSURFACEDATA* sd, int x, int y, uint32_t value) {
    DDLOCKEDRECT lock;
    ASSERT_TRUE(DDLockSurface(sd, lock));
    auto* row = static_cast<uint8_t*>(lock.lpBits) + size_t(y) * lock.nPitch * lock.nBytesPerPixel;
    if (lock.nBytesPerPixel == 2)
        reinterpret_cast<uint16_t*>(row)[x] = uint16_t(value);
    else
        reinterpret_cast<uint32_t*>(row)[x] = value;
    DDUnlockSurface(sd);
}

// Draws one texel onto a back buffer pixel of the given colour and reads the result.
uint32_t DrawOne(uint32_t texel, uint32_t background, uint32_t vertex, int colorOp, int alphaOp) {
    DDSURFACEDATA texture;
    // Each call gets a fresh 1 by 1 texture in system memory to hold the single texel.
    EXPECT_TRUE(DDCreateSurface(&texture, 1, 1, 0, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
    SetPixel(&texture, 0, 0, texel);
    DDSURFACEDATA* back = DDBackBufferSurface();
    SetPixel(back, 0, 0, background);
    // The alpha operation is set on the device context directly, while the vertex colour and
    // colour operation go through DDBltColor, which restores them afterwards.
    DTCon()->nAlphaOp = alphaOp;
    DDBltColor(back, 0, 0, 1, 1, &texture, 0, 0, BLT_TRANSPARENT, vertex, colorOp);
    return PixelAt(back, 0, 0);
}

TEST(TextureMode, VertexColourAndOperationsCombineTexelsExactly) {
    cGfxScope scope(kD3D32);
    ASSERT_TRUE(scope.Ok());
    struct sCase {
        const char* name;
        uint32_t texel, background, vertex;
        int colorOp, alphaOp;
        uint32_t expected;
    };
    // Worked channels: modulating by 0x80 takes 0x80 to 0x40; add clamps 0x80 + 0x80 at 0xFF and
    // gives 0x40 + 0x80 = 0xC0; subtract gives 0x80 - 0x30 = 0x50 and floors 0x20 - 0x30 at 0.
    // When alpha blends, alpha 0x80 gives red 0x80 over blue 0x7F, and alpha itself is blended
    // alike, about 0x40 plus 0x7F, making 0xBF. TOP_DISABLE draws an alpha-0 texel as if it were
    // opaque.
    const sCase cases[] = {
        {"modulate", 0xFF804020, 0xFF000000, 0xFF808080, TOP_MODULATE, TOP_SELECTARG1, 0xFF402010},
        {"add saturates", 0xFF804020, 0xFF000000, 0xFF808080, TOP_ADD, TOP_SELECTARG1, 0xFFFFC0A0},
        {"subtract floors", 0xFF804020, 0xFF000000, 0xFF303030, TOP_SUBTRACT, TOP_SELECTARG1, 0xFF501000},
        {"vertex alpha ignored by texture alpha", 0xFFFF0000, 0xFF0000FF, 0x80FFFFFF, TOP_MODULATE, TOP_SELECTARG1,
         0xFFFF0000},
        {"vertex alpha blends", 0xFFFF0000, 0xFF0000FF, 0x80FFFFFF, TOP_MODULATE, TOP_MODULATE, 0xBF80007F},
        {"transparent texel left out", 0x00FF0000, 0xFF0000FF, 0xFFFFFFFF, TOP_MODULATE, TOP_SELECTARG1, 0xFF0000FF},
        {"texture alpha ignored", 0x00FF0000, 0xFF0000FF, 0xFFFFFFFF, TOP_MODULATE, TOP_DISABLE, 0xFFFF0000},
        {"half alpha texel", 0x80FFFFFF, 0xFF000000, 0xFFFFFFFF, TOP_MODULATE, TOP_SELECTARG1, 0xBF808080},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(DrawOne(c.texel, c.background, c.vertex, c.colorOp, c.alphaOp), c.expected) << c.name;
    // DDBltColor puts the overrides back.
    EXPECT_EQ(DTCon()->dwVertexColor, 0xFFFFFFFFu);
    EXPECT_EQ(DTCon()->nColorOp, TOP_MODULATE);
}

TEST(TextureMode, SixteenBitArithmeticStaysInChannelValues) {
    cGfxScope scope(kD3D16);
    ASSERT_TRUE(scope.Ok());
    // This is a 1-5-5-5 texel: the top bit is opaque, followed by 5-bit red 31, green 16 and blue
    // 8.
    const uint32_t texel = 0x8000u | (31u << 10) | (16u << 5) | 8u;
    EXPECT_EQ(DrawOne(texel, 0x8000, 0xFFFFFFFF, TOP_MODULATE, TOP_SELECTARG1), texel);  // unchanged
    // Modulating by 0x80 works on the 5-bit values themselves: 31 becomes 16, 16 becomes 8 and 8
    // becomes 4.
    EXPECT_EQ(DrawOne(texel, 0x8000, 0xFF808080, TOP_MODULATE, TOP_SELECTARG1),
              0x8000u | (16u << 10) | (8u << 5) | 4u);
    // Without the top bit the texel is transparent, and the background 0x801F is left as it was.
    EXPECT_EQ(DrawOne(texel & 0x7FFF, 0x801F, 0xFFFFFFFF, TOP_MODULATE, TOP_SELECTARG1), 0x801Fu);
}

TEST(TextureMode, VirtualBackBufferCatchesDrawsUntilPresentOrOff) {
    for (const sGfxConfig& config : {kD3D32, kD3D16}) {
        cGfxScope scope(config);
        ASSERT_TRUE(scope.Ok());
        DDSURFACEDATA sprite;
        ASSERT_TRUE(DDCreateSurface(&sprite, 2, 2, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
        FillFromRows(sprite, {"RM", "MR"});
        DDSURFACEDATA* back = DDBackBufferSurface();
        DDClearPal(back, PalNumOf('K'));

        // While the virtual back buffer is on, draws and locks aimed at the back buffer land on
        // the virtual surface, so the screen keeps the earlier frame of K until DDFlip.
        DDSetVirtualBackBuffer(true);
        EXPECT_EQ(DDRedirectTarget(back), DDVirBackBufferSurface());
        DDLOCKEDRECT lock;
        ASSERT_TRUE(DDLockSurface(back, lock));
        EXPECT_EQ(lock.lpBits, DDVirBackBufferSurface()->lpDT->pixels.Bits());
        DDClearPal(back, PalNumOf('.'));
        DDBlt(back, 0, 0, 2, 2, &sprite, 0, 0, BLT_TRANSPARENT);
        EXPECT_EQ(ScreenRows(3, 2), (std::vector<std::string>{"KKK", "KKK"})) << config.szName;
        EXPECT_TRUE(DDFlip());
        // The sprite's M pixels are transparent, so only the R diagonal covers the cleared
        // background.
        EXPECT_EQ(ScreenRows(3, 2), (std::vector<std::string>{"R..", ".R."})) << config.szName;

        DDBlt(back, 1, 0, 2, 2, &sprite, 0, 0, BLT_TRANSPARENT);
        DDSetVirtualBackBuffer(false);  // the frame composed so far survives
        EXPECT_EQ(DDRedirectTarget(back), back);
        // Trace: the earlier R at (0,0) and (1,1) plus the new ones at (1,0) and (2,1) give RR.
        // over .RR.
        EXPECT_EQ(ScreenRows(3, 2), (std::vector<std::string>{"RR.", ".RR"})) << config.szName;
    }
}

TEST(TextureMode, TextureSizesFollowTheDeviceRules) {
    cTempFolder folder;
    cGfxLog log;
    cGfxScope scope(kD3D32);
    ASSERT_TRUE(scope.Ok());
    DTCon()->bPow2 = true;
    DDSURFACEDATA sd;
    // With bPow2 the texture is rounded up to powers of two, 128 by 64, while nWidth and nHeight
    // keep the requested 100 by 50.
    ASSERT_TRUE(DDCreateSurface(&sd, 100, 50, 1, DDMEMORYTYPE_VIDEO, DTMEMORYTYPE_SYSTEM));
    EXPECT_EQ(sd.nWidth, 100);
    EXPECT_EQ(sd.nHeight, 50);
    EXPECT_EQ(sd.nTexWidth, 128);
    EXPECT_EQ(sd.nTexHeight, 64);
    DTCon()->bSquareOnly = true;
    DTCon()->nMaxTextureWidth = 64;
    // bSquareOnly makes both sides the larger one, 128; a width limit of 64 below that only logs
    // two warnings, and creation still succeeds.
    ASSERT_TRUE(DDCreateSurface(&sd, 100, 50, 1, DDMEMORYTYPE_VIDEO, DTMEMORYTYPE_SYSTEM));
    EXPECT_EQ(sd.nTexWidth, 128);
    EXPECT_EQ(sd.nTexHeight, 128);
    EXPECT_TRUE(log.Has("このビデオカードでは横幅64を超える画像はサポートされていません！"));
    EXPECT_TRUE(log.Has("上記の理由でテクスチャの描画が失敗する可能性があります。((空))"));
}

TEST(TextureMode, LoaderKeyAndMirroredLoads) {
    cTempFolder folder;
    cBmpImage image = LetterImage({"RGBWYKRG"});
    image.pixels[1] = 0xFFFF00FF;  // exactly the transparent colour
    image.pixels[2] = 0xFFFE00FF;  // one step off
    WriteBmp("bmp/Sheet.bmp", image, 24);
    cGfxScope scope(kD3D32);
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA plain, mirrored;
    ASSERT_EQ(DDCreateSurfaceFromFile(&plain, "bmp\\Sheet.bmp", 0, 32, 0, DTMEMORYTYPE_SYSTEM), SURFACE_OK);
    EXPECT_EQ(PixelAt(&plain, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(&plain, 1, 0), 0u);  // made transparent whatever bTransmit says
    EXPECT_EQ(PixelAt(&plain, 2, 0), 0xFFFE00FFu);
    ASSERT_EQ(DDCreateSurfaceFromFile(&mirrored, "bmp\\Sheet.bmp", 1, 32, 0, DTMEMORYTYPE_SYSTEM, nullptr, 0, 4, 0),
              SURFACE_OK);
    EXPECT_EQ(mirrored.nMirrorWidth, 4);
    // Each 4-pixel cell is reversed in place: R, key, FE00FF, W becomes W, FE00FF, 0, R, and Y, K,
    // R, G becomes G, R, K, Y.
    const uint32_t expected[8] = {0xFFFFFFFF, 0xFFFE00FF, 0, 0xFFFF0000, 0xFF00FF00, 0xFFFF0000, 0xFF000000, 0xFFFFFF00};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(PixelAt(&mirrored, x, 0), expected[x]) << x;
}

}  // namespace
