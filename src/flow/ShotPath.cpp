#include "flow/ShotPath.h"

// Placeholder until the trajectories are built: every shot flies straight.
void RunTrajectory(cStageWorld&, cShot&) {}
