#pragma once
// The blur: every non-transparent source pixel of the area (every pixel
// without transparency) becomes the per-channel average of the
// non-transparent source pixels in rows -ry .. ry - 1 and columns -rx ..
// rx - 1 around it, cut to the area (a 2r x 2r window, one pixel more above
// and to the left). Transparent pixels are not written. A radius below 1
// keeps that axis to the pixel itself, so radius 0 copies. At depth 8 there
// are no channels to average: the pixels are copied.
struct DDSURFACEDATA;

void DDBltBlur(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int rx, int ry, DDSURFACEDATA* lpSrc,
               int nSrcX, int nSrcY, bool bTransparent);
