#include "stage/Hits.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "core/Saturating.h"
#include "data/WorldData.h"
#include "stage/BoxGrid.h"
#include "stage/Damage.h"
#include "stage/StageRules.h"
#include "stage/StageServices.h"
#include "stage/StageWorld.h"

namespace {

// A pair of objects as one number that sorts in the order the passes meet
// pairs: outer group, inner group, outer slot, inner slot (slots of the
// group lists, which keep their places during the passes).
constexpr int kSlotBits = 29;
constexpr uint64_t kSlotMask = (uint64_t(1) << kSlotBits) - 1;
constexpr uint64_t kNoPair = 0;

uint64_t PairKey(int outerGroup, int innerGroup, size_t outer, size_t inner) {
    return uint64_t(outerGroup) << (2 * kSlotBits + 3) | uint64_t(innerGroup) << (2 * kSlotBits) |
           uint64_t(outer) << kSlotBits | uint64_t(inner);
}

struct sPair {
    int outerGroup, innerGroup;
    size_t outer, inner;
};

sPair Unpack(uint64_t key) {
    return {int(key >> (2 * kSlotBits + 3)), int(key >> (2 * kSlotBits) & 7), size_t(key >> kSlotBits & kSlotMask),
            size_t(key & kSlotMask)};
}

// A grid entry: an object's group and slot.
uint32_t Tag(int group, size_t slot) { return uint32_t(group) << kSlotBits | uint32_t(slot); }
int TagGroup(uint32_t tag) { return int(tag >> kSlotBits); }
size_t TagSlot(uint32_t tag) { return size_t(tag & kSlotMask); }

// The grids and pair lists, kept from call to call so that a sub-step
// allocates nothing once they have grown.
// One grid per collision group: members of a group never meet each other,
// so a query asks only the other groups' grids (a crowd of one group in one
// place then costs nothing among itself).
using tGroupGrids = std::array<cBoxGrid, kCollisionGroups>;

struct sScratch {
    tGroupGrids charas, shots;
    std::vector<uint64_t> pairs;
};

sScratch& Scratch() {
    thread_local sScratch scratch;
    return scratch;
}

// Sub-steps from a setting in frames, without overflow.
int SubStepsOf(const cStageWorld& world, int frames) {
    return Saturated32(int64_t(world.SubSteps()) * frames);
}

bool HasBonus(const cShot& shot) { return (shot.m_nBonusPalette == 1 || shot.m_nBonusPalette == 2) && shot.m_nBonusIndex > 0; }

bool Remembers(const cShot& shot, const cChara& chara) {
    return std::find(shot.m_anHitChara.begin(), shot.m_anHitChara.end(), chara.m_nId) != shot.m_anHitChara.end();
}

bool ImmuneTo(const cChara& victim, const cChara& attacker) {
    if (victim.m_nInvTimer > 0) return true;
    return std::any_of(victim.m_lstHitBy.begin(), victim.m_lstHitBy.end(),
                       [&](const auto& entry) { return entry.first == attacker.m_nId; });
}

sBox ShotBox(const cShot& shot) { return shot.m_Box; }
sBox BodyBox(const cChara& chara) { return chara.m_boxBody; }

bool HasBlow(const cChara& chara) { return chara.m_Record.m_nPower != 0 || chara.m_Record.m_nImpact != 0; }

class cHitPasses {
public:
    cHitPasses(cStageWorld& world, cStageRules& rules)
        : w(world), r(rules), m_bOnScreenOnly(world.m_Stage.m_bHitsOnScreen != 0), m_S(Scratch()) {}

    int Run() {
        const bool broad = w.m_bHitBroadPhase;
        if (ShotCheckNow()) {
            const int result = SpendShot(broad ? ShotsOnCharasBroad() : ShotsOnCharasEveryPair());
            if (result != RESULT_RUNNING) return result;
        }
        if (const int result = broad ? CharasOnCharasBroad() : CharasOnCharasEveryPair(); result != RESULT_RUNNING)
            return result;
        if (broad)
            ShotsOnShotsBroad();
        else
            ShotsOnShotsEveryPair();
        return RESULT_RUNNING;
    }

private:
    // Outside the schedule (the passes run alone) shots are always tested.
    bool ShotCheckNow() const {
        const size_t index = size_t(w.m_nSubStep - 1);
        return index >= w.m_abShotCheck.size() || w.m_abShotCheck[index] != 0;
    }

    bool IsHero(const cChara& chara) const { return &chara == w.m_pHero.get(); }

    int InvincibleSubSteps(const cChara& victim) const {
        return SubStepsOf(w, IsHero(victim) ? w.m_Stage.m_nHeroInvincible : w.m_Stage.m_nComInvincible);
    }
    int ImmunitySubSteps(const cChara& victim) const {
        return SubStepsOf(w, IsHero(victim) ? w.m_Stage.m_nHeroImmunity : w.m_Stage.m_nComImmunity);
    }

