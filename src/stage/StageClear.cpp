/*
 * Adds a cleared stage's results to the run's totals, clamping each sum to the 32-bit range. It
 * then works out the extra lives the new score total earns. It also finds where each total would
 * enter the rankings whose genres the play mode's rule switches on.
 */
#include "stage/StageClear.h"

#include <algorithm>
#include <climits>

#include "data/SystemData.h"
#include "stage/StageWorld.h"

namespace {

constexpr int kGenreRemainingTime = 1;

// Sums of 32-bit values that a long run could push past the range.
int32_t AddClamped(int32_t total, int64_t add) {
    // The sum is taken in 64 bits first, so a total of 2147483000 plus 1000 stops at INT32_MAX
    // instead of wrapping to a negative value.
    return int32_t(std::clamp<int64_t>(int64_t(total) + add, INT32_MIN, INT32_MAX));
}

bool GenreOn(const cSystemData& system, const sRankingPlay& play, int genre) {
    // A genre counts only when rankings are on for the play and both the mode index and the genre
    // index lie inside the project's rule lists.
    if (!play.bOn || !system.m_aModeRule.InRange(play.nPlayMode)) return false;
    const auto& rule = system.m_aModeRule.Items()[size_t(play.nPlayMode)].m_abRule;
    return rule.InRange(genre) && rule.Items()[size_t(genre)] != 0;
}

}  // namespace

int ExtraLivesDue(int64_t nOldTotal, int64_t nNewTotal, int nLivesLeft, const cSystemData& system) {
    const int64_t step = system.m_nExtraLifeScore;
    if (nLivesLeft == kInfiniteLives || !system.m_bExtraLifeOn || step <= 0) return 0;
    // Counts the step multiples passed: with a step of 10000, totals 19500 to 31000 give 3 - 1 =
    // 2. The clamp then cuts this to the room below kMaxLives, so with 98 lives left only 1 is
    // due. A total that falls gives 0.
    const int64_t earned = nNewTotal / step - nOldTotal / step;
    return int(std::clamp<int64_t>(earned, 0, std::max(0, kMaxLives - nLivesLeft)));
}

sClearResult ClearBookkeeping(cStageWorld& world, const cSystemData& system, const sRankingPlay& play,
                              const cRankingSet& ranking) {
    cProgress& progress = world.m_Progress;
    // The total before this stage is kept so that ExtraLivesDue sees which step multiples this
    // stage's score crossed.
    const int32_t oldTotal = progress.m_nTotal;
    progress.m_nTotal = AddClamped(progress.m_nTotal, progress.m_nScore);
    if (!world.m_bNoTimeLimit) progress.m_nTimeTotal = AddClamped(progress.m_nTimeTotal, world.m_nTime);
    progress.m_nClearTimeTotal = AddClamped(progress.m_nClearTimeTotal, world.m_nPlayTime);
    if (world.m_pHero) {
        progress.m_nHpTotal = AddClamped(progress.m_nHpTotal, world.m_pHero->m_nHP);
        progress.m_nSpTotal = AddClamped(progress.m_nSpTotal, world.m_pHero->m_nSP);
    }

    sClearResult result;
    result.nExtraLives = ExtraLivesDue(oldTotal, progress.m_nTotal, progress.m_nLivesLeft, system);
    result.anValue = {progress.m_nTotal, progress.m_nTimeTotal, progress.m_nClearTimeTotal, progress.m_nHpTotal,
                      progress.m_nSpTotal};
    for (int genre = 0; genre < kRankingGenreCount; ++genre) {
        if (!GenreOn(system, play, genre) || !ranking.m_aGenre.InRange(genre)) continue;
        if (genre == kGenreRemainingTime && world.m_bNoTimeLimit) continue;
        const int pos = FindRankPos(ranking.m_aGenre.Items()[size_t(genre)], result.anValue[size_t(genre)]);
        result.anRankPos[size_t(genre)] = pos;
        // Genres that are skipped keep -1. bRanked turns true as soon as any genre finds a
        // position.
        result.bRanked = result.bRanked || pos >= 0;
    }
    return result;
}
