/*
 * Finds the character nearest to a point among collision groups, measuring by |dx| + |dy| between
 * centres. Each group's list is scanned, and every character that passes Candidate is offered to a
 * local cNearest. cNearest keeps three bests: on screen, off screen and anywhere. Result chooses
 * among them by the search's range. NearestInAllGroups repeats this over the winners of each
 * group.
 */
#include "flow/NearestChara.h"

#include <cmath>

#include "flow/Aim.h"
#include "stage/StageWorld.h"

bool PassesFilters(const cChara& chara, const sNearestSearch& s) {
    if (&chara == s.pLeaveOut) return false;
    // Invincibility codes 1 and 2 match the two labelled settings in sNearestSearch.
    if (s.bSkipNoDamage && chara.m_nInvincible == 1) return false;
    if (s.bSkipShotsPass && chara.m_nInvincible == 2) return false;
    if (s.bSkipBlockCharas && chara.m_bBlockChara) return false;
    // Only the low byte of the ID is compared, so ID 257 matches 1.
    return !s.bOnlyCharaId || uint8_t(chara.m_Record.m_nCharaId) == s.nCharaId;
}

namespace {

bool Candidate(const cChara& chara, const sNearestSearch& s) {
    // PassesFilters alone ignores state; this adds active, not dead and not removed.
    return chara.m_bActive && !chara.m_bDead && !chara.m_bRemoved && PassesFilters(chara, s);
}

// The nearest so far among the characters on screen, those off it and all.
class cNearest {
public:
    explicit cNearest(const sNearestSearch& search) : m_s(search) {}
    void Offer(cChara& chara) {
        // A centre at (+3, -4) from the point is 7 away.
        const double d = std::fabs(CentreX(chara) - m_s.dX) + std::fabs(CentreY(chara) - m_s.dY);
        // Each character competes in its own screen bucket and in the anywhere bucket.
        Keep(chara.m_bOnScreen ? m_OnScreen : m_OffScreen, chara, d);
        Keep(m_Anywhere, chara, d);
    }
    cChara* Result() const {
        switch (m_s.nRange) {
        case NEAR_EVERYWHERE: return m_Anywhere.pChara;
        case NEAR_SCREEN_ONLY: return m_OnScreen.pChara;
        default: return m_OnScreen.pChara ? m_OnScreen.pChara : m_OffScreen.pChara;
        }
    }

private:
    struct sBest {
        cChara* pChara = nullptr;
        double dDistance = 0;
    };
    static void Keep(sBest& best, cChara& chara, double d) {
        // The strict < keeps the earlier character on a tie.
        if (!best.pChara || d < best.dDistance) best = {&chara, d};
    }
    // The search is held by reference, so a cNearest is used only inside the call that gets the
    // search.
    const sNearestSearch& m_s;
    sBest m_OnScreen, m_OffScreen, m_Anywhere;
};

}  // namespace

cChara* NearestInGroup(const cStageWorld& world, int nGroup, const sNearestSearch& search) {
    // A group outside 0..kCollisionGroups-1 returns null without a scan.
    if (nGroup < 0 || nGroup >= kCollisionGroups) return nullptr;
    cNearest nearest(search);
    world.m_alstCharaGroup[size_t(nGroup)].ForEach([&](cChara& chara) {
        if (Candidate(chara, search)) nearest.Offer(chara);
    });
    return nearest.Result();
}

cChara* NearestInAllGroups(const cStageWorld& world, const sNearestSearch& search) {
    cNearest nearest(search);
    for (int group = 0; group < kCollisionGroups; ++group)
        if (cChara* winner = NearestInGroup(world, group, search)) nearest.Offer(*winner);
    return nearest.Result();
}
