/*
 * Brings up the display and serves it each frame. StartGraphics chooses a display mode, writes the
 * chosen depth and vsync back into the ini settings, starts the render device, places the window,
 * loads the palette, transparent colour, surfaces and fonts, and fills the manager's present
 * settings. A failed flip in PresentFrame sends UM_RESTORE_DEVICE to the main thread, whose
 * handler restores the surfaces and font caches. RestoreLostSurfaces does the same before a frame.
 */
#include "app/GraphicsStartup.h"

#include <algorithm>
#include <array>

#include "app/Application.h"
#include "app/MainRequests.h"
#include "app/SceneManager.h"
#include "core/Report.h"
#include "data/FontNames.h"
#include "data/StartupLoad.h"
#include "data/SystemData.h"
#include "data/SystemIni.h"
#include "gfx/DisplayMode.h"
#include "gfx/Palette.h"
#include "gfx/RenderDevice.h"
#include "gfx/SystemFonts.h"
#include "gfx/SystemSurfaces.h"
#include "gfx/Transmit.h"
#include "gfx/VerticalBlank.h"
#include "platform/GameWindow.h"

namespace {

constexpr const char* kFatalTextureMessage =
    "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\n"
    "System.iniファイルで「Direct3D=0」に変更してDirect3Dを無効にすれば改善される可能性があります。";

// The window mode the run uses: the command line overrides System.ini, and
// a headless run has no window to put the picture in, so it runs as full
// screen would (no desktop depth to match).
int EffectiveWindowMode(INISETTINGS& ini) {
    // Writes the overrides into the ini settings themselves, so PlaceAndShowWindow and the
    // fall-back later see them; a headless run still reports 0.
    if (g_App.options.bFullscreen) ini.WindowMode = 0;
    // --window only turns full screen (0) into window mode 1; a mode 2 from System.ini is kept.
    if (g_App.options.bWindow && ini.WindowMode == 0) ini.WindowMode = 1;
    return g_App.Headless() ? 0 : ini.WindowMode;
}

void ShowWindow(bool maximized) {
    if (g_App.window) g_App.window->Show(maximized);
}

// Step 16: the saved placement in window mode, then the window is shown.
void PlaceAndShowWindow(const INISETTINGS& ini, bool windowed) {
    if (!g_App.window) return;
    cGameWindow& window = *g_App.window;
    window.SetFullscreen(!windowed);
    // Starts maximized only for full screen without Direct3D; a loaded window place overrides
    // this.
    bool maximized = !ini.Direct3D && ini.WindowMode == 0;
    if (ini.WindowMode != 0) {
        int x = 0, y = 0, width = 0, height = 0;
        const sWindowPlacement now = window.Placement();
        if (!cGameWindow::DesktopBounds(x, y, width, height)) {
            width = now.width;
            height = now.height;
        }
        cWindowPlace place;
        if (LoadWindowPlace(place, width, height, now.width, now.height)) {
            window.Move(place.m_nX, place.m_nY);
            // Only window mode 2 under Direct3D takes the saved outer size; other modes just move
            // the window.
            if (ini.Direct3D && ini.WindowMode == 2) window.SetOuterSize(place.m_nWidth, place.m_nHeight);
            maximized = place.m_bMaximized != 0;
        }
    }
    window.Show(maximized);
}

// Step 18: the project palette and the transparent colour.
bool LoadPaletteAndTransparentColour() {
    const char* paletteFile = SystemSurfaceInfo()[kSurfacePalette].szFileName;
    cPaletteEntries palette{};
    if (!DDLoadPaletteFromFile(palette, paletteFile)) {
        ReportTrace("DDLoadPaletteFromFile失敗");
        return false;
    }
    DDSetPaletteNumbers(palette);
    const cSystemData& system = SystemData();
    const int bpp = DDParams().nBpp;
    bool ok = true;
    // Colour mode 0 takes the transparent colour from the palette file; 16-bit displays do that
    // and also key loaded images on the system RGB; other depths use the system RGB alone.
    if (system.m_nImageColorMode == 0) {
        ok = DDSetTransmitFromFile(paletteFile);
    } else if (bpp == 16) {
        ok = DDSetTransmitFromFile(paletteFile);
        DDSetLoaderColorKey(system.m_byTransR, system.m_byTransG, system.m_byTransB);
    } else {
        DDSetTransmit(system.m_byTransR, system.m_byTransG, system.m_byTransB);
    }
    if (!ok) ReportTrace("DDSetTransmit失敗");
    return ok;
}

// Restored glyph caches come back empty: their glyphs are drawn again.
void RestoreSystemFontCaches() {
    for (int n = 0; n < 3; ++n) SystemFont(n).RestoreFont();
}

}  // namespace

