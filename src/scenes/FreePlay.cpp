/*
 * Loads a free-play stage into the current play and sets up its progress. The record is reset
 * first, so a failed load returns with it already reset. Stage and area numbers, lives and the
 * stored path are set only after the load succeeds.
 */
#include "scenes/FreePlay.h"

#include "core/PathOps.h"
#include "data/CurrentPlay.h"
#include "data/Database.h"
#include "data/StageLoad.h"
#include "data/SystemData.h"
#include "data/WorldData.h"
#include "platform/FileSystem.h"

bool LoadFreeStage(const std::string& file, bool bResolveRevision) {
    const std::string name = file;
    cCurrentPlay& play = CurrentPlay();
    cProgress& progress = play.m_Progress;
    progress.ResetRecord();
    if (!LoadStageFile(play.m_Stage, name, bResolveRevision, PlayLoadRules(play), &play.m_Pristine)) return false;
    progress.m_nStageNo = 1;
    progress.m_nAreaNo = 1;
    if (play.m_bTestPlay) {
        progress.m_nLives = progress.m_nLivesLeft = kInfiniteLives;
    } else {
        progress.SetModeLives(SystemData(), PLAYMODE_FREE);
    }
    // Both the progress and the play keep the same path, relative to the current directory.
    const std::string relative = MakeRelativePath(name, CurrentDirectory());
    progress.SetStageFile(relative);
    play.m_szStagePath = relative;
    return true;
}
