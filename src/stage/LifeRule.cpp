/*
 * Applies a lost life to the play progress and picks what follows. KeepVars chooses which of the
 * project's variable-keeping switches applies, and ApplyLifeRule consults it after spending the
 * life and dropping the marked carried groups.
 */
#include "stage/LifeRule.h"

#include <algorithm>

namespace {

// The variables switch that serves a play: the test play has its own.
constexpr int kKeepVarsTestPlay = 3;

bool KeepVars(const sLifeRulePlay& play, const cSystemData& system) {
    // Play modes outside 0..2 are clamped to the nearest one, so the index is always 0 to 3.
    const int index = play.bTestPlay ? kKeepVarsTestPlay : std::clamp(play.nPlayMode, 0, 2);
    return system.m_abKeepVars[index] != 0;
}

}  // namespace

eAfterDeath ApplyLifeRule(cProgress& progress, const cProgress& stageStart, const sLifeRulePlay& play,
                          const cSystemData& system) {
    if (!play.bTestPlay && progress.m_nLivesLeft != kInfiniteLives) {
        // With zero or fewer lives this returns before anything else changes, so the score and
        // variables keep the failed attempt's values.
        if (progress.m_nLivesLeft <= 0) return eAfterDeath::GameOver;
        --progress.m_nLivesLeft;
    }
    // Only groups present in both lists are looked at; a nonzero drop flag zeroes the carried
    // group.
    if (play.bCarryIn) {
        auto& carried = progress.m_abCarry.Items();
        const auto& dropped = system.m_abSwitch2.Items();
        for (size_t group = 0; group < carried.size() && group < dropped.size(); ++group)
            if (dropped[group]) carried[group] = 0;
    }
    progress.m_nTotal = stageStart.m_nTotal;
    if (KeepVars(play, system)) progress.m_anVar = stageStart.m_anVar;
    const bool retryMenu = play.nPlayMode == PLAYMODE_STORY && system.m_bRetryMenu != 0;
    return retryMenu ? eAfterDeath::RetryMenu : eAfterDeath::Restart;
}
