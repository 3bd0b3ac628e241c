// The fixed surface table, its loading, and surfaces whose sizes come from
// project data.
#include <gtest/gtest.h>

#include <cstring>

#include "../support/TempFolder.h"
#include "GfxFixture.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SystemSurfaces.h"

namespace {

TEST(SystemSurfaces, TableEntriesAndAliasBases) {
    const SURFACEINFO* info = SystemSurfaceInfo();
    EXPECT_STREQ(info[0].szFileName, "bmp\\plt\\Palette.bmp");
    EXPECT_STREQ(info[1].szFileName, "bmp\\Debug.bmp");
    EXPECT_STREQ(info[55].szFileName, "\x94\x77\x8c\x69\x82\xbb\x82\xcc" "1.bmp");  // "背景その1.bmp"
    EXPECT_EQ(info[5].nMirrorWidth, 32);
    EXPECT_EQ(info[39].nMirrorWidth, 16);
    EXPECT_TRUE(info[6].bOptional);
    EXPECT_FALSE(info[4].bOptional);
    EXPECT_EQ(info[69].nD3DMemoryType, DTMEMORYTYPE_VIDEO_NORT);
    EXPECT_EQ(info[63].nWidth, 256);
    EXPECT_EQ(info[63].nHeight, 960);
    // Each pair is an alias row and the row AliasBaseIndex must return for it; several aliases can
    // share one base, as 5 and 23 both resolve to 4.
    const std::pair<int, int> aliases[] = {{3, 2}, {5, 4}, {23, 4}, {37, 18}, {21, 20}, {39, 20}, {41, 40}, {44, 43}, {68, 67}};
    for (auto [alias, base] : aliases) {
        EXPECT_TRUE(info[alias].bAlias) << alias;
        EXPECT_EQ(AliasBaseIndex(info, alias), base) << alias;
    }
    int aliasCount = 0;
    // bAlias is added as an integer, so the total counts every flagged row of the whole table, not
    // only the nine pairs checked above.
    for (int i = 0; i < kSystemSurfaceCount; ++i) aliasCount += info[i].bAlias;
    EXPECT_EQ(aliasCount, 31);
}

TEST(SystemSurfaces, LoadingKeepsOptionalGapsAndStopsOnMissingFiles) {
    cTempFolder folder;
    cGfxLog log;
    // Only this one image is written to the temporary folder; every other file that the listed
    // rows name is absent.
    WriteBmp("bmp/Character1.bmp", LetterImage({"RGBWRGBW"}), 8);
    for (const sGfxConfig& config : AllGfxConfigs()) {
        cGfxScope scope(config, SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount);
        ASSERT_TRUE(scope.Ok());
        const std::vector<int> list = {4, 5, 6, 7, 23, 67, 68, 69};
        ASSERT_TRUE(DDLoadSurfaceTable(SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount, list))
            << config.szName;
        EXPECT_TRUE(SystemSurface(4).HasParts());
        // Whether an alias gets parts of its own depends on the mode: without Direct3D row 5 has
        // parts and row 68's lpBase stays null, while with Direct3D row 5 has none and row 68
        // points lpBase at row 67.
        EXPECT_EQ(SystemSurface(5).HasParts(), !config.bD3D);
        EXPECT_EQ(SystemSurface(5).nMirrorWidth, 32);
        EXPECT_FALSE(SystemSurface(6).HasParts());  // "bmp\Character2.bmp" is optional
        EXPECT_FALSE(SystemSurface(7).HasParts());
        EXPECT_EQ(SystemSurface(67).nWidth, 640);
        EXPECT_EQ(SystemSurface(68).lpBase, config.bD3D ? &SystemSurface(67) : nullptr);
        EXPECT_EQ(SystemSurface(69).nHeight, 1024);
        // A missing image that is not optional stops the load with a box.
        EXPECT_FALSE(DDLoadSurfaceTable(SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount, std::vector<int>{2}));
    }
    // These checks run after the loop, so the log holds lines from every config and the last box
    // comes from the last config's failed load of row 2.
    EXPECT_TRUE(log.Has("LOADIMAGE_ERR"));
    ASSERT_FALSE(log.boxes.empty());
    EXPECT_EQ(log.boxes.back(), "bmp\\Block.bmp の読み込みに失敗！");
    EXPECT_FALSE(SystemSurface(4).HasParts());  // released with the device
}

TEST(SystemSurfaces, AnIndexOutsideTheTableIsARangeFault) {
    cTempFolder folder;
    cGfxLog log;
    cGfxScope scope(AllGfxConfigs().front(), SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount);
    // An index past the table is logged and skipped; the load still returns true.
    EXPECT_TRUE(DDLoadSurfaceTable(SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount, std::vector<int>{71}));
    EXPECT_EQ(&SystemSurface(-1), &SystemSurface(0));
    EXPECT_TRUE(log.Has("err V[71] ( 71 ,"));
    EXPECT_TRUE(log.Has("err V[-1] ( 71 ,"));
    // There is one close request per range fault: the skipped index 71 in the load and the -1
    // lookup, which yields row 0 instead of reading outside the table.
    EXPECT_EQ(log.closeRequests, 2);
}

TEST(SurfaceFaults, SizesFromProjectDataAreRefusedOrClamped) {
    cTempFolder folder;
    cGfxLog log;
    WriteBmp("bmp/Sheet.bmp", LetterImage({"RGBW", "KKKK"}), 8);
    for (const sGfxConfig& config : AllGfxConfigs()) {
        cGfxScope scope(config);
        DDSURFACEDATA sd;
        EXPECT_FALSE(DDCreateSurface(&sd, 0, 10, 1, 0, 0));
        EXPECT_FALSE(DDCreateSurface(&sd, 16, -3, 1, 0, 0));
        // Both oversized shapes are refused: one by a single very long side, the other with two
        // sides that are each far shorter than that.
        EXPECT_FALSE(DDCreateSurface(&sd, 100000, 2, 1, 0, 0));
        EXPECT_FALSE(DDCreateSurface(&sd, 16000, 16000, 1, 0, 0));
        EXPECT_FALSE(sd.HasParts());
        // A negative mirror cell is no mirror; a cell wider than the image mirrors nothing.
        ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\Sheet.bmp", 1, config.nBpp, 0, 0, nullptr, 0, -4, -1), SURFACE_OK);
        EXPECT_EQ(sd.nMirrorWidth, 0);
        EXPECT_EQ(sd.nMirrorHeight, 0);
        ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\Sheet.bmp", 1, config.nBpp, 0, 0, nullptr, 0, 64, 0), SURFACE_OK);
        // The 64-wide cell still loads with SURFACE_OK, but mirroring the 4-pixel-wide image into
        // itself returns false.
        EXPECT_FALSE(CreateMirror(&sd, &sd, 0));
    }
    EXPECT_TRUE(log.Has("DDCreateSurface Err size (0,10) refused"));
    EXPECT_TRUE(log.Has("mirror cell width -4 of bmp\\Sheet.bmp refused: not mirrored"));
}

TEST(CopyBitmap, EightBitSurfacesNeedTheImagesSize) {
    cTempFolder folder;
    cGfxLog log;
    cGfxScope scope({"DirectDraw8", false, 8, false});
    DDSURFACEDATA sd;
    ASSERT_TRUE(DDCreateSurface(&sd, 3, 2, 0, 0, 0));
    sd.szFileName = "bmp\\X.bmp";
    const cBmpImage image = LetterImage({"RGBW", "KKKK"});
    // In 8-bit mode the surface must match the image size exactly, so a 3 by 2 surface for a 4 by
    // 2 image is refused and both sizes are logged.
    EXPECT_FALSE(CopyBitmap(&sd, image, 0, 0));
    EXPECT_TRUE(log.Has("CopyBitmap Err bmp\\X.bmp Surface(3,2) Bmp(4,2)"));
    ASSERT_TRUE(DDCreateSurface(&sd, 4, 2, 0, 0, 0));
    // With 2 by 2 cells, the left cell R G over K K becomes K K over G R, and the right cell B W
    // over K K becomes K K over W B, which gives the four pixels read below as (x, y).
    ASSERT_TRUE(CopyBitmap(&sd, image, 2, 2));  // 2 x 2 cells, each flipped both ways
    EXPECT_EQ(sd.lpDDS->pixels.Get(0, 0), PalNumOf('K'));
    EXPECT_EQ(sd.lpDDS->pixels.Get(0, 1), PalNumOf('G'));
    EXPECT_EQ(sd.lpDDS->pixels.Get(1, 1), PalNumOf('R'));
    EXPECT_EQ(sd.lpDDS->pixels.Get(3, 1), PalNumOf('B'));
}

}  // namespace
