/*
 * Carries out the warp command for a character. Relocate moves the owner by the command's aim and
 * coordinate mode. ExecWarp then rebuilds the owner's boxes and checks the new place with
 * PlaceAllowed. A refused place restores the saved position, clears the screen lock and rebuilds
 * the boxes again. An accepted place stops the vertical speed of a character that is not flying.
 * The screen box is refreshed either way, and every path returns 0.
 */
#include "flow/WarpCommand.h"

#include "flow/Aim.h"
#include "flow/CommandTable.h"
#include "flow/FlowRun.h"
#include "flow/MoveRules.h"
#include "input/InputState.h"
#include "stage/StageMap.h"
#include "stage/StageSetup.h"
#include "stage/StageWorld.h"
#include "stage/TerrainContact.h"

namespace {

// The values of m_nAim: which branch of Relocate runs. Any other value places the character
// nowhere.
enum eWarpAim : int { WARP_BY_DIRECTION = 0, WARP_FROM_TARGET = 1, WARP_TO_POINT = 2 };
enum eWarpPoint : int { POINT_RELATIVE = 0, POINT_ON_BLOCK = 1, POINT_ON_SCREEN = 2 };

// Whether the character may be where it now is: its box inside the runtime
// map and, unless it flies through blocks, no corner in a block.
bool PlaceAllowed(cStageWorld& world, cStageRules& rules, const cChara& c) {
    // The map's extent in dots is its Stride columns and Rows rows, each kBlockDots wide.
    const double right = double(world.m_Map.Stride()) * kBlockDots, bottom = double(world.m_Map.Rows()) * kBlockDots;
    // The far edges m_dX2 and m_dY2 must stay strictly below that extent, so a box ending exactly
    // on the map's edge is refused.
    if (!(c.m_dX >= 0 && c.m_dY >= 0 && c.m_dX2 < right && c.m_dY2 < bottom)) return false;
    // A flying character with m_nFlyHit 0 skips the block test. Every other character needs all of
    // its corners clear.
    return (c.m_bFlying && c.m_nFlyHit == 0) || !CornerInBlock(world, rules, c);
}

// Moves the character by the command; false when the command places it
// nowhere (no target, an unknown mode).
bool Relocate(sCommandCall& call, const cEdMove& move) {
    cChara& c = call.owner;
    cStageWorld& world = call.world;
    // The distance is counted in half blocks, scaled by the owner's level through ByLevel.
    const double d = ByLevel(move.m_nDistance, move.m_nDistancePerLevel, c.m_nLevel) * kHalfBlockDots;
    // An item's warp goes the way the player holds now.
    const int inputDir = call.pFlow ? call.pFlow->m_nInputDir : GameInput().Player(0).FirstActiveDirection();
    switch (move.m_nAim) {
    case WARP_BY_DIRECTION: {
        double dx = 0, dy = 0;
        DirectionStep(ResolveDirection(move.m_nDirection, c.m_nDir, inputDir, true), d, dx, dy);
        c.m_dX += dx;
        c.m_dY += dy;
        return true;
    }
    case WARP_FROM_TARGET: {
        const cChara* target = world.FindChara(c.m_nTarget);
        if (!target) return false;
        double dx = 0, dy = 0;
        DirectionStep(ResolveDirection(move.m_nDirection, target->m_nDir, inputDir, true), d, dx, dy);
        // Adding the difference of the two centres moves the owner's centre to the target's centre
        // plus the step. The owner's own size is kept.
        c.m_dX += CentreX(*target) + dx - CentreX(c);
        c.m_dY += CentreY(*target) + dy - CentreY(c);
        return true;
    }
    case WARP_TO_POINT: break;
    default: return false;
    }
    // The point in dots is its block coordinates times kBlockDots plus the dot offset.
    double px = double(move.m_nTargetX) * kBlockDots + move.m_nTargetDotX;
    double py = double(move.m_nTargetY) * kBlockDots + move.m_nTargetDotY;
    // Mirroring applies only while the owner faces direction 1; it negates the point.
    if (c.m_nDir == 1 && move.m_bMirrorX) px = -px;
    if (c.m_nDir == 1 && move.m_bMirrorY) py = -py;
    switch (move.m_nCoordMode) {
    case POINT_RELATIVE:
        c.m_dX += px;
        c.m_dY += py;
        return true;
    case POINT_ON_BLOCK:
        // PlaceOnBlock takes the raw block and dot values, so mirroring does not reach this mode.
        PlaceOnBlock(c, move.m_nTargetX, move.m_nTargetY, move.m_nTargetDotX, move.m_nTargetDotY);
        return true;
    case POINT_ON_SCREEN:
        c.m_bScreenLock = true;
        c.m_dLockX = px;
        c.m_dLockY = py;
        // The locked offset is kept in m_dLockX and m_dLockY, and the position is the current
        // scroll position plus that offset.
        c.m_dX = world.m_Scroll[0].m_dPos + px;
        c.m_dY = world.m_Scroll[1].m_dPos + py;
        return true;
    default: return false;
    }
}

}  // namespace

int ExecWarp(sCommandCall& call) {
    const cEdMove* move = call.command.m_pMove.get();
    if (!move) return 0;
    cChara& c = call.owner;
    ReleaseScreenLock(c);
    // The old position is saved so that a refused place can be undone.
    const double oldX = c.m_dX, oldY = c.m_dY;
    if (!Relocate(call, *move)) return 0;
    // The boxes must be rebuilt before PlaceAllowed reads m_dX2 and m_dY2.
    c.UpdateBoxes();
    if (!PlaceAllowed(call.world, call.rules, c)) {
        // The lock is dropped so that a refused screen-point warp does not keep holding the
        // character.
        c.m_bScreenLock = false;
        c.m_dX = oldX;
        c.m_dY = oldY;
        c.UpdateBoxes();
    } else if (!c.m_bFlying) {
        // A walking character lands with no vertical speed left.
        c.m_dVY = 0;
    }
    call.world.UpdateScreenBox(c);
    return 0;
}
