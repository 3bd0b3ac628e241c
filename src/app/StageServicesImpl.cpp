/*
 * Answers the stage's service calls for the application: sounds and music become main-thread
 * requests, a modal loop runs through the scene manager's modal frame, and name entry waits on a
 * flag that is set away from the game thread. InstallStageServices hands the one static instance
 * to SetStageServices.
 */
#include "app/StageServicesImpl.h"

#include "app/Application.h"
#include "app/InitGame.h"
#include "app/MainRequests.h"
#include "app/SceneManager.h"
#include "core/Clock.h"
#include "scenes/FreePlay.h"
#include "sound/MusicState.h"
#include "stage/StageServices.h"

namespace {

class cRequestStageServices final : public cStageServices {
public:
    void PlaySystemSound(int nSlot) override { SendMainRequest(UM_PLAY_SE, static_cast<uintptr_t>(nSlot)); }
    void PlayStageMusic(int nBgm, bool bLoop) override {
        SendMainRequest(UM_BGM, StageMusicRequest(bLoop), static_cast<intptr_t>(nBgm));
    }
    int StageMusicNow() const override { return g_nStageBgm.load(); }
    void ForgetSceneMusic() override { g_nMusicNow = 0; }

    // The game thread's own turn, as RunGameThread takes it: its messages
    // (a quit is left for the outer loop), the inactive wait, then a frame.
    eModalFrame RunModalFrame(const std::function<void()>& frame) override {
        uint32_t message = 0;
        // Every waiting message is taken before the frame; a quit is posted back so the outer loop
        // still finds it after the modal loop stops.
        while (cThread::TakeMessage(message)) {
            if (message == THREAD_MSG_QUIT) {
                g_App.thGame.PostMessage(THREAD_MSG_QUIT);
                return eModalFrame::Stop;
            }
        }
        if (g_App.m_bActive == 0) {
            // An inactive application runs no frame; the 1 ms sleep keeps the caller's loop from
            // spinning.
            Clock().SleepMs(1);
            return eModalFrame::Idle;
        }
        if (SceneManager().ModalFrame(frame)) return eModalFrame::Ran;
        PostCloseRequest();
        return eModalFrame::Stop;
    }

    void EnterRankingName() override {
        // The flag is cleared before the request so one left set by an earlier entry cannot end
        // the wait at once.
        g_App.m_bNameEntryDone = false;
        SendMainRequest(UM_NAME_ENTRY);
        while (!g_App.m_bNameEntryDone && !g_App.m_bClosing) Clock().SleepMs(1);
    }

    bool ReloadFreeStage(const std::string& file, bool bResolveRevision) override {
        return LoadFreeStage(file, bResolveRevision);
    }
};

cRequestStageServices g_Services;

}  // namespace

void InstallStageServices() { SetStageServices(&g_Services); }
