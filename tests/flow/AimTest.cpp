// Directions resolved against facing and input, the aim helpers with and
// without the auto-scroll, and the nearest-character search.
#include <cmath>
#include <functional>

#include "FlowFixture.h"
#include "flow/Aim.h"
#include "flow/NearestChara.h"

namespace {

TEST(Aim, ResolvesDirectionValues) {
    struct sCase {
        int value, facing, input;
        bool flying;
        int code;
    };
    const sCase cases[] = {
        {0, 0, 0, true, DIR_LEFT},      {0, 1, 0, true, DIR_RIGHT},     {1, 1, 0, true, DIR_LEFT},
        {4, 0, 0, true, DIR_UP},        {4, 1, 0, true, DIR_DOWN},      {5, 1, 0, true, DIR_UP},
        {9, 0, 0, false, DIR_DOWN_LEFT}, {13, 0, 0, true, DIR_NONE},
        // "入力方向": none gives the facing, a mixture nothing; a walker's diagonals go sideways.
        {12, 1, 0, true, DIR_RIGHT},    {12, 0, 4, true, DIR_DOWN},     {12, 0, 7, true, DIR_UP_RIGHT},
        {12, 0, 7, false, DIR_RIGHT},   {12, 1, 6, false, DIR_LEFT},    {12, 0, 9, true, DIR_NONE},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(ResolveDirection(c.value, c.facing, c.input, c.flying), c.code)
            << c.value << " facing " << c.facing << " input " << c.input;
    EXPECT_EQ(DirectionAngle(DIR_DOWN_RIGHT, 0), 225);
    EXPECT_EQ(DirectionAngle(DIR_NONE, 1), 180);
}

TEST(Aim, Aim2DGoesStraightAtThePoint) {
    const sAimSync none;
    const sAimScroll still;
    sAim aim = Aim2D(0, 0, 30, -40, 5, none, still, true);
    EXPECT_DOUBLE_EQ(aim.vx, 3);
    EXPECT_DOUBLE_EQ(aim.vy, -4);
    EXPECT_EQ(aim.nTurn, 2);
    EXPECT_FALSE(aim.bArrived);
    EXPECT_TRUE(Aim2D(0, 0, -2, 1, 3, none, still, true).bArrived);
    // A negative speed: a character flees diagonally, a shot turns round.
    aim = Aim2D(0, 0, 30, -40, -std::sqrt(2.0), none, still, true);
    EXPECT_NEAR(aim.vx, -1, 1e-12);
    EXPECT_NEAR(aim.vy, 1, 1e-12);
    EXPECT_EQ(aim.nTurn, 1);
    aim = Aim2D(0, 0, 30, -40, -5, none, still, false);
    EXPECT_DOUBLE_EQ(aim.vx, -3);
    EXPECT_DOUBLE_EQ(aim.vy, 4);
}

TEST(Aim, AllowsForTheScroll) {
    const sAimScroll scroll{0.5, 0.25, false};
    // A target that stays on the stage while the aimer drifts with the view.
    sAim aim = Aim2D(0, 0, 0, 10, 2, {true, true, false}, scroll, true);
    EXPECT_DOUBLE_EQ(aim.vx, -0.5);
    EXPECT_DOUBLE_EQ(aim.vy, 1.75);
    // Both drift: no change; the project's switch adds the scroll instead.
    aim = Aim2D(0, 0, 0, 10, 2, {true, true, true}, scroll, true);
    EXPECT_DOUBLE_EQ(aim.vx, 0);
    aim = Aim2D(0, 0, 0, 10, 2, {true, true, true}, {0.5, 0.25, true}, true);
    EXPECT_DOUBLE_EQ(aim.vx, 0.5);
    EXPECT_DOUBLE_EQ(aim.vy, 2.25);
    // AimX adds the scroll only for a still aimer after a drifting target under the switch.
    EXPECT_DOUBLE_EQ(AimX(5, 5, 2, {true, false, true}, {0.5, 0, true}).vx, -1.5);
    EXPECT_DOUBLE_EQ(AimX(5, 5, 2, {true, false, true}, scroll).vx, -2);
    EXPECT_EQ(AimX(5, 5, 2, {}, scroll).nTurn, 1);
    const sAim up = AimY(10, 0, 3, {}, scroll);
    EXPECT_DOUBLE_EQ(up.vy, -3);
    EXPECT_EQ(up.nTurn, 0);
}

TEST(Aim, InterceptsATargetDriftingWithTheView) {
    struct sCase {
        double dx, dy, q, o;
    };
    const sCase cases[] = {{0, 100, 1, 0}, {30, 80, 0.5, 0.2}, {-90, 20, 0.7, -0.3}, {40, -60, 0, 0.5}};
    for (const sCase& c : cases) {
        const sAim aim = Aim2D(0, 0, c.dx, c.dy, 2, {true, false, true}, {c.q, c.o, false}, false, 7);
        // The shot and the target meet after the same time on both axes.
        const bool longX = std::fabs(c.dx) > std::fabs(c.dy);
        const double tau = longX ? c.dx / (aim.vx - c.q) : c.dy / (aim.vy - c.o);
        EXPECT_GT(tau, 0) << c.dx << "," << c.dy;
        EXPECT_NEAR(aim.vx * tau, c.dx + c.q * tau, 1e-9) << c.dx << "," << c.dy;
        EXPECT_NEAR(aim.vy * tau, c.dy + c.o * tau, 1e-9) << c.dx << "," << c.dy;
        EXPECT_NE(aim.nTurn, 7);
    }
    // Too slow to catch it: the plain aim stays, the turn too, no arrival.
    const sAim slow = Aim2D(0, 0, 0, 100, 0.5, {true, false, true}, {3, 0, false}, false, 7);
    EXPECT_DOUBLE_EQ(slow.vx, 0);
    EXPECT_DOUBLE_EQ(slow.vy, 0.5);
    EXPECT_EQ(slow.nTurn, 7);
    EXPECT_FALSE(slow.bArrived);
}

// A stage with the hero and computer characters to aim at and search.
class cAimStage {
public:
    cAimStage() : test(Make()) {
        EXPECT_TRUE(test.SetUp());
        hero = test.world.m_pHero.get();
        for (size_t i = 0; i < test.world.m_lstChara.Slots(); ++i) chara.push_back(test.world.m_lstChara.Slot(i));
    }
    static cStageData Make() {
        cStageData data = MakeStage(40, 20, 2, 5);
        for (int x : {8, 5, 11, 5}) AddChara(data, x, 5, 1).m_nFlying = 1;
        return data;
    }
    void Put(cChara& c, double x, double y) {
        c.m_dX = x;
        c.m_dY = y;
        c.UpdateBoxes();
    }
    cTestStage test;
    cChara* hero = nullptr;
    std::vector<cChara*> chara;
};

TEST(Aim, AimAtSnapsOnArrival) {
    cAimStage s;
    cChara& c = *s.chara[0];
    cCommandRun run;
    cEdMove move;
    move.m_bSnap = 1;
    s.Put(c, 400, 400);
    const sAimPoint near{CentreX(c) + 1, CentreY(c) - 1};
    EXPECT_TRUE(AimAt(s.test.world, c, run, move, near, 3));
    EXPECT_DOUBLE_EQ(CentreX(c), near.x);
    EXPECT_DOUBLE_EQ(CentreY(c), near.y);
    EXPECT_EQ(run.m_dVX, 0);
    // holdX aims along y only, and snaps only y.
    move.m_bHoldX = 1;
    const double x = CentreX(c);
    EXPECT_TRUE(AimAt(s.test.world, c, run, move, {0, CentreY(c) + 2}, 3));
    EXPECT_DOUBLE_EQ(CentreX(c), x);
    move.m_bSnap = 0;
    EXPECT_FALSE(AimAt(s.test.world, c, run, move, {0, CentreY(c) - 50}, 3));
    EXPECT_DOUBLE_EQ(run.m_dVY, -3);
    EXPECT_DOUBLE_EQ(run.m_dVX, 0);
    EXPECT_EQ(AimPointOf(c, move, 4, 5).x, 0);
}

TEST(NearestChara, OnScreenFirstAndTheFirstOfEqualDistances) {
    cAimStage s;
    cStageWorld& w = s.test.world;
    cChara &a = *s.chara[0], &b = *s.chara[1], &c = *s.chara[2], &d = *s.chara[3];
    s.Put(a, 500, 300);
    s.Put(b, 300, 300);  // as near as a, later in the list
    s.Put(c, 420, 300);  // nearest, but off screen
    s.Put(d, 900, 300);
    for (cChara* chara : s.chara) chara->m_bOnScreen = true;
    c.m_bOnScreen = false;
    sNearestSearch search;
    search.dX = (CentreX(a) + CentreX(b)) / 2;
    search.dY = CentreY(a);
    EXPECT_EQ(NearestInGroup(w, 1, search), &a);
    search.nRange = NEAR_EVERYWHERE;
    EXPECT_EQ(NearestInGroup(w, 1, search), &c);
    search.nRange = NEAR_SCREEN_ONLY;
    a.m_bOnScreen = b.m_bOnScreen = d.m_bOnScreen = false;
    EXPECT_EQ(NearestInGroup(w, 1, search), nullptr);
    search.nRange = NEAR_SCREEN_FIRST;
    EXPECT_EQ(NearestInGroup(w, 1, search), &c);
    EXPECT_EQ(NearestInGroup(w, 9, search), nullptr);
}

TEST(NearestChara, FiltersLeaveCandidatesOut) {
    cAimStage s;
    cStageWorld& w = s.test.world;
    cChara &a = *s.chara[0], &b = *s.chara[1];
    for (size_t i = 0; i < s.chara.size(); ++i) s.Put(*s.chara[i], 400 + 100.0 * double(i), 300);
    sNearestSearch search;
    search.dX = CentreX(a);
    search.dY = CentreY(a);
    struct sCase {
        const char* what;
        std::function<void(sNearestSearch&)> set;
    };
    const sCase cases[] = {
        {"self", [&](sNearestSearch& q) { q.pLeaveOut = &a; }},
        {"no damage", [&](sNearestSearch& q) { a.m_nInvincible = 1; q.bSkipNoDamage = true; }},
        {"shots pass", [&](sNearestSearch& q) { a.m_nInvincible = 2; q.bSkipShotsPass = true; }},
        {"block chara", [&](sNearestSearch& q) { a.m_bBlockChara = true; q.bSkipBlockCharas = true; }},
        {"chara id", [&](sNearestSearch& q) { b.m_Record.m_nCharaId = 3; q.bOnlyCharaId = true; q.nCharaId = 3; }},
        {"dead", [&](sNearestSearch&) { a.m_bDead = true; }},
        {"inactive", [&](sNearestSearch&) { a.m_bActive = false; }},
    };
    for (const sCase& c : cases) {
        sNearestSearch q = search;
        c.set(q);
        EXPECT_EQ(NearestInGroup(w, 1, q), &b) << c.what;
        a.m_nInvincible = 0;
        a.m_bBlockChara = a.m_bDead = false;
        a.m_bActive = true;
    }
    // Over all groups the hero (group 0) competes with the nearest of group 1.
    search.dX = CentreX(*s.hero) - 10;
    search.dY = CentreY(*s.hero);
    EXPECT_EQ(NearestInAllGroups(w, search), s.hero);
    search.pLeaveOut = s.hero;
    EXPECT_EQ(NearestInAllGroups(w, search), &a);
}

}  // namespace
