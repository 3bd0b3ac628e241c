#include "app/ReplayServicesImpl.h"

#include "app/Application.h"
#include "app/MainRequests.h"
#include "input/ReplayServices.h"

namespace {

class cRequestReplayServices final : public cReplayServices {
public:
    void PlaySystemSound(int nSlot) override { SendMainRequest(UM_PLAY_SE, static_cast<uintptr_t>(nSlot)); }
    void SaveReplayNow(int which) override {
        // The send returns once the handler has run, which sets the flag.
        g_App.m_bRequestDone = false;
        SendMainRequest(UM_SAVE_REPLAY, static_cast<uintptr_t>(which));
    }
};

cRequestReplayServices g_Services;

}  // namespace

void InstallReplayServices() { SetReplayServices(&g_Services); }
