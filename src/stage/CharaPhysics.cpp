#include "stage/CharaPhysics.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

#include "data/StageData.h"
#include "data/SystemData.h"
#include "stage/CharaShape.h"
#include "stage/StageRules.h"
#include "stage/StageServices.h"
#include "stage/StageWorld.h"

namespace {

// A jump command's sound is a Sound-database number; they follow the
// system sounds.
constexpr int kSoundSlotBase = 16;
// The single-precision value nearest 1.02: a jump off a platform.
constexpr double kPlatformJump = 1.0199999809265137;
constexpr double kShortHop = 0.3;
constexpr int kSpeedFloorEffect = 3;

bool IsHero(const cStageWorld& world, const cChara& chara) { return &chara == world.m_pHero.get(); }

// The platform the character rides, while it is still in the stage.
cChara* Platform(const cStageWorld& world, const cChara& chara) {
    if (chara.m_nPlatform == kNoObject) return nullptr;
    cChara* platform = world.FindChara(chara.m_nPlatform);
    return platform && platform != &chara && platform->Alive() ? platform : nullptr;
}

// The last vertical test landed it on a solid floor (the fall counter
// starts again only there), or it rides.
bool StandsOnFloor(const cStageWorld& world, const cChara& chara) {
    return (chara.m_pFloor && chara.m_nFallCount == 0) || Platform(world, chara);
}

// Friction moves the inertia towards 0 and stops there. A speed-change
// floor (factor f) changes it once more by (f - 1) x the friction in its
// own direction; a change that would reverse it stops it.
double WearInertia(double inertia, double friction, bool bOn, double factor) {
    if (!bOn) return inertia;
    const double sign = inertia > 0 ? 1.0 : -1.0;
    double worn = inertia > 0 ? std::max(0.0, inertia - friction) : std::min(0.0, inertia + friction);
    if (factor != 1.0 && worn != 0) {
        worn += sign * (factor - 1.0) * friction;
        if (worn * sign <= 0) worn = 0;
    }
    return worn;
}

// The factor of the speed-change floor under a walking hero; 1 elsewhere.
double SpeedFloorFactor(const cStageWorld& world, const cChara& chara) {
    const bool onSpeedFloor = IsHero(world, chara) && !chara.m_bFlying && chara.m_nEffectKind == kSpeedFloorEffect;
    return onSpeedFloor ? chara.m_dEffectValue : 1.0;
}

// A moved coordinate is stored before its boundary test, which seldom
// changes it, and again only when it did: the boxes and the screen box read
// the position back right after, and a read of a value just stored waits
// for the store. Compared by bits, so that even -0 replaces 0.
void StoreIfChanged(double& dField, double dValue) {
    if (std::bit_cast<uint64_t>(dField) != std::bit_cast<uint64_t>(dValue)) dField = dValue;
}

double Capped(const cStageWorld& world, double v) {
    const double cap = world.m_Stage.m_dSpeedCapStep;
    return std::clamp(v, -cap, cap);
}

// After the hero moved on an axis: a following camera centres on it, then
// it is kept in the stage while walking and in the view while flying.
void FollowHero(cStageWorld& world, cChara& hero, int axisIndex) {
    cScrollAxis& axis = world.m_Scroll[size_t(axisIndex)];
    const bool vertical = axisIndex == 1;
    double& pos = vertical ? hero.m_dY : hero.m_dX;
    const int size = vertical ? hero.m_nHeight : hero.m_nWidth;
    if (!axis.m_bAuto) axis.CentreOn(pos, size);
    TestBoundary(axis, vertical, hero.m_bFlying ? BOUNDARY_VIEW : BOUNDARY_STAGE, pos, size);
    hero.UpdateBoxes();
}

// The view part of the boundary codes.
int ViewCode(const cScrollAxis& axis, bool bVertical, double pos, int size) {
    if (pos < axis.m_dPos) return 1;
    if (pos + size > axis.End()) return bVertical ? 4 : 1;
    return 0;
}

// The boundary test in mode BOUNDARY_MAP, which every move of a character
// other than the hero makes: small, so that the moves take it inline.
int MapBoundary(const cScrollAxis& axis, bool bVertical, double& dPos, int nSize) {
    if (dPos < 0) {
        dPos = 0;
        return 3;
    }
    if (dPos + nSize >= axis.m_nOuter) {
        dPos = axis.m_nOuter - nSize;
        return bVertical ? 6 : 3;
    }
    if (dPos < axis.m_nStageMin) return 2;
    if (dPos + nSize > axis.m_nStageMax) return bVertical ? 5 : 2;
    return ViewCode(axis, bVertical, dPos, nSize);
}

double HeightOfJump(const cStageWorld& world, const cChara& chara, const sJumpOrder& order) {
    const double unit = order.bDots ? 1.0 : kHalfBlockDots;
    double height = order.nHeight;
    if (order.nMode == 2 && !chara.m_bComputer) {
        // The thresholds are tenths of a dot per frame; the inertia is per sub-step.
        const double scale = 10.0 * world.SubSteps();
        const double speed = std::fabs(chara.m_dInertiaX);
        const double slow = order.nSlowSpeed / scale, fast = order.nFastSpeed / scale;
        if (speed >= fast)
            height = order.nHeight;
        else if (speed <= slow)
            height = order.nMinHeight;
        else
            height = order.nMinHeight + (order.nHeight - order.nMinHeight) * (speed / fast);
    }
    return height * unit;
}

void StartJump(cStageWorld& world, cChara& chara, const sJumpOrder& order, double factor) {
    double v0 = JumpSpeed(world.m_Stage.m_dGravityStep, HeightOfJump(world, chara, order));
    if (!chara.m_bComputer) v0 *= 0.99 - 0.025 * world.m_Stage.m_dGravity;
    chara.m_dVY = v0 * factor;
    chara.m_bJumping = true;
    if (order.nSound > 0) StageServices().PlaySystemSound(kSoundSlotBase + order.nSound);
}

void HeroJump(cStageWorld& world, cChara& hero, const sJumpOrder& order) {
    if (hero.m_bFlying || hero.m_bJumpCommand) return;
    hero.m_bJumpCommand = true;
    const int L = world.SubSteps();
    if (order.bKeyHeld && !hero.m_bNoJump) {
        if (hero.m_nJumpHold < INT_MAX) ++hero.m_nJumpHold;
        // Only a fresh press starts a jump: a key still held from before
        // does not jump again on landing.
        if (hero.m_nJumpHold > L || hero.m_bJumping || hero.m_bFalling || hero.m_bKnockedBack) return;
        // Off a platform the jump waits for the frame's last sub-step, when
        // the platform has made its whole move of the frame.
        const bool offPlatform = Platform(world, hero) != nullptr;
        if (offPlatform && world.m_nSubStep != L) return;
        StartJump(world, hero, order, offPlatform ? kPlatformJump : 1.0);
        return;
    }
    // Let go (or on a jump ban) before the longest hold: the rise is cut.
    const bool cut = order.nMode == 1 && hero.m_nJumpHold > 0 && hero.m_nJumpHold < order.nMaxHold;
    if (cut && hero.m_dVY < 0) hero.m_dVY *= kShortHop;
    hero.m_nJumpHold = 0;
}

}  // namespace

