#include "flow/MoveCommands.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Saturating.h"
#include "data/AnimeTables.h"
#include "flow/Aim.h"
#include "flow/CommandSound.h"
#include "flow/CommandTable.h"
#include "flow/FlowRun.h"
#include "flow/KeySequence.h"
#include "flow/MoveRules.h"
#include "input/InputState.h"
#include "stage/CharaPhysics.h"
#include "stage/StageMap.h"
#include "stage/StageWorld.h"
#include "stage/TerrainContact.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr int kInputDirection = 12;  // "入力方向"
constexpr int kMaxTenths = 32767;    // the command's stored time is 16 bits

// The command's movement record and run; false without either (item lists
// have no movement commands, and a damaged command may lack its record).
bool Unpack(sCommandCall& call, const cEdMove*& move) {
    move = call.command.m_pMove.get();
    return move && call.pRun;
}

// Start routines run only for commands that have their record.
using tMoveStart = void (*)(cStageWorld&, cCommandRun&, const cEdMove&, cChara&, int);
template <tMoveStart kStart>
void StartWithMove(cStageWorld& world, cCommandRun& run, cChara& owner, int nFacing) {
    if (const cEdMove* move = run.m_pDef->m_pMove.get()) kStart(world, run, *move, owner, nFacing);
}

int InputDirOf(const sCommandCall& call) { return call.pFlow ? call.pFlow->m_nInputDir : 0; }

// A target that is leaving the stage is aimed at no more.
const cChara* LiveTarget(const cStageWorld& world, const cChara& chara) {
    const cChara* target = world.FindChara(chara.m_nTarget);
    return target && !target->m_bRemoved && !target->m_bMarkedForRemoval ? target : nullptr;
}

// The command's target point in dots, mirrored for a right-facing owner on
// the axes that ask for it.
void FixTargetPoint(const cEdMove& move, int nFacing, cCommandRun& run) {
    run.m_dTargetX = double(move.m_nTargetX) * kBlockDots + move.m_nTargetDotX;
    run.m_dTargetY = double(move.m_nTargetY) * kBlockDots + move.m_nTargetDotY;
    if (nFacing == 1 && move.m_bMirrorX) run.m_dTargetX = -run.m_dTargetX;
    if (nFacing == 1 && move.m_bMirrorY) run.m_dTargetY = -run.m_dTargetY;
}

// ---- "直線移動" ------------------------------------------------------------

void StartStraight(cStageWorld&, cCommandRun& run, const cEdMove& move, cChara& owner, int nFacing) {
    run.m_dAngle = StartAngle(move, owner.m_nLevel, nFacing);
    if (move.m_nAim == 1) FixTargetPoint(move, nFacing, run);
    DeriveFromDistance(run, move, owner.m_nLevel);
}

int ExecStraight(sCommandCall& call) {
    const cEdMove* move = nullptr;
    if (!Unpack(call, move)) return 0;
    cChara& c = call.owner;
    cCommandRun& run = *call.pRun;
    ReleaseScreenLock(c);
    const bool first = !run.m_bStarted;
    if (first) {
        run.m_bStarted = true;
        if (move->m_nAim == 1) {
            CoordinateVelocity(call.world, c, *move, run);
        } else {
            const int code = ResolveDirection(move->m_nDirection, c.m_nDir, InputDirOf(call), c.m_bFlying);
            run.m_bStands = !DirectionVelocity(c, code, run.m_dAngle, run.m_dSpeed, run);
        }
        if (!c.m_bFlying) run.m_dVY = 0;
    } else if (move->m_bFollowTurn && c.m_bFixedFacing && c.m_nDir != run.m_nFacing) {
        // The move turns round with its character.
        run.m_dVX = -run.m_dVX;
        run.m_dVY = -run.m_dVY;
    }
    double vx = run.m_dVX, vy = run.m_dVY;
    int turn = run.m_nTurn;
    const bool moves = !run.m_bStands && (move->m_nAim != 1 || CoordinateStep(*move, run, first, vx, vy, turn));
    if (moves) ApplyMove(call.world, call.rules, c, run, *move, vx, vy, turn);
    run.m_nFacing = c.m_nDir;
    return 0;
}

// ---- "地上折り返し移動" --------------------------------------------------------

