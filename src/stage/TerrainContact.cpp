#include "stage/TerrainContact.h"

#include <array>
#include <climits>
#include <cmath>

#include "data/SystemData.h"
#include "data/WorldData.h"
#include "stage/CharaPhysics.h"
#include "stage/StageRules.h"
#include "stage/StageServices.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kSpringSound = 10;
constexpr int kEventCooldownFrames = 60;
constexpr int kContactKills = 2;

// Handed out for every probe outside the runtime map: empty, and reset on
// every hand-out so that nothing a caller did to it carries over.
cMapCell g_EmptyCell;

// Outside the map and cells with conditions are rare: out of line, they
// keep the probes' common path short.
[[gnu::noinline]] cMapCell& EmptyCell() {
    g_EmptyCell = cMapCell();
    return g_EmptyCell;
}

// Whether a cell with appearance conditions is there now: its conditions
// hold (with the hero as subject), or held once for a once-cell.
[[gnu::noinline]] bool Appears(cStageWorld& world, cStageRules& rules, cMapCell& cell) {
    if (cell.m_bCondOnce && cell.m_bCondMet) return true;
    cChara* hero = world.m_pHero.get();
    if (!hero || !rules.CheckConditions(world, cell.m_pBlock->m_aCondition, cell.m_nCondMode, *hero)) return false;
    // A latch is a change of the map since the set-up: the hash sees it.
    if (!cell.m_bCondMet) cell.m_bChanged = true;
    cell.m_bCondMet = true;
    return true;
}

// What a probed cell does to this character.
enum class eContact { Pass, Solid, Kills };

eContact ContactOf(const cChara& chara, int nKind) {
    if (nKind <= 0) return eContact::Pass;
    if (chara.m_bFlying && chara.m_nFlyHit == 2) return eContact::Kills;
    if (nKind == 2 && !chara.m_bComputer) return eContact::Kills;
    return eContact::Solid;
}

// A flying character that passes blocks is never tested.
bool MeetsBlocks(const cChara& chara) {
    return !chara.m_bFlying || chara.m_nFlyHit == 1 || chara.m_nFlyHit == 2;
}

// A flying character that stops at blocks tests right before left and
// bottom before top whatever its speed.
bool FixedOrder(const cChara& chara) { return chara.m_bFlying && chara.m_nFlyHit == 1; }

bool IsHero(const cStageWorld& world, const cChara& chara) { return &chara == world.m_pHero.get(); }

// The remainder of a real position within its block.
double InBlock(double dPos) { return std::fmod(dPos, double(kBlockDots)); }

// Edges are probed at every block they can span: a body of up to one block
// at its two ends, a larger one at ceil(size / 32) + 1 points.
int ProbeCount(int nSize) { return nSize > kBlockDots ? (nSize + kBlockDots - 1) / kBlockDots : 1; }
int ProbeOffset(int i, int nSize, int nCount) { return nSize > 1 ? i * (nSize - 1) / nCount : 0; }

// What a probe point meets: the cell and its collision kind.
struct sMet {
    cMapCell* pCell;
    int nKind;
};

sMet Meet(cStageWorld& world, cStageRules& rules, int nGroup, double x, double y) {
    cMapCell& cell = CellAt(world, x, y);
    return {&cell, HitKind(world, rules, cell, nGroup)};
}

// A cell without appearance conditions: asking its kind runs nothing, and
// the answer is its own fields'.
bool IsPlain(const cMapCell& cell) { return !cell.HasConditions(); }
int PlainKind(const cMapCell& cell, int nGroup) { return nGroup == cell.m_nPassGroup ? 0 : cell.m_nHit; }

// The probes of an edge give its strongest cell. Along a horizontal edge
// equal kinds go to the point nearest the edge's middle (the first on equal
// distance); along a vertical edge, to the first point. Every point reads
// the character afresh (its size too): the conditions of the cell before
// may have run anything.
//
// Most bodies are up to a block in size, with two points an edge; when
// both meet plain cells, nothing can run between them and they are
// answered at once. Everything else takes the probes point by point.

[[gnu::noinline]] sMet ProbeColumnByPoints(cStageWorld& world, cStageRules& rules, const cChara& chara, double x) {
    const int group = chara.m_nGroup;
    const int count = ProbeCount(chara.m_nHeight);
    sMet best = Meet(world, rules, group, x, chara.m_dY + ProbeOffset(0, chara.m_nHeight, count));
    for (int i = 1; i <= count; ++i) {
        const sMet met = Meet(world, rules, group, x, chara.m_dY + ProbeOffset(i, chara.m_nHeight, count));
        if (met.nKind > best.nKind) best = met;
    }
    return best;
}

