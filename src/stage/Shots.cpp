#include "stage/Shots.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/Saturating.h"
#include "data/SystemData.h"
#include "flow/ShotPath.h"
#include "flow/SwordStrike.h"
#include "stage/KeepArea.h"
#include "stage/StageWorld.h"
#include "stage/TerrainContact.h"

namespace {

constexpr int kShotCell = 16;  // a shot's picture cell at size 1
constexpr int kLifetimeSubStepsPerTenth = 6;  // a tenth of a second is 6 frames
constexpr int kBlockModePasses = 1;

int SaturatedProduct(long long a, long long b, long long c) {
    const double product = double(a) * double(b) * double(c);
    return product >= INT_MAX ? INT_MAX : product <= INT_MIN ? INT_MIN : int(a * b * c);
}

// The box within the picture cell: the stage's size for the hero's shots
// or for the computer characters', centred in the 16 x 16 cell, the whole
// scaled by the shot's size.
void ShapeShot(cShot& shot, const cStageData& stage, bool bHero, int nSize) {
    const int w = bHero ? stage.m_nHeroShotW : stage.m_nComShotW;
    const int h = bHero ? stage.m_nHeroShotH : stage.m_nComShotH;
    shot.m_nSize = nSize;
    shot.m_nWidth = w * nSize;
    shot.m_nHeight = h * nSize;
    shot.m_nDrawOffsetX = (kShotCell - w) / 2 * nSize;
    shot.m_nDrawOffsetY = (kShotCell - h) / 2 * nSize;
}

// Along the initial velocity (exactly along its axis when it has only
// one), nothing when it stands still.
void StartAcceleration(cShot& shot, const cEdShot& def, int M) {
    shot.m_bAccelerate = def.m_bAccelerate != 0;
    if (!shot.m_bAccelerate) return;
    const double a = (def.m_nAccel + double(def.m_nAccelStep) * shot.m_nLevel) * 0.1 / (60.0 * M * M);
    const double vx = shot.m_dInertiaX, vy = shot.m_dInertiaY;
    if (vy == 0 || vx == 0) {
        shot.m_dAccelX = vx > 0 ? a : vx < 0 ? -a : 0;
        shot.m_dAccelY = vy > 0 ? a : vy < 0 ? -a : 0;
        return;
    }
    const double length = std::hypot(vx, vy);
    shot.m_dAccelX = a * vx / length;
    shot.m_dAccelY = a * vy / length;
}

// The sub-steps until the range (valueA half blocks, less the box width)
// is covered at speed e a sub-step. A range shorter than a frame's travel
// is covered in exactly one frame: the velocity is cut to fit.
void StartRange(cShot& shot, const cEdShot& def, int nValueA, double e, int M) {
    if (!def.m_bRangeOn) return;
    shot.m_bStopAtRange = def.m_bStopAtRange != 0;
    const double width = shot.m_nWidth;
    const double d = std::max(0.0, double(nValueA) * kHalfBlockDots - width);
    int count = d > 0 && e > 0 ? SaturatedCount(d / e) : M;
    if (width < e * M) count = std::min(count, SaturatedCount(width / e));
    if (count < M) {
        count = M;
        const double vx = shot.m_dInertiaX, vy = shot.m_dInertiaY;
        const double sum = std::abs(vx) + std::abs(vy);
        shot.m_dInertiaX = sum > 0 ? d / M * vx / sum : 0;
        shot.m_dInertiaY = sum > 0 ? d / M * vy / sum : 0;
    }
    shot.m_nRange = count;
}

void TakeSettings(cShot& shot, const cEdShot& def) {
    shot.m_nImage = def.m_nImage;
    shot.m_bHidden = def.m_bHidden != 0;
    shot.m_bScrollSync = def.m_bScrollSync != 0;
    shot.m_bPassBlocks = def.m_nBlockMode == kBlockModePasses;
    shot.m_nPierceChara = def.m_nPierceChara;
    shot.m_nPierceBlockChara = def.m_nPierceBlockChara;
    shot.m_bCancellable = def.m_bCancellable != 0;
    shot.m_nCancelStrength = def.m_nCancelStrength;
    shot.m_nPower = def.m_nPower;
    shot.m_nImpact = def.m_nImpact;
    shot.m_nHitEffect = def.m_nHitEffect;
    shot.m_nBonusPalette = def.m_nDropPalette;
    shot.m_nBonusIndex = def.m_nDropIndex;
    shot.m_anStoredSetting = {def.m_nSetting20, def.m_nSetting24, def.m_nSetting26, def.m_nSetting48,
                              def.m_nSetting59};
}

// The velocity of this sub-step: what moves the shot along with the view,
// plus its own motion, capped on both axes.
void TakeVelocity(cShot& shot, double baseX, double baseY, double cap) {
    shot.m_dVX = std::clamp(baseX + shot.m_dInertiaX, -cap, cap);
    shot.m_dVY = std::clamp(baseY + shot.m_dInertiaY, -cap, cap);
    if (shot.m_dVX != 0) shot.m_nDir = shot.m_dVX > 0 ? 1 : 0;
}

// Stopped at its range: it keeps only what the view gives it.
void StopAtRange(cShot& shot) {
    shot.m_dInertiaX = shot.m_dInertiaY = 0;
    shot.m_bAccelerate = false;
    shot.m_dAccelX = shot.m_dAccelY = 0;
    shot.m_Path.nKind = PATH_STRAIGHT;
    shot.m_Path.bDone = true;
    shot.m_nRange = -1;
}

// Range and lifetime count down; a shot whose count runs out still makes
// this sub-step's move and goes in the next (one that stops at its range
// stops before it).
void CountDown(cShot& shot) {
    if (shot.m_nRange > 0 && --shot.m_nRange == 0) {
        if (shot.m_bStopAtRange)
            StopAtRange(shot);
        else
            shot.m_bEnded = true;
    }
    if (shot.m_nLifetime != kUnlimitedLifetime && --shot.m_nLifetime <= 0) shot.m_bEnded = true;
}

void MoveShot(cStageWorld& world, cShot& shot) {
    const cStageData& stage = world.m_Stage;
    double baseX = 0, baseY = 0;
    if (shot.m_bScrollSync && !SystemData().m_nSetting29) {
        baseX = world.m_Scroll[0].SyncSpeed();
        if (shot.m_bFlying) baseY = world.m_Scroll[1].SyncSpeed();
    }
    RunTrajectory(world, shot);
    if (shot.m_bAccelerate) {
        shot.m_dInertiaX += shot.m_dAccelX;
        shot.m_dInertiaY += shot.m_dAccelY;
    }
    CountDown(shot);
    if (!shot.m_bFlying) shot.m_dInertiaY += stage.m_dGravityStep;
    TakeVelocity(shot, baseX, baseY, stage.m_dSpeedCapStep);
    shot.m_dY += shot.m_dVY;
    shot.m_dX += shot.m_dVX;
    shot.UpdateBoxes();
}

bool OutsideItsKeepArea(const cStageWorld& world, const cShot& shot) {
    const int area = shot.m_nKeepArea == KEEP_SHOTS_2 ? KEEP_SHOTS_2 : KEEP_SHOTS;
    return OutsideKeepArea(world.m_Stage.m_KeepArea[area], shot.m_Box, shot.m_bOnScreen, world);
}

// A cell without appearance conditions is answered from its own fields
// (nothing runs to ask it).
inline bool CellBlocks(cStageWorld& world, cStageRules& rules, int nGroup, cMapCell& cell) {
    if (!cell.HasConditions()) return cell.m_nHit != 0 && cell.m_nPassGroup != nGroup;
    return HitKind(world, rules, cell, nGroup) != 0;
}

// Outside the map nothing blocks.
bool Blocks(cStageWorld& world, cStageRules& rules, int nGroup, double x, double y) {
    cMapCell* cell = world.m_Map.CellAtDots(x, y);
    return cell && CellBlocks(world, rules, nGroup, *cell);
}

// The four corners, in the order top-left, top-right, bottom-left,
// bottom-right; the common case of a box inside the map takes its cells
// two by two.
bool CornersBlock(cStageWorld& world, cStageRules& rules, int nGroup, const sBox& box) {
    cMapCell *topLeft, *topRight, *bottomLeft, *bottomRight;
    if (world.m_Map.CellsAlongRow(box.x1, box.x2, box.y1, topLeft, topRight) &&
        world.m_Map.CellsAlongRow(box.x1, box.x2, box.y2, bottomLeft, bottomRight))
        return CellBlocks(world, rules, nGroup, *topLeft) || CellBlocks(world, rules, nGroup, *topRight) ||
               CellBlocks(world, rules, nGroup, *bottomLeft) || CellBlocks(world, rules, nGroup, *bottomRight);
    return Blocks(world, rules, nGroup, box.x1, box.y1) || Blocks(world, rules, nGroup, box.x2, box.y1) ||
           Blocks(world, rules, nGroup, box.x1, box.y2) || Blocks(world, rules, nGroup, box.x2, box.y2);
}

}  // namespace

