// Items the hero touches: the three pick-up modes, the order of removal
// and result, and what taking an item shows and sounds.
#include <gtest/gtest.h>

#include "HitFixture.h"
#include "stage/Items.h"
#include "stage/StageMessage.h"

namespace {

// The hero standing on block (2, 13) with items on its block (2, 12).
class ItemPickupTest : public ::testing::Test {
protected:
    // Each mode adds one item on the hero's block at (2, 12); items get ids from 1 and the names
    // item1, item2 ... in list order.
    cTestStage Stage(std::initializer_list<int> modes) {
        cStageData data = MakeStage(20, 15, 2, 12);
        AddBlock(data, 2, 13);
        int n = 0;
        for (int mode : modes) {
            cItemRecord& item = AddItem(data, 2, 12);
            item.m_nPickup = int8_t(mode);
            item.m_szName = "item" + std::to_string(++n);
        }
        return cTestStage(data);
    }
    void Step(bool bOnItem, cTestStage& t) {
        cPlayer& hero = *t.world.m_pHero;
        // The hero counts as on the items when its x is below 500; a move of 200 dots takes it off
        // or back on, and the boxes are updated so the contact check sees the move.
        if (bOnItem != (hero.m_dX < 500)) {
            hero.m_dX += bOnItem ? -200 : 200;
            hero.UpdateBoxes();
        }
        rules.log.clear();
        // ItemPickups is called directly and the log cleared first, so each step's log holds only
        // that step's triggers and items; "T8 0" is the trigger of kind 8 on the hero, id 0.
        result = rules.ItemPickups(t.world);
    }
    cRecordedSounds sounds;
    cRecordingRules rules;
    int result = 0;
};

TEST_F(ItemPickupTest, EachModeIsTakenItsOwnWay) {
    using Log = std::vector<std::string>;
    // taken means the trigger ran and the item was applied; touched means the trigger ran alone.
    const Log taken = {"T8 0", "Item item1"}, touched = {"T8 0"}, none;
    struct {
        const char* what;
        int mode;
        Log logs[4];  // on it, still on it, stepped off, on it again
        bool staysInStage;
    } cases[] = {
        {"goes when taken", 0, {taken, none, none, none}, false},
        {"stays: once per contact", 1, {taken, touched, none, taken}, true},
        {"never taken", 2, {none, none, none, none}, true},
    };
    for (const auto& c : cases) {
        cTestStage t = Stage({c.mode});
        ASSERT_TRUE(t.SetUp(false, rules));
        // Steps: on the item, still on it, stepped off, back on; mode 1 is taken again only after
        // the hero has left and come back.
        const bool onItem[4] = {true, true, false, true};
        for (int step = 0; step < 4; ++step) {
            Step(onItem[step], t);
            EXPECT_EQ(rules.log, c.logs[step]) << c.what << ", step " << step;
            EXPECT_EQ(result, RESULT_RUNNING);
        }
        // Only mode 0 removes item 1 from the stage; modes 1 and 2 leave it in place.
        EXPECT_EQ(t.world.m_lstItem.Find(1) != nullptr, c.staysInStage) << c.what;
    }
}

TEST_F(ItemPickupTest, ATakenItemGoesBeforeItsResultEndsThePass) {
    cTestStage t = Stage({0, 0});
    ASSERT_TRUE(t.SetUp(false, rules));
    // Every item now returns RESULT_CLEAR, so the first one taken ends the pass.
    rules.onItem = [](cStageWorld&, const cItemRecord&) { return RESULT_CLEAR; };
    Step(true, t);
    EXPECT_EQ(result, RESULT_CLEAR);
    EXPECT_EQ(rules.log, (std::vector<std::string>{"T8 0", "Item item1"}));
    // Item 1 is removed even though its result ends the pass; item 2 is neither taken nor touched
    // and stays.
    EXPECT_EQ(t.world.m_lstItem.Find(1), nullptr);
    EXPECT_NE(t.world.m_lstItem.Find(2), nullptr);
}

TEST_F(ItemPickupTest, InactiveItemsAndADeadHeroTakeNothing) {
    cTestStage t = Stage({0});
    ASSERT_TRUE(t.SetUp(false, rules));
    // An inactive item triggers nothing; a dead hero takes nothing even from an active item.
    t.world.m_lstItem.Find(1)->m_bActive = false;
    Step(true, t);
    EXPECT_TRUE(rules.log.empty());
    t.world.m_lstItem.Find(1)->m_bActive = true;
    t.world.m_pHero->m_bDead = true;
    Step(true, t);
    EXPECT_TRUE(rules.log.empty());
}

// The picture rises for 30 drawn frames (still frames do not count) and
// leaves in the 31st; the sound is the Sound database record's slot.
TEST_F(ItemPickupTest, TakingAnItemShowsItsPictureAndSounds) {
    for (bool effect : {false, true}) {
        cTestStage t = Stage({});
        ASSERT_TRUE(t.SetUp());
        cItemRecord item = cItemRecord::NoneEntry();
        item.m_bPickupEffect = effect;
        item.m_nGraphicKind = 2;
        item.m_nGraphicNo = 17;
        item.m_nPickupSound = 3;
        sounds.sounds.clear();
        // ApplyItem is called directly with an item that is not in the stage.
        EXPECT_EQ(ApplyItem(t.world, DefaultStageRules(), item, *t.world.m_pHero), RESULT_RUNNING);
        // The pick-up sound plays whether or not the picture is shown.
        EXPECT_EQ(sounds.sounds, std::vector<int>{19});
        tMessageList& popups = t.world.m_lstMessage;
        ASSERT_EQ(popups.size(), effect ? 1u : 0u);
        if (!effect) continue;
        EXPECT_EQ(popups[0]->Values().nKind, MESSAGE_PICTURE);
        EXPECT_EQ(popups[0]->Values().nPictureKind, 2);
        EXPECT_EQ(popups[0]->Values().nPictureNo, 17);
        // A still frame (true) leaves the counter at kPopupFrames.
        StepMessages(t.world, true);
        EXPECT_EQ(popups[0]->Values().nFrames, kPopupFrames);
        for (int frame = 1; frame <= kPopupFrames; ++frame) StepMessages(t.world, false);
        ASSERT_EQ(popups.size(), 1u);
        // After kPopupFrames drawn frames the counter is 0 but the picture is still listed; the
        // next drawn frame removes it.
        EXPECT_EQ(popups[0]->Values().nFrames, 0);
        StepMessages(t.world, false);
        EXPECT_TRUE(popups.empty());
    }
}

}  // namespace
