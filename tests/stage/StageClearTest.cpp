/*
 * Tests the bookkeeping done when a stage is cleared: how many extra lives the new total earns,
 * and how the score, time, clear time, HP and SP join the running totals and find their ranking
 * places. It also checks that the totals stop at INT32_MAX.
 */
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "stage/StageClear.h"

namespace {

struct StageClearTest : ::testing::Test {
    // There is an extra life every 100 points; the stage is set up in the constructor body, after
    // both members are built.
    StageClearTest() {
        system.m_bExtraLifeOn = 1;
        system.m_nExtraLifeScore = 100;
        test.SetUp();
    }
    cProgress& Progress() { return test.world.m_Progress; }
    cSystemData system;
    cTestStage test{MakeStage(20, 15, 2, 12)};
};

}  // namespace

TEST_F(StageClearTest, ExtraLivesOnlyForTheLivesThatFitBelow99) {
    // From 250 to 430 the total passes 300 and 400, which earns two lives, but at 98 lives only
    // one fits under 99.
    EXPECT_EQ(ExtraLivesDue(250, 430, 3, system), 2);
    EXPECT_EQ(ExtraLivesDue(250, 430, 98, system), 1);
    EXPECT_EQ(ExtraLivesDue(250, 430, 99, system), 0);
    EXPECT_EQ(ExtraLivesDue(250, 430, kInfiniteLives, system), 0);
    EXPECT_EQ(ExtraLivesDue(199, 200, 3, system), 1);
    // A step the old total had already reached (200) is not paid again.
    EXPECT_EQ(ExtraLivesDue(200, 299, 3, system), 0);
    // A 50,000-point clear at step 1 with the lives at the cap adds nothing.
    system.m_nExtraLifeScore = 1;
    EXPECT_EQ(ExtraLivesDue(0, 50000, 99, system), 0);
    system.m_nExtraLifeScore = 0;
    // A step of 0, or extra lives switched off, earns nothing.
    EXPECT_EQ(ExtraLivesDue(0, 50000, 3, system), 0);
    system.m_nExtraLifeScore = 100;
    system.m_bExtraLifeOn = 0;
    EXPECT_EQ(ExtraLivesDue(0, 50000, 3, system), 0);
}

TEST_F(StageClearTest, TheStageResultsJoinTheTotalsAndAreRanked) {
    cStageWorld& w = test.world;
    Progress().m_nTotal = 250;
    Progress().m_nScore = 180;
    Progress().m_nLivesLeft = 3;
    Progress().m_nTimeTotal = 10;
    Progress().m_nClearTimeTotal = 1000;
    w.m_nTime = 40;
    w.m_bNoTimeLimit = false;
    w.m_nPlayTime = 2345;
    w.m_pHero->m_nHP = 7;
    w.m_pHero->m_nSP = 3;
    cRankingSet ranking;
    ranking.m_aGenre[0].m_aEntry[0].m_bUsed = 1;
    ranking.m_aGenre[0].m_aEntry[0].m_nValue = 900;
    ranking.m_aGenre[1].m_aEntry.Items().assign(1, ranking.m_aGenre[0].m_aEntry[0]);  // full and better
    system.m_aModeRule.Items()[PLAYMODE_FREE].m_abRule.Items()[4] = 0;

    const sClearResult result = ClearBookkeeping(w, system, {true, PLAYMODE_FREE}, ranking);
    EXPECT_EQ(result.nExtraLives, 2);
    // Values by genre: total 250 + 180, time 10 + 40, clear time 1000 + 2345, then HP and SP.
    EXPECT_EQ(result.anValue, (std::array<int32_t, 5>{430, 50, 3345, 7, 3}));
    // Genre 0 ranks at 1, behind the 900 entry; genre 1 is full of a better one; genres 2 and 3
    // are empty; genre 4 has its rule off. The -1 entries mark no place.
    EXPECT_EQ(result.anRankPos, (std::array<int, 5>{1, -1, 0, 0, -1}));
    EXPECT_TRUE(result.bRanked);
    EXPECT_EQ(Progress().m_nLivesLeft, 3);  // the scene adds them, one message each

    // No time limit: the remaining time neither adds up nor ranks; rankings
    // off: nothing ranks.
    w.m_bNoTimeLimit = true;
    cRankingSet empty;
    const sClearResult again = ClearBookkeeping(w, system, {true, PLAYMODE_FREE}, empty);
    // The first call already raised the time total to 50, and without a time limit the second call
    // adds none of the 40.
    EXPECT_EQ(Progress().m_nTimeTotal, 50);
    EXPECT_EQ(again.anRankPos[1], -1);
    EXPECT_FALSE(ClearBookkeeping(w, system, {false, PLAYMODE_FREE}, empty).bRanked);
}

TEST_F(StageClearTest, TotalsStopAtTheEndOfTheirRange) {
    Progress().m_nTotal = INT32_MAX - 5;
    Progress().m_nScore = 999999;
    test.world.m_pHero->m_nHP = INT32_MAX;
    Progress().m_nHpTotal = 10;
    ClearBookkeeping(test.world, system, {}, cRankingSet());
    EXPECT_EQ(Progress().m_nTotal, INT32_MAX);
    EXPECT_EQ(Progress().m_nHpTotal, INT32_MAX);
}
