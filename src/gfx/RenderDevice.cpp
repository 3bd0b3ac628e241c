/*
 * Holds the single graphics device, which GfxDevice creates on first use, and brings it up and
 * down. DDInit clears any earlier run, fixes the drawing area at 640 x 480 and marks the device
 * running. It then starts one of two back ends: the Direct3D-style one builds a DTCON and three
 * screen surfaces, while the DirectDraw-style one builds only BackBuffer and a start palette. Any
 * failure is undone through DDUnInit. Surfaces created elsewhere register under a mutex so that
 * DDUnInit and the destructor can strip their parts, and the scene and target calls act through
 * the context, doing nothing or failing when it is absent.
 */
#include "gfx/RenderDevice.h"

#include <algorithm>

#include "core/Report.h"
#include "gfx/GraphicsDevice.h"
#include "gfx/Palette.h"
#include "gfx/SurfaceCreate.h"
#include "gfx/TexturedDraw.h"

namespace {

// The DirectDraw failure codes of a start, with their report names.
enum eDDInitError {
    SETDISPLAYMODE_ERR = 3,
    CREATESURFACE_ERR = 4,
};

// Codes outside the enum are reported as UNKNOWN_ERR.
const char* DDInitErrorName(int code) {
    switch (code) {
    case SETDISPLAYMODE_ERR: return "SETDISPLAYMODE_ERR";
    case CREATESURFACE_ERR: return "CREATESURFACE_ERR";
    default: return "UNKNOWN_ERR";
    }
}

// Any depth other than 32 gets a 16-bit name, matching the choice InitDirect3D makes for pfScreen.
const char* ScreenFormatName(int bpp, bool windowed) {
    if (bpp == 32) return "X8R8G8B8";
    return windowed ? "A1R5G5B5" : "R5G6B5";
}

// The screen surface every frame is composed in: a plain 640 x 480 pixel
// store of the screen's format (not registered; restores handle it).
bool CreateScreenSurface(DDSURFACEDATA& sd, const sDisplayParams& params, const DTPIXELFORMAT& format) {
    sd.szSurfaceType = "BackBuffer";
    sd.szFileName = std::string(kNoSurfaceFile);
    // The texture size equals the surface size, so the screen surface is never padded out.
    sd.nWidth = sd.nTexWidth = params.nWidth;
    sd.nHeight = sd.nTexHeight = params.nHeight;
    cSurfacePixels* part = nullptr;
    // Direct3D mode keeps a render-target DTSURFACE and DirectDraw mode a DDRAWSURFACE. Both are
    // filled through their shared cSurfacePixels part.
    if (params.bUseD3D) {
        sd.lpDT = std::make_unique<DTSURFACE>();
        sd.lpDT->bRenderTarget = true;
        part = sd.lpDT.get();
    } else {
        sd.lpDDS = std::make_unique<DDRAWSURFACE>();
        part = sd.lpDDS.get();
    }
    part->format = format;
    part->nBpp = params.nBpp;
    // Depths 8, 16 and 32 give 1, 2 and 4 bytes per pixel. A refused size returns false with the
    // empty part still attached, and DDUnInit drops it later.
    return part->pixels.Create(params.nWidth, params.nHeight, BytesPerPixel(params.nBpp));
}

bool InitDirect3D(sGraphicsDevice& device, const sDisplayParams& params) {
    // bDirect3DAvailable is set by DDSetDirect3DAvailable. Failing here lets DDInitWithFallback
    // try DirectDraw mode instead.
    if (!device.bDirect3DAvailable) {
        Report("ビデオカードがDirectX9をサポートしていません！");
        return false;
    }
    auto con = std::make_unique<DTCON>();
    con->nAlphaOp = TOP_MODULATE;  // until the state reset below
    if (params.bWindowed && params.bVSync) {
        // The frames are shown on a virtual display that runs at 60 Hz.
        Report("RefreshRate : %d", cVerticalBlank::kRefreshRate);
    }
    // Only 32 and 16 bits are accepted here; 8-bit palettes exist only in DirectDraw mode.
    switch (params.nBpp) {
    case 32:
        con->pfScreen = pixelformat::kX8R8G8B8;
        con->pfTexture = pixelformat::kA8R8G8B8;
        break;
    case 16:
        // At 16 bits a windowed screen keeps an alpha bit (A1R5G5B5) and a full screen does not
        // (R5G6B5). Textures are A1R5G5B5 either way.
        con->pfScreen = params.bWindowed ? pixelformat::kA1R5G5B5 : pixelformat::kR5G6B5;
        con->pfTexture = pixelformat::kA1R5G5B5;
        break;
    default:
        Report("CreateDevice Err (Bpp %d)", params.nBpp);
        return false;
    }
    Report("Device HAL-HARD");
    Report("%s", ScreenFormatName(params.nBpp, params.bWindowed));
    device.pfScreen = con->pfScreen;
    // The context must be stored in the device before DDResetDrawState runs, because that function
    // reaches it through DTCon(). Resetting any earlier would change nothing.
    device.lpDTCon = std::move(con);
    DDResetDrawState();
    DTCON& context = *device.lpDTCon;

    if (!CreateScreenSurface(device.BackBuffer, params, context.pfScreen)) {
        Report("Back CreateVertexBuffer Err %x", 0x8007000Eu);
        return false;
    }
    // VirBackBuffer and WorkSD are full-size render-target surfaces made through DDCreateSurface.
    // If either fails, the cleanup is left to DDInit.
    for (DDSURFACEDATA* sd : {&device.VirBackBuffer, &device.WorkSD}) {
        if (!DDCreateSurface(sd, params.nWidth, params.nHeight, 0, DDMEMORYTYPE_VIDEO, DTMEMORYTYPE_VIDEO_RT))
            return false;
    }
    device.VirBackBuffer.szSurfaceType = "VirBackBuffer";
    device.WorkSD.szSurfaceType = "WorkSD";
    // Drawing starts straight into BackBuffer, which is both the default and the current target.
    context.bVirtualBackBuffer = false;
    context.lpTarget = context.lpRenderTarget = &device.BackBuffer;
    return true;
}

int InitDirectDraw(sGraphicsDevice& device, const sDisplayParams& params) {
    switch (params.nBpp) {
    // 8 bits means palette indices with no channels. The 16-bit masks give shifts 11/5/0 with
    // maxima 31/63/31, and the 32-bit masks give shifts 16/8/0 with 255 each, with no alpha in
    // either.
    case 8: device.pfScreen = pixelformat::kIndexed; break;
    case 16: device.pfScreen = PixelFormatFromMasks(0xF800u, 0x07E0u, 0x001Fu, 0); break;
    case 32: device.pfScreen = PixelFormatFromMasks(0xFF0000u, 0xFF00u, 0xFFu, 0); break;
    default: Report("SetDisplayMode Err"); return SETDISPLAYMODE_ERR;
    }
    if (!CreateScreenSurface(device.BackBuffer, params, device.pfScreen)) {
        Report("Primary CreateSurface Err");
        return CREATESURFACE_ERR;
    }
    // The palette until the project palette is loaded: entry i is red i,
    // green i, blue 0, entry 0 pure blue.
    cPaletteEntries initial;
    for (int i = 0; i < 256; ++i) initial[size_t(i)] = {uint8_t(i), uint8_t(i), 0, 1};
    initial[0] = {0, 0, 255, 1};
    device.aScreenPalette = initial;
    // 0 means the back end started; the error codes above mean it did not.
    return 0;
}

}  // namespace

