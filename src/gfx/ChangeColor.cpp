/*
 * Covers a rectangle with a flat colour. It draws a one-texel white texture through
 * DrawTexturedRect with modulate for both colour and alpha, so the vertex colour and its alpha
 * alone decide the result.
 */
#include "gfx/ChangeColor.h"

#include <algorithm>

#include "core/Report.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceLock.h"
#include "gfx/TexturedDraw.h"

void DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, uint8_t bRed,
                   uint8_t bGreen, uint8_t bBlue) {
    if (!DTCon()) {
        Report("DDrawでは DDChangeColor(DDSURFACEDATA *lpDstSD,int x,int y,int nWidth,int nHeight,int nAlpha,"
               "BYTE bRed,BYTE bGreen,BYTE bBlue) は未対応");
        return;
    }
    DDSURFACEDATA* dst = lpDstSD ? DDResolveSurface(lpDstSD) : nullptr;
    // With no destination, or one without texture-mode data, nothing is drawn.
    if (!dst || !dst->lpDT) return;
    // A quad without a texture reads white: the vertex colour alone, its
    // alpha the opacity.
    cSurfacePixels white;
    white.format = pixelformat::kA8R8G8B8;
    if (!white.pixels.Create(1, 1, 4)) return;
    white.pixels.Set(0, 0, 0xFFFFFFFFu);
    // nAlpha 0 gives alpha 255, fully opaque, and nAlpha 255 gives alpha 0; values outside 0..255
    // are clamped first.
    const uint32_t alpha = uint32_t(255 - std::clamp(nAlpha, 0, 255));
    sTextureState state;
    state.dwVertexColor = alpha << 24 | uint32_t(bRed) << 16 | uint32_t(bGreen) << 8 | bBlue;
    state.nColorOp = TOP_MODULATE;
    state.nAlphaOp = TOP_MODULATE;
    DDBeginScene();
    DrawTexturedRect(*dst->lpDT, x, y, nWidth, nHeight, white, sTexelWalk{}, state);
}
