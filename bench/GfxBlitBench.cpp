// Copy speed of the CPU back ends, against SDL's own software blitter doing
// the same work on the same pixels (SDL surfaces made over our surfaces'
// memory, colour key set, blend mode none):
// - 32 x 32 colour-keyed sprites at 32 and 8 bits (plain-surface mode) and
//   alpha-keyed at 32 bits (texture mode), at spread positions on the screen;
// - full-screen opaque copies;
// - the present conversion of the back buffer to ARGB.
// Items are pixels, so the rates read as pixels per second.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchGfxDevice.h"
#include "gfx/Blit.h"
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/SurfaceLock.h"
#include "gfx/Transmit.h"

namespace {

// Side length of the square test sprite.
constexpr int kSprite = 32;
// Count of precomputed positions; the sprite loops cycle through them, so the pattern repeats
// every 1,024 iterations.
constexpr int kPositions = 1024;

struct sPosition {
    int x, y;
};

// Linear congruential generator with a fixed seed, so every run and both the ours and SDL loops
// blit at the same sequence of spots. The higher bits are taken modulo 608 and 448, so x stays
// within 0..607 and y within 0..447, and a 32 x 32 sprite always lies wholly on the 640 x 480
// screen.
std::vector<sPosition> SpreadPositions() {
    std::vector<sPosition> positions;
    uint32_t state = 12345;
    for (int i = 0; i < kPositions; ++i) {
        state = state * 214013u + 2531011u;
        const int x = int((state >> 16) % (640 - kSprite));
        state = state * 214013u + 2531011u;
        positions.push_back({x, int((state >> 16) % (480 - kSprite))});
    }
    return positions;
}

// The device and one surface of the given size made in it.
struct sBench {
    // The device member is declared before the surface, so it is opened first. The surface is made
    // only if it opened, and callers return at once when ok is false.
    sBench(benchmark::State& state, bool d3d, int bpp, int width, int height, int transparent) : device(d3d, bpp) {
        ok = device.ok &&
             DDCreateSurface(&surface, width, height, transparent, DDMEMORYTYPE_SYSTEM, DTMEMORYTYPE_SYSTEM);
        if (!ok) state.SkipWithError("the device or the surface cannot be made");
    }
    sDevice device;
    DDSURFACEDATA surface;
    bool ok = false;
};

// A sprite with a transparent ring around a disc and a transparent hole,
// about a third of its pixels transparent.
void DrawSprite(DDSURFACEDATA& sprite) {
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            // Coordinates are doubled around the centre: dx and dy run over the odd values -31 to
            // 31. The corner (0,0) gives d = 1922, which is outside 1024 and so transparent. The
            // centre pixel (15,15) gives d = 2, which is at most 36 and so falls in the hole.
            const int dx = 2 * x - kSprite + 1, dy = 2 * y - kSprite + 1, d = dx * dx + dy * dy;
            const bool solid = d < kSprite * kSprite && d > 36;
            // Palette number 0 is the transparent magenta that sDevice sets; solid pixels use 1 to
            // 255.
            DDFillPal(&sprite, x, y, 1, 1, solid ? uint32_t(1 + (x * 7 + y * 3) % 255) : 0u);
        }
}

// Wraps a locked surface's own pixels in an SDL surface, so both blitters touch the same memory.
SDL_Surface* SdlOver(DDSURFACEDATA& sd) {
    DDLOCKEDRECT lock;
    if (!DDLockSurface(&sd, lock)) return nullptr;
    const Uint32 format = lock.nBytesPerPixel == 1 ? SDL_PIXELFORMAT_INDEX8 : SDL_PIXELFORMAT_RGB888;
    // lock.nPitch is multiplied by the bytes per pixel because SDL takes the pitch in bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(lock.lpBits, lock.nWidth, lock.nHeight,
                                                              lock.nBytesPerPixel * 8,
                                                              lock.nPitch * lock.nBytesPerPixel, format);
    if (surface && surface->format->palette) {
        SDL_Color colours[256];
        // 8-bit SDL surfaces get a grey palette, and blending is switched off, so SDL does a
        // straight copy like BLT_TRANSPARENT and BLT_OPAQUE do.
        for (int i = 0; i < 256; ++i) colours[i] = {Uint8(i), Uint8(i), Uint8(i), 255};
        SDL_SetPaletteColors(surface->format->palette, colours, 0, 256);
    }
    if (surface) SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    return surface;
}

