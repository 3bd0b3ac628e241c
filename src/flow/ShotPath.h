#pragma once
// The path a shot takes after its launch (its trajectory): aiming once,
// homing over a window of its life, a wave, a fall. Run once per sub-step
// for every living shot, before the shot moves.
#include "stage/StageObjects.h"

class cStageWorld;

// Changes the shot's inertia and velocity for this sub-step (its
// trajectory kind and state are cShot::m_Path).
void RunTrajectory(cStageWorld& world, cShot& shot);
