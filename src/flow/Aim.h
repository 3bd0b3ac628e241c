#pragma once
// Where commands point: a command's direction value resolved against its
// owner's facing and input, the base angle of each direction, and the aim
// helpers that turn "go to that point at this speed" into a velocity for a
// character's movement command or for a shot, allowing for the auto-scroll
// (the interception of a target that drifts with the view).
//
// Points and centres are in stage dots: the aims only compare positions and
// take differences, which are the same on screen and on the stage.
class cStageWorld;
class cChara;
class cCommandRun;
class cEdMove;

// Resolved direction codes (0: no direction).
enum eDirectionCode : int {
    DIR_NONE = 0,
    DIR_LEFT = 2,
    DIR_RIGHT = 3,
    DIR_UP = 6,
    DIR_DOWN = 7,
    DIR_UP_LEFT = 8,
    DIR_DOWN_LEFT = 9,
    DIR_UP_RIGHT = 10,
    DIR_DOWN_RIGHT = 11,
};

// A direction value (0..12) for an owner facing nFacing (0 left, 1 right).
// nInputDir is the direction held when the flow started (0 none, 1..8
// exactly left, right, up, down, up-left, down-left, up-right, down-right,
// 9 any other combination): none gives the facing, 9 no direction, and a
// walking owner's diagonals become left or right. DIR_NONE also for values
// outside the table.
int ResolveDirection(int nValue, int nFacing, int nInputDir, bool bFlying);

// The sides a direction code points to.
struct sDirectionSides {
    bool bLeft = false, bRight = false, bUp = false, bDown = false;
};
sDirectionSides SidesOf(int nCode);
// A step of length d along a direction code: whole along the four axes,
// d / sqrt(2) on each axis for the diagonals; (0, 0) without a direction.
void DirectionStep(int nCode, double d, double& dx, double& dy);

// The base angle of a direction code in degrees; a move at angle a goes
// (-cos a, -sin a). Without a direction: the facing's (0 left, 180 right).
double DirectionAngle(int nCode, int nFacing);

// The auto-scroll as aims see it: each axis's speed per sub-step, 0 on an
// axis that does not scroll (off, or resting at a limit), and the project's
// switch that adds the scroll to every aim.
struct sAimScroll {
    double sx = 0, sy = 0;
    bool bAddScroll = false;
};
sAimScroll AimScrollOf(const cStageWorld& world);

// Whether there is a target, and who of the two moves with the scroll.
struct sAimSync {
    bool bHasTarget = false;
    bool bOwn = false;
    bool bTarget = false;
};

// An aim's velocity (dots per sub-step), the turn it asks for (0 none,
// 1 face left, 2 face right) and whether the point is within one step.
struct sAim {
    double vx = 0, vy = 0;
    int nTurn = 0;
    bool bArrived = false;
};

// From (ax, ay) towards (tx, ty) at speed s. With bFlee a negative speed
// runs away diagonally (characters); otherwise it simply reverses the aim
// (shots). A target that drifts with the scroll while the aimer does not
// is intercepted; when no interception exists the plain aim stays and the
// turn stays nTurn, with no arrival.
sAim Aim2D(double ax, double ay, double tx, double ty, double s, const sAimSync& sync, const sAimScroll& scroll,
           bool bFlee, int nTurn = 0);
// Along one axis only: AimX from own centre x ax to tx (turns), AimY from
// ay to ty (no turn).
sAim AimX(double ax, double tx, double s, const sAimSync& sync, const sAimScroll& scroll);
sAim AimY(double ay, double ty, double s, const sAimSync& sync, const sAimScroll& scroll);

// The point a movement command aims at on its target: its centre moved by
// the command's offset; with holdX only its y counts (x 0), with holdY
// only its x (y 0).
struct sAimPoint {
    double x = 0, y = 0;
};
sAimPoint AimPointOf(const cChara& target, const cEdMove& move, double dOffsetX, double dOffsetY);

// A movement command's aim at a point: both axes, or AimY with holdX, or
// AimX with holdY. The velocity and the turn go to the run; on arrival a
// command that snaps puts the character's centre on the point (on the
// aimed axes) and stands still for the sub-step. True on arrival.
bool AimAt(cStageWorld& world, cChara& chara, cCommandRun& run, const cEdMove& move, const sAimPoint& point,
           double dSpeed);
// The same along the axes given (AimX alone for bAlongX only, AimY alone
// for bAlongY only), snapping when bSnap.
bool AimAlong(cStageWorld& world, cChara& chara, cCommandRun& run, bool bSnap, const sAimPoint& point,
              double dSpeed, bool bAlongX, bool bAlongY);
