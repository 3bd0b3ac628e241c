// The stage drawn in its order: back layers, the back map layer, the depth
// passes, the front map layer.
#include <gtest/gtest.h>

#include "../gfx/GfxFixture.h"
#include "StageFixture.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SystemSurfaces.h"
#include "stage/BackgroundLayers.h"
#include "stage/StageDraw.h"

namespace {

using Rows = std::vector<std::string>;

// 32 x 96: picture 1 is rows 32..63, picture 2 rows 64..95.
void Sheet(int entry, const std::string& picture1, const std::string& picture2) {
    Rows rows(32, std::string(32, 'M'));
    for (int i = 0; i < 32; ++i) rows.push_back(picture1);
    for (int i = 0; i < 32; ++i) rows.push_back(picture2);
    DDSURFACEDATA& sd = SystemSurface(entry);
    ASSERT_TRUE(DDCreateSurface(&sd, 32, 96, 1, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM));
    FillFromRows(sd, rows);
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

INSTANTIATE_TEST_SUITE_P(Configs, RenderStageTest, ::testing::ValuesIn(AllGfxConfigs()), GfxConfigName);

}  // namespace
