#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../support/TempFolder.h"
#include "StageFixture.h"
#include "core/Report.h"
#include "stage/BlockCharaContact.h"
#include "stage/CharaShape.h"
#include "stage/StageFrame.h"

namespace {

using tFired = std::vector<std::pair<int, int>>;  // (character id, trigger)

// The game's rules, with the flow triggers written down instead of run.
class cTriggerRules : public cStageRules {
public:
    tFired fired;
    void RunTrigger(cStageWorld&, cChara& chara, int nKind) override { fired.emplace_back(chara.m_nId, nKind); }
};

// A character standing still at (x, y) since the start of the sub-step.
void Put(cChara& chara, double x, double y) {
    chara.m_dX = chara.m_dPrevX = x;
    chara.m_dY = chara.m_dPrevY = y;
    chara.UpdateBoxes();
    chara.m_PrevBox = {x, y, chara.m_dX2, chara.m_dY2};
}

// One that moved there from (fromX, fromY) in this sub-step.
void Moved(cChara& chara, double fromX, double fromY, double x, double y) {
    Put(chara, fromX, fromY);
    chara.m_dX = x;
    chara.m_dY = y;
    chara.UpdateBoxes();
}

class BlockCharaContactTest : public ::testing::Test {
protected:
    // A 20 x 15 stage (map dots from 320) with a wall block covering dots
    // 640..671 x 480..511.
    BlockCharaContactTest() : stage(Stage()) { EXPECT_TRUE(stage.SetUp()); }

    static cStageData Stage() {
        cStageData data = MakeStage(20, 15, 2, 2);
        AddBlock(data, 10, 5);
        return data;
    }

    // Computer characters: 16 x 24 walking, 16 x 16 flying, 32 x 32 blocks.
    cChara& Spawn(double x, double y, bool bBlock, bool bFlying = false, int nFlyHit = 0) {
        auto chara = std::make_unique<cNpc>();
        chara->m_bBlockChara = bBlock;
        chara->m_bFlying = bFlying;
        chara->m_nFlyHit = nFlyHit;
        chara->m_bActive = true;
        chara->m_nHP = 1;
        ShapeChara(*chara, world().m_Stage);
        cChara& added = world().AddChara(std::move(chara));
        Put(added, x, y);
        return added;
    }
    cChara& Block(double x, double y) { return Spawn(x, y, true); }

    int Touch(cChara& chara) { return TouchBlockChara(world(), rules, chara); }
    cStageWorld& world() { return stage.world; }
    cPlayer& hero() { return *world().m_pHero; }

    cTestStage stage;
    cTriggerRules rules;
};

// The trace channel on, into a file of a temporary folder, while it lives.
class cTraceFile {
public:
    cTraceFile() { SetTrace(true, "trace.txt"); }
    ~cTraceFile() { SetTrace(false, ""); }
    std::vector<std::string> Lines() const {
        std::ifstream file("trace.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

private:
    cTempFolder m_Folder;
};

TEST_F(BlockCharaContactTest, LandingOnABlockCharaRidesIt) {
    cTraceFile trace;
    cChara& b = Block(400, 480);
    cPlayer& h = hero();
    // From 2 dots above the top to 3 dots into it.
    Moved(h, 408, 454, 408, 459);
    h.m_dVY = 5;
    h.m_bJumping = h.m_bFalling = true;
    h.m_nFallCount = 20;

    EXPECT_EQ(Touch(h), 0);
    EXPECT_EQ(h.m_dY, 456);
    EXPECT_TRUE(h.m_abBlocked[SIDE_DOWN]);
    EXPECT_EQ(h.m_dVY, 0);
    EXPECT_FALSE(h.m_bJumping || h.m_bFalling);
    EXPECT_EQ(h.m_nFallCount, 0);
    EXPECT_FALSE(h.m_bPushed);
    EXPECT_EQ(h.m_nPlatform, b.m_nId);
    EXPECT_EQ(h.m_dPlatformX, 400);
    EXPECT_EQ(h.m_dPlatformOffsetY, -24);
    EXPECT_EQ(rules.fired, (tFired{{kHeroId, 5}, {kHeroId, 6}}));

    // Standing on it in the next sub-step: still riding, triggers again, no
    // second landing.
    rules.fired.clear();
    Put(h, 408, 456);
    EXPECT_EQ(Touch(h), 0);
    EXPECT_EQ(h.m_nPlatform, b.m_nId);
    EXPECT_EQ(rules.fired, (tFired{{kHeroId, 5}, {kHeroId, 6}}));
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"D Hit"});

