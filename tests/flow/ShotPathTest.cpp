// The ten trajectories: when a shot aims, for how long it homes, at whom,
// the wave's offset, the fall, and the hand-over to an acceleration.
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "FlowFixture.h"
#include "flow/Aim.h"
#include "flow/ShotPath.h"

namespace {

// A stage of L sub-steps with the hero at block (2, 5) and computer
// characters of group 1 on blocks (12, 5) and (16, 5).
class cPathStage {
public:
    explicit cPathStage(int nSubSteps = 1) : test(Make(nSubSteps)) {
        EXPECT_TRUE(test.SetUp());
        near = test.world.m_lstChara.Slot(0);
        far = test.world.m_lstChara.Slot(1);
    }
    static cStageData Make(int nSubSteps) {
        cStageData data = MakeStage(40, 20, 2, 5, nSubSteps);
        AddChara(data, 12, 5).m_nFlying = 1;
        AddChara(data, 16, 5).m_nFlying = 1;
        return data;
    }
    // A 16 x 16 shot at block (8, 12) of the map moving (vx, vy) per
    // sub-step, owned by the near character, on trajectory kind with its
    // parameters, at speed tenths of a dot per frame.
    cShot& Shot(int kind, std::array<int, 3> params, int speed, double vx = 0, double vy = 0) {
        auto def = std::make_shared<cEdShot>();
        def->m_nTrajectory = uint8_t(kind);
        for (int i = 0; i < 3; ++i) def->m_anTrajectoryParam[i] = int16_t(params[size_t(i)]);
        def->m_nSpeed = int16_t(speed);
        def->m_nAccel = 60;
        auto shot = std::make_unique<cShot>();
        shot->m_pDef = def;
        shot->m_dX = 18 * 32;
        shot->m_dY = 22 * 32;
        shot->m_dInertiaX = vx;
        shot->m_dInertiaY = vy;
        shot->UpdateBoxes();
        StartShotPath(test.world, *shot, *def, *near, 0);
        return test.world.AddShot(std::move(shot));
    }
    // The sub-steps (counted from the creation one) on which the shot aimed.
    std::vector<int> AimsOver(cShot& shot, int nSubSteps) {
        std::vector<int> aims;
        for (int i = 0; i < nSubSteps; ++i) {
            shot.m_dInertiaX = shot.m_dInertiaY = 1000;
            RunTrajectory(test.world, shot);
            if (shot.m_dInertiaX != 1000) aims.push_back(i);
        }
        return aims;
    }
    cTestStage test;
    cChara* near = nullptr;
    cChara* far = nullptr;
};

// The unit vector from the shot's centre to the character's centre.
std::pair<double, double> Towards(const cShot& shot, const cChara& chara) {
    const double dx = CentreX(chara) - (shot.m_dX + shot.m_nWidth / 2);
    const double dy = CentreY(chara) - (shot.m_dY + shot.m_nHeight / 2);
    const double len = std::hypot(dx, dy);
    return {dx / len, dy / len};
}

TEST(ShotPath, HomingWindowCountsSubSteps) {
    // 2 to 6 half blocks at 4 dots per frame.
    struct sCase {
        int subSteps, first, last;
    };
    for (const sCase& c : {sCase{1, 8, 24}, sCase{2, 16, 48}}) {
        cPathStage s(c.subSteps);
        cShot& shot = s.Shot(PATH_HOME_HERO, {2, 6, 0}, 40);
        EXPECT_EQ(s.AimsOver(shot, 60), Span(c.first, c.last)) << c.subSteps;
        EXPECT_TRUE(shot.m_Path.bDone);
    }
}

TEST(ShotPath, AimsOnceAtItsCount) {
    struct sCase {
        int kind;
        std::array<int, 3> params;
        std::vector<int> aims;
    };
    const sCase cases[] = {
        {PATH_AIM_HERO, {0, 0, 0}, {0}},
        {PATH_AIM_HERO, {1, 0, 0}, {8}},  // 16 dots at 2 dots per frame
        {PATH_AIM_NEAREST, {1, 1, 0}, {8}},
        {PATH_AIM_NEAREST, {1, 5, 0}, {}},  // nobody of group 5
        {PATH_AIM_TARGET, {0, 0, 0}, {}},   // no target when it was made
        {PATH_STRAIGHT, {0, 0, 0}, {}},
    };
    for (const sCase& c : cases) {
        cPathStage s;
        cShot& shot = s.Shot(c.kind, c.params, 20);
        EXPECT_EQ(s.AimsOver(shot, 20), c.aims) << c.kind;
        EXPECT_TRUE(shot.m_Path.bDone) << c.kind;
    }
}

TEST(ShotPath, AimsAtWhomItsKindNames) {
    cPathStage s;
    cStageWorld& w = s.test.world;
    s.near->m_nTarget = s.far->m_nId;
    struct sCase {
        int kind;
        cChara* at;
    };
    const sCase cases[] = {{PATH_AIM_HERO, w.m_pHero.get()}, {PATH_AIM_NEAREST, s.near}, {PATH_AIM_TARGET, s.far}};
    for (const sCase& c : cases) {
        cShot& shot = s.Shot(c.kind, {0, 1, 0}, 30);
        RunTrajectory(w, shot);
        const auto [ux, uy] = Towards(shot, *c.at);
        EXPECT_NEAR(shot.m_dInertiaX, 3 * ux, 1e-9) << c.kind;
        EXPECT_NEAR(shot.m_dInertiaY, 3 * uy, 1e-9) << c.kind;
    }
    // The captured target is gone: nothing.
    cShot& late = s.Shot(PATH_AIM_TARGET, {0, 0, 0}, 30, 1, 0);
    w.RemoveChara(*s.far);
    RunTrajectory(w, late);
    EXPECT_EQ(late.m_dInertiaX, 1);
}

TEST(ShotPath, HomingOnTheNearestMovesOnWhenItDies) {
    for (int kind : {PATH_HOME_NEAREST, PATH_HOME_NEAREST_ANY}) {
        cPathStage s;
        cShot& shot = s.Shot(kind, {0, 10, 1}, 30);
        RunTrajectory(s.test.world, shot);
        EXPECT_NEAR(shot.m_dInertiaX, 3 * Towards(shot, *s.near).first, 1e-9);
        s.near->m_bDead = true;
        RunTrajectory(s.test.world, shot);
        EXPECT_NEAR(shot.m_dInertiaX, 3 * Towards(shot, *s.far).first, 1e-9) << kind;
    }
}

TEST(ShotPath, WaveOffsetFollowsTheSine) {
    // 2 half blocks high, 2 degrees a frame, starting at 30 degrees; moving
    // right and moving left (half a turn further), at 1 and 3 sub-steps.
    struct sCase {
        int subSteps;
        double vx;
    };
    const double A = 32, w = 2, p0 = 30;
    for (const sCase& c : {sCase{1, 2}, sCase{1, -2}, sCase{3, 2.0 / 3}}) {
        cPathStage s(c.subSteps);
        cShot& shot = s.Shot(PATH_WAVE, {2, int(w), int(p0)}, 20, c.vx, 0);
        const double phase = (p0 + (c.vx < 0 ? 180 : 0)) * std::numbers::pi / 180;
        double across = 0;  // the offset along (cos, sin)(the heading - 90 degrees)
        const double uy = c.vx < 0 ? 1 : -1;
        for (int i = 1; i <= 200 * c.subSteps; ++i) {
            RunTrajectory(s.test.world, shot);
            across += shot.m_dInertiaY * uy;
            const double t = w * std::numbers::pi / 180 * i / c.subSteps;
            if (i % c.subSteps == 0) {
                EXPECT_NEAR(across, A * (std::sin(phase + t) - std::sin(phase)), 2) << c.vx << " step " << i;
            }
            EXPECT_DOUBLE_EQ(shot.m_dInertiaX, c.vx);
        }
    }
    // A wave of speed 0 does nothing.
    cPathStage s;
    cShot& flat = s.Shot(PATH_WAVE, {2, 0, 30}, 20, 2, 0);
    RunTrajectory(s.test.world, flat);
    EXPECT_EQ(flat.m_dInertiaY, 0);
    EXPECT_TRUE(flat.m_Path.bDone);
}

TEST(ShotPath, WaveStandsStillOnTheSubStepItsMotionTurns) {
    cPathStage s;
    cShot& shot = s.Shot(PATH_WAVE, {2, 10, 80}, 20, 2, 0);
    double before = 0;
    int stills = 0;
    for (int i = 0; i < 36; ++i) {
        RunTrajectory(s.test.world, shot);
        const double own = shot.m_Path.dWaveVY;
        if (i > 0 && (before < 0) != (own < 0)) {
            EXPECT_EQ(shot.m_dInertiaY, 0) << i;
            ++stills;
        } else {
            EXPECT_EQ(shot.m_dInertiaY, own) << i;
        }
        before = own;
    }
    EXPECT_EQ(stills, 2);  // 36 steps of 10 degrees: one full wave
}

TEST(ShotPath, FallsAtItsCount) {
    struct sCase {
        int param, count;
    };
    for (const sCase& c : {sCase{0, 0}, sCase{2, 8}}) {
        cPathStage s;
        cShot& shot = s.Shot(PATH_FALL, {c.param, 0, 0}, 40, 4, -3);
        for (int i = 0; i < c.count; ++i) RunTrajectory(s.test.world, shot);
        EXPECT_TRUE(shot.m_bFlying) << c.param;
        RunTrajectory(s.test.world, shot);
        EXPECT_FALSE(shot.m_bFlying) << c.param;
        EXPECT_EQ(shot.m_dInertiaY, 0);
        EXPECT_EQ(shot.m_dInertiaX, 4);
    }
}

TEST(ShotPath, AnAimTurnsTheAcceleration) {
    for (int subSteps : {1, 2}) {
        cPathStage s(subSteps);
        cShot& shot = s.Shot(PATH_AIM_HERO, {0, 0, 0}, 20, 1, 0);
        shot.m_bAccelerate = true;
        RunTrajectory(s.test.world, shot);
        const auto [ux, uy] = Towards(shot, *s.test.world.m_pHero);
        const double a = 0.1 / (subSteps * subSteps);  // 60 tenths a second: per sub-step
        EXPECT_NEAR(shot.m_dAccelX, a * ux, 1e-12) << subSteps;
        EXPECT_NEAR(shot.m_dAccelY, a * uy, 1e-12) << subSteps;
    }
}

}  // namespace
