#pragma once
// Rectangle outlines and the window panel behind menus and texts.
#include <cstdint>

struct DDSURFACEDATA;

// The outline as four fills of the palette number: top and bottom strips of
// the full width, left and right strips of the full height, each nThick thick.
void DDFrameRect(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nThick, uint32_t dwPalNum);

// The frame image's top-left nWidth x nHeight copied opaquely to (x, y),
// then a one-border-thick outline nBorder dots outside it.
void DDWindowPanel(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpFrame, int nBorder,
                   uint32_t dwPalNum);
