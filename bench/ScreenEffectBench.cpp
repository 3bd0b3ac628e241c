// One drawn frame of each screen effect kind over a composed 640 x 480
// frame: the copy to the work surface, the fill and the transformed draw
// back (goal: under 2 ms each). Texture mode at 32 bits, the view centred;
// the lens moved 80 dots right (radius 565), the
// rotation at 45 degrees on the pixel path of the plain-surface mode, the
// mosaic of 2 averaged at 32 bits, waves of single rows.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "BenchGfxDevice.h"
#include "data/Database.h"
#include "data/Progress.h"
#include "data/StageData.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SystemSurfaces.h"
#include "stage/BackgroundLayers.h"
#include "stage/ScreenEffects.h"
#include "stage/StageWorld.h"

namespace {

struct sKind {
    int nKind;
    int anParam[5];
    double dValue;  // the value the frame draws with
};

const sKind kKinds[] = {
    {SCREEN_MOVE, {10, 0, 0, 640, 0}, 5},     {SCREEN_SHAKE_X, {10, 4, 4}, 0},
    {SCREEN_SHAKE_Y, {10, 4, 4}, 0},          {SCREEN_SPLIT_ROWS, {10, 0, 640, 15}, 100},
    {SCREEN_SPLIT_COLUMNS, {10, 0, 480, 20}, 100}, {SCREEN_WAVE_ROWS, {10, 0, 640, 4, 1}, 100},
    {SCREEN_WAVE_COLUMNS, {10, 0, 480, 4, 1}, 100}, {SCREEN_BLINK, {10, 10}, 0},
    {SCREEN_ROTATE, {10, 0, 1440}, 45},       {SCREEN_CIRCLE, {10, 640, 0, 8}, 200},
    {SCREEN_ZOOM, {10, 640, 1280}, 960},      {SCREEN_LENS, {10, 1500, 5, 80, 0}, 100},
    {SCREEN_MOSAIC, {10, 1, 60}, 2},
};

void ScreenEffectFrame(benchmark::State& state, const sKind& kind, bool d3d) {
    sDevice device(d3d, 32);
    DDSURFACEDATA& work = SystemSurface(kSurfaceEffectWork);
    if (!device.ok || !DDCreateSurface(&work, 640, 480, 0, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_VIDEO_RT)) {
        state.SkipWithError("the device or the work surface could not be made");
        return;
    }
    cStageData stage;
    cProgress progress;
    cStageWorld world(stage, progress);
    EFFECTSTATE& s = world.m_ScrEffectShown;
    s.nId = 1;
    s.nKind = kind.nKind;
    for (int k = 0; k < 5; ++k) s.anParam[size_t(k)] = kind.anParam[k];
    s.dValue = kind.dValue;
    cStageBackgrounds backgrounds;
    DDSURFACEDATA* back = DDBackBufferSurface();
    for (int x = 0; x < 640; x += 8) DDFillPal(back, x, 0, 8, 480, uint32_t(16 + x / 8));
    PrepareScreenEffectTarget(world);
    for (auto _ : state) {
        DrawScreenEffect(back, world, backgrounds);
        benchmark::ClobberMemory();
    }
    DDReleaseSurface(&work);
}

void RegisterKinds() {
    static const char* const kNames[] = {"Move", "ShakeX", "ShakeY", "SplitRows", "SplitColumns", "WaveRows",
                                         "WaveColumns", "Blink", "Rotate45PixelPath", "Circle", "Zoom",
                                         "Lens565", "Mosaic2"};
    for (size_t k = 0; k < std::size(kKinds); ++k) {
        // The rotation's pixel path is the plain-surface mode's.
        const bool d3d = kKinds[k].nKind != SCREEN_ROTATE;
        benchmark::RegisterBenchmark((std::string("BM_ScreenEffect/") + kNames[k]).c_str(),
                                     [k, d3d](benchmark::State& state) { ScreenEffectFrame(state, kKinds[k], d3d); })
            ->Unit(benchmark::kMicrosecond);
    }
}

const bool kRegistered = (RegisterKinds(), true);

}  // namespace