double JumpSpeed(double g, double dHeight) {
    const double root = g * (g + 8 * dHeight);
    if (!(root >= 0)) return 0;
    return -(g + std::sqrt(root)) / 2;
}

void FollowStopEase(cChara& chara, int nSubSteps) {
    const double L = nSubSteps > 0 ? nSubSteps : 1;
    chara.m_dFriction = chara.m_Record.m_nStopEase * 0.01 / (L * L);
}

void InitCharaPhysics(const cStageData& stage, cChara& chara) {
    FollowStopEase(chara, stage.m_nSubSteps);
    chara.m_nFlyHit = std::clamp(chara.m_Record.m_nFlying - 1, 0, 2);
}

void StartCharaSubStep(cStageWorld& world, cChara& chara) {
    // The base velocity of the sub-step: characters that move with the
    // scroll get its speed, unless the project leaves that to their
    // movement commands; then a flying hero alone still drifts with the
    // view. A walking character keeps its vertical speed, in which gravity
    // accumulates.
    const bool setting29 = SystemData().m_nSetting29 != 0;
    const bool hero = IsHero(world, chara);
    const bool sync = hero && setting29 ? chara.m_bFlying : chara.m_bScrollSync && !setting29;
    chara.m_dVX = sync ? world.m_Scroll[0].SyncSpeed() : 0.0;
    if (chara.m_bFlying) chara.m_dVY = sync ? world.m_Scroll[1].SyncSpeed() : 0.0;

    chara.m_bFrictionX = chara.m_bFrictionY = true;
    chara.m_bMoved = false;
    chara.m_bNoGravity = false;
    chara.m_bJumpCommand = false;
    if (hero) world.m_pHero->m_bLockMove = world.m_pHero->m_bLockButtons = false;
    if (chara.m_nFlyGrace > 0) --chara.m_nFlyGrace;
}