[[gnu::noinline]] sMet ProbeRowByPoints(cStageWorld& world, cStageRules& rules, const cChara& chara, double y) {
    const int group = chara.m_nGroup;
    const double middle = (chara.m_dX + chara.m_dX2) / 2;
    const int count = ProbeCount(chara.m_nWidth);
    double x = chara.m_dX + ProbeOffset(0, chara.m_nWidth, count);
    sMet best = Meet(world, rules, group, x, y);
    double bestDistance = std::fabs(x - middle);
    for (int i = 1; i <= count; ++i) {
        x = chara.m_dX + ProbeOffset(i, chara.m_nWidth, count);
        const sMet met = Meet(world, rules, group, x, y);
        const double distance = std::fabs(x - middle);
        if (met.nKind > best.nKind || (met.nKind == best.nKind && distance < bestDistance)) {
            best = met;
            bestDistance = distance;
        }
    }
    return best;
}

// The vertical edge at column x, top to bottom.
sMet ProbeColumn(cStageWorld& world, cStageRules& rules, const cChara& chara, double x) {
    cMapCell *top, *bottom;
    if (ProbeCount(chara.m_nHeight) == 1 &&
        world.m_Map.CellsAlongColumn(x, chara.m_dY + ProbeOffset(0, chara.m_nHeight, 1),
                                     chara.m_dY + ProbeOffset(1, chara.m_nHeight, 1), top, bottom) &&
        IsPlain(*top) && IsPlain(*bottom)) {
        const int topKind = PlainKind(*top, chara.m_nGroup), bottomKind = PlainKind(*bottom, chara.m_nGroup);
        return bottomKind > topKind ? sMet{bottom, bottomKind} : sMet{top, topKind};
    }
    return ProbeColumnByPoints(world, rules, chara, x);
}

// The horizontal edge at row y, left to right.
sMet ProbeRow(cStageWorld& world, cStageRules& rules, const cChara& chara, double y) {
    if (ProbeCount(chara.m_nWidth) == 1) {
        const double left = chara.m_dX + ProbeOffset(0, chara.m_nWidth, 1);
        const double right = chara.m_dX + ProbeOffset(1, chara.m_nWidth, 1);
        cMapCell *leftCell, *rightCell;
        if (world.m_Map.CellsAlongRow(left, right, y, leftCell, rightCell) && IsPlain(*leftCell) &&
            IsPlain(*rightCell)) {
            const int leftKind = PlainKind(*leftCell, chara.m_nGroup);
            const int rightKind = PlainKind(*rightCell, chara.m_nGroup);
            if (rightKind > leftKind) return {rightCell, rightKind};
            if (rightKind < leftKind) return {leftCell, leftKind};
            // The ends lie almost evenly about the middle: which one is
            // nearer is chosen without a branch, which would guess badly.
            const double middle = (chara.m_dX + chara.m_dX2) / 2;
            const bool rightNearer = std::fabs(right - middle) < std::fabs(left - middle);
            return {rightNearer ? rightCell : leftCell, leftKind};
        }
    }
    return ProbeRowByPoints(world, rules, chara, y);
}

// The block the hero stands on most centrally: an odd number of points
// spread evenly along the bottom row, the last exactly at x2.
cMapCell* ChooseFloor(cStageWorld& world, cStageRules& rules, const cChara& chara) {
    const int group = chara.m_nGroup;
    const double middle = (chara.m_dX + chara.m_dX2) / 2;
    const int count = ProbeCount(chara.m_nWidth);
    const int points = count + (count % 2 == 1 ? 2 : 1);
    const double step = double(chara.m_nWidth) / (points - 1);
    sMet best{};
    double bestDistance = 0;
    for (int i = 0; i < points; ++i) {
        const double x = i == points - 1 ? chara.m_dX2 : chara.m_dX + i * step;
        const sMet met = Meet(world, rules, group, x, chara.m_dY2);
        const double distance = std::fabs(x - middle);
        if (i == 0 || met.nKind > best.nKind || (met.nKind == best.nKind && distance < bestDistance)) {
            best = met;
            bestDistance = distance;
        }
    }
    return best.pCell;
}

// The box after a push; the camera follows a hero on an axis that does not
// scroll by itself, as after a move.
void Recompute(cStageWorld& world, cChara& chara, int nAxis) {
    chara.UpdateBoxes();
    cScrollAxis& axis = world.m_Scroll[size_t(nAxis)];
    if (IsHero(world, chara) && !axis.m_bAuto)
        axis.CentreOn(nAxis == 0 ? chara.m_dX : chara.m_dY, nAxis == 0 ? chara.m_nWidth : chara.m_nHeight);
    world.UpdateScreenBox(chara);
}

