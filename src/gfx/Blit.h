#pragma once
// Copies between surfaces without scaling: mode 0 copies everything, mode 1
// leaves the source's transparent pixels out. Texture mode draws a textured
// quad through the drawing-state overrides; the plain-surface mode blits
// with the source colour key.
#include <cstdint>

#include "gfx/Surface.h"

enum eBltMode : int {
    BLT_OPAQUE = 0,
    BLT_TRANSPARENT = 1,
};

void DDBlt(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int nSrcX, int nSrcY,
           int nMode);

// A copy scaled from a source rectangle of nSrcWidth x nSrcHeight to the
// destination rectangle. A negative source width or height draws mirrored:
// the rectangle is read backwards from nSrcX or nSrcY.
void DDBltStretch(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int nSrcX,
                  int nSrcY, int nSrcWidth, int nSrcHeight, int nMode);

// DDBlt with a vertex colour and colour operation set for this copy only
// (texture mode); a plain DDBlt in the plain-surface mode.
void DDBltColor(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int nSrcX,
                int nSrcY, int nMode, uint32_t dwVertexColor, int nColorOp);

// The rectangle a mirror alias really draws from its base: inside its
// cell, mirrored (a negative width or height reads backwards from x or y).
struct sSourceRect {
    int x = 0, y = 0, nWidth = 0, nHeight = 0;
};
sSourceRect MirrorAliasRect(const DDSURFACEDATA& alias, int x, int y, int nWidth, int nHeight);
