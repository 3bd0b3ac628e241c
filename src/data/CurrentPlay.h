#pragma once
// The play in progress, process-wide: the stage being played, the pristine
// copy a retry starts from, the file it came from, and the play state. Free
// play and replays are loaded into it on the main thread while the game
// thread waits for the request; otherwise the game thread owns it.
#include <string>

#include "data/Progress.h"
#include "data/StageData.h"

struct cCurrentPlay {
    cStageData m_Stage;
    cStageData m_Pristine;
    std::string m_szStagePath;  // the stage file, as the replay save name is made from it
    cProgress m_Progress;
};

cCurrentPlay& CurrentPlay();
