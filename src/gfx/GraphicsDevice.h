#pragma once
// The state behind the render device's functions, shared by the graphics
// sources (and read by tests). Everything here belongs to the device that
// DDInit opened.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/VerticalBlank.h"

struct sGraphicsDevice {
    sGraphicsDevice() = default;
    ~sGraphicsDevice();
    sGraphicsDevice(const sGraphicsDevice&) = delete;
    sGraphicsDevice& operator=(const sGraphicsDevice&) = delete;

    bool bRunning = false;
    sDisplayParams params;
    std::unique_ptr<DTCON> lpDTCon;
    DTPIXELFORMAT pfScreen;

    DDSURFACEDATA BackBuffer;
    DDSURFACEDATA VirBackBuffer;  // Direct3D only
    DDSURFACEDATA WorkSD;         // Direct3D only

    // DirectDraw's transparent colour: as given and as the screen pixel
    // value (the index 0 at depth 8: palette number 0 is transparent).
    RGBTRIPLE rgbTransmit;
    uint32_t dwTransmitPixel = 0;

    // DirectDraw at depth 8: the entries the screen shows now.
    std::array<PALETTEENTRY, 256> aScreenPalette{};
    // The palette behind palette numbers (copied in by start-up).
    std::array<PALETTEENTRY, 256> aPalette{};

    bool bPrimaryLost = false;
    bool bDialogMode = false;
    int nResetRefusals = 0;
    bool bDirect3DAvailable = true;
    cVerticalBlank vblank;

    // Every surface with pixels, in creation order (restores walk it).
    std::mutex registryMutex;
    std::vector<DDSURFACEDATA*> registry;

    // Present: the ARGB frame and the 16-bit conversion table of the screen format.
    std::vector<uint32_t> presentFrame;
    std::vector<uint32_t> lut16;
    DTPIXELFORMAT lut16Format;
};

sGraphicsDevice& GfxDevice();

// Registry bookkeeping (surface creation and release).
void RegisterSurface(DDSURFACEDATA* lpSD);
void UnregisterSurface(DDSURFACEDATA* lpSD);
