// The stage drawn in its order: back layers, the back map layer, the depth
// passes, the front map layer.
#include <gtest/gtest.h>

#include "../gfx/GfxFixture.h"
#include "StageFixture.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SystemSurfaces.h"
#include "stage/BackgroundLayers.h"
#include "stage/Items.h"
#include "stage/Shots.h"
#include "stage/StageDraw.h"

namespace {

using Rows = std::vector<std::string>;

void SheetFromRows(int entry, const Rows& rows) {
    DDSURFACEDATA& sd = SystemSurface(entry);
    ASSERT_TRUE(DDCreateSurface(&sd, int(rows[0].size()), int(rows.size()), 1, DDMEMORYTYPE_SYSTEM,
                                DTMEMORYTYPE_SYSTEM));
    FillFromRows(sd, rows);
}

// 32 x 96: picture 1 is rows 32..63, picture 2 rows 64..95.
void Sheet(int entry, const std::string& picture1, const std::string& picture2) {
    Rows rows(32, std::string(32, 'M'));
    for (int i = 0; i < 32; ++i) rows.push_back(picture1);
    for (int i = 0; i < 32; ++i) rows.push_back(picture2);
    SheetFromRows(entry, rows);
}

class RenderStageTest : public ::testing::TestWithParam<sGfxConfig> {};

TEST_P(RenderStageTest, LayersAndDepthPassesDrawInOrder) {
    for (bool depthLayers : {true, false}) {
        cGfxScope gfx(GetParam(), SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount);
        ASSERT_TRUE(gfx.Ok());
        Sheet(2, std::string(32, 'R'), std::string(32, 'Y'));                     // blocks
        Sheet(4, std::string(16, 'G') + std::string(16, 'M'), std::string(32, 'K'));  // characters

        cStageData data = MakeStage(20, 15, 2, 12);
        data.m_bDepthLayers = depthLayers;
        cBackgroundLayer fill;
        fill.m_bFillColour = 1;
        fill.m_nFillColour = int32_t(PalNumOf('B'));
        data.m_Backgrounds.push_back(fill);
        data.m_StageCharas.Items()[0].m_nZ = 5;
        AddChara(data, 2, 12).m_nZ = 0;  // under the hero when depths count
        AddChara(data, 4, 12).m_nZ = 7;  // under the front map layer always
        AddBlock(data, 2, 12).m_nLayer = 0;
        cBlockRecord& front = AddBlock(data, 4, 12);
        front.m_nLayer = 1;
        front.m_nGraphicNo = 2;
        AddBlock(data, 3, 12).m_nLayer = 0;
        cTestStage t(data);
        ASSERT_TRUE(t.SetUp());
        cStageBackgrounds backgrounds;
        backgrounds.Load(t.stage.m_Backgrounds);

        RenderStage(DDBackBufferSurface(), t.world, backgrounds, {});
        const Rows screen = ScreenRows(170, 420);
        const std::string row = screen[400].substr(60, 104);
        const std::string expected = std::string(4, 'B') +
                                     (depthLayers ? std::string(16, 'G') + std::string(16, 'K') : std::string(32, 'K')) +
                                     std::string(32, 'R') + std::string(32, 'Y') + std::string(4, 'B');
        EXPECT_EQ(row, expected) << GetParam().szName << (depthLayers ? " with depths" : " one pass");
        EXPECT_EQ(screen[370].substr(60, 104), std::string(104, 'B'));
        for (int entry : {2, 4}) DDReleaseSurface(&SystemSurface(entry));
    }
}

// Shot picture 1 (frame 0: red left, green right) drawn at size 2 facing
// left and right, and hidden; an item's picture (kind 2, number 17: the
// small sheet's cell at (32, 32)) rising over the hero.
TEST_P(RenderStageTest, ShotsAndPickedUpItemsDraw) {
    cGfxScope gfx(GetParam(), SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount);
    ASSERT_TRUE(gfx.Ok());
    Rows shots(48, std::string(64, 'M'));
    for (int y = 16; y < 32; ++y) shots[size_t(y)] = std::string(8, 'R') + std::string(8, 'G') + std::string(48, 'Y');
    SheetFromRows(20, shots);
    Rows items(64, std::string(64, 'M'));
    for (int y = 32; y < 48; ++y) items[size_t(y)].replace(32, 16, std::string(16, 'W'));
    SheetFromRows(42, items);

    cStageData data = MakeStage(20, 15, 2, 12);
    cBackgroundLayer fill;
    fill.m_bFillColour = 1;
    fill.m_nFillColour = int32_t(PalNumOf('B'));
    data.m_Backgrounds.push_back(fill);
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp());
    cStageBackgrounds backgrounds;
    backgrounds.Load(t.stage.m_Backgrounds);
    // The view starts at map (320, 320).
    cEdShot settings;
    settings.m_nImage = 1;
    settings.m_nSize = 2;
    for (int n = 0; n < 3; ++n) {
        sEmission e;
        e.nX = 520 + 60 * n;
        e.nY = 420;
        e.dVX = n == 1 ? 1 : -1;
        settings.m_bHidden = n == 2;
        CreateShot(t.world, *t.world.m_pHero, std::make_shared<cEdShot>(settings), e);
    }
    cItemRecord item = cItemRecord::NoneEntry();
    item.m_bPickupEffect = 1;
    item.m_nGraphicKind = 2;
    item.m_nGraphicNo = 17;
    ApplyItem(t.world, DefaultStageRules(), item, *t.world.m_pHero);
    for (int frame = 0; frame < 5; ++frame) UpdateStageDrawing(t.world, backgrounds);

    RenderStage(DDBackBufferSurface(), t.world, backgrounds, {});
    const Rows screen = ScreenRows(400, 420);
    const std::string left = std::string(16, 'R') + std::string(16, 'G');
    const std::string right = std::string(16, 'G') + std::string(16, 'R');
    for (int y : {100, 131}) {
        EXPECT_EQ(screen[size_t(y)].substr(196, 160), "BBBB" + left + std::string(28, 'B') + right +
                                                          std::string(28, 'B') + std::string(36, 'B'))
            << GetParam().szName << " row " << y;
    }
    EXPECT_EQ(screen[132].substr(200, 32), std::string(32, 'B'));
    // The hero's body (16 x 24, 8 dots into its cell each way) starts at
    // screen (72, 392): the picture stands centred on the cell, on its top
    // edge (384), and five frames on it has risen by one dot.
    for (int y : {367, 382}) EXPECT_EQ(screen[size_t(y)].substr(70, 20), "BB" + std::string(16, 'W') + "BB") << y;
    for (int y : {366, 383}) EXPECT_EQ(screen[size_t(y)].substr(72, 16), std::string(16, 'B')) << y;
    for (int entry : {20, 42}) DDReleaseSurface(&SystemSurface(entry));
}

INSTANTIATE_TEST_SUITE_P(Configs, RenderStageTest, ::testing::ValuesIn(AllGfxConfigs()), GfxConfigName);

}  // namespace