// Where a walker turns at a ledge: the floor row under its feet probed under
// its left and its right edge; it turns towards the side that has floor
// when the other has none.
int LedgeTurn(cStageWorld& world, cStageRules& rules, cChara& c) {
    const int row = std::min(SaturatedCount(c.m_dY2 + 1.1) / kBlockDots, world.m_Map.Rows() - 1);
    const double y = double(row) * kBlockDots;
    const bool left = HitKind(world, rules, CellAt(world, c.m_dX, y), c.m_nGroup) != 0;
    const bool right = HitKind(world, rules, CellAt(world, c.m_dX2, y), c.m_nGroup) != 0;
    if (left && !right) return TURN_LEFT;
    if (!left && right) return TURN_RIGHT;
    return TURN_NONE;
}

int ExecGroundTurn(sCommandCall& call) {
    const cEdMove* move = nullptr;
    if (!Unpack(call, move) || call.owner.m_bFlying) return 0;
    cChara& c = call.owner;
    ReleaseScreenLock(c);
    const double ahead = (c.m_nDir == 1 ? 1 : -1) * call.pRun->m_dSpeed;
    double vx = ahead;
    int turn = TURN_NONE;
    if (c.m_dImpulseX == 0 && c.m_dImpulseY == 0) {  // a knock-back keeps it walking its way
        if (c.m_bWallBounce) {
            turn = c.m_nDir == 1 ? TURN_LEFT : TURN_RIGHT;
            vx = -ahead;
            // Off a block character that moved since: its drift is added,
            // twice when it goes the way the walker now walks.
            if (const cChara* wall = call.world.FindChara(c.m_nBounceChara)) {
                const double drift = wall->m_dX - c.m_dBounceCharaX;
                vx = -ahead + drift;
                if ((drift > 0 && vx > 0) || (drift < 0 && vx < 0)) vx += drift;
            }
            c.m_bWallBounce = false;
        } else {
            turn = LedgeTurn(call.world, call.rules, c);
        }
    }
    ApplyMove(call.world, call.rules, c, *call.pRun, *move, vx, 0, turn, true);
    return 0;
}

// ---- "円移動" ------------------------------------------------------------

int ExchangedSense(int nSense) { return nSense == 0 ? 1 : nSense == 1 ? 0 : nSense; }

void StartCircle(cStageWorld& world, cCommandRun& run, const cEdMove& move, cChara& owner, int nFacing) {
    const int M = world.SubSteps();
    const int level = owner.m_nLevel;
    int sense = move.m_nDirection;
    double base = 0;
    if (nFacing == 1 && move.m_bMirrorX) {
        base = 180;
        sense = ExchangedSense(sense);
    }
    if (nFacing == 1 && move.m_bMirrorY) sense = ExchangedSense(sense);
    run.m_nSense = sense;
    run.m_dRadius = std::clamp(ByLevel(move.m_nRadius, move.m_nRadiusPerLevel, level), 0.0, 20.0) * kHalfBlockDots * M;
    // For this kind the distance holds the end angle.
    const double start = (base + ByLevel(move.m_nAngle, move.m_nAnglePerLevel, level)) * M;
    const double end = (base + ByLevel(move.m_nDistance, move.m_nDistancePerLevel, level)) * M;
    const double travel = move.m_nAngle < move.m_nDistance ? end - start : start - end;
    run.m_dAngle = start;
    if (move.m_nSpec == 1) {  // "速度を指定": the speed is degrees per frame; the time follows
        const int frames = run.m_dSpeed != 0 ? SaturatedCount(travel / run.m_dSpeed / M) : 0;
        run.m_nFrames = frames == INT_MIN ? INT_MAX : std::abs(frames);
    } else {  // "時間を指定": the whole turn in the command's time (no time: in one sub-step)
        run.m_dSpeed = travel / std::max(1, run.m_nFrames) / M;
    }
}

// One accumulator's step round the circle (M x degrees).
void Advance(double& dAccum, double dStep, int M) {
    dAccum += dStep;
    if (dAccum >= 360.0 * M) dAccum -= 360.0 * M;
}

