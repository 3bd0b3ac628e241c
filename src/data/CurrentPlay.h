#pragma once
// The play in progress, process-wide: the stage being played, the pristine
// copy a retry starts from, the file it came from, and the play state. Free
// play and replays are loaded into it on the main thread while the game
// thread waits for the request; otherwise the game thread owns it.
#include <cstdint>
#include <optional>
#include <string>

#include "data/Progress.h"
#include "data/StageData.h"

struct cCurrentPlay {
    cStageData m_Stage;
    cStageData m_Pristine;
    std::string m_szStagePath;  // the stage file, as the replay save name is made from it
    cProgress m_Progress;

    bool m_bTestPlay = false;      // the file named at start-up is being played
    bool m_bFromEditor = false;    // the editor started the program
    std::string m_szReplayPath;    // the replay file being played (reloaded at each replay restart)
    // A seed fixed for the whole run (tests, benchmarks) instead of the clock.
    std::optional<uint32_t> m_FixedSeed;
};

cCurrentPlay& CurrentPlay();

struct cStageLoadRules;
// Whether the play keeps the flows marked for test plays: started by the
// editor, or switched on in the System data.
bool KeepsTestFlows(const cCurrentPlay& play);
// The rules every stage file of the play is loaded by.
cStageLoadRules PlayLoadRules(const cCurrentPlay& play);
