#include "app/CloseHandler.h"

#include "app/Application.h"
#include "app/InitGame.h"
#include "core/Report.h"
#include "platform/EditorLink.h"
#include "platform/GameWindow.h"
#include "platform/MessageBox.h"
#include "stage/StageScene.h"
#include "stage/StageSubLoop.h"

namespace {

constexpr const char* kDisplayLost = "display connection lost";

// Threads blocked in a request to this thread must not wait for an answer
// that can no longer come while we wait for them.
void StopThreadsInOrder() {
    g_App.channel.Close();
    g_App.thStageLoad.Exit();
    g_App.thPause.Exit();
    g_App.thRanking.Exit();
    Trace("thPause.Exit()");
    g_App.thGame.Exit();
    Trace("thGame.Exit()");
}

}  // namespace

void OnCloseRequest() {
    if (g_App.m_bQuit) return;
    // The placement of a window whose display is gone cannot be read.
    if (g_App.m_bInitDone && !g_App.m_bDisplayLost) SaveWindowPlacementOnClose();
    g_App.m_bClosing = true;

    // A modal stage sub-loop (on thPause, or nested in the game thread's
    // frame) must stop first; the stage posts a second close request when
    // it finds m_bQuitRequested, and that one ends the program.
    const bool pauseThread = g_App.thPause.Running() && !g_App.thPause.Ended();
    if (pauseThread || StageSubLoopRunning()) {
        Trace("WM_CLOSE thPause.m_hThread");
        if (cStageScene* stage = CurrentStageScene()) stage->m_bQuitRequested = true;
        if (pauseThread) g_App.thPause.PostMessage(THREAD_MSG_QUIT);
        return;
    }

    Trace("WM_CLOSE 成功！");
    StopMusicOnClose();
    StopThreadsInOrder();
    OnDestroyMainWindow();
}

void OnDestroyMainWindow() {
    Trace("WM_DESTROY");
    if (g_App.window) g_App.window->Destroy();
    if (g_App.m_bFromEditor) SendEditorNotification(0, 1);
    g_App.m_bQuit = true;
}

void OnDisplayLost() {
    g_App.m_bDisplayLost = true;
    Report("%s", kDisplayLost);
    SetMessageBoxHeadless(true);
    OnCloseRequest();
}

void StopAfterLostDisplay() {
    g_App.m_bDisplayLost = true;
    Report("%s", kDisplayLost);
    if (cStageScene* stage = CurrentStageScene()) stage->m_bQuitRequested = true;
    StopThreadsInOrder();
}
