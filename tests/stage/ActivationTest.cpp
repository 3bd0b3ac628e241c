// Which characters and items take part in a sub-step: appearance
// conditions, the active range, touch groups, and what the frame lets act.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScriptedRules.h"
#include "StageFixture.h"
#include "stage/StageFrame.h"

namespace {

// Appearance conditions answer what the test says, and tell whom they
// were asked about.
class cConditionRules : public cScriptedRules {
public:
    bool bHold = true;
    std::vector<int> subjects;
    // Every condition check answers bHold and records the subject's id in call order. The world,
    // the conditions and the int argument are ignored.
    bool CheckConditions(cStageWorld&, cVector<cEdCondition>&, int, cChara& subject) override {
        subjects.push_back(subject.m_nId);
        return bHold;
    }
};

class ActivationTest : public ::testing::Test {
protected:
    // A 60 x 40 stage with the hero standing on block (2, 13).
    static cStageData Stage() {
        cStageData data = MakeStage(60, 40, 2, 12);
        AddBlock(data, 2, 13);
        return data;
    }
    cRecordedSounds sounds;
    cConditionRules rules;
};

// Where a character is moved, relative to the view box, before activation.
enum ePlace { IN_VIEW, RIGHT_OF_VIEW, BELOW_VIEW, FAR_AWAY };

TEST_F(ActivationTest, TheActiveRangeDecidesWhoIsPresent) {
    struct {
        ePlace place;
        bool present[4];  // by active range: screen, x only, y only, anywhere
    } cases[] = {
        {IN_VIEW, {true, true, true, true}},
        {RIGHT_OF_VIEW, {false, false, true, true}},
        {BELOW_VIEW, {false, true, false, true}},
        {FAR_AWAY, {false, false, false, true}},
    };
    // Right of view misses only in x, so the y-only range (2) keeps the character present. Below
    // view misses only in y, so the x-only range (1) keeps it. The character stays active in every
    // case, and it is on screen only when in view.
    for (const auto& c : cases)
        for (int range = 0; range < 4; ++range) {
            cStageData data = Stage();
            AddChara(data, 8, 12).m_nActiveRange = int8_t(range);
            cTestStage t(data);
            ASSERT_TRUE(t.SetUp(false, rules));
            const sBox view = t.world.ViewBox();
            cChara& chara = *t.world.FindChara(1);
            const bool right = c.place == RIGHT_OF_VIEW || c.place == FAR_AWAY;
            const bool below = c.place == BELOW_VIEW || c.place == FAR_AWAY;
            // x2 + 1 and y2 + 1 are one past the view's right and bottom edges; 100 past x1 or y1
            // lies inside it.
            MoveChara(chara, right ? view.x2 + 1 : view.x1 + 100, below ? view.y2 + 1 : view.y1 + 100);
            rules.Activate(t.world);
            EXPECT_TRUE(chara.m_bActive);
            EXPECT_EQ(chara.m_bPresent, c.present[range]) << c.place << " range " << range;
            EXPECT_EQ(chara.m_bOnScreen, c.place == IN_VIEW) << c.place << " range " << range;
        }
}

// Characters 1 (in view) and 2..4 (far away), in touch groups.
TEST_F(ActivationTest, ACharacterInRangeBringsItsTouchGroup) {
    struct {
        const char* what;
        int farGroup;
        bool farMember;
        bool nearActive;
        bool farPresent;
    } cases[] = {
        {"same group", 7, true, true, true},
        {"another group", 8, true, true, false},
        {"not a member", 7, false, true, false},
        {"the near one inactive", 7, true, false, false},
    };
    for (const auto& c : cases) {
        cStageData data = Stage();
        cCharaRecord& near = AddChara(data, 8, 12);
        near.m_bTouchGroup = 1;
        near.m_nTouchGroup = 7;
        // A condition that fails (bHold is set false below) makes the near character inactive.
        if (!c.nearActive) near.m_aCondition.push_back(cEdCondition());
        // The far character sits at (55, 30), outside the view, and has no conditions of its own.
        cCharaRecord& far = AddChara(data, 55, 30);
        far.m_bTouchGroup = c.farMember;
        far.m_nTouchGroup = int16_t(c.farGroup);
        cTestStage t(data);
        // Set before SetUp, so the near character's condition already fails at set-up.
        rules.bHold = false;
        ASSERT_TRUE(t.SetUp(false, rules));
        rules.Activate(t.world);
        EXPECT_EQ(t.world.FindChara(1)->m_bPresent, c.nearActive) << c.what;
        // The far one is present only when it belongs to group 7 and the near one is active.
        EXPECT_EQ(t.world.FindChara(2)->m_bPresent, c.farPresent) << c.what;
    }
}

TEST_F(ActivationTest, StayingActiveKeepsACharacterPresentOnceItWas) {
    for (int stay : {0, 1}) {
        cStageData data = Stage();
        AddChara(data, 8, 12).m_nStayActive = int8_t(stay);
        cTestStage t(data);
        ASSERT_TRUE(t.SetUp(false, rules));
        cChara& chara = *t.world.FindChara(1);
        ASSERT_TRUE(chara.m_bPresent);
        // Moved far out of every range, it stays present only when m_nStayActive is 1. It is off
        // screen either way.
        MoveChara(chara, 1800, 1200);
        rules.Activate(t.world);
        EXPECT_EQ(chara.m_bPresent, stay == 1) << stay;
        EXPECT_FALSE(chara.m_bOnScreen);
    }
}

// Conditions hold at set-up, then fail: a once-entry stays.
TEST_F(ActivationTest, AppearanceConditionsAskAboutTheHeroAndLatchForOnceEntries) {
    for (int once : {0, 1}) {
        cStageData data = Stage();
        cCharaRecord& chara = AddChara(data, 8, 12);
        chara.m_aCondition.push_back(cEdCondition());
        chara.m_bCondOnce = int8_t(once);
        cItemRecord& item = AddItem(data, 9, 12);
        item.m_aCondition.push_back(cEdCondition());
        item.m_bCondOnce = int8_t(once);
        cTestStage t(data);
        rules.bHold = true;
        ASSERT_TRUE(t.SetUp(false, rules));
        EXPECT_TRUE(t.world.FindChara(1)->m_bPresent);
        EXPECT_TRUE(t.world.m_lstItem.Find(1)->m_bOnScreen);
        rules.bHold = false;
        rules.subjects.clear();
        // With once = 1 the entries latched at set-up: conditions are not asked again, and both
        // stay active and on screen. With once = 0 both are asked again, each time about the hero
        // rather than themselves, and both drop out.
        rules.Activate(t.world);
        const cChara& c = *t.world.FindChara(1);
        const cItem& i = *t.world.m_lstItem.Find(1);
        EXPECT_EQ(c.m_bActive, once == 1);
        EXPECT_EQ(c.m_bPresent, once == 1);
        EXPECT_EQ(c.m_bOnScreen, once == 1);
        EXPECT_EQ(i.m_bActive, once == 1);
        EXPECT_EQ(i.m_bOnScreen, once == 1);
        const std::vector<int> asked = once ? std::vector<int>() : std::vector<int>{kHeroId, kHeroId};
        EXPECT_EQ(rules.subjects, asked);
    }
}

TEST_F(ActivationTest, OnlyPresentCharactersActAndMove) {
    cStageData data = Stage();
    AddChara(data, 8, 12);
    AddChara(data, 50, 30);  // far out of view
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp(false, rules));
    // The far character's y after set-up; the frame must leave it unchanged.
    const double farY = t.world.FindChara(2)->m_dY;
    // Forgets the calls made during set-up, so only this frame's calls are counted.
    rules.calls.clear();
    RunFrameSteps(t.world, rules);
    EXPECT_EQ(std::count(rules.calls.begin(), rules.calls.end(), "Act 1"), 1);
    EXPECT_EQ(std::count(rules.calls.begin(), rules.calls.end(), "Act 2"), 0);
    EXPECT_EQ(t.world.FindChara(2)->m_dY, farY);  // no gravity either
}

}  // namespace
