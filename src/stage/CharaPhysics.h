#pragma once
// How a character moves in one sub-step: the start of its sub-step (base
// velocity, friction flags, command markers), gravity, the horizontal and
// vertical moves with inertia, friction, knock-back and the speed cap, the
// boundary tests against the view, the stage and the map, riding on
// platforms, the decay of knock-back, jumps and the giant-size change.
class cStageWorld;
class cStageRules;
class cStageData;
class cChara;
class cScrollAxis;

// The first vertical speed (dots per sub-step, negative: up) that rises
// dHeight dots when gravity g per sub-step is added before each move:
// -(g + sqrt(g (g + 8h))) / 2; 0 when there is no such speed (a negative
// gravity or height).
double JumpSpeed(double g, double dHeight);

// The physics settings a new character takes from its record: the friction
// ("止まりやすさ" 0..200 as hundredths of a dot per frame squared) and how it
// meets blocks while flying.
void InitCharaPhysics(const cStageData& stage, cChara& chara);
// The friction of its record's stopping ease, per sub-step (so that the
// same ease stops as quickly at any sub-step count); statuses that change
// or read the ease bring it in line.
void FollowStopEase(cChara& chara, int nSubSteps);

// The start of a character's sub-step, before its flows run: the base
// velocity (the auto-scroll's for characters moving with it), friction on,
// the per-sub-step command markers cleared, the fly grace counted down.
void StartCharaSubStep(cStageWorld& world, cChara& chara);
void ApplyGravity(cStageWorld& world, cChara& chara);

// Boundary test of an object at nPos with size nSize on one axis; may move
// nPos. Modes: 0 into the view, 1 into the stage (the margin excluded),
// 2 inside the map. Codes: 0 inside; 1 before the view; 2 before the stage
// (or past its end, horizontally); 3 at an end of the map (clamped; the
// top for the vertical axis); 4 after the view (vertical); 5 past the
// stage's end (vertical); 6 at the map's bottom end (clamped).
enum eBoundaryMode : int { BOUNDARY_VIEW = 0, BOUNDARY_STAGE = 1, BOUNDARY_MAP = 2 };
int TestBoundary(const cScrollAxis& axis, bool bVertical, eBoundaryMode mode, double& dPos, int nSize);

// 4: a computer character reached the left or right end of the map (remove).
int MoveX(cStageWorld& world, cChara& chara);
// 7: a walking character fell out of the stage (dies); 8: a flying computer
// character reached the map's top or bottom end (remove).
int MoveY(cStageWorld& world, cChara& chara);
// A character riding a platform moves with it; the platform fires its
// ridden triggers.
void CarryRider(cStageWorld& world, cStageRules& rules, cChara& chara);
void DecayImpulses(cStageWorld& world, cChara& chara);

// What a jump command gives the character's jump in one sub-step.
struct sJumpOrder {
    int nHeight = 0;         // the height (the maximum height in mode 2)
    bool bDots = false;      // nHeight, nMinHeight in dots; else in half blocks (16 dots)
    int nMode = 0;           // 0 fixed height, 1 the hero's key holds the rise, 2 the hero's inertia sets the height
    int nSlowSpeed = 0;      // mode 2: s0 and s1, tenths of a dot per frame
    int nFastSpeed = 0;
    int nMinHeight = 0;      // mode 2: the height at or below s0
    int nMaxHold = 0;        // sub-steps a held key keeps the rise going
    int nSound = 0;          // Sound-database number, 0 none
    bool bKeyHeld = true;    // the jump key (the key condition of the command's flow) holds this sub-step
};
// The jump of one sub-step of a jump command.
void Jump(cStageWorld& world, cChara& chara, const sJumpOrder& order);
// After the flows of a sub-step: a hero whose flows ran no jump command
// starts counting its jump key afresh.
void FinishJumpCommands(cChara& chara);

// Giant-size change (linear factor 1..10): the body is rebuilt and moved so
// that its feet stay where they were (centred horizontally too when the
// project asks for it).
void Resize(cStageWorld& world, cChara& chara, int nNewSize);
