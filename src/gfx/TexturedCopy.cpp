/*
 * Draws texture mode's copy requests. SubmitTexturedCopy queues a request into an open batch or
 * draws it at once. DrawTexturedCopy resolves both ends and clears the target area for opaque
 * copies of transparent sources. It then reads from a snapshot of the source and draws a same-size
 * quad by a texel walk, or resamples a scaled quad into a buffer first.
 */
#include "gfx/TexturedCopy.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gfx/Blit.h"
#include "gfx/DrawBatch.h"
#include "gfx/SourceSnapshot.h"
#include "gfx/SurfaceLock.h"
#include "gfx/TexturedDraw.h"

namespace {

// Floor division for b > 0. C++ truncates toward zero, so for a = -3, b = 2, q is -1; q*b = -2 >
// -3, giving -2.
int FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return int(q * b > a ? q - 1 : q);
}

// Keeps negative values in 0..size-1 too: Wrap(-1, 256) is 255.
int Wrap(int value, int size) {
    const int r = value % size;
    return r < 0 ? r + size : r;
}

// The texel under the centre of destination pixel i of n, for a source span
// starting at s of signed length len (texture coordinates follow the span).
int TexelAt(int s, int len, int i, int n) { return FloorDiv(int64_t(2 * s) * n + int64_t(2 * i + 1) * len, 2 * int64_t(n)); }

// The visible part of a scaled quad, resampled into a buffer of the source's
// format; then drawn as a same-size quad through the texture stage.
void DrawScaled(cSurfacePixels& dst, int x, int y, int w, int h, const cSurfacePixels& src, const sSourceRect& rect,
                const sTextureState& state) {
    // cx, cy, cw, ch are the clipped quad. dx and dy are how far clipping cut into its top-left,
    // so resampling indexes the unclipped quad at i + dx.
    int cx = x, cy = y, cw = w, ch = h, dx = 0, dy = 0;
    if (!ClipRect(cx, cy, cw, ch, dst.pixels.Width(), dst.pixels.Height(), dx, dy)) return;
    cSurfacePixels scaled;
    scaled.format = src.format;
    scaled.nBpp = src.nBpp;
    // A cw x ch buffer in the source's format; if it cannot be allocated, nothing is drawn.
    if (!scaled.pixels.Create(cw, ch, src.pixels.BytesPerPixel())) return;
    std::vector<int> columns(static_cast<size_t>(cw));
    // Columns depend only on i, so they are computed once. For rect x 0, width 32 drawn 64 wide: i
    // 0 gives 32/128 = 0, i 1 gives 96/128 = 0, i 2 gives 160/128 = 1, so each texel covers two
    // pixels.
    for (int i = 0; i < cw; ++i)
        columns[size_t(i)] = Wrap(TexelAt(rect.x, rect.nWidth, i + dx, w), src.pixels.Width());
    for (int j = 0; j < ch; ++j) {
        const int v = Wrap(TexelAt(rect.y, rect.nHeight, j + dy, h), src.pixels.Height());
        for (int i = 0; i < cw; ++i) scaled.pixels.Set(i, j, src.pixels.Get(columns[size_t(i)], v));
    }
    // The buffer already matches the clipped quad texel for texel, so a default walk draws it one
    // to one.
    DrawTexturedRect(dst, cx, cy, cw, ch, scaled, sTexelWalk{}, state);
}

}  // namespace

void SubmitTexturedCopy(DTCON& con, const sCopyRequest& request) {
    // When DDBatchQueue takes the request, it is drawn later with the overrides it captured.
    if (DDBatchQueue(request)) return;
    DrawTexturedCopy(con, request);
}

bool ResolveTexturedEnds(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const sSourceRect& rect, sTexturedEnds& ends) {
    DDSURFACEDATA* dst = DDResolveSurface(lpDst);
    DDSURFACEDATA* src = DDRedirectTarget(lpSrc);
    // rect stays as given unless the source is a mirror alias.
    ends.rect = rect;
    if (src && src->lpBase && !src->HasParts()) {
        ends.rect = MirrorAliasRect(*src, rect.x, rect.y, rect.nWidth, rect.nHeight);
        src = src->lpBase;
    }
    if (!dst || !src || !dst->lpDT || !src->lpDT || dst->lpDT->pixels.Empty() || src->lpDT->pixels.Empty())
        return false;
    ends.lpDst = dst;
    ends.lpSrc = src;
    // The scene is opened only once both ends are known to have pixels.
    DDBeginScene();
    return true;
}

void DrawTexturedCopy(DTCON& con, const sCopyRequest& r) {
    // A zero source size is rejected; a negative one is kept and means mirrored.
    if (!r.lpDst || !r.lpSrc || r.nWidth <= 0 || r.nHeight <= 0 || r.nSrcWidth == 0 || r.nSrcHeight == 0) return;
    sTexturedEnds ends;
    if (!ResolveTexturedEnds(r.lpDst, r.lpSrc, {r.nSrcX, r.nSrcY, r.nSrcWidth, r.nSrcHeight}, ends)) return;
    DDSURFACEDATA* dst = ends.lpDst;
    DDSURFACEDATA* src = ends.lpSrc;
    const sSourceRect& rect = ends.rect;
    if (r.nMode == BLT_OPAQUE && src->lpDT->bTransmit) {
        // The copy carries the source's transparent pixels over: a texture
        // gets the transparent value, the back buffer the transparent colour.
        const bool backBuffer = dst == DDBackBufferSurface();
        // A destination other than the back buffer gets 0. A 16-bit back buffer gets the device's
        // 16-bit key; any other gets the ARGB key converted to its format.
        const uint32_t clear = !backBuffer ? 0u
                               : DDParams().nBpp == 16 ? con.wTransmit_16
                                                       : ArgbToPixel(dst->lpDT->format, con.dwTransmitArgb);
        ClearPixels(*dst->lpDT, r.x, r.y, r.nWidth, r.nHeight, clear);
    }
    const sTextureState state{r.dwVertexColor, r.nColorOp, r.nAlphaOp, r.dwTextureFactor};
    sSourceSnapshot snapshot;
    const cSurfacePixels* texels = snapshot.Take(*src->lpDT, *dst->lpDT);
    // texels is what the draw reads from; without it nothing is drawn.
    if (!texels) return;
    // Any size mismatch, ignoring sign, takes the resampling path. A source width of -32 drawn 32
    // wide stays same-size and mirrored.
    if (std::abs(rect.nWidth) != r.nWidth || std::abs(rect.nHeight) != r.nHeight) {
        DrawScaled(*dst->lpDT, r.x, r.y, r.nWidth, r.nHeight, *texels, rect, state);
        return;
    }
    sTexelWalk walk;
    walk.nStepX = rect.nWidth < 0 ? -1 : 1;
    walk.nStepY = rect.nHeight < 0 ? -1 : 1;
    // A mirrored span of width -w starting at x covers texels x-1 down to x-w. For x 64 and width
    // -32 the walk reads 63 down to 32.
    walk.u0 = rect.nWidth < 0 ? rect.x - 1 : rect.x;
    walk.v0 = rect.nHeight < 0 ? rect.y - 1 : rect.y;
    DrawTexturedRect(*dst->lpDT, r.x, r.y, r.nWidth, r.nHeight, *texels, walk, state);
}
