#include "app/StageServicesImpl.h"

#include "app/MainRequests.h"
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
};

cRequestStageServices g_Services;

}  // namespace

void InstallStageServices() { SetStageServices(&g_Services); }
