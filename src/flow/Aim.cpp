/*
 * Turns a command's direction value into a direction code, a step or a base angle. It also turns
 * "go to a point at speed s" into a velocity that adds, subtracts or intercepts the auto-scroll.
 * AimAlong gathers the scroll sync of owner and target and the scroll speeds, and picks Aim2D,
 * AimX or AimY by axis. It then writes velocity and turn into the command run and snaps on arrival
 * when asked.
 */
#include "flow/Aim.h"

#include <cmath>

#include "data/SystemData.h"
#include "stage/StageWorld.h"

namespace {

constexpr double kInvSqrt2 = 0.7071067811865476;

// 2 when moving right, 1 when moving left, 0 (keep the facing) with no horizontal motion.
int TurnOf(double vx) { return vx > 0 ? 2 : vx < 0 ? 1 : 0; }

// The velocity that meets a target drifting at (q, o) per sub-step, at the
// plain aim's speed; false (leaving what was valid so far) when there is
// none. Solved along the longer axis of the offset (dx, dy).
bool Intercept(double dx, double dy, double q, double o, sAim& aim) {
    const double V = std::hypot(aim.vx, aim.vy);
    const bool vertical = std::fabs(dy) >= std::fabs(dx);
    // The long axis (a) with its drift, and the other (b).
    const double da = vertical ? dy : dx, db = vertical ? dx : dy;
    const double qa = vertical ? o : q, qb = vertical ? q : o;
    if (da == 0) return false;
    const double k = db / da;
    // W·u² − Y·u + C = 0 gives the long-axis speed u at which both axes meet at one time tau while
    // the speed stays V. The larger root is taken and given the sign of da.
    const double W = k * k + 1;
    const double Y = 2 * k * k * qa - 2 * k * qb;
    const double C = (k * qa - qb) * (k * qa - qb) - V * V;
    const double disc = Y * Y - 4 * W * C;
    if (disc < 0) return false;
    // Example: dy = 10, dx = 0, drift (0, 1) and V = 2 give k = 0, W = 1, Y = 0, C = −4 and u = 2.
    // Then tau = 10 sub-steps, vy = 2 and vx = 0, so the two meet 20 dots down.
    const double u = (Y + std::sqrt(disc)) / (2 * W);
    const double va = da < 0 ? -u : u;
    (vertical ? aim.vy : aim.vx) = va;
    if (qa - va == 0) return false;
    const double tau = -da / (qa - va);
    if (tau == 0) return false;
    (vertical ? aim.vx : aim.vy) = db / tau + qb;
    return true;
}

}  // namespace

int ResolveDirection(int nValue, int nFacing, int nInputDir, bool bFlying) {
    const bool right = nFacing == 1;
    switch (nValue) {
    case 0: return right ? DIR_RIGHT : DIR_LEFT;  // "前"
    case 1: return right ? DIR_LEFT : DIR_RIGHT;  // "後"
    case 2: return DIR_LEFT;
    case 3: return DIR_RIGHT;
    case 4: return right ? DIR_DOWN : DIR_UP;  // "前Y"
    case 5: return right ? DIR_UP : DIR_DOWN;  // "後Y"
    case 6: return DIR_UP;
    case 7: return DIR_DOWN;
    case 8: return DIR_UP_LEFT;
    case 9: return DIR_DOWN_LEFT;
    case 10: return DIR_UP_RIGHT;
    case 11: return DIR_DOWN_RIGHT;
    case 12: break;  // "入力方向"
    default: return DIR_NONE;
    }
    static constexpr int kByInput[9] = {DIR_NONE,      DIR_LEFT,       DIR_RIGHT,    DIR_UP,        DIR_DOWN,
                                        DIR_UP_LEFT,   DIR_DOWN_LEFT,  DIR_UP_RIGHT, DIR_DOWN_RIGHT};
    // No input held falls back to the facing. Input 9 (any other combination) lies outside 1..8
    // and gives DIR_NONE.
    if (nInputDir == 0) return right ? DIR_RIGHT : DIR_LEFT;
    if (nInputDir < 0 || nInputDir > 8) return DIR_NONE;
    const int code = kByInput[nInputDir];
    // A walking owner keeps only the horizontal part: input 7 (up-right) gives code 10, then
    // DIR_RIGHT.
    if (!bFlying && code >= DIR_UP_LEFT) return code <= DIR_DOWN_LEFT ? DIR_LEFT : DIR_RIGHT;
    return code;
}

