#pragma once
// Covers a rectangle with a colour at opacity (255 - nAlpha) / 255 (the
// screen colour of the flow commands). Texture mode only; the plain-surface
// mode reports that it has no such operation and draws nothing.
#include <cstdint>

struct DDSURFACEDATA;

void DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, uint8_t bRed,
                   uint8_t bGreen, uint8_t bBlue);
