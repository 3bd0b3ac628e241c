/*
 * Holds the installed services in an atomic pointer that starts at a do-nothing implementation and
 * falls back to it, so ReplayServices() always has an object to return.
 */
#include "input/ReplayServices.h"

#include <atomic>

namespace {

class cSilentReplayServices final : public cReplayServices {
public:
    void PlaySystemSound(int) override {}
    void SaveReplayNow(int) override {}
};

cSilentReplayServices g_Silent;
std::atomic<cReplayServices*> g_pServices{&g_Silent};

}  // namespace

cReplayServices& ReplayServices() { return *g_pServices.load(); }

void SetReplayServices(cReplayServices* services) { g_pServices = services ? services : &g_Silent; }