    // An upward knock-back lifts it off; walking off the edge too.
    h.m_dImpulseY = -1;
    Touch(h);
    EXPECT_EQ(h.m_nPlatform, kNoObject);
    h.m_dImpulseY = 0;
    Touch(h);
    EXPECT_EQ(h.m_nPlatform, b.m_nId);
    Put(h, 432, 456);
    rules.fired.clear();
    Touch(h);
    EXPECT_EQ(h.m_nPlatform, kNoObject);
    EXPECT_TRUE(rules.fired.empty());

    // Across two: the one it rides is kept, else the first is taken.
    cChara& left = Block(368, 480);
    Put(h, 392, 456);
    h.m_nPlatform = left.m_nId;
    Touch(h);
    EXPECT_EQ(h.m_nPlatform, left.m_nId);
    h.m_nPlatform = kNoObject;
    Touch(h);
    EXPECT_EQ(h.m_nPlatform, b.m_nId);
}

// The block characters move 2 dots right per sub-step; triggers are
// written down.
class cMovingBlocksRules : public cTriggerRules {
public:
    bool Act(cStageWorld& world, cChara& chara) override {
        const bool dead = cStageRules::Act(world, chara);
        if (chara.m_bBlockChara) chara.m_dVX = 2;
        return dead;
    }
};

TEST_F(BlockCharaContactTest, HeroLandsOnAMovingBlockCharaAndIsCarried) {
    cTraceFile trace;
    cChara& b = Spawn(400, 480, true, true, 0);
    cPlayer& h = hero();
    Put(h, 424, 440);  // 16 dots above it
    cMovingBlocksRules moving;
    for (int frame = 0; frame < 15; ++frame) RunFrameSteps(world(), moving);
    const double offset = h.m_dX - b.m_dX;
    for (int frame = 0; frame < 15; ++frame) RunFrameSteps(world(), moving);

    EXPECT_EQ(b.m_dX, 460);
    EXPECT_EQ(h.m_dX - b.m_dX, offset);
    EXPECT_EQ(h.m_dY, b.m_dY - 24);
    EXPECT_EQ(h.m_nPlatform, b.m_nId);
    EXPECT_FALSE(h.m_bDead);
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"D Hit"});
    // The last sub-step: the platform ridden by the hero, the hero on a
    // block character.
    const tFired last(moving.fired.end() - 4, moving.fired.end());
    EXPECT_EQ(last, (tFired{{b.m_nId, 16}, {b.m_nId, 17}, {kHeroId, 5}, {kHeroId, 6}}));
}

// A walking character overlapping a block character that did not come
// down onto it from above.
TEST_F(BlockCharaContactTest, WalkingCharacterIsPushedOutByTheShallowerSide) {
    struct sCase {
        const char* name;
        double x, y;        // the walker (16 x 24), the block at (400, 480)
        bool bRides;        // the block is its platform
        double wantX, wantY;
        eSide side;
        bool bPushed;
    };
    const sCase cases[] = {
        {"from the left", 387, 484, false, 384, 484, SIDE_RIGHT, true},
        {"from the right", 429, 484, false, 432, 484, SIDE_LEFT, true},
        {"its own platform", 387, 484, true, 384, 484, SIDE_RIGHT, false},
        {"from below", 408, 509, false, 408, 512, SIDE_UP, false},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        world().ClearObjects();
        cChara& b = Block(400, 480);
        cChara& w = Spawn(c.x, c.y, false);
        w.m_nPlatform = c.bRides ? b.m_nId : kNoObject;
        w.m_dVY = -3;
        w.m_dInertiaX = 2;
        rules.fired.clear();

        EXPECT_EQ(Touch(w), 0);
        EXPECT_EQ(w.m_dX, c.wantX);
        EXPECT_EQ(w.m_dY, c.wantY);
        for (eSide side : {SIDE_LEFT, SIDE_RIGHT, SIDE_UP, SIDE_DOWN})
            EXPECT_EQ(w.m_abBlocked[side], side == c.side) << side;
        EXPECT_EQ(w.m_bPushed, c.bPushed);
        if (c.side == SIDE_UP) {
            // A bumped head, as under a ceiling.
            EXPECT_EQ(w.m_dVY, 0);
            EXPECT_TRUE(w.m_bJumpEnded);
        } else {
            EXPECT_EQ(w.m_dInertiaX, 0);
        }
        EXPECT_EQ(w.m_nPlatform, kNoObject);
        EXPECT_EQ(rules.fired, (tFired{{w.m_nId, 5}}));
    }
}

