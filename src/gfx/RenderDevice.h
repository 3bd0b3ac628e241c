#pragma once
// The render device: opens one of the two back ends over the 640 x 480
// drawing area, owns the screen surfaces, presents finished frames and
// brings the screen back after a (simulated) loss.
//
// Both back ends draw on the CPU. "Direct3D" mode keeps textures with
// alpha at 16 or 32 bits and draws them through a small fixed-function
// pipeline (vertex colour, colour and alpha operations, alpha blending);
// "DirectDraw" mode keeps plain surfaces at 8 bits with a palette or at 16
// and 32 bits with a colour key. A present converts the back buffer once
// to ARGB (an 8-bit frame through the current screen palette) and hands it
// to the window's frame mailbox.
//
// The device context DTCON exists only in Direct3D mode; DTCon() being null
// is how every routine tells the modes apart.
#include <cstdint>
#include <functional>
#include <string>

#include "gfx/PixelFormat.h"
#include "gfx/Surface.h"

class cFrameMailbox;

// The display parameters given to DDInit and kept for the whole run.
struct sDisplayParams {
    bool bUseD3D = true;
    cFrameMailbox* lpFrames = nullptr;  // where presented frames go (the window); null: nowhere
    int nWidth = 640;
    int nHeight = 480;
    int nBpp = 32;                // 8 (DirectDraw only), 16 or 32
    bool bVSync = false;          // presents wait for the vertical blank
    bool bWindowed = true;
    int nBackBufferCount = 1;
    int nRefreshRate = 60;
    bool bRefreshRate = false;    // a refresh rate is asked for
    DDSURFACEDATA* lpSurfaceTable = nullptr;  // the fixed surface table and its description
    const SURFACEINFO* lpSurfaceInfo = nullptr;
    int nSurfaceCount = 0;
    bool bUnpaced = false;        // headless runs: nothing ever waits for a vertical blank
};

struct RGBTRIPLE {
    uint8_t rgbtRed = 0, rgbtGreen = 0, rgbtBlue = 0;
};

// Texture-stage operation numbers of the drawing-state overrides.
enum eTextureOp : int {
    TOP_DISABLE = 1,           // alpha: the texture's alpha is ignored (the vertex alpha is used)
    TOP_SELECTARG1 = 2,        // the texture
    TOP_SELECTARG2 = 3,        // the vertex colour
    TOP_MODULATE = 4,          // texture x vertex colour
    TOP_ADD = 7,               // texture + vertex colour, saturating
    TOP_SUBTRACT = 10,         // texture - vertex colour, floored at 0
    TOP_BLENDFACTORALPHA = 14, // texture and vertex colour mixed by the texture factor's alpha
};

// The Direct3D device context.
struct DTCON {
    DTPIXELFORMAT pfScreen;    // the back buffer
    DTPIXELFORMAT pfTexture;   // every texture
    // Capabilities. The CPU device has no size rules; tests switch them on.
    bool bPow2 = false;
    bool bSquareOnly = false;
    bool bDynamicTextures = true;
    int nMaxTextureWidth = 8192;
    int nMaxTextureHeight = 8192;

    bool bSceneOpen = false;
    bool bVirtualBackBuffer = false;
    DDSURFACEDATA* lpTarget = nullptr;        // the render target by default
    DDSURFACEDATA* lpRenderTarget = nullptr;  // the current render target

    // The transparent colour: as given, as an opaque ARGB value, as a 16-bit
    // pixel with the alpha bit; the transparent value proper is always 0.
    RGBTRIPLE rgbTransmit;
    uint32_t dwTransmitArgb = 0xFF000000u;
    uint16_t wTransmit_16 = 0;
    uint32_t dwTransmit = 0;
    // The colour the image loader turns transparent at depth 16.
    RGBTRIPLE rgbLoaderKey;

    // Drawing-state overrides, reset after each use.
    uint32_t dwVertexColor = 0xFFFFFFFFu;
    int nColorOp = TOP_MODULATE;
    int nAlphaOp = TOP_MODULATE;
    uint32_t dwTextureFactor = 0xFFFFFFFFu;

    std::string szFatalTextureMessage;
    int nNextId = 1;
    bool bDeviceLost = false;
};

// Null in DirectDraw mode and before DDInit.
DTCON* DTCon();

// Opens the back end. Calling it again first releases what an earlier call
// made. False (with the reason in the report) when the mode cannot start.
bool DDInit(const sDisplayParams& params);
void DDUnInit();
// DDInit as start-up calls it: when the Direct3D mode cannot start,
// everything is released, onFallback runs (the window is shown again) and
// the DirectDraw mode is tried with the same size, depth and window mode.
// params.bUseD3D tells which mode came up.
bool DDInitWithFallback(sDisplayParams& params, const std::function<void()>& onFallback);
bool DDIsRunning();
const sDisplayParams& DDParams();
// The screen's pixel format (DirectDraw: read from the primary surface).
const DTPIXELFORMAT& DDScreenFormat();

// Puts the drawing-state overrides back to their defaults (opaque white,
// modulate, texture alpha).
void DDResetDrawState();

bool DDBeginScene();
void DDEndScene();

// Direct3D only: while on, frames are composed in "VirBackBuffer".
void DDSetVirtualBackBuffer(bool bOn);
// "BackBuffer" becomes "VirBackBuffer" while the virtual back buffer is on.
DDSURFACEDATA* DDRedirectTarget(DDSURFACEDATA* lpSD);
// Makes a render-target texture the destination of textured draws.
bool DDSetRenderTarget(DDSURFACEDATA* lpSD);

// The screen surfaces.
DDSURFACEDATA* DDBackBufferSurface();
DDSURFACEDATA* DDVirBackBufferSurface();  // null in DirectDraw mode
DDSURFACEDATA* DDWorkSurface();           // null in DirectDraw mode

// Presents the frame. bFastStage: a stage runs faster than 60 frames per
// second; bSoftPresent: full-screen DirectDraw copies instead of flipping.
// Returns false when the device is lost (the frame was not shown).
bool DDFlip(bool bFastStage = false, bool bSoftPresent = false);
// Converts the back buffer to 640 x 480 ARGB, as a present shows it.
void DDConvertBackBuffer(uint32_t* argb);

// Direct3D: brings the device and every registered surface back.
bool RestoreSurface();
// DirectDraw: true when the primary surface is lost (checked before each frame).
bool DDIsPrimaryLost();
bool DDRestore();

// Test hook: the display is lost as by a full-screen task switch. In
// Direct3D mode the next presents fail until RestoreSurface; in DirectDraw
// mode the primary and every video-memory surface lose their pixels.
void DDSimulateDeviceLoss();
// Test hook: the next n Direct3D restores find the device not yet resettable.
void DDSimulateResetRefusals(int n);
// Test hook: Direct3D cannot be started (start-up falls back to DirectDraw).
void DDSetDirect3DAvailable(bool bAvailable);

// The device set aside while a modal box or dialog is shown.
void DDSetDialogMode(bool bOn);
bool DDInDialogMode();
// An error box (caption "エラー") or, with bYesNo, a question, shown above
// the game: in full screen the scene is ended and the device set aside
// while the box is up. Returns the answer (true for OK).
bool DDMesBox(const std::string& text, const std::string& caption, bool bYesNo = false);

// The report lines of the display ("Mode : Window", "Bpp : %d" ...).
void DDWriteDisplayReport();
