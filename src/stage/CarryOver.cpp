/*
 * Writes a stored carry record into a starting stage. Each group is applied only when CarryGroupOn
 * finds it both stored and switched on. Groups 0 to 21 go into the hero's record, and 22 to 24 go
 * into the stage's time limit and music and the remaining lives.
 */
#include "stage/CarryOver.h"

#include <algorithm>

bool CarryGroupOn(const cProgress& progress, const cSystemData& system, int nGroup) {
    const auto& stored = progress.m_abCarry.Items();
    const auto& enabled = system.m_abCarrySwitch.Items();
    // A negative group turns into a huge size_t, so the size checks treat it as off, just as they
    // treat any group past the end of either list.
    return size_t(nGroup) < stored.size() && size_t(nGroup) < enabled.size() && stored[size_t(nGroup)] != 0 &&
           enabled[size_t(nGroup)] != 0;
}

void ApplyCarriedState(cCharaRecord& hero, cStageData& stage, cProgress& progress, const cSystemData& system) {
    // With no stored record, nothing at all is changed.
    if (progress.m_aCarry.empty()) return;
    const cCarryChara& carried = progress.m_aCarry.Items()[0];
    const cCharaRecord& from = carried.m_Chara;
    auto on = [&](int group) { return CarryGroupOn(progress, system, group); };
    if (on(0)) {
        hero.m_nGraphicKind = from.m_nGraphicKind;
        // A stored graphic number of 0 or below becomes 1.
        hero.m_nGraphicNo = int16_t(std::max<int>(1, from.m_nGraphicNo));
        hero.m_nGraphicCell = from.m_nGraphicCell;
    }
    if (on(1)) hero.m_nAnimeSet = from.m_nAnimeSet;
    if (on(2)) hero.m_nZ = from.m_nZ;
    if (on(3)) hero.m_bTransparent = from.m_bTransparent;
    if (on(4)) {
        hero.m_nCharaEffect = from.m_nCharaEffect;
        hero.m_nCharaEffectMode = from.m_nCharaEffectMode;
        hero.m_bCharaEffectLoop = from.m_bCharaEffectLoop;
    }
    if (on(5)) hero.m_bFixedFacing = from.m_bFixedFacing;
    if (on(6)) hero.m_nFlying = from.m_nFlying;
    if (on(7)) hero.m_nInvincible = from.m_nInvincible;
    if (on(8)) hero.m_nGiant = from.m_nGiant;
    if (on(9)) hero.m_bScrollSync = from.m_bScrollSync;
    if (on(10)) {
        hero.m_nSightMode = from.m_nSightMode;
        hero.m_nSight = from.m_nSight;
    }
    // Groups 11 and 12 (HP and SP) are taken when the hero is created.
    if (on(13)) hero.m_nMaxHP = from.m_nMaxHP;
    if (on(14)) hero.m_nMaxSP = from.m_nMaxSP;
    if (on(15)) hero.m_nCharaBoxMode = from.m_nCharaBoxMode;
    if (on(16)) hero.m_nPower = from.m_nPower;
    if (on(17)) hero.m_nImpact = from.m_nImpact;
    if (on(18)) hero.m_nDefence = from.m_nDefence;
    if (on(19)) hero.m_nImpactResist = from.m_nImpactResist;
    if (on(20)) hero.m_nStopEase = from.m_nStopEase;
    // The flow list is replaced whole, not merged.
    if (on(21)) hero.m_aFlow = from.m_aFlow;
    if (on(22)) stage.m_nTimeLimit = carried.m_nTimeLimit;
    // Lives go into the play state itself, not into the stage.
    if (on(23)) progress.m_nLivesLeft = carried.m_nLivesLeft;
    if (on(24)) stage.m_nBgm = carried.m_nBgm;
}
