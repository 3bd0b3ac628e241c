#pragma once
// Texture mode's copy request, drawn at once or queued in a draw batch. The
// drawing-state overrides travel with the request so that a queued copy is
// drawn as it was asked for, whatever the state is when the batch ends.
#include <cstdint>

#include "gfx/Blit.h"
#include "gfx/RenderDevice.h"
#include "gfx/Surface.h"

struct sCopyRequest {
    DDSURFACEDATA* lpDst = nullptr;
    int x = 0, y = 0, nWidth = 0, nHeight = 0;
    DDSURFACEDATA* lpSrc = nullptr;
    int nSrcX = 0, nSrcY = 0, nSrcWidth = 0, nSrcHeight = 0;  // negative sizes: mirrored
    int nMode = 0;
    uint32_t dwVertexColor = 0xFFFFFFFFu;
    int nColorOp = TOP_MODULATE;
    int nAlphaOp = TOP_MODULATE;
    uint32_t dwTextureFactor = 0xFFFFFFFFu;
};

// A request with the device's current overrides (inline: every copy makes one).
inline sCopyRequest MakeCopyRequest(const DTCON& con, DDSURFACEDATA* lpDst, int x, int y, int w, int h,
                                    DDSURFACEDATA* lpSrc, int sx, int sy, int sw, int sh, int mode) {
    return sCopyRequest{lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, mode,
                        con.dwVertexColor, con.nColorOp, con.nAlphaOp, con.dwTextureFactor};
}

// Queues the request when a batch is open, otherwise draws it.
void SubmitTexturedCopy(DTCON& con, const sCopyRequest& request);
// Draws the request now.
void DrawTexturedCopy(DTCON& con, const sCopyRequest& request);

// The two ends of a textured copy as drawn: the destination resolved, the
// source with "BackBuffer" taken as the virtual back buffer while that is
// on, and a mirror alias as its base with the rectangle it mirrors there.
// False when either end has no texture pixels; otherwise the scene is open.
struct sTexturedEnds {
    DDSURFACEDATA* lpDst = nullptr;
    DDSURFACEDATA* lpSrc = nullptr;
    sSourceRect rect;
};
bool ResolveTexturedEnds(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const sSourceRect& rect, sTexturedEnds& ends);
