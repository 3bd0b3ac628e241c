/*
 * Carries out the commands that emit objects. Each one first checks that the command has shot
 * settings and whether this sub-step fires. It then plays the command's sound and hands the work
 * to the volley, sword or summon code. EmitShots drives a volley: BeginVolley sets up step 0, then
 * on each step PlacePattern lays out emissions that become shots, and NextVolleyStep moves on the
 * speed, angle, offsets and values.
 */
#include "flow/ShotCommands.h"

#include <vector>

#include "flow/CommandSound.h"
#include "flow/CommandTable.h"
#include "flow/ShotPatterns.h"
#include "flow/Summons.h"
#include "flow/SwordStrike.h"
#include "stage/Shots.h"
#include "stage/StageWorld.h"

namespace {


int InputDirOf(const sCommandCall& call) { return call.pFlow ? call.pFlow->m_nInputDir : 0; }

// Item lists have no shot or summon commands; outside a flow they fire once.
bool Fires(sCommandCall& call) { return !call.pRun || FiresNow(call.world, *call.pRun); }

int Summon(sCommandCall& call, eSummonKind kind) {
    const cEdShot* def = call.command.m_pShot.get();
    if (!def || !Fires(call)) return 0;
    // The sound plays only when EmitSummon reports that something was placed.
    if (EmitSummon(call.world, call.rules, call.owner, InputDirOf(call), *def, kind)) PlayCommandSound(call);
    return 0;
}

}  // namespace

void EmitShots(cStageWorld& world, cChara& owner, int nInputDir, const std::shared_ptr<cEdShot>& def) {
    // The size is in half blocks and is raised to at least 1, so a size of 0 or -2 gives one half
    // block and a size of 3 gives three.
    const int size = (def->m_nSize > 0 ? def->m_nSize : 1) * kHalfBlockDots;
    sPatternStep step = BeginVolley(world, owner, nInputDir, *def, size, size, def->m_nSpeed * 0.1);
    std::vector<sEmission> placed;
    // m_nVolley counts the extra steps: the loop runs m_nVolley + 1 times, so 0 gives a single
    // step.
    for (int i = 0; i <= def->m_nVolley; ++i) {
        placed.clear();
        PlacePattern(step, placed);
        for (const sEmission& emission : placed) CreateShot(world, owner, def, emission);
        NextVolleyStep(world, *def, step);
    }
}

int ExecShot(sCommandCall& call) {
    if (!call.command.m_pShot || !Fires(call)) return 0;
    PlayCommandSound(call);
    EmitShots(call.world, call.owner, InputDirOf(call), call.command.m_pShot);
    return 0;
}

int ExecSword(sCommandCall& call) {
    if (!call.command.m_pShot) return 0;
    // m_nCount goes up on every call, and only the call that finds it at 0 strikes, so a flow's
    // sword strikes once however long the command lasts.
    if (call.pRun && call.pRun->m_nCount++ != 0) return 0;
    PlayCommandSound(call);
    CreateSwordStrike(call.world, call.owner, call.command.m_pShot);
    return 0;
}

int ExecSummonBlock(sCommandCall& call) { return Summon(call, SUMMON_BLOCK); }
int ExecSummonChara(sCommandCall& call) { return Summon(call, SUMMON_CHARA); }
int ExecSummonItem(sCommandCall& call) { return Summon(call, SUMMON_ITEM); }
