/*
 * Game-thread loop: each pass takes one waiting thread message, sleeps 1 ms while the program is
 * inactive, or runs one scene-manager frame.
 */
#include "app/GameThread.h"

#include "app/Application.h"
#include "app/MainRequests.h"
#include "app/SceneManager.h"
#include "core/Clock.h"
#include "core/Report.h"

int RunGameThread(cSceneManager& manager) {
    for (;;) {
        uint32_t message = 0;
        if (cThread::TakeMessage(message)) {
            if (message == THREAD_MSG_QUIT) {
                Trace("GameLoop WM_QUIT!");
                return 1;
            }
            continue;  // the start handshake and anything else
        }
        if (g_App.m_bActive == 0) {
            Clock().SleepMs(1);
            continue;
        }
        // A false frame means the scene manager ended the run, so the main window is asked to
        // close.
        if (!manager.Frame()) {
            PostCloseRequest();
            return 1;
        }
    }
}
