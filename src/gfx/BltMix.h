#pragma once
// The colour change: each non-transparent source pixel (every pixel without
// transparency) is written mixed with the colour of palette number nColor,
// more of the colour the higher the strength nStrength:
// - texture mode onto a render target from a source not kept in system
//   memory: one quad of texture x k + colour x (1 - k), the texture's alpha
//   kept, with k = 128, 80, 48, 16 (of 255) for strengths 1 to 4 and 0 for
//   any other;
// - texture mode otherwise: strength 1 the average of pixel and colour,
//   2 to 4 trunc(pixel x k + colour x (1 - k)) with k = 64, 32, 16 (of 255),
//   any other the colour; the pixel stays opaque;
// - the plain-surface mode at 16 and 32 bits: each channel becomes
//   (channel + colour) div 2, nStrength times;
// - depth 8: the index becomes the mixing-table entry index x 256 + nColor,
//   nStrength times (the source as it is while no colour set is loaded).
// Channels are mixed on the byte scale at every depth.
struct DDSURFACEDATA;

void DDBltMix(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int nSrcX,
              int nSrcY, bool bTransparent, int nColor, int nStrength);