sDirectionSides SidesOf(int nCode) {
    sDirectionSides sides;
    sides.bLeft = nCode == DIR_LEFT || nCode == DIR_UP_LEFT || nCode == DIR_DOWN_LEFT;
    sides.bRight = nCode == DIR_RIGHT || nCode == DIR_UP_RIGHT || nCode == DIR_DOWN_RIGHT;
    sides.bUp = nCode == DIR_UP || nCode == DIR_UP_LEFT || nCode == DIR_UP_RIGHT;
    sides.bDown = nCode == DIR_DOWN || nCode == DIR_DOWN_LEFT || nCode == DIR_DOWN_RIGHT;
    return sides;
}

void DirectionStep(int nCode, double d, double& dx, double& dy) {
    const sDirectionSides sides = SidesOf(nCode);
    const bool diagonal = (sides.bLeft || sides.bRight) && (sides.bUp || sides.bDown);
    // For example, d = 2 up-left gives (−1.414, −1.414), still length 2.
    const double s = diagonal ? d * kInvSqrt2 : d;
    dx = sides.bLeft ? -s : sides.bRight ? s : 0;
    dy = sides.bUp ? -s : sides.bDown ? s : 0;
}

double DirectionAngle(int nCode, int nFacing) {
    switch (nCode) {
    // With y pointing down, angle 0 gives (−1, 0), which is left, and 90 gives (0, −1), which is
    // up.
    case DIR_LEFT: return 0;
    case DIR_RIGHT: return 180;
    case DIR_UP: return 90;
    case DIR_DOWN: return 270;
    case DIR_UP_LEFT: return 45;
    case DIR_DOWN_LEFT: return 315;
    case DIR_UP_RIGHT: return 135;
    case DIR_DOWN_RIGHT: return 225;
    default: return nFacing == 1 ? 180 : 0;
    }
}

sAimScroll AimScrollOf(const cStageWorld& world) {
    return {world.m_Scroll[0].SyncSpeed(), world.m_Scroll[1].SyncSpeed(), SystemData().m_nSetting29 != 0};
}

sAim Aim2D(double ax, double ay, double tx, double ty, double s, const sAimSync& sync, const sAimScroll& scroll,
           bool bFlee, int nTurn) {
    const double dx = tx - ax, dy = ty - ay;
    sAim aim;
    if (bFlee && s < 0) {
        // Flight is always diagonal at |s| / √2 per axis, away from the target on each axis. For
        // example, s = −2 with the target up-right gives (−1.414, +1.414). A tied coordinate moves
        // the aimer towards +x or +y on that axis.
        const double t = s * kInvSqrt2;
        aim.vx = tx <= ax ? -t : t;
        aim.vy = ty <= ay ? -t : t;
        // With the switch on, the scroll is added; otherwise it is taken off only when exactly one
        // of the two moves with the scroll.
        if (scroll.bAddScroll) {
            aim.vx += scroll.sx;
            aim.vy += scroll.sy;
        } else if (sync.bHasTarget && sync.bOwn != sync.bTarget) {
            aim.vx -= scroll.sx;
            aim.vy -= scroll.sy;
        }
        aim.nTurn = TurnOf(aim.vx);
        return aim;
    }
    double len = std::sqrt(dx * dx + dy * dy);
    // At the point itself the length is set to 1, giving velocity (0, 0) instead of a division by
    // zero.
    if (len == 0) len = 1;
    aim.vx = s * dx / len;
    aim.vy = s * dy / len;
    // With the switch on, the scroll is added. Otherwise, a target outside the scroll sync has it
    // taken off whatever the aimer's sync. Only a syncing target with a non-syncing aimer and a
    // moving scroll is intercepted.
    if (scroll.bAddScroll) {
        aim.vx += scroll.sx;
        aim.vy += scroll.sy;
    } else if (sync.bHasTarget && !sync.bTarget) {
        aim.vx -= scroll.sx;
        aim.vy -= scroll.sy;
    } else if (sync.bHasTarget && !sync.bOwn && (scroll.sx != 0 || scroll.sy != 0)) {
        if (!Intercept(dx, dy, scroll.sx, scroll.sy, aim)) {
            aim.nTurn = nTurn;
            return aim;
        }
    }
    aim.nTurn = TurnOf(aim.vx);
    // Arrival needs both offsets below |s|: with s = 3, an offset of (2, −1) has arrived and one
    // of (3, 0) has not.
    aim.bArrived = std::fabs(dx) < std::fabs(s) && std::fabs(dy) < std::fabs(s);
    return aim;
}

