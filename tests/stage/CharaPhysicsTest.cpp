/*
 * Exercises the character physics a stage frame uses: jump start speeds and their cut on release,
 * gravity and its cap, impulse decay, friction, boundary clamping, platform carrying and resizing.
 * Some tests call single steps directly and others run whole frames through scripted rules. Each
 * case calls Start, which builds a fresh stage in place of the last one, so Hero, Enemy and Block
 * are fetched again after it and never kept across cases. StartCharaSubStep resets a character's
 * per-sub-step flags, so tests that repeat Jump or MoveX call it first, and tests that need a flag
 * to survive call the step directly. cSwitches changes the global system data for one case, is
 * created before Start, and restores the data when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "ScriptedController.h"
#include "ScriptedRules.h"
#include "StageFixture.h"
#include "data/SystemData.h"
#include "stage/CharaPhysics.h"
#include "stage/CharaShape.h"
#include "stage/StageFrame.h"
#include "stage/StageMap.h"

namespace {

// System data switches for one test.
class cSwitches {
public:
    // Keeps a copy of the current system data, lets the caller edit a second copy and installs
    // that one; the saved copy is what the destructor puts back, so one case's switches never
    // reach the next.
    explicit cSwitches(const std::function<void(cSystemData&)>& change) : m_Saved(SystemData()) {
        cSystemData data = m_Saved;
        change(data);
        SetSystemData(data);
    }
    ~cSwitches() { SetSystemData(m_Saved); }

private:
    cSystemData m_Saved;
};

// Builds a jump order from a height, a mode and a maximum hold, leaving every other field at its
// default; the tests set bDots, speeds, the sound or the key state on the result where they need
// them.
sJumpOrder Hbl(int height, int mode = 0, int maxHold = 0) {
    sJumpOrder order;
    order.nHeight = height;
    order.nMode = mode;
    order.nMaxHold = maxHold;
    return order;
}

class CharaPhysicsTest : public ::testing::Test {
protected:
    // A 40 x 40 stage: the hero on block (2, 2), a computer character on
    // (8, 2), a block character on (14, 2); a floor row under the hero
    // when asked.
    cStageWorld& Start(int level, double gravity = 0.4, bool bFloor = false) {
        // Enemy() and Block() below find these two characters as ids 1 and 2.
        cStageData data = MakeStage(40, 40, 2, 2, level);
        AddChara(data, 8, 2);
        AddChara(data, 14, 2).m_bBlockChara = 1;
        if (bFloor)
            for (int x = 0; x < 40; ++x) AddBlock(data, x, 3);
        // Gravity and hit level go into the data before the stage is built from it; with gravity
        // 1.0 at level 3 the cases below expect a jump of height 4 to start at JumpSpeed(1/9, 64).
        data.m_dGravity = gravity;
        data.SetHitLevel(level);
        // Replacing the pointer destroys the previous stage, so any reference taken after an
        // earlier Start dangles from this line on.
        m_pStage = std::make_unique<cTestStage>(data);
        EXPECT_TRUE(m_pStage->SetUp());
        // Direct calls made outside RunFrameSteps then act as in a frame's first sub-step;
        // JumpStep sets its own.
        World().m_nSubStep = 1;
        return World();
    }
    cStageWorld& World() { return m_pStage->world; }
    cPlayer& Hero() { return *World().m_pHero; }
    // These dereference the lookup unchecked, so they are valid only after Start and while the
    // character is still on the stage; the rider test removes Block and does not call Block()
    // after that.
    cChara& Enemy() { return *World().FindChara(1); }
    cChara& Block() { return *World().FindChara(2); }
    // One sub-step of a jump command, as the flows would run it.
    void JumpStep(cChara& chara, const sJumpOrder& order, int subStep = 1) {
        // The sub-step is set first because a riding hero's jump depends on which sub-step it is
        // in; StartCharaSubStep then clears m_bJumpCommand and the other per-sub-step flags, so
        // each call acts as a new sub-step and not as a second command in the same one.
        World().m_nSubStep = subStep;
        StartCharaSubStep(World(), chara);
        Jump(World(), chara, order);
    }

    std::unique_ptr<cTestStage> m_pStage;
    // Collects the sound numbers played while the fixture lives; the jump sound test reads them
    // back.
    cRecordedSounds sounds;
};

TEST(JumpSpeedTest, ExactFirstSpeedOrNoneWithoutARoot) {
    // JumpSpeed(1/9, 64) is the starting speed the other jump tests measure against; it is
    // negative because up is negative y.
    EXPECT_NEAR(JumpSpeed(1.0 / 9, 64), -3.8272009, 1e-7);
    // Zero comes back whenever no starting speed fits, here for a gravity that is not positive or
    // a negative height.
    EXPECT_EQ(JumpSpeed(-1, 64), 0);    // negative gravity
    EXPECT_EQ(JumpSpeed(1, -10), 0);    // negative height
    EXPECT_EQ(JumpSpeed(0, 64), 0);
}

TEST_F(CharaPhysicsTest, JumpStartSpeedsByKindModeAndUnit) {
    sJumpOrder dots = Hbl(64);
    dots.bDots = true;
    sJumpOrder byInertia = Hbl(4, 2);  // s0 30 and s1 60 tenths per frame: 1 and 2 dots per sub-step at L 3
    byInertia.nSlowSpeed = 30;
    byInertia.nFastSpeed = 60;
    byInertia.nMinHeight = 2;
    // The hero's jump is scaled by 0.99 - 0.025 × gravity; with gravity 1.0 that is 0.965, and
    // -3.8272009 × 0.965 gives the hero's -3.6932489 below.
    const double g = 1.0 / 9, heroFactor = 0.99 - 0.025;
    const struct {
        bool hero;
        sJumpOrder order;
        double inertiaX;
        double expected;
    } cases[] = {
        {false, Hbl(4), 0, -3.8272009},
        {true, Hbl(4), 0, -3.6932489},
        {false, dots, 0, -3.8272009},
        {true, byInertia, -2.5, -3.6932489},                       // at or above s1: the maximum
        {true, byInertia, 0.5, JumpSpeed(g, 32) * heroFactor},     // at or below s0: the minimum
        {true, byInertia, 1.5, JumpSpeed(g, 56) * heroFactor},     // 2 + 2 x 1.5 / 2 half blocks
        {false, byInertia, 0.5, -3.8272009},                       // computer characters ignore the mode
        {true, Hbl(-4), 0, 0},
    };
    // Each case builds a fresh stage at level 3 with gravity 1.0, where a height of 4 half blocks
    // is 64 dots and the sub-step gravity is 1/9; for the by-inertia order the minimum of 2 is 32
    // dots, and inertia 1.5 between s0 and s1 gives 3.5 half blocks, 56 dots.
    for (const auto& c : cases) {
        Start(3, 1.0);
        // static_cast lets the hero, a cPlayer, and the enemy share one cChara reference.
        cChara& chara = c.hero ? static_cast<cChara&>(Hero()) : Enemy();
        chara.m_dInertiaX = c.inertiaX;
        JumpStep(chara, c.order);
        EXPECT_NEAR(chara.m_dVY, c.expected, 1e-7) << c.hero << " " << c.inertiaX << " " << c.order.nHeight;
        EXPECT_TRUE(chara.m_bJumping);
    }
}

TEST_F(CharaPhysicsTest, JumpSoundIsASoundDatabaseNumberAfterTheSystemSounds) {
    // Sound 3 of the order is expected back as 19, a number counted after the system sounds; the
    // hero's order has no sound, so exactly one number is recorded.
    Start(1);
    sJumpOrder order = Hbl(4);
    order.nSound = 3;
    JumpStep(Enemy(), order);
    JumpStep(Hero(), Hbl(4));  // no sound
    EXPECT_EQ(sounds.sounds, std::vector<int>{19});
}

TEST_F(CharaPhysicsTest, HeroJumpStartsOnlyOnAFreshPressFromTheGround) {
    // The hero's factor at gravity 0.4 is 0.99 - 0.025 × 0.4 = 0.98.
    const double v0 = JumpSpeed(0.4, 64) * (0.99 - 0.025 * 0.4);
    const struct {
        const char* name;
        std::function<void(cChara&)> setup;
        double expected;
    } cases[] = {
        {"fresh press", [](cChara&) {}, v0},
        {"held for a frame already", [](cChara& c) { c.m_nJumpHold = 1; }, 0},
        {"falling", [](cChara& c) { c.m_bFalling = true; }, 0},
        {"jumping", [](cChara& c) { c.m_bJumping = true; }, 0},
        {"knocked back", [](cChara& c) { c.m_bKnockedBack = true; }, 0},
        {"jump ban", [](cChara& c) { c.m_bNoJump = true; }, 0},
        {"flying", [](cChara& c) { c.m_bFlying = true; }, 0},
        {"second command in the sub-step", [](cChara& c) { c.m_bJumpCommand = true; }, 0},
        // Standing on the ground and not rising ends the last jump.
        {"landed with jump flags",
         [this](cChara& c) {
             // A non-null floor cell is what marks the character as standing; the cell at dot (0,
             // 0) serves only as some cell.
             c.m_pFloor = World().m_Map.CellAtDots(0, 0);
             c.m_nFallCount = 0;
             c.m_bJumping = c.m_bFalling = c.m_bKnockedBack = true;
         },
         v0},
        {"on the ground but rising",
         [this](cChara& c) {
             c.m_pFloor = World().m_Map.CellAtDots(0, 0);
             c.m_bJumping = true;
             c.m_dVY = -1;
         },
         -1},
    };
    for (const auto& c : cases) {
        // Jump is called without StartCharaSubStep, so each case's flags reach it unchanged; only
        // the fresh press and the landed case start a jump, and the rising case keeps its own -1.
        Start(1);
        cPlayer& hero = Hero();
        c.setup(hero);
        Jump(World(), hero, Hbl(4));
        EXPECT_DOUBLE_EQ(hero.m_dVY, c.expected) << c.name;
    }
}

TEST_F(CharaPhysicsTest, HeroOffAPlatformJumpsInTheFramesLastSubStepOnly) {
    // At level 3 with gravity 1.0 a frame has three sub-steps, so s = 3 is the frame's last; a
    // riding hero gets no speed in sub-steps 1 and 2 and then v0 times the float nearest 1.02
    // widened to double, while a free hero shows v0 after each of the three calls.
    const double v0 = JumpSpeed(1.0 / 9, 64) * 0.965;
    for (bool riding : {false, true}) {
        Start(3, 1.0);
        cPlayer& hero = Hero();
        if (riding) hero.m_nPlatform = Block().m_nId;
        std::vector<double> speeds;
        for (int s = 1; s <= 3; ++s) {
            JumpStep(hero, Hbl(4), s);
            speeds.push_back(hero.m_dVY);
        }
        const std::vector<double> expected =
            riding ? std::vector<double>{0, 0, v0 * 1.0199999809265137} : std::vector<double>{v0, v0, v0};
        for (size_t s = 0; s < 3; ++s) EXPECT_DOUBLE_EQ(speeds[s], expected[s]) << riding << " " << s + 1;
    }
}

TEST_F(CharaPhysicsTest, LettingGoOfTheKeyCutsTheRiseOnlyWhileItMayStillBeHeld) {
    const struct {
        int mode, maxHold, releaseFrame;
        double ratio;
    } cases[] = {
        {1, 30, 3, 0.3},  // released after 2 frames
        {1, 6, 3, 1.0},   // the 6 sub-steps of hold were used up
        {0, 30, 3, 1.0},  // a fixed height
        {1, 60, 13, 1.0}, // already coming down
    };
    for (const auto& c : cases) {
        Start(3, 1.0, true);
        cScriptedController rules;
        double before = 0, after = 0;
        // Runs in every character's flows in every sub-step; only the hero jumps, with the key
        // held before the release frame, and its speed is read just before and after the Jump of
        // the release frame's first sub-step.
        rules.onFlows = [&](cStageWorld& world, cChara& chara, int frame) {
            if (chara.m_nId != kHeroId) return;
            sJumpOrder order = Hbl(4, c.mode, c.maxHold);
            order.bKeyHeld = frame < c.releaseFrame;
            const bool watch = frame == c.releaseFrame && world.m_nSubStep == 1;
            if (watch) before = chara.m_dVY;
            Jump(world, chara, order);
            if (watch) after = chara.m_dVY;
        };
        // A ratio of 0.3 means the rise is cut to 30 % when the key is let go within the hold; at
        // level 3 a maximum hold of 6 sub-steps is two frames, already spent by frame 3, and by
        // frame 13 the hero is coming down, so nothing is cut. Every case ends with the hold
        // counter back at 0.
        for (int frame = 1; frame <= c.releaseFrame; ++frame) RunFrameSteps(World(), rules);
        EXPECT_NE(before, 0) << c.mode << " " << c.maxHold;
        EXPECT_DOUBLE_EQ(after, before * c.ratio) << c.mode << " " << c.maxHold << " " << c.releaseFrame;
        EXPECT_EQ(Hero().m_nJumpHold, 0);
    }
}

TEST_F(CharaPhysicsTest, SpeedCapKeepsTheRiseAtLevel1To21DotsAndAHeldKeyJumpsOnce) {
    Start(1, 1.0, true);
    cScriptedController rules;
    // The action's jump order is expected to start only one jump from the ground over the 40
    // frames, as a held key needs a fresh press.
    rules.actions.push_back({.jump = Hbl(4)});
    const double ground = Hero().m_dY;
    double top = ground;
    int jumps = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        const double y = Hero().m_dY;
        RunFrameSteps(World(), rules);
        // A jump is counted only when the hero rises from exactly the ground height; the top is
        // the smallest y reached, and the capped speed at level 1 limits the rise to 21 dots.
        if (Hero().m_dY < y && y == ground) ++jumps;
        top = std::min(top, Hero().m_dY);
    }
    EXPECT_EQ(ground - top, 21);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(Hero().m_dY, ground);
}

TEST_F(CharaPhysicsTest, ImpulseOf5LastsFiveFramesWithTheDoublesResidue) {
    const struct {
        int level, subSteps;
    } cases[] = {{1, 5}, {3, 16}, {10, 51}};
    // At level n a frame has n sub-steps, so five frames are 5, 15 and 50 decays; floating-point
    // residue adds one more at levels 3 and 10, giving 16 and 51. The bound of 1000 stops the loop
    // if the impulse never reaches zero.
    for (const auto& c : cases) {
        Start(c.level);
        cChara& enemy = Enemy();
        enemy.m_dImpulseX = 5;
        enemy.m_dImpulseY = -5;
        int nonZero = 0;
        while (enemy.m_dImpulseX != 0 && nonZero < 1000) {
            ++nonZero;
            DecayImpulses(World(), enemy);
        }
        EXPECT_EQ(nonZero, c.subSteps) << c.level;
        EXPECT_EQ(enemy.m_dImpulseY, 0) << c.level;
    }
}

TEST(BoundaryTest, ModesClampAndGiveTheirCodes) {
    cScrollAxis axis;
    // The position is the box's near edge and 24 is the extent passed to TestBoundary, so a
    // far-side clamp lands at the line minus 24, as 1600 - 24 = 1576 and 1280 - 24 = 1256.
    axis.Setup(480, 40, 0);  // stage 320..1600, map end 1920
    axis.m_dPos = 800;       // view 800..1280
    const struct {
        eBoundaryMode mode;
        bool vertical;
        double pos;
        int code;
        double after;
    } cases[] = {
        {BOUNDARY_VIEW, true, 700, 0, 800},     {BOUNDARY_VIEW, true, 1270, 0, 1256},
        {BOUNDARY_STAGE, true, 300, 1, 320},    {BOUNDARY_STAGE, true, 1590, 4, 1576},
        {BOUNDARY_STAGE, false, 1590, 1, 1576}, {BOUNDARY_STAGE, true, 900, 0, 900},
        {BOUNDARY_MAP, true, -3, 3, 0},         {BOUNDARY_MAP, true, 1900, 6, 1896},
        {BOUNDARY_MAP, false, 1900, 3, 1896},   {BOUNDARY_MAP, true, 300, 2, 300},
        {BOUNDARY_MAP, true, 1590, 5, 1590},    {BOUNDARY_MAP, false, 1590, 2, 1590},
        {BOUNDARY_MAP, true, 700, 1, 700},      {BOUNDARY_MAP, true, 1270, 4, 1270},
        {BOUNDARY_MAP, false, 1270, 1, 1270},   {BOUNDARY_MAP, true, 900, 0, 900},
    };
    // BOUNDARY_VIEW clamps into the view and still reports 0; BOUNDARY_STAGE clamps into the stage
    // with 1 on the near side and, vertically, 4 on the far side; BOUNDARY_MAP clamps only at the
    // map ends and reports the outermost line crossed, 1, 2 or 3 for view, stage or map on the
    // near side, 4, 5 or 6 on the far side vertically and 1, 2 or 3 on it horizontally.
    for (const auto& c : cases) {
        double pos = c.pos;
        EXPECT_EQ(TestBoundary(axis, c.vertical, c.mode, pos, 24), c.code) << c.mode << " " << c.pos;
        EXPECT_EQ(pos, c.after) << c.mode << " " << c.pos;
    }
}

TEST_F(CharaPhysicsTest, MovesGiveTheirBoundaryResultsAndKeepTheHeroIn) {
    // 50 blocks of 32 dots end the stage at 1600 and 60 end the map at 1920, the same lines as in
    // the boundary test.
    const int stageEnd = (40 + 10) * 32, mapEnd = 60 * 32;
    const struct {
        const char* name;
        bool hero, flying, vertical, autoScroll;
        double pos, v;
        int result;
        double after;
    } cases[] = {
        {"hero walks out below the stage", true, false, true, false, stageEnd - 25, 6, 7, stageEnd - 24},
        {"enemy walks out below the stage", false, false, true, false, stageEnd - 25, 6, 7, stageEnd - 19},
        {"enemy above the map top", false, false, true, false, 2, -5, 0, 0},
        {"flier leaves the map top", false, true, true, false, 2, -5, 8, 0},
        {"flier leaves the map bottom", false, true, true, false, mapEnd - 20, 6, 8, mapEnd - 24},
        {"flier below the stage stays", false, true, true, false, stageEnd, 6, 0, stageEnd + 6},
        {"enemy at the map's left end", false, false, false, false, 2, -5, 4, 0},
        {"enemy at the map's right end", false, false, false, false, mapEnd - 18, 3, 4, mapEnd - 16},
        {"walking hero into the stage", true, false, false, false, 322, -5, 0, 320},
        {"walking hero passes the view", true, false, false, true, 802, -5, 0, 797},
        {"flying hero stays in the view", true, true, false, true, 802, -5, 0, 800},
        {"flying hero stays in the view vertically", true, true, true, true, 802, -5, 0, 800},
    };
    // The hero is clamped at the stage's bottom and into the stage on the left, while an enemy
    // walking out below moves its full 6 dots and only reports 7; fliers stop at the map ends with
    // 8 and ignore the stage bottom; under auto-scroll a walking hero may pass the view's edge but
    // a flying hero is held at 800 on either axis.
    for (const auto& c : cases) {
        cStageWorld& world = Start(1);
        cChara& chara = c.hero ? static_cast<cChara&>(Hero()) : Enemy();
        chara.m_bFlying = c.flying;
        cScrollAxis& axis = world.m_Scroll[c.vertical ? 1 : 0];
        axis.m_bAuto = c.autoScroll;
        axis.m_dPos = 800;
        (c.vertical ? chara.m_dY : chara.m_dX) = c.pos;
        (c.vertical ? chara.m_dVY : chara.m_dVX) = c.v;
        // UpdateBoxes brings the boxes in line with the position just written, before the move
        // reads them.
        chara.UpdateBoxes();
        const int result = c.vertical ? MoveY(world, chara) : MoveX(world, chara);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(c.vertical ? chara.m_dY : chara.m_dX, c.after) << c.name;
    }
}

TEST_F(CharaPhysicsTest, GravityAccumulatesUntilTheCapExceptWhereItDoesNotApply) {
    cStageWorld& world = Start(1);
    cChara& enemy = Enemy();
    // Gravity 0.4 per sub-step at level 1 reaches the cap of 6 after 15 additions, so after 14 the
    // speed is still about 5.6 and after 16 it stays at 6.
    for (int s = 1; s <= 16; ++s) {
        ApplyGravity(world, enemy);
        MoveY(world, enemy);
        if (s == 14) {
            EXPECT_LT(enemy.m_dVY, 6);
        }
    }
    EXPECT_EQ(enemy.m_dVY, 6);

    const struct {
        const char* name;
        std::function<void(cChara&)> setup;
        double gained;
    } cases[] = {
        {"walking", [](cChara&) {}, 0.4},
        {"flying", [](cChara& c) { c.m_bFlying = true; }, 0},
        {"no gravity", [](cChara& c) { c.m_bNoGravity = true; }, 0},
        {"upward impulse", [](cChara& c) { c.m_dImpulseY = -1; }, 0},
        {"downward impulse", [](cChara& c) { c.m_dImpulseY = 1; }, 0.4},
        {"riding", [this](cChara& c) { c.m_nPlatform = Block().m_nId; }, 0},
        {"riding a platform that is gone", [](cChara& c) { c.m_nPlatform = 99; }, 0.4},
    };
    // Walking and a downward impulse gain one 0.4; flying, no gravity, an upward impulse and
    // riding an existing platform gain nothing, but a platform id that names no character does not
    // count as riding.
    for (const auto& c : cases) {
        Start(1);
        cChara& chara = Enemy();
        c.setup(chara);
        ApplyGravity(World(), chara);
        EXPECT_DOUBLE_EQ(chara.m_dVY, c.gained) << c.name;
    }
}

TEST_F(CharaPhysicsTest, FrictionWearsInertiaOffAndSpeedFloorsChangeIt) {
    const struct {
        const char* name;
        int level, stopEase;
        double inertia;
        bool frictionOn;
        double floorFactor;  // 0: no speed floor
        std::vector<double> moves;
    } cases[] = {
        {"level 1", 1, 25, 1, true, 0, {0.75, 0.5, 0.25, 0, 0}},
        {"level 2: a quarter per sub-step", 2, 25, 0.25, true, 0, {0.1875, 0.125, 0.0625, 0, 0}},
        {"friction off", 1, 25, 1, false, 0, {1, 1, 1, 1, 1}},
        {"50 % floor", 1, 25, -1, true, 0.5, {-0.625, -0.25, 0, 0, 0}},
        {"200 % floor", 1, 25, 1, true, 2, {1, 1, 1, 1, 1}},
        {"a reversal stops it", 1, 25, 0.3, true, 0.01, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The stop ease is 25 in each case; at level 1 that wears 0.25 off per sub-step, and at
        // level 2 it is divided by 4 to 0.0625, as the moves 0.1875, 0.125 and 0.0625 of the 0.25
        // inertia show.
        cStageWorld& world = Start(c.level);
        cPlayer& hero = Hero();
        hero.m_Record.m_nStopEase = int16_t(c.stopEase);
        // Called after the record changes, so that the new stop ease becomes the hero's friction.
        InitCharaPhysics(world.m_Stage, hero);
        hero.m_dInertiaX = c.inertia;
        if (c.floorFactor != 0) {
            // Effect kind 3 with a factor is what these cases call a speed floor; a factor of 2
            // leaves the inertia of 1 unworn in all five sub-steps.
            hero.m_nEffectKind = 3;
            hero.m_dEffectValue = c.floorFactor;
        }
        std::vector<double> moves;
        for (size_t s = 0; s < c.moves.size(); ++s) {
            StartCharaSubStep(world, hero);
            // Set after StartCharaSubStep, which turns friction back on at each sub-step, so the
            // friction-off case keeps its full inertia.
            hero.m_bFrictionX = c.frictionOn;
            const double x = hero.m_dX;
            MoveX(world, hero);
            moves.push_back(hero.m_dX - x);
        }
        EXPECT_EQ(moves, c.moves) << c.name;
    }
}

TEST_F(CharaPhysicsTest, CharactersTakeFrictionAndFlyHitFromTheirRecord) {
    cStageData data = MakeStage(20, 15, 2, 2, 2);
    cCharaRecord& enemy = AddChara(data, 8, 2);
    enemy.m_nStopEase = 25;
    enemy.m_nFlying = 3;  // "ON (ブロックに当たると即死)"
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp());
    // 25 × 0.01 / 4 = 0.0625 at level 2, the same division the friction test sees; flying setting
    // 3 gives fly hit 2, and the hero keeps 0.
    EXPECT_EQ(t.world.FindChara(1)->m_dFriction, 25 * 0.01 / 4);
    EXPECT_EQ(t.world.FindChara(1)->m_nFlyHit, 2);
    EXPECT_EQ(t.world.m_pHero->m_nFlyHit, 0);
}

TEST_F(CharaPhysicsTest, VerticalImpulsesReplaceAddToOrLeaveTheFall) {
    const struct {
        const char* name;
        bool flying, standing;
        double impulse, prevImpulse, vy;
        double vyAfter, impulseAfter;
    } cases[] = {
        {"walking in the air", false, false, -3, -2, -1, -2, -3},  // -3 + (-1 - -2)
        {"walking on a floor, knocked down", false, true, 3, 0, 0, 0, 0},
        {"walking on a floor, knocked up", false, true, -3, 0, 0, -3, -3},
        {"flying adds it", true, false, 2, 0, 1, 3, 2},
    };
    // On a floor a downward impulse is dropped altogether and an upward one replaces the speed; in
    // the air the previous impulse's share is taken out and the new one put in, and a flyer just
    // adds it. In every case the previous impulse ends equal to the current one, ready for the
    // next move.
    for (const auto& c : cases) {
        cStageWorld& world = Start(1);
        cChara& enemy = Enemy();
        enemy.m_bFlying = c.flying;
        if (c.standing) enemy.m_pFloor = world.m_Map.CellAtDots(0, 0);
        enemy.m_dImpulseY = c.impulse;
        enemy.m_dPrevImpulseY = c.prevImpulse;
        enemy.m_dVY = c.vy;
        MoveY(world, enemy);
        EXPECT_EQ(enemy.m_dVY, c.vyAfter) << c.name;
        EXPECT_EQ(enemy.m_dImpulseY, c.impulseAfter) << c.name;
        EXPECT_EQ(enemy.m_dPrevImpulseY, c.impulseAfter) << c.name;
    }
}

TEST_F(CharaPhysicsTest, SubStepStartsFromTheScrollOrFromRest) {
    const struct {
        bool hero, flying, sync;
        int setting29;
        double vx, vy;
    } cases[] = {
        {false, false, true, 0, 0.5, 9},  // a walker keeps its fall speed
        {false, true, true, 0, 0.5, 0.25},
        {false, true, false, 0, 0, 0},
        {false, true, true, 1, 0, 0},  // the commands add the scroll instead
        {true, true, false, 1, 0.5, 0.25},
        {true, false, true, 1, 0, 9},
        {true, true, true, 0, 0.5, 0.25},
    };
    for (const auto& c : cases) {
        cSwitches switches([&](cSystemData& s) { s.m_nSetting29 = c.setting29; });
        cStageWorld& world = Start(2);
        // Both axes auto-scroll and are not at their limit, so a character that takes the scroll
        // starts from 0.5 and 0.25 instead of from rest, and a walker's vertical 9 is kept as its
        // fall.
        world.m_Scroll[0].SetAutoScroll(true, 10, 2);
        world.m_Scroll[1].SetAutoScroll(true, 5, 2);
        world.m_Scroll[0].m_bAtLimit = world.m_Scroll[1].m_bAtLimit = false;
        cChara& chara = c.hero ? static_cast<cChara&>(Hero()) : Enemy();
        chara.m_bFlying = c.flying;
        chara.m_bScrollSync = c.sync;
        // Both speeds start at 9 so that a kept value can be told apart from one taken from the
        // scroll or reset to 0.
        chara.m_dVX = chara.m_dVY = 9;
        StartCharaSubStep(world, chara);
        EXPECT_EQ(chara.m_dVX, c.vx) << c.hero << c.flying << c.sync << c.setting29;
        EXPECT_EQ(chara.m_dVY, c.vy) << c.hero << c.flying << c.sync << c.setting29;
    }

    cStageWorld& world = Start(1);
    cPlayer& hero = Hero();
    // Every per-sub-step flag is set to the opposite of its start value, so one call shows each of
    // them reset; fly grace instead counts down by one per call and stops at 0.
    hero.m_bFrictionX = hero.m_bFrictionY = false;
    hero.m_bMoved = hero.m_bNoGravity = hero.m_bJumpCommand = hero.m_bLockMove = hero.m_bLockButtons = true;
    hero.m_nFlyGrace = 2;
    StartCharaSubStep(world, hero);
    EXPECT_TRUE(hero.m_bFrictionX && hero.m_bFrictionY);
    EXPECT_FALSE(hero.m_bMoved || hero.m_bNoGravity || hero.m_bJumpCommand || hero.m_bLockMove || hero.m_bLockButtons);
    EXPECT_EQ(hero.m_nFlyGrace, 1);
    StartCharaSubStep(world, hero);
    StartCharaSubStep(world, hero);
    EXPECT_EQ(hero.m_nFlyGrace, 0);
}

TEST_F(CharaPhysicsTest, RidersMoveWithTheirPlatformWhichFiresItsRiddenTriggers) {
    const struct {
        const char* name;
        bool heroRides, platformFlies, platformGrounded, riderJumps;
        double vx, vy;
        std::vector<int> triggers;
    } cases[] = {
        {"hero on a flier", true, true, false, false, 3, -2, {16, 17}},
        {"enemy on a flier", false, true, false, false, 3, -2, {17}},
        {"hero on a grounded walker", true, false, true, false, 3, 0.5, {16, 17}},
        {"hero on a walker in the air", true, false, false, false, 3, -2, {16, 17}},
        {"hero jumping off", true, true, false, true, 3, -4, {}},
    };
    for (const auto& c : cases) {
        cStageWorld& world = Start(1);
        cScriptedController rules;
        cChara& rider = c.heroRides ? static_cast<cChara&>(Hero()) : Enemy();
        cChara& platform = Block();
        // A grounded platform is given a floor cell; one without is given a fall count and so
        // counts as in the air.
        platform.m_bFlying = c.platformFlies;
        if (c.platformGrounded) platform.m_pFloor = world.m_Map.CellAtDots(0, 0);
        else platform.m_nFallCount = 1;
        rider.m_nPlatform = platform.m_nId;
        rider.m_dPlatformX = platform.m_dX - 3;           // it moved 3 right since
        rider.m_dPlatformOffsetY = -24;                   // standing on its top
        rider.m_dY = platform.m_dY - 24 + 2;              // it moved 2 up since
        rider.m_dVX = 0;
        rider.m_dVY = c.riderJumps ? -4 : 0.5;
        rider.m_bJumping = c.riderJumps;
        // The platform has not moved, but the rider's record says it moved 3 right and 2 up since
        // the last look, so the carried speeds are vx 3 and vy -2, except that on a grounded
        // walker the rider's own 0.5 is left; the hero fires the platform's triggers 16 and 17, an
        // enemy only 17, and a jumping rider fires none and lets go.
        CarryRider(world, rules, rider);
        EXPECT_EQ(rider.m_dVX, c.vx) << c.name;
        EXPECT_EQ(rider.m_dVY, c.vy) << c.name;
        EXPECT_EQ(rules.TriggersOf(platform.m_nId), c.triggers) << c.name;
        EXPECT_EQ(platform.m_nRiddenBy, c.triggers.empty() ? kNoObject : rider.m_nId) << c.name;
        EXPECT_EQ(rider.m_nPlatform, c.riderJumps ? kNoObject : platform.m_nId) << c.name;
        // In every case the remembered position is brought up to the platform's current x for the
        // next sub-step.
        EXPECT_EQ(rider.m_dPlatformX, platform.m_dX) << c.name;
    }

    // A platform that has left the stage is forgotten.
    cStageWorld& world = Start(1);
    cScriptedController rules;
    Hero().m_nPlatform = Block().m_nId;
    // The platform is removed after the rider has been given its id, so CarryRider meets an id no
    // longer on the stage; Block() is not called again after this.
    world.RemoveChara(Block());
    CarryRider(world, rules, Hero());
    EXPECT_EQ(Hero().m_nPlatform, kNoObject);
    EXPECT_EQ(Hero().m_dVX, 0);
    EXPECT_TRUE(rules.triggers.empty());
}

TEST_F(CharaPhysicsTest, ResizeKeepsTheFeetAndOptionallyTheCentre) {
    const struct {
        bool hero;  // the hero: 16 x 24 bottom-aligned; an enemy flying: 16 x 16 centred
        bool centred;
        int from, to;
        double dx, dy;
    } cases[] = {
        {true, false, 1, 2, 0, -24},  {true, true, 1, 2, -8, -24},   {false, false, 1, 3, 0, -48},
        {false, true, 1, 3, -16, -32}, {false, false, 3, 1, 0, 48},  {true, false, 2, 2, 0, 0},
    };
    for (const auto& c : cases) {
        cSwitches switches([&](cSystemData& s) { s.m_bResizeCentred = c.centred; });
        cStageWorld& world = Start(1);
        cChara& chara = c.hero ? static_cast<cChara&>(Hero()) : Enemy();
        chara.m_bFlying = !c.hero;
        ShapeChara(chara, world.m_Stage);
        Resize(world, chara, c.from);
        // Resizing to the starting size first and then placing the box at (1000, 1000) makes each
        // case measure only the step from `from` to `to`.
        chara.m_dX = chara.m_dY = 1000;
        chara.UpdateBoxes();
        Resize(world, chara, c.to);
        EXPECT_EQ(chara.m_nGiant, c.to);
        EXPECT_EQ(chara.m_nWidth, 16 * c.to);
        // The hero, 24 dots tall, grows to 48 and moves up 24 so its feet stay; with the centred
        // switch it also moves left 8, half of the 16 dots it gains in width, and going from 2 to
        // 2 moves nothing.
        EXPECT_EQ(chara.m_dX - 1000, c.dx) << c.hero << c.centred << c.from << c.to;
        EXPECT_EQ(chara.m_dY - 1000, c.dy) << c.hero << c.centred << c.from << c.to;
        EXPECT_EQ(chara.m_dY2, chara.m_dY + chara.m_nHeight - 1);
    }
}

TEST_F(CharaPhysicsTest, ScriptedFlowsDriveTheFrame) {
    cStageWorld& world = Start(2, 0.4, true);
    cScriptedController rules;
    // The enemy gets vx 1.5 in frames 2 and 3; at level 2 each frame has two sub-steps, so it
    // moves 2 × 2 × 1.5 = 6 dots. The hero's fly grace is set to 2 only in sub-step 2 of frame 1
    // and is then counted down at each sub-step start, so it reads 2 after frame 1 and 0 after
    // frame 2.
    rules.actions.push_back({.nChara = 1, .nFrom = 2, .nTo = 3, .vx = 1.5});
    rules.actions.push_back({.nChara = kHeroId, .nFrom = 1, .nTo = 1, .nSubStep = 2, .flyGrace = 2});
    const double x = Enemy().m_dX;
    std::vector<int> graces;
    for (int frame = 1; frame <= 4; ++frame) {
        RunFrameSteps(world, rules);
        graces.push_back(Hero().m_nFlyGrace);
    }
    EXPECT_EQ(Enemy().m_dX - x, 6);  // two frames of two sub-steps
    EXPECT_EQ(graces, (std::vector<int>{2, 0, 0, 0}));
}

}  // namespace
