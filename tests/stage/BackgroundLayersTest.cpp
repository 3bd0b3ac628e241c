// The stage's background layers: where a picture is read for the view, how
// self-scrolling pictures move, and golden pictures of the layers drawn in
// every back end at every depth.
#include "stage/BackgroundLayers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../gfx/GfxFixture.h"
#include "../support/TempFolder.h"
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"

namespace {

using Rows = std::vector<std::string>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct sLayerArgs {
    double rateX = 1, rateY = 1;
    int autoX = 0, autoY = 0;
    double offsetX = 0, offsetY = 0;
};

cBackgroundLayer Scrolling(const sLayerArgs& a) {
    cBackgroundLayer layer;
    layer.m_dRateX = a.rateX;
    layer.m_dRateY = a.rateY;
    layer.m_bAutoX = a.autoX;
    layer.m_bAutoY = a.autoY;
    layer.m_dOffsetX = a.offsetX;
    layer.m_dOffsetY = a.offsetY;
    return layer;
}

cBackgroundLayer Picture(const std::string& file, int32_t nLayer, const sLayerArgs& a = {}) {
    cBackgroundLayer layer = Scrolling(a);
    layer.m_szFile = file;
    layer.m_nLayer = nLayer;
    return layer;
}

cBackgroundLayer Fill(char letter, int32_t nLayer) {
    cBackgroundLayer layer;
    layer.m_bFillColour = 1;
    layer.m_nFillColour = int32_t(PalNumOf(letter));
    layer.m_nLayer = nLayer;
    return layer;
}

TEST(BackgroundSource, FollowsTheViewOrScrollsByItselfModuloThePicture) {
    struct sCase {
        const char* what;
        sLayerArgs args;
        double vx, vy;
        int width, height;
        int x, y;
    };
    const double huge = 1099511627777.0;  // 2^40 + 1: the product overflows an int, not a double
    const sCase cases[] = {
        {"x rounded, y truncated", {}, 80.6, 80.6, 64, 64, 17, 16},
        {"negative rate: true remainder", {-0.5, -0.5}, 80, 80, 64, 64, 24, 24},
        {"self-scrolling: view plus offset, truncated", {1, 1, 1, 1, 61, 2.7}, 10.9, 3.5, 64, 64, 7, 6},
        {"self-scrolling left of 0", {0, 0, 1, 1, 0, -1.5}, -5.5, 0, 64, 64, 59, 63},
        {"the rate does not move a self-scrolling picture", {9, 9, 1, 1}, 3, 4, 64, 64, 3, 4},
        {"huge rate", {huge, huge}, 3, 5.9, 64, 64, 3, 5},
        {"product beyond any real", {1e308, 1e308}, 1e10, 1e10, 64, 64, 0, 0},
        {"non-finite rates", {kNaN, kInf}, 30, 30, 64, 64, 0, 0},
        {"non-finite offsets", {1, 1, 1, 1, kNaN, -kInf}, 30, 31, 64, 64, 30, 31},
        {"non-finite view", {1, 1, 1, 0, 5, 0}, kInf, kNaN, 64, 64, 5, 0},
        {"no picture", {}, 30, 30, 0, 0, 0, 0},
    };
    for (const sCase& c : cases) {
        const cBackgroundLayer layer = Scrolling(c.args);
        EXPECT_EQ(BackgroundSourceX(layer, c.vx, c.width), c.x) << c.what;
        EXPECT_EQ(BackgroundSourceY(layer, c.vy, c.height), c.y) << c.what;
    }
}

TEST(StageBackgroundsStep, SelfScrollingOffsetsMoveAndWrapIntoThePicture) {
    cVector<cBackgroundLayer> layers{
        Scrolling({3, -5, 1, 1}),
        Scrolling({200, 7, 1, 0, 0, 9}),       // more than a picture per frame; y does not scroll
        Scrolling({kNaN, 1, 1, 1, 0, kInf}),  // broken values count as 0
        Scrolling({3, 3, 1, 1}),               // no picture: nothing to wrap by
        Scrolling({3, 3, 0, 0, 4, 4}),         // not self-scrolling
    };
    cStageBackgrounds backgrounds;
    for (size_t i = 0; i < 3; ++i) backgrounds.SetPictureSize(i, 64, 32);
    backgrounds.SetPictureSize(4, 64, 32);

    backgrounds.Step(layers);
    EXPECT_EQ(layers[0].m_dOffsetX, 61);
    EXPECT_EQ(layers[0].m_dOffsetY, 5);
    backgrounds.Step(layers);
    const double expected[][2] = {{58, 10}, {48, 9}, {0, 30}, {-6, -6}, {4, 4}};
    for (size_t i = 0; i < layers.size(); ++i) {
        EXPECT_EQ(layers[i].m_dOffsetX, expected[i][0]) << "layer " << i;
        EXPECT_EQ(layers[i].m_dOffsetY, expected[i][1]) << "layer " << i;
    }
}

class BackgroundGolden : public ::testing::TestWithParam<sGfxConfig> {
protected:
    // Draws the back layers over a cyan view, then the front ones.
    Rows Draw(const cVector<cBackgroundLayer>& layers, double vx, double vy, int width, int height) {
        DDSURFACEDATA* back = DDBackBufferSurface();
        DDClearPal(back, PalNumOf('.'));
        backgrounds.DrawBack(back, layers, vx, vy);
        backgrounds.DrawFront(back, layers, vx, vy);
        return ScreenRows(width, height);
    }
    void Restore() {
        DDSimulateDeviceLoss();
        EXPECT_TRUE(GetParam().bD3D ? RestoreSurface() : DDRestore());
    }