sAim AimX(double ax, double tx, double s, const sAimSync& sync, const sAimScroll& scroll) {
    sAim aim;
    // A tie counts as being right of the point, so the aim heads left and turns left.
    const bool atOrRight = ax >= tx;
    aim.vx = atOrRight ? -s : s;
    aim.nTurn = atOrRight ? 1 : 2;
    // The scroll is added only when the target syncs, the aimer does not, and the switch is on.
    if (!sync.bOwn && sync.bHasTarget && sync.bTarget && scroll.bAddScroll) aim.vx += scroll.sx;
    aim.bArrived = std::fabs(s) > std::fabs(ax - tx);
    return aim;
}

sAim AimY(double ay, double ty, double s, const sAimSync& sync, const sAimScroll& scroll) {
    sAim aim;
    aim.vy = ay >= ty ? -s : s;
    if (!sync.bOwn && sync.bHasTarget && sync.bTarget && scroll.bAddScroll) aim.vy += scroll.sy;
    aim.bArrived = std::fabs(s) > std::fabs(ay - ty);
    return aim;
}


sAimPoint AimPointOf(const cChara& target, const cEdMove& move, double dOffsetX, double dOffsetY) {
    const double x = CentreX(target) + dOffsetX, y = CentreY(target) + dOffsetY;
    if (move.m_bHoldY) return {x, 0};
    if (move.m_bHoldX) return {0, y};
    return {x, y};
}

bool AimAt(cStageWorld& world, cChara& chara, cCommandRun& run, const cEdMove& move, const sAimPoint& point,
           double dSpeed) {
    // Both axes; with holdX only the vertical one; with holdY the horizontal one.
    const bool alongX = move.m_bHoldY || !move.m_bHoldX;
    const bool alongY = !move.m_bHoldY;
    return AimAlong(world, chara, run, move.m_bSnap != 0, point, dSpeed, alongX, alongY);
}

bool AimAlong(cStageWorld& world, cChara& chara, cCommandRun& run, bool bSnap, const sAimPoint& point,
              double dSpeed, bool alongX, bool alongY) {
    const cChara* target = world.FindChara(chara.m_nTarget);
    const sAimSync sync{target != nullptr, chara.m_bScrollSync, target && target->m_bScrollSync};
    const sAimScroll scroll = AimScrollOf(world);
    const double cx = CentreX(chara), cy = CentreY(chara);
    sAim aim;
    if (alongX && alongY)
        aim = Aim2D(cx, cy, point.x, point.y, dSpeed, sync, scroll, true, run.m_nTurn);
    else if (alongY)
        aim = AimY(cy, point.y, dSpeed, sync, scroll);
    else
        aim = AimX(cx, point.x, dSpeed, sync, scroll);
    run.m_dVX = aim.vx;
    run.m_dVY = aim.vy;
    run.m_nTurn = aim.nTurn;
    // Snapping shifts the position by the centre's offset so the centre lands on the point,
    // refreshes the boxes after the move and zeroes the velocity. The turn written above stays.
    if (aim.bArrived && bSnap) {
        if (alongX) chara.m_dX += point.x - cx;
        if (alongY) chara.m_dY += point.y - cy;
        chara.UpdateBoxes();
        run.m_dVX = run.m_dVY = 0;
    }
    return aim.bArrived;
}
