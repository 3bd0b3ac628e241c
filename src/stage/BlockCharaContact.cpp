#include "stage/BlockCharaContact.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/Report.h"
#include "stage/StageRules.h"
#include "stage/StageWorld.h"
#include "stage/TerrainContact.h"

namespace {


constexpr int kContactKills = 2;
// A character pushed into the map steps back towards the block character
// that pushed it a tenth of a dot at a time, 1.5 dots at most; what is left
// is the second block tests' to settle.
constexpr double kBackOffStep = 0.1;
constexpr int kBackOffTries = 15;
// Feet this close to a block character's top stand on it: a rider's
// position is carried along in reals and gathers rounding.
constexpr double kStandSlack = 1e-6;

// The four pushes, named by the way they move the character, in the order
// they are applied.
enum ePush : int { PUSH_RIGHT = 0, PUSH_LEFT = 1, PUSH_DOWN = 2, PUSH_UP = 3 };
constexpr std::array<ePush, 4> kPushes{PUSH_RIGHT, PUSH_LEFT, PUSH_DOWN, PUSH_UP};

bool Horizontal(ePush push) { return push == PUSH_RIGHT || push == PUSH_LEFT; }
// +1 for a push right or down, -1 for one left or up.
double Sign(ePush push) { return push == PUSH_RIGHT || push == PUSH_DOWN ? 1.0 : -1.0; }
// The side on which the pushing block character blocks the character.
eSide BlockedSide(ePush push) {
    static constexpr std::array<eSide, 4> kSide{SIDE_LEFT, SIDE_RIGHT, SIDE_UP, SIDE_DOWN};
    return kSide[size_t(push)];
}

// Where a push puts the character (its new x or y), the block character
// behind it, that one's velocity on the push's axis and its x.
struct sPush {
    bool bSet = false;
    double dPos = 0;
    double dVelocity = 0;
    int nBy = kNoObject;
    double dBlockX = 0;
};

// The pushes of one test. Several block characters pushing the same way are
// weighed simply: the furthest push wins (the first on equal ones), each
// measured from the character's box before any push.
class cPushes {
public:
    void Offer(ePush push, double dPos, const cChara& by) {
        sPush& p = m_aPush[size_t(push)];
        if (p.bSet && !(Sign(push) * (dPos - p.dPos) > 0)) return;
        p = {true, dPos, Horizontal(push) ? by.m_dVX : by.m_dVY, by.m_nId, by.m_dX};
    }
    const sPush& operator[](ePush push) const { return m_aPush[size_t(push)]; }
    bool Any() const {
        return std::any_of(m_aPush.begin(), m_aPush.end(), [](const sPush& p) { return p.bSet; });
    }

private:
    std::array<sPush, 4> m_aPush{};
};

// This test's own blocked sides, indexed by eSide.
using tSides = std::array<bool, 4>;
bool Pinched(const tSides& s) { return (s[SIDE_LEFT] && s[SIDE_RIGHT]) || (s[SIDE_UP] && s[SIDE_DOWN]); }

// Block characters whose push was waived for a flying character; they do
// not crush it by overlapping.
using tWaived = std::array<int, 4>;
constexpr tWaived kNoneWaived{kNoObject, kNoObject, kNoObject, kNoObject};

// Bodies, edges included.
bool OverlapsX(const cChara& a, const cChara& b) { return a.m_dX <= b.m_dX2 && b.m_dX <= a.m_dX2; }
bool OverlapsY(const cChara& a, const cChara& b) { return a.m_dY <= b.m_dY2 && b.m_dY <= a.m_dY2; }
bool Overlaps(const cChara& a, const cChara& b) { return OverlapsX(a, b) && OverlapsY(a, b); }
double OverlapX(const cChara& a, const cChara& b) { return std::min(a.m_dX2, b.m_dX2) - std::max(a.m_dX, b.m_dX); }
double OverlapY(const cChara& a, const cChara& b) { return std::min(a.m_dY2, b.m_dY2) - std::max(a.m_dY, b.m_dY); }

// Every block character the character meets that overlaps it horizontally
// (every contact needs that first): active, living, not itself, in list
// order. The callers change no list meanwhile.
template <class F>
void ForEachBlockChara(cStageWorld& world, const cChara& self, F&& f) {
    const std::vector<cChara*>& all = world.BlockCharas();
    auto meet = [&self, &f](cChara& other) {
        if (other.m_bBlockChara && other.m_bActive && other.Alive() && &other != &self && OverlapsX(self, other))
            f(other);
    };
    if (world.m_BlockCharaIndex.Ready(all)) {
        world.m_BlockCharaIndex.Across(self.m_dX, self.m_dX2, [&](size_t i) { meet(*all[i]); });
        return;
    }
    for (cChara* other : all) meet(*other);
}

bool IsWaived(const tWaived& waived, int id) { return std::find(waived.begin(), waived.end(), id) != waived.end(); }

bool StillOverlaps(cStageWorld& world, const cChara& chara, const tWaived& waived) {
    bool overlaps = false;
    ForEachBlockChara(world, chara, [&](const cChara& b) {
        if (!IsWaived(waived, b.m_nId) && Overlaps(chara, b)) overlaps = true;
    });
    return overlaps;
}

// The box after the pushes; the camera follows a hero on an axis that does
// not scroll by itself, as after a move.
void Settle(cStageWorld& world, cChara& chara) {
    chara.UpdateBoxes();
    if (&chara == world.m_pHero.get()) {
        cScrollAxis& h = world.m_Scroll[0];
        cScrollAxis& v = world.m_Scroll[1];
        if (!h.m_bAuto) h.CentreOn(chara.m_dX, chara.m_nWidth);
        if (!v.m_bAuto) v.CentreOn(chara.m_dY, chara.m_nHeight);
    }
    world.UpdateScreenBox(chara);
}

// The pushed position is taken as it is (flush beside the block character,
// no fraction of a dot between them, not tried against the map first).
void Move(cChara& chara, ePush push, double dPos) {
    if (Horizontal(push)) {
        chara.m_dX = dPos;
        chara.m_dInertiaX = 0;
    } else {
        chara.m_dY = dPos;
        chara.m_dInertiaY = 0;
    }
    chara.UpdateBoxes();
}

void BackOff(cStageWorld& world, cStageRules& rules, cChara& chara, ePush push) {
    double& pos = Horizontal(push) ? chara.m_dX : chara.m_dY;
    for (int i = 0; i < kBackOffTries && CornerInBlock(world, rules, chara); ++i) {
        pos -= Sign(push) * kBackOffStep;
        chara.UpdateBoxes();
    }
}

// This test's blocked sides join the sub-step's (a wall's stay).
void Block(cStageWorld& world, cChara& chara, const tSides& sides) {
    for (size_t i = 0; i < sides.size(); ++i) {
        chara.m_abBlocked[i] = chara.m_abBlocked[i] || sides[i];
        if (sides[i]) chara.m_nBlockSide = int(i);
    }
    Settle(world, chara);
}

// The end of every resolving test: crushed (blocked on two opposite sides
// by block characters, or still inside one), else backed off out of the
// map where it was pushed.
int Conclude(cStageWorld& world, cStageRules& rules, cChara& chara, const tSides& sides, const tSides& pushed,
             const tWaived& waived) {
    Block(world, chara, sides);
    if (Pinched(sides) || StillOverlaps(world, chara, waived)) return kContactKills;
    for (ePush push : kPushes)
        if (pushed[size_t(push)]) BackOff(world, rules, chara, push);
    Settle(world, chara);
    return 0;
}

// ---- Walking characters -------------------------------------------------

// It moved down faster than the block character, its feet were above that
// one's top before the move and now reach it.
bool ComesDownOnto(const cChara& chara, const cChara& b) {
    const double fall = chara.m_dY - chara.m_dPrevY;
    const double carried = b.m_dY - b.m_dPrevY;
    return fall > carried && chara.m_PrevBox.y2 < b.m_PrevBox.y1 && chara.m_dY2 + 1 >= b.m_dY - kStandSlack &&
           chara.m_dY <= b.m_dY2;
}

// The push one overlapping block character gives: out through the side of
// the shallower overlap (sideways on equal ones), on the side of b where
// the character's centre is.
void OfferWalking(const cChara& chara, const cChara& b, cPushes& pushes) {
    if (OverlapX(chara, b) > OverlapY(chara, b)) {
        if (chara.m_dY + chara.m_dY2 < b.m_dY + b.m_dY2)
            pushes.Offer(PUSH_UP, b.m_dY - chara.m_nHeight, b);
        else
            pushes.Offer(PUSH_DOWN, b.m_dY2 + 1, b);
    } else if (chara.m_dX + chara.m_dX2 < b.m_dX + b.m_dX2) {
        pushes.Offer(PUSH_LEFT, b.m_dX - chara.m_nWidth, b);
    } else {
        pushes.Offer(PUSH_RIGHT, b.m_dX2 + 1, b);
    }
}

// Put on top of a block character: a landing.
void LandOn(cChara& chara) {
    chara.m_dVY = 0;
    chara.m_nFallCount = 0;
    chara.m_bJumping = chara.m_bFalling = chara.m_bJumpEnded = false;
    if (chara.m_bComputer) chara.m_bSecondJump = false;
}

// Pushed under a block character: the head bumps as on a ceiling.
void BumpUnder(cChara& chara) {
    chara.m_dVY = 0;
    chara.m_bJumpEnded = true;
}

// The block character under the feet: the platform it rides when that is
// still there, else the first in list order.
class cUnderFeet {
public:
    void Visit(const cChara& chara, cChara& b) {
        if (std::fabs(chara.m_dY2 + 1 - b.m_dY) > kStandSlack) return;
        if (b.m_nId == chara.m_nPlatform) m_pKept = &b;
        if (!m_pFirst) m_pFirst = &b;
    }
    cChara* Found() const { return m_pKept ? m_pKept : m_pFirst; }

private:
    cChara* m_pKept = nullptr;
    cChara* m_pFirst = nullptr;
};

void Ride(cChara& chara, const cChara* platform) {
    if (!platform || chara.m_dImpulseY < 0) {
        chara.m_nPlatform = kNoObject;
        return;
    }
    chara.m_nPlatform = platform->m_nId;
    chara.m_dPlatformX = platform->m_dX;
    chara.m_dPlatformOffsetY = chara.m_dY - platform->m_dY;
}

int WalkingContact(cStageWorld& world, cStageRules& rules, cChara& chara) {
    cPushes pushes;
    cUnderFeet under;
    bool touched = false, landed = false;
    ForEachBlockChara(world, chara, [&](cChara& b) {
        under.Visit(chara, b);
        if (ComesDownOnto(chara, b)) {
            touched = landed = true;
            pushes.Offer(PUSH_UP, b.m_dY - chara.m_nHeight, b);
        } else if (OverlapsY(chara, b)) {
            touched = true;
            OfferWalking(chara, b, pushes);
        }
    });

    if (touched) {
        rules.RunTrigger(world, chara, TRIGGER_BLOCK_CHARA_HIT);
        tSides sides{};
        for (ePush push : kPushes) {
            const sPush& p = pushes[push];
            if (!p.bSet) continue;
            sides[size_t(BlockedSide(push))] = true;
            Move(chara, push, p.dPos);
            // A rider moved by its own platform is carried, not pushed.
            if (Horizontal(push) && p.nBy != chara.m_nPlatform) {
                chara.m_bPushed = true;
                chara.m_bWallBounce = true;
                chara.m_nBounceChara = p.nBy;
                chara.m_dBounceCharaX = p.dBlockX;
            }
            if (push == PUSH_UP) LandOn(chara);
            if (push == PUSH_DOWN) BumpUnder(chara);
        }
        if (landed) Trace("D Hit");
        if (Conclude(world, rules, chara, sides, sides, kNoneWaived) == kContactKills) return kContactKills;
        // Where it stands now.
        under = {};
        ForEachBlockChara(world, chara, [&](cChara& b) { under.Visit(chara, b); });
    }

    cChara* platform = under.Found();
    Ride(chara, platform);
    if (platform) {
        if (!touched) rules.RunTrigger(world, chara, TRIGGER_BLOCK_CHARA_HIT);
        rules.RunTrigger(world, chara, TRIGGER_ON_BLOCK_CHARA);
    }
    return 0;
}

// ---- Flying characters that meet blocks ---------------------------------

// The pushes from one overlapping block character: resolved vertically
// when the horizontal overlap is the larger, else horizontally, through
// each edge of the character that b meets between that edge's corners.
void OfferFlying(const cChara& chara, const cChara& b, cPushes& pushes) {
    if (OverlapX(chara, b) > OverlapY(chara, b)) {
        if (b.m_dX > chara.m_dX2 - 1 || chara.m_dX + 1 > b.m_dX2) return;
        if (b.m_dY <= chara.m_dY && chara.m_dY <= b.m_dY2) pushes.Offer(PUSH_DOWN, b.m_dY2 + 1, b);
        if (b.m_dY <= chara.m_dY2 && chara.m_dY2 <= b.m_dY2) pushes.Offer(PUSH_UP, b.m_dY - chara.m_nHeight, b);
    } else {
        if (b.m_dY > chara.m_dY2 - 1 || chara.m_dY + 1 > b.m_dY2) return;
        if (b.m_dX <= chara.m_dX && chara.m_dX <= b.m_dX2) pushes.Offer(PUSH_RIGHT, b.m_dX2 + 1, b);
        if (b.m_dX <= chara.m_dX2 && chara.m_dX2 <= b.m_dX2) pushes.Offer(PUSH_LEFT, b.m_dX - chara.m_nWidth, b);
    }
}

// The block character moves away from the character (against the push)
// while the character does not move towards it.
bool MovesAway(const cChara& chara, ePush push, double dByVelocity) {
    const double own = Horizontal(push) ? chara.m_dVX : chara.m_dVY;
    return Sign(push) * dByVelocity < 0 && Sign(push) * own >= 0;
}

// The push in one direction from the block characters other than nSkip.
sPush Retest(cStageWorld& world, const cChara& chara, ePush push, int nSkip) {
    cPushes pushes;
    ForEachBlockChara(world, chara, [&](const cChara& b) {
        if (b.m_nId != nSkip && Overlaps(chara, b)) OfferFlying(chara, b, pushes);
    });
    return pushes[push];
}

int FlyingContact(cStageWorld& world, cStageRules& rules, cChara& chara) {
    cPushes pushes;
    bool touched = false;
    ForEachBlockChara(world, chara, [&](const cChara& b) {
        if (!Overlaps(chara, b)) return;
        touched = true;
        OfferFlying(chara, b, pushes);
    });
    if (!touched) return 0;
    rules.RunTrigger(world, chara, TRIGGER_BLOCK_CHARA_HIT);
    if (chara.m_nFlyHit == 2) return pushes.Any() ? kContactKills : 0;

    tSides sides{};
    tSides pushed{};
    tWaived waived = kNoneWaived;
    for (ePush push : kPushes) {
        sPush p = pushes[push];
        if (!p.bSet) continue;
        const size_t i = size_t(push);
        if (MovesAway(chara, push, p.dVelocity)) {
            // The one block character left alone; the others on that side
            // are tried once more, without a second waiver.
            waived[i] = p.nBy;
            p = Retest(world, chara, push, p.nBy);
        }
        if (p.bSet) {
            sides[size_t(BlockedSide(push))] = pushed[i] = true;
            Move(chara, push, p.dPos);
            if (Horizontal(push)) chara.m_bPushed = true;
        }
        if (push == PUSH_UP && waived[i] != kNoObject) {
            Block(world, chara, sides);
            return 0;
        }
    }
    return Conclude(world, rules, chara, sides, pushed, waived);
}

}  // namespace

