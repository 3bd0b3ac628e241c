// The translucent copy in its three forms: the texture quad's opacity, the
// channel average of the pixel path, and the mixing table at depth 8.
#include <gtest/gtest.h>

#include <vector>

#include "GfxFixture.h"
#include "gfx/Blit.h"
#include "gfx/BltAlpha.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"

namespace {

using Rows = std::vector<std::string>;

uint32_t ScreenPixel(int x, int y) {
    std::vector<uint32_t> frame(640 * 480);
    DDConvertBackBuffer(frame.data());
    return frame[size_t(y) * 640 + size_t(x)];
}

TEST(BltAlpha, TextureQuadOpacityFollowsAlpha) {
    cGfxScope scope({"Direct3D32", true, 32, true});
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA sprite;
    ASSERT_TRUE(DDCreateSurface(&sprite, 2, 1, 1, DDMEMORYTYPE_VIDEO, DTMEMORYTYPE_VIDEO_RT));
    FillFromRows(sprite, {"RM"});
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('G'));
    DDBltAlpha(back, 0, 0, 2, 1, &sprite, 0, 0, true, 0);    // fully opaque
    DDBltAlpha(back, 2, 0, 2, 1, &sprite, 0, 0, true, 255);  // invisible
    DDBltAlpha(back, 4, 0, 1, 1, &sprite, 0, 0, true, 128);  // about half
    EXPECT_EQ(ScreenRows(4, 1), (Rows{"RGGG"}));
    const uint32_t half = ScreenPixel(4, 0);
    EXPECT_NEAR(int((half >> 16) & 0xFF), 127, 2);
    EXPECT_NEAR(int((half >> 8) & 0xFF), 128, 2);
}

TEST(BltAlpha, PixelPathAveragesChannels) {
    cGfxScope scope({"DirectDraw32", false, 32, false});
    ASSERT_TRUE(scope.Ok());
    DDSURFACEDATA sprite;
    ASSERT_TRUE(DDCreateSurface(&sprite, 2, 1, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
    FillFromRows(sprite, {"RM"});
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDClearPal(back, PalNumOf('G'));
    DDBltAlpha(back, -1, 0, 2, 1, &sprite, 0, 0, true, 0);  // clipped: only the transparent pixel lands
    DDBltAlpha(back, 1, 0, 2, 1, &sprite, 0, 0, true, 0);
    DDBltAlpha(back, 3, 0, 2, 1, &sprite, 0, 0, false, 0);
    EXPECT_EQ(ScreenPixel(0, 0) & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(ScreenPixel(1, 0) & 0xFFFFFFu, 0x7F7F00u);
    EXPECT_EQ(ScreenPixel(2, 0) & 0xFFFFFFu, 0x00FF00u);  // the transparent pixel is left out
    EXPECT_EQ(ScreenPixel(4, 0) & 0xFFFFFFu, 0x7F7F7Fu);  // magenta and green averaged
}

TEST(BltAlpha, DepthEightUsesTheMixingTable) {
    cGfxScope scope({"DirectDraw8", false, 8, false});
    ASSERT_TRUE(scope.Ok());
    std::vector<uint8_t> table(65536, uint8_t(PalNumOf('W')));
    DDSetMixingTable(table);
    DDSURFACEDATA sprite, work;
    ASSERT_TRUE(DDCreateSurface(&sprite, 2, 1, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
    ASSERT_TRUE(DDCreateSurface(&work, 4, 1, 0, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
    FillFromRows(sprite, {"RM"});
    FillFromRows(work, {"GMGG"});
    DDBltAlpha(&work, 0, 0, 2, 1, &sprite, 0, 0, true, 0);  // mixed; source 0 skipped
    DDBltAlpha(&work, 1, 0, 1, 1, &sprite, 0, 0, true, 0);  // destination 0: the source as it is
    DDBltAlpha(&work, 3, 0, 1, 1, &sprite, 1, 0, false, 0);  // source 0 mixed when not transparent
    DDSURFACEDATA* back = DDBackBufferSurface();
    DDBlt(back, 0, 0, 4, 1, &work, 0, 0, 0);
    EXPECT_EQ(ScreenRows(4, 1), (Rows{"WRGW"}));
    DDSetMixingTable({});
}

}  // namespace
