#pragma once
// Whether a list of value conditions holds: variables, statuses, status
// flags and states, and distances, each compared by its operator. Flows ask
// with their owner as subject; block and item entries with the hero;
// character entries with the character itself. A condition may draw from
// the stage's random generator, so evaluating one is part of the game's
// course: only the conditions the combination mode reaches are evaluated.
#include "core/RangeFault.h"
#include "data/FlowRecords.h"

class cStageWorld;
class cChara;

// nMode 0: every condition holds (stopping at the first that does not; an
// empty list holds); 1: at least one holds (stopping at the first that
// does); any other mode: false.
bool EvalConditions(cStageWorld& world, cVector<cEdCondition>& conditions, int nMode, cChara& owner);
// One condition. Computing a random, status or variable right side stores
// the value back into the condition (which is why it is not const).
bool EvalCondition(cStageWorld& world, cEdCondition& condition, cChara& owner);
