#pragma once
// Making and releasing surfaces in the back end that is open: empty
// surfaces of a size, surfaces loaded from BMP files, mirror aliases.
#include <string_view>

#include "gfx/BmpImage.h"
#include "gfx/Surface.h"

// An empty surface. With lpBase it is a mirror alias of that surface
// (texture mode: only the sizes are set). bRestore re-creates a registered
// surface in place (names, id and registration are kept). False when the
// size is refused or the surface cannot be made (reported).
bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bTransmit, int nDDMemoryType,
                     int nD3DMemoryType, DDSURFACEDATA* lpBase = nullptr, bool bRestore = false);

// A surface holding a BMP file. Returns SURFACE_OK or an eSurfaceResult.
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, std::string_view szFileName, int bTransmit, int nBpp,
                            int nDDMemoryType, int nD3DMemoryType, DDSURFACEDATA* lpBase = nullptr,
                            int bPalIndex = 0, int nMirrorWidth = 0, int nMirrorHeight = 0, bool bRestore = false);

// Frees the parts and removes the surface from the registry. An alias only
// forgets its base. The record keeps its names (a restore can reload it).
void DDReleaseSurface(DDSURFACEDATA* lpSD);

// The report line of a DDCreateSurfaceFromFile result ("CREATESURFACE_ERR" ...);
// false for any result but SURFACE_OK.
bool CheckSurfaceResult(int nResult);

// Reads and decodes a BMP file through the file system. False when it cannot.
bool LoadBmpFile(std::string_view szFileName, cBmpImage& image);

// Texture mode: the size of the texture an image of width x height needs
// on this device (powers of two, square), with the size warnings reported.
void TextureSize(int nWidth, int nHeight, std::string_view szFileName, int& nTexWidth, int& nTexHeight);

// Plain-surface mode: copies an image into the surface, each nMirrorWidth
// wide cell flipped left-right (and each nMirrorHeight high cell flipped
// top-bottom) when those are set. An 8-bit surface takes the image's colour
// indices and must have its size. False (reported) when nothing was copied.
bool CopyBitmap(DDSURFACEDATA* lpSD, const cBmpImage& image, int nMirrorWidth, int nMirrorHeight);

// Texture mode: lpDst becomes lpSrc with every nCellWidth wide cell flipped
// left-right (transparent where no cell lands).
bool CreateMirror(DDSURFACEDATA* lpDst, const DDSURFACEDATA* lpSrc, int nCellWidth);

// Where column (or row) x lands when each w-wide cell is flipped.
constexpr int MirroredIndex(int x, int w) { return w * (x / w + 1) - (x % w) - 1; }
