#pragma once
// The surface record: one drawable image, loaded from a BMP file or created
// empty. Every drawing operation takes surfaces as source and destination.
// A surface has the part of the back end it was created in: lpDT in the
// texture ("Direct3D") mode, lpDDS in the plain-surface ("DirectDraw") mode.
// Both keep their pixels in memory.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/PixelBuffer.h"
#include "gfx/PixelFormat.h"

// Where a texture lives. Video memory without a render target is never
// kept: it is turned into DTMEMORYTYPE_VIDEO_RT.
enum eDTMemoryType : int32_t {
    DTMEMORYTYPE_VIDEO_RT = 0,
    DTMEMORYTYPE_SYSTEM = 1,
    DTMEMORYTYPE_VIDEO_NORT = 2,
};

enum eDDMemoryType : int32_t {
    DDMEMORYTYPE_VIDEO = 0,
    DDMEMORYTYPE_SYSTEM = 1,
};

// Results of DDCreateSurfaceFromFile.
enum eSurfaceResult : int {
    SURFACE_OK = 0,
    SURFACE_CREATESURFACE_ERR = 4,
    SURFACE_LOADIMAGE_ERR = 8,
    SURFACE_SETCOLORKEY_ERR = 9,
    SURFACE_TEXTURE_ERR = 1,  // the texture (or its mirror) could not be made
};

// The file name of a surface that has no file.
inline constexpr const char* kNoSurfaceFile = "E";

// What both back ends keep of a surface's pixels.
struct cSurfacePixels {
    cPixelBuffer pixels;      // the texture's level 0, or the off-screen surface
    DTPIXELFORMAT format;     // pixelformat::kIndexed for 8-bit surfaces
    int nBpp = 32;            // 8, 16 or 32
    std::vector<uint8_t> lpPalIndex;  // palette-index map: one byte per pixel, pitch in pixels
};

// The Direct3D part.
struct DTSURFACE : cSurfacePixels {
    int nId = 0;              // registry identity, from the device's counter
    int32_t nD3DMemoryType = DTMEMORYTYPE_VIDEO_RT;
    bool bTransmit = false;   // drawn with the transparent texels left out
    bool bRenderTarget = false;
};

// The DirectDraw part.
struct DDRAWSURFACE : cSurfacePixels {
    bool bColorKey = false;   // a source colour key is set
    uint32_t dwColorKey = 0;
    bool bSurfaceLost = false;  // the memory was lost with the display (video memory only)
};

// The arguments a surface was made with, kept so that a restore can make
// it again the same way.
struct sSurfaceArgs {
    int bTransmit = 0;
    int nBpp = 0;
    int nDDMemoryType = DDMEMORYTYPE_VIDEO;
    int nD3DMemoryType = DTMEMORYTYPE_VIDEO_RT;
    int bPalIndex = 0;
};

struct DDSURFACEDATA {
    DDSURFACEDATA() = default;
    ~DDSURFACEDATA();
    // The registry keeps the record's address: records never move.
    DDSURFACEDATA(const DDSURFACEDATA&) = delete;
    DDSURFACEDATA& operator=(const DDSURFACEDATA&) = delete;

    std::unique_ptr<DTSURFACE> lpDT;
    std::unique_ptr<DDRAWSURFACE> lpDDS;
    std::string szSurfaceType;   // "OffScreen", "OffScreenFromFile", "BackBuffer", "VirBackBuffer", "WorkSD" ...
    int32_t nWidth = 0, nHeight = 0;        // the drawable area
    int32_t nTexWidth = 0, nTexHeight = 0;  // the texture really made
    std::string szFileName;      // stored path; "E" or empty: no file
    int32_t nMemoryType = DDMEMORYTYPE_VIDEO;
    int32_t nMirrorWidth = 0, nMirrorHeight = 0;
    DDSURFACEDATA* lpBase = nullptr;  // mirror alias (Direct3D): the surface whose texture is drawn
    int32_t bLost = 0;           // the content was lost; the owner must draw it again
    sSurfaceArgs args;

    bool HasParts() const { return lpDT || lpDDS; }
    bool HasFile() const { return !szFileName.empty() && szFileName != kNoSurfaceFile; }
    // The pixels of the part that exists (null for none or an alias).
    cSurfacePixels* Pixels();
    const cSurfacePixels* Pixels() const;
};

// One entry of the fixed surface table's description.
struct SURFACEINFO {
    const char* szFileName = "E";  // "E": an empty surface of nWidth x nHeight
    int32_t bTransmit = 0;
    int32_t nDDMemoryType = DDMEMORYTYPE_VIDEO;
    int32_t nD3DMemoryType = DTMEMORYTYPE_VIDEO_RT;
    int32_t bAlias = 0;      // a mirror copy in DirectDraw mode, an alias of its base in Direct3D mode
    int32_t bPalIndex = 0;
    int32_t bOptional = 0;   // a missing file is not an error
    int32_t nMirrorWidth = 0;
    int32_t nMirrorHeight = 0;
    int32_t nWidth = 0;
    int32_t nHeight = 0;
};