cShot& CreateShot(cStageWorld& world, cChara& owner, const std::shared_ptr<cEdShot>& def, const sEmission& emission) {
    const int M = world.SubSteps();
    auto shot = std::make_unique<cShot>();
    shot->m_pDef = def;
    shot->m_nOwner = owner.m_nId;
    shot->m_nGroup = (def->m_bOwnerGroup ? owner.m_nGroup : def->m_nSummonGroup) & 7;
    shot->m_nZ = owner.m_nZ;
    shot->m_nLevel = emission.nLevel;
    TakeSettings(*shot, *def);
    ShapeShot(*shot, world.m_Stage, !owner.m_bComputer, std::max<int>(1, def->m_nSize));
    shot->m_dX = emission.nX + shot->m_nDrawOffsetX;
    shot->m_dY = emission.nY + shot->m_nDrawOffsetY;
    shot->m_dInertiaX = emission.dVX / M;
    shot->m_dInertiaY = emission.dVY / M;
    StartRange(*shot, *def, emission.nValueA, emission.dSpeed / M, M);
    StartAcceleration(*shot, *def, M);
    if (def->m_bLifetimeOn) shot->m_nLifetime = SaturatedProduct(emission.nValueB, kLifetimeSubStepsPerTenth, M);
    shot->m_dVX = shot->m_dInertiaX;
    shot->m_dVY = shot->m_dInertiaY;
    shot->m_nDir = shot->m_dVX > 0 ? 1 : shot->m_dVX < 0 ? 0 : owner.m_nDir;
    StartShotPath(world, *shot, *def, owner, emission.nLevel);
    shot->UpdateBoxes();
    shot->m_bActive = true;
    shot->m_bOnScreen = shot->m_Box.Overlaps(world.ViewBox());
    return world.AddShot(std::move(shot));
}