void Fire(cStageWorld& world, cStageRules& rules, cChara& chara, int a, int b, int c) {
    rules.RunTrigger(world, chara, a);
    rules.RunTrigger(world, chara, b);
    rules.RunTrigger(world, chara, c);
}

// A wall on the left or right, or a ceiling: the character is pushed out
// to the block boundary, stops on that axis and fires the side's triggers.
[[gnu::noinline]] void PushOut(cStageWorld& world, cStageRules& rules, cChara& chara, eSide side) {
    const bool vertical = side == SIDE_UP;
    int trigger = TRIGGER_UP;
    switch (side) {
    case SIDE_LEFT:
        chara.m_dX += kBlockDots - InBlock(chara.m_dX);
        chara.m_nWallSide = 0;
        trigger = TRIGGER_LEFT;
        break;
    case SIDE_RIGHT:
        chara.m_dX -= InBlock(chara.m_dX2) + 1;
        chara.m_nWallSide = 1;
        trigger = TRIGGER_RIGHT;
        break;
    default:  // the ceiling ends the jump's rise
        chara.m_dY += kBlockDots - InBlock(chara.m_dY);
        chara.m_dVY = 0;
        chara.m_bJumpEnded = true;
        break;
    }
    chara.m_abBlocked[side] = true;
    chara.m_nBlockSide = side;
    if (!vertical) {
        chara.m_bWallBounce = true;
        chara.m_nBounceChara = kNoObject;
    }
    (vertical ? chara.m_dInertiaY : chara.m_dInertiaX) = 0;
    Recompute(world, chara, vertical ? 1 : 0);
    Fire(world, rules, chara, TRIGGER_BLOCK, vertical ? TRIGGER_UP_DOWN : TRIGGER_LEFT_RIGHT, trigger);
}

// The test of one side other than the bottom: the edge is probed, and a
// solid cell pushes the character out. One function a side, each small
// enough to go inline where the tests are made.
template <eSide kSide>
int TestSide(cStageWorld& world, cStageRules& rules, cChara& chara) {
    const double edge = kSide == SIDE_UP ? chara.m_dY : kSide == SIDE_LEFT ? chara.m_dX : chara.m_dX2;
    const sMet probe =
        kSide == SIDE_UP ? ProbeRow(world, rules, chara, edge) : ProbeColumn(world, rules, chara, edge);
    const eContact contact = ContactOf(chara, probe.nKind);
    if (contact != eContact::Solid) return contact == eContact::Kills ? kContactKills : 0;
    PushOut(world, rules, chara, kSide);
    return 0;
}

constexpr auto TestLeft = TestSide<SIDE_LEFT>;
constexpr auto TestRight = TestSide<SIDE_RIGHT>;
constexpr auto TestTop = TestSide<SIDE_UP>;

void NothingUnderFeet(cStageWorld& world, cChara& chara) {
    chara.m_pFloor = nullptr;
    ++chara.m_nFallCount;
    const int limit = world.m_Stage.m_nFallLimit > 0 ? world.m_Stage.m_nFallLimit : 8 * world.SubSteps();
    // A hero carried by a platform is not falling however long it has no block under it.
    if (chara.m_nFallCount >= limit && (chara.m_bComputer || chara.m_nPlatform == kNoObject))
        chara.m_bFalling = true;
}

[[gnu::noinline]] void Land(cStageWorld& world, cStageRules& rules, cChara& chara) {
    if (!chara.m_bComputer) chara.m_pFloor = ChooseFloor(world, rules, chara);
    chara.m_pFloorNow = chara.m_pFloor;
    chara.m_dY -= InBlock(chara.m_dY2) + 1;
    chara.m_abBlocked[SIDE_DOWN] = true;
    chara.m_nBlockSide = SIDE_DOWN;
    chara.m_dVY = 0;
    chara.m_dInertiaY = 0;
    chara.m_nFallCount = 0;
    chara.m_bJumping = chara.m_bFalling = chara.m_bJumpEnded = false;
    if (chara.m_bComputer) chara.m_bSecondJump = false;
    Recompute(world, chara, 1);
    Fire(world, rules, chara, TRIGGER_BLOCK, TRIGGER_UP_DOWN, TRIGGER_DOWN);
}

