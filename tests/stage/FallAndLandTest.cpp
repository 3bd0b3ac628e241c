/*
 * Tests a hero dropping off a block onto a floor row under gravity 0.4, at hit levels 1 and 10. A
 * scripted controller records every trigger with its frame and sub-step, and through onFlows the
 * hero's y at the start of each of its sub-steps. Those records locate the landing, where the next
 * sub-step finds the hero, the cap on fall speed, and the alternation of a hero resting on the
 * floor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScriptedController.h"
#include "ScriptedRules.h"
#include "StageFixture.h"
#include "stage/StageFrame.h"

namespace {

// Trigger kind the landing is searched for.
constexpr int kLanded = 15;  // trigger "自分の下にブロックが当たった時"

// A 16 x 24 bottom-aligned hero on block (2, 2), y 392, over a floor along
// row 10 (y 640); gravity 0.4.
cTestStage FallStage(int level) {
    cStageData data = MakeStage(20, 15, 2, 2, level);
    // A floor across the stage's full 20-block width, so the hero lands wherever it drifts.
    for (int x = 0; x < 20; ++x) AddBlock(data, x, 10);
    data.m_dGravity = 0.4;
    data.SetHitLevel(level);
    return cTestStage(data);
}

struct sSeen {
    int frame, subStep;
    double y;
};

TEST(FallAndLandTest, LandsOnTheFloorRowAndFallsAfterEightFrames) {
    const struct {
        int level, landingFrame, landingSubStep;
    } cases[] = {{1, 45, 1}, {10, 34, 5}};
    for (const auto& c : cases) {
        cRecordedSounds sounds;
        cTestStage t = FallStage(c.level);
        cScriptedController rules;
        ASSERT_TRUE(t.SetUp(false, rules));
        ASSERT_EQ(t.world.m_pHero->m_dY, 392);
        std::vector<sSeen> seen;  // the hero at the start of each of its sub-steps
        rules.onFlows = [&](cStageWorld& w, cChara& chara, int frame) {
            if (chara.m_nId == kHeroId) seen.push_back({frame, w.m_nSubStep, chara.m_dY});
        };
        // Index 0 stands for before any frame, so falling[n] is the state after frame n.
        std::vector<bool> falling{false};
        // Runs one frame past the landing so the sub-step after it is recorded.
        for (int frame = 1; frame <= c.landingFrame + 1; ++frame) {
            ASSERT_EQ(RunFrameSteps(t.world, rules).end, eFrameEnd::Draw) << c.level << " " << frame;
            falling.push_back(t.world.m_pHero->m_bFalling);
        }
        EXPECT_FALSE(falling[7]) << c.level;
        EXPECT_TRUE(falling[8]) << c.level;

        const cScriptedController::sFired* landing = nullptr;
        for (const auto& fired : rules.triggers)
            if (fired.nChara == kHeroId && fired.nKind == kLanded) {
                landing = &fired;
                break;
            }
        ASSERT_NE(landing, nullptr) << c.level;
        EXPECT_EQ(landing->nFrame, c.landingFrame) << c.level;
        EXPECT_EQ(landing->nSubStep, c.landingSubStep) << c.level;
        // The hero as the next sub-step finds it.
        const size_t next = size_t((c.landingFrame - 1) * c.level + c.landingSubStep);
        ASSERT_LT(next, seen.size());
        // 616 = 640 − 24, the hero's top when resting on the floor row.
        EXPECT_EQ(seen[next].y, 616) << c.level;
    }
}

TEST(FallAndLandTest, AtLevel1TheFallIsCappedAndTheRestingHeroLandsEveryOtherFrame) {
    cRecordedSounds sounds;
    cTestStage t = FallStage(1);
    cScriptedController rules;
    ASSERT_TRUE(t.SetUp(false, rules));
    cPlayer& hero = *t.world.m_pHero;
    for (int frame = 1; frame <= 44; ++frame) {
        RunFrameSteps(t.world, rules);
        if (frame == 14) {
            EXPECT_LT(hero.m_dVY, 6);
        }
        if (frame == 15) {
            EXPECT_EQ(hero.m_dVY, 6);
        }
    }
    // After 44 frames the hero has not yet reached the floor.
    EXPECT_LT(hero.m_dY, 616);
    for (int frame = 45; frame <= 50; ++frame) {
        RunFrameSteps(t.world, rules);
        const bool lands = frame % 2 == 1;
        // On the in-between frames, one 0.4 step of gravity moves the hero below 616, and it lands
        // back on the next frame. The bottom edge stays 23 below the top of the 24-tall hero.
        EXPECT_DOUBLE_EQ(hero.m_dY, lands ? 616 : 616.4) << frame;
        EXPECT_EQ(hero.m_dY2, hero.m_dY + 23) << frame;
        // "常時" every sub-step, then the landing's contacts.
        EXPECT_EQ(rules.TriggersOf(kHeroId, frame), lands ? std::vector<int>({0, 9, 13, 15}) : std::vector<int>{0})
            << frame;
    }
}

}  // namespace