int ExecCircle(sCommandCall& call) {
    const cEdMove* move = nullptr;
    if (!Unpack(call, move) || call.pRun->m_dRadius == 0) return 0;
    cChara& c = call.owner;
    cCommandRun& run = *call.pRun;
    ReleaseScreenLock(c);
    const int M = call.world.SubSteps();
    if (!run.m_bStarted) {
        run.m_bStarted = true;
        run.m_dAccum1 = run.m_dAccum2 = run.m_dAngle;
    }
    int sense = run.m_nSense;
    if (sense == 2) sense = c.m_nDir == 1 ? 1 : 0;
    if (sense == 3) sense = c.m_nDir == 1 ? 0 : 1;
    const double w = run.m_dSpeed;
    const double r = run.m_dRadius / M;
    double vx = 0, vy = 0;
    if (!move->m_bHoldX) {
        vx = -w * kDegree * r * std::cos(kDegree * run.m_dAccum1 / M);
        Advance(run.m_dAccum1, w * M, M);
    }
    if (!move->m_bHoldY && c.m_bFlying) {
        const double e = sense == 1 ? 90 : 270;
        vy = -w * kDegree * r * std::cos(kDegree * (run.m_dAccum2 / M + e));
        Advance(run.m_dAccum2, w * M, M);
    }
    ApplyMove(call.world, call.rules, c, run, *move, vx, vy, TURN_NONE);
    return 0;
}

// ---- "突撃移動" and "誘導移動" -------------------------------------------------

void StartAimed(cStageWorld& world, cCommandRun& run, const cEdMove& move, cChara& owner, int nFacing) {
    run.m_dAngle = StartAngle(move, owner.m_nLevel, nFacing);
    FixTargetPoint(move, nFacing, run);
    DeriveFromDistance(run, move, owner.m_nLevel);
    run.m_nPeriod = SaturatedCount(ByLevel(move.m_nRadius, move.m_nRadiusPerLevel, owner.m_nLevel) * world.SubSteps());
}

int ExecCharge(sCommandCall& call) {
    const cEdMove* move = nullptr;
    if (!Unpack(call, move)) return 0;
    cChara& c = call.owner;
    cCommandRun& run = *call.pRun;
    ReleaseScreenLock(c);
    if (!run.m_bStarted) {
        const cChara* anyTarget = call.world.FindChara(c.m_nTarget);
        if (anyTarget && !LiveTarget(call.world, c)) return 0;  // tried again on the next sub-step
        run.m_bStarted = true;
        if (!anyTarget) {
            run.m_dVX = run.m_dVY = 0;
            return 0;
        }
        const double s = run.m_dSpeed;
        if (c.m_bFlying) {
            AimAt(call.world, c, run, *move, AimPointOf(*anyTarget, *move, run.m_dTargetX, run.m_dTargetY), s);
        } else if (move->m_bHoldX) {
            run.m_dVX = 0;
        } else {
            AimAlong(call.world, c, run, false, {CentreX(*anyTarget) + run.m_dTargetX, 0}, s, true, false);
        }
        if (run.m_dAngle != 0) {
            // Turned by the angle from the aim's own direction, counted in
            // whole degrees.
            const double d = (std::trunc(std::atan2(run.m_dVX, run.m_dVY) / kDegree + 90) + run.m_dAngle) * kDegree;
            run.m_dVX = s * std::cos(d);
            if (c.m_bFlying) run.m_dVY = -s * std::sin(d);
        }
    }
    if (!c.m_bFlying) run.m_dVY = 0;
    ApplyMove(call.world, call.rules, c, run, *move, run.m_dVX, run.m_dVY, run.m_nTurn);
    return 0;
}

// Re-aims every P sub-steps at where the target was P sub-steps before
// (P = 0: at where it is, every sub-step); walkers aim along x only.
int ExecHoming(sCommandCall& call) {
    const cEdMove* move = nullptr;
    if (!Unpack(call, move)) return 0;
    cChara& c = call.owner;
    cCommandRun& run = *call.pRun;
    const cChara* target = LiveTarget(call.world, c);
    if (!target || (!c.m_bFlying && move->m_bHoldX)) return 0;
    ReleaseScreenLock(c);
    const sAimPoint present = c.m_bFlying ? AimPointOf(*target, *move, run.m_dTargetX, run.m_dTargetY)
                                          : sAimPoint{CentreX(*target) + run.m_dTargetX, 0};
    auto aimAt = [&](const sAimPoint& point) {
        if (c.m_bFlying)
            AimAt(call.world, c, run, *move, point, run.m_dSpeed);
        else
            AimAlong(call.world, c, run, move->m_bSnap != 0, point, run.m_dSpeed, true, false);
    };
    const int P = run.m_nPeriod, n = run.m_nCount;
    if (P <= 0) {
        aimAt(present);
    } else if (n == 0) {
        run.m_lstAim.assign(1, {present.x, present.y});
        aimAt(present);
    } else if (n % P == 0 && !run.m_lstAim.empty()) {
        aimAt({run.m_lstAim.front().first, run.m_lstAim.front().second});
        run.m_lstAim.erase(run.m_lstAim.begin());
        run.m_lstAim.push_back({present.x, present.y});
    }
    if (!c.m_bFlying) run.m_dVY = 0;
    ApplyMove(call.world, call.rules, c, run, *move, run.m_dVX, run.m_dVY, run.m_nTurn);
    if (run.m_nCount < INT_MAX) ++run.m_nCount;
    return 0;
}

