// The movement commands one sub-step at a time on a character whose
// physics does not run (FlowFixture): the velocity each command hands over,
// the values its start routine fixes, and a few whole-frame scenarios on
// small stages where the physics does run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../stage/ScriptedRules.h"
#include "FlowFixture.h"
#include "flow/FlowRun.h"
#include "flow/MoveRules.h"
#include "stage/StageFrame.h"

namespace {

// Direction codes for cEdMove, distinct from the history key numbers used in KeySequenceTest.
constexpr double kEps = 1e-6;
constexpr int kRight = 3, kLeft = 2;

// Attaches a fresh cEdMove, filled by `set`, to a command lasting `tenths` tenths.
cEdCommand MoveCmd(eCharaCommand kind, int tenths, const std::function<void(cEdMove&)>& set) {
    cEdCommand command = Cmd(kind, tenths);
    auto move = std::make_shared<cEdMove>();
    set(*move);
    command.m_pMove = move;
    return command;
}

cEdFlow Always(std::vector<cEdCommand> commands) { return Flow(TRIGGER_ALWAYS, std::move(commands)); }

// The character's velocity after each of n frames.
std::vector<std::pair<double, double>> Velocities(cFlowWorld& w, int n, INPUTWORD word = {}) {
    std::vector<std::pair<double, double>> v;
    for (int i = 0; i < n; ++i) {
        w.Frame(word);
        v.push_back({w.owner->m_dVX, w.owner->m_dVY});
    }
    return v;
}

// Places the character so that its centre is at (x, y). The half width and height use integer
// division.
void PutCentre(cChara& c, double x, double y) { MoveChara(c, x - c.m_nWidth / 2, y - c.m_nHeight / 2); }

TEST(StraightMove, VelocityOfTheFirstSubStepByDirection) {
    struct sCase {
        const char* name;
        int direction, angle;
        bool mirrorAngle;
        int facing;
        bool flying;
        uint16_t held;
        double vx, vy;
        int facingAfter;
    };
    // The value 2 / sqrt(2) rounded to six places: a speed of 20 gives 2 dots a frame, split over
    // both axes at 45 degrees.
    const double d = 1.414214;
    // Facing 0 is left. Direction 12 follows the input. Walking keeps only the horizontal part:
    // up-left input gives (-2, 0), while direction 8 walking gives (-d, 0). Left and right held
    // together cancel, and the facing is kept.
    const sCase cases[] = {
        {"forward facing left", 0, 0, false, 0, true, 0, -2, 0, 0},
        {"forward facing right", 0, 0, false, 1, true, 0, 2, 0, 1},
        {"forward at 45", 0, 45, false, 0, true, 0, -d, -d, 0},
        {"forward at 45 mirrored", 0, 45, true, 1, true, 0, d, -d, 1},
        {"input up-left flying", 12, 0, false, 1, true, kDirUp | kDirLeft, -d, -d, 0},
        {"input up-left walking", 12, 0, false, 1, false, kDirUp | kDirLeft, -2, 0, 0},
        {"up-left walking", 8, 0, false, 1, false, 0, -d, 0, 0},
        {"input left and right", 12, 0, false, 1, true, kDirLeft | kDirRight, 0, 0, 1},
    };
    for (const sCase& c : cases) {
        cFlowWorld w({Always({MoveCmd(kCmdStraightMove, 1, [&](cEdMove& m) {
                         m.m_nDirection = uint8_t(c.direction);
                         m.m_nAngle = int16_t(c.angle);
                         m.m_bMirrorAngle = c.mirrorAngle;
                         m.m_nSpeed = 20;
                     })})},
                     1, false, c.facing);
        w.owner->m_bFlying = c.flying;
        w.owner->m_bFixedFacing = false;
        w.Frame({c.held, 0});
        EXPECT_NEAR(w.owner->m_dVX, c.vx, kEps) << c.name;
        EXPECT_NEAR(w.owner->m_dVY, c.vy, kEps) << c.name;
        EXPECT_EQ(w.owner->m_nDir, c.facingAfter) << c.name;
        // The moved flag follows a nonzero horizontal velocity in every case.
        EXPECT_EQ(w.owner->m_bMoved, c.vx != 0) << c.name;
    }
}

TEST(StraightMove, ToARelativePointStopsOnArrivalAndMirrors) {
    for (int facing : {0, 1}) {
        cFlowWorld w({Always({MoveCmd(kCmdStraightMove, 5, [](cEdMove& m) {
                         m.m_nAim = 1;
                         m.m_nCoordMode = 1;
                         m.m_nTargetDotX = 30;
                         m.m_nTargetDotY = 40;
                         m.m_nSpeed = 50;
                     })})},
                     1, false, facing);
        // The point (30, 40) is 50 dots away. At speed 50, that is 5 dots a frame for 10 frames,
        // at (3, 4). The frames after arrival hand over zero.
        const auto v = Velocities(w, 12);
        const double vx = facing == 1 ? -3 : 3;  // mirrorX is on by default
        for (int f = 0; f < 10; ++f) {
            EXPECT_NEAR(v[f].first, vx, kEps) << f;
            EXPECT_NEAR(v[f].second, 4, kEps) << f;
        }
        EXPECT_EQ(v[10], std::make_pair(0.0, 0.0));
        EXPECT_EQ(v[11], std::make_pair(0.0, 0.0));
    }
}

TEST(StraightMove, AccelerationModeChangesInertiaByTheFactorAndClampsIt) {
    auto accelerating = [](int direction) {
        return MoveCmd(kCmdStraightMove, 100, [direction](cEdMove& m) {
            m.m_nDirection = uint8_t(direction);
            m.m_nSpeed = 20;
            m.m_bHasSpeed2 = 1;
            m.m_nSpeed2 = 40;
            m.m_fFactor = 2;
        });
    };
    // Pushing left against a rightward inertia of 4 takes off 1/15 each frame: 3.933333 after one
    // frame and 3.333333 after ten.
    cFlowWorld against({Always({accelerating(kLeft)})});
    against.owner->m_dInertiaX = 4;
    against.Frame();
    EXPECT_NEAR(against.owner->m_dInertiaX, 3.933333, kEps);
    EXPECT_DOUBLE_EQ(against.owner->m_dVX, 0);  // the velocity itself is left to the inertia
    against.Frames(9);
    EXPECT_NEAR(against.owner->m_dInertiaX, 3.333333, kEps);

    cFlowWorld along({Always({accelerating(kRight)})});
    // Pushing along, the inertia is clamped at 4.0. That matches the second speed of 40 on the
    // same scale as 20 giving 2.
    along.owner->m_dInertiaX = 3.99;
    along.Frame();
    EXPECT_EQ(along.owner->m_dInertiaX, 4.0);
    EXPECT_FALSE(along.owner->m_bFrictionX);  // pushing along: friction does not wear it
}

TEST(MoveRules, ValuesFixedAtTheStart) {
    cEdMove mirrored;
    mirrored.m_nAngle = 30;
    mirrored.m_bMirrorAngle = 1;
    // Mirrored and facing 1, the angle becomes 360 - 30.
    EXPECT_DOUBLE_EQ(StartAngle(mirrored, 0, 1), 330);
    EXPECT_DOUBLE_EQ(StartAngle(mirrored, 0, 0), 30);

    struct sCase {
        const char* name;
        int mode, distance, unit, speed, tenths, M;
        bool keepNegative;
        double speedAfter;
        int framesAfter;
    };
    // The unit 0 distance comes to 16 dots here. For example, distance 5 is 80 dots, which takes
    // 40 frames at 2 dots a frame, or 80 sub-steps at 1 dot when M is 2. A negative speed gives a
    // positive frame count unless the setting keeps it negative. With no time, speed 80 covers the
    // whole distance at once. Thirty dots over 6 frames gives 5.
    const sCase cases[] = {
        {"speed and distance", 2, 5, 0, 20, 0, 1, false, 2, 40},
        {"speed and distance at M 2", 2, 5, 0, 20, 0, 2, false, 1, 80},
        {"speed and distance backwards", 2, 5, 0, -20, 0, 1, false, -2, 40},
        {"speed and distance backwards kept", 2, 5, 0, -20, 0, 1, true, -2, -40},
        {"speed and distance at speed 0", 2, 5, 0, 0, 3, 1, false, 0, 0},
        {"time and distance", 1, 6, 0, 0, 10, 1, false, 1.6, 60},
        {"time and distance in no time", 1, 5, 0, 0, 0, 1, false, 80, 0},
        {"time and distance in dots", 1, 30, 1, 0, 1, 1, false, 5, 6},
    };
    for (const sCase& c : cases) {
        cSystemDataScope system([&](cSystemData& s) { s.m_bKeepNegativeTime = c.keepNegative; });
        cEdMove move;
        move.m_nSpec = uint8_t(c.mode);
        move.m_nDistance = int16_t(c.distance);
        move.m_nDistanceUnit = uint8_t(c.unit);
        cCommandRun run;
        // Seeds the run as its start routine would: a tenth of a dot per speed unit, shared over M
        // sub-steps, and 6 * M sub-steps per tenth.
        run.m_dSpeed = c.speed * 0.1 / c.M;
        run.m_nFrames = c.tenths * 6 * c.M;
        DeriveFromDistance(run, move, 0);
        EXPECT_NEAR(run.m_dSpeed, c.speedAfter, kEps) << c.name;
        EXPECT_EQ(run.m_nFrames, c.framesAfter) << c.name;
    }
}

// "円移動" of radius 2 half blocks from 0 to 360 degrees in one second.
cEdCommand Circle(int sense, int radius = 2) {
    // Ten tenths make 60 frames at L 1, and distance 360 is one full turn.
    return MoveCmd(kCmdCircleMove, 10, [=](cEdMove& m) {
        m.m_nDirection = uint8_t(sense);
        m.m_nRadius = int16_t(radius);
        m.m_nDistance = 360;
    });
}

TEST(CircleMove, RunsRoundItsCircleOnceInItsTime) {
    for (int sense : {0, 1}) {
        cFlowWorld w({Always({Circle(sense)})});
        const auto v = Velocities(w, 60);
        // Radius 2 here is 32 dots: 2 * pi * 32 / 60 gives 3.351032 dots a frame. Halfway round, y
        // is almost the 64-dot diameter, with its sign set by the sense.
        EXPECT_NEAR(v[0].first, -3.351032, kEps);
        EXPECT_NEAR(v[0].second, 0, kEps);
        double x = 0, y = 0;
        for (int f = 0; f < 60; ++f) {
            x += v[f].first;
            y += v[f].second;
            if (f == 29) {
                EXPECT_NEAR(x, -3.351032, kEps) << sense;
                EXPECT_NEAR(y, sense == 1 ? 63.941503 : -63.941503, kEps) << sense;
            }
        }
        // After 60 frames the velocities sum to zero, so the circle closes.
        EXPECT_NEAR(x, 0, 1e-9);
        EXPECT_NEAR(y, 0, 1e-9);
    }
    cFlowWorld twice({Always({Circle(1)})}, 2);
    twice.Frame();
    // At two sub-steps a frame, 360 degrees over 120 sub-steps is 3 degrees each.
    EXPECT_DOUBLE_EQ(twice.Run(0).m_aCommand[0].m_dSpeed, 3);  // degrees per sub-step
    twice.Frames(59);
    EXPECT_NEAR(twice.Run(0).m_aCommand[0].m_dAccum1, 0, 1e-9);  // closed after 120 sub-steps

    cFlowWorld wide({Always({Circle(1, 25)})});
    // Read before any Frame, so the value comes from the fixture's setup.
    EXPECT_DOUBLE_EQ(wide.Run(0).m_aCommand[0].m_dRadius, 320);
}

TEST(ChargeMove, ExtraAngleTurnsTheAimInWholeDegrees) {
    struct sCase {
        int angle, dx, dy, speed;
        double vx, vy;
    };
    // The target at (30, 40) lies at 53.13 degrees. With 180 the velocity comes out at a whole 54
    // degrees at 5 dots. With 90 it is the 180 result turned a further 90 degrees, to 144 degrees.
    const sCase cases[] = {
        {180, 100, 0, 20, 2, 0},
        {180, 30, 40, 50, 2.938926, 4.045085},
        {90, 100, 0, 20, 0, 2},
        {90, 30, 40, 50, -4.045085, 2.938926},
    };
    for (const sCase& c : cases) {
        cFlowWorld w({Always({MoveCmd(kCmdChargeMove, 10, [&](cEdMove& m) {
            m.m_nAngle = int16_t(c.angle);
            m.m_nSpeed = int16_t(c.speed);
        })})});
        cChara& hero = *w.test.world.m_pHero;
        PutCentre(hero, CentreX(*w.owner) + c.dx, CentreY(*w.owner) + c.dy);
        w.owner->m_nTarget = kHeroId;
        const auto v = Velocities(w, 3);
        for (const auto& [vx, vy] : v) {
            EXPECT_NEAR(vx, c.vx, kEps) << c.angle << " " << c.dx;
            EXPECT_NEAR(vy, c.vy, kEps) << c.angle << " " << c.dx;
        }
    }
}

TEST(HomingMove, ReAimsEveryPeriodAtWhereTheTargetWasAPeriodBefore) {
    cFlowWorld w({Always({MoveCmd(kCmdHomingMove, 10, [](cEdMove& m) {
        m.m_nRadius = 10;
        m.m_nSpeed = 10;
    })})});
    cChara& hero = *w.test.world.m_pHero;
    w.owner->m_nTarget = kHeroId;
    const double ox = CentreX(*w.owner), oy = CentreY(*w.owner);
    std::vector<std::pair<double, double>> where, v;
    // The target steps 10 dots down each frame. `where` records its offset just before the frame
    // runs.
    for (int f = 0; f < 25; ++f) {
        PutCentre(hero, ox + 50, oy - 100 + 10 * f);  // the target goes down past the homer
        where.push_back({CentreX(hero) - ox, CentreY(hero) - oy});
        w.Frame();
        v.push_back({w.owner->m_dVX, w.owner->m_dVY});
    }
    auto aimsAt = [&](int f, int at) {
        const double len = std::hypot(where[at].first, where[at].second);
        EXPECT_NEAR(v[f].first, where[at].first / len, kEps) << f;
        EXPECT_NEAR(v[f].second, where[at].second / len, kEps) << f;
    };
    // Speed 10 gives unit vectors. With period 10, frames 0 to 9 keep the first aim. Execution 10
    // aims at the offset recorded at frame 0, and execution 20 at the one from frame 10.
    aimsAt(0, 0);
    aimsAt(9, 0);   // unchanged in between
    aimsAt(10, 0);  // execution 10: where it was at 0
    aimsAt(20, 10);

    // With no radius, the homer re-aims every frame at the target's present position.
    cFlowWorld every({Always({MoveCmd(kCmdHomingMove, 10, [](cEdMove& m) { m.m_nSpeed = 10; })})});
    every.owner->m_nTarget = kHeroId;
    cChara& target = *every.test.world.m_pHero;
    PutCentre(target, CentreX(*every.owner) + 100, CentreY(*every.owner));
    every.Frame();
    EXPECT_NEAR(every.owner->m_dVX, 1, kEps);
    PutCentre(target, CentreX(*every.owner), CentreY(*every.owner) + 100);
    every.Frame();
    EXPECT_NEAR(every.owner->m_dVY, 1, kEps);
}

TEST(AvoidMove, ComesBackOnlyFromPastTheEdge) {
    // The edge lies between 608 and 609 dots from the view's left: only at 609 does the character
    // move back left, at 2 dots a frame.
    for (double left : {609.0, 608.0}) {
        cFlowWorld w({Always({MoveCmd(kCmdAvoidMove, 10, [](cEdMove& m) {
            m.m_nDirection = uint8_t(kLeft);
            m.m_nSpeed = 20;
        })})});
        MoveChara(*w.owner, w.test.world.m_Scroll[0].m_dPos + left, w.owner->m_dY);
        w.Frame();
        EXPECT_DOUBLE_EQ(w.owner->m_dVX, left > 608 ? -2 : 0) << left;
    }
}

TEST(TurnCommand, FacesTheTargetEveryTenthOfASecondWithItsSound) {
    struct sCase {
        int M;
        bool fixed, target;
        int sounds;
    };
    // Sounds play only when the facing is fixed and a target exists. They play at frames 1, 7 and
    // every 6 frames after, 10 in 60 frames, at both M 1 and M 2. The id heard is 3 + 16.
    for (const sCase& c : {sCase{1, true, true, 10}, sCase{2, true, true, 10}, sCase{1, true, false, 0},
                           sCase{1, false, true, 0}}) {
        cRecordedSounds sounds;
        cEdCommand turn = Cmd(kCmdTurn, 10);
        turn.m_anParam[0] = 2;  // "ターゲットがいる方を向く"
        turn.m_nSound = 3;
        cFlowWorld w({Flow(TRIGGER_ALWAYS, {turn, Rec("after", 100)})}, c.M);
        w.owner->m_bFixedFacing = c.fixed;
        if (c.target) w.owner->m_nTarget = kHeroId;
        PutCentre(*w.test.world.m_pHero, CentreX(*w.owner) + 40, CentreY(*w.owner));
        std::vector<int> soundFrames;
        for (int f = 1; f <= 60; ++f) {
            const size_t before = sounds.sounds.size();
            // Turning away in frame 2 is undone at the next tenth, so the facing ends at 1, toward
            // the hero on the right.
            if (f == 2 && c.fixed && c.target) w.owner->m_nDir = 0;  // turned away: turned back at the next tenth
            w.Frame();
            if (sounds.sounds.size() > before) soundFrames.push_back(f);
        }
        EXPECT_EQ(int(sounds.sounds.size()), c.sounds) << c.M;
        if (c.sounds > 0) {
            EXPECT_EQ(soundFrames.front(), 1);
            EXPECT_EQ(soundFrames[1], 7);
            EXPECT_EQ(sounds.sounds.front(), 3 + 16);
            EXPECT_EQ(w.owner->m_nDir, 1);
        }
    }
}

TEST(JumpCommand, RiseTimeBecomesTheCommandsTime) {
    struct sCase {
        double G;
        int M, height;
        bool hero;
        int rise, tenths;
    };
    // The start routine turns the rise time into tenths of 6 * M frames and writes them into the
    // command itself: a rise of 36 gives 7 tenths. The hero rises one frame less. A height of 200
    // or zero gravity gives 1 and 1. A tiny gravity caps the tenths at 32767.
    const sCase cases[] = {
        {0.4, 1, 15, false, 36, 7}, {0.4, 1, 15, true, 35, 6}, {1, 3, 4, false, 37, 3},
        {1, 3, 4, true, 36, 3},     {0.4, 1, 200, false, 1, 1}, {0, 1, 15, false, 1, 1},
        {1e-7, 1, 127, false, 201595, 32767},
    };
    cFlowWorld w({});
    const tCommandStart* start = GameCommands().Start(kCmdJump);
    ASSERT_NE(start, nullptr);
    for (const sCase& c : cases) {
        cStageData& stage = w.test.world.m_Stage;
        stage.m_dGravity = c.G;
        stage.SetHitLevel(c.M);
        cEdCommand jump = Cmd(kCmdJump);
        jump.m_anParam[2] = c.height;
        cCommandRun run;
        run.m_pDef = &jump;
        w.owner->m_bComputer = !c.hero;
        (*start)(w.test.world, run, *w.owner, 0);
        EXPECT_EQ(run.m_nRiseTime, c.rise) << c.G << " " << c.height;
        EXPECT_EQ(jump.m_nTime, c.tenths) << c.G << " " << c.height;
        EXPECT_EQ(run.m_nFrames, c.tenths * 6 * c.M) << c.G << " " << c.height;
    }
}

// ---- Whole frames on small stages ----------------------------------------

// The hero flies where it is put, so that it stays alive and the view
// stays where it starts.
struct cFrameStage {
    // Unlike cFlowWorld, each frame here runs the stage's own frame steps, physics included.
    explicit cFrameStage(cStageData data, bool bHeroFlies = true)
        : test(HeroFlying(std::move(data), bHeroFlies)) {
        EXPECT_TRUE(test.SetUp());
    }
    static cStageData HeroFlying(cStageData data, bool bFlies) {
        data.m_StageCharas.Items()[0].m_nFlying = bFlies ? 1 : 0;
        return data;
    }
    cChara& Chara() { return *test.world.m_lstChara.Slot(0); }
    void Frame() { RunFrameSteps(test.world, DefaultStageRules()); }
    cTestStage test;
};

TEST(MoveScenario, ALedgeWalkerTurnsAtTheEdgeAfterItsStep) {
    cStageData data = MakeStage(30, 15, 8, 2);
    for (int x = 2; x <= 5; ++x) AddBlock(data, x, 12);  // map dots 384..511
    cCharaRecord& walker = AddChara(data, 5, 11);
    walker.m_nFacing = 1;
    walker.m_aFlow.push_back(Always({MoveCmd(kCmdGroundTurnMove, 10, [](cEdMove& m) { m.m_nSpeed = 10; })}));
    cFrameStage s(data);
    cChara& c = s.Chara();
    c.m_nWidth = 16;
    c.m_ShapeBody = {0, 0, 16, c.m_nHeight};
    // At 1 dot a frame the walker goes from 480 to 498 in 18 frames, turns in frame 18, and walks
    // 22 dots back by frame 40. It ends at 476 without falling.
    MoveChara(c, 480, 22 * kBlockDots - c.m_nHeight);
    double peak = 0;
    for (int f = 1; f <= 40; ++f) {
        s.Frame();
        if (f == 17) {
            EXPECT_EQ(c.m_nDir, 1);
        }
        if (f == 18) {
            EXPECT_EQ(c.m_nDir, 0);
        }
        peak = std::max(peak, c.m_dX);
    }
    EXPECT_DOUBLE_EQ(peak, 498);
    EXPECT_DOUBLE_EQ(c.m_dX, 498 - 22);
    EXPECT_FALSE(c.m_bFalling);
}

TEST(MoveScenario, StopHoldsInTheAirThenItFalls) {
    cStageData data = MakeStage(30, 15, 8, 2);
    // Five tenths of stopping hold the character still for 30 frames. In frame 31, gravity adds
    // 0.4 to its vertical speed and to its position.
    AddChara(data, 5, 5).m_aFlow.push_back(Always({Cmd(kCmdStopMove, 5), Cmd(kCmdWait, 100)}));
    cFrameStage s(data);
    cChara& c = s.Chara();
    const double y = c.m_dY;
    for (int f = 0; f < 30; ++f) s.Frame();
    EXPECT_DOUBLE_EQ(c.m_dY, y);
    s.Frame();
    EXPECT_NEAR(c.m_dVY, 0.4, kEps);
    EXPECT_NEAR(c.m_dY, y + 0.4, kEps);
}

TEST(MoveScenario, WarpsByDistanceNotIntoAWallAndFromTheTarget) {
    auto warp = [](const std::function<void(cEdMove&)>& set) {
        return Always({MoveCmd(kCmdWarp, 0, set), Cmd(kCmdWait, 100)});
    };
    auto right3 = [](cEdMove& m) {
        m.m_nDirection = uint8_t(kRight);
        m.m_nDistance = 3;
    };
    for (bool wall : {false, true}) {
        cStageData data = MakeStage(30, 15, 8, 2);
        cCharaRecord& c = AddChara(data, 5, 5);
        // Flying mode 2 stops at blocks. A block in the next cell cancels the 48-dot warp, 3 units
        // of 16.
        c.m_nFlying = 2;  // stops at blocks
        c.m_aFlow.push_back(warp(right3));
        if (wall) AddBlock(data, 6, 5);
        cFrameStage s(data);
        const double x = s.Chara().m_dX;
        s.Frame();
        EXPECT_DOUBLE_EQ(s.Chara().m_dX, wall ? x : x + 48) << wall;
    }

    cStageData data = MakeStage(30, 15, 8, 2);
    // The hero faces 1. The warp aimed at the target puts the character 32 dots to the right of
    // the hero's centre, at the same height.
    data.m_StageCharas.Items()[0].m_nFacing = 1;
    cCharaRecord& c = AddChara(data, 5, 5);
    c.m_nFlying = 1;
    c.m_aFlow.push_back(warp([](cEdMove& m) {
        m.m_nAim = 1;
        m.m_nDistance = 2;
    }));
    cFrameStage s(data);
    s.Chara().m_nTarget = kHeroId;
    s.Frame();
    const cChara& hero = *s.test.world.m_pHero;
    EXPECT_DOUBLE_EQ(CentreX(s.Chara()), CentreX(hero) + 32);
    EXPECT_DOUBLE_EQ(CentreY(s.Chara()), CentreY(hero));
}

TEST(MoveScenario, AWarpToAScreenPointHoldsThereUntilItMoves) {
    cStageData data = MakeStage(60, 15, 8, 2);
    cCharaRecord& c = AddChara(data, 5, 5);
    c.m_nFlying = 1;
    c.m_aFlow.push_back(Always({MoveCmd(kCmdWarp, 0,
                                        [](cEdMove& m) {
                                            m.m_nAim = 2;
                                            m.m_nCoordMode = 2;
                                            m.m_nTargetX = 3;
                                            m.m_nTargetDotY = 100;
                                        }),
                                Cmd(kCmdWait, 1), Cmd(kCmdStopMove, 100)}));
    cFrameStage s(data);
    cStageWorld& world = s.test.world;
    cChara& chara = s.Chara();
    s.Frame();
    EXPECT_TRUE(chara.m_bScreenLock);
    // A target x of 3 places the box 96 dots from the view's left, and the y dot value is taken as
    // it is.
    EXPECT_DOUBLE_EQ(chara.m_dX - world.m_Scroll[0].m_dPos, 96);
    EXPECT_DOUBLE_EQ(chara.m_dY - world.m_Scroll[1].m_dPos, 100);
    // Moving the view and updating the screen box keeps the locked box on its screen point.
    world.m_Scroll[0].m_dPos += 40;  // the view moves: the box stays on its screen point
    world.UpdateScreenBox(chara);
    EXPECT_DOUBLE_EQ(chara.m_dX - world.m_Scroll[0].m_dPos, 96);
    for (int f = 0; f < 7; ++f) s.Frame();  // the wait ends, "移動の無効化" runs
    EXPECT_FALSE(chara.m_bScreenLock);
}

// Hit level 10: the hero walks by a held key and a flier circles above.
TEST(MoveScenario, AHeldKeyWalksTheHeroAndACircleCloses) {
    cStageData data = MakeStage(40, 15, 5, 11, 10);
    for (int x = 0; x < 40; ++x) AddBlock(data, x, 12);
    cEdFlow walk = Always({MoveCmd(kCmdStraightMove, 1, [](cEdMove& m) {
        m.m_nDirection = 12;
        m.m_nSpeed = 20;
    })});
    walk.m_aKeyCondition.push_back(Key(kKeyRight));
    walk.m_bKeyHold = 1;
    data.m_StageCharas.Items()[0].m_aFlow.push_back(walk);
    cCharaRecord& flier = AddChara(data, 8, 5);
    flier.m_nFlying = 1;
    flier.m_aFlow.push_back(Always({Circle(1)}));
    cFrameStage s(data, false);
    cChara& hero = *s.test.world.m_pHero;
    cPlayerInput& input = GameInput().Player(0);
    const double x0 = hero.m_dX;
    const double fx = s.Chara().m_dX, fy = s.Chara().m_dY;
    for (int f = 1; f <= 120; ++f) {
        // Right is held for 30 frames. At 2 dots a frame the hero gains 60 dots and keeps them to
        // frame 120. Every 60 frames the flier's circle brings it back to where it started.
        input.m_Word = {uint16_t(f <= 30 ? kDirRight : 0), 0};
        input.UpdateHistory();
        s.Frame();
        if (f == 30 || f == 120) {
            EXPECT_NEAR(hero.m_dX, x0 + 60, 1e-9) << f;
        }
        if (f % 60 == 0) {
            EXPECT_NEAR(s.Chara().m_dX, fx, 1e-9) << f;
            EXPECT_NEAR(s.Chara().m_dY, fy, 1e-9) << f;
        }
    }
    // The player input is global, so the held word is cleared before the next test.
    input.m_Word = {};
}

}  // namespace
