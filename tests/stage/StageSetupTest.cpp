/*
 * Tests stage setup without the scene. The first cases cover cStageMap's sizing, indexing and
 * block placement. The rest have cTestStage build a world from stage data made with MakeStage,
 * AddChara, AddItem and AddBlock. They check where the hero and camera start, the order of ids,
 * group membership, a retry restoring the file's map and objects, timer and removal options,
 * replacement of out-of-range values, the failure path, and ShotCheckSchedule's spread of tested
 * sub-steps.
 */
#include <gtest/gtest.h>

#include "../support/FakeAppServices.h"
#include "StageFixture.h"
#include "stage/StageFrame.h"

namespace {

TEST(StageMapTest, RowStrideIsThePowerOfTwoAboveTheWidthWithItsMargins) {
    struct {
        int width, stride;
    } cases[] = {{12, 32}, {13, 64}, {1, 32}, {44, 64}, {45, 128}};
    for (auto c : cases) {
        cStageMap map;
        ASSERT_TRUE(map.Build(c.width, 5));
        EXPECT_EQ(map.Stride(), c.stride) << c.width;
        EXPECT_EQ(map.CellCount(), size_t(25 * c.stride)) << c.width;
    }
    cStageMap map;
    ASSERT_TRUE(map.Build(12, 5));
    // Computed as 10 × 32 + 10 = 330.
    EXPECT_EQ(map.IndexOf(0, 0), 330);  // row 10 of stride 32, column 10
}

TEST(StageMapTest, ImpossibleSizesFailAndBlocksOutsideTheMapAreLeftOut) {
    cStageMap map;
    // A negative width or height makes Build return false.
    EXPECT_FALSE(map.Build(-1, 5));
    EXPECT_FALSE(map.Build(5, -1));
    ASSERT_TRUE(map.Build(12, 5));
    cBlockRecord block = cBlockRecord::NoneEntry();
    block.m_nHit = 1;
    // Column 12 + 10 would be column 22 of a 22-wide map: inside the stride
    // of 32, but outside the map.
    for (auto [x, y] : {std::pair{22, 0}, {-11, 0}, {0, 15}, {0, -11}}) {
        block.m_nX = int16_t(x);
        block.m_nY = int16_t(y);
        EXPECT_FALSE(map.Place(block)) << x << "," << y;
    }
    // The refused placements wrote nothing: every cell still has hit 0.
    for (size_t i = 0; i < map.CellCount(); ++i) ASSERT_EQ(map.Cell(i).m_nHit, 0) << i;
    // (11, 14) maps to column 21 and row 24, the last cell of the 22 × 25 area.
    block.m_nX = 11;  // the last column of the margin
    block.m_nY = 14;
    EXPECT_TRUE(map.Place(block));
}

TEST(StageSetupTest, HeroStartsOnItsBlockAndTheCameraCentresOnIt) {
    struct {
        int w, h, bx, by;
        double x, y, camX, camY;
    } cases[] = {
        {20, 15, 2, 12, 392, 712, 320, 320},
        {40, 20, 25, 5, 1128, 488, 816, 320},
    };
    for (auto c : cases) {
        cTestStage t(MakeStage(c.w, c.h, c.bx, c.by));
        ASSERT_TRUE(t.SetUp());
        const cPlayer& hero = *t.world.m_pHero;
        // Both cases fit x = (bx + 10) × 32 + 8 and the same formula for y. For example, (2 + 10)
        // × 32 + 8 = 392 and (12 + 10) × 32 + 8 = 712.
        EXPECT_EQ(hero.m_dX, c.x);
        EXPECT_EQ(hero.m_dY, c.y);
        EXPECT_EQ(hero.m_nId, kHeroId);
        EXPECT_EQ(t.world.m_Scroll[0].m_dPos, c.camX);
        EXPECT_EQ(t.world.m_Scroll[1].m_dPos, c.camY);
    }
}

TEST(StageSetupTest, PartsAndCarriedItemsTakeIdsInCreationOrder) {
    cStageData data = MakeStage(30, 15, 2, 12);
    cCharaRecord& parts = AddChara(data, 10, 12);
    parts.m_nPartCount = 3;
    parts.m_nPartStepX = 32;
    // This entry carries item 0, so that item is linked to it and not placed on the map.
    AddChara(data, 20, 12).m_nItemLink = 0;
    for (int x : {5, 6, 7}) AddItem(data, x, 12);
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp());

