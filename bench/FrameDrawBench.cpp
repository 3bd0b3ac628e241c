// A full game frame on the CPU back ends: three 640 x 480 background layers
// (one opaque, two colour-keyed), 300 colour-keyed 32 x 32 sprites and 20
// lines of mixed half-width, full-width and kana text at pitch 16 (glyph
// caches on). Texture mode at 32 bits and the plain-surface mode at 8 bits.
// One iteration is one frame; its time is the frame time.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchGfxDevice.h"
#include "core/ShiftJis.h"
#include "gfx/Blit.h"
#include "gfx/Font.h"
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/Transmit.h"

namespace {

// A surface with a pattern of palette numbers; every fourth stripe is
// transparent when bTransparent is set.
bool MakePatterned(DDSURFACEDATA& sd, int width, int height, bool bTransparent) {
    if (!DDCreateSurface(&sd, width, height, bTransparent ? 1 : 0, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM))
        return false;
    for (int y = 0; y < height; y += 4)
        for (int x = 0; x < width; x += 4) {
            const bool hole = bTransparent && ((x / 4 + y / 4) % 4 == 0);
            DDFillPal(&sd, x, y, 4, 4, hole ? 0u : uint32_t(1 + (x + 3 * y) % 254));
        }
    return true;
}

void FullFrame(benchmark::State& state, bool d3d, int bpp) {
    sDevice device(d3d, bpp);
    DDSURFACEDATA layers[3], sprite;
    bool ok = device.ok && MakePatterned(sprite, 32, 32, true);
    for (int i = 0; i < 3; ++i) ok = ok && MakePatterned(layers[i], 640, 480, i > 0);
    FONTSETTING setting;
    setting.szFaceName = Utf8ToSjis("ＭＳ ゴシック").value_or(std::string());
    setting.nFastFont = 1;
    cFont font;
    ok = ok && font.CreateFont(setting);
    if (!ok) {
        state.SkipWithError("the device, surfaces or font could not be made");
        return;
    }
    const std::string line = Utf8ToSjis("SCORE 0012345 ｽｺｱ 体力：１００ ステージ").value_or(std::string());
    DDSURFACEDATA* back = DDBackBufferSurface();
    for (auto _ : state) {
        DDBlt(back, 0, 0, 640, 480, &layers[0], 0, 0, BLT_OPAQUE);
        DDBlt(back, 0, 0, 640, 480, &layers[1], 0, 0, BLT_TRANSPARENT);
        DDBlt(back, 0, 0, 640, 480, &layers[2], 0, 0, BLT_TRANSPARENT);
        for (int i = 0; i < 300; ++i)
            DDBlt(back, (i * 97) % 608, (i * 53) % 448, 32, 32, &sprite, 0, 0, BLT_TRANSPARENT);
        for (int i = 0; i < 20; ++i) font.DrawText(back, 0, i * 24, line);
        benchmark::ClobberMemory();
    }
}

void BM_FrameTexture32(benchmark::State& state) { FullFrame(state, true, 32); }
void BM_FramePlain8(benchmark::State& state) { FullFrame(state, false, 8); }
BENCHMARK(BM_FrameTexture32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePlain8)->Unit(benchmark::kMillisecond);

}  // namespace
