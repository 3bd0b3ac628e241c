#pragma once
// Saving a recording with its stage and start state, and loading a replay
// file for play.
#include <string>

#include "data/Progress.h"
#include "data/StageData.h"
#include "data/StageLoad.h"

// Writes recording `which` (0 current, 1 previous) with its start snapshot.
// The stage image takes the palettes and placements from the working stage
// and everything else from the pristine copy (as play does not change the
// former and does change the latter). False when the file cannot be written.
bool SaveReplay(int which, const std::string& path, const cStageData& stage, const cStageData& pristine);

// Reads a replay file into the working stage (made ready for play as a stage
// file is), its pristine copy, g_ReplayNow (rewound) and, for files from
// version 173 on, the play state; an older file leaves the play state as it
// was. All or nothing: false, with a report line naming the file, when it
// is missing or damaged (a recording whose run lists do not match its
// values is damaged), and when the stage places no hero.
bool LoadReplay(const std::string& path, const cStageLoadRules& rules, cStageData& stage, cStageData& pristine,
                cProgress& progress);