void ApplyGravity(cStageWorld& world, cChara& chara) {
    if (chara.m_bFlying || chara.m_bNoGravity || chara.m_dImpulseY < 0 || Platform(world, chara)) return;
    chara.m_dVY += world.m_Stage.m_dGravityStep;
}

int TestBoundary(const cScrollAxis& axis, bool bVertical, eBoundaryMode mode, double& dPos, int nSize) {
    switch (mode) {
    case BOUNDARY_VIEW:
        dPos = std::max(axis.m_dPos, std::min(dPos, axis.End() - nSize));
        return 0;
    case BOUNDARY_STAGE:
        dPos = std::max<double>(axis.m_nStageMin, std::min<double>(dPos, axis.m_nStageMax - nSize));
        return ViewCode(axis, bVertical, dPos, nSize);
    case BOUNDARY_MAP:
        break;
    }
    return MapBoundary(axis, bVertical, dPos, nSize);
}

int MoveX(cStageWorld& world, cChara& chara) {
    if (chara.m_dImpulseX != 0) {
        chara.m_dVX = chara.m_dImpulseX;
    } else if (chara.m_dInertiaX != 0) {
        chara.m_dInertiaX = WearInertia(chara.m_dInertiaX, chara.m_dFriction, chara.m_bFrictionX,
                                        SpeedFloorFactor(world, chara));
        chara.m_dVX += chara.m_dInertiaX;
    }
    chara.m_dVX = Capped(world, chara.m_dVX);
    chara.m_dX += chara.m_dVX;
    // The boxes are made once the position is final.
    int result = 0;
    if (IsHero(world, chara)) {
        FollowHero(world, chara, 0);
    } else {
        double x = chara.m_dX;
        if (MapBoundary(world.m_Scroll[0], false, x, chara.m_nWidth) == 3) result = 4;
        StoreIfChanged(chara.m_dX, x);
        chara.UpdateBoxesX();
    }
    world.UpdateScreenBox(chara);
    return result;
}

int MoveY(cStageWorld& world, cChara& chara) {
    if (chara.m_dImpulseY != 0) {
        if (chara.m_bFlying)
            chara.m_dVY += chara.m_dImpulseY;
        else if (chara.m_dImpulseY > 0 && StandsOnFloor(world, chara))
            chara.m_dImpulseY = 0;  // the floor takes a knock downwards
        else
            chara.m_dVY = chara.m_dImpulseY + (chara.m_dVY - chara.m_dPrevImpulseY);
    } else if (chara.m_bFlying && chara.m_dInertiaY != 0) {
        chara.m_dInertiaY = WearInertia(chara.m_dInertiaY, chara.m_dFriction, chara.m_bFrictionY, 1.0);
        chara.m_dVY += chara.m_dInertiaY;
    }
    chara.m_dPrevImpulseY = chara.m_dImpulseY;

    chara.m_dVY = Capped(world, chara.m_dVY);
    chara.m_dY += chara.m_dVY;
    double y = chara.m_dY;
    const bool hero = IsHero(world, chara);
    // The flying hero stays in the view; everybody else is tested against the map.
    const eBoundaryMode mode = hero && chara.m_bFlying ? BOUNDARY_VIEW : BOUNDARY_MAP;
    const cScrollAxis& axis = world.m_Scroll[1];
    const int code = mode == BOUNDARY_MAP ? MapBoundary(axis, true, y, chara.m_nHeight)
                                          : TestBoundary(axis, true, mode, y, chara.m_nHeight);
    StoreIfChanged(chara.m_dY, y);
    int result = 0;
    if (!chara.m_bFlying && (code == 5 || code == 6)) result = 7;
    if (chara.m_bFlying && !hero && (code == 3 || code == 6)) result = 8;
    chara.UpdateBoxesY();
    if (hero) FollowHero(world, chara, 1);
    world.UpdateScreenBox(chara);
    return result;
}

