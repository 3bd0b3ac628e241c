/*
 * Fixes a movement command's per-run values from its level, distance and angle, and turns them
 * into one velocity per sub-step for the character. DeriveFromDistance and StartAngle set up the
 * cCommandRun. DirectionVelocity or CoordinateVelocity then store m_dVX, m_dVY and m_nTurn in that
 * run. For coordinate moves, CoordinateStep reads those values back on every sub-step and counts
 * down the arrival counter. ApplyMove comes last: it applies the turn and adds the velocity either
 * to the character's velocity or to its inertia.
 */
#include "flow/MoveRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Saturating.h"
#include "data/SystemData.h"
#include "flow/Aim.h"
#include "flow/FlowRun.h"
#include "stage/StageRules.h"
#include "stage/StageWorld.h"

namespace {

constexpr double kTurnEpsilon = 1e-8;  // a smaller vx asks for no turn

constexpr double kRadPerDegree = std::numbers::pi / 180;

// The distance of a move in dots: in dots, or in half blocks.
double MoveDistance(const cEdMove& move, int nLevel) {
    // For example, base 10, 2 per level and level 3 give 16.
    const double d = ByLevel(move.m_nDistance, move.m_nDistancePerLevel, nLevel);
    // A unit of 1 keeps the value in dots; any other unit counts it in half blocks, so 3 becomes 3
    // x kHalfBlockDots.
    return move.m_nDistanceUnit == 1 ? d : d * kHalfBlockDots;
}

// The point a coordinate mode measures from the character's centre.
void GoalOffset(const cStageWorld& world, const cChara& chara, const cEdMove& move, const cCommandRun& run,
                double& dx, double& dy) {
    // dx and dy end up as the offset from the character's centre to the goal, not as the goal
    // point itself.
    const double cx = CentreX(chara), cy = CentreY(chara);
    const double tx = run.m_dTargetX, ty = run.m_dTargetY;
    switch (move.m_nCoordMode) {
    case 0:  // "配置位置からの相対座標"
        dx = chara.m_dPlacedX + tx - cx;
        dy = chara.m_dPlacedY + ty - cy;
        break;
    case 1:  // "相対座標"
        dx = tx;
        dy = ty;
        break;
    case 2:  // "絶対座標": stage dots past the map's margin, the block's centre
        dx = kMapMarginDots + tx + kHalfBlockDots - cx;
        dy = kMapMarginDots + ty + kHalfBlockDots - cy;
        break;
    case 3:  // "画面座標"
        dx = world.m_Scroll[0].m_dPos + tx + kHalfBlockDots - cx;
        dy = world.m_Scroll[1].m_dPos + ty + kHalfBlockDots - cy;
        break;
    default:
        // An unknown mode gives no offset, so CoordinateVelocity yields no motion and no arrival
        // time.
        dx = dy = 0;
        break;
    }
    // Axes are zeroed before the length is taken, so the whole speed goes to the axes left on.
    if (!move.m_bMoveX) dx = 0;
    if (!move.m_bMoveY) dy = 0;
}

// One axis of the acceleration mode: the request changes the inertia, by
// the factor when it pushes against it; otherwise friction does not wear
// the inertia in this sub-step. The inertia stays within +-limit.
void Accelerate(double dRequest, double dFactor, double dLimit, int M, double& dInertia, bool& bFriction) {
    // The request is spread over the M sub-steps and 60, so a request of 6 with M = 2 adds 0.05.
    double a = dRequest / M / 60;
    // Only a push against non-zero inertia is scaled. A same-sign push, zero inertia or a zero
    // request instead clears the friction flag.
    if ((dInertia < 0 && dRequest > 0) || (dInertia > 0 && dRequest < 0))
        a *= dFactor;
    else
        bFriction = false;
    dInertia = std::clamp(dInertia + a, -dLimit, dLimit);
}

}  // namespace

// The product is taken in double so that large levels cannot overflow int.
double ByLevel(int nBase, int nPerLevel, int nLevel) { return double(nPerLevel) * nLevel + nBase; }

void DeriveFromDistance(cCommandRun& run, const cEdMove& move, int nLevel) {
    const double d = MoveDistance(move, nLevel);
    if (move.m_nSpec == 1) {
        // For example, 120 dots over 40 frames gives speed 3. With zero frames the whole distance
        // becomes one step's speed.
        run.m_dSpeed = run.m_nFrames != 0 ? d / run.m_nFrames : d;
    } else if (move.m_nSpec == 2) {
        // Zero speed gives zero frames. Otherwise d / speed is saturated to an int.
        int frames = run.m_dSpeed != 0 ? SaturatedCount(d / run.m_dSpeed) : 0;
        // A negative count from a negative distance or speed is flipped to positive unless the
        // system data keeps it. INT_MIN maps to INT_MAX because its negation overflows. For
        // example, -90 at speed 3 gives 30.
        if (frames < 0 && !SystemData().m_bKeepNegativeTime) frames = frames == INT_MIN ? INT_MAX : -frames;
        run.m_nFrames = frames;
    }
}