    // A death in a pass: sound 9 for a computer character, then the kill.
    // 1 or 2 end the passes; the death's flows may have changed anything.
    int KillByHit(cChara& victim) {
        if (!IsHero(victim)) StageServices().PlaySystemSound(SE_ENEMY_DEATH);
        const int result = Kill(w, r, victim);
        Changed();
        return result == RESULT_CLEAR || result == RESULT_HERO_DEATH ? result : RESULT_RUNNING;
    }

    // ---- Shots against characters ----

    bool ShotTakesPart(const cShot* shot) const { return shot && (!m_bOnScreenOnly || shot->m_bOnScreen); }
    bool ShotTarget(const cChara* chara) const {
        return chara && chara->Alive() && chara->m_bActive && chara->m_nInvincible != 2 &&
               (!m_bOnScreenOnly || chara->m_bOnScreen);
    }

    // The shot that hit without going on leaves once it has met the rest of
    // the group (or the passes end).
    int SpendShot(int result) {
        if (m_pSpent) w.RemoveShot(*m_pSpent);
        m_pSpent = nullptr;
        return result;
    }

    int ShotMeetsChara(int g, size_t s, int h, size_t c) {
        cShot* shot = w.m_alstShotGroup[size_t(g)].Slot(s);
        cChara* chara = w.m_alstCharaGroup[size_t(h)].Slot(c);
        if (!ShotTakesPart(shot) || !ShotTarget(chara)) return RESULT_RUNNING;
        if (!shot->m_Box.Overlaps(chara->m_boxShot) || Remembers(*shot, *chara)) return RESULT_RUNNING;
        r.RunTrigger(w, *chara, TRIGGER_SHOT_HIT);
        const bool bonus = HasBonus(*shot);
        // A harmless shot, or a victim still invincible: it passes through
        // unused and may hit in a later sub-step.
        if ((shot->m_nPower == 0 && shot->m_nImpact == 0 && !bonus) || chara->m_nInvTimer > 0) return RESULT_RUNNING;
        if (DamageShot(w, r, *chara, *shot)) {
            if (const int result = KillByHit(*chara); result != RESULT_RUNNING) return SpendShot(result);
        } else {
            StageServices().PlaySystemSound(SE_HIT);
            chara->m_nInvTimer = InvincibleSubSteps(*chara);
        }
        const int pierce = chara->m_bBlockChara ? shot->m_nPierceBlockChara : shot->m_nPierceChara;
        if (!shot->m_bMoving || pierce == 1)
            shot->m_anHitChara.push_back(chara->m_nId);
        else
            m_pSpent = shot;
        if (bonus && w.m_pHero) {
            if (const cItemRecord* item = w.PaletteItem(shot->m_nBonusPalette, shot->m_nBonusIndex)) {
                Changed();
                if (const int result = r.ApplyItemPickup(w, *item, *w.m_pHero); result != RESULT_RUNNING)
                    return SpendShot(result);
            }
        }
        return RESULT_RUNNING;
    }

    int ShotsOnCharasEveryPair() {
        for (int g = 0; g < kCollisionGroups; ++g)
            for (int h = 0; h < kCollisionGroups; ++h) {
                if (h == g) continue;
                for (size_t s = 0; s < w.m_alstShotGroup[size_t(g)].Slots(); ++s) {
                    for (size_t c = 0; c < w.m_alstCharaGroup[size_t(h)].Slots(); ++c)
                        if (const int result = ShotMeetsChara(g, s, h, c); result != RESULT_RUNNING) return result;
                    SpendShot(RESULT_RUNNING);
                }
            }
        return RESULT_RUNNING;
    }

    int ShotsOnCharasBroad() {
        // Shots outnumber characters: the characters ask the grid of shots.
        auto find = [this](uint64_t after) {
            FileShots();
            Ask(w.m_alstCharaGroup, m_S.shots, [this](const cChara* c) { return ShotTarget(c); },
                [](const cChara& c) { return c.m_boxShot; },
                [](int h, size_t c, int g, size_t s) { return h != g ? PairKey(g, h, s, c) : kNoPair; }, after);
        };
        uint64_t shotOfPair = kNoPair;  // the (group, group, shot) part of the last pair
        return VisitPairs(find, [this, &shotOfPair](uint64_t key) {
            if (key >> kSlotBits != shotOfPair) SpendShot(RESULT_RUNNING);
            shotOfPair = key >> kSlotBits;
            const sPair p = Unpack(key);
            return ShotMeetsChara(p.outerGroup, p.outer, p.innerGroup, p.inner);
        });
    }

    // ---- The broad phase ----

