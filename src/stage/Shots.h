#pragma once
// Shots at run time: made from a command's shot settings and one emitted
// object, moved each sub-step (base velocity, trajectory, acceleration,
// range and lifetime, gravity, the capped move), and ended by their range,
// their lifetime, the keep area or a block.
#include <memory>

#include "data/FlowRecords.h"
#include "flow/Emission.h"
#include "stage/StageObjects.h"

class cStageWorld;
class cStageRules;

// A new shot of owner from the settings and one emitted object (its
// picture cell at the emission's corner, size x 16 dots square); it joins
// the shot list and its group, and moves in the sub-step that made it.
cShot& CreateShot(cStageWorld& world, cChara& owner, const std::shared_ptr<cEdShot>& def, const sEmission& emission);

// One sub-step of a live shot (a strike takes its sword step instead of
// moving). True when it is to go: a strike that has ended, a shot outside
// its keep area in the first sub-step of a frame (unless on screen), or
// one that touches a block it cannot pass.
bool StepShot(cStageWorld& world, cStageRules& rules, cShot& shot);

// Whether the shot's box touches a cell that is not passable for its
// group: its four corners, or every cell it covers when it is larger than
// a block.
bool ShotTouchesBlock(cStageWorld& world, cStageRules& rules, const cShot& shot);

