#pragma once
// The one top-level window: an SDL window whose client area shows the game's
// 640 x 480 picture, scaled to the window with nearest-neighbour sampling and
// the aspect ratio kept (letterbox bars where the shapes differ). Alt+Enter
// toggles full screen. Lives on the main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

union SDL_Event;

struct sWindowCallbacks {
    std::function<void()> onClose;                 // the window's close button / the desktop asks
    std::function<void(bool active)> onActivate;   // focus gained or lost
    std::function<void(int sdlScancode, bool down)> onKey;
    std::function<void()> onMoved;
    std::function<void(const SDL_Event&)> onJoystickEvent;  // devices, axes, hats, buttons
    std::function<void()> onDisplayLost;           // once, when the display server has gone
};

struct sWindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool bMaximized = false;
    bool bMinimized = false;
};

class cGameWindow {
public:
    static constexpr int kClientWidth = 640;
    static constexpr int kClientHeight = 480;

    cGameWindow() = default;
    ~cGameWindow();
    cGameWindow(const cGameWindow&) = delete;
    cGameWindow& operator=(const cGameWindow&) = delete;

    // Creates the window (hidden until Show). scale multiplies the client size.
    bool Create(const std::string& titleUtf8, int scale, bool resizable);
    void Destroy();
    bool Exists() const { return m_pWindow != nullptr; }

    void Show(bool maximized);
    void SetTitle(const std::string& titleUtf8);
    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const { return m_bFullscreen; }
    void ToggleFullscreen() { SetFullscreen(!m_bFullscreen); }
    void SetResizable(bool resizable);

    sWindowPlacement Placement() const;
    void Move(int x, int y);
    void SetOuterSize(int width, int height);
    // Bits per pixel of the desktop (24 is reported as 32) and its usable area.
    static int DesktopBitsPerPixel();
    static bool DesktopBounds(int& x, int& y, int& width, int& height);

    // Handles pending events; waits up to waitMs for the first one. True when
    // at least one event was handled. Once the display connection is lost it
    // only tells onDisplayLost (once) and handles nothing.
    bool PumpEvents(const sWindowCallbacks& callbacks, int waitMs);
    // Shows a 640 x 480 ARGB frame (kept for repaints).
    void ShowFrame(const std::vector<uint32_t>& argb);

    // For message boxes owned by the window.
    void* NativeWindow() const { return m_pWindow; }

private:
    void Repaint();
    // A window whose display is gone must not be touched again.
    bool Usable() const;
    bool TellDisplayLost(const sWindowCallbacks& callbacks);

    struct SDL_Window* m_pWindow = nullptr;
    struct SDL_Renderer* m_pRenderer = nullptr;
    struct SDL_Texture* m_pTexture = nullptr;
    std::vector<uint32_t> m_LastFrame;
    bool m_bFullscreen = false;
    bool m_bLossTold = false;
};
