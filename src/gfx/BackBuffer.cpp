/*
 * Fill resolves the device's back buffer and turns the colour into one pixel value for it. It then
 * clears the whole surface with that value. BackBuffer hands out one shared instance.
 */
#include "gfx/BackBuffer.h"

#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceLock.h"
#include "gfx/TexturedDraw.h"

void cBackBuffer::Fill(uint32_t argb) {
    if (!DDIsRunning()) return;
    DDSURFACEDATA* target = DDResolveSurface(DDBackBufferSurface());
    cSurfacePixels* part = target ? target->Pixels() : nullptr;
    if (!part) return;
    // At 8 bits the nearest project palette number is used. Otherwise the alpha is forced to full
    // before conversion.
    const uint32_t pixel = part->nBpp == 8 ? NearestPaletteIndex(DDPaletteNumbers(), argb)
                                           : ArgbToPixel(part->format, argb | 0xFF000000u);
    ClearPixels(*part, 0, 0, part->pixels.Width(), part->pixels.Height(), pixel);
}

cBackBuffer& BackBuffer() {
    static cBackBuffer buffer;
    return buffer;
}