bool cBlockCharaIndex::Ready(const std::vector<cChara*>& charas) {
    const uint64_t changes = WatchedBoxChanges();
    if (m_bFiled && m_nFiledAt == changes) return true;
    m_bFiled = false;
    // Filing pays when the boxes then hold still for many looks, as while
    // the other characters take their turns; while the block characters
    // move one after the other, each look walks the list.
    if (!m_bLooked || m_nLookedAt != changes) {
        m_bLooked = true;
        m_nLookedAt = changes;
        return false;
    }
    File(charas);
    m_bFiled = true;
    m_nFiledAt = changes;
    return true;
}

int cBlockCharaIndex::Column(double x) const {
    // Never decreasing in x, which is all the filing needs: a shared dot
    // gives a shared column.
    const double column = (x - m_dOrigin) / kColumnDots;
    if (!(column > 0)) return 0;
    return column < m_dLastColumn ? int(column) : m_nColumns - 1;
}

// The columns x1..x2 spans; false when it overlaps nothing (not a number).
bool cBlockCharaIndex::Columns(double x1, double x2, int& first, int& last) const {
    if (!(x1 <= x2)) {
        if (std::isnan(x1) || std::isnan(x2)) return false;
        std::swap(x1, x2);
    }
    first = Column(x1);
    last = Column(x2);
    return true;
}

