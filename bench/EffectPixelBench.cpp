// The effects' pixel routines over a whole 640 x 480 frame, as the screen
// effects run them every frame: the lens (radius 565, the largest the
// screen effect reaches, distance 100), the rotation by 45 degrees, the
// mosaic of 2 x 2 blocks averaged, the circle of radius 300 in bands of 8
// rows; and the blur of radius 4 over a 128 x 128 character. Each from a
// work surface onto the back buffer, in the plain-surface mode at 32 bits
// (the rotation there takes the pixel path) and in texture mode at 32 bits
// (the rotation draws its quad). Goal: under 2 ms each. Items are pixels.
#include <benchmark/benchmark.h>

#include "BenchGfxDevice.h"
#include "gfx/BltBlur.h"
#include "gfx/BltCircle.h"
#include "gfx/BltLens.h"
#include "gfx/BltMosaic.h"
#include "gfx/BltRotate.h"
#include "gfx/SurfaceCreate.h"

namespace {

constexpr int kScreenW = 640, kScreenH = 480;

// The device and a work surface of the given size filled with 8 x 8 blocks
// of varied colours (a transparent one here and there).
struct sEffectBench {
    sEffectBench(benchmark::State& state, bool d3d, int width, int height) : device(d3d, 32) {
        ok = device.ok && DDCreateSurface(&work, width, height, 1, DDMEMORYTYPE_VIDEO, DTMEMORYTYPE_VIDEO_RT);
        if (!ok) {
            state.SkipWithError("the device or the work surface cannot be made");
            return;
        }
        for (int y = 0; y < height; y += 8)
            for (int x = 0; x < width; x += 8) DDFillPal(&work, x, y, 8, 8, uint32_t((x * 7 + y * 13) / 8 % 256));
        back = DDBackBufferSurface();
    }
    sDevice device;
    DDSURFACEDATA work;
    DDSURFACEDATA* back = nullptr;
    bool ok = false;
};

template <class Draw>
void RunScreen(benchmark::State& state, bool d3d, int width, int height, Draw draw) {
    sEffectBench bench(state, d3d, width, height);
    if (!bench.ok) return;
    for (auto _ : state) {
        draw(bench);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * width * height);
}

void BM_Lens(benchmark::State& state, bool d3d) {
    RunScreen(state, d3d, kScreenW, kScreenH, [](sEffectBench& b) {
        DDBltLens(b.back, 320, 240, 565, 100, &b.work, 320, 240, false);
    });
}

void BM_Rotate45(benchmark::State& state, bool d3d) {
    RunScreen(state, d3d, kScreenW, kScreenH, [](sEffectBench& b) {
        DDBltRotate(b.back, 320, 240, kScreenW, kScreenH, 320, 240, 45, &b.work, 0, 0, false);
    });
}

void BM_Mosaic2(benchmark::State& state, bool d3d) {
    RunScreen(state, d3d, kScreenW, kScreenH, [](sEffectBench& b) {
        DDBltMosaic(b.back, 0, 0, kScreenW, kScreenH, 2, &b.work, 0, 0, false);
    });
}

void BM_Circle300(benchmark::State& state, bool d3d) {
    RunScreen(state, d3d, kScreenW, kScreenH, [](sEffectBench& b) {
        DDBltCircle(b.back, 320, 240, 320, 240, 300, 8, &b.work, 320, 240, false);
    });
}

void BM_Blur4(benchmark::State& state, bool d3d) {
    RunScreen(state, d3d, 128, 128, [](sEffectBench& b) {
        DDBltBlur(b.back, 100, 100, 128, 128, 4, 4, &b.work, 0, 0, true);
    });
}

BENCHMARK_CAPTURE(BM_Lens, Plain32, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lens, Texture32, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rotate45, Plain32Pixels, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rotate45, Texture32Quad, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mosaic2, Plain32, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mosaic2, Texture32, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Circle300, Plain32, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Circle300, Texture32, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Blur4, Plain32, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Blur4, Texture32, true)->Unit(benchmark::kMillisecond);

}  // namespace
