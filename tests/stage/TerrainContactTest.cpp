#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "ScriptedRules.h"
#include "StageFixture.h"
#include "data/SystemData.h"
#include "stage/CharaPhysics.h"
#include "stage/StageFrame.h"
#include "stage/TerrainContact.h"

// Positions are dots of the runtime map; map cell (col, row) covers dots
// col x 32 .. col x 32 + 31, and is stage block (col - 10, row - 10).

namespace {

// A block's appearance condition carries the name of its cell.
int Tag(int col, int row) { return col + 100 * row; }

// Rules that answer appearance conditions as told and write down what the
// contacts asked of them.
class cTerrainRules : public cStageRules {
public:
    bool bConditionsHold = false;
    std::vector<int> evaluated;      // cell tags, in order
    std::vector<int> evaluatedStep;  // the sub-step of each
    std::vector<int> subjects;       // the subject's id of each
    std::vector<int> triggers;
    std::vector<int> pickups;  // graphic numbers of the items picked up
    int pickupResult = 0;
    std::map<int, double> vx;  // what the flows of a character set each sub-step

    bool CheckConditions(cStageWorld& w, cVector<cEdCondition>& conditions, int, cChara& subject) override {
        evaluated.push_back(conditions.Items().front().m_nValue);
        evaluatedStep.push_back(w.m_nSubStep);
        subjects.push_back(subject.m_nId);
        return bConditionsHold;
    }
    void RunTrigger(cStageWorld&, cChara&, int nKind) override { triggers.push_back(nKind); }
    int ApplyItemPickup(cStageWorld&, const cItemRecord& item, cChara&) override {
        pickups.push_back(item.m_nGraphicNo);
        return pickupResult;
    }
    bool RunFlows(cStageWorld& w, cChara& c, bool bDeathOnly) override {
        const bool dead = cStageRules::RunFlows(w, c, bDeathOnly);
        if (auto it = vx.find(c.m_nId); it != vx.end()) c.m_dVX = it->second;
        return dead;
    }
    void Forget() {
        evaluated.clear();
        evaluatedStep.clear();
        subjects.clear();
        triggers.clear();
        pickups.clear();
    }
};

cBlockRecord& Block(cStageData& data, int col, int row, int hit = 1) { return AddBlock(data, col - 10, row - 10, hit); }

// A block whose appearance condition names its cell.
void ConditionalBlock(cStageData& data, int col, int row) {
    cEdCondition condition;
    condition.m_nValue = Tag(col, row);
    Block(data, col, row).m_aCondition.push_back(condition);
}

void Put(cChara& chara, double x, double y, int w = 16, int h = 24) {
    chara.m_nWidth = w;
    chara.m_nHeight = h;
    chara.m_dX = x;
    chara.m_dY = y;
    chara.UpdateBoxes();
}

cMapCell& CellOf(cStageWorld& world, int col, int row) { return CellAt(world, col * 32 + 1, row * 32 + 1); }

class cLandWhileRising {
public:
    explicit cLandWhileRising(bool bOn) : m_Saved(SystemData()) {
        cSystemData data = m_Saved;
        data.m_bLandWhileRising = bOn ? 1 : 0;
        SetSystemData(data);
    }
    ~cLandWhileRising() { SetSystemData(m_Saved); }

private:
    cSystemData m_Saved;
};

class TerrainContactTest : public ::testing::Test {
protected:
    // A 20 x 15 stage (map 40 x 35 cells) with the hero on block (2, 2) and
    // an enemy on block (8, 2); blocks are added to data before Start.
    TerrainContactTest() : data(MakeStage(20, 15, 2, 2)) { AddChara(data, 8, 2); }

    cStageWorld& Start(int hitLevel = 1, double gravity = 0.4) {
        data.m_dGravity = gravity;
        data.SetHitLevel(hitLevel);
        stage = std::make_unique<cTestStage>(data);
        EXPECT_TRUE(stage->SetUp(false, rules));
        rules.Forget();
        return stage->world;
    }
    cPlayer& Hero() { return *stage->world.m_pHero; }
    cChara& Enemy() { return *stage->world.FindChara(1); }
    // Frames until the stage stops drawing (at most n); the last outcome.
    sFrameOutcome RunFrames(int n) {
        sFrameOutcome outcome;
        for (int i = 0; i < n && outcome.end == eFrameEnd::Draw; ++i) outcome = RunFrameSteps(stage->world, rules);
        return outcome;
    }

