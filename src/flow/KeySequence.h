#pragma once
// Whether player 1's recent keys match a flow's key conditions, read as a
// sequence in time (the first condition earliest, the last one now), with
// up to nWindow frames allowed between two steps.
#include <vector>

#include "data/FlowRecords.h"

class cStageWorld;
class cChara;
class cInputHistory;

bool MatchKeySequence(const std::vector<const cEdKeyCondition*>& conditions, int nWindow, const cChara& owner,
                      const cInputHistory& history);
