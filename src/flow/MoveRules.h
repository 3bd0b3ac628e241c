#pragma once
// What the movement commands share: the values fixed when a flow is made
// (levels, distances, angles), the velocity of a direction or towards a
// coordinate, and ApplyMove, the one way a command hands its wish for a
// sub-step to the character's physics (which then adds gravity, meets
// blocks and scrolls). Speeds are dots per sub-step, times in sub-steps.
class cStageWorld;
class cStageRules;
class cChara;
class cCommandRun;
class cEdMove;

// base + perLevel x level.
double ByLevel(int nBase, int nPerLevel, int nLevel);

// Derives what the command's distance fixes, by its mode (m_nSpec): with
// time and distance given (1, "時間と距離を指定") the speed, with speed and
// distance given (2, "速度と距離を指定") the duration; with time and speed
// given (0) nothing. No time gives the whole distance in one run; no speed,
// one run that does not move.
void DeriveFromDistance(cCommandRun& run, const cEdMove& move, int nLevel);

// The command's angle at the start: with its level, mirrored for a
// right-facing owner when asked, reduced below 360.
double StartAngle(const cEdMove& move, int nLevel, int nFacing);

// Turn requests.
enum eTurnRequest : int { TURN_NONE = 0, TURN_LEFT = 1, TURN_RIGHT = 2 };
int TurnFor(double vx);  // by the sign of vx, small values none

// A velocity of one sub-step for a direction code (Aim.h): the four axes
// at the full speed, diagonals at speed / sqrt(2) on each axis; with an
// extra angle (not 0) turned by it from the direction's base angle. A
// walking character takes no vertical part. False: no direction.
bool DirectionVelocity(const cChara& chara, int nCode, double dAngle, double dSpeed, cCommandRun& run);

// The velocity towards the run's target point (m_dTargetX/Y) read by the
// coordinate mode, and the arrival counter of a move that stops there.
void CoordinateVelocity(const cStageWorld& world, const cChara& chara, const cEdMove& move, cCommandRun& run);

// The velocity of this sub-step for a move that goes to a coordinate: the
// arrival counter (one less on every sub-step after the first) stops it
// (stopOnArrival) or, with snap, holds it still in its last partial step.
// False: it moves nothing this sub-step.
bool CoordinateStep(const cEdMove& move, cCommandRun& run, bool bFirst, double& vx, double& vy, int& nTurn);

// Hands (vx, vy) and a turn request to the character for this sub-step:
// the turn (unless moveOption1; with a fixed facing only for bGroundTurn),
// the velocity itself, or in acceleration mode a change of its inertia
// clamped to the run's speed2; then, unless moveOption2, the moved mark
// and the moving animation.
void ApplyMove(cStageWorld& world, cStageRules& rules, cChara& chara, const cCommandRun& run, const cEdMove& move,
               double vx, double vy, int nTurn, bool bGroundTurn = false);

// A character's own movement ends a warp's hold on a screen point.
void ReleaseScreenLock(cChara& chara);