void OurKeyedSprites(benchmark::State& state, bool d3d, int bpp) {
    sBench bench(state, d3d, bpp, kSprite, kSprite, 1);
    if (!bench.ok) return;
    DDSURFACEDATA& sprite = bench.surface;
    DrawSprite(sprite);
    DDSURFACEDATA* back = DDBackBufferSurface();
    const std::vector<sPosition> positions = SpreadPositions();
    size_t i = 0;
    for (auto _ : state) {
        const sPosition& p = positions[i++ % positions.size()];
        DDBlt(back, p.x, p.y, kSprite, kSprite, &sprite, 0, 0, BLT_TRANSPARENT);
    }
    state.SetItemsProcessed(state.iterations() * kSprite * kSprite);
}

void SdlKeyedSprites(benchmark::State& state, int bpp) {
    sBench bench(state, false, bpp, kSprite, kSprite, 1);
    if (!bench.ok) return;
    DDSURFACEDATA& sprite = bench.surface;
    DrawSprite(sprite);
    SDL_Surface* source = SdlOver(sprite);
    SDL_Surface* target = SdlOver(*DDBackBufferSurface());
    if (!source || !target) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // The colour key is the device's transparent pixel value, so SDL skips the same pixels as our
    // blitter.
    SDL_SetColorKey(source, SDL_TRUE, DDTransmitPixel());
    const std::vector<sPosition> positions = SpreadPositions();
    size_t i = 0;
    for (auto _ : state) {
        const sPosition& p = positions[i++ % positions.size()];
        SDL_Rect to{p.x, p.y, kSprite, kSprite};
        SDL_BlitSurface(source, nullptr, target, &to);
    }
    state.SetItemsProcessed(state.iterations() * kSprite * kSprite);
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
}

void OurFullScreenCopy(benchmark::State& state, bool d3d, int bpp) {
    sBench bench(state, d3d, bpp, 640, 480, 0);
    if (!bench.ok) return;
    DDSURFACEDATA& picture = bench.surface;
    DDClearPal(&picture, 77);
    // The back buffer is looked up inside the loop, so that call is part of the timed copy.
    for (auto _ : state) DDBlt(DDBackBufferSurface(), 0, 0, 640, 480, &picture, 0, 0, BLT_OPAQUE);
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}

void SdlFullScreenCopy(benchmark::State& state, int bpp) {
    sBench bench(state, false, bpp, 640, 480, 0);
    if (!bench.ok) return;
    DDSURFACEDATA& picture = bench.surface;
    DDClearPal(&picture, 77);
    SDL_Surface* source = SdlOver(picture);
    SDL_Surface* target = SdlOver(*DDBackBufferSurface());
    for (auto _ : state) SDL_BlitSurface(source, nullptr, target, nullptr);
    state.SetItemsProcessed(state.iterations() * 640 * 480);
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
}

// Times the conversion of the back buffer, filled with palette number 99, into a 640 x 480 ARGB
// array; DoNotOptimize keeps the writes from being dropped.
void PresentConversion(benchmark::State& state, bool d3d, int bpp) {
    sDevice device(d3d, bpp);
    if (!device.ok) {
        state.SkipWithError("device");
        return;
    }
    DDClearPal(DDBackBufferSurface(), 99);
    std::vector<uint32_t> frame(640 * 480);
    for (auto _ : state) {
        DDConvertBackBuffer(frame.data());
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}

}  // namespace

// Each of our plain-surface cases is followed by SDL at the same depth. The texture-mode cases at
// 32 and 16 bits have no SDL counterpart.
BENCHMARK_CAPTURE(OurKeyedSprites, DirectDraw32, false, 32);
BENCHMARK_CAPTURE(SdlKeyedSprites, Sdl32, 32);
BENCHMARK_CAPTURE(OurKeyedSprites, DirectDraw8, false, 8);
BENCHMARK_CAPTURE(SdlKeyedSprites, Sdl8, 8);
BENCHMARK_CAPTURE(OurKeyedSprites, Direct3D32, true, 32);
BENCHMARK_CAPTURE(OurKeyedSprites, Direct3D16, true, 16);
BENCHMARK_CAPTURE(OurFullScreenCopy, DirectDraw32, false, 32);
BENCHMARK_CAPTURE(SdlFullScreenCopy, Sdl32, 32);
BENCHMARK_CAPTURE(OurFullScreenCopy, DirectDraw8, false, 8);
BENCHMARK_CAPTURE(SdlFullScreenCopy, Sdl8, 8);
BENCHMARK_CAPTURE(OurFullScreenCopy, Direct3D32, true, 32);
BENCHMARK_CAPTURE(PresentConversion, Screen32, true, 32);
BENCHMARK_CAPTURE(PresentConversion, Screen16, true, 16);
BENCHMARK_CAPTURE(PresentConversion, Screen8, false, 8);
