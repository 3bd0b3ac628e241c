#pragma once
// Texture mode's copy request, drawn at once or queued in a draw batch. The
// drawing-state overrides travel with the request so that a queued copy is
// drawn as it was asked for, whatever the state is when the batch ends.
#include <cstdint>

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

// A request with the device's current overrides.
sCopyRequest MakeCopyRequest(const DTCON& con, DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc,
                             int sx, int sy, int sw, int sh, int mode);

// Queues the request when a batch is open, otherwise draws it.
void SubmitTexturedCopy(DTCON& con, const sCopyRequest& request);
// Draws the request now.
void DrawTexturedCopy(DTCON& con, const sCopyRequest& request);
