// Starting and advancing screen and character effects: templates, the
// stepping rule of each kind of value, looping and alternating runs.
#include <gtest/gtest.h>

#include <vector>

#include "data/Database.h"
#include "stage/EffectState.h"

namespace {


class EffectStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        cDatabase db;
        db.m_aScrEffect.resize(5);
        db.m_aScrEffect[1] = MakeEffectDef<cDbScrEffect>(SCREEN_CIRCLE, 10, 640, 0, 8);
        db.m_aScrEffect[2] = MakeEffectDef<cDbScrEffect>(SCREEN_MOVE, 10, 0, 0, 640, 0);
        db.m_aScrEffect[3] = MakeEffectDef<cDbScrEffect>(SCREEN_MOVE, 10, 10, 20, 630, 40);
        db.m_aScrEffect[4] = MakeEffectDef<cDbScrEffect>(SCREEN_MOSAIC, 0, 1, 60);  // a damaged time of 0
        db.m_aCharaEffect.resize(3);
        db.m_aCharaEffect[1] = MakeEffectDef<cDbCharaEffect>(CHARA_ENLARGE, 10, 32, 64);
        db.m_aCharaEffect[2] = MakeEffectDef<cDbCharaEffect>(CHARA_BLINK, 10, 10);
        SetDatabase(db);
    }
    void TearDown() override { SetDatabase(cDatabase()); }

    // The values drawn on each frame until the effect finishes (at most
    // nLimit frames).
    static std::vector<int> Run(EFFECTSTATE& state, int nLimit) {
        std::vector<int> drawn;
        for (int k = 0; k < nLimit; ++k) {
            drawn.push_back(state.Value());
            if (AdvanceEffect(state)) break;
        }
        return drawn;
    }
};

TEST_F(EffectStateTest, ACircleClosesIn61FramesAndAlternatingRunsTwice) {
    EFFECTSTATE state;
    StartScreenEffect(state, 1, EFFECT_FORWARD, false);
    const std::vector<int> radii = Run(state, 1000);
    ASSERT_EQ(radii.size(), 61u);
    EXPECT_EQ(radii[0], 640);
    EXPECT_EQ(radii[1], 629);
    EXPECT_EQ(radii[60], 0);

    StartScreenEffect(state, 1, EFFECT_ALTERNATE, false);
    const std::vector<int> both = Run(state, 1000);
    ASSERT_EQ(both.size(), 122u);
    EXPECT_EQ(both[61], 0);  // the reversed half opens from 0
    EXPECT_EQ(both[121], 639);  // sixty added sixtieths of 640 fall just short of it

    StartScreenEffect(state, 1, EFFECT_FORWARD, true);
    EXPECT_EQ(Run(state, 5000).size(), 5000u);  // a loop never finishes
    StartScreenEffect(state, 1, EFFECT_ALTERNATE, true);
    EXPECT_EQ(Run(state, 5000).size(), 5000u);
}

TEST_F(EffectStateTest, AMoveRunsSixtyFramesFromItsStartPoint) {
    EFFECTSTATE state;
    StartScreenEffect(state, 2, EFFECT_FORWARD, false);
    EXPECT_EQ(state.nA, 0);
    int frames = 0;
    while (!AdvanceEffect(state)) ++frames;
    EXPECT_EQ(frames + 1, 60);

    // Reversed: both pairs swap, the first frame stands at the end point.
    StartScreenEffect(state, 3, EFFECT_REVERSED, false);
    EXPECT_EQ(state.nA, 630);
    EXPECT_EQ(state.nB, 40);
    EXPECT_EQ(state.P(3), 10);
    EXPECT_EQ(state.P(4), 20);
}

TEST_F(EffectStateTest, ACharacterEnlargementFinishesOnStep61) {
    EFFECTSTATE state;
    StartCharaEffect(state, 1, EFFECT_FORWARD, false);
    int steps = 1;
    while (!AdvanceEffect(state)) ++steps;
    EXPECT_EQ(steps, 61);
}

TEST_F(EffectStateTest, MissingEntriesStopAndATimeOfZeroCountsAsOne) {
    EFFECTSTATE state;
    StartScreenEffect(state, 1, EFFECT_FORWARD, false);
    StartScreenEffect(state, 0, EFFECT_FORWARD, false);
    EXPECT_FALSE(state.Running());
    StartScreenEffect(state, 99, EFFECT_FORWARD, false);
    EXPECT_FALSE(state.Running());
    StartCharaEffect(state, -3, EFFECT_FORWARD, false);
    EXPECT_FALSE(state.Running());

    StartScreenEffect(state, 4, EFFECT_FORWARD, false);
    EXPECT_EQ(state.Time(), 1);
    EXPECT_DOUBLE_EQ(state.dStep, 59.0 / 6);
    EXPECT_EQ(Run(state, 100).size(), 7u);
}

}  // namespace
