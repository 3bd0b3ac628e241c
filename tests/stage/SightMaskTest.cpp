// The hero's limited view drawn over a blue stage in every back end: the
// disc and the square round the hero, pushed forward in modes 2 and 4, the
// whole view covered at range 0, and a stored range beyond 40 held at 40.
#include <gtest/gtest.h>

#include <cmath>

#include "../gfx/GfxFixture.h"
#include "StageFixture.h"
#include "gfx/SystemSurfaces.h"
#include "stage/BackgroundLayers.h"
#include "stage/SightMask.h"
#include "stage/StageDraw.h"

namespace {

using Rows = std::vector<std::string>;

class SightMaskTest : public ::testing::TestWithParam<sGfxConfig> {
protected:
    // A 20 x 15 stage, its hero (32 x 32) on block (10, 7) with the sight
    // given, drawn once.
    Rows Draw(int mode, int range, int facing = 1) {
        cStageData data = MakeStage(20, 15, 10, 7);
        data.m_nHeroBodyW = data.m_nHeroBodyH = 32;
        cCharaRecord& hero = data.m_StageCharas.Items()[0];
        hero.m_nSightMode = int8_t(mode);
        hero.m_nSight = int8_t(range);
        hero.m_nFacing = int8_t(facing);
        AddFillBackground(data, int(PalNumOf('B')));
        test = std::make_unique<cTestStage>(data);
        EXPECT_TRUE(test->SetUp());
        const cPlayer& h = *test->world.m_pHero;
        EXPECT_EQ(h.m_nWidth, 32);
        left = int(std::floor(h.m_dX)) - int(std::floor(test->world.m_Scroll[0].m_dPos));
        top = int(std::floor(h.m_dY)) - int(std::floor(test->world.m_Scroll[1].m_dPos));
        cStageBackgrounds backgrounds;
        backgrounds.Load(test->stage.m_Backgrounds);
        RenderStage(DDBackBufferSurface(), test->world, backgrounds, {});
        return ScreenRows(640, 480);
    }

    std::unique_ptr<cTestStage> test;
    int left = 0, top = 0;  // the hero's body on the screen
};

// Row y from column x0 on: n1 of a then n2 of b then n3 of a.
void ExpectRun(const Rows& screen, int y, int x0, int n1, char a, int n2, char b, int n3, const char* what) {
    const std::string expected = std::string(size_t(n1), a) + std::string(size_t(n2), b) + std::string(size_t(n3), a);
    EXPECT_EQ(screen[size_t(y)].substr(size_t(x0), expected.size()), expected) << what << " row " << y;
}

TEST_P(SightMaskTest, HoleRoundTheHero) {
    cGfxScope gfx(GetParam(), SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount);
    ASSERT_TRUE(gfx.Ok());

    // A disc of radius 64 round the centre: on the centre row 126 dots
    // (centre - 63 .. centre + 62), none on the row 64 above.
    Rows screen = Draw(SIGHT_CIRCLE, 4);
    int cx = left + 16, cy = top + 16;
    ExpectRun(screen, cy, cx - 65, 2, 'K', 126, 'B', 2, "disc");
    EXPECT_EQ(screen[size_t(cy - 64)].substr(size_t(cx - 70), 140), std::string(140, 'K'));
    EXPECT_EQ(screen[size_t(cy - 63)][size_t(cx)], 'B');
    EXPECT_EQ(screen[0], std::string(640, 'K'));

    // Forward: the disc starts at the hero's back edge.
    screen = Draw(SIGHT_CIRCLE_FORWARD, 4, 1);
    ExpectRun(screen, top + 16, left + 64 - 65, 2, 'K', 126, 'B', 2, "disc facing right");
    screen = Draw(SIGHT_CIRCLE_FORWARD, 4, 0);
    ExpectRun(screen, top + 16, left + 32 - 64 - 65, 2, 'K', 126, 'B', 2, "disc facing left");

    // Squares (mode 3, and any mode beyond 4) are 2r on a side.
    for (int mode : {int(SIGHT_SQUARE), 7}) {
        screen = Draw(mode, 4);
        cx = left + 16;
        cy = top + 16;
        ExpectRun(screen, cy, cx - 66, 2, 'K', 128, 'B', 2, "square");
        ExpectRun(screen, cy - 64, cx - 66, 2, 'K', 128, 'B', 2, "square top");
        EXPECT_EQ(screen[size_t(cy - 65)][size_t(cx)], 'K');
        EXPECT_EQ(screen[size_t(cy + 64)][size_t(cx)], 'K');
    }
    screen = Draw(SIGHT_SQUARE_FORWARD, 4, 0);
    ExpectRun(screen, top + 16, left + 32 - 64 - 66, 2, 'K', 128, 'B', 2, "square facing left");

    // Range 0 leaves nothing to see; mode 0 covers nothing.
    screen = Draw(SIGHT_CIRCLE, 0);
    for (int y : {0, top + 16, 479}) EXPECT_EQ(screen[size_t(y)], std::string(640, 'K')) << y;
    screen = Draw(SIGHT_NONE, 4);
    EXPECT_EQ(test->world.m_SightMask.Surface(), nullptr);
    EXPECT_EQ(screen[0], std::string(640, 'B'));
}

// A stored byte of 255 is taken as 40 half blocks (a 2560 x 2240 mask).
TEST_P(SightMaskTest, RangeBeyondFortyIsHeldAtForty) {
    cGfxScope gfx(GetParam(), SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount);
    ASSERT_TRUE(gfx.Ok());
    const Rows screen = Draw(SIGHT_SQUARE, 255);
    const DDSURFACEDATA* mask = test->world.m_SightMask.Surface();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(test->world.m_SightMask.Radius(), 640);
    EXPECT_EQ(mask->nWidth, 2560);
    EXPECT_EQ(mask->nHeight, 2240);
    EXPECT_EQ(screen[0], std::string(640, 'B'));
}

INSTANTIATE_TEST_SUITE_P(Configs, SightMaskTest, ::testing::ValuesIn(AllGfxConfigs()), GfxConfigName);

}  // namespace
