/*
 * Wraps one SDL window, renderer and streaming texture that show a kClientWidth x kClientHeight
 * ARGB picture scaled into the window. Create builds them in that order and only then registers
 * the window with the display watch. Destroy releases them unless the connection is lost, in which
 * case it only forgets them. Each method that touches the window first checks Usable. m_LastFrame
 * keeps the current picture so Repaint can redraw it on expose or resize without a new frame.
 */
#include "platform/GameWindow.h"

#include <SDL.h>

#include "core/Report.h"
#include "platform/DisplayConnection.h"

cGameWindow::~cGameWindow() { Destroy(); }

bool cGameWindow::Create(const std::string& titleUtf8, int scale, bool resizable) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Report("SDL video : %s", SDL_GetError());
        return false;
    }
    // A scale below one is raised to one, so the window starts no smaller than the picture.
    if (scale < 1) scale = 1;
    // Set before the texture is created, because SDL reads this hint when a texture is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Starts hidden; Show makes it visible, maximizes it if asked and paints it.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    m_pWindow = SDL_CreateWindow(titleUtf8.c_str(), 100, 100, kClientWidth * scale, kClientHeight * scale, flags);
    if (!m_pWindow) {
        Report("SDL window : %s", SDL_GetError());
        return false;
    }
    m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, 0);
    // Falls back to the software renderer when the default one cannot be created.
    if (!m_pRenderer) m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!m_pRenderer) {
        Report("SDL renderer : %s", SDL_GetError());
        Destroy();
        return false;
    }
    // Aspect-correct scaling with letterbox bars; the picture always fills
    // as much of the window as it can.
    SDL_RenderSetLogicalSize(m_pRenderer, kClientWidth, kClientHeight);
    m_pTexture = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   kClientWidth, kClientHeight);
    if (!m_pTexture) {
        Report("SDL texture : %s", SDL_GetError());
        Destroy();
        return false;
    }
    // Starts as opaque black, so a Repaint before any ShowFrame shows black. Its size is also the
    // one ShowFrame checks incoming frames against.
    m_LastFrame.assign(kClientWidth * kClientHeight, 0xFF000000u);
    // Reached only when window, renderer and texture all exist.
    WatchDisplayConnection(m_pWindow);
    return true;
}

bool cGameWindow::Usable() const { return m_pWindow != nullptr && !DisplayConnectionLost(); }

void cGameWindow::Destroy() {
    if (m_pWindow) UnwatchDisplayConnection();
    // Once the connection is lost, the pointers are dropped without any SDL call.
    if (DisplayConnectionLost()) {
        // Tearing the window down would talk to a server that is gone; SDL
        // keeps the objects until the process ends.
        m_pTexture = nullptr;
        m_pRenderer = nullptr;
        m_pWindow = nullptr;
        return;
    }
    if (m_pTexture) SDL_DestroyTexture(m_pTexture);
    if (m_pRenderer) SDL_DestroyRenderer(m_pRenderer);
    if (m_pWindow) SDL_DestroyWindow(m_pWindow);
    m_pTexture = nullptr;
    m_pRenderer = nullptr;
    m_pWindow = nullptr;
}

void cGameWindow::Show(bool maximized) {
    if (!Usable()) return;
    SDL_ShowWindow(m_pWindow);
    if (maximized && !m_bFullscreen) SDL_MaximizeWindow(m_pWindow);
    SDL_RaiseWindow(m_pWindow);
    Repaint();
}

void cGameWindow::SetTitle(const std::string& titleUtf8) {
    if (Usable()) SDL_SetWindowTitle(m_pWindow, titleUtf8.c_str());
}