void CarryRider(cStageWorld& world, cStageRules& rules, cChara& chara) {
    if (chara.m_nPlatform == kNoObject) return;
    cChara* platform = Platform(world, chara);
    if (!platform) {
        chara.m_nPlatform = kNoObject;
        return;
    }
    if (chara.m_bFlying) return;
    chara.m_dVX += platform->m_dX - chara.m_dPlatformX;
    chara.m_dPlatformX = platform->m_dX;
    if (chara.m_bJumping && chara.m_dVY < 0) {
        // It has jumped off: from here gravity carries it.
        chara.m_nPlatform = kNoObject;
        return;
    }
    if (platform->m_bFlying || !StandsOnFloor(world, *platform))
        chara.m_dVY = platform->m_dY + chara.m_dPlatformOffsetY - chara.m_dY;
    platform->m_nRiddenBy = chara.m_nId;
    if (IsHero(world, chara)) rules.RunTrigger(world, *platform, TRIGGER_RIDDEN_BY_HERO);
    rules.RunTrigger(world, *platform, TRIGGER_RIDDEN_BY_CHARA);
}

void DecayImpulses(cStageWorld& world, cChara& chara) {
    if (chara.m_dImpulseX == 0 && chara.m_dImpulseY == 0) return;  // most characters
    const double step = 1.0 / world.SubSteps();
    for (double* impulse : {&chara.m_dImpulseX, &chara.m_dImpulseY}) {
        if (*impulse > 0)
            *impulse = std::max(0.0, *impulse - step);
        else if (*impulse < 0)
            *impulse = std::min(0.0, *impulse + step);
    }
}

void Jump(cStageWorld& world, cChara& chara, const sJumpOrder& order) {
    // Standing on the ground and not moving up ends the last jump and a knock-back.
    if (StandsOnFloor(world, chara) && chara.m_dVY >= 0)
        chara.m_bJumping = chara.m_bFalling = chara.m_bJumpEnded = chara.m_bKnockedBack = false;
    if (!chara.m_bComputer) {
        HeroJump(world, chara, order);
        return;
    }
    if (!chara.m_bJumping && !chara.m_bFalling && !chara.m_bKnockedBack) StartJump(world, chara, order, 1.0);
}

void FinishJumpCommands(cChara& chara) {
    if (!chara.m_bComputer && !chara.m_bJumpCommand) chara.m_nJumpHold = 0;
}

void Resize(cStageWorld& world, cChara& chara, int nNewSize) {
    const int oldSize = chara.m_nGiant < 1 ? 1 : chara.m_nGiant;
    const int newSize = std::clamp(nNewSize, 1, 10);
    if (newSize == oldSize) return;
    const int bodyW = chara.m_nWidth / oldSize;
    const int bodyH = chara.m_nHeight / oldSize;
    const int bodyY = chara.m_nDrawOffsetY / oldSize;
    chara.m_nGiant = newSize;
    ShapeChara(chara, world.m_Stage);
    const int grow = newSize - oldSize;
    const bool centred = SystemData().m_bResizeCentred != 0;
    chara.m_dY -= grow * (centred ? bodyH : kBlockDots - bodyY);
    if (centred) chara.m_dX -= grow * bodyW / 2.0;
    chara.UpdateBoxes();
    if (IsHero(world, chara)) {
        if (centred) FollowHero(world, chara, 0);
        FollowHero(world, chara, 1);
    }
    world.UpdateScreenBox(chara);
}
