// A hero pushed by the left edge of an auto-scrolling view into a wall is
// crushed, unless the flows just changed its flying mode.
#include <gtest/gtest.h>

#include "ScriptedController.h"
#include "StageFixture.h"
#include "stage/StageFrame.h"

namespace {

struct sCrush {
    int nFrame = 0;
    std::string szTrace;
    double dXAt201 = 0;
};

// Hit level 1, horizontal auto-scroll of 1 dot a frame, the hero standing
// at x 520 (block 6) and a wall whose left side is at x 576 (block 8).
sCrush RunIntoWall(cScriptedController& flows) {
    cStageData data = MakeStage(40, 15, 6, 12, 1);
    data.m_bAutoScrollX = 1;
    data.m_nAutoSpeedX = 10;
    for (int x = 0; x < 40; ++x) AddBlock(data, x, 13);
    for (int y = 10; y <= 12; ++y) AddBlock(data, 8, y);
    cTestStage t(data);
    EXPECT_TRUE(t.SetUp(false, flows));
    EXPECT_EQ(t.world.m_pHero->m_dX, 520);
    sCrush crush;
    for (int frame = 1; frame <= 300; ++frame) {
        const sFrameOutcome outcome = RunFrameSteps(t.world, flows);
        if (frame == 201) crush.dXAt201 = t.world.m_pHero->m_dX;
        if (outcome.end == eFrameEnd::HeroDied) {
            crush.nFrame = frame;
            crush.szTrace = outcome.szDeathTrace;
            break;
        }
    }
    return crush;
}

TEST(CrushTest, TheScrollingViewPushesTheHeroIntoAWall) {
    cScriptedController flows;
    const sCrush crush = RunIntoWall(flows);
    EXPECT_EQ(crush.dXAt201, 521);
    EXPECT_EQ(crush.nFrame, 241);
    EXPECT_EQ(crush.szTrace, "Dead SP");
}

TEST(CrushTest, AFlyGraceSparesThatSubStepAndTheNext) {
    cScriptedController flows;
    sScriptAction grace;
    grace.nFrom = grace.nTo = 241;
    grace.flyGrace = 2;
    flows.actions.push_back(grace);
    const sCrush crush = RunIntoWall(flows);
    EXPECT_EQ(crush.nFrame, 243);
    EXPECT_EQ(crush.szTrace, "Dead SP");
}

}  // namespace