void cGameWindow::SetFullscreen(bool fullscreen) {
    if (!Usable()) return;
    // m_bFullscreen changes only when SDL accepts the switch, so the cursor and repaint below
    // follow the real state.
    if (SDL_SetWindowFullscreen(m_pWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        m_bFullscreen = fullscreen;
    // The game has no use for the mouse: no pointer over a full-screen picture.
    SDL_ShowCursor(m_bFullscreen ? SDL_DISABLE : SDL_ENABLE);
    Repaint();
}

void cGameWindow::SetResizable(bool resizable) {
    if (Usable()) SDL_SetWindowResizable(m_pWindow, resizable ? SDL_TRUE : SDL_FALSE);
}

sWindowPlacement cGameWindow::Placement() const {
    sWindowPlacement placement;
    if (!Usable()) return placement;
    SDL_GetWindowPosition(m_pWindow, &placement.x, &placement.y);
    SDL_GetWindowSize(m_pWindow, &placement.width, &placement.height);
    Uint32 flags = SDL_GetWindowFlags(m_pWindow);
    placement.bMaximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    placement.bMinimized = (flags & SDL_WINDOW_MINIMIZED) != 0;
    return placement;
}

void cGameWindow::Move(int x, int y) {
    if (Usable()) SDL_SetWindowPosition(m_pWindow, x, y);
}

void cGameWindow::SetOuterSize(int width, int height) {
    if (Usable() && width > 0 && height > 0) SDL_SetWindowSize(m_pWindow, width, height);
}

int cGameWindow::DesktopBitsPerPixel() {
    SDL_DisplayMode mode;
    // Falls back to 32 bits when the desktop mode cannot be read.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 32;
    int bpp = SDL_BITSPERPIXEL(mode.format);
    // SDL reports a 32-bit desktop (8 bits of padding) as 24 bits.
    return bpp == 24 ? 32 : bpp;
}

bool cGameWindow::DesktopBounds(int& x, int& y, int& width, int& height) {
    SDL_Rect rect;
    // Asks about display 0 only; the usable bounds leave out areas such as panels.
    if (SDL_GetDisplayUsableBounds(0, &rect) != 0) return false;
    x = rect.x;
    y = rect.y;
    width = rect.w;
    height = rect.h;
    return true;
}

// Returns true whenever the connection is gone, but onDisplayLost fires only on the first such
// call, through m_bLossTold.
bool cGameWindow::TellDisplayLost(const sWindowCallbacks& callbacks) {
    if (!DisplayConnectionLost()) return false;
    if (!m_bLossTold) {
        m_bLossTold = true;
        if (callbacks.onDisplayLost) callbacks.onDisplayLost();
    }
    return true;
}

bool cGameWindow::PumpEvents(const sWindowCallbacks& callbacks, int waitMs) {
    if (TellDisplayLost(callbacks)) return false;
    SDL_Event event;
    bool handled = false;
    // With waitMs above zero, this blocks up to that long for the first event; otherwise it only
    // polls. Later events in the loop are always polled.
    bool got = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) : SDL_PollEvent(&event);
    // An I/O error inside those calls has marked the connection broken; what
    // they returned may be half an event.
    if (TellDisplayLost(callbacks)) return false;
    while (got) {
        handled = true;
        switch (event.type) {
        case SDL_QUIT:
            // A quit caused by a broken Wayland connection goes to onDisplayLost instead of
            // onClose, and pumping stops.
            if (QuitMeansDisplayLost()) return TellDisplayLost(callbacks);
            if (callbacks.onClose) callbacks.onClose();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                if (callbacks.onClose) callbacks.onClose();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (callbacks.onActivate) callbacks.onActivate(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (callbacks.onActivate) callbacks.onActivate(false);
                break;
            case SDL_WINDOWEVENT_MOVED:
                if (callbacks.onMoved) callbacks.onMoved();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                Repaint();
                break;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keysym& key = event.key.keysym;
            // Only the first press of Alt with either Enter key toggles full screen; key repeats
            // fall through to onKey.
            if (down && !event.key.repeat && (key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER) &&
                (key.mod & KMOD_ALT)) {
                ToggleFullscreen();
                break;  // Alt+Enter belongs to the window, not to the game
            }
            if (callbacks.onKey) callbacks.onKey(key.scancode, down);
            break;
        }
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
        case SDL_JOYAXISMOTION:
        case SDL_JOYHATMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (callbacks.onJoystickEvent) callbacks.onJoystickEvent(event);
            break;
        default:
            break;
        }
        got = SDL_PollEvent(&event);
        // Returns true here because the events before the loss were already handled.
        if (TellDisplayLost(callbacks)) return true;
    }
    // False means no event arrived.
    return handled;
}

void cGameWindow::ShowFrame(const std::vector<uint32_t>& argb) {
    // Frames of any other size are ignored, so m_LastFrame always matches the texture.
    if (argb.size() != m_LastFrame.size()) return;
    m_LastFrame = argb;
    Repaint();
}

void cGameWindow::Repaint() {
    if (!Usable() || !m_pRenderer || !m_pTexture) return;
    // The pitch is kClientWidth * 4 bytes, one 32-bit pixel per column.
    SDL_UpdateTexture(m_pTexture, nullptr, m_LastFrame.data(), kClientWidth * 4);
    SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 255);
    SDL_RenderClear(m_pRenderer);
    // Copies onto the whole logical area; the logical size set in Create turns this into
    // letterboxed, aspect-correct scaling.
    SDL_RenderCopy(m_pRenderer, m_pTexture, nullptr, nullptr);
    SDL_RenderPresent(m_pRenderer);
}