void cBlockCharaIndex::File(const std::vector<cChara*>& charas) {
    // The columns run over the finite extents; beyond them the outer
    // columns take everything.
    double low = 0, high = 0;
    bool any = false;
    for (const cChara* chara : charas)
        for (double x : {chara->m_dX, chara->m_dX2}) {
            if (!std::isfinite(x)) continue;
            low = any ? std::min(low, x) : x;
            high = any ? std::max(high, x) : x;
            any = true;
        }
    m_dOrigin = low;
    m_nColumns = int(std::min<double>(kMaxColumns, std::floor((high - low) / kColumnDots) + 1));
    m_dLastColumn = m_nColumns - 1;

    m_aStart.assign(size_t(m_nColumns) + 1, 0);
    auto eachColumn = [&](const cChara& chara, auto&& g) {
        int first, last;
        if (Columns(chara.m_dX, chara.m_dX2, first, last))
            for (int column = first; column <= last; ++column) g(size_t(column));
    };
    for (const cChara* chara : charas) eachColumn(*chara, [&](size_t column) { ++m_aStart[column + 1]; });
    for (size_t column = 0; column < size_t(m_nColumns); ++column) m_aStart[column + 1] += m_aStart[column];
    m_aFiled.resize(m_aStart.back());
    m_aNext.assign(m_aStart.begin(), m_aStart.end() - 1);
    for (size_t i = 0; i < charas.size(); ++i) {
        const cChara& chara = *charas[i];
        eachColumn(chara, [&](size_t column) { m_aFiled[m_aNext[column]++] = {chara.m_dX, chara.m_dX2, uint32_t(i)}; });
    }
}

int TouchBlockChara(cStageWorld& world, cStageRules& rules, cChara& chara) {
    chara.m_bPushed = false;
    if (!chara.m_bFlying) return WalkingContact(world, rules, chara);
    // Flying characters never ride; those that pass blocks pass these too.
    chara.m_nPlatform = kNoObject;
    if (chara.m_nFlyHit != 1 && chara.m_nFlyHit != 2) return 0;
    return FlyingContact(world, rules, chara);
}