bool StepShot(cStageWorld& world, cStageRules& rules, cShot& shot) {
    if (!shot.m_bMoving) {
        if (StepSwordStrike(world, shot)) return true;
    } else {
        MoveShot(world, shot);
    }
    if (world.m_nSubStep == 1 && OutsideItsKeepArea(world, shot)) return true;
    return !shot.m_bPassBlocks && ShotTouchesBlock(world, rules, shot);
}

bool ShotTouchesBlock(cStageWorld& world, cStageRules& rules, const cShot& shot) {
    const sBox& box = shot.m_Box;
    const int group = shot.m_nGroup;
    if (shot.m_nWidth <= kBlockDots && shot.m_nHeight <= kBlockDots) return CornersBlock(world, rules, group, box);
    // Every block the box covers: a probe every 32 dots along each axis,
    // the last one on the far edge.
    const int columns = (shot.m_nWidth + kBlockDots - 1) / kBlockDots;
    const int rows = (shot.m_nHeight + kBlockDots - 1) / kBlockDots;
    for (int j = 0; j <= rows; ++j) {
        const double y = std::min(box.y1 + j * kBlockDots, box.y2);
        for (int i = 0; i <= columns; ++i)
            if (Blocks(world, rules, group, std::min(box.x1 + i * kBlockDots, box.x2), y)) return true;
    }
    return false;
}