    std::vector<int> ids;
    std::vector<double> xs;
    t.world.m_lstChara.ForEach([&](const cChara& c) {
        ids.push_back(c.m_nId);
        xs.push_back(c.m_dX);
    });
    // The parts entry and its three parts take ids 1–4 at 32-dot steps, and the carrier takes 5.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));
    // Parts stand 32 dots apart from the entry's block.
    EXPECT_EQ(xs[1] - xs[0], 32);
    EXPECT_EQ(xs[3] - xs[0], 96);
    const cChara* carrier = t.world.FindChara(5);
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(carrier->m_pCarried, nullptr);
    // Item ids count apart from character ids. The carried item 0 is made first and gets id 1, so
    // the placed items at blocks 6 and 7 get 2 and 3.
    EXPECT_EQ(carrier->m_pCarried->m_nId, 1);

    std::vector<int> itemIds;
    std::vector<int> itemBlocks;
    t.world.m_lstItem.ForEach([&](const cItem& item) {
        itemIds.push_back(item.m_nId);
        itemBlocks.push_back(item.m_Record.m_nX);
    });
    EXPECT_EQ(itemIds, (std::vector<int>{2, 3}));
    EXPECT_EQ(itemBlocks, (std::vector<int>{6, 7}));  // item 0 is carried, not placed
}

TEST(StageSetupTest, GroupsHoldTheHeroFirstThenTheCharactersOfEachGroup) {
    cStageData data = MakeStage(30, 15, 2, 12);
    AddChara(data, 10, 12, 1);
    AddChara(data, 11, 12, 2);
    AddChara(data, 12, 12, 1);
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp());
    auto members = [&](int group) {
        std::vector<int> ids;
        t.world.m_alstCharaGroup[size_t(group)].ForEach([&](const cChara& c) { ids.push_back(c.m_nId); });
        return ids;
    };
    // Group 0 holds only the hero (id 0). Every other group lists its characters in entry order,
    // so group 1 holds ids 1 and 3.
    EXPECT_EQ(members(0), (std::vector<int>{0}));
    EXPECT_EQ(members(1), (std::vector<int>{1, 3}));
    EXPECT_EQ(members(2), (std::vector<int>{2}));
}

TEST(StageSetupTest, ARetryRestoresTheMapAndObjectsOfTheFile) {
    cStageData data = MakeStage(20, 15, 2, 12);
    AddBlock(data, 4, 14);
    AddChara(data, 10, 12);
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp());
    // The floor block's index is kept so it can be checked again after the retry.
    const long long floor = t.world.m_Map.IndexOf(4, 14);
    ASSERT_EQ(t.world.m_Map.Cell(size_t(floor)).m_nHit, 1);

    // What a summon command does to the working stage and the map.
    AddBlock(t.stage, 5, 14, 2);
    t.world.m_Map.Place(t.stage.m_MapBlocks.Items().back());
    t.world.RemoveChara(*t.world.FindChara(1));
    t.stage.m_nTimeLimit = 5;

    // SetUp(true) rebuilds from the file copy. The block summoned at (5, 14) disappears from both
    // the map and the block list, the floor stays, and the removed character returns with id 1.
    ASSERT_TRUE(t.SetUp(true));
    EXPECT_EQ(t.world.m_Map.Cell(size_t(t.world.m_Map.IndexOf(5, 14))).m_nHit, 0);
    EXPECT_EQ(t.world.m_Map.Cell(size_t(floor)).m_nHit, 1);
    EXPECT_EQ(t.stage.m_MapBlocks.size(), 1u);
    EXPECT_EQ(t.world.m_lstChara.Count(), 1u);
    EXPECT_NE(t.world.FindChara(1), nullptr);  // ids count from 1 again
}