    cStageData data;
    std::unique_ptr<cTestStage> stage;
    cTerrainRules rules;
    cRecordedSounds sounds;
};

TEST_F(TerrainContactTest, OutsideTheMapIsAnEmptyCell) {
    Block(data, 0, 11);  // the first cell of row 11
    cStageWorld& world = Start();
    ASSERT_EQ(world.m_Map.Stride(), 64);
    EXPECT_EQ(CellAt(world, 5, 11 * 32 + 5).m_nHit, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double x, y;
    } outside[] = {
        {-0.5, 11 * 32 + 5},      // truncation would give column 0
        {64 * 32 + 5, 10 * 32 + 5},  // past the stride: would read row 11
        {5, -0.5},
        {5, 35 * 32},  // below the last row
        {nan, 5},
        {1e300, 11 * 32 + 5},
    };
    for (const auto& p : outside) {
        cMapCell& cell = CellAt(world, p.x, p.y);
        EXPECT_EQ(cell.m_nHit, 0) << p.x << ", " << p.y;
        EXPECT_EQ(cell.m_pBlock, nullptr) << p.x << ", " << p.y;
        cell.m_nHit = 1;  // a caller's change does not carry over
    }
    EXPECT_EQ(CellAt(world, -1, -1).m_nHit, 0);
}

TEST_F(TerrainContactTest, ConditionsSpeakOfTheHeroAndOnceLatches) {
    ConditionalBlock(data, 3, 5);
    ConditionalBlock(data, 4, 5);
    cStageWorld& world = Start();
    cMapCell& once = CellOf(world, 3, 5);
    once.m_bCondOnce = true;
    cMapCell& every = CellOf(world, 4, 5);
    std::vector<int> onceKinds, everyKinds;
    for (bool hold : {false, true, false}) {
        rules.bConditionsHold = hold;
        onceKinds.push_back(HitKind(world, rules, once, Enemy().m_nGroup));
        everyKinds.push_back(HitKind(world, rules, every, Enemy().m_nGroup));
    }
    EXPECT_EQ(onceKinds, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(everyKinds, (std::vector<int>{0, 1, 0}));
    // A latched cell is not asked again.
    EXPECT_EQ(rules.evaluated, (std::vector<int>{Tag(3, 5), Tag(4, 5), Tag(3, 5), Tag(4, 5), Tag(4, 5)}));
    EXPECT_EQ(rules.subjects, std::vector<int>(5, kHeroId));
}

TEST_F(TerrainContactTest, FallingSubStepAsksEachEdgePointOnceInOrder) {
    for (int col : {3, 4})
        for (int row : {3, 4}) ConditionalBlock(data, col, row);
    cStageWorld& world = Start();
    cPlayer& hero = Hero();
    Put(hero, 120, 120);  // columns 3 and 4, rows 3 and 4
    hero.m_dVY = 1;
    TouchX(world, rules, hero);
    TouchY(world, rules, hero);
    // Left edge, right edge (top to bottom), bottom edge, top edge (left to right).
    EXPECT_EQ(rules.evaluated, (std::vector<int>{Tag(3, 3), Tag(3, 4), Tag(4, 3), Tag(4, 4), Tag(3, 4), Tag(4, 4),
                                                 Tag(3, 3), Tag(4, 3)}));
}

TEST_F(TerrainContactTest, FallingFrameAsksEightPointsPerSubStep) {
    for (int col : {12, 13})
        for (int row = 12; row <= 18; ++row) ConditionalBlock(data, col, row);
    cStageWorld& world = Start(3);
    world.m_pHero->m_dVY = 1;
    RunFrameSteps(world, rules);
    std::map<int, int> perStep;
    for (int s : rules.evaluatedStep) ++perStep[s];
    EXPECT_EQ(perStep, (std::map<int, int>{{1, 8}, {2, 8}, {3, 8}}));
}

TEST_F(TerrainContactTest, EdgesOfLargeBodiesProbeEveryBlockTheySpan) {
    for (int col = 0; col <= 8; ++col) ConditionalBlock(data, col, 20);
    for (int row = 0; row <= 8; ++row) ConditionalBlock(data, 30, row);
    cStageWorld& world = Start();
    cChara& enemy = Enemy();
    // Bottom edges on row 20 (the top edge is in the empty row above).
    const struct {
        int w;
        double x;
        std::vector<int> cols;
    } rows[] = {
        {16, 100, {3, 3}},          // 100, 115
        {32, 100, {3, 4}},          // 100, 131
        {33, 100, {3, 3, 4}},       // 100, 116, 132
        {80, 100, {3, 3, 4, 5}},    // 100, 126, 152, 179
        {100, 64, {2, 2, 3, 4, 5}}, // 64, 88, 113, 138, 163
    };
    for (const auto& r : rows) {
        Put(enemy, r.x, 645 - 23, r.w, 24);
        enemy.m_dVY = 1;
        rules.Forget();
        TouchY(world, rules, enemy);
        std::vector<int> expected;
        for (int col : r.cols) expected.push_back(Tag(col, 20));
        EXPECT_EQ(rules.evaluated, expected) << "width " << r.w;
    }
    // Left edges on column 30 (the right edge is in the empty column beside).
    const struct {
        int h;
        std::vector<int> rows;
    } columns[] = {
        {24, {3, 3}},              // 100, 123
        {64, {3, 4, 5}},           // 100, 131, 163
        {100, {3, 3, 4, 5, 6}},    // 100, 124, 149, 174, 199
    };
    for (const auto& c : columns) {
        Put(enemy, 980, 100, 16, c.h);
        enemy.m_dVX = 0;
        rules.Forget();
        TouchX(world, rules, enemy);
        std::vector<int> expected;
        for (int row : c.rows) expected.push_back(Tag(30, row));
        EXPECT_EQ(rules.evaluated, expected) << "height " << c.h;
    }
}

TEST_F(TerrainContactTest, AnEdgeOnAPlainBlockAndAConditionalOneAsksOnlyTheConditionsInOrder) {
    // Feet over columns 3 and 4 of row 20; one of them has conditions.
    const auto blocks = data.m_MapBlocks;
    for (const int conditionalCol : {3, 4}) {
        data.m_MapBlocks = blocks;
        ConditionalBlock(data, conditionalCol, 20);
        Block(data, 7 - conditionalCol, 20);
        cStageWorld& world = Start();
        for (bool hold : {false, true}) {
            rules.bConditionsHold = hold;
            rules.Forget();
            cChara& enemy = Enemy();
            Put(enemy, 120, 640.5 - 23);
            enemy.m_dVY = 1;
            TouchY(world, rules, enemy);
            EXPECT_EQ(rules.evaluated, std::vector<int>{Tag(conditionalCol, 20)}) << conditionalCol << hold;
            EXPECT_EQ(enemy.m_dY2, 639) << conditionalCol << hold;
            // Of equal kinds the first point's cell is the floor.
            const int floorCol = hold ? 3 : 7 - conditionalCol;
            EXPECT_EQ(enemy.m_pFloor, &CellOf(world, floorCol, 20)) << conditionalCol << hold;
        }
    }
}

TEST_F(TerrainContactTest, OneBlockBodyStandsOnEitherCorner) {
    Block(data, 3, 20);  // dots 96..127
    cStageWorld& world = Start();
    const struct {
        double x;
        bool stands;
    } cases[] = {{100, true}, {120, true}, {64, false}, {128, false}};
    for (const auto& c : cases) {
        cPlayer& hero = Hero();
        Put(hero, c.x, 640.5 - 31, 32, 32);
        hero.m_dVY = 1;
        hero.m_abBlocked.fill(false);
        TouchY(world, rules, hero);
        EXPECT_EQ(hero.m_abBlocked[SIDE_DOWN], c.stands) << c.x;
        EXPECT_EQ(hero.m_dY2, c.stands ? 639 : 640.5) << c.x;
    }
}

TEST_F(TerrainContactTest, HeroTakesTheMostCentralFloorAndAnEnemyTheFirstCorner) {
    Block(data, 3, 20);  // 96..127
    Block(data, 4, 20);  // 128..159
    cStageWorld& world = Start();
    const cMapCell* under120 = &CellOf(world, 3, 20);
    const cMapCell* under128 = &CellOf(world, 4, 20);
    for (cChara* chara : {static_cast<cChara*>(&Hero()), &Enemy()}) {
        Put(*chara, 120, 640.5 - 31, 32, 32);
        chara->m_dVY = 1;
        TouchY(world, rules, *chara);
        const cMapCell* expected = chara->m_bComputer ? under120 : under128;
        EXPECT_EQ(chara->m_pFloor, expected) << chara->m_nId;
        EXPECT_EQ(chara->m_pFloorNow, expected) << chara->m_nId;
        // The second test finds the feet on the row above and keeps the floor.
        TouchY2(world, rules, *chara);
        EXPECT_EQ(chara->m_pFloor, expected) << chara->m_nId;
        EXPECT_EQ(chara->m_nFallCount, 0);
    }
}

TEST_F(TerrainContactTest, PassGroupLetsOnlyItsMembersThrough) {
    Block(data, 6, 20).m_nPassGroup = 3;
    cStageWorld& world = Start();
    for (int group : {3, 1, 0}) {
        cChara& enemy = Enemy();
        enemy.m_nGroup = group;
        Put(enemy, 200, 617.5);
        enemy.m_dVY = 1;
        TouchY(world, rules, enemy);
        EXPECT_EQ(enemy.m_dY2, group == 3 ? 640.5 : 639) << group;
    }
}

TEST_F(TerrainContactTest, PushesOutOfBlocksWithTheirTriggers) {
    Block(data, 2, 5);   // 64..95, left wall
    Block(data, 4, 5);   // 128..159, right wall
    Block(data, 6, 3);   // ceiling over 96..127
    Block(data, 6, 20);  // floor 640..
    cStageWorld& world = Start();
    const struct {
        const char* name;
        double x, y, vx, vy;
        bool vertical;
        double x2, y2;  // after the test
        eSide side;
        std::vector<int> triggers;
    } cases[] = {
        {"left", 90.5, 164, -1, 0, false, 111, 187, SIDE_LEFT, {9, 10, 11}},
        {"right", 116.5, 164, 1, 0, false, 127, 187, SIDE_RIGHT, {9, 10, 12}},
        {"ceiling", 200, 100.5, 0, -2, true, 215, 151, SIDE_UP, {9, 13, 14}},
        {"floor", 200, 617.2, 0, 1, true, 215, 639, SIDE_DOWN, {9, 13, 15}},
    };
    for (const auto& c : cases) {
        cPlayer& hero = Hero();
        Put(hero, c.x, c.y);
        hero.m_dVX = c.vx;
        hero.m_dVY = c.vy;
        hero.m_dInertiaX = hero.m_dInertiaY = 3;
        hero.m_nWallSide = c.side == SIDE_LEFT ? 1 : 0;
        hero.m_bJumping = hero.m_bFalling = true;
        hero.m_bJumpEnded = false;
        hero.m_nFallCount = 5;
        hero.m_abBlocked.fill(false);
        rules.Forget();
        const int result = c.vertical ? TouchY(world, rules, hero) : TouchX(world, rules, hero);
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_EQ(hero.m_dX2, c.x2) << c.name;
        EXPECT_EQ(hero.m_dY2, c.y2) << c.name;
        EXPECT_EQ(rules.triggers, c.triggers) << c.name;
        std::array<bool, 4> blocked{};
        blocked[c.side] = true;
        EXPECT_EQ(hero.m_abBlocked, blocked) << c.name;
        if (!c.vertical) {
            EXPECT_EQ(hero.m_dInertiaX, 0) << c.name;
            EXPECT_EQ(hero.m_nWallSide, c.side == SIDE_LEFT ? 0 : 1) << c.name;
            continue;
        }
        EXPECT_EQ(hero.m_dVY, 0) << c.name;
        EXPECT_EQ(hero.m_dInertiaY, 0) << c.name;
        EXPECT_EQ(hero.m_bJumpEnded, c.side == SIDE_UP) << c.name;
        if (c.side == SIDE_DOWN) {
            EXPECT_FALSE(hero.m_bJumping || hero.m_bFalling);
            EXPECT_EQ(hero.m_nFallCount, 0);
            EXPECT_EQ(hero.m_pFloor, &CellOf(world, 6, 20));
        }
    }
}

TEST_F(TerrainContactTest, SideOrderFollowsSpeedAndFlyMode) {
    Block(data, 2, 5);  // 64..95
    Block(data, 4, 5);  // 128..159
    cStageWorld& world = Start();
    const std::vector<int> leftThenRight{9, 10, 11, 9, 10, 12}, rightThenLeft{9, 10, 12, 9, 10, 11};
    const struct {
        bool flying;
        int flyHit;
        double vx;
        int result;
        double x;
        std::vector<int> triggers;
    } cases[] = {
        {false, 0, -1, 0, 80, leftThenRight},  // 96 after the left push, then 80
        {false, 0, 1, 0, 96, rightThenLeft},   // 80 after the right push, then 96
        {true, 1, -1, 0, 96, rightThenLeft},
        {true, 2, -1, 2, 90, {}},
        {true, 0, -1, 0, 90, {}},
    };
    for (const auto& c : cases) {
        cChara& enemy = Enemy();
        enemy.m_bFlying = c.flying;
        enemy.m_nFlyHit = c.flyHit;
        Put(enemy, 90, 164, 48, 16);  // left edge in 64..95, right edge in 128..159
        enemy.m_dVX = c.vx;
        rules.Forget();
        EXPECT_EQ(TouchX(world, rules, enemy), c.result) << c.flying << c.flyHit << c.vx;
        EXPECT_EQ(enemy.m_dX, c.x) << c.flying << c.flyHit << c.vx;
        EXPECT_EQ(rules.triggers, c.triggers) << c.flying << c.flyHit << c.vx;
    }
}

TEST_F(TerrainContactTest, FallLimitIsEightFramesOfSubSteps) {
    for (int level : {1, 10}) {
        cStageWorld& world = Start(level);
        const int limit = 8 * level;
        cPlayer& hero = Hero();
        cChara& enemy = Enemy();
        // A hero carried by a platform is not falling; another rider is.
        for (cChara* chara : {static_cast<cChara*>(&hero), &enemy}) {
            for (int platform : {kNoObject, 5}) {
                chara->m_nPlatform = platform;
                chara->m_nFallCount = 0;
                chara->m_bFalling = false;
                Put(*chara, 200, 300);
                chara->m_dVY = 1;
                for (int i = 1; i < limit; ++i) TouchY(world, rules, *chara);
                EXPECT_FALSE(chara->m_bFalling) << level;
                TouchY(world, rules, *chara);
                const bool falls = chara->m_bComputer || platform == kNoObject;
                EXPECT_EQ(chara->m_bFalling, falls) << level << " " << chara->m_nId << " " << platform;
            }
        }
    }
}

TEST_F(TerrainContactTest, LandingWhileRisingIsAnOption) {
    Block(data, 6, 20);
    cStageWorld& world = Start();
    for (bool on : {false, true}) {
        cLandWhileRising option(on);
        cPlayer& hero = Hero();
        Put(hero, 200, 645 - 23);  // feet inside the floor row, head above it
        hero.m_dVY = -1;
        hero.m_abBlocked.fill(false);
        TouchY(world, rules, hero);
        EXPECT_EQ(hero.m_abBlocked[SIDE_DOWN], on);
        EXPECT_EQ(hero.m_dY2, on ? 639 : 645);
    }
}

TEST_F(TerrainContactTest, DeadlyBlocksStopEnemiesAndKillTheHero) {
    const struct {
        bool hero;
        bool wall;
        const char* trace;
    } cases[] = {
        {true, true, "Dead 1"},
        {true, false, "Dead 4"},
        {false, true, nullptr},
        {false, false, nullptr},
    };
    for (const auto& c : cases) {
        data = MakeStage(20, 15, 2, 2);
        AddChara(data, 8, 2);
        const int bx = c.hero ? 2 : 8;
        AddBlock(data, c.wall ? bx + 1 : bx, c.wall ? 2 : 3, 2);
        Start();
        cChara& mover = c.hero ? static_cast<cChara&>(Hero()) : Enemy();
        if (c.wall)
            rules.vx[mover.m_nId] = 6;
        else
            mover.m_dVY = 3;
        const sFrameOutcome outcome = RunFrames(5);
        rules.vx.clear();
        if (c.hero) {
            EXPECT_EQ(outcome.end, eFrameEnd::HeroDied) << c.trace;
            EXPECT_EQ(outcome.szDeathTrace, c.trace);
            continue;
        }
        EXPECT_EQ(outcome.end, eFrameEnd::Draw);
        EXPECT_FALSE(mover.m_bDead);
        // Stopped at the block: against its left side, or on its top.
        if (c.wall)
            EXPECT_EQ(mover.m_dX2, (bx + 11) * 32 - 1);
        else
            EXPECT_NEAR(mover.m_dY2, (bx == 8 ? 13 : 0) * 32 - 1, 0.5);
    }
}

TEST_F(TerrainContactTest, ScreenLimitsHoldOnAutoScrollingAxesAndForFliers) {
    cStageWorld& world = Start();
    // Offsets from the view start; the view rests at its lowest start, so
    // that a view following the hero stays where it is.
    const struct {
        int axis;
        bool autoScroll, flying;
        double pos;    // x or y
        double after;  // x or y after the test
        int side;      // blocked side, -1 none
        int result;
    } cases[] = {
        {0, true, false, -10, 0, SIDE_LEFT, 0},
        {0, true, false, 630, 640 - 16 - 1, SIDE_RIGHT, 0},
        {0, false, true, -10, 0, SIDE_LEFT, 0},
        {0, false, false, -10, -10, -1, 0},
        {1, true, false, -10, 0, SIDE_UP, 0},
        {1, true, false, 480 - 24, 480 - 24 - 1, SIDE_DOWN, 2},  // fell out
        {1, false, true, 480 - 24, 480 - 24 - 1, SIDE_DOWN, 0},
        {1, false, false, 480 - 24, 480 - 24, -1, 0},
    };
    for (const auto& c : cases) {
        cPlayer& hero = Hero();
        for (cScrollAxis& axis : world.m_Scroll) {
            axis.m_bAuto = false;
            axis.m_dPos = axis.m_dLow;
        }
        cScrollAxis& axis = world.m_Scroll[size_t(c.axis)];
        axis.m_bAuto = c.autoScroll;
        const double view = axis.m_dPos;
        hero.m_bFlying = c.flying;
        if (c.axis == 0)
            Put(hero, view + c.pos, world.m_Scroll[1].m_dPos + 100);
        else
            Put(hero, world.m_Scroll[0].m_dPos + 100, view + c.pos);
        hero.m_abBlocked.fill(false);
        const int result = c.axis == 0 ? ScreenX(world, hero) : ScreenY(world, hero);
        EXPECT_EQ(result, c.result) << c.axis << " " << c.pos;
        EXPECT_EQ((c.axis == 0 ? hero.m_dX : hero.m_dY) - view, c.after) << c.axis << " " << c.pos;
        std::array<bool, 4> blocked{};
        if (c.side >= 0) blocked[size_t(c.side)] = true;
        EXPECT_EQ(hero.m_abBlocked, blocked) << c.axis << " " << c.pos;
    }
}

TEST_F(TerrainContactTest, MovingFloorsMoveTheHeroEveryFrame) {
    const struct {
        int level;
        int effect, param;
        double flowVx;  // per sub-step
        double perFrame;
    } cases[] = {
        {1, 5, 20, 0, 2},   // conveyor right X 20
        {4, 5, 20, 0, 2},
        {4, 4, 20, 0, -2},  // conveyor left
        {1, 3, 50, 2, 1},   // 50 % floor halves a 2-dot move
    };
    for (const auto& c : cases) {
        data = MakeStage(20, 15, 2, 9);  // the hero's feet at 639
        for (int bx = 0; bx < 20; ++bx) {
            cBlockRecord& floor = AddBlock(data, bx, 10);
            floor.m_nEffect = int8_t(c.effect);
            floor.m_nEffectParam = c.param;
        }
        cStageWorld& world = Start(c.level);
        Hero().m_dVY = 1;  // lands in the first sub-step
        rules.vx[kHeroId] = c.flowVx / c.level;
        RunFrames(1);
        for (int frame = 2; frame <= 12; ++frame) {
            const double before = Hero().m_dX;
            ASSERT_EQ(RunFrames(1).end, eFrameEnd::Draw);
            EXPECT_EQ(Hero().m_dX - before, c.perFrame) << "level " << c.level << " effect " << c.effect
                                                        << " frame " << frame;
        }
        // Still on the floor row (gravity may have lifted the feet a little off 639).
        EXPECT_GE(world.m_pHero->m_dY2, 639);
        EXPECT_LT(world.m_pHero->m_dY2, 640);
        rules.vx.clear();
    }
}

TEST_F(TerrainContactTest, FloorEffectsStartAndRunUnderTheFeet) {
    auto floorBlock = [&](int col, int effect, int param) {
        cBlockRecord& block = Block(data, col, 20);
        block.m_nEffect = int8_t(effect);
        block.m_nEffectParam = param;
    };
    floorBlock(3, 1, 4);    // spring, 4 hbl
    floorBlock(4, 2, 0);    // jump ban
    floorBlock(5, 0, 0);    // plain
    floorBlock(6, 4, 20);   // conveyor left
    floorBlock(7, 5, 20);   // conveyor right, passable for group 2
    data.m_MapBlocks.Items().back().m_nPassGroup = 2;
    cStageWorld& world = Start(2, 0.4);
    cPlayer& hero = Hero();
    auto standOn = [&](int col) { hero.m_pFloor = col < 0 ? nullptr : &CellOf(world, col, 20); };

    standOn(3);
    FloorEffect(world, rules, hero);
    EXPECT_EQ(hero.m_dVY, JumpSpeed(0.4 / 4, 64));  // no hero factor
    EXPECT_TRUE(hero.m_bJumping);
    EXPECT_EQ(sounds.sounds, std::vector<int>{10});
    // A jump key held and let go during the rise does not cut it short.
    sJumpOrder key;
    key.nMode = 1;
    key.nMaxHold = 20;
    const double launch = hero.m_dVY;
    for (bool held : {true, false}) {
        key.bKeyHeld = held;
        hero.m_bJumpCommand = false;  // a sub-step of its own
        Jump(world, hero, key);
    }
    EXPECT_EQ(hero.m_dVY, launch);

    // The ban holds on its floor and in the air, and goes on any other floor.
    std::vector<bool> noJump;
    for (int col : {4, -1, 5, 4, 6}) {
        standOn(col);
        hero.m_nEffectTimer = 0;
        FloorEffect(world, rules, hero);
        noJump.push_back(hero.m_bNoJump);
    }
    EXPECT_EQ(noJump, (std::vector<bool>{true, true, false, true, false}));

    // Left conveyor at L 2: X 20 gives 1 dot per sub-step for 2 sub-steps,
    // stops a rightward inertia, and pushes down when it runs out.
    standOn(6);
    hero.m_nEffectTimer = 0;
    hero.m_dInertiaX = 3;
    hero.m_dVY = 0;
    hero.m_dVX = 0;
    FloorEffect(world, rules, hero);
    EXPECT_EQ(hero.m_dVX, -1);
    EXPECT_EQ(hero.m_dInertiaX, 0);
    EXPECT_EQ(hero.m_dVY, 0);
    standOn(-1);  // the timer runs in the air as well
    hero.m_dVX = 0;
    hero.m_dInertiaX = -3;
    FloorEffect(world, rules, hero);
    EXPECT_EQ(hero.m_dVX, -1);
    EXPECT_EQ(hero.m_dInertiaX, -3);
    EXPECT_EQ(hero.m_dVY, 1);
    EXPECT_EQ(hero.m_nEffectTimer, 0);

    // A floor the character passes through does nothing.
    hero.m_nGroup = 2;
    standOn(7);
    hero.m_dVX = 0;
    FloorEffect(world, rules, hero);
    EXPECT_EQ(hero.m_dVX, 0);
    EXPECT_EQ(hero.m_nEffectTimer, 0);
}

// Two event floors side by side on row 20, from column col: the stage
// palette's items 1 (graphic 7) and 2 (graphic 8).
void EventFloors(cStageData& data, int col) {
    cItemRecord none = cItemRecord::NoneEntry();
    data.m_Palette.m_aItem.clear();
    data.m_Palette.m_aItem.push_back(none);
    for (int16_t graphic : {7, 8}) {
        cItemRecord item = none;
        item.m_nGraphicNo = graphic;
        data.m_Palette.m_aItem.push_back(item);
    }
    for (int16_t index : {1, 2}) {
        cBlockRecord& block = Block(data, col + index - 1, 20);
        block.m_nEventPalette = 2;
        block.m_nEventIndex = index;
    }
}

TEST_F(TerrainContactTest, EventFloorCoolsDownAndClears) {
    EventFloors(data, 3);
    cBlockRecord& common = Block(data, 5, 20);
    common.m_nEventPalette = 1;  // the common palette has no such item
    common.m_nEventIndex = 1;
    enum eFloor { AIR, A, B, COMMON };
    const struct {
        const char* name;
        int level, calls;
        std::function<eFloor(int call)> floor;
        std::function<bool(int call)> falling;
        std::vector<int> fired;   // calls that picked up an item
        std::vector<int> items;   // the graphic numbers of those items
        std::vector<int> pushed;  // calls that pushed the hero down
    } cases[] = {
        {"standing", 1, 121, [](int) { return A; }, [](int) { return false; }, {1, 61, 121}, {7, 7, 7}, {}},
        {"standing at L 2", 2, 121, [](int) { return A; }, [](int) { return false; }, {1, 121}, {7, 7}, {}},
        {"at rest, G 0.4", 1, 121, [](int i) { return i % 2 ? A : AIR; }, [](int) { return false; }, {1, 61, 121},
         {7, 7, 7}, {}},
        {"falling", 1, 30, [](int) { return A; }, [](int i) { return i == 10; }, {1, 11}, {7, 7}, {}},
        {"another cell", 1, 30, [](int i) { return i < 20 ? A : B; }, [](int) { return false; }, {1, 21}, {7, 8},
         {20}},
        {"no such item", 1, 30, [](int) { return COMMON; }, [](int) { return false; }, {}, {}, {}},
    };
    for (const auto& c : cases) {
        cStageWorld& world = Start(c.level);
        cPlayer& hero = Hero();
        const cMapCell* cells[] = {nullptr, &CellOf(world, 3, 20), &CellOf(world, 4, 20), &CellOf(world, 5, 20)};
        std::vector<int> fired, pushed;
        for (int call = 1; call <= c.calls; ++call) {
            hero.m_pFloor = cells[c.floor(call)];
            hero.m_bFalling = c.falling(call);
            hero.m_dVY = 0;
            const size_t before = rules.pickups.size();
            FloorEvent(world, rules, hero);
            if (rules.pickups.size() > before) fired.push_back(call);
            if (hero.m_dVY == 1) pushed.push_back(call);
        }
        EXPECT_EQ(fired, c.fired) << c.name;
        EXPECT_EQ(rules.pickups, c.items) << c.name;
        EXPECT_EQ(pushed, c.pushed) << c.name;
    }
    // What the item's commands decide is the event's result.
    cStageWorld& world = Start();
    rules.pickupResult = 1;
    Hero().m_pFloor = &CellOf(world, 3, 20);
    EXPECT_EQ(FloorEvent(world, rules, Hero()), 1);
}

TEST_F(TerrainContactTest, EventFloorFiresUnderAHeroInPlay) {
    data = MakeStage(20, 15, 2, 9);  // on cell (12, 19), feet at 639
    EventFloors(data, 12);
    const struct {
        double vx;  // per frame
        int frames;
        std::vector<int> fired;  // sub-steps with a pick-up
        std::vector<int> items;
    } cases[] = {
        {0, 121, {1, 61, 121}, {7, 7, 7}},
        // The floor choice takes the cell under x + 8: the next cell from
        // frame 16 on, whose event fires one sub-step later.
        {1, 30, {1, 17}, {7, 8}},
    };
    for (const auto& c : cases) {
        cStageWorld& world = Start(1, 1);  // at G 1 a hero at rest lands in every sub-step
        std::vector<int> fired;
        rules.vx[kHeroId] = c.vx;
        for (int frame = 1; frame <= c.frames; ++frame) {
            const size_t before = rules.pickups.size();
            ASSERT_EQ(RunFrames(1).end, eFrameEnd::Draw);
            if (rules.pickups.size() > before) fired.push_back(world.m_nSubStepCount);
        }
        EXPECT_EQ(fired, c.fired) << c.vx;
        EXPECT_EQ(rules.pickups, c.items) << c.vx;
    }
}

TEST_F(TerrainContactTest, SpringThrowsTheHeroAgainAndAgain) {
    data = MakeStage(20, 15, 2, 9);  // feet at 639
    cBlockRecord& spring = AddBlock(data, 2, 10);
    spring.m_nEffect = 1;
    spring.m_nEffectParam = 4;  // 4 hbl: 64 dots, cut to 48 by the speed cap of 6
    Start(1, 0.4);
    Hero().m_dVY = 1;  // lands in the first frame
    std::vector<int> launches;
    double top = 616;
    for (int frame = 1; frame <= 100; ++frame) {
        const size_t before = sounds.sounds.size();
        RunFrames(1);
        if (sounds.sounds.size() > before) launches.push_back(frame);
        top = std::min(top, Hero().m_dY);
    }
    EXPECT_EQ(launches, (std::vector<int>{2, 34, 66, 98}));
    EXPECT_NEAR(616 - top, 48, 1e-9);
}

}  // namespace