// bFirst: the test after the vertical move, which alone decides that
// there is nothing under the feet. The second test only pushes: after a
// landing the feet rest on the row above the floor, and forgetting the
// floor there would leave the next sub-step's floor effect without it.
int TestBottom(cStageWorld& world, cStageRules& rules, cChara& chara, bool bFirst) {
    const sMet probe = ProbeRow(world, rules, chara, chara.m_dY2);
    const eContact contact = ContactOf(chara, probe.nKind);
    if (!bFirst && contact == eContact::Pass) return 0;
    chara.m_pFloor = probe.pCell;
    switch (contact) {
    case eContact::Pass:
        NothingUnderFeet(world, chara);
        return 0;
    case eContact::Kills:
        if (!chara.m_bComputer && probe.nKind == 2) chara.m_pFloorNow = probe.pCell;
        return kContactKills;
    case eContact::Solid:
        break;
    }
    // Without the option a walking character moving up passes through the
    // floor row and lands only once it comes down.
    if (!SystemData().m_bLandWhileRising && !chara.m_bFlying && chara.m_dVY < 0) return 0;
    Land(world, rules, chara);
    return 0;
}

int TestBottomFirst(cStageWorld& world, cStageRules& rules, cChara& chara) {
    return TestBottom(world, rules, chara, true);
}
int TestBottomSecond(cStageWorld& world, cStageRules& rules, cChara& chara) {
    return TestBottom(world, rules, chara, false);
}

using tSideTest = int (*)(cStageWorld&, cStageRules&, cChara&);

// Two tests in order; the second is not made after a deadly first.
int InOrder(cStageWorld& world, cStageRules& rules, cChara& chara, tSideTest first, tSideTest second) {
    if (first(world, rules, chara) == kContactKills) return kContactKills;
    return second(world, rules, chara);
}

// The view's edges on one axis hold a character while that axis scrolls by
// itself, and always a flying one; a walking character held at the bottom
// has fallen out of the screen.
int ScreenLimit(cStageWorld& world, cChara& chara, int nAxis) {
    const cScrollAxis& axis = world.m_Scroll[size_t(nAxis)];
    if (!axis.m_bAuto && !chara.m_bFlying) return 0;
    const bool vertical = nAxis == 1;
    double& pos = vertical ? chara.m_dY : chara.m_dX;
    const double& end = vertical ? chara.m_dY2 : chara.m_dX2;
    if (pos < axis.m_dPos) {
        chara.m_abBlocked[vertical ? SIDE_UP : SIDE_LEFT] = true;
        pos = axis.m_dPos;
        Recompute(world, chara, nAxis);
    }
    if (end - axis.m_dPos + 1 >= axis.m_nView) {
        chara.m_abBlocked[vertical ? SIDE_DOWN : SIDE_RIGHT] = true;
        pos = axis.m_dPos + axis.m_nView - (vertical ? chara.m_nHeight : chara.m_nWidth) - 1;
        Recompute(world, chara, nAxis);
        if (vertical && !chara.m_bFlying) return kContactKills;
    }
    return 0;
}

void StartFloorEffect(cStageWorld& world, cStageRules& rules, cChara& chara) {
    chara.m_nEffectKind = 0;
    // The air keeps a jump ban; only a floor decides it again.
    if (!chara.m_pFloor) return;
    // The floor pointers are read-only to their readers; the cell belongs to
    // this world's map, and its appearance latch may change here.
    cMapCell& floor = const_cast<cMapCell&>(*chara.m_pFloor);
    if (ContactOf(chara, HitKind(world, rules, floor, chara.m_nGroup)) != eContact::Solid) return;
    const int L = world.SubSteps();
    const int x = floor.m_nEffectParam;
    chara.m_bNoJump = floor.m_nEffect == 2;
    auto timed = [&](int kind, double value) {
        chara.m_nEffectKind = kind;
        chara.m_dEffectValue = value;
        chara.m_nEffectTimer = L;
    };
    switch (floor.m_nEffect) {
    case 1:
        // A spring throws as high as asked: no hero factor.
        StageServices().PlaySystemSound(kSpringSound);
        chara.m_dVY = JumpSpeed(world.m_Stage.m_dGravityStep, double(x) * kHalfBlockDots);
        chara.m_bJumping = true;
        // The jump timer at its end: a jump key let go during the rise cuts
        // nothing, and one held from before starts no jump on landing.
        chara.m_nJumpHold = INT_MAX;
        break;
    case 3:
        timed(3, x * 0.01);
        break;
    case 4:
        timed(4, x * 0.1 / L);
        break;
    case 5:
        timed(5, x * 0.1 / L);
        break;
    default:
        break;
    }
}

