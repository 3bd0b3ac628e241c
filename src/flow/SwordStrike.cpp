#include "flow/SwordStrike.h"

// Placeholder until strikes are built: a strike ends at once.
bool StepSwordStrike(cStageWorld&, cShot&) { return true; }
