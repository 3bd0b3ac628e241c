#include "platform/DisplayConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "core/Report.h"

namespace {

std::atomic<bool> g_bLost{false};
std::atomic<SDL_Window*> g_pWindow{nullptr};
std::atomic<void (*)()> g_pLastResort{nullptr};

#if T4_HAVE_X11
std::atomic<Display*> g_pWatchedDisplay{nullptr};
std::atomic<pid_t> g_nWatchingProcess{0};
std::atomic<int> g_nProtocolErrors{0};

[[noreturn]] void EndInsideXlib() {
    if (void (*stop)() = g_pLastResort.load()) stop();
    std::_Exit(1);
}

// Xlib's own handler ends the process on any refused request. A server that
// is shutting down refuses what is still in flight before the connection
// drops; that and any other refusal is reported and the game goes on (the
// lost connection itself is the I/O error's business).
int OnProtocolError(Display*, XErrorEvent* error) {
    constexpr int kReportedErrors = 8;
    if (g_nProtocolErrors.fetch_add(1) < kReportedErrors)
        Report("X error : code %d, request %d.%d", error->error_code, error->request_code, error->minor_code);
    return 0;
}

int OnIoError(Display* display) {
    // A helper process forked from this one (SDL shows its message boxes from
    // one) has nothing of the program's to stop: it just ends.
    if (getpid() != g_nWatchingProcess.load()) std::_Exit(1);
    g_bLost = true;
#if T4_HAVE_X11_EXIT_HANDLER
    // The exit handler comes next and returns to the caller, which finds the
    // connection marked broken; the main loop ends the program in order.
    if (display != nullptr && display == g_pWatchedDisplay.load()) return 0;
#else
    (void)display;
#endif
    EndInsideXlib();
}

#if T4_HAVE_X11_EXIT_HANDLER
void OnIoErrorExit(Display*, void*) {}
#endif
#endif

bool GetWindowInfo(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE;
}

}  // namespace

void WatchDisplayConnection(SDL_Window* window) {
    g_pWindow = window;
#if T4_HAVE_X11
    SDL_SysWMinfo info;
    if (!GetWindowInfo(window, info) || info.subsystem != SDL_SYSWM_X11) return;
    g_pWatchedDisplay = info.info.x11.display;
    g_nWatchingProcess = getpid();
    XSetErrorHandler(OnProtocolError);
    XSetIOErrorHandler(OnIoError);
#if T4_HAVE_X11_EXIT_HANDLER
    XSetIOErrorExitHandler(info.info.x11.display, OnIoErrorExit, nullptr);
#endif
#endif
}

void UnwatchDisplayConnection() { g_pWindow = nullptr; }

bool DisplayConnectionLost() { return g_bLost.load(); }

bool QuitMeansDisplayLost() {
    if (g_bLost) return true;
    SDL_SysWMinfo info;
    if (!GetWindowInfo(g_pWindow.load(), info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
    // SDL has the Wayland client library loaded; it is only looked up, never
    // loaded here, so the program does not depend on it.
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return false;
    using GetError = int (*)(wl_display*);
    auto getError = reinterpret_cast<GetError>(dlsym(library, "wl_display_get_error"));
    const bool broken = getError && getError(info.info.wl.display) != 0;
    dlclose(library);
    if (broken) g_bLost = true;
    return broken;
}

void SetDisplayLostLastResort(void (*stopProgram)()) { g_pLastResort = stopProgram; }
