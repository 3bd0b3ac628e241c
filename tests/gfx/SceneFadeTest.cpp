// The scene fades: the sine rule's tables as each back end shows them, the
// call that reports done, and steps that would never end a fade.
#include <gtest/gtest.h>

#include <vector>

#include "GfxFixture.h"
#include "gfx/BackBuffer.h"
#include "gfx/Palette.h"
#include "gfx/SceneFade.h"

namespace {

// Cover opacities of a fade-in with the step 10, call by call; a fade-out
// shows them backwards from its second call on and black on its 10th.
const std::vector<int> kInOpacities = {255, 211, 168, 128, 92, 60, 35, 16, 4, 0};
const std::vector<int> kOutOpacities = {0, 4, 16, 35, 60, 92, 128, 168, 211, 255};
// The share of the picture left at 8 bits, of 256, on the fade-in's calls.
const std::vector<int> kInFactors = {0, 44, 87, 127, 164, 196, 221, 240, 252, 256};

uint32_t ScreenPixel(int x, int y) {
    std::vector<uint32_t> frame(640 * 480);
    DDConvertBackBuffer(frame.data());
    return frame[size_t(y) * 640 + size_t(x)];
}

class SceneFadeTest : public ::testing::Test {
protected:
    void SetUp() override { SceneFade().Reset(); }
    void TearDown() override { SceneFade().Reset(); }
};

// A white frame under the cover shows 255 - opacity in every channel; the
// virtual back buffer takes the cover while it is on.
TEST_F(SceneFadeTest, TextureModeCoversTheFrameWithBlackOfTheSineOpacity) {
    for (bool virtualBuffer : {false, true}) {
        cGfxScope scope({"Direct3D32", true, 32, true});
        ASSERT_TRUE(scope.Ok());
        for (bool in : {true, false}) {
            const std::vector<int>& table = in ? kInOpacities : kOutOpacities;
            for (size_t call = 0; call < table.size(); ++call) {
                DDSetVirtualBackBuffer(virtualBuffer);
                BackBuffer().Fill(0xFFFFFFFFu);
                const bool done = in ? SceneFade().In(10) : SceneFade().Out(10);
                DDSetVirtualBackBuffer(false);
                EXPECT_EQ(done, call + 1 == table.size()) << (in ? "in " : "out ") << call + 1;
                EXPECT_EQ(ScreenPixel(320, 240), 0xFF000000u | 0x010101u * uint32_t(255 - table[call]))
                    << (in ? "in " : "out ") << call + 1 << (virtualBuffer ? " virtual" : "");
            }
        }
    }
}

TEST_F(SceneFadeTest, EightBitsBlendTheProjectPaletteIntoTheScreenPalette) {
    cGfxScope scope({"DirectDraw8", false, 8, false});
    ASSERT_TRUE(scope.Ok());
    cPaletteEntries palette = DDPaletteNumbers();
    palette[100] = {200, 100, 50, 1};
    DDSetPaletteNumbers(palette);
    for (size_t call = 0; call < kInFactors.size(); ++call) {
        const bool done = SceneFade().In(10);
        EXPECT_EQ(done, call + 1 == kInFactors.size()) << call + 1;
        const int a = kInFactors[call];
        const PALETTEENTRY& shown = DDScreenPalette()[100];
        EXPECT_EQ(shown, (PALETTEENTRY{uint8_t(200 * a >> 8), uint8_t(100 * a >> 8), uint8_t(50 * a >> 8), 1}))
            << "call " << call + 1;
    }
    EXPECT_EQ(BlendPalette(palette, 0, 0, 0, 44)[100], (PALETTEENTRY{34, 17, 8, 1}));
    EXPECT_EQ(DDPaletteNumbers(), palette);  // the project palette itself stays
    // A fade-out ends on a black screen palette.
    for (int call = 0; call < 10; ++call) SceneFade().Out(10);
    EXPECT_EQ(DDScreenPalette()[100], (PALETTEENTRY{0, 0, 0, 1}));
}

// Plain surfaces at 16 and 32 bits scale the back buffer's channels; the
// texture mode has no such routine and says so.
TEST_F(SceneFadeTest, DeepPlainSurfacesScaleThePixels) {
    for (const char* name : {"DirectDraw16", "DirectDraw32"}) {
        const bool deep = name[10] == '3';
        cGfxScope scope({name, false, deep ? 32 : 16, false});
        ASSERT_TRUE(scope.Ok());
        BackBuffer().Fill(0xFFFFFFFFu);
        SceneFade().In(10);
        BackBuffer().Fill(0xFFFFFFFFu);
        SceneFade().In(10);  // factor 44
        const uint32_t pixel = ScreenPixel(0, 479);
        // 32 bits: 255 x 44 >> 8 = 43. 16 bits (R5G6B5): 31 -> 5, 63 -> 10, as bytes 41, 40, 41.
        EXPECT_EQ(pixel & 0xFFFFFFu, deep ? 0x2B2B2Bu : 0x292829u) << name;
        SceneFade().Reset();
    }
    cGfxLog log;
    cGfxScope scope({"Direct3D32", true, 32, true});
    ASSERT_TRUE(scope.Ok());
    BackBuffer().Fill(0xFFFFFFFFu);
    DDFade_UnPal(DDBackBufferSurface(), 44);
    EXPECT_EQ(ScreenPixel(0, 0), 0xFFFFFFFFu);
    EXPECT_TRUE(log.Has("D3DではDDFade_UnPalは未対応"));
}

// Calls until done for steps that do not divide 90, and for steps below 1,
// which still end a fade (one degree a call).
TEST_F(SceneFadeTest, EveryStepEndsTheFade) {
    struct sCase {
        int nStep;
        int nCalls;
    };
    for (const sCase& c : {sCase{10, 10}, sCase{30, 4}, sCase{40, 4}, sCase{255, 2}, sCase{0, 91}, sCase{-5, 91}}) {
        for (bool in : {true, false}) {
            int calls = 1;
            while (!(in ? SceneFade().In(c.nStep) : SceneFade().Out(c.nStep)) && calls < 1000) ++calls;
            EXPECT_EQ(calls, c.nCalls) << "step " << c.nStep << (in ? " in" : " out");
        }
        // Each fade put its phase back for the next one.
        EXPECT_EQ(SceneFade().InPhase(), 0);
        EXPECT_EQ(SceneFade().OutPhase(), 90);
    }
}

}  // namespace
