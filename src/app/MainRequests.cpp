/*
 * Keeps a mutex-guarded table of handlers keyed by message, and forwards sends and posts through
 * the application's channel. The main thread dispatches each message to its handler.
 */
#include "app/MainRequests.h"

#include <map>
#include <mutex>

#include "app/Application.h"
#include "core/Report.h"

namespace {
std::mutex g_HandlersMutex;
std::map<uint32_t, MainRequestHandler> g_Handlers;
}  // namespace

intptr_t SendMainRequest(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return g_App.channel.Send(message, wParam, lParam);
}

void PostCloseRequest() { g_App.channel.Post(WM_CLOSE_REQUEST); }

void SetMainRequestHandler(uint32_t message, MainRequestHandler handler) {
    std::lock_guard lock(g_HandlersMutex);
    // A second handler for the same message replaces the first.
    g_Handlers[message] = std::move(handler);
}

intptr_t DispatchMainRequest(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The handler is copied out and run after the lock is released, so a handler can install
    // handlers itself without deadlocking.
    MainRequestHandler handler;
    {
        std::lock_guard lock(g_HandlersMutex);
        auto it = g_Handlers.find(message);
        if (it != g_Handlers.end()) handler = it->second;
    }
    if (!handler) {
        Report("request 0x%04X has no handler", static_cast<unsigned>(message));
        return 0;
    }
    return handler(wParam, lParam);
}
