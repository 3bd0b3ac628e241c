#pragma once
// A sword strike: a shot that does not move, placed by its owner's box and
// facing, frame by frame of its sword type.
#include "stage/StageObjects.h"

class cStageWorld;

// One sub-step of a strike; true when it has ended (its owner is gone or
// its last frame is over).
bool StepSwordStrike(cStageWorld& world, cShot& strike);