    // A death's flows or an item's commands ran: objects may have moved,
    // come or gone.
    void Changed() {
        m_bChanged = true;
        ++m_nChanges;
    }

    // Every shot, whether it takes part or not (the passes ask that of each
    // pair); removed ones stay filed and are passed over.
    void FileShots() {
        File(m_S.shots, w.m_alstShotGroup, [](const cShot* shot) { return shot != nullptr; }, ShotBox);
        m_nShotsFiledAt = m_nChanges;
    }

    // Files the boxes of every group's members that take part.
    template <class T, class Take, class BoxOf>
    static void File(tGroupGrids& grids, const std::array<cGroupList<T>, kCollisionGroups>& groups, Take take,
                     BoxOf boxOf) {
        for (int g = 0; g < kCollisionGroups; ++g) {
            cBoxGrid& grid = grids[size_t(g)];
            grid.Clear();
            const auto& group = groups[size_t(g)];
            for (size_t slot = 0; slot < group.Slots(); ++slot)
                if (const T* object = group.Slot(slot); take(object)) grid.Add(boxOf(*object), Tag(g, slot));
            grid.Build();
        }
    }

    // The pairs after `after`, in order: every member of the groups that
    // asks meets the boxes filed by the other groups that its box (boxOf)
    // overlaps; keyOf(group, slot, filed group, filed slot) makes the pair
    // (kNoPair: no pair). With bHigherOnly a group asks only the groups
    // numbered above it (each pair of one kind is met once).
    template <class T, class Asks, class BoxOf, class KeyOf>
    void Ask(const std::array<cGroupList<T>, kCollisionGroups>& groups, const tGroupGrids& grids, Asks asks,
             BoxOf boxOf, KeyOf keyOf, uint64_t after, bool bHigherOnly = false) {
        m_S.pairs.clear();
        for (int g = 0; g < kCollisionGroups; ++g) {
            const auto& group = groups[size_t(g)];
            for (size_t slot = 0; slot < group.Slots(); ++slot) {
                const T* object = group.Slot(slot);
                if (!asks(object)) continue;
                const sBox box = boxOf(*object);
                for (int other = bHigherOnly ? g + 1 : 0; other < kCollisionGroups; ++other) {
                    const cBoxGrid& grid = grids[size_t(other)];
                    if (other == g || grid.Size() == 0) continue;
                    grid.Query(box, [&](uint32_t tag) {
                        const uint64_t key = keyOf(g, slot, TagGroup(tag), TagSlot(tag));
                        if (key != kNoPair && key > after) m_S.pairs.push_back(key);
                    });
                }
            }
        }
        std::sort(m_S.pairs.begin(), m_S.pairs.end());
        m_S.pairs.erase(std::unique(m_S.pairs.begin(), m_S.pairs.end()), m_S.pairs.end());
    }

    // Visits the pairs find() lists; after a visit that may have changed
    // the world, the rest are found again.
    template <class Find, class Visit>
    int VisitPairs(Find find, Visit visit) {
        find(kNoPair);
        for (size_t k = 0; k < m_S.pairs.size(); ++k) {
            const uint64_t key = m_S.pairs[k];
            if (const int result = visit(key); result != RESULT_RUNNING) return result;
            if (m_bChanged) {
                m_bChanged = false;
                find(key);
                k = size_t(-1);
            }
        }
        return RESULT_RUNNING;
    }

    // ---- Characters against characters ----

    bool Fighter(const cChara* chara) const {
        return chara && chara->Alive() && chara->m_bActive && !chara->m_bBlockChara &&
               (!m_bOnScreenOnly || chara->m_bOnScreen);
    }

    // After the hits: a death, or the invincibility and the immunity to the attacker.
    int Outcome(cChara& victim, bool bNoHp, const cChara& attacker) {
        if (bNoHp) return KillByHit(victim);
        victim.m_nInvTimer = InvincibleSubSteps(victim);
        victim.m_lstHitBy.emplace_back(attacker.m_nId, ImmunitySubSteps(victim));
        return RESULT_RUNNING;
    }

    int CharaMeetsChara(int i, size_t a, int j, size_t b) {
        cChara* J = w.m_alstCharaGroup[size_t(i)].Slot(a);
        cChara* K = w.m_alstCharaGroup[size_t(j)].Slot(b);
        if (!Fighter(J) || !Fighter(K) || !J->m_boxBody.Overlaps(K->m_boxBody)) return RESULT_RUNNING;
        r.RunTrigger(w, *J, TRIGGER_CHARA_HIT);
        r.RunTrigger(w, *K, TRIGGER_CHARA_HIT);
        // Both hits are decided and aimed on the state before either.
        const bool hitJ = HasBlow(*K) && !ImmuneTo(*J, *K);
        const bool hitK = HasBlow(*J) && !ImmuneTo(*K, *J);
        if (!hitJ && !hitK) return RESULT_RUNNING;
        const sBlow onJ = BodyBlow(w, *K), onK = BodyBlow(w, *J);
        const bool noHpJ = hitJ && TakeBlow(w, r, *J, onJ, J->m_boxBody);
        const bool noHpK = hitK && TakeBlow(w, r, *K, onK, K->m_boxBody);
        StageServices().PlaySystemSound(SE_HIT);
        if (hitJ)
            if (const int result = Outcome(*J, noHpJ, *K); result != RESULT_RUNNING) return result;
        if (hitK)
            if (const int result = Outcome(*K, noHpK, *J); result != RESULT_RUNNING) return result;
        return RESULT_RUNNING;
    }

