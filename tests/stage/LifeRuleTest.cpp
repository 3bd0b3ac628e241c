/*
 * Tests ApplyLifeRule, which after a hero's death spends a life or not, chooses between the retry
 * menu, a restart and game over, and puts progress back to the attempt's start. The fixture gives
 * a start progress with 100 points and a progress that scored up to 450 and changed variable 5.
 * Each call takes the mode, whether this is a test play, and whether the stage takes a carried
 * state.
 */
#include <gtest/gtest.h>

#include "stage/LifeRule.h"

namespace {

struct LifeRuleTest : ::testing::Test {
    LifeRuleTest() {
        // Both progress values hold kGameVariableCount variables, all 0 at the start, so a
        // rollback of variable 5 shows as 0.
        start.m_nTotal = 100;
        start.m_anVar.resize(kGameVariableCount);
        progress = start;
        progress.m_nTotal = 450;          // scored in the attempt
        progress.m_anVar.Items()[5] = 9;  // changed in the attempt
        // 25 switches, none set, so the fixture drops no carried group unless a test sets one.
        system.m_abSwitch2.Items().assign(25, 0);
    }
    cProgress start, progress;
    cSystemData system;
};

}  // namespace

TEST_F(LifeRuleTest, ALifeIsUsedUnlessNoneIsLeftOrTheyDoNotCount) {
    struct {
        int mode;
        bool testPlay;
        int lives;
        eAfterDeath after;
        int livesAfter;
    } cases[] = {
        {PLAYMODE_STORY, false, 3, eAfterDeath::RetryMenu, 2},
        {PLAYMODE_CHALLENGE, false, 3, eAfterDeath::Restart, 2},
        {PLAYMODE_FREE, false, 1, eAfterDeath::Restart, 0},
        {PLAYMODE_STORY, false, 0, eAfterDeath::GameOver, 0},
        {PLAYMODE_FREE, false, -2, eAfterDeath::GameOver, -2},
        {PLAYMODE_STORY, false, kInfiniteLives, eAfterDeath::RetryMenu, kInfiniteLives},
        {PLAYMODE_FREE, true, kInfiniteLives, eAfterDeath::Restart, kInfiniteLives},
        {PLAYMODE_FREE, true, 0, eAfterDeath::Restart, 0},
    };
    for (const auto& c : cases) {
        cProgress p = progress;
        p.m_nLivesLeft = c.lives;
        // A life is spent only when lives remain; 0 or fewer lives means game over, and the count
        // is left as it was.
        EXPECT_EQ(ApplyLifeRule(p, start, {c.mode, c.testPlay, false}, system), c.after) << c.mode << " " << c.lives;
        EXPECT_EQ(p.m_nLivesLeft, c.livesAfter) << c.mode << " " << c.lives;
        // A game that is over keeps what the attempt made of it.
        EXPECT_EQ(p.m_nTotal, c.after == eAfterDeath::GameOver ? 450 : 100);
    }
    // With the retry menu off, a story death with lives left restarts instead of showing the menu.
    system.m_bRetryMenu = 0;
    progress.m_nLivesLeft = 3;
    EXPECT_EQ(ApplyLifeRule(progress, start, {PLAYMODE_STORY, false, false}, system), eAfterDeath::Restart);
}

TEST_F(LifeRuleTest, VariablesGoBackWhenTheModeKeepsThem) {
    // Keep flags for the play modes; the table below says which modes roll variable 5 back to the
    // start's 0.
    system.m_abKeepVars[0] = 1;
    system.m_abKeepVars[1] = 0;
    system.m_abKeepVars[2] = 0;
    system.m_abKeepVars[3] = 1;
    struct {
        int mode;
        bool testPlay;
        int var5;
    } cases[] = {{PLAYMODE_STORY, false, 0}, {PLAYMODE_CHALLENGE, false, 9}, {PLAYMODE_FREE, false, 9},
                 {PLAYMODE_FREE, true, 0}};
    for (const auto& c : cases) {
        cProgress p = progress;
        p.m_nLivesLeft = 3;
        ApplyLifeRule(p, start, {c.mode, c.testPlay, false}, system);
        EXPECT_EQ(p.m_anVar[5], c.var5) << c.mode << c.testPlay;
    }
}

TEST_F(LifeRuleTest, TheGroupsMarkedForALostLifeAreDroppedOnlyWhenTheStageTakesACarriedState) {
    progress.m_nLivesLeft = 3;
    // All 25 carried groups set, and switches 11 and 23 marked to drop after a lost life.
    progress.m_abCarry.Items().assign(25, 1);
    system.m_abSwitch2.Items()[11] = 1;
    system.m_abSwitch2.Items()[23] = 1;
    cProgress carryIn = progress;
    ApplyLifeRule(carryIn, start, {PLAYMODE_FREE, false, true}, system);
    EXPECT_EQ(carryIn.m_abCarry[11], 0);
    EXPECT_EQ(carryIn.m_abCarry[23], 0);
    // A group that is not marked, such as 12, stays carried.
    EXPECT_EQ(carryIn.m_abCarry[12], 1);
    // Without a carried state taken in, the marked groups stay carried.
    ApplyLifeRule(progress, start, {PLAYMODE_FREE, false, false}, system);
    EXPECT_EQ(progress.m_abCarry[11], 1);
}
