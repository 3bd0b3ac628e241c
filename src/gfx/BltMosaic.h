#pragma once
// The mosaic: the area is cut into nSize x nSize blocks from its top-left
// corner (the last blocks of a row or column cut at the area's edge) and each
// block is filled with one colour. Texture mode at 16 bits and the
// plain-surface mode at 8 bits take the block's top-left source pixel (a
// transparent one leaves the block unchanged when transparency is asked);
// texture mode at 32 bits and the plain-surface mode at 16 and 32 bits the
// per-channel average of the block's non-transparent pixels (every pixel
// without transparency), opaque. A block without such pixels is left
// unchanged. A size below 1 is taken as 1.
struct DDSURFACEDATA;

void DDBltMosaic(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nSize, DDSURFACEDATA* lpSrc,
                 int nSrcX, int nSrcY, bool bTransparent);
