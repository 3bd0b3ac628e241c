// Shots as objects: what creation takes from the settings, how a shot
// moves sub-step by sub-step, how its range and lifetime end it, and which
// blocks stop it.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "ScriptedRules.h"
#include "StageFixture.h"
#include "data/SystemData.h"
#include "stage/KeepArea.h"
#include "stage/Shots.h"
#include "stage/StageFrame.h"

namespace {

constexpr int kLaunchX = 500, kLaunchY = 600;  // in view, away from every block

// A 60 x 20 stage at hit-check setting n, the hero standing on block (2, 13).
cStageData ShotStage(int hitLevel) {
    cStageData data = MakeStage(60, 20, 2, 12, hitLevel);
    AddBlock(data, 2, 13);
    return data;
}

// One emitted object moving (vx, vy) dots per frame at dSpeed, range and
// lifetime values A and B.
sEmission Emission(double vx, double vy, double speed, int valueA = 0, int valueB = 0) {
    // The emission's box is 16 x 16 at the launch point, and CreateShot places the shot's own box
    // inside it from the settings and the stage's shot sizes.
    sEmission e;
    e.nX = kLaunchX;
    e.nY = kLaunchY;
    e.dVX = vx;
    e.dVY = vy;
    e.dSpeed = speed;
    e.nWidth = e.nHeight = 16;
    e.nValueA = valueA;
    e.nValueB = valueB;
    return e;
}

// Each test owns a cRecordedSounds, which makes itself the stage services while it lives, so the
// shots' sound requests are written down instead of played.
class ShotMotionTest : public ::testing::Test {
protected:
    // The settings are copied into a new shared cEdShot, and the hero is the owner.
    cShot& Fire(cTestStage& t, const cEdShot& settings, const sEmission& e) {
        return CreateShot(t.world, *t.world.m_pHero, std::make_shared<cEdShot>(settings), e);
    }
    // Frames until the shot is gone (at most nFrames), with its x after each.
    std::vector<double> Fly(cTestStage& t, int id, int nFrames) {
        std::vector<double> xs;
        for (int frame = 0; frame < nFrames; ++frame) {
            // Each frame runs all its sub-steps with the game's own rules; the list stops growing
            // at the first frame after which the shot is no longer in the world's list.
            RunFrameSteps(t.world, DefaultStageRules());
            const cShot* shot = t.world.m_lstShot.Find(id);
            if (!shot) break;
            xs.push_back(shot->m_dX);
        }
        return xs;
    }
    cRecordedSounds sounds;
};

TEST_F(ShotMotionTest, CreationTakesTheBoxGroupAndValuesFromTheSettings) {
    struct {
        const char* what;
        bool hero;
        int size;
        bool ownerGroup;
        int width, height, offsetX, offsetY, group;
    } cases[] = {
        {"hero's shot", true, 1, true, 8, 12, 4, 2, 0},
        {"size 0 counts as 1", true, 0, true, 8, 12, 4, 2, 0},
        {"computer's shot, size 3", false, 3, true, 30, 18, 9, 15, 1},
        {"group of its own", false, 1, false, 10, 6, 3, 5, 5},
    };
    // Box offsets follow (16 x size - width) / 2 on each axis; for the computer's size-3 shot the
    // box is 30 x 18 and sits (48 - 30) / 2 = 9 and (48 - 18) / 2 = 15 dots from the launch point.
    for (const auto& c : cases) {
        cStageData data = ShotStage(3);
        data.m_nHeroShotW = 8;
        data.m_nHeroShotH = 12;
        data.m_nComShotW = 10;
        data.m_nComShotH = 6;
        AddChara(data, 8, 12, 1);
        cTestStage t(data);
        ASSERT_TRUE(t.SetUp());
        cEdShot settings;
        settings.m_nSize = uint8_t(c.size);
        settings.m_bOwnerGroup = c.ownerGroup;
        settings.m_nSummonGroup = 5;
        settings.m_bLifetimeOn = 1;
        settings.m_nImage = 7;
        settings.m_bHidden = 1;
        settings.m_nPower = 9;
        settings.m_nDropPalette = 2;
        settings.m_nDropIndex = 4;
        cChara& owner = c.hero ? *t.world.m_pHero : *t.world.FindChara(1);
        // Speed 6 at hit level 3 is split over 3 sub-steps, so -6 becomes -2 a sub-step; value B
        // of 2 tenths gives 2 x 6 x 3 = 36.
        const cShot& shot = CreateShot(t.world, owner, std::make_shared<cEdShot>(settings), Emission(-6, 0, 6, 0, 2));
        EXPECT_EQ(shot.m_nWidth, c.width) << c.what;
        EXPECT_EQ(shot.m_nHeight, c.height) << c.what;
        EXPECT_EQ(shot.m_dX, kLaunchX + c.offsetX) << c.what;
        EXPECT_EQ(shot.m_dY, kLaunchY + c.offsetY) << c.what;
        EXPECT_EQ(shot.m_nGroup, c.group) << c.what;
        EXPECT_EQ(shot.m_dVX, -2) << c.what;           // per sub-step
        EXPECT_EQ(shot.m_nDir, 0) << c.what;           // it faces the way it flies
        EXPECT_EQ(shot.m_nLifetime, 2 * 6 * 3) << c.what;  // tenths of a second in sub-steps
        EXPECT_EQ(shot.m_nImage, 7);
        EXPECT_TRUE(shot.m_bHidden);
        EXPECT_EQ(shot.m_nPower, 9);
        EXPECT_EQ(shot.m_nBonusPalette, 2);
        EXPECT_EQ(shot.m_nBonusIndex, 4);
        // Range is off in these settings, which shows as -1.
        EXPECT_EQ(shot.m_nRange, -1);
        EXPECT_EQ(shot.m_nOwner, owner.m_nId);
        EXPECT_TRUE(shot.m_bOnScreen);
    }
}

// Range 4 half blocks with a 16-dot box: 48 dots to cover.
TEST_F(ShotMotionTest, RangeEndsOrStopsTheShotAfterItsDistance) {
    struct {
        const char* what;
        int hitLevel;
        double speed;  // dots per frame
        bool stop;
        int counter;
        double step;  // dots per sub-step
        std::vector<double> travelled;  // after each frame, until it is gone
    } cases[] = {
        {"4 dots a frame", 1, 4, false, 12, 4, {4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48}},
        {"stops at its range", 1, 4, true, 12, 4, {4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 44, 44, 44, 44}},
        {"a range shorter than a frame's travel takes one frame", 13, 30, false, 3, 16, {48}},
    };
    for (const auto& c : cases) {
        cTestStage t(ShotStage(c.hitLevel));
        ASSERT_TRUE(t.SetUp());
        cEdShot settings;
        settings.m_bRangeOn = 1;
        settings.m_bStopAtRange = c.stop;
        // Value A of 4 is the range, and the counter is the number of sub-steps needed to cover
        // it: 48 / 4 = 12 at 4 dots a sub-step, and 48 / 16 = 3 at 16.
        const cShot& shot = Fire(t, settings, Emission(c.speed, 0, c.speed, 4));
        EXPECT_EQ(shot.m_nRange, c.counter) << c.what;
        EXPECT_EQ(shot.m_dVX, c.step) << c.what;
        const double start = shot.m_dX;
        std::vector<double> travelled;
        // Positions are measured from the start, so the box offset plays no part. With stopping
        // on, the shot stays at 44 for the rest of the 15 frames instead of being removed.
        for (double x : Fly(t, shot.m_nId, 15)) travelled.push_back(x - start);
        EXPECT_EQ(travelled, c.travelled) << c.what;
    }
}

TEST_F(ShotMotionTest, AHugeRangeAtACrawlSaturates) {
    cTestStage t(ShotStage(10));
    ASSERT_TRUE(t.SetUp());
    cEdShot settings;
    settings.m_bRangeOn = 1;
    // valueA + 255 x valueAStep at their largest, speed 1 (a tenth of a dot).
    const cShot& shot = Fire(t, settings, Emission(0.1, 0, 0.1, 32767 + 255 * 32767));
    // The range in sub-steps is held at INT_MAX instead of wrapping.
    EXPECT_EQ(shot.m_nRange, INT_MAX);
}

TEST_F(ShotMotionTest, LifetimeEndsTheShotAfterItsTenthsOfASecond) {
    cTestStage t(ShotStage(2));
    ASSERT_TRUE(t.SetUp());
    cEdShot settings;
    settings.m_bLifetimeOn = 1;
    const cShot& shot = Fire(t, settings, Emission(1, 0, 1, 0, 1));
    EXPECT_EQ(Fly(t, shot.m_nId, 10).size(), 6u);  // 12 sub-steps: six frames
}

// Velocities of the first two sub-steps.
TEST_F(ShotMotionTest, EachSubStepTakesInertiaAccelerationGravityAndTheCap) {
    // Worked numbers: acceleration 60 adds 0.1 a sub-step at one sub-step, and a quarter of that
    // (0.025) at two, where the speed per sub-step is also halved to 2. On the (3, -4) diagonal,
    // acceleration 50 is shared out as 3/5 and -4/5 of about 0.083. The cap holds 20 a frame at
    // two sub-steps to 6 on each axis instead of 10.
    struct {
        const char* what;
        int hitLevel;
        sEmission emission;
        std::function<void(cEdShot&)> settings;
        std::function<void(cShot&)> change;
        double vx1, vy1, vx2, vy2;
    } cases[] = {
        {"accel 60 at one sub-step", 1, Emission(4, 0, 4), [](cEdShot& s) { s.m_bAccelerate = 1; s.m_nAccel = 60; },
         nullptr, 4.1, 0, 4.2, 0},
        {"accel 60 at two sub-steps", 2, Emission(4, 0, 4), [](cEdShot& s) { s.m_bAccelerate = 1; s.m_nAccel = 60; },
         nullptr, 2.025, 0, 2.05, 0},
        {"along a diagonal", 1, Emission(3, -4, 5),
         [](cEdShot& s) { s.m_bAccelerate = 1; s.m_nAccel = 50; }, nullptr, 3.05, -4.0666666666666664,
         3.1, -4.1333333333333329},
        {"still: no acceleration", 1, Emission(0, 0, 0),
         [](cEdShot& s) { s.m_bAccelerate = 1; s.m_nAccel = 60; }, nullptr, 0, 0, 0, 0},
        {"gravity once it falls", 1, Emission(2, 0, 2), nullptr, [](cShot& s) { s.m_bFlying = false; }, 2, 1, 2, 2},
        {"capped on both axes", 2, Emission(20, -20, 20), nullptr, nullptr, 6, -6, 6, -6},
    };
    for (const auto& c : cases) {
        cStageData data = ShotStage(c.hitLevel);
        data.m_dGravity = 1;
        data.SetHitLevel(c.hitLevel);
        cTestStage t(data);
        ASSERT_TRUE(t.SetUp());
        cEdShot settings;
        if (c.settings) c.settings(settings);
        cShot& shot = Fire(t, settings, c.emission);
        if (c.change) c.change(shot);
        // The steps run as sub-step 2 rather than a frame's first sub-step, which is where the
        // keep-area removal acts.
        t.world.m_nSubStep = 2;
        // StepShot returns false while the shot carries on; none of these shots reaches a block.
        ASSERT_FALSE(StepShot(t.world, DefaultStageRules(), shot)) << c.what;
        EXPECT_DOUBLE_EQ(shot.m_dVX, c.vx1) << c.what;
        EXPECT_DOUBLE_EQ(shot.m_dVY, c.vy1) << c.what;
        ASSERT_FALSE(StepShot(t.world, DefaultStageRules(), shot)) << c.what;
        EXPECT_DOUBLE_EQ(shot.m_dVX, c.vx2) << c.what;
        EXPECT_DOUBLE_EQ(shot.m_dVY, c.vy2) << c.what;
    }
}

TEST_F(ShotMotionTest, ScrollSyncedShotsMoveWithTheAutoScroll) {
    struct {
        bool sync, flying, noSync;
        double dx, dy;
    } cases[] = {
        {true, true, false, 1, 1}, {true, false, false, 1, 0}, {false, true, false, 0, 0}, {true, true, true, 0, 0},
    };
    // Auto-scroll of 10 tenths moves the view one dot a frame on both axes. A synced, still shot
    // follows it by (1, 1) while flying and only along x once landed; system setting 29 turns the
    // following off.
    for (const auto& c : cases) {
        cSystemData system;
        system.m_nSetting29 = c.noSync;
        SetSystemData(system);
        cStageData data = MakeStage(60, 40, 2, 12, 2);  // room to scroll down
        AddBlock(data, 2, 13);
        data.m_dGravity = 0;
        data.SetHitLevel(2);
        data.m_bAutoScrollX = data.m_bAutoScrollY = 1;
        data.m_nAutoSpeedX = data.m_nAutoSpeedY = 10;
        cTestStage t(data);
        ASSERT_TRUE(t.SetUp());
        cEdShot settings;
        settings.m_bScrollSync = c.sync;
        cShot& shot = Fire(t, settings, Emission(0, 0, 0));
        shot.m_bFlying = c.flying;
        const double x = shot.m_dX, y = shot.m_dY;
        RunFrameSteps(t.world, DefaultStageRules());
        EXPECT_DOUBLE_EQ(shot.m_dX - x, c.dx) << c.sync << c.flying << c.noSync;
        EXPECT_DOUBLE_EQ(shot.m_dY - y, c.dy) << c.sync << c.flying << c.noSync;
    }
    // The system data is global, so the defaults are put back after the loop.
    SetSystemData(cSystemData());
}

// A shot made by a flow moves in the same sub-step.
TEST_F(ShotMotionTest, NewShotsMoveInTheSubStepThatMadeThem) {
    cTestStage t(ShotStage(2));
    cScriptedRules rules;
    ASSERT_TRUE(t.SetUp(false, rules));
    int id = 0;
    // The hero's flow fires once, in sub-step 2, and id stays 0 until then.
    rules.onAct = [&](cStageWorld& w, cChara& c) {
        if (c.m_nId == kHeroId && w.m_nSubStep == 2 && id == 0)
            id = CreateShot(w, c, std::make_shared<cEdShot>(), Emission(6, 0, 6)).m_nId;
    };
    RunFrameSteps(t.world, rules);
    ASSERT_NE(t.world.m_lstShot.Find(id), nullptr);
    // Speed 6 at hit level 2 is 3 dots a sub-step. A shot made in sub-step 2 and moved once in
    // that same sub-step ends the frame at 500 + 3.
    EXPECT_EQ(t.world.m_lstShot.Find(id)->m_dX, kLaunchX + 3);
}

// A 3 x 3 block square around cell (30, 18) (dots 960..991, 576..607);
// the middle block, or the one at its left, is solid.
TEST_F(ShotMotionTest, BlocksStopShotsThatTouchThemUnlessTheyPass) {
    struct {
        const char* what;
        int hit, passGroup;
        bool leftBlock;
        double x, y;
        int size;
        bool touches;
    } cases[] = {
        {"corner inside", 1, 255, false, 950, 570, 1, true},
        {"one dot before", 1, 255, false, 944, 570, 1, false},
        {"deadly block", 2, 255, false, 980, 600, 1, true},
        {"its group passes", 1, 0, false, 950, 570, 1, false},
        {"large: the middle of its box", 1, 255, false, 944, 560, 4, true},
        {"large: beside it", 1, 255, false, 992, 560, 4, false},
        {"large: a block under its left edge only", 1, 255, true, 940, 560, 4, true},
    };
    for (const auto& c : cases) {
        cStageData data = ShotStage(1);
        // Map block (20, 8) lies at dots 960..991, 576..607 once the 320-dot lead before the map
        // is added, and block 19 lies at 928..959. Pass group 0 is the group of the hero's shots;
        // 255 is a group no shot here has.
        AddBlock(data, c.leftBlock ? 19 : 20, 8, c.hit).m_nPassGroup = uint8_t(c.passGroup);
        cTestStage t(data);
        ASSERT_TRUE(t.SetUp());
        cEdShot settings;
        settings.m_nSize = uint8_t(c.size);
        cShot& shot = Fire(t, settings, Emission(0, 0, 0));
        // A 16 x 16 shot at (950, 570) spans 950..965 and reaches the block at 960; at 944 it ends
        // at 959, one dot short. Size 4 makes it 64 x 64, so the block can lie wholly inside its
        // box.
        shot.m_dX = c.x;
        shot.m_dY = c.y;
        // The boxes are worked out from the position, so they are rebuilt after it is set by hand.
        shot.UpdateBoxes();
        EXPECT_EQ(ShotTouchesBlock(t.world, DefaultStageRules(), shot), c.touches) << c.what;
        t.world.m_nSubStep = 2;
        // The speed is 0, so the step tests the same spot and reports the same touch.
        EXPECT_EQ(StepShot(t.world, DefaultStageRules(), shot), c.touches) << c.what;
        // A shot that passes blocks is never stopped by one.
        shot.m_bPassBlocks = true;
        EXPECT_FALSE(StepShot(t.world, DefaultStageRules(), shot)) << c.what;
    }
}

// The right side of the shots' area, 1 block beyond the view (which ends
// at 959): a shot is outside from 992 on, and only the first sub-step of a
// frame removes it.
TEST_F(ShotMotionTest, AShotLeavingTheScreenGoesBeyondItsKeepDistanceOnAFirstSubStep) {
    cStageData data = ShotStage(2);
    data.m_KeepArea[KEEP_SHOTS].m_abSide[SIDE_RIGHT] = 1;
    data.m_KeepArea[KEEP_SHOTS].m_anDistance[SIDE_RIGHT] = 1;
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp());
    // Its box starts at 986 (offset 0): 990 after sub-step 1, 994 after 2.
    sEmission e = Emission(8, 0, 8);
    e.nX = 986;
    const int id = Fire(t, cEdShot(), e).m_nId;
    RunFrameSteps(t.world, DefaultStageRules());
    ASSERT_NE(t.world.m_lstShot.Find(id), nullptr);
    // Speed 8 at level 2 is 4 dots a sub-step. After frame 1 the shot is at 994, already outside,
    // but its first sub-step left it at 990, so it lasts until the first sub-step of frame 2.
    EXPECT_EQ(t.world.m_lstShot.Find(id)->m_dX, 994);
    RunFrameSteps(t.world, DefaultStageRules());
    EXPECT_EQ(t.world.m_lstShot.Find(id), nullptr);
}

}  // namespace
