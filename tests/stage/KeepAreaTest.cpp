// Where the stage keeps its objects: the view widened on the enabled sides,
// the outer limits of the map, and the screen that keeps everything on it.
#include <gtest/gtest.h>

#include "ScriptedRules.h"
#include "StageFixture.h"
#include "stage/KeepArea.h"
#include "stage/StageFrame.h"

namespace {

// The view at (640, 640); a 60 x 40 stage's outer ends are 2560 and 1920.
TEST(KeepAreaTest, OutsideMeansBeyondAnEnabledSideOrAtTheMapsEdge) {
    struct {
        const char* what;
        int side;  // enabled, -1 none
        int blocks;
        sBox box;
        bool onScreen;
        bool outside;
    } cases[] = {
        {"left, beyond 1 block", SIDE_LEFT, 1, {500, 700, 607, 720}, false, true},
        {"left, within", SIDE_LEFT, 1, {500, 700, 608, 720}, false, false},
        {"right, beyond 2 blocks", SIDE_RIGHT, 2, {1344, 700, 1360, 720}, false, true},
        {"right, within", SIDE_RIGHT, 2, {1343, 700, 1360, 720}, false, false},
        {"top", SIDE_UP, 0, {700, 600, 720, 639}, false, true},
        {"top, touching", SIDE_UP, 0, {700, 600, 720, 640}, false, false},
        {"bottom", SIDE_DOWN, 0, {700, 1120, 720, 1130}, false, true},
        {"bottom, within", SIDE_DOWN, 0, {700, 1119, 720, 1130}, false, false},
        {"a side that is off", SIDE_RIGHT, 0, {100, 700, 120, 720}, false, false},
        {"at the map's left edge", -1, 0, {0, 700, 20, 720}, false, true},
        {"one dot in", -1, 0, {1, 700, 20, 720}, false, false},
        {"at the map's right end", -1, 0, {2540, 700, 2559, 720}, false, true},
        {"at the map's bottom end", -1, 0, {700, 1900, 720, 1919}, false, true},
        {"on screen is never outside", SIDE_LEFT, 0, {0, 0, 10, 10}, true, false},
    };
    for (const auto& c : cases) {
        cStageData data = MakeStage(60, 40, 2, 12);
        cTestStage t(data);
        ASSERT_TRUE(t.SetUp());
        t.world.m_Scroll[0].m_dPos = t.world.m_Scroll[1].m_dPos = 640;
        cKeepArea area;
        if (c.side >= 0) {
            area.m_abSide[c.side] = 1;
            area.m_anDistance[c.side] = c.blocks;
        }
        EXPECT_EQ(OutsideKeepArea(area, c.box, c.onScreen, t.world), c.outside) << c.what;
    }
}

// An item far right of the view, and one in it.
TEST(KeepAreaTest, ItemsLeaveByTheirAreaWhenTheStageRemovesThem) {
    cRecordedSounds sounds;
    for (bool removal : {false, true}) {
        cStageData data = MakeStage(60, 15, 2, 12);
        AddBlock(data, 2, 13);
        data.m_KeepArea[KEEP_ITEMS].m_abSide[SIDE_RIGHT] = removal;
        AddItem(data, 50, 12);
        AddItem(data, 5, 12);
        cTestStage t(data);
        ASSERT_TRUE(t.SetUp());
        RunFrameSteps(t.world, DefaultStageRules());
        EXPECT_EQ(t.world.m_lstItem.Find(1) == nullptr, removal) << removal;
        EXPECT_NE(t.world.m_lstItem.Find(2), nullptr) << removal;
    }
}

}  // namespace
