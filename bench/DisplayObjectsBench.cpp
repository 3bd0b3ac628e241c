// One drawn frame of a stage's display objects: 20 message windows whose
// text (a variable that changes every frame) is refreshed and redrawn every
// frame, and 20 pictures of 64 x 64, half of them scaled (goal: under
// 0.5 ms). Texture mode at 32 bits.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGfxDevice.h"
#include "data/Progress.h"
#include "data/StageData.h"
#include "gfx/Font.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SystemFonts.h"
#include "gfx/SystemSurfaces.h"
#include "stage/StageWorld.h"

namespace {

// System surface entry filled below as the message windows' frame; it is released again before the
// device closes.
constexpr int kEntryWindowFrame = 45;
constexpr int kObjects = 20;

// Builds the device, frame, font and 40 objects once. Each iteration then runs one stage frame of
// steps followed by draws onto the back buffer.
void DisplayObjectsFrame(benchmark::State& state) {
    sDevice device(true, 32);
    DDSURFACEDATA& frame = SystemSurface(kEntryWindowFrame);
    // The font is created only when the device and frame surface both succeeded, since the
    // condition stops at the first failure.
    if (!device.ok || !DDCreateSurface(&frame, 640, 480, 0, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_VIDEO_NORT) ||
        !SystemFont(1).CreateFont(SystemFontSetting(1))) {
        state.SkipWithError("the device, the window frame or the font could not be made");
        return;
    }
    DDFillPal(&frame, 0, 0, 640, 480, 20);
    cStageData stage;
    cProgress progress;
    cStageWorld world(stage, progress);
    for (int n = 0; n < kObjects; ++n) {
        sMessageValues values;
        values.szText = "Coins: #S1\nTime: #S2";
        values.nPos = PLACE_SCREEN_CELL;
        // Windows sit on a 4 x 5 grid of screen cells: n = 7 gives x 15, y 3, and n = 19 gives x
        // 15, y 12.
        values.nX = n % 4 * 5;
        values.nY = n / 4 * 3;
        values.nDuration = SHOW_UNTIL_STAGE_END;
        values.bVariable = values.bRefresh = true;
        values.nRefresh = 1;
        AddMessage(world, values);

        auto picture = std::make_unique<cShownPicture>();
        DDCreateSurface(&picture->m_Image, 64, 64, 1, DDMEMORYTYPE_VIDEO, DTMEMORYTYPE_VIDEO_NORT);
        // Each picture gets its own palette number, 30 to 49.
        DDFillPal(&picture->m_Image, 0, 0, 64, 64, uint32_t(30 + n));
        picture->m_dX = 30 * n;
        picture->m_dY = 20 * n;
        // Odd pictures are scaled to 96 x 96 and use layer 1; even ones stay at 64 x 64 on layer
        // 0.
        picture->m_bScaled = n % 2 == 1;
        picture->m_nWidth = picture->m_nHeight = picture->m_bScaled ? 96 : 64;
        picture->m_nLayer = n % 2;
        world.m_lstPicture.push_back(std::move(picture));
    }
    DDSURFACEDATA* back = DDBackBufferSurface();
    for (auto _ : state) {
        // The frame counter is advanced before the steps and mirrored into stage variable 1, so
        // the text of every window differs each frame and its refresh of 1 redraws it.
        ++world.m_nStageFrame;
        world.m_anStageVar[1] = world.m_nStageFrame;
        StepPictures(world, false);
        StepMessages(world, false);
        // Pictures behind, pictures in front, then messages: the windows end up on top.
        DrawPictures(back, world, PICTURE_BEHIND);
        DrawPictures(back, world, PICTURE_IN_FRONT);
        DrawMessages(back, world, nullptr);
        benchmark::ClobberMemory();
    }
    // Objects and fonts are released while the device still exists; the device destructor closes
    // it last.
    world.ClearObjects();
    ReleaseSystemFonts();
    DDReleaseSurface(&frame);
}

BENCHMARK(DisplayObjectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
