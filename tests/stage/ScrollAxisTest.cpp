/*
 * Tests the scroll range and position of one screen axis: Setup builds it from the view in dots,
 * the map in blocks and an outer size, then CentreOn, SetLimits and SetAutoScroll move or narrow
 * it. In the expected values the map starts 320 dots in, and the position is held between m_dLow
 * and m_nHigh minus the view.
 */
#include <gtest/gtest.h>

#include "stage/ScrollAxis.h"

namespace {

// A 640-dot view over a map of widthBlocks blocks.
cScrollAxis Horizontal(int widthBlocks, int outer = 0) {
    cScrollAxis axis;
    axis.Setup(640, widthBlocks, outer);
    return axis;
}

TEST(ScrollAxisTest, FollowsTheHeroInsideTheStage) {
    cScrollAxis narrow = Horizontal(20);
    EXPECT_EQ(narrow.m_dLow, 320);
    EXPECT_EQ(narrow.m_nHigh, 960);
    for (double x : {0.0, 392.0, 700.0, 5000.0}) {
        narrow.CentreOn(x, 16);
        EXPECT_EQ(narrow.m_dPos, 320) << x;
    }
    cScrollAxis wide = Horizontal(40);
    // Centring on 1000 with a 16-dot width gives 1000 + 8 - 320 = 688, which is inside the range.
    wide.CentreOn(1000, 16);
    EXPECT_EQ(wide.m_dPos, 688);
    EXPECT_FALSE(wide.m_bAtLimit);
    wide.CentreOn(100000, 16);
    EXPECT_EQ(wide.m_dPos, 1600 - 640);
    EXPECT_TRUE(wide.m_bAtLimit);
}

TEST(ScrollAxisTest, ScrollLimitsAreCountedInBlocksFromTheStageStart) {
    cScrollAxis axis = Horizontal(60);
    // Block limits 5 and 29 give 320 + 5 x 32 = 480 and 320 + 30 x 32 = 1280, so the high limit
    // takes in its own block.
    axis.SetLimits(true, 5, true, 29);
    EXPECT_EQ(axis.m_dLow, 480);
    EXPECT_EQ(axis.m_nHigh, 1280);
    axis.CentreOn(0, 16);
    EXPECT_EQ(axis.m_dPos, 480);
    axis.CentreOn(5000, 16);
    EXPECT_EQ(axis.m_dPos, 1280 - 640);
    // A high limit below the low one gives a range of one view at the low limit.
    axis.SetLimits(true, 30, true, 2);
    EXPECT_EQ(axis.m_nHigh, int(axis.m_dLow));
    axis.CentreOn(5000, 16);
    EXPECT_EQ(axis.m_dPos, axis.m_dLow);
}

TEST(ScrollAxisTest, AutoScrollOfTenTenthsMovesOneDotPerFrameUpToTheLimit) {
    for (int subSteps : {1, 2, 3, 4, 8, 10}) {
        cScrollAxis axis = Horizontal(40);
        axis.SetAutoScroll(true, 10, subSteps);
        for (int frame = 1; frame <= 100; ++frame) {
            // However the frame is split into sub-steps, ten tenths add up to exactly one dot a
            // frame.
            for (int s = 0; s < subSteps; ++s) axis.Advance();
            ASSERT_NEAR(axis.m_dPos, 320 + frame, 1e-9) << subSteps << " sub-steps, frame " << frame;
        }
        for (int s = 0; s < 10000; ++s) axis.Advance();
        EXPECT_EQ(axis.m_dPos, 1600 - 640) << subSteps;
        EXPECT_TRUE(axis.m_bAtLimit);
    }
    cScrollAxis exact = Horizontal(40);
    exact.SetAutoScroll(true, 10, 4);
    for (int s = 0; s < 4 * 50; ++s) exact.Advance();
    EXPECT_EQ(exact.m_dPos, 370);  // exact at powers of two
    cScrollAxis off = Horizontal(40);
    off.SetAutoScroll(false, 10, 1);
    off.Advance();
    EXPECT_EQ(off.m_dPos, 320);
}

TEST(ScrollAxisTest, OuterEndIsNeverInsideTheMap) {
    EXPECT_EQ(Horizontal(20).m_nOuter, 40 * 32);
    // With outer 0 the far end lies 640 dots past the 640-dot map; an outer of 2000 moves it to
    // 2000 + 640 = 2640.
    EXPECT_EQ(Horizontal(20, 2000).m_nOuter, 2640);
    cScrollAxis vertical;
    vertical.Setup(480, 15, 0);
    EXPECT_EQ(vertical.m_nOuter, 35 * 32);
    EXPECT_EQ(vertical.m_nHigh, 25 * 32);
}

}  // namespace