void RunFloorEffect(cChara& chara) {
    switch (chara.m_nEffectKind) {
    case 3:
        chara.m_dVX *= chara.m_dEffectValue;
        break;
    case 4:
        chara.m_dVX -= chara.m_dEffectValue;
        if (chara.m_dInertiaX > 0) chara.m_dInertiaX = 0;
        break;
    case 5:
        chara.m_dVX += chara.m_dEffectValue;
        if (chara.m_dInertiaX < 0) chara.m_dInertiaX = 0;
        break;
    default:
        break;
    }
    // The push that brings a character at rest back onto the floor row, so
    // that the next effect finds its floor.
    if (--chara.m_nEffectTimer == 0 && chara.m_dVY >= 0) chara.m_dVY += 1;
}

}  // namespace

// Both are asked at every probe point, so the common case stays short:
// a cell inside the map, without appearance conditions.
cMapCell& CellAt(cStageWorld& world, double x, double y) {
    if (cMapCell* cell = world.m_Map.CellAtDots(x, y)) return *cell;
    return EmptyCell();
}

int HitKind(cStageWorld& world, cStageRules& rules, cMapCell& cell, int nGroup) {
    if (cell.HasConditions() && !Appears(world, rules, cell)) return 0;
    if (nGroup == cell.m_nPassGroup) return 0;
    return cell.m_nHit;
}

bool CornerInBlock(cStageWorld& world, cStageRules& rules, const cChara& chara) {
    const std::array<std::array<double, 2>, 4> corners{
        {{chara.m_dX, chara.m_dY}, {chara.m_dX2, chara.m_dY}, {chara.m_dX, chara.m_dY2}, {chara.m_dX2, chara.m_dY2}}};
    for (const auto& [x, y] : corners)
        if (HitKind(world, rules, CellAt(world, x, y), chara.m_nGroup) != 0) return true;
    return false;
}

int TouchX(cStageWorld& world, cStageRules& rules, cChara& chara) {
    if (!MeetsBlocks(chara)) return 0;
    if (FixedOrder(chara) || chara.m_dVX > 0) return InOrder(world, rules, chara, TestRight, TestLeft);
    return InOrder(world, rules, chara, TestLeft, TestRight);
}

int TouchY(cStageWorld& world, cStageRules& rules, cChara& chara) {
    chara.m_pFloor = nullptr;
    if (!MeetsBlocks(chara)) return 0;
    if (FixedOrder(chara) || chara.m_dVY > 0) return InOrder(world, rules, chara, TestBottomFirst, TestTop);
    return InOrder(world, rules, chara, TestTop, TestBottomFirst);
}

int TouchX2(cStageWorld& world, cStageRules& rules, cChara& chara) {
    if (!MeetsBlocks(chara)) return 0;
    return InOrder(world, rules, chara, TestRight, TestLeft);
}

int TouchY2(cStageWorld& world, cStageRules& rules, cChara& chara) {
    if (!MeetsBlocks(chara)) return 0;
    return InOrder(world, rules, chara, TestBottomSecond, TestTop);
}

int ScreenX(cStageWorld& world, cChara& chara) { return ScreenLimit(world, chara, 0); }
int ScreenY(cStageWorld& world, cChara& chara) { return ScreenLimit(world, chara, 1); }

int FloorEffect(cStageWorld& world, cStageRules& rules, cChara& chara) {
    if (chara.m_bFlying) return 0;
    // An effect starts and acts in the same sub-step.
    if (chara.m_nEffectTimer <= 0) StartFloorEffect(world, rules, chara);
    if (chara.m_nEffectTimer > 0) RunFloorEffect(chara);
    return 0;
}

int FloorEvent(cStageWorld& world, cStageRules& rules, cChara& hero) {
    cPlayer* player = world.m_pHero.get();
    if (player != &hero || !player->Alive()) return 0;
    if (player->m_nEventCooldown > 0) --player->m_nEventCooldown;
    const cMapCell* floor = player->m_pFloor;
    int result = 0;
    bool fired = false;
    if (player->m_nEventCooldown == 0 && floor) {
        if (const cItemRecord* item = world.PaletteItem(floor->m_nEventPalette, floor->m_nEventIndex)) {
            result = rules.ApplyItemPickup(world, *item, *player);
            fired = true;
            player->m_nEventCooldown = kEventCooldownFrames * world.SubSteps();
        }
    }
    if (player->m_bFalling) {
        player->m_nEventCooldown = 0;
    } else if (floor && player->m_pEventCell && floor != player->m_pEventCell && !fired) {
        // Stepping onto another cell lets its event fire at once.
        player->m_nEventCooldown = 0;
        if (player->m_dVY >= 0) player->m_dVY += 1;
    }
    if (floor) player->m_pEventCell = floor;
    return result;
}
