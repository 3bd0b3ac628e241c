#pragma once
// Texture mode's drawing of a textured quad, on the CPU: each destination
// pixel takes one texel (point sampling, wrap addressing), combines it with
// the vertex colour by the colour and alpha operations, and is blended over
// the destination by its alpha (source alpha / inverse source alpha, the
// destination's alpha channel included).
//
// Arithmetic happens in the destination's channel values, so a texel drawn
// with the default state lands unchanged in a destination of its own format.
#include <cstdint>

#include "gfx/RenderDevice.h"
#include "gfx/Surface.h"

struct sTextureState {
    uint32_t dwVertexColor = 0xFFFFFFFFu;
    int nColorOp = TOP_MODULATE;
    int nAlphaOp = TOP_SELECTARG1;
    uint32_t dwTextureFactor = 0xFFFFFFFFu;
};

// The texels of a same-size draw: destination pixel (i, j) of the quad takes
// texel (u0 + i * nStepX, v0 + j * nStepY), wrapped into the texture. A step
// of -1 draws mirrored.
struct sTexelWalk {
    int u0 = 0, v0 = 0;
    int nStepX = 1, nStepY = 1;
};

// Draws a width x height quad at (x, y), clipped to the destination.
void DrawTexturedRect(cSurfacePixels& dst, int x, int y, int width, int height, const cSurfacePixels& src,
                      sTexelWalk walk, sTextureState state);

// Writes a pixel value into a rectangle, clipped (the device's Clear).
void ClearPixels(cSurfacePixels& dst, int x, int y, int width, int height, uint32_t pixel);

// Clips a rectangle to 0..limitW x 0..limitH; false when nothing is left.
// dx and dy receive how far the origin moved.
bool ClipRect(int& x, int& y, int& width, int& height, int limitW, int limitH, int& dx, int& dy);
