#pragma once
// At a clear of a stage that hands its hero on: the hero's state as it is
// now is stored in the play state, and every group the project lets pass
// is marked, for the next stage that takes a carried state over.
#include "data/Progress.h"
#include "data/SystemData.h"

class cStageWorld;

// nBgm: the music playing now.
void StoreCarriedState(const cStageWorld& world, cProgress& progress, const cSystemData& system, int nBgm);