sGraphicsDevice::~sGraphicsDevice() {
    // Surfaces that outlive the device must not reach back into it.
    for (DDSURFACEDATA* sd : registry) {
        sd->lpDT.reset();
        sd->lpDDS.reset();
    }
    registry.clear();
    for (DDSURFACEDATA* sd : {&BackBuffer, &VirBackBuffer, &WorkSD}) {
        sd->lpDT.reset();
        sd->lpDDS.reset();
    }
}

sGraphicsDevice& GfxDevice() {
    // A function-local static: it is built on first call, with initialization made thread-safe by
    // the language, and destroyed at program exit.
    static sGraphicsDevice device;
    return device;
}

void RegisterSurface(DDSURFACEDATA* lpSD) {
    sGraphicsDevice& device = GfxDevice();
    std::lock_guard lock(device.registryMutex);
    device.registry.push_back(lpSD);
}

void UnregisterSurface(DDSURFACEDATA* lpSD) {
    sGraphicsDevice& device = GfxDevice();
    std::lock_guard lock(device.registryMutex);
    // std::erase removes every copy of the pointer; a pointer that was never registered leaves the
    // list unchanged.
    std::erase(device.registry, lpSD);
}

// Every surface record gives its parts back through DDReleaseSurface when it is destroyed.
DDSURFACEDATA::~DDSURFACEDATA() { DDReleaseSurface(this); }