bool StartGraphics(cSceneManager& manager) {
    INISETTINGS& ini = SystemIni().m_Ini;
    const cSystemData& system = SystemData();

    // Step 11.
    sDisplayModeInput input;
    input.nDirect3D = ini.Direct3D != 0 ? 1 : 0;
    input.nWindowMode = EffectiveWindowMode(ini);
    input.nBpp = ini.Bpp;
    input.nVSync = ini.VSync;
    input.nImageColorMode = system.m_nImageColorMode;
    input.nScreenColorD3D = system.m_nScreenColorD3D;
    input.nScreenColorDD = system.m_nScreenColorDD;
    input.nDesktopBpp = cGameWindow::DesktopBitsPerPixel();
    sDisplayMode mode;
    std::string error;
    if (!ChooseDisplayMode(input, mode, error)) {
        ErrorBox(error);
        return false;
    }
    // The chosen mode may differ from the request, so the ini keeps what was actually chosen.
    ini.Bpp = mode.nBpp;
    ini.VSync = mode.nVSync;
    if (g_App.window && mode.bSizingBorder) g_App.window->SetResizable(true);

    // Step 13.
    if (mode.nBpp == 8) ini.DD_VideoStretch = 0;

    // Step 14, with the fall-back to DirectDraw.
    sDisplayParams params;
    params.bUseD3D = input.nDirect3D != 0;
    params.lpFrames = &g_App.frames;
    params.nBpp = mode.nBpp;
    params.bVSync = mode.nVSync != 0;
    params.bWindowed = mode.bWindowed;
    params.bRefreshRate = params.bVSync;
    params.lpSurfaceTable = SystemSurfaces();
    params.lpSurfaceInfo = SystemSurfaceInfo();
    params.nSurfaceCount = kSystemSurfaceCount;
    params.bUnpaced = g_App.Headless();
    // The fall-back callback clears Direct3D in the ini settings so PlaceAndShowWindow follows the
    // DirectDraw rules, and shows the window, maximized when full screen.
    const bool started = DDInitWithFallback(params, [&ini] {
        ini.Direct3D = 0;
        ShowWindow(ini.WindowMode == 0);
    });
    if (!started) {
        Trace("DDInit失敗");
        return false;
    }
    // Runs on the main thread after a failed flip: 0 means the surfaces could not be restored; on
    // success the emptied glyph caches are redrawn.
    SetMainRequestHandler(UM_RESTORE_DEVICE, [](uintptr_t, intptr_t) -> intptr_t {
        if (!RestoreSurface()) return 0;
        RestoreSystemFontCaches();
        return 1;
    });

    // Step 15.
    if (DTCON* con = DTCon()) con->szFatalTextureMessage = kFatalTextureMessage;
    // Steps 16 and 17.
    PlaceAndShowWindow(ini, mode.bWindowed);
    DDWriteDisplayReport();
    Trace("DDInit成功");
    // Step 18.
    if (!LoadPaletteAndTransparentColour()) return false;
    // Step 19: how the plain-surface back end presents. The virtual display
    // runs at 60 Hz, the frame rate start-up asks for.
    Trace("1");
    // Software presenting is needed when windowed, without vsync, or when the vertical blank rate
    // is below the 60 Hz frame rate.
    const bool softPresent = mode.bWindowed || !params.bVSync || cVerticalBlank::kRefreshRate < 60;
    manager.m_Present.bDirect3D = DTCon() != nullptr;
    manager.m_Present.bVSync = params.bVSync;
    // Set only for the plain-surface back end; with a Direct3D context it stays false.
    manager.m_Present.bSoftPresent = !manager.m_Present.bDirect3D && softPresent;
    manager.m_Present.nShowFps = ini.ShowFps;
    manager.m_RestoreLostSurfaces = RestoreLostSurfaces;
    // Step 20.
    const std::array<int, 1> debugImage{kSurfaceDebug};
    if (!DDLoadSurfaceTable(SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount, debugImage)) return false;
    // A font that cannot be made leaves its text undrawn; the game goes on.
    if (CreateSystemFonts(FontName(system.m_nFontNo), DTCon() ? ini.D3D_FontCache : ini.DD_FontCache)) {
        // The symbol and centring flags go to font 1 only, and only when the fonts were created.
        SystemFont(1).m_bSymbol = system.m_bFontFlag != 0;
        SystemFont(1).m_bCentre = system.m_nFontOption2 != 0;
    }
    Trace("3");
    return true;
}

void StopGraphics() {
    // Fonts are released before DDUnInit takes down the render device.
    ReleaseSystemFonts();
    DDUnInit();
}

void PresentFrame(cSceneManager& manager) {
    // True only while a stage scene exists and the frame rate is above 60; at 60 it is false.
    const bool fastStage = manager.Scene(SCENE_STAGE) != nullptr && manager.m_nFrameRate > 60;
    // A failed flip is treated as a lost device; the send waits until the main thread's handler
    // has returned.
    if (!DDFlip(fastStage, manager.m_Present.bSoftPresent)) SendMainRequest(UM_RESTORE_DEVICE);
}

bool RestoreLostSurfaces() {
    if (!DDIsPrimaryLost()) return true;
    if (!DDRestore()) return false;
    RestoreSystemFontCaches();
    return true;
}
