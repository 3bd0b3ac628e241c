#pragma once
// Requests from the game thread (and its helpers) to the main thread. The
// sender blocks until the main thread ran the handler.
#include <cstdint>
#include <functional>

enum : uint32_t {
    WM_CLOSE_REQUEST = 0x0010,   // close the main window (posted, never sent)
    UM_NAME_ENTRY = 0x0401,
    UM_OPEN_STAGE = 0x0402,
    UM_OPEN_REPLAY = 0x0403,
    UM_SAVE_REPLAY = 0x0404,
    UM_PLAY_SE = 0x0405,
    UM_BGM = 0x0406,
    UM_RESTORE_DEVICE = 0x0464,
    UM_MESSAGE_BOX = 0x0470,     // an error box or question asked off the main thread
};

intptr_t SendMainRequest(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
void PostCloseRequest();

// Subsystems that serve a request install its handler at start-up.
using MainRequestHandler = std::function<intptr_t(uintptr_t wParam, intptr_t lParam)>;
void SetMainRequestHandler(uint32_t message, MainRequestHandler handler);

// Main thread: runs the handler of one message.
intptr_t DispatchMainRequest(uint32_t message, uintptr_t wParam, intptr_t lParam);
