/*
 * Keeps one process-wide play and derives its stage load rules from the databases, the common
 * palette and whether test-only flows are kept.
 */
#include "data/CurrentPlay.h"

#include "data/Database.h"
#include "data/StageLoad.h"
#include "data/SystemData.h"
#include "data/WorldData.h"

cCurrentPlay& CurrentPlay() {
    static cCurrentPlay play;
    return play;
}

bool KeepsTestFlows(const cCurrentPlay& play) { return play.m_bFromEditor || SystemData().m_bTestFlowsOn != 0; }

cStageLoadRules PlayLoadRules(const cCurrentPlay& play) {
    return {Database(), CommonPalette().m_Palette, KeepsTestFlows(play)};
}
