#pragma once
// Shots at run time: made from a command's shot settings and one emitted
// object, moved each sub-step (base velocity, trajectory, range, gravity,
// the capped move), and ended by their range, lifetime or a block.
#include <memory>

#include "data/FlowRecords.h"
#include "flow/Emission.h"
#include "stage/StageObjects.h"

class cStageWorld;
class cStageRules;

// A new shot of owner from the settings and one emitted object; it joins
// the shot list and its group, and moves in the sub-step that made it.
cShot& CreateShot(cStageWorld& world, cChara& owner, const std::shared_ptr<cEdShot>& def, const sEmission& emission);
