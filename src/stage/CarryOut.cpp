/*
 * Copies the hero's present state into slot 0 of the play state's carry list at a stage clear,
 * then marks each group the project switches on; ApplyCarriedState reads that record back at the
 * next stage.
 */
#include "stage/CarryOut.h"

#include "stage/StageWorld.h"

namespace {
constexpr size_t kCarryGroups = 25;
}  // namespace

void StoreCarriedState(const cStageWorld& world, cProgress& progress, const cSystemData& system, int nBgm) {
    // Only slot 0 is used; an empty list gets one record first, so the index below is valid.
    if (progress.m_aCarry.empty()) progress.m_aCarry.resize(1);
    cCarryChara& carried = progress.m_aCarry.Items()[0];
    carried.m_nTimeLimit = world.m_nTime;
    carried.m_nLivesLeft = progress.m_nLivesLeft;
    carried.m_nBgm = nBgm;
    if (const cPlayer* hero = world.m_pHero.get()) {
        // The record as the hero started, with what it has become since.
        cCharaRecord record = hero->m_Record;
        // Flying is stored as the hit value plus 1, with 0 meaning not flying: hit 2 is stored as
        // 3, which InitCharaPhysics turns back with clamp(3 - 1, 0, 2).
        record.m_nFlying = int8_t(hero->m_bFlying ? hero->m_nFlyHit + 1 : 0);
        record.m_nInvincible = int8_t(hero->m_nInvincible);
        record.m_nGiant = int8_t(hero->m_nGiant);
        record.m_bScrollSync = hero->m_bScrollSync ? 1 : 0;
        record.m_bTransparent = hero->m_bTransparent ? 1 : 0;
        record.m_bFixedFacing = hero->m_bFixedFacing ? 1 : 0;
        record.m_nZ = int8_t(hero->m_nZ);
        record.m_nMaxHP = hero->m_nMaxHP;
        record.m_nMaxSP = hero->m_nMaxSP;
        carried.m_Chara = std::move(record);
        carried.m_nCarryHP = hero->m_nHP;
        carried.m_nCarrySP = hero->m_nSP;
    }
    progress.m_abCarry.resize(kCarryGroups);
    const auto& allowed = system.m_abCarrySwitch.Items();
    for (size_t group = 0; group < kCarryGroups; ++group)
        if (group < allowed.size() && allowed[group]) progress.m_abCarry.Items()[group] = 1;
    progress.m_bCarryStored = 1;
}