// The Direct3D part is preferred; the result is null when the record has neither part.
cSurfacePixels* DDSURFACEDATA::Pixels() {
    if (lpDT) return lpDT.get();
    return lpDDS.get();
}
const cSurfacePixels* DDSURFACEDATA::Pixels() const {
    if (lpDT) return lpDT.get();
    return lpDDS.get();
}

DTCON* DTCon() { return GfxDevice().lpDTCon.get(); }
bool DDIsRunning() { return GfxDevice().bRunning; }
const sDisplayParams& DDParams() { return GfxDevice().params; }
const DTPIXELFORMAT& DDScreenFormat() { return GfxDevice().pfScreen; }

bool DDInit(const sDisplayParams& params) {
    Report("VSync : %d", params.bVSync ? 1 : 0);
    sGraphicsDevice& device = GfxDevice();
    // A second DDInit first tears down the earlier run, including any back buffer left over from a
    // failed start.
    if (device.bRunning || device.BackBuffer.HasParts()) DDUnInit();
    device.params = params;
    // The drawing area is always 640 x 480, whatever size was passed in.
    device.params.nWidth = 640;
    device.params.nHeight = 480;
    device.bPrimaryLost = false;
    device.vblank.Reset();
    device.bRunning = true;  // surfaces can be made from here on
    bool ok = false;
    if (params.bUseD3D) {
        // The back ends read the stored copy of the parameters, so they see the forced size.
        ok = InitDirect3D(device, device.params);
    } else {
        const int error = InitDirectDraw(device, device.params);
        if (error != 0) Report("%s", DDInitErrorName(error));
        ok = error == 0;
    }
    // A failed start leaves nothing behind: DDUnInit clears the parts, the context and bRunning.
    if (!ok) {
        DDUnInit();
        return false;
    }
    return true;
}

bool DDInitWithFallback(sDisplayParams& params, const std::function<void()>& onFallback) {
    if (DDInit(params)) return true;
    // Only a failed Direct3D start has something to fall back to.
    if (!params.bUseD3D) return false;
    DDUnInit();
    // The change is written into the caller's params, so after return bUseD3D tells the caller
    // which mode is up.
    params.bUseD3D = false;
    if (onFallback) onFallback();
    return DDInit(params);
}

void DDUnInit() {
    sGraphicsDevice& device = GfxDevice();
    const sDisplayParams& params = device.params;
    // The fixed surface table is released first, one entry at a time.
    if (params.lpSurfaceTable)
        for (int i = 0; i < params.nSurfaceCount; ++i) DDReleaseSurface(&params.lpSurfaceTable[i]);
    // Surfaces of other owners keep their records but lose their parts.
    std::vector<DDSURFACEDATA*> remaining;
    {
        // The registry is copied under the lock and released from the copy. Releasing can then
        // change the registry without disturbing this loop.
        std::lock_guard lock(device.registryMutex);
        remaining = device.registry;
    }
    for (DDSURFACEDATA* sd : remaining) DDReleaseSurface(sd);
    for (DDSURFACEDATA* sd : {&device.WorkSD, &device.VirBackBuffer}) DDReleaseSurface(sd);
    // BackBuffer is not made through DDCreateSurface, so its parts are dropped directly.
    device.BackBuffer.lpDT.reset();
    device.BackBuffer.lpDDS.reset();
    // The context goes last; from this point DTCon() is null.
    device.lpDTCon.reset();
    device.bRunning = false;
    device.bPrimaryLost = false;
    device.bDialogMode = false;
}

