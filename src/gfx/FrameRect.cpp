/*
 * Draws rectangle outlines as four palette-number fills, and the window panel as an opaque copy of
 * the frame image ringed by such an outline.
 */
#include "gfx/FrameRect.h"

#include "gfx/Blit.h"
#include "gfx/Palette.h"

void DDFrameRect(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nThick, uint32_t dwPalNum) {
    if (!lpDst || nWidth <= 0 || nHeight <= 0 || nThick <= 0) return;
    DDFillPal(lpDst, x, y, nWidth, nThick, dwPalNum);
    DDFillPal(lpDst, x, y + nHeight - nThick, nWidth, nThick, dwPalNum);
    DDFillPal(lpDst, x, y, nThick, nHeight, dwPalNum);
    DDFillPal(lpDst, x + nWidth - nThick, y, nThick, nHeight, dwPalNum);
}

void DDWindowPanel(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpFrame, int nBorder,
                   uint32_t dwPalNum) {
    DDBlt(lpDst, x, y, nWidth, nHeight, lpFrame, 0, 0, BLT_OPAQUE);
    // The outline grows by nBorder on every side, so nBorder 1 around a 100 x 50 panel at (10, 10)
    // fills a 102 x 52 frame from (9, 9).
    DDFrameRect(lpDst, x - nBorder, y - nBorder, nWidth + 2 * nBorder, nHeight + 2 * nBorder, nBorder, dwPalNum);
}