TEST(StageSetupTest, TimerAndRemovalOptionsComeFromTheStage) {
    cStageData data = MakeStage(20, 15, 2, 12);
    data.m_bTimeLimit = 1;
    data.m_nTimeLimit = 90;
    // Setting one side of the item keep area turns on item removal only; character removals stay
    // off.
    data.m_KeepArea[KEEP_ITEMS].m_abSide[2] = 1;
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp());
    EXPECT_EQ(t.world.m_nTime, 90);
    EXPECT_FALSE(t.world.m_bNoTimeLimit);
    EXPECT_FALSE(t.world.m_abRemoval[REMOVE_CHARAS]);
    EXPECT_FALSE(t.world.m_abRemoval[REMOVE_BLOCK_CHARAS]);
    EXPECT_TRUE(t.world.m_abRemoval[REMOVE_ITEMS]);

    cTestStage open(MakeStage(20, 15, 2, 12));
    ASSERT_TRUE(open.SetUp());
    // Without a time limit the clock shows 999 and the no-limit flag is set.
    EXPECT_EQ(open.world.m_nTime, 999);
    EXPECT_TRUE(open.world.m_bNoTimeLimit);
}

TEST(StageSetupTest, DamagedFrameRateAndShotLevelAreReplacedBySafeValues) {
    cStageData data = MakeStage(20, 15, 2, 12, 5);
    data.m_nFrameRate = 0;
    data.m_nShotCheckLevel = -3;
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp());
    // A frame rate of 0 becomes 60.
    EXPECT_EQ(t.world.m_nFrameRate, 60);
    // A level of -3 gives a schedule that tests all 5 sub-steps, as ShotCheckSchedule does below
    // for levels 0 and -1.
    EXPECT_EQ(t.world.m_abShotCheck, std::vector<uint8_t>(5, 1));
}

TEST(StageSetupTest, AStageTooLargeForMemoryFailsAndRunsNothing) {
    cFakeAppServices services;
    cStageData data = MakeStage(20, 15, 2, 12);
    data.m_nHeight = -5;
    cTestStage t(data);
    // A negative height makes SetUp return false and flag the failure. It asks the app to close
    // exactly once and shows one error box with the Japanese out-of-memory message.
    EXPECT_FALSE(t.SetUp());
    EXPECT_TRUE(t.world.m_bSetupFailed);
    EXPECT_EQ(services.closeRequests, 1);
    ASSERT_EQ(services.errorBoxes.size(), 1u);
    EXPECT_EQ(services.errorBoxes[0], "メモリ不足により、ステージの初期設定に失敗しました！");
}

TEST(ShotCheckScheduleTest, SpreadsTheTestedSubStepsOverTheFrame) {
    struct {
        int subSteps, level;
        std::vector<uint8_t> schedule;
    } cases[] = {
        {5, 2, {1, 0, 1, 0, 0}},
        {10, 3, {1, 0, 0, 1, 0, 0, 1, 0, 0, 0}},
        {10, 4, {1, 0, 1, 0, 0, 1, 0, 1, 0, 0}},
        {3, 0, {1, 1, 1}},
        {3, -1, {1, 1, 1}},
        {3, 3, {1, 1, 1}},
        {3, 2000000000, {1, 1, 1}},
        {9, 4, {1, 0, 1, 0, 1, 0, 1, 0, 0}},
    };
    // The expected schedules mark sub-step floor(k × subSteps / level) for k = 0 … level − 1. For
    // example, 10 sub-steps at level 4 give 0, 2, 5 and 7. A level of 0 or less, or one at least
    // as large as the sub-step count, tests every sub-step.
    for (const auto& c : cases)
        EXPECT_EQ(ShotCheckSchedule(c.subSteps, c.level), c.schedule) << c.subSteps << " / " << c.level;
}

}  // namespace
