#include "gfx/BackBuffer.h"

#include <algorithm>

#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceLock.h"
#include "gfx/TexturedDraw.h"

void cBackBuffer::Fill(uint32_t argb) {
    if (!DDIsRunning()) return;
    DDSURFACEDATA* target = DDResolveSurface(DDBackBufferSurface());
    cSurfacePixels* part = target ? target->Pixels() : nullptr;
    if (!part) return;
    const uint32_t pixel = part->nBpp == 8 ? NearestPaletteIndex(DDScreenPalette(), argb) : ArgbToPixel(part->format, argb | 0xFF000000u);
    ClearPixels(*part, 0, 0, part->pixels.Width(), part->pixels.Height(), pixel);
}

void cBackBuffer::FillFaded(uint32_t argb, int level) {
    level = std::clamp(level, 0, 255);
    auto scale = [level](uint32_t channel) { return (channel * static_cast<uint32_t>(level)) / 255u; };
    const uint32_t r = scale((argb >> 16) & 0xFF), g = scale((argb >> 8) & 0xFF), b = scale(argb & 0xFF);
    Fill(0xFF000000u | (r << 16) | (g << 8) | b);
}

cBackBuffer& BackBuffer() {
    static cBackBuffer buffer;
    return buffer;
}