void DDResetDrawState() {
    // DirectDraw mode has no context, so there is no drawing state to reset.
    if (DTCON* con = DTCon()) {
        con->dwVertexColor = 0xFFFFFFFFu;
        con->nColorOp = TOP_MODULATE;
        con->nAlphaOp = TOP_SELECTARG1;
        con->dwTextureFactor = 0xFFFFFFFFu;
    }
}

bool DDBeginScene() {
    DTCON* con = DTCon();
    // With no context, or with a scene already open, beginning a scene succeeds and changes
    // nothing.
    if (!con || con->bSceneOpen) return true;
    if (con->bDeviceLost) {
        Report("BeginScene Err %x", 0x88760868u);
        return false;
    }
    con->bSceneOpen = true;
    return true;
}

void DDEndScene() {
    if (DTCON* con = DTCon()) con->bSceneOpen = false;
}

void DDSetVirtualBackBuffer(bool bOn) {
    DTCON* con = DTCon();
    if (!con) return;
    sGraphicsDevice& device = GfxDevice();
    // Turning the virtual back buffer off copies what was composed in VirBackBuffer onto
    // BackBuffer as an opaque copy. Turning it on copies nothing.
    if (!bOn && con->bVirtualBackBuffer) {
        // The frame composed so far survives: whole screen, alpha ignored.
        sTextureState opaque;
        opaque.nAlphaOp = TOP_DISABLE;
        DrawTexturedRect(*device.BackBuffer.lpDT, 0, 0, device.BackBuffer.nWidth, device.BackBuffer.nHeight,
                         *device.VirBackBuffer.lpDT, sTexelWalk{}, opaque);
    }
    con->bVirtualBackBuffer = bOn;
    // Both targets move, so any render target set by DDSetRenderTarget is replaced.
    con->lpTarget = bOn ? &device.VirBackBuffer : &device.BackBuffer;
    con->lpRenderTarget = con->lpTarget;
}

DDSURFACEDATA* DDRedirectTarget(DDSURFACEDATA* lpSD) {
    const DTCON* con = DTCon();
    sGraphicsDevice& device = GfxDevice();
    // Only BackBuffer is redirected, and only while the virtual back buffer is on. Any other
    // surface is returned as given.
    if (con && con->bVirtualBackBuffer && lpSD == &device.BackBuffer) return &device.VirBackBuffer;
    return lpSD;
}

bool DDSetRenderTarget(DDSURFACEDATA* lpSD) {
    DTCON* con = DTCon();
    if (!con || !lpSD) return false;
    // The target needs a Direct3D part that is flagged as a render target and holds pixels. A
    // plain surface or an empty texture is refused and reported with its file name.
    if (!lpSD->lpDT || !lpSD->lpDT->bRenderTarget || lpSD->lpDT->pixels.Empty()) {
        Report("SetRenderTarget Err %x (%s)", 0x8876086Cu, lpSD->szFileName.c_str());
        return false;
    }
    // lpTarget is left unchanged, so the default target is still recorded.
    con->lpRenderTarget = lpSD;
    return true;
}

DDSURFACEDATA* DDBackBufferSurface() { return &GfxDevice().BackBuffer; }
// These surfaces exist only while there is a context, so DirectDraw mode gets null.
DDSURFACEDATA* DDVirBackBufferSurface() { return DTCon() ? &GfxDevice().VirBackBuffer : nullptr; }
DDSURFACEDATA* DDWorkSurface() { return DTCon() ? &GfxDevice().WorkSD : nullptr; }

void DDSetDirect3DAvailable(bool bAvailable) { GfxDevice().bDirect3DAvailable = bAvailable; }
