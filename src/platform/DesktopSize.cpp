/*
 * Asks SDL for the first display's usable bounds, starting the video subsystem just for the query
 * when it is not already running and stopping it again afterwards.
 */
#include "platform/DesktopSize.h"

#include <SDL.h>

#include <string_view>

#include "platform/GameWindow.h"

bool QueryDesktopSize(int& width, int& height) {
    // Only a subsystem started here is quit, so video that is already running stays up.
    const bool bStarted = !SDL_WasInit(SDL_INIT_VIDEO);
    if (bStarted && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Without a display SDL falls back to drivers that invent a desktop.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    int x = 0, y = 0;
    // A dummy or offscreen driver, or no driver at all, counts as no display.
    const bool ok = !name.empty() && name != "dummy" && name != "offscreen" && cGameWindow::DesktopBounds(x, y, width, height);
    if (bStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}
