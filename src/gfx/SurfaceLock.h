#pragma once
// Pixel access to a surface, for the routines that read or write pixels.
// Surfaces keep their pixels in memory, so a lock hands out that memory;
// the protocol stays because it resolves which surface is meant.
#include "gfx/Surface.h"

struct DDLOCKEDRECT {
    void* lpBits = nullptr;
    int nPitch = 0;          // in pixels
    int nBytesPerPixel = 0;  // 1, 2 or 4
    int nWidth = 0, nHeight = 0;
};

// An alias is locked as its base; "BackBuffer" as "VirBackBuffer" while the
// virtual back buffer is on. False (reported) when there are no pixels.
bool DDLockSurface(DDSURFACEDATA* lpSD, DDLOCKEDRECT& lock);
void DDUnlockSurface(DDSURFACEDATA* lpSD);
// The plain-surface mode's own form.
bool DDLock(DDSURFACEDATA* lpSD, DDLOCKEDRECT& lock);

// The surface a lock of lpSD reaches.
DDSURFACEDATA* DDResolveSurface(DDSURFACEDATA* lpSD);
