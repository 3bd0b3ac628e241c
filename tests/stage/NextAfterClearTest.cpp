/*
 * Tests NextAfterClear, which chooses the scene after a cleared stage from the play mode and what
 * the play names: the next area of a series, the challenge list, the world map or the title. It
 * also updates the records the clear earns and can store the hero for the next stage. The fixture
 * starts a series with its first area file and area 1, and its loadStage records each file asked
 * for and returns loadWorks. Next sets the title action and the next area and returns the chosen
 * scene.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/TempFolder.h"
#include "StageFixture.h"
#include "core/Scene.h"
#include "data/ProgressFiles.h"
#include "data/RecordFile.h"
#include "data/WorldMap.h"
#include "stage/NextAfterClear.h"

namespace {

// Title action values used here for the play modes.
enum { STORY = 0, CHALLENGE = 2, FREE = 3, REPLAY = 4 };

struct NextAfterClearTest : ::testing::Test {
    NextAfterClearTest() {
        test.SetUp();
        Progress().ResetRecord();
        // A name ending in "-1" marks the progress as a series, as SeriesNames checks.
        Progress().SetStageFile("data\\stg4\\c01-1.stg4");
        Progress().m_nAreaNo = 1;
        play.loadStage = [this](const std::string& file) {
            loaded.push_back(file);
            return loadWorks;
        };
    }
    cProgress& Progress() { return test.world.m_Progress; }
    int Next(int titleAction, int nextArea = 0) {
        play.nTitleAction = titleAction;
        play.nNextArea = nextArea;
        // The last argument reaches the carried hero's background music, as the carry test shows
        // with 5.
        return NextAfterClear(test.world, play, system, 0);
    }

    cTestStage test{MakeStage(20, 15, 2, 12)};
    cSystemData system;
    sClearedPlay play;
    std::vector<std::string> loaded;
    bool loadWorks = true;
};

}  // namespace

TEST(SeriesNames, TheBaseEndsBeforeTheLastDashOneAndTheAreaKeepsTheExtension) {
    cProgress progress;
    progress.SetStageFile("c01-1");
    EXPECT_TRUE(progress.m_bSeries);
    EXPECT_EQ(SeriesBase("c01-1"), "c01");
    progress.SetStageFile("boss");
    EXPECT_FALSE(progress.m_bSeries);
    // The number after the last dash is replaced by the area number, and anything after it, such
    // as the extension, is kept.
    EXPECT_EQ(SeriesAreaFile("data\\stg4\\c01-1.stg4", 2), "data\\stg4\\c01-2.stg4");
    // Only the last dash counts: the "-1" inside "x-1y" is left alone and "10" becomes "12".
    EXPECT_EQ(SeriesAreaFile("x-1y-10.stg4_003", 12), "x-1y-12.stg4_003");
}

TEST_F(NextAfterClearTest, ANamedAreaOfTheSeriesPlaysNextAndAFailedOneFallsBackToTheMode) {
    EXPECT_EQ(Next(STORY, 3), SCENE_STAGE);
    // Area 3 of the series is built from the first file's name and loaded.
    EXPECT_EQ(loaded, std::vector<std::string>{"data\\stg4\\c01-3.stg4"});
    EXPECT_EQ(Progress().m_nAreaNo, 3);
    EXPECT_EQ(Progress().m_szStageFile, "data\\stg4\\c01-1.stg4");  // the series keeps its first file

    loadWorks = false;
    // In free mode a series area that fails to load ends at the title, and the area number stays
    // at the last one that loaded.
    EXPECT_EQ(Next(FREE, 4), SCENE_TITLE);  // a series without a next area ends
    EXPECT_EQ(Progress().m_nAreaNo, 3);

    // Replays and test plays never go on to another file; no area named, none tried.
    loaded.clear();
    loadWorks = true;
    // A replay and a test play return to the stage without loading anything, even with an area
    // named.
    EXPECT_EQ(Next(REPLAY, 4), SCENE_STAGE);
    play.bTestPlay = true;
    EXPECT_EQ(Next(FREE, 4), SCENE_STAGE);
    play.bTestPlay = false;
    EXPECT_EQ(Next(FREE, 0), SCENE_TITLE);
    EXPECT_TRUE(loaded.empty());
    Progress().SetStageFile("boss.stg4");
    // A stage that is not a series is played again in free mode, with no load tried.
    EXPECT_EQ(Next(FREE, 2), SCENE_STAGE);  // a single free stage is played again
    EXPECT_TRUE(loaded.empty());
}

TEST_F(NextAfterClearTest, AChallengeClearKeepsTheBestScoreAndOpensTheNextStage) {
    cTempFolder folder;
    std::filesystem::create_directories("user_data/challenge");
    system.m_nStageCount = 40;
    // Stage 3 keeps its record at index 2 of the challenge list.
    Progress().m_aChallenge.resize(40);
    Progress().m_aChallenge[2].m_nHighScore = 3000;
    Progress().m_nChallengeTotal = 3500;
    Progress().m_nStageNo = 3;
    Progress().m_nStageCounter = 3;
    Progress().m_nTotal = 5000;
    EXPECT_EQ(Next(CHALLENGE), SCENE_CHALLENGE_LIST);
    EXPECT_EQ(Progress().m_aChallenge[2].m_bCleared, 1);
    EXPECT_EQ(Progress().m_aChallenge[2].m_nHighScore, 5000);
    // The challenge total grows by the raised best: 3500 + (5000 - 3000) = 5500.
    EXPECT_EQ(Progress().m_nChallengeTotal, 5500);
    // The stage counter goes up by one, opening the next stage.
    EXPECT_EQ(Progress().m_nStageCounter, 4);
    cProgress saved;
    // The challenge record is also written to the user data folder, with the new total.
    ASSERT_EQ(LoadRecordFile(saved, "user_data\\challenge\\Challenge.dat"), eLoadResult::Loaded);
    EXPECT_EQ(saved.m_nChallengeTotal, 5500);

    // A lower total changes no best; the last stage opens nothing more.
    Progress().m_aChallenge[39].m_nHighScore = 200;
    Progress().m_nTotal = 100;
    // The system has 40 stages, so clearing stage 40 opens nothing more.
    Progress().m_nStageNo = 40;
    Progress().m_nStageCounter = 40;
    Next(CHALLENGE);
    EXPECT_EQ(Progress().m_nChallengeTotal, 5500);
    EXPECT_EQ(Progress().m_aChallenge[39].m_nHighScore, 200);
    EXPECT_EQ(Progress().m_nStageCounter, 40);
}

TEST_F(NextAfterClearTest, AStoryClearMarksTheEntryAndFollowsItsChoice) {
    cWorldMap map;
    map.m_nStartX = 2;
    map.m_nStartY = 3;
    cWorldPoint& point = map.m_aPoint.emplace_back();
    point.m_nX = 5;
    point.m_nY = 6;
    // Two entries at the point, and entry 1 is the one given a cleared flag; the hero's map
    // position (5, 6) matches the point.
    point.m_aEntry.resize(2);
    cWorldEntry& entry = point.m_aEntry[1];
    entry.m_nClearedFlag = 7;
    play.pWorldMap = &map;
    Progress().m_nMapX = 5;
    Progress().m_nMapY = 6;
    Progress().m_nValue04 = 1;
    Progress().m_nTotal = 800;
    Progress().m_anCleared[4] = 1;

    EXPECT_EQ(Next(STORY), SCENE_WORLD_MAP);
    // Clearing marks the entry's flag 7.
    EXPECT_EQ(Progress().m_anCleared[7], 1);
    ASSERT_EQ(Progress().m_aStageScore.size(), 1u);
    // The score list gets one entry with this play's total.
    EXPECT_EQ(Progress().m_aStageScore[0].m_nHighScore, 800);
    Progress().m_nTotal = 600;
    entry.m_nValue6 = 2;
    // m_nValue6 of 2 ends at the title; the lower total keeps the best of 800 and adds no score
    // entry.
    EXPECT_EQ(Next(STORY), SCENE_TITLE);
    EXPECT_EQ(Progress().m_aStageScore[0].m_nHighScore, 800);  // the higher stays
    EXPECT_EQ(Progress().m_aStageScore.size(), 1u);

    entry.m_nValue6 = 1;
    // m_nValue6 of 1 goes to the world map with every cleared flag reset but flag 0, and the map
    // position back at the map's start.
    EXPECT_EQ(Next(STORY), SCENE_WORLD_MAP);
    EXPECT_EQ(Progress().m_nValue05, 1);
    EXPECT_EQ(Progress().m_anCleared[7], 0);
    EXPECT_EQ(Progress().m_anCleared[4], 0);
    EXPECT_EQ(Progress().m_anCleared[0], 1);
    EXPECT_EQ(Progress().m_nMapX, 2);
    EXPECT_EQ(Progress().m_nMapY, 3);
}

TEST_F(NextAfterClearTest, AStageThatHandsItsHeroOnStoresTheGroupsTheProjectAllows) {
    // A stage set to carry its hero out stores it on the clear.
    test.stage.m_bCarryOut = 1;
    system.m_abCarrySwitch.Items().assign(25, 0);
    // Only carry switch 11 is set, so only group 11 is stored as carried.
    system.m_abCarrySwitch.Items()[11] = 1;
    test.world.m_pHero->m_nHP = 4;
    test.world.m_pHero->m_nGiant = 3;
    test.world.m_nTime = 77;
    play.nTitleAction = FREE;
    NextAfterClear(test.world, play, system, 5);
    EXPECT_TRUE(Progress().m_bCarryStored);
    EXPECT_EQ(Progress().m_abCarry[11], 1);
    EXPECT_EQ(Progress().m_abCarry[12], 0);
    const cCarryChara& carried = Progress().m_aCarry[0];
    // The carried hero keeps its HP, its giant value, the world's time left and the music number
    // passed in.
    EXPECT_EQ(carried.m_nCarryHP, 4);
    EXPECT_EQ(carried.m_Chara.m_nGiant, 3);
    EXPECT_EQ(carried.m_nTimeLimit, 77);
    EXPECT_EQ(carried.m_nBgm, 5);
}