TEST_F(BlockCharaContactTest, WalkingCharacterIsCrushedBetweenBlockCharas) {
    struct sCase {
        const char* name;
        double b1x, b1y, b2x, b2y;  // the walker is at (400, 480), 16 x 24
        eSide side1, side2;         // blocked, and left so for the frame's crush test
    };
    const sCase cases[] = {
        {"left and right", 371, 476, 413, 476, SIDE_LEFT, SIDE_RIGHT},
        {"above and below", 392, 451, 392, 501, SIDE_UP, SIDE_DOWN},
        // Pushed left out of the first into the second.
        {"pushed into another", 410, 476, 366, 476, SIDE_RIGHT, SIDE_RIGHT},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        world().ClearObjects();
        Block(c.b1x, c.b1y);
        Block(c.b2x, c.b2y);
        cChara& w = Spawn(400, 480, false);
        rules.fired.clear();
        EXPECT_EQ(Touch(w), 2);
        EXPECT_TRUE(w.m_abBlocked[c.side1] && w.m_abBlocked[c.side2]);
        EXPECT_EQ(rules.fired, (tFired{{w.m_nId, 5}}));
    }
}

TEST_F(BlockCharaContactTest, PushIntoTheMapBacksOffATenthOfADotAtMost15Times) {
    // The wall's right edge is at 671; the block pushes the walker left so
    // that it ends `depth` dots inside the wall: one dot takes ten or eleven
    // steps (0.1 is not exact), five take all fifteen.
    struct sCase {
        int depth;
        double lowX, highX;
    };
    for (const sCase& c : {sCase{1, 672, 672.11}, sCase{5, 668.5 - 1e-9, 668.5 + 1e-9}}) {
        SCOPED_TRACE(c.depth);
        world().ClearObjects();
        Block(688 - c.depth, 480);
        cChara& w = Spawn(676, 484, false);
        EXPECT_EQ(Touch(w), 0);
        EXPECT_GE(w.m_dX, c.lowX);
        EXPECT_LE(w.m_dX, c.highX);
        EXPECT_EQ(w.m_dX2, w.m_dX + 15);
        EXPECT_TRUE(w.m_abBlocked[SIDE_RIGHT]);
    }
}

TEST_F(BlockCharaContactTest, FlyHitDecidesWhetherAFlyerMeetsBlockCharas) {
    for (const auto& [flyHit, result] : {std::pair{0, 0}, std::pair{2, 2}}) {
        SCOPED_TRACE(flyHit);
        world().ClearObjects();
        Block(371, 472);
        cChara& f = Spawn(400, 480, false, true, flyHit);
        f.m_nPlatform = 1;
        rules.fired.clear();
        EXPECT_EQ(Touch(f), result);
        EXPECT_EQ(f.m_dX, 400);
        EXPECT_EQ(f.m_nPlatform, kNoObject);  // flyers never ride
        EXPECT_EQ(rules.fired.size(), size_t(result == 2 ? 1 : 0));
    }
}

