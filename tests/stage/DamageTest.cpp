/*
 * Tests for the damage rules: knock-back, blows against defence, HP and SP changes, blow
 * directions, deaths and removal. Each fixture test works on a stage world from cHitTestBase and
 * uses its rules object, whose log records the triggers, flows, item gifts and deaths reached, in
 * order. Per-case loops reuse one character, so every field a case depends on is set again each
 * time.
 */
#include <gtest/gtest.h>

#include <climits>

#include "HitFixture.h"
#include "data/SystemData.h"
#include "stage/BackgroundLayers.h"
#include "stage/Damage.h"
#include "stage/StageDraw.h"
#include "stage/StageFrame.h"

namespace {

// Computer characters 1 and 2, flying, of group 1.
class DamageTest : public cHitTestBase {
protected:
    DamageTest() : cHitTestBase({1, 1}) {}
};

TEST_F(DamageTest, KnockbackTakesTheImpactLessTheResistanceUpToTwentyUnits) {
    struct {
        int impact, resist;
        double dirX, dirY;
        double impulseX, impulseY;  // 0, 0: nothing happens
    } cases[] = {
        {30, 5, 1, 0, 24.80316, 0},     // 20 units: (sqrt(1 + 128 x 20) - 1) / 2
        {-30, 5, 1, 0, -24.80316, 0},   // -20 units, against the direction
        {25, 5, 0, -2, 0, -24.80316},
        {3, 5, 1, 0, 0, 0},             // the resistance takes it all
        {-3, 5, 1, 0, 0, 0},
        {20, 0, 0, 0, 0, 0},            // a standing attacker pushes nobody
        {16, 0, 3, -1, 19.10230, -10.82475},  // split 12 and -4 units
    };
    for (const auto& c : cases) {
        cChara& chara = Chara(1);
        chara.m_Record.m_nImpactResist = int8_t(c.resist);
        // Reset, because Chara(1) is shared by every case.
        chara.m_dImpulseX = chara.m_dImpulseY = 0;
        chara.m_bKnockedBack = false;
        Knockback(t.world, chara, c.impact, c.dirX, c.dirY);
        EXPECT_NEAR(chara.m_dImpulseX, c.impulseX, 1e-5) << c.impact << " vs " << c.resist;
        EXPECT_NEAR(chara.m_dImpulseY, c.impulseY, 1e-5) << c.impact << " vs " << c.resist;
        EXPECT_EQ(chara.m_bKnockedBack, c.impulseX != 0 || c.impulseY != 0) << c.impact << " vs " << c.resist;
    }
}

TEST_F(DamageTest, KnockbackStopsOnlyTheMotionThatPointsAgainstIt) {
    cChara& chara = Chara(1);
    chara.m_dInertiaX = -2;
    chara.m_dInertiaY = 3;
    chara.m_dVY = 1e-9;  // too small to point anywhere
    // Pushed along (1, -1): inertia X -2 and inertia Y 3 both point against it and are zeroed,
    // while a speed of 1e-9 counts as no direction.
    Knockback(t.world, chara, 10, 1, -1);
    EXPECT_EQ(chara.m_dInertiaX, 0);
    EXPECT_EQ(chara.m_dInertiaY, 0);
    EXPECT_EQ(chara.m_dVY, 1e-9);

    chara.m_dInertiaX = 2;
    chara.m_dVY = 4;
    // Inertia X 2 points with the push and stays. The speed of 4 downward points against the
    // upward push and is stopped.
    Knockback(t.world, chara, 10, 1, -1);
    EXPECT_EQ(chara.m_dInertiaX, 2);
    EXPECT_EQ(chara.m_dVY, 0);
}

// The whole push of a knock-back of 20 units, by hit level: the speed cap
// and the decay per sub-step decide how far it carries.
TEST(KnockbackPushTest, TwentyUnitsCarryAboutThreeHundredTwentyDots) {
    cRecordedSounds sounds;
    // Dots carried after 40 frames, by hit level: low levels carry far less than 10 and above.
    for (auto [level, dots] : {std::pair{1, 133.82}, {10, 300.01}, {11, 320.08}, {13, 320.04}}) {
        cStageData data = MakeStage(60, 15, 2, 12, level);
        // A floor block under the hero's starting block.
        AddBlock(data, 2, 13);
        cCharaRecord& pushed = AddChara(data, 20, 5);
        pushed.m_nFlying = 1;
        pushed.m_nActiveRange = 3;  // it keeps moving once pushed out of view
        cTestStage t(data);
        ASSERT_TRUE(t.SetUp());
        cChara& chara = *t.world.FindChara(1);
        const double start = chara.m_dX;
        Knockback(t.world, chara, 20, 1, 0);
        for (int frame = 0; frame < 40; ++frame) RunFrameSteps(t.world, DefaultStageRules());
        EXPECT_NEAR(chara.m_dX - start, dots, 0.005) << "level " << level;
        // By 40 frames the impulse is fully spent, so the distance is final.
        EXPECT_EQ(chara.m_dImpulseX, 0) << "level " << level;
    }
}

TEST_F(DamageTest, DamageIsPowerLessDefenceWithinItsBounds) {
    struct {
        int64_t power;
        int defence, hp, maxHp;
        int hpAfter;
        bool noHp;
    } cases[] = {
        {10, 12, 100, 100, 100, false},            // nothing gets through
        {50, 20, 100, 100, 70, false},
        {1500000, 100, 2000000, 2000000, 1000001, false},  // at most 999,999
        {30, 0, 30, 100, 0, true},
        {INT_MIN, 0, 50, 100, 100, false},         // a negative power heals, without overflow
        {5, 0, 50, -10, 0, true},                  // a negative maximum counts as 0
    };
    for (const auto& c : cases) {
        cChara& victim = Chara(1);
        victim.m_Record.m_nDefence = c.defence;
        victim.m_nHP = c.hp;
        victim.m_nMaxHP = c.maxHp;
        sBlow blow;
        blow.nPower = c.power;
        EXPECT_EQ(TakeBlow(t.world, rules, victim, blow, victim.m_boxBody), c.noHp) << c.power;
        EXPECT_EQ(victim.m_nHP, c.hpAfter) << c.power;
    }
}

// Power 10 against defence 12 does no damage, yet triggers 1 and 2 both run. The attacker's speed
// of -2 decides the push's sign.
TEST_F(DamageTest, AHitThatGetsNoDamageThroughStillTriggersAndPushes) {
    cChara& victim = Chara(1);
    cChara& attacker = Chara(2);
    victim.m_Record.m_nDefence = 12;
    attacker.m_Record.m_nPower = 10;
    attacker.m_Record.m_nImpact = 5;
    attacker.m_dVX = -2;
    EXPECT_FALSE(DamageBody(t.world, rules, victim, attacker));
    EXPECT_EQ(victim.m_nHP, victim.m_nMaxHP);
    EXPECT_LT(victim.m_dImpulseX, 0);
    EXPECT_EQ(rules.log, (std::vector<std::string>{"T1 1", "T2 1"}));
    EXPECT_EQ(victim.m_HpGauge.nFrames, 0);  // no change, no gauge
}

TEST_F(DamageTest, ALossShowsTheGaugeWithItsChange) {
    cChara& victim = Chara(1);
    victim.m_nHP = victim.m_nMaxHP = 100;
    victim.m_Record.m_nDefence = 20;
    sBlow blow;
    blow.nPower = 50;
    TakeBlow(t.world, rules, victim, blow, victim.m_boxBody);
    EXPECT_EQ(victim.m_nHP, 70);
    // HP 70 of 100 gives bar 35 and a change of -30 gives -15: half a unit per HP point at this
    // maximum.
    EXPECT_EQ(victim.m_HpGauge.nFrames, 120);
    EXPECT_EQ(victim.m_HpGauge.nBar, 35);
    EXPECT_EQ(victim.m_HpGauge.dChange, -15);
    EXPECT_EQ(rules.log, std::vector<std::string>{"T1 1"});  // no impact, no trigger 2
}

TEST_F(DamageTest, InvincibilityKeepsHitsButNotForcedChanges) {
    cChara& victim = Chara(1);
    victim.m_nInvincible = 1;
    victim.m_nHP = victim.m_nMaxHP = 100;
    sBlow blow;
    blow.nPower = 40;
    blow.nImpact = 5;
    blow.dDirX = 1;
    EXPECT_FALSE(TakeBlow(t.world, rules, victim, blow, victim.m_boxBody));
    EXPECT_EQ(victim.m_nHP, 100);
    EXPECT_GT(victim.m_dImpulseX, 0);
    EXPECT_EQ(rules.log, (std::vector<std::string>{"T1 1", "T2 1"}));
    // A forced change still lowers HP through invincibility, and with these flags it shows no
    // gauge.
    EXPECT_FALSE(ChangeHP(victim, -30, true, false));
    EXPECT_EQ(victim.m_nHP, 70);
    EXPECT_EQ(victim.m_HpGauge.nFrames, 0);
    // 70 - 70 reaches 0, so true reports the HP ran out.
    EXPECT_TRUE(ChangeHP(victim, -70, true, true));
    // SP knows no invincibility; a gain stops at the maximum.
    victim.m_nSP = 10;
    victim.m_nMaxSP = 20;
    EXPECT_FALSE(ChangeSP(victim, -4, true));
    EXPECT_EQ(victim.m_nSP, 6);
    ChangeSP(victim, 1000, false);
    EXPECT_EQ(victim.m_nSP, 20);
}

TEST_F(DamageTest, BodyBlowsPushDownOnlyForFliersAndFastFallers) {
    cChara& attacker = Chara(1);
    attacker.m_dVX = 1;
    // Eight frames of gravity at L = 1.
    const double fast = 8 * t.world.m_Stage.m_dGravityStep;
    struct {
        bool flying;
        double vy, dirY;
    } cases[] = {{false, fast, 0}, {false, fast + 0.01, fast + 0.01}, {true, 0.5, 0.5}, {true, -1, -1}};
    for (const auto& c : cases) {
        attacker.m_bFlying = c.flying;
        attacker.m_dVY = c.vy;
        const sBlow blow = BodyBlow(t.world, attacker);
        EXPECT_EQ(blow.dDirX, 1);
        EXPECT_EQ(blow.dDirY, c.dirY) << c.flying << " " << c.vy;
    }
    cShot strike;
    strike.m_bMoving = false;
    strike.m_dVX = 3;
    strike.m_nDir = 0;
    // DirX comes out -1 despite the positive speed, for a shot that is not moving and faces
    // direction 0.
    EXPECT_EQ(ShotBlow(strike).dDirX, -1);
    EXPECT_EQ(ShotBlow(strike).dDirY, 0);
}

TEST_F(DamageTest, DeathRunsItsFlowsAddsTheScoreAndGivesTheCarriedItem) {
    cChara& chara = Chara(1);
    chara.m_Record.m_nScore = 20;
    chara.m_pCarried = std::make_unique<cItem>();
    chara.m_pCarried->m_Record.m_szName = "gem";
    cShot& shot = AddTestShot(t.world, 1, 0, 0);
    shot.m_nOwner = 1;
    Chara(2).m_nCreator = 1;
    t.world.m_Progress.m_nScore = 999990;
    EXPECT_EQ(Die(t.world, rules, chara), RESULT_RUNNING);
    EXPECT_EQ(rules.log, (std::vector<std::string>{"T3 1", "Flows 1", "Item gem"}));
    // 999,990 + 20 stops at 999,999. The dead character's ownership of the shot and its creation
    // of character 2 are both cleared.
    EXPECT_EQ(t.world.m_Progress.m_nScore, 999999);
    EXPECT_TRUE(chara.m_bDead);
    EXPECT_TRUE(chara.m_bDeathPlayed);
    EXPECT_EQ(shot.m_nOwner, kNoObject);
    EXPECT_EQ(Chara(2).m_nCreator, kNoObject);

    // A negative score never takes the stage score below 0.
    Chara(2).m_Record.m_nScore = INT_MIN;
    Die(t.world, rules, Chara(2));
    EXPECT_EQ(t.world.m_Progress.m_nScore, 0);
}

TEST_F(DamageTest, ADeathThatClearsTheStageEndsThere) {
    for (bool byDrop : {false, true}) {
        cChara& chara = Chara(byDrop ? 2 : 1);
        if (byDrop) {
            // The first pass left the result at clear, so it is set back to running before the
            // item case.
            t.world.m_nResult = RESULT_RUNNING;
            chara.m_pCarried = std::make_unique<cItem>();
            rules.onDeathFlows = nullptr;
            rules.onItem = [](cStageWorld&, const cItemRecord&) { return RESULT_CLEAR; };
        } else {
            rules.onDeathFlows = [](cStageWorld& w, cChara&) { w.m_nResult = RESULT_CLEAR; };
        }
        EXPECT_EQ(Die(t.world, rules, chara), RESULT_CLEAR);
        // A clearing death ends Die early, leaving the character unmarked as dead.
        EXPECT_FALSE(chara.m_bDead);
    }
}

TEST_F(DamageTest, KillingTheHeroIsLeftToTheFrame) {
    // For the hero, Kill only returns the hero-death result and leaves the death to the frame;
    // other characters go through Die.
    EXPECT_EQ(Kill(t.world, rules, *t.world.m_pHero), RESULT_HERO_DEATH);
    EXPECT_FALSE(t.world.m_pHero->m_bDead);
    EXPECT_EQ(Kill(t.world, rules, Chara(1)), RESULT_RUNNING);
    EXPECT_EQ(rules.Count("Die 1"), 1u);
    EXPECT_TRUE(Chara(1).m_bDead);
}

TEST_F(DamageTest, HpDeathsTakeTheHeroFirstThenEveryCharacterInOrder) {
    t.world.m_pHero->m_nHP = 0;
    Chara(1).m_nHP = 0;
    EXPECT_EQ(ApplyHpDeaths(t.world, rules), RESULT_HERO_DEATH);
    // The hero's death comes first and stops the pass before character 1 dies.
    EXPECT_EQ(rules.Count("Die 1"), 0u);

    t.world.m_pHero->m_nHP = 10;
    Chara(2).m_bMarkedForRemoval = true;
    EXPECT_EQ(ApplyHpDeaths(t.world, rules), RESULT_RUNNING);
    EXPECT_EQ(t.world.FindChara(1), nullptr);  // killed, and not kept
    EXPECT_EQ(t.world.FindChara(2), nullptr);  // removed without a death
    // Character 2 is marked for removal, so it goes without a death, its flows or any sound.
    EXPECT_EQ(rules.log, (std::vector<std::string>{"Die 1", "T3 1", "Flows 1"}));
    EXPECT_TRUE(sounds.sounds.empty());
}

TEST_F(DamageTest, HpDeathsKeepTheDefeatedWhenTheProjectSaysSo) {
    cSystemData system;
    system.m_bKeepDefeated = 1;
    SetSystemData(system);
    Chara(1).m_nHP = 0;
    Chara(2).m_nHP = -5;
    rules.onDeathFlows = [](cStageWorld& w, cChara& c) {
        if (c.m_nId == 2) w.m_nResult = RESULT_CLEAR;
    };
    EXPECT_EQ(ApplyHpDeaths(t.world, rules), RESULT_CLEAR);
    // Default system data comes back before the ASSERT below, so a failure cannot leave keeping
    // switched on for later tests.
    SetSystemData(cSystemData());
    ASSERT_NE(t.world.FindChara(1), nullptr);
    EXPECT_TRUE(Chara(1).m_bDead);
    EXPECT_EQ(t.world.FindChara(2), nullptr);  // the clearing death is not kept
    // One enemy death sound is recorded.
    EXPECT_EQ(sounds.sounds, std::vector<int>{SE_ENEMY_DEATH});

    // The drawing takes the dead away once their death has played out.
    UpdateStageDrawing(t.world, cStageBackgrounds());
    EXPECT_EQ(t.world.FindChara(1), nullptr);
}

TEST_F(DamageTest, RemovalDropsEveryReferenceAndIdsAreNeverReused) {
    cChara& other = Chara(2);
    other.m_nRiddenBy = other.m_nPlatform = other.m_nCreator = other.m_nTarget = 1;
    other.m_lstHitBy = {{1, 5}, {0, 5}};
    cShot& shot = AddTestShot(t.world, 2, 0, 0);
    shot.m_nOwner = 1;
    shot.m_anHitChara = {0, 1, 2};
    // Every link to id 1 goes: the rider, platform, creator and target fields, its hit-by pairs,
    // the shot's owner and its hit list. Entries for other ids stay.
    t.world.RemoveChara(Chara(1));
    EXPECT_EQ(other.m_nRiddenBy, kNoObject);
    EXPECT_EQ(other.m_nPlatform, kNoObject);
    EXPECT_EQ(other.m_nCreator, kNoObject);
    EXPECT_EQ(other.m_nTarget, kNoObject);
    EXPECT_EQ(other.m_lstHitBy, (std::vector<std::pair<int, int>>{{0, 5}}));
    EXPECT_EQ(shot.m_nOwner, kNoObject);
    EXPECT_EQ(shot.m_anHitChara, (std::vector<int>{0, 2}));
    t.world.CompactLists();
    // After compaction the next character gets id 3, not the freed 1.
    EXPECT_EQ(t.world.AddChara(std::make_unique<cNpc>()).m_nId, 3);
}

}  // namespace
