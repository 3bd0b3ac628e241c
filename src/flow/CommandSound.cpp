/*
 * Maps command sound numbers onto sound slots and plays them, and starts the stage's music; the
 * two executors here return 0.
 */
#include "flow/CommandSound.h"

#include "flow/CommandTable.h"
#include "stage/StageObjects.h"
#include "stage/StageServices.h"

namespace {
constexpr int kSoundSlotBase = 16;
}

// Record 3 plays slot 19; a number of 0 or below returns before the visibility test.
void PlayCommandSound(const cChara& owner, int nSound, bool bIfVisible) {
    if (nSound <= 0 || (bIfVisible && !owner.m_bOnScreen)) return;
    StageServices().PlaySystemSound(kSoundSlotBase + nSound);
}

void PlayCommandSound(const sCommandCall& call) {
    PlayCommandSound(call.owner, call.command.m_nSound, call.command.m_bSoundIfVisible != 0);
}

int ExecPlaySound(sCommandCall& call) {
    PlayCommandSound(call.owner, call.command.m_anParam[0], call.command.m_bSoundIfVisible != 0);
    return 0;
}

int ExecPlayMusic(sCommandCall& call) {
    StageServices().PlayStageMusic(call.command.m_anParam[0], call.command.m_anParam[1] != 0);
    return 0;
}