double StartAngle(const cEdMove& move, int nLevel, int nFacing) {
    double angle = ByLevel(move.m_nAngle, move.m_nAnglePerLevel, nLevel);
    // Facing 1 is the right facing that ApplyMove sets for TURN_RIGHT. For example, 90 mirrors to
    // 270.
    if (move.m_bMirrorAngle && nFacing == 1) angle = 360 - angle;
    // fmod keeps the sign, so -30 stays -30 and then becomes 330; 370 becomes 10.
    angle = std::fmod(angle, 360.0);
    return angle < 0 ? angle + 360 : angle;
}

int TurnFor(double vx) { return vx < -kTurnEpsilon ? TURN_LEFT : vx > kTurnEpsilon ? TURN_RIGHT : TURN_NONE; }

bool DirectionVelocity(const cChara& chara, int nCode, double dAngle, double dSpeed, cCommandRun& run) {
    if (nCode == DIR_NONE) return false;
    double vx = 0, vy = 0;
    // A non-zero extra angle is added to the direction's base angle, and the result is taken
    // through cos and sin. A zero angle uses the per-direction step of DirectionStep instead.
    if (dAngle != 0) {
        const double a = (DirectionAngle(nCode, chara.m_nDir) + dAngle) * kRadPerDegree;
        vx = -std::cos(a) * dSpeed;
        vy = -std::sin(a) * dSpeed;
    } else {
        DirectionStep(nCode, dSpeed, vx, vy);
    }
    if (!chara.m_bFlying) vy = 0;
    run.m_dVX = vx;
    run.m_dVY = vy;
    // A fixed facing never asks to turn here; ApplyMove can still turn it for a ground turn only
    // through its own argument.
    run.m_nTurn = chara.m_bFixedFacing ? TURN_NONE : TurnFor(vx);
    return true;
}

void CoordinateVelocity(const cStageWorld& world, const cChara& chara, const cEdMove& move, cCommandRun& run) {
    double dx = 0, dy = 0;
    GoalOffset(world, chara, move, run, dx, dy);
    // The offset is normalised and scaled by speed: dx 30, dy 40 and speed 2 give length 50 and
    // velocity (1.2, 1.6). A held axis is zeroed without renormalising the other one.
    const double len = std::sqrt(dx * dx + dy * dy);
    const double s = run.m_dSpeed;
    run.m_dVX = len == 0 || move.m_bHoldX ? 0 : dx / len * s;
    run.m_dVY = len == 0 || move.m_bHoldY ? 0 : dy / len * s;
    run.m_nTurn = chara.m_bFixedFacing ? TURN_NONE : TurnFor(run.m_dVX);
    run.m_bCountsArrival = move.m_bStopOnArrival && s != 0;
    // The count is the number of sub-steps needed to reach the goal, made positive. The example
    // above gives 25.
    run.m_dArrival = run.m_bCountsArrival ? std::fabs(len / s) : 0;
}

bool CoordinateStep(const cEdMove& move, cCommandRun& run, bool bFirst, double& vx, double& vy, int& nTurn) {
    vx = run.m_dVX;
    vy = run.m_dVY;
    nTurn = run.m_nTurn;
    if (!run.m_bCountsArrival) return true;
    // The first sub-step does not count down. A count of 25 therefore moves 25 times, and the 26th
    // call returns false. A count of 25.5 has a last step at 0.5, which snap cancels.
    if (!bFirst) run.m_dArrival -= 1;
    if (run.m_dArrival <= 0) return false;  // arrived: it stands for the rest of the command
    if (move.m_bSnap && run.m_dArrival < 1) {
        // The last partial step is not made.
        if (move.m_bMoveX && !move.m_bHoldX) {
            // The turn is dropped together with the horizontal part, because nothing moves
            // sideways in that step.
            vx = 0;
            nTurn = TURN_NONE;
        }
        if (move.m_bMoveY && !move.m_bHoldY) vy = 0;
    }
    return true;
}

void ApplyMove(cStageWorld& world, cStageRules& rules, cChara& chara, const cCommandRun& run, const cEdMove& move,
               double vx, double vy, int nTurn, bool bGroundTurn) {
    // Option 1 blocks every turn. A fixed facing turns only when bGroundTurn is given.
    if (!move.m_nMoveOption1 && (!chara.m_bFixedFacing || bGroundTurn)) {
        if (nTurn == TURN_LEFT) chara.m_nDir = 0;
        if (nTurn == TURN_RIGHT) chara.m_nDir = 1;
    }
    if (!move.m_bHasSpeed2) {
        // Without speed2 the wish is added to the velocity of this sub-step only.
        chara.m_dVX += vx;
        chara.m_dVY += vy;
    } else {
        // In acceleration mode both axes share speed2 as their inertia limit.
        const int M = world.SubSteps();
        const double factor = move.m_fFactor;
        Accelerate(vx, factor, run.m_dSpeed2, M, chara.m_dInertiaX, chara.m_bFrictionX);
        Accelerate(vy, factor, run.m_dSpeed2, M, chara.m_dInertiaY, chara.m_bFrictionY);
    }
    // Option 2 moves the character silently, with no moved mark and no moving animation.
    if (!move.m_nMoveOption2) {
        chara.m_bMoved = true;
        rules.ShowMoving(world, chara);
    }
}

void ReleaseScreenLock(cChara& chara) { chara.m_bScreenLock = false; }