// ---- "画面外回避移動" ---------------------------------------------------------

void StartFromDistance(cStageWorld&, cCommandRun& run, const cEdMove& move, cChara& owner, int) {
    DeriveFromDistance(run, move, owner.m_nLevel);
}

// Brings a character that drifted off an edge of the view back onto it.
int ExecAvoid(sCommandCall& call) {
    const cEdMove* move = nullptr;
    if (!Unpack(call, move)) return 0;
    cChara& c = call.owner;
    ReleaseScreenLock(c);
    const int code =
        move->m_nDirection == kInputDirection ? DIR_NONE : ResolveDirection(move->m_nDirection, c.m_nDir, 0, true);
    const sDirectionSides sides = SidesOf(code);
    const bool left = sides.bLeft, right = sides.bRight, up = sides.bUp, down = sides.bDown;
    const cScrollAxis& h = call.world.m_Scroll[0];
    const cScrollAxis& v = call.world.m_Scroll[1];
    const double x1 = c.m_dX - h.m_dPos, x2 = c.m_dX2 - h.m_dPos;
    const double y1 = c.m_dY - v.m_dPos, y2 = c.m_dY2 - v.m_dPos;
    const double s = call.pRun->m_dSpeed;
    const double edgeX = h.m_nView - kBlockDots, edgeY = v.m_nView - kBlockDots;
    double vx = 0, vy = 0;
    if (h.SyncSpeed() == 0) {  // the view does not scroll by itself now
        if (left && x1 > edgeX)
            vx = -s;
        else if (right && x2 < kBlockDots)
            vx = s;
        if (up && y1 > edgeY)
            vy = -s;
        else if (down && y2 < kBlockDots)
            vy = s;
    } else {
        // Against the scroll: the margins widen with its speed, and it
        // moves with the view besides.
        const double cx = h.m_dAutoSpeed, cy = v.m_dAutoSpeed;
        const double X = h.m_dPos, Y = v.m_dPos;
        const double maxX = h.m_nOuter - h.m_nView, maxY = v.m_nOuter - v.m_nView;
        if (left && x1 > edgeX - std::fabs(cx + 1) && X > 0 && cx + X <= maxX)
            vx = cx - s;
        else if (right && x2 < std::fabs(cx + 1) + kBlockDots && cx + X > 0 && X < maxX)
            vx = cx + s;
        if (up && y1 > edgeY - std::fabs(cy + 1) && Y > 0 && cy + Y <= maxY)
            vy = cy - s;
        else if (down && y2 < std::fabs(cy + 1) + kBlockDots && cy + Y > 0 && Y < maxY)
            vy = cy + s;
    }
    if (!c.m_bFlying) vy = 0;
    ApplyMove(call.world, call.rules, c, *call.pRun, *move, vx, vy, TURN_NONE);
    return 0;
}

// ---- "移動の無効化", "向き変更", "ジャンプ" ---------------------------------------

// Holds the character still for the sub-step, in the air too.
int ExecStop(sCommandCall& call) {
    cChara& c = call.owner;
    c.m_dVX = c.m_dVY = 0;
    c.m_dInertiaX = c.m_dInertiaY = 0;
    c.m_dImpulseX = c.m_dImpulseY = 0;
    ReleaseScreenLock(c);
    c.m_bNoGravity = true;
    return 0;
}

enum eTurnMode : int {
    FACE_LEFT = 0,
    FACE_RIGHT = 1,
    FACE_TARGET = 2,
    FACE_AWAY_FROM_TARGET = 3,
    FACE_LAST_BLOCK = 4,
    FACE_AWAY_FROM_LAST_BLOCK = 5,
};

