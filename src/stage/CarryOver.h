#pragma once
// The hero's state carried from one stage into the next: at a stage start
// with the carry-over switch, every group that is both stored and enabled
// by the project is written into the hero's record (or into the stage's
// time limit, the remaining lives and the stage music).
#include "data/Progress.h"
#include "data/StageData.h"
#include "data/SystemData.h"

inline constexpr int kCarryGroupHP = 11;
inline constexpr int kCarryGroupSP = 12;

// Whether group n is carried: stored in the play state and switched on.
bool CarryGroupOn(const cProgress& progress, const cSystemData& system, int nGroup);

// Applies the carried groups to hero (a record of the working stage), the
// stage's time limit and music and the remaining lives.
void ApplyCarriedState(cCharaRecord& hero, cStageData& stage, cProgress& progress, const cSystemData& system);