// A flyer (16 x 16 at 400, 480) that stops at blocks, overlapped by one
// block character on one side: pushed out unless that one moves away and
// the flyer does not follow it.
TEST_F(BlockCharaContactTest, FlyHitOnePushesOutUnlessTheBlockCharaMovesAway) {
    struct sSide {
        const char* name;
        double bx, by;
        double wantX, wantY;
        eSide blocked;
        bool bHorizontal;
        double away;  // a velocity away from the flyer on that axis
    };
    const sSide sides[] = {
        {"left", 371, 472, 403, 480, SIDE_LEFT, true, -1},
        {"right", 413, 472, 397, 480, SIDE_RIGHT, true, +1},
        {"above", 392, 451, 400, 483, SIDE_UP, false, -1},
        {"below", 392, 493, 400, 477, SIDE_DOWN, false, +1},
    };
    struct sMotion {
        const char* name;
        double byV, ownV;  // in units of `away`
        bool bApplied;
    };
    const sMotion motions[] = {{"still", 0, 0, true}, {"moving away", 1, 0, false}, {"followed", 1, 1, true}};
    for (const sSide& s : sides)
        for (const sMotion& m : motions) {
            SCOPED_TRACE(std::string(s.name) + ", " + m.name);
            world().ClearObjects();
            cChara& b = Block(s.bx, s.by);
            cChara& f = Spawn(400, 480, false, true, 1);
            (s.bHorizontal ? b.m_dVX : b.m_dVY) = m.byV * s.away;
            (s.bHorizontal ? f.m_dVX : f.m_dVY) = m.ownV * s.away;
            f.m_dInertiaX = f.m_dInertiaY = 1;
            rules.fired.clear();

            EXPECT_EQ(Touch(f), 0);
            EXPECT_EQ(rules.fired, (tFired{{f.m_nId, 5}}));
            EXPECT_EQ(f.m_abBlocked[s.blocked], m.bApplied);
            EXPECT_EQ(f.m_dX, m.bApplied ? s.wantX : 400);
            EXPECT_EQ(f.m_dY, m.bApplied ? s.wantY : 480);
            EXPECT_EQ(s.bHorizontal ? f.m_dInertiaX : f.m_dInertiaY, m.bApplied ? 0 : 1);
            EXPECT_EQ(f.m_bPushed, m.bApplied && s.bHorizontal);
        }
}

TEST_F(BlockCharaContactTest, FlyHitOneMeetsSeveralBlockCharasInOneTest) {
    // Left and above at once: both pushes, trigger 5 once.
    Block(371, 472);
    Block(392, 451);
    cChara& f = Spawn(400, 480, false, true, 1);
    EXPECT_EQ(Touch(f), 0);
    EXPECT_EQ(f.m_dX, 403);
    EXPECT_EQ(f.m_dY, 483);
    EXPECT_EQ(rules.fired, (tFired{{f.m_nId, 5}}));

    // The furthest push (to 406) comes from one that moves away; a second
    // one on the left, still, pushes instead, and the first, though still
    // overlapping, does not crush.
    world().ClearObjects();
    cChara& away = Block(374, 472);
    away.m_dVX = -1;
    Block(371, 472);
    cChara& g = Spawn(400, 480, false, true, 1);
    EXPECT_EQ(Touch(g), 0);
    EXPECT_EQ(g.m_dX, 403);
    EXPECT_TRUE(g.m_abBlocked[SIDE_LEFT]);

    // Pinched left and right: crushed.
    world().ClearObjects();
    Block(371, 472);
    Block(413, 472);
    EXPECT_EQ(Touch(Spawn(400, 480, false, true, 1)), 2);
}

// Contacts repeated without anything moving in between, as in the many
// characters' turns of a sub-step.
TEST_F(BlockCharaContactTest, OfTwoUnderItsFeetItRidesTheFirstInTheListWhereverThePairIs) {
    // The right one of the pair comes first in the list; a third one far to
    // the left keeps the pair moving against fixed points of the map.
    for (double x = 600; x < 760; x += 9) {
        world().ClearObjects();
        Block(340, 300);
        cChara& right = Block(x + 32, 480);
        Block(x, 480);
        cChara& walker = Spawn(x + 24, 456, false);  // 16 x 24, feet on both
        for (int look = 0; look < 3; ++look) {
            walker.m_nPlatform = kNoObject;
            Touch(walker);
            EXPECT_EQ(walker.m_nPlatform, right.m_nId) << x << " look " << look;
        }
    }
}

TEST_F(BlockCharaContactTest, ABlockCharaIsMetAsItIsAtEachContact) {
    cChara& b = Block(400, 480);
    cChara& walker = Spawn(600, 456, false);
    auto rides = [&] {
        Touch(walker);
        Touch(walker);
        return walker.m_nPlatform == b.m_nId;
    };
    EXPECT_FALSE(rides());
    Put(b, 592, 480);  // under its feet now
    EXPECT_TRUE(rides());
    b.m_bActive = false;
    EXPECT_FALSE(rides());
    b.m_bActive = true;
    EXPECT_TRUE(rides());
    Put(b, 400, 480);
    EXPECT_FALSE(rides());
}

}  // namespace
