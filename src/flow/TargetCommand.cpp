/*
 * ExecSetTarget first removes the owner's id from its previous target's m_anTargetedBy. It then
 * asks Choose for a new target and records the link both ways: the owner's m_nTarget and, without
 * duplicates, the target's list. Choose centres an sNearestSearch on the owner, filled from the
 * command's parameters. Nearest searches go to NearestInGroup or NearestInAllGroups, while an id
 * search takes the first match in list order.
 */
#include "flow/TargetCommand.h"

#include <algorithm>

#include "flow/CommandTable.h"
#include "flow/NearestChara.h"
#include "stage/StageWorld.h"

namespace {

enum eNewTarget : int { TARGET_HERO = 0, TARGET_SELF = 1, TARGET_NEAREST = 2, TARGET_BY_ID = 3 };

// The first character of a group, in list order, that is not dead and
// passes the filters.
cChara* FirstInGroup(const cStageWorld& world, int nGroup, const sNearestSearch& search) {
    // A group number outside 0..kCollisionGroups-1 finds nobody.
    if (nGroup < 0 || nGroup >= kCollisionGroups) return nullptr;
    cChara* found = nullptr;
    world.m_alstCharaGroup[size_t(nGroup)].ForEach([&](cChara& chara) {
        // ForEach visits every member, but only the first match is kept.
        if (!found && !chara.m_bDead && !chara.m_bRemoved && PassesFilters(chara, search)) found = &chara;
    });
    return found;
}

cChara* Choose(const sCommandCall& call) {
    const cEdCommand& def = call.command;
    const cStageWorld& world = call.world;
    cChara& owner = call.owner;
    sNearestSearch search;
    search.dX = CentreX(owner);
    search.dY = CentreY(owner);
    search.nRange = def.m_anParam[3];
    // A nonzero p[4] leaves the owner out of the search.
    search.pLeaveOut = def.m_anParam[4] ? &owner : nullptr;
    search.bSkipNoDamage = def.m_anParam[5] != 0;
    search.bSkipShotsPass = def.m_anParam[6] != 0;
    search.bSkipBlockCharas = def.m_anParam[7] != 0;
    search.bOnlyCharaId = def.m_anParam[8] != 0;
    // Only the low 8 bits of p[9] count as the character id.
    search.nCharaId = uint8_t(def.m_anParam[9]);
    const int group = def.m_anParam[1];
    const bool allGroups = def.m_anParam[2] != 0;
    switch (def.m_anParam[0]) {
    // The hero and self choices ignore range and filters; with no hero, the target becomes none.
    case TARGET_HERO: return world.m_pHero.get();
    case TARGET_SELF: return &owner;
    case TARGET_NEAREST:
        return allGroups ? NearestInAllGroups(world, search) : NearestInGroup(world, group, search);
    case TARGET_BY_ID:
        if (!allGroups) return FirstInGroup(world, group, search);
        // Groups are tried from 0 upward, and the first group with a match wins, whatever the
        // distance.
        for (int g = 0; g < kCollisionGroups; ++g)
            if (cChara* found = FirstInGroup(world, g, search)) return found;
        return nullptr;
    default: return nullptr;
    }
}

}  // namespace

int ExecSetTarget(sCommandCall& call) {
    cChara& owner = call.owner;
    // The old link is dropped before choosing, so choosing the same target again simply adds the
    // id back once.
    if (cChara* previous = call.world.FindChara(owner.m_nTarget)) std::erase(previous->m_anTargetedBy, owner.m_nId);
    cChara* target = Choose(call);
    // When nothing is found, the target is cleared to kNoObject.
    owner.m_nTarget = target ? target->m_nId : kNoObject;
    if (target && std::find(target->m_anTargetedBy.begin(), target->m_anTargetedBy.end(), owner.m_nId) ==
                      target->m_anTargetedBy.end())
        target->m_anTargetedBy.push_back(owner.m_nId);
    return 0;
}
