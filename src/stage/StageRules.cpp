#include "stage/StageRules.h"

#include <algorithm>

#include "data/SystemData.h"
#include "stage/StageWorld.h"

// The calls below are the parts of the stage that the flows, the terrain,
// the hits and the items fill in; until then they do the least that keeps a
// stage running: every object takes part and is on screen, nothing touches
// anything, and a death only marks the character dead.

void cStageRules::Activate(cStageWorld& world) {
    if (world.m_pHero) {
        world.m_pHero->m_bActive = true;
        world.m_pHero->m_bOnScreen = true;
    }
    world.m_abGroupTouch.fill(0);
    world.m_lstChara.ForEach([](cChara& chara) { chara.m_bActive = chara.m_bOnScreen = true; });
    world.m_lstItem.ForEach([](cItem& item) { item.m_bActive = item.m_bOnScreen = true; });
    world.m_lstShot.ForEach([](cShot& shot) { shot.m_bActive = shot.m_bOnScreen = true; });
}

void cStageRules::RunTrigger(cStageWorld&, cChara&, int) {}

void cStageRules::ClearFlowFlags(cStageWorld&, cChara&) {}

bool cStageRules::Act(cStageWorld& world, cChara& chara) {
    if (chara.m_nFlyGrace > 0) --chara.m_nFlyGrace;
    // The base velocity of the sub-step: characters that move with the
    // scroll get its speed, unless the project leaves that to their
    // movement commands; a walking character keeps its vertical speed, in
    // which gravity accumulates.
    const bool sync = chara.m_bScrollSync && SystemData().m_nSetting29 == 0;
    chara.m_dVX = sync ? world.m_Scroll[0].SyncSpeed() : 0.0;
    if (chara.m_bFlying) chara.m_dVY = sync ? world.m_Scroll[1].SyncSpeed() : 0.0;
    return chara.m_nHP <= 0;
}

int cStageRules::ApplyHpDeaths(cStageWorld&) { return 0; }

int cStageRules::FloorEffect(cStageWorld&, cChara&) { return 0; }

void cStageRules::CarryRider(cStageWorld&, cChara&) {}

void cStageRules::Gravity(cStageWorld&, cChara&) {}

namespace {

double CapSpeed(double v, double cap) { return std::clamp(v, -cap, cap); }

}  // namespace

int cStageRules::MoveX(cStageWorld& world, cChara& chara) {
    if (chara.m_dImpulseX != 0) chara.m_dVX = chara.m_dImpulseX;
    chara.m_dX += CapSpeed(chara.m_dVX, world.m_Stage.m_dSpeedCapStep);
    chara.UpdateBoxes();
    if (&chara == world.m_pHero.get() && !world.m_Scroll[0].m_bAuto)
        world.m_Scroll[0].CentreOn(chara.m_dX, chara.m_nWidth);
    world.UpdateScreenBox(chara);
    return 0;
}

int cStageRules::MoveY(cStageWorld& world, cChara& chara) {
    chara.m_dY += CapSpeed(chara.m_dVY, world.m_Stage.m_dSpeedCapStep);
    chara.UpdateBoxes();
    if (&chara == world.m_pHero.get() && !world.m_Scroll[1].m_bAuto)
        world.m_Scroll[1].CentreOn(chara.m_dY, chara.m_nHeight);
    world.UpdateScreenBox(chara);
    return 0;
}

int cStageRules::ScreenX(cStageWorld&, cChara&) { return 0; }
int cStageRules::ScreenY(cStageWorld&, cChara&) { return 0; }
int cStageRules::TouchX(cStageWorld&, cChara&) { return 0; }
int cStageRules::TouchY(cStageWorld&, cChara&) { return 0; }
int cStageRules::TouchBlockChara(cStageWorld&, cChara&) { return 0; }
int cStageRules::TouchX2(cStageWorld&, cChara&) { return 0; }
int cStageRules::TouchY2(cStageWorld&, cChara&) { return 0; }

void cStageRules::DecayImpulses(cStageWorld& world, cChara& chara) {
    const double step = 1.0 / world.SubSteps();
    for (double* impulse : {&chara.m_dImpulseX, &chara.m_dImpulseY}) {
        if (*impulse > 0)
            *impulse = std::max(0.0, *impulse - step);
        else if (*impulse < 0)
            *impulse = std::min(0.0, *impulse + step);
    }
}

int cStageRules::Die(cStageWorld&, cChara& chara) {
    chara.m_bDead = true;
    return 0;
}

bool cStageRules::ShotEnded(cStageWorld&, cShot& shot) { return shot.m_bEnded; }

bool cStageRules::MoveShot(cStageWorld& world, cShot& shot) {
    const double cap = world.m_Stage.m_dSpeedCapStep;
    shot.m_dY += shot.m_dVY;
    shot.m_dX += CapSpeed(shot.m_dVX, cap);
    shot.UpdateBoxes();
    return false;
}

int cStageRules::FloorEvent(cStageWorld&, cChara&) { return 0; }
int cStageRules::HitPasses(cStageWorld&) { return 0; }
int cStageRules::ItemPickups(cStageWorld&) { return 0; }

cStageRules& DefaultStageRules() {
    static cStageRules rules;
    return rules;
}
