#pragma once
// The rotated copy: the nWidth x nHeight rectangle at (nSrcX, nSrcY) of the
// source turns by nAngle degrees about (cx, cy) inside it (callers pass the
// middle, nWidth / 2 and nHeight / 2), and that point lands on the
// destination at (X + cx - nWidth / 2, Y + cy - nHeight / 2), so the middle
// lands on (X, Y). A positive angle turns clockwise on the screen.
//
// Texture mode onto a render target from a source not kept in system memory
// draws one textured quad: corners placed half a pixel up and left, point
// sampling, shaded and blended like every textured copy with the
// drawing-state overrides (vertex colour, colour and alpha operations); the
// texture's alpha leaves transparent texels out, bTransparent is not used.
// Otherwise each destination pixel around the turned rectangle is mapped
// back by integer arithmetic (sine and cosine in 1/1024); pixels that fall
// outside the rectangle are not written, transparent ones are skipped when
// bTransparent is set.
struct DDSURFACEDATA;

void DDBltRotate(DDSURFACEDATA* lpDst, int X, int Y, int nWidth, int nHeight, int cx, int cy, int nAngle,
                 DDSURFACEDATA* lpSrc, int nSrcX, int nSrcY, bool bTransparent);

// Degrees to radians as the rotation takes them (a value just below pi / 180).
inline constexpr double kRotateRadiansPerDegree = 0.017453292519943278;
