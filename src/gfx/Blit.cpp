/*
 * Unscaled surface copies. DDBlt hands the copy to the textured path when DTCon gives a context;
 * otherwise SurfaceBlt clips the rectangle and copies rows with the BlitRows loops. DDBltColor
 * sets the context's vertex colour and colour operation around one DDBlt. MirrorAliasRect turns a
 * mirror alias's rectangle into the one read from its base, one axis at a time.
 */
#include "gfx/Blit.h"

#include <algorithm>
#include <vector>

#include "gfx/BlitRows.h"
#include "gfx/RenderDevice.h"
#include "gfx/SurfaceLock.h"
#include "gfx/SourceSnapshot.h"
#include "gfx/TexturedCopy.h"
#include "gfx/TexturedDraw.h"
#include "gfx/Transmit.h"

namespace {

// One axis of the alias rule: cell size c, position p, extent e.
void MirrorAxis(int cell, int& p, int& e) {
    if (cell <= 0 || e > cell) return;  // no cells, or wider than one: unmirrored
    // The position within its cell, kept non-negative: p -3 with cell 16 gives 13.
    const int inCell = ((p % cell) + cell) % cell;
    // Example with cell 16, p 20, e 4: inCell is 4, so p becomes 20 + 16 - 8 = 28 and e becomes
    // -4. A full-cell extent moves p to the cell's end: p 16, e 16 gives p 32, e -16.
    p = e < cell ? p + cell - 2 * inCell : p + cell;
    e = -e;
}

template <class T>
void BltRows(cSurfacePixels& dst, int x, int y, int w, int h, const cSurfacePixels& src, int sx, int sy, bool keyed,
             uint32_t key) {
    for (int j = 0; j < h; ++j) {
        T* d = dst.pixels.Row<T>(y + j) + x;
        const T* s = src.pixels.Row<T>(sy + j) + sx;
        if (keyed)
            blitrows::CopyKeyed(d, s, w, static_cast<T>(key));
        else
            blitrows::Copy(d, s, w);
    }
}

void SurfaceBlt(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int mode) {
    // Both sides need a plain surface, and their pixel sizes must match, since the rows are copied
    // without conversion.
    if (!lpDst->lpDDS || !lpSrc->lpDDS) return;
    cSurfacePixels& dst = *lpDst->lpDDS;
    const DDRAWSURFACE& srcPart = *lpSrc->lpDDS;
    if (dst.pixels.Empty() || srcPart.pixels.Empty() || dst.pixels.BytesPerPixel() != srcPart.pixels.BytesPerPixel())
        return;
    // The source rectangle is cut to the source, the destination moving
    // with it; then the destination is cut and the source by as much.
    int shiftX = 0, shiftY = 0;
    if (!ClipRect(sx, sy, w, h, srcPart.pixels.Width(), srcPart.pixels.Height(), shiftX, shiftY)) return;
    x += shiftX;
    y += shiftY;
    if (!ClipRect(x, y, w, h, dst.pixels.Width(), dst.pixels.Height(), shiftX, shiftY)) return;
    sx += shiftX;
    sy += shiftY;
    // The key is used only in transparent mode and only when the source has a colour key;
    // otherwise the rows are copied whole.
    const bool keyed = mode == BLT_TRANSPARENT && srcPart.bColorKey;
    sSourceSnapshot snapshot;
    // The rows are read from what Take returns, not from srcPart itself. A null result ends the
    // copy.
    const cSurfacePixels* src = snapshot.Take(srcPart, dst);
    if (!src) return;
    // Any size other than 1 or 2 bytes is copied as 32-bit pixels.
    switch (dst.pixels.BytesPerPixel()) {
    case 1: BltRows<uint8_t>(dst, x, y, w, h, *src, sx, sy, keyed, srcPart.dwColorKey); break;
    case 2: BltRows<uint16_t>(dst, x, y, w, h, *src, sx, sy, keyed, srcPart.dwColorKey); break;
    default: BltRows<uint32_t>(dst, x, y, w, h, *src, sx, sy, keyed, srcPart.dwColorKey); break;
    }
}

}  // namespace

sSourceRect MirrorAliasRect(const DDSURFACEDATA& alias, int x, int y, int nWidth, int nHeight) {
    sSourceRect rect{x, y, nWidth, nHeight};
    MirrorAxis(alias.nMirrorWidth, rect.x, rect.nWidth);
    MirrorAxis(alias.nMirrorHeight, rect.y, rect.nHeight);
    return rect;
}

void DDBlt(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int nSrcX, int nSrcY,
           int nMode) {
    // Null surfaces and empty sizes are dropped before either path.
    if (!lpDst || !lpSrc || nWidth <= 0 || nHeight <= 0) return;
    if (DTCON* con = DTCon())
        SubmitTexturedCopy(*con, MakeCopyRequest(*con, lpDst, x, y, nWidth, nHeight, lpSrc, nSrcX, nSrcY, nWidth, nHeight, nMode));
    else
        SurfaceBlt(lpDst, x, y, nWidth, nHeight, lpSrc, nSrcX, nSrcY, nMode);
}

void DDBltColor(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int nSrcX,
                int nSrcY, int nMode, uint32_t dwVertexColor, int nColorOp) {
    DTCON* con = DTCon();
    if (con) {
        con->dwVertexColor = dwVertexColor;
        con->nColorOp = nColorOp;
    }
    DDBlt(lpDst, x, y, nWidth, nHeight, lpSrc, nSrcX, nSrcY, nMode);
    // The draw state is reset after the copy, so the vertex colour and operation set above do not
    // reach later draws.
    DDResetDrawState();
}
