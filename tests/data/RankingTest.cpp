/*
 * Tests the ranking helpers: where a value would rank in a genre, how InsertRank places it, and
 * how a ranking set is saved and loaded per play mode and stage file. Genre builds a genre holding
 * the given used values in order, followed by empty entries. Values flattens a genre with -1 for
 * unused entries, so a whole table can be compared in one expectation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../support/TempFolder.h"
#include "data/RankingSet.h"
#include "data/SystemData.h"

namespace {

cRankingGenre Genre(bool higherBetter, std::vector<int> used, int unused) {
    cRankingGenre genre;
    genre.m_bHigherBetter = higherBetter;
    for (int value : used) {
        cRankingEntry& entry = genre.m_aEntry.emplace_back();
        entry.m_bUsed = 1;
        entry.m_nValue = value;
        entry.m_szName = "old";
    }
    // Default-constructed entries count as free; Values shows them as -1 because m_bUsed stays
    // unset.
    for (int i = 0; i < unused; ++i) genre.m_aEntry.emplace_back();
    return genre;
}

std::vector<int> Values(const cRankingGenre& genre) {
    std::vector<int> values;
    for (const cRankingEntry& entry : genre.m_aEntry) values.push_back(entry.m_bUsed ? entry.m_nValue : -1);
    return values;
}

}  // namespace

TEST(Ranking, AnEqualScoreGoesAfterTheOnesItTies) {
    cRankingGenre score = Genre(true, {900, 500, 100, 0, 0}, 0);
    // In a higher-is-better genre a tie ranks after the equal value: 500 goes to index 2, behind
    // 900 and the existing 500.
    EXPECT_EQ(FindRankPos(score, 500), 2);
    InsertRank(score, "new", 500);
    EXPECT_EQ(Values(score), (std::vector<int>{900, 500, 500, 100, 0}));
    EXPECT_EQ(score.m_aEntry[2].m_szName, "new");
}

TEST(Ranking, ALowerClearTimeTakesTheFirstPlaceItBeatsOrAnEmptyOne) {
    cRankingGenre time = Genre(false, {1200, 1600}, 3);
    // In a lower-is-better genre, 1500 beats 1600 and so takes index 1.
    EXPECT_EQ(FindRankPos(time, 1500), 1);
    InsertRank(time, "new", 1500);
    EXPECT_EQ(Values(time), (std::vector<int>{1200, 1500, 1600, -1, -1}));
    // 9000 beats no used entry, so it takes the first free entry, index 3.
    EXPECT_EQ(FindRankPos(time, 9000), 3);  // beats nothing, but an entry is free
}

TEST(Ranking, AValueThatEntersNowhereIsNotKept) {
    cRankingGenre full = Genre(true, {30, 20, 10}, 0);
    // -1 means no place. A value equal to the last entry of a full table does not push it out.
    EXPECT_EQ(FindRankPos(full, 10), -1);
    InsertRank(full, "new", 5);
    EXPECT_EQ(Values(full), (std::vector<int>{30, 20, 10}));
    cRankingGenre empty;
    // A genre with no entries at all takes nothing in.
    InsertRank(empty, "new", 5);
    EXPECT_TRUE(empty.m_aEntry.empty());
}

TEST(Ranking, SavedPerModeAndStageFileAndFreshWhenMissing) {
    cTempFolder folder;
    std::filesystem::create_directories("user_data/free");
    cRankingSet set = LoadRanking(PLAYMODE_FREE, "data\\stg4\\c01-1.stg4_000");
    // A missing ranking file yields a fresh set with every entry unused.
    EXPECT_EQ(Values(set.m_aGenre[0]), std::vector<int>(kRankingEntryCount, -1));
    InsertRank(set.m_aGenre[0], "abc", 700);
    ASSERT_TRUE(SaveRanking(set, PLAYMODE_FREE, "data\\stg4\\c01-1.stg4_000"));
    // The file is named from the stage file name alone with "rkg" appended, inside the folder of
    // the play mode.
    EXPECT_TRUE(std::filesystem::exists("user_data/free/c01-1.stg4_000rkg"));
    EXPECT_EQ(LoadRanking(PLAYMODE_FREE, "c01-1.stg4_000").m_aGenre[0].m_aEntry[0].m_nValue, 700);
    // Story mode reads a different file, so the free-mode save is not visible there.
    EXPECT_FALSE(LoadRanking(PLAYMODE_STORY, "c01-1.stg4_000").m_aGenre[0].m_aEntry[0].m_bUsed);
    // Replay mode has no ranking file, so saving in that mode fails.
    EXPECT_FALSE(SaveRanking(set, PLAYMODE_REPLAY, "c01-1.stg4_000"));
}
