/*
 * Works out the window mode, colour depth and vertical sync from the start-up settings and the
 * desktop depth. It fills the error text and returns false for a depth the chosen mode cannot
 * show.
 */
#include "gfx/DisplayMode.h"

namespace {

int AutomaticDepth(const sDisplayModeInput& in, bool windowed, int desktop) {
    if (windowed) return desktop;
    // Direct3D picks 16 bits only for its setting 1. DirectDraw's setting 2 gives 8 bits for a
    // palette project and 32 bits for a 24-bit one.
    if (in.nDirect3D) return in.nScreenColorD3D == 1 ? 16 : 32;
    switch (in.nScreenColorDD) {
    case 1: return 16;
    case 2: return in.nImageColorMode == 0 ? 8 : 32;
    default: return 32;
    }
}

}  // namespace

bool ChooseDisplayMode(const sDisplayModeInput& in, sDisplayMode& mode, std::string& error) {
    const bool windowed = in.nWindowMode != 0;
    const int desktop = in.nDesktopBpp == 24 ? 32 : in.nDesktopBpp;
    mode = {};
    mode.bWindowed = windowed;
    if (in.nDirect3D) {
        mode.nVSync = in.nVSync >= 2 ? 1 : in.nVSync;
    } else {
        // Automatic vertical sync in full screen is off on every system
        // this program runs on (it was on only for very old ones).
        mode.nVSync = windowed ? 0 : (in.nVSync >= 2 ? 0 : in.nVSync);
    }
    mode.nBpp = in.nBpp != 0 ? in.nBpp : AutomaticDepth(in, windowed, desktop);

    const bool paletteFullScreen = !in.nDirect3D && !windowed && in.nImageColorMode == 0;
    // 8 bits passes only in DirectDraw full screen with a palette project, so an explicit nBpp of
    // 24 always fails here.
    const bool depthValid = mode.nBpp == 16 || mode.nBpp == 32 || (paletteFullScreen && mode.nBpp == 8);
    if (!depthValid) {
        error = kDisplayModeError;
        return false;
    }
    // A window must match the desktop depth, and a 24-bit desktop has already been counted as 32
    // above.
    if (windowed && mode.nBpp != desktop) {
        error = kDisplayModeWindowError;
        return false;
    }
    mode.bSizingBorder = in.nDirect3D && in.nWindowMode == 2;
    return true;
}
