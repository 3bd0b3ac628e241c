#pragma once
// A sword strike: a shot that does not move, placed by its owner's box and
// facing, frame by frame of its sword type.
#include <memory>

#include "stage/StageObjects.h"

class cStageWorld;
class cEdShot;

// A strike of owner with the command's shot settings, whose trajectory
// byte names the sword type (an entry outside the database is a range
// fault and entry 0 is used). Placed at its first frame; null when the
// database has no sword types at all.
cShot* CreateSwordStrike(cStageWorld& world, cChara& owner, const std::shared_ptr<cEdShot>& def);

// One sub-step of a strike; true when it has ended (its owner is gone or
// its last frame is over). A frame of t tenths of a second lasts
// t x 6 x L + 1 sub-steps.
bool StepSwordStrike(cStageWorld& world, cShot& strike);