    cTempFolder folder;
    cGfxLog log;
    cStageBackgrounds backgrounds;
};

TEST_P(BackgroundGolden, FirstBackLayerOpaqueLaterOnesAndFrontTransparent) {
    WriteBmp("bmp/a.bmp", LetterImage({"RGM", "BYR"}), 8);
    WriteBmp("bmp/b.bmp", LetterImage({"WM", "MM"}), 8);
    WriteBmp("bmp/d.bmp", LetterImage({"KMMM", "MMMM", "MMMM"}), 8);
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    cBackgroundLayer hidden = Fill('R', 0);
    hidden.m_bShow = 0;
    const cVector<cBackgroundLayer> layers{
        Picture("bmp\\d.bmp", 1, {0, 0, 0, 1, 0, 1}),  // front, listed first: still drawn last
        Picture("bmp\\a.bmp", 0),
        hidden,
        Picture("bmp\\b.bmp", 0, {0, 0}),
    };
    backgrounds.Load(layers);
    ASSERT_NE(backgrounds.Picture(1), nullptr);
    EXPECT_EQ(backgrounds.Picture(2), nullptr);
    EXPECT_EQ(backgrounds.PictureWidth(1), 3);
    EXPECT_EQ(backgrounds.PictureHeight(1), 2);

    // a.bmp from (1, 0), its transparent pixel copied as the transparent
    // colour; b.bmp's white at even points; d.bmp's black read from row 1.
    const Rows expected{
        "WMWGWRW",
        "YRBYRBY",
        "KMWGKRW",
        "YRBYRBY",
    };
    EXPECT_EQ(Draw(layers, 1, 0, 7, 4), expected);
    // The repeated pictures reach the far corner of the view.
    std::vector<uint32_t> frame(640 * 480);
    DDConvertBackBuffer(frame.data());
    EXPECT_EQ(LetterOf(frame[479 * 640 + 639]), 'Y');  // a.bmp (640 % 3, 479 % 2) = 'Y'
    // After a lost display the pictures come back.
    Restore();
    EXPECT_EQ(Draw(layers, 1, 0, 7, 4), expected);
}

TEST_P(BackgroundGolden, PictureLargerThanTheViewWrapsAtItsEdges) {
    // 642 x 482: blue first column, red last column, green last row.
    Rows rows(482, std::string(642, '.'));
    for (std::string& row : rows) row.front() = 'B', row.back() = 'R';
    rows.back() = std::string(642, 'G');
    WriteBmp("bmp/big.bmp", LetterImage(rows), 8);
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    const cVector<cBackgroundLayer> layers{Fill('W', 0), Picture("bmp\\big.bmp", 0)};
    backgrounds.Load(layers);
    EXPECT_EQ(Draw(layers, 640, 480, 4, 3), (Rows{".RB.", "GGGG", ".RB."}));
}

TEST_P(BackgroundGolden, FillsAndTheEmptyView) {
    WriteBmp("bmp/b.bmp", LetterImage({"WM", "MM"}), 8);
    cGfxScope scope(GetParam());
    ASSERT_TRUE(scope.Ok());
    // A fill is the first back layer that draws: the picture after it is transparent.
    const cVector<cBackgroundLayer> filled{Fill('G', 0), Picture("bmp\\b.bmp", 0, {0, 0})};
    backgrounds.Load(filled);
    EXPECT_EQ(Draw(filled, 0, 0, 4, 2), (Rows{"WGWG", "GGGG"}));

    // Nothing drew behind the map: palette number 16 (black here), even
    // with a front layer drawn over it.
    cBackgroundLayer hidden = Fill('R', 0);
    hidden.m_bShow = 0;
    const cVector<cBackgroundLayer> empty{hidden, Picture("bmp\\missing.bmp", 0), Picture("bmp\\b.bmp", 1)};
    backgrounds.Load(empty);
    EXPECT_EQ(backgrounds.Picture(1), nullptr);
    EXPECT_TRUE(log.Has("missing.bmp"));
    EXPECT_EQ(Draw(empty, 0, 0, 4, 2), (Rows{"WKWK", "KKKK"}));
}

INSTANTIATE_TEST_SUITE_P(AllBackEnds, BackgroundGolden, ::testing::ValuesIn(AllGfxConfigs()), GfxConfigName);

}  // namespace
