/*
 * Checks progress records: the round trip, the stored field order of an old version, default
 * values for fields missing from older layouts, Normalize, the lives rule, the new-game reset, and
 * story and challenge save files written into a temporary folder. FilledProgress sets nonzero
 * values across the record, so a test can see which fields were overwritten. SystemWithLives
 * builds system data with per-mode lives counts and infinite flags.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/TempFolder.h"
#include "ByteBuilder.h"
#include "RecordRoundTrip.h"
#include "data/ProgressFiles.h"
#include "data/SystemData.h"
#include "data/WorldMap.h"

namespace {

// The carry list, stage score, challenge result, cleared flags and variables each get one or more
// entries, so the nested lists also take part in the round trip.
cProgress FilledProgress() {
    cProgress progress;
    progress.m_nMapX = 3;
    progress.m_nLivesLeft = 4;
    progress.m_nHpTotal = 12;
    progress.m_nMapFacing = 2;
    progress.m_nReturnX = 5;
    progress.m_bAutoSave = 1;
    progress.m_nContinueFacing = 1;
    progress.m_szStageFile = "data\\stg4\\c01-1.stg4_000";
    progress.m_SaveDate = {2026, 12, 0, 13, 21, 40, 5, 999};
    progress.m_abCarry.Items().assign(kCarryGroupCount, 1);
    cCarryChara& carry = progress.m_aCarry.emplace_back();
    carry.m_nCarryHP = 30;
    carry.m_Chara.m_nGraphicNo = 2;
    progress.m_aStageScore.emplace_back().m_szStageFile = "c01-1.stg4";
    progress.m_aChallenge.emplace_back().m_nHighScore = 500;
    progress.m_anCleared = {1, 0, 1};
    progress.m_anVar = {0, -7};
    return progress;
}

// The first three modes get the same lives count and the fourth gets 99. Only the first two modes
// take the infinite flag.
cSystemData SystemWithLives(int lives, int infinite) {
    cSystemData system;
    system.m_anModeLives = {lives, lives, lives, 99};
    system.m_anModeInfinite = {infinite, infinite, 0, 0};
    return system;
}

}  // namespace

TEST(Progress, RoundTripsAndEveryTruncationFails) {
    cVector<cProgress> list{FilledProgress()};
    ExpectRoundTripAndTruncationsFail(list);
}

TEST(Progress, StoredOrderOfAnOldFile) {
    // Version 400: no continue point, no carry switches after the date.
    auto bytes = cByteBuilder()
                     .U32(400).U32(28)
                     .Ints({1, 7, 8, 0, 0, 3, 1, 5, 4, 100, 200, 0, 0, 0, 6, 0, 1, 9, 0, 3, 0, 2, 3, 2, -1, 1, 0, 0})
                     .U32(2).Str("s.stg4").Str("me")
                     .U16(2001).U16(2).U16(3).U16(4).U16(5).U16(6).U16(7).U16(8)
                     .U32(0)                          // carried characters
                     .U32(1).U32(1).Ints({42}).U32(1).Str("s.stg4")  // one stage score
                     .U32(0)                          // challenge results
                     .U32(2).Ints({1, 1})             // cleared flags
                     .U32(1).Ints({77})               // variables
                     .Bytes();
    cProgress progress;
    std::string error;
    // The error text is printed if parsing fails.
    ASSERT_TRUE(ParseRecordFile(progress, bytes, {}, &error)) << error;
    EXPECT_EQ(progress.m_nMapX, 7);
    EXPECT_EQ(progress.m_nLivesLeft, 4);
    EXPECT_EQ(progress.m_nBgmNow, 9);
    EXPECT_EQ(progress.m_bBgmLoopNow, 0);
    EXPECT_EQ(progress.m_nHpTotal, 6);
    EXPECT_EQ(progress.m_nMapFacing, 3);
    EXPECT_EQ(progress.m_nReturnY, 3);
    EXPECT_EQ(progress.m_nStageCounter, 2);
    EXPECT_EQ(progress.m_nSaveSlot, -1);
    EXPECT_EQ(progress.m_bAutoSave, 1);
    EXPECT_EQ(progress.m_szName, "me");
    EXPECT_EQ(progress.m_SaveDate.wYear, 2001);
    EXPECT_EQ(progress.m_SaveDate.wMilliseconds, 8);
    ASSERT_EQ(progress.m_aStageScore.size(), 1u);
    EXPECT_EQ(progress.m_aStageScore[0].m_nHighScore, 42);
    EXPECT_EQ(progress.m_anVar.Items(), std::vector<int32_t>{77});
    // Files from before the carry switches carried every group.
    EXPECT_EQ(progress.m_abCarry.Items(), std::vector<int32_t>(kCarryGroupCount, 1));
}

TEST(Progress, OlderLayoutsTakeTheUpgradeValuesNotThoseOfTheRecordReadBefore) {
    // The stale record is written in an older layout and read into a target that still holds
    // FilledProgress values. Fields missing from that layout must get upgrade defaults, not the
    // target's old values. By the rows, bgm loop becomes 1 and the other fields 0 until their
    // layout gains them: auto save from 181, HP total from 190, return X from 193, facing from 677
    // and continue X from 698.
    cProgress stale = FilledProgress();
    stale.m_bBgmLoopNow = 0;
    stale.m_bReturnPending = 1;
    stale.m_bContinuePoint = 1;
    stale.m_nContinueX = 9;
    stale.m_bAutoSave = 1;
    struct Case {
        int version;
        int32_t bgmLoop, autoSave, hpTotal, returnX, facing, continueX;
    } cases[] = {
        {160, 1, 0, 0, 0, 0, 0},
        {181, 0, 1, 0, 0, 0, 0},
        {190, 0, 1, 12, 0, 0, 0},
        {193, 0, 1, 12, 5, 0, 0},
        {677, 0, 1, 12, 5, 2, 0},
        {698, 0, 1, 12, 5, 2, 9},
    };
    for (const Case& c : cases) {
        cProgress target = FilledProgress();  // values a previous file left
        target.m_nContinueX = 33;
        ASSERT_TRUE(ParseRecordFile(target, SerializeRecordFile(stale, c.version))) << c.version;
        EXPECT_EQ(target.m_bBgmLoopNow, c.bgmLoop) << c.version;
        EXPECT_EQ(target.m_bAutoSave, c.autoSave) << c.version;
        EXPECT_EQ(target.m_nHpTotal, c.hpTotal) << c.version;
        EXPECT_EQ(target.m_nReturnX, c.returnX) << c.version;
        EXPECT_EQ(target.m_nMapFacing, c.facing) << c.version;
        EXPECT_EQ(target.m_nContinueX, c.continueX) << c.version;
        EXPECT_EQ(target.m_abCarry.size(), size_t(kCarryGroupCount)) << c.version;
    }
}

TEST(Progress, NormalizeKeepsTheMarkerOnTheMapAndSizesTheChallengeResults) {
    cWorldMap map;  // 20 x 15, start (9, 7)
    cSystemData system;
    system.m_nStageCount = 40;
    cProgress progress;
    progress.m_nMapX = 20;
    progress.m_nMapY = 14;
    progress.m_aChallenge.resize(12, cChallengeResult());
    progress.m_aChallenge[11].m_nHighScore = 5;
    // X 20 is off the 20-wide map and goes back to the start X of 9, while Y 14 is in range and is
    // kept. The challenge list grows from 12 to the stage count of 40, keeping entry 11 and adding
    // default entries.
    progress.Normalize(map, system);
    EXPECT_EQ(progress.m_nMapX, 9);
    EXPECT_EQ(progress.m_nMapY, 14);
    ASSERT_EQ(progress.m_aChallenge.size(), 40u);
    EXPECT_EQ(progress.m_aChallenge[11].m_nHighScore, 5);
    EXPECT_EQ(progress.m_aChallenge[39].m_nHighScore, 0);
    EXPECT_EQ(progress.m_aChallenge[39].m_bCleared, 0);
}

TEST(Progress, LivesRuleAndNewGame) {
    struct Case {
        int infinite, lives, livesLeft, wantLives, wantLeft;
    } cases[] = {
        {1, 3, 2, kInfiniteLives, kInfiniteLives},
        {0, 3, 2, 3, 2},
        {0, kInfiniteLives, kInfiniteLives, kInfiniteLives, 5},
    };
    for (const Case& c : cases) {
        cProgress progress;
        progress.m_nLives = c.lives;
        progress.m_nLivesLeft = c.livesLeft;
        progress.ApplyLivesRule(SystemWithLives(5, c.infinite), PLAYMODE_CHALLENGE);
        EXPECT_EQ(progress.m_nLives, c.wantLives);
        EXPECT_EQ(progress.m_nLivesLeft, c.wantLeft);
    }

    cWorldMap map;
    cProgress progress = FilledProgress();
    progress.m_bBgmLoopNow = 1;
    // The reset sets lives 5, name "aaa", stage counter 1, save slot -1, the map start position,
    // one carried character, the first cleared flag, and zeroed carry switches and variables.
    progress.ResetForNewGame(map, SystemWithLives(5, 0));
    EXPECT_EQ(progress.m_nLives, 5);
    EXPECT_EQ(progress.m_nLivesLeft, 4);
    EXPECT_EQ(progress.m_bBgmLoopNow, 0);  // every stored field starts at 0
    EXPECT_EQ(progress.m_nHpTotal, 0);
    EXPECT_EQ(progress.m_szStageFile, "");
    EXPECT_EQ(progress.m_szName, "aaa");
    EXPECT_EQ(progress.m_nStageCounter, 1);
    EXPECT_EQ(progress.m_nSaveSlot, -1);
    EXPECT_EQ(progress.m_nMapX, 9);
    EXPECT_EQ(progress.m_nMapY, 7);
    EXPECT_EQ(progress.m_abCarry.Items(), std::vector<int32_t>(kCarryGroupCount, 0));
    EXPECT_EQ(progress.m_aCarry.size(), 1u);
    ASSERT_EQ(progress.m_anCleared.size(), size_t(kClearedFlagCount));
    EXPECT_EQ(progress.m_anCleared[0], 1);
    EXPECT_EQ(progress.m_anCleared[1], 0);
    EXPECT_EQ(progress.m_anVar.Items(), std::vector<int32_t>(kGameVariableCount, 0));
    EXPECT_TRUE(progress.m_aStageScore.empty());
    EXPECT_TRUE(progress.m_aChallenge.empty());
}

TEST(ProgressFiles, StorySlotsSaveLoadAndScan) {
    // The file name number is the slot plus one, written with two digits.
    EXPECT_EQ(StorySavePath(0), "user_data\\story\\Story01.dat");
    EXPECT_EQ(StorySavePath(9), "user_data\\story\\Story10.dat");
    EXPECT_EQ(StorySavePath(98), "user_data\\story\\Story99.dat");

    cTempFolder folder;
    std::filesystem::create_directories("user_data/story");
    cWorldMap map;
    cSystemData system = SystemWithLives(5, 0);
    system.m_nStageCount = 3;
    cProgress saved = FilledProgress();
    saved.m_nLivesLeft = kInfiniteLives;
    STORYSLOT summary;
    ASSERT_TRUE(SaveStory(saved, 9, &summary));
    EXPECT_TRUE(std::filesystem::exists("user_data/story/Story10.dat"));
    EXPECT_TRUE(summary.bUsed);
    EXPECT_GE(summary.date.wYear, 2024);
    EXPECT_EQ(summary.date, saved.m_SaveDate);

    cProgress loaded;
    // The stored infinite lives left become the mode's 5, and the challenge list is sized to the
    // stage count of 3.
    ASSERT_EQ(LoadStory(loaded, 9, map, system), eLoadResult::Loaded);
    EXPECT_EQ(loaded.m_nLivesLeft, 5);  // a stored infinite count meets a finite mode
    EXPECT_EQ(loaded.m_aChallenge.size(), 3u);
    EXPECT_EQ(loaded.m_szStageFile, saved.m_szStageFile);

    cProgress untouched = FilledProgress();
    // A missing slot gives Missing and leaves the target as it was.
    EXPECT_EQ(LoadStory(untouched, 3, map, system), eLoadResult::Missing);
    EXPECT_EQ(untouched.m_nMapX, 3);

    WriteTestFile("user_data/story/Story02.dat", "not a save");
    // The scan returns kStorySlotCount entries. A file that cannot be read counts as unused, just
    // like a missing one.
    const std::vector<STORYSLOT> slots = ScanStorySlots();
    ASSERT_EQ(slots.size(), size_t(kStorySlotCount));
    EXPECT_TRUE(slots[9].bUsed);
    EXPECT_EQ(slots[9].date, saved.m_SaveDate);
    EXPECT_FALSE(slots[1].bUsed);  // damaged
    EXPECT_FALSE(slots[0].bUsed);  // missing
}

TEST(ProgressFiles, ChallengeFileAndDateText) {
    SAVEDATE date{2026, 1, 2, 3, 4, 5, 6, 7};
    // The text shows the year, a two-digit month, then the fourth field as the day and the fifth
    // and sixth as hour and minute. The third, seventh and eighth fields are left out.
    EXPECT_EQ(SlotDateText(date), "2026/01/03 04:05\n");

    cTempFolder folder;
    std::filesystem::create_directories("user_data/challenge");
    cWorldMap map;
    cSystemData system = SystemWithLives(5, 1);
    system.m_nStageCount = 40;
    cProgress saved = FilledProgress();
    saved.m_aChallenge.resize(12, cChallengeResult());
    ASSERT_TRUE(SaveChallenge(saved));
    cProgress loaded;
    // The mode is infinite, so both counts load as infinite. The challenge list grows from 12 to
    // 40 and keeps the high score of entry 0.
    ASSERT_EQ(LoadChallenge(loaded, map, system), eLoadResult::Loaded);
    EXPECT_EQ(loaded.m_nLives, kInfiniteLives);
    EXPECT_EQ(loaded.m_nLivesLeft, kInfiniteLives);
    EXPECT_EQ(loaded.m_aChallenge.size(), 40u);
    EXPECT_EQ(loaded.m_aChallenge[0].m_nHighScore, 500);
}
