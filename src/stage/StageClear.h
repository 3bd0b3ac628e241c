#pragma once
// The bookkeeping of a cleared stage: the stage's results join the run's
// totals (score, remaining time, clear time, remaining HP and SP: also the
// five ranking values), the extra lives the new total earns, and where the
// totals would enter the stage's rankings.
#include <array>
#include <cstdint>

#include "data/RankingSet.h"

class cStageWorld;
class cSystemData;

inline constexpr int kMaxLives = 99;

struct sClearResult {
    // Lives to add, one message each: only those that fit below the cap.
    int nExtraLives = 0;
    std::array<int32_t, kRankingGenreCount> anValue{};
    std::array<int, kRankingGenreCount> anRankPos{-1, -1, -1, -1, -1};  // -1: not ranked
    bool bRanked = false;
};

// How the play ranks: rankings on for the play, and the mode's genres.
struct sRankingPlay {
    bool bOn = false;
    int nPlayMode = 0;
};

// Lives earned by the total passing multiples of the project's score step,
// never more than fit below kMaxLives; none with unlimited lives or the
// extra life switched off.
int ExtraLivesDue(int64_t nOldTotal, int64_t nNewTotal, int nLivesLeft, const cSystemData& system);

// Adds the stage's results to the totals of world's play state and ranks
// them in ranking. Remaining time is ranked only for a stage with a time limit.
sClearResult ClearBookkeeping(cStageWorld& world, const cSystemData& system, const sRankingPlay& play,
                              const cRankingSet& ranking);