    int CharasOnCharasEveryPair() {
        for (int i = 0; i < kCollisionGroups; ++i)
            for (int j = i + 1; j < kCollisionGroups; ++j)
                for (size_t a = 0; a < w.m_alstCharaGroup[size_t(i)].Slots(); ++a)
                    for (size_t b = 0; b < w.m_alstCharaGroup[size_t(j)].Slots(); ++b)
                        if (const int result = CharaMeetsChara(i, a, j, b); result != RESULT_RUNNING) return result;
        return RESULT_RUNNING;
    }

    int CharasOnCharasBroad() {
        auto fighter = [this](const cChara* c) { return Fighter(c); };
        auto find = [this, fighter](uint64_t after) {
            File(m_S.charas, w.m_alstCharaGroup, fighter, BodyBox);
            Ask(w.m_alstCharaGroup, m_S.charas, fighter, BodyBox,
                [](int i, size_t a, int j, size_t b) { return j > i ? PairKey(i, j, a, b) : kNoPair; }, after, true);
        };
        return VisitPairs(find, [this](uint64_t key) {
            const sPair p = Unpack(key);
            return CharaMeetsChara(p.outerGroup, p.outer, p.innerGroup, p.inner);
        });
    }

    // ---- Shots against shots ----

    // A cancellable shot meeting one of another group goes unless it is the
    // stronger (equals both go); a cancelled shot meets nothing more.
    void ShotMeetsShot(int i, size_t a, int j, size_t b) {
        cShot* A = w.m_alstShotGroup[size_t(i)].Slot(a);
        cShot* B = w.m_alstShotGroup[size_t(j)].Slot(b);
        if (!A || !B || !(A->m_bCancellable || B->m_bCancellable) || !A->m_Box.Overlaps(B->m_Box)) return;
        const bool both = A->m_bCancellable && B->m_bCancellable;
        const bool removeA = A->m_bCancellable && (!both || A->m_nCancelStrength <= B->m_nCancelStrength);
        const bool removeB = B->m_bCancellable && (!both || B->m_nCancelStrength <= A->m_nCancelStrength);
        if (removeA) w.RemoveShot(*A);
        if (removeB) w.RemoveShot(*B);
    }

    void ShotsOnShotsEveryPair() {
        for (int i = 0; i < kCollisionGroups; ++i)
            for (int j = i + 1; j < kCollisionGroups; ++j)
                for (size_t a = 0; a < w.m_alstShotGroup[size_t(i)].Slots(); ++a)
                    for (size_t b = 0; b < w.m_alstShotGroup[size_t(j)].Slots(); ++b) ShotMeetsShot(i, a, j, b);
    }

    void ShotsOnShotsBroad() {
        bool anyCancellable = false;
        w.m_lstShot.ForEach([&anyCancellable](const cShot& shot) { anyCancellable |= shot.m_bCancellable; });
        if (!anyCancellable) return;
        // Every pair holds a cancellable shot: those ask. Cancelling moves
        // nothing, so the pairs are found once.
        if (m_nShotsFiledAt != m_nChanges) FileShots();
        Ask(w.m_alstShotGroup, m_S.shots, [](const cShot* shot) { return shot && shot->m_bCancellable; }, ShotBox,
            [](int g, size_t s, int other, size_t t) {
                return other < g ? PairKey(other, g, t, s) : other > g ? PairKey(g, other, s, t) : kNoPair;
            },
            kNoPair);
        for (uint64_t key : m_S.pairs) {
            const sPair p = Unpack(key);
            ShotMeetsShot(p.outerGroup, p.outer, p.innerGroup, p.inner);
        }
    }

    cStageWorld& w;
    cStageRules& r;
    const bool m_bOnScreenOnly;
    sScratch& m_S;
    cShot* m_pSpent = nullptr;
    bool m_bChanged = false;  // since the pairs were found
    int m_nChanges = 0;
    int m_nShotsFiledAt = -1;  // m_nChanges when the shots were filed
};

}  // namespace

int HitPasses(cStageWorld& world, cStageRules& rules) { return cHitPasses(world, rules).Run(); }