// Only a character with a fixed facing is turned, and then on its first
// sub-step and every tenth of a second.
int ExecTurn(sCommandCall& call) {
    cChara& c = call.owner;
    if (!c.m_bFixedFacing || !call.pRun) return 0;
    const int mode = call.command.m_anParam[0];
    const cChara* target = call.world.FindChara(c.m_nTarget);
    const bool byTarget = mode == FACE_TARGET || mode == FACE_AWAY_FROM_TARGET;
    if (byTarget && !target) return 0;
    if (!FiresNow(call.world, *call.pRun)) return 0;
    PlayCommandSound(call);
    int facing = c.m_nDir;
    switch (mode) {
    case FACE_LEFT: facing = 0; break;
    case FACE_RIGHT: facing = 1; break;
    case FACE_TARGET:
    case FACE_AWAY_FROM_TARGET:
        facing = CentreX(*target) > CentreX(c) ? 1 : 0;
        if (mode == FACE_AWAY_FROM_TARGET) facing = 1 - facing;
        break;
    case FACE_LAST_BLOCK:
    case FACE_AWAY_FROM_LAST_BLOCK:
        if (c.m_nBlockSide == SIDE_LEFT || c.m_nBlockSide == SIDE_RIGHT) {
            facing = c.m_nBlockSide == SIDE_RIGHT ? 1 : 0;
            if (mode == FACE_AWAY_FROM_LAST_BLOCK) facing = 1 - facing;
        }
        break;
    default: break;
    }
    c.m_nDir = facing;
    return 0;
}

// The first speed that reaches the command's height, and the time of the
// rise, which becomes the command's time (whole tenths, one more).
void StartJump(cStageWorld& world, cCommandRun& run, cChara& owner, int) {
    cEdCommand& def = *run.m_pDef;
    const int M = world.SubSteps();
    const double g = world.m_Stage.m_dGravityStep;
    const double height = double(int8_t(def.m_anParam[2])) * kHalfBlockDots;
    double v = JumpSpeed(g, height);
    if (!owner.m_bComputer) v *= 0.99 - 0.025 * world.m_Stage.m_dGravity;
    run.m_nRiseTime = g != 0 ? SaturatedCount(M - v / g) : M;
    const long long tenths = std::min<long long>(run.m_nRiseTime / M / kFramesPerTenth + 1, kMaxTenths);
    def.m_nTime = int16_t(tenths);
    run.m_nFrames = Saturated32(tenths * kFramesPerTenth * M);
}

// The jump key of a hero's jump is the key sequence of its flow.
bool FlowKeysHeld(const sCommandCall& call) {
    if (!call.pFlow || call.pFlow->m_apKeyCond.empty()) return true;
    return MatchKeySequence(call.pFlow->m_apKeyCond, call.pFlow->m_pDef->m_nKeyWindow, call.owner,
                            GameInput().Player(0).History());
}

int ExecJump(sCommandCall& call) {
    if (!call.pRun) return 0;
    ReleaseScreenLock(call.owner);
    const cEdCommand& def = call.command;
    sJumpOrder order;
    order.nMode = def.m_anParam[0];
    order.nFastSpeed = def.m_anParam[1];
    order.nHeight = int8_t(def.m_anParam[2]);
    order.nSlowSpeed = def.m_anParam[3];
    order.nMinHeight = def.m_anParam[4];
    order.nMaxHold = call.pRun->m_nRiseTime;
    order.nSound = def.m_nSound;
    order.bKeyHeld = FlowKeysHeld(call);
    Jump(call.world, call.owner, order);
    return 0;
}

}  // namespace

void AddMoveCommands(cCommandTable& table) {
    table.SetStart(kCmdStraightMove, StartWithMove<StartStraight>);
    table.SetExecutor(kCmdStraightMove, ExecStraight);
    table.SetStart(kCmdGroundTurnMove, StartWithMove<StartFromDistance>);
    table.SetExecutor(kCmdGroundTurnMove, ExecGroundTurn);
    table.SetStart(kCmdCircleMove, StartWithMove<StartCircle>);
    table.SetExecutor(kCmdCircleMove, ExecCircle);
    table.SetStart(kCmdChargeMove, StartWithMove<StartAimed>);
    table.SetExecutor(kCmdChargeMove, ExecCharge);
    table.SetStart(kCmdHomingMove, StartWithMove<StartAimed>);
    table.SetExecutor(kCmdHomingMove, ExecHoming);
    table.SetStart(kCmdAvoidMove, StartWithMove<StartFromDistance>);
    table.SetExecutor(kCmdAvoidMove, ExecAvoid);
    table.SetExecutor(kCmdStopMove, ExecStop);
    table.SetExecutor(kCmdTurn, ExecTurn);
    table.SetStart(kCmdJump, StartJump);
    table.SetExecutor(kCmdJump, ExecJump);
}
