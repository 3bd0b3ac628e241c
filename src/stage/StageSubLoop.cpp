#include "stage/StageSubLoop.h"

#include "core/Clock.h"
#include "stage/StageServices.h"

namespace {

constexpr uint32_t kQuitWaitMs = 2000;

std::atomic<int> g_nRunning{0};

class cRunningMark {
public:
    cRunningMark() { ++g_nRunning; }
    ~cRunningMark() { --g_nRunning; }
    cRunningMark(const cRunningMark&) = delete;
    cRunningMark& operator=(const cRunningMark&) = delete;
};

}  // namespace

bool StageSubLoopRunning() { return g_nRunning.load() > 0; }

bool RunStageSubLoop(const std::atomic<bool>& quitRequested, const std::function<bool()>& step) {
    cRunningMark running;
    if (quitRequested) {
        Clock().SleepMs(kQuitWaitMs);
        return false;
    }
    bool going = true;
    while (going) {
        if (quitRequested) return false;
        if (StageServices().RunModalFrame([&] { going = step(); }) == eModalFrame::Stop) return false;
    }
    return !quitRequested;
}
