// The 16 x 16 pictures of the pop-ups, taken from the cell their sheet
// kind, number and cell name (blocks and characters shrunk from 32 x 32,
// shots from their sheet's first frame), in every back end.
#include <gtest/gtest.h>

#include "../gfx/GfxFixture.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SystemSurfaces.h"
#include "stage/SmallPicture.h"

namespace {

struct sSheet {
    int nEntry, nWidth, nHeight;
};
// Block sheet, the second character sheet, the shot sheet.
constexpr sSheet kSheets[] = {{2, 128, 480}, {6, 256, 480}, {20, 128, 480}};

class SmallPictureTest : public ::testing::TestWithParam<sGfxConfig> {};

TEST_P(SmallPictureTest, EachKindTakesItsCell) {
    cGfxScope gfx(GetParam(), SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount);
    ASSERT_TRUE(gfx.Ok());
    for (const sSheet& sheet : kSheets) {
        DDSURFACEDATA& sd = SystemSurface(sheet.nEntry);
        ASSERT_TRUE(DDCreateSurface(&sd, sheet.nWidth, sheet.nHeight, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
        DDFillPal(&sd, 0, 0, sheet.nWidth, sheet.nHeight, PalNumOf('R'));
    }
    // The cells asked for below, each in a colour of its own.
    DDFillPal(&SystemSurface(2), 64, 160, 32, 32, PalNumOf('Y'));  // block 20
    DDFillPal(&SystemSurface(6), 64, 64, 32, 32, PalNumOf('G'));   // character 17, cell 2
    DDFillPal(&SystemSurface(20), 32, 16, 16, 16, PalNumOf('W'));  // shot 31, first frame
    struct {
        int kind, n, c;
        char colour;
    } cases[] = {{0, 20, 0, 'Y'}, {1, 17, 2, 'G'}, {3, 31, 0, 'W'}, {5, 1, 0, 'B'}, {-1, 1, 0, 'B'}};
    for (const auto& c : cases) {
        DDFillPal(DDBackBufferSurface(), 0, 0, 640, 480, PalNumOf('B'));
        DrawSmallPicture(DDBackBufferSurface(), 100, 50, c.kind, c.n, c.c, nullptr);
        const std::vector<std::string> screen = ScreenRows(640, 480);
        for (int y = 49; y <= 66; ++y) {
            const std::string inside(16, y == 49 || y == 66 ? 'B' : c.colour);
            EXPECT_EQ(screen[size_t(y)].substr(99, 18), "B" + inside + "B")
                << GetParam().szName << " kind " << c.kind << " row " << y;
        }
    }
    for (const sSheet& sheet : kSheets) DDReleaseSurface(&SystemSurface(sheet.nEntry));
}

INSTANTIATE_TEST_SUITE_P(Configs, SmallPictureTest, ::testing::ValuesIn(AllGfxConfigs()), GfxConfigName);

}  // namespace
