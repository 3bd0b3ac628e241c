// The transparent colour at every depth, and at 16 bits in particular.
#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "GfxFixture.h"
#include "gfx/Blit.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SurfaceLock.h"
#include "gfx/Transmit.h"

namespace {

// A palette image whose colour 0 is green and whose top-left pixel is red.
void WritePaletteImage() {
    cBmpImage image = LetterImage({"RGGG", "GGGG"});
    image.colorTable[0] = 0xFF00FF00;
    image.indices[0] = 2;
    image.pixels[0] = 0xFFFF0000;
    WriteBmp("bmp/plt/Palette.bmp", image, 8);
}

// Red, exact green, a green one step off, white.
void WriteSprite() {
    cBmpImage image = LetterImage({"RGGW"});
    image.pixels[2] = 0xFF00FE00;
    WriteBmp("bmp/Sprite.bmp", image, 24);
}

uint16_t Pixel16(DDSURFACEDATA& sd, int x) {
    DDLOCKEDRECT lock;
    EXPECT_TRUE(DDLockSurface(&sd, lock));
    return lock.lpBits ? static_cast<const uint16_t*>(lock.lpBits)[x] : 0;
}

TEST(TransparentColour, TextureModeAtSixteenBits) {
    cTempFolder folder;
    cGfxLog log;
    WritePaletteImage();
    WriteSprite();
    for (bool windowed : {true, false}) {
        cGfxScope scope({"Direct3D16", true, 16, windowed});
        ASSERT_TRUE(scope.Ok());
        ASSERT_TRUE(DDSetTransmitFromFile("bmp\\plt\\Palette.bmp"));
        const DTCON& con = *DTCon();
        // The channel values of the top-left pixel; colour 0 keys the loader.
        EXPECT_EQ(con.rgbTransmit.rgbtRed, 31);
        EXPECT_EQ(con.rgbTransmit.rgbtGreen, 0);
        EXPECT_EQ(con.rgbLoaderKey.rgbtGreen, 255);
        EXPECT_EQ(con.wTransmit_16, windowed ? 0xFC00 : 0xF800);
        EXPECT_EQ(con.dwTransmit, 0u);

        DDSURFACEDATA sprite;
        ASSERT_EQ(DDCreateSurfaceFromFile(&sprite, "bmp\\Sprite.bmp", 1, 16, 0, DTMEMORYTYPE_SYSTEM), SURFACE_OK);
        EXPECT_EQ(Pixel16(sprite, 0), 0xFC00);                   // red, opaque
        EXPECT_EQ(Pixel16(sprite, 1), 0);                        // exactly the key: transparent
        EXPECT_EQ(Pixel16(sprite, 2), 0x8000 | (30 << 5));       // one step off: opaque
        // An opaque copy shows the transparent colour where the sprite is transparent.
        DDClearPal(DDBackBufferSurface(), PalNumOf('K'));
        DDBlt(DDBackBufferSurface(), 0, 0, 4, 1, &sprite, 0, 0, BLT_OPAQUE);
        EXPECT_EQ(ScreenRows(4, 1)[0].substr(0, 2), "RR");
    }
    EXPECT_TRUE(log.Has("SetTrans(bmp\\plt\\Palette.bmp) lpDTCon->wTransmit_16 = (fc00)"));
}

TEST(TransparentColour, PlainSurfacesAtSixteenBits) {
    cTempFolder folder;
    cGfxLog log;
    WritePaletteImage();
    WriteSprite();
    cGfxScope scope({"DirectDraw16", false, 16, false});
    ASSERT_TRUE(scope.Ok());
    ASSERT_TRUE(DDSetTransmitFromFile("bmp\\plt\\Palette.bmp"));
    EXPECT_EQ(DDTransmitPixel(), 0xF800u);  // the top-left pixel itself
    DDSURFACEDATA sprite;
    ASSERT_EQ(DDCreateSurfaceFromFile(&sprite, "bmp\\Sprite.bmp", 1, 16, 0, 0), SURFACE_OK);
    EXPECT_TRUE(sprite.lpDDS->bColorKey);
    EXPECT_EQ(sprite.lpDDS->dwColorKey, 0xF800u);
    DDClearPal(DDBackBufferSurface(), PalNumOf('K'));
    DDBlt(DDBackBufferSurface(), 0, 0, 4, 1, &sprite, 0, 0, BLT_TRANSPARENT);
    EXPECT_EQ(ScreenRows(4, 1), (std::vector<std::string>{"KG?W"}));  // red left out; 254 green is 30 of 63

    DDSetTransmit(255, 0, 255);
    EXPECT_EQ(DDTransmitPixel(), 0xF81Fu);
    EXPECT_TRUE(log.Has("※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！"));
    EXPECT_TRUE(log.Has("Tr 63519 RGB32(255,0,255) -> RGB16(255,0,255)"));
}

TEST(TransparentColour, OtherDepths) {
    {
        cGfxScope scope({"DirectDraw32", false, 32, false});
        DDSetTransmit(1, 2, 3);
        EXPECT_EQ(DDTransmitPixel(), 0x010203u);
    }
    {
        cGfxScope scope({"DirectDraw8", false, 8, false});
        DDSetTransmit(1, 2, 3);
        EXPECT_EQ(DDTransmitPixel(), 0u);  // palette number 0
    }
    cGfxScope scope({"Direct3D32", true, 32, true});
    DDSetTransmit(1, 2, 3);
    EXPECT_EQ(DTCon()->dwTransmitArgb, 0xFF010203u);
    EXPECT_EQ(DTCon()->wTransmit_16, 0);
    EXPECT_EQ(DDTransmitPixel(), 0u);
}

}  // namespace
