/*
 * Tests the stage's hit passes: shots against characters, characters touching each other, shots
 * cancelling each other, the timers that space hits apart, and the effects and sounds a hit makes.
 * Most tests use HitsTest, which puts characters 1 to 3 on one spot in view and calls HitPasses
 * with the recording rules. They then compare the rules' log of triggers, deaths and items, the
 * recorded sounds, and the characters' HP and timers. HitTimersTest instead runs whole frames with
 * the default rules and reads the hero's HP after each frame. The effect test sets the global
 * database and anime tables and empties them again at its end.
 */
#include <gtest/gtest.h>

#include "HitFixture.h"
#include "data/AnimeTables.h"
#include "data/Database.h"
#include "stage/BackgroundLayers.h"
#include "stage/Hits.h"
#include "stage/StageDraw.h"
#include "stage/StageFrame.h"

namespace {

// The hero stands at the stage's left, so only characters 1 to 3 and the test's own shots meet
// here; ViewSpot puts the view's left edge at 680.
constexpr double kSpotX = 1000, kSpotY = 500;  // where the tests meet

// Characters 1 and 2 of group 1 and 3 of group 2, flying, all on one spot
// far from the hero.
class HitsTest : public cHitTestBase {
protected:
    // HitStage places the characters in list order, so ids 1 and 2 get group 1 and id 3 gets group
    // 2.
    HitsTest() : cHitTestBase({1, 1, 2}) {}

    void SetUp() override {
        // The base SetUp clears the log, so any entries come from the moves, the activation or the
        // test itself.
        cHitTestBase::SetUp();
        for (int id = 1; id <= 3; ++id) MoveTo(Chara(id), kSpotX, kSpotY);
        // Activating with the view on the spot is what puts the characters on screen;
        // ShotsMissWhoIsNotThereForThem shows off-screen characters are missed while the stage
        // counts hits on screen only.
        ViewSpot(t.world, kSpotX);
    }
    // A moving shot of a group on the spot.
    cShot& Shot(int group, int power = 1) {
        // A 16 x 16 box on the spot moving 2 dots right; a moving shot is one that can be spent,
        // unlike the strikes in PiercingShotsAndStrikesHitEachCharacterOnce.
        cShot& shot = AddTestShot(t.world, group, kSpotX, kSpotY, 16, 16, 2, 0);
        shot.m_nPower = power;
        return shot;
    }
    // HitPasses returns a result code: RESULT_RUNNING, or the result that ended the passes early,
    // such as RESULT_HERO_DEATH or RESULT_CLEAR.
    int Passes() { return HitPasses(t.world, rules); }
    // The log without the touches of characters 1 and 2 with 3 (their
    // bodies overlap on the spot too).
    std::vector<std::string> ShotLog() const {
        std::vector<std::string> log = rules.log;
        // T4 entries are character-to-character touches; dropping them leaves the shot triggers
        // (T7 on meeting, T1 on taking damage) and the items and deaths.
        std::erase_if(log, [](const std::string& entry) { return entry.starts_with("T4 "); });
        return log;
    }
};

TEST_F(HitsTest, AShotHitsTheWholeGroupItMeetsThenGoes) {
    // Each computer character hit gets an invincibility timer of 5, checked on character 1 below.
    t.world.m_Stage.m_nComInvincible = 5;
    // Group 0 is the hero's, so both other groups are targets; power 3 takes character 1 from 5 HP
    // to 2.
    cShot& shot = Shot(0, 3);
    EXPECT_EQ(Passes(), RESULT_RUNNING);
    // Group 1 in list order; the spent shot meets no further group. Then the
    // characters touch.
    EXPECT_EQ(rules.log, (std::vector<std::string>{"T7 1", "T1 1", "T7 2", "T1 2", "T4 1", "T4 3", "T4 2", "T4 3"}));
    EXPECT_EQ(sounds.sounds, (std::vector<int>{SE_HIT, SE_HIT}));
    // Character 3 keeps its full 5 HP: the shot was spent on group 1 before group 2 was reached.
    EXPECT_EQ(Chara(1).m_nHP, 2);
    EXPECT_EQ(Chara(1).m_nInvTimer, 5);
    EXPECT_EQ(Chara(3).m_nHP, 5);
    EXPECT_TRUE(shot.m_bRemoved);
    // The spent shot is gone from the list as well, not only marked removed.
    EXPECT_EQ(t.world.m_lstShot.Count(), 0u);
}

TEST_F(HitsTest, HarmlessShotsAndShotsOverARunningTimerPassUnused) {
    // A power of 0 makes the shot meet (T7) without hurting, and it is never spent.
    cShot& harmless = Shot(1, 0);
    cShot& shot = Shot(1, 1);
    // Group 2 only (1 and 2 share the shots' group): character 3.
    Chara(3).m_nInvTimer = 1;
    Passes();
    EXPECT_EQ(ShotLog(), (std::vector<std::string>{"T7 3", "T7 3"}));
    EXPECT_FALSE(harmless.m_bRemoved);
    EXPECT_FALSE(shot.m_bRemoved);
    EXPECT_TRUE(shot.m_anHitChara.empty());
    // Once the timer has run out the waiting shot hits.
    Chara(3).m_nInvTimer = 0;
    rules.log.clear();
    Passes();
    // Both shots meet character 3 again; only the waiting one hits (T1) and is spent.
    EXPECT_EQ(ShotLog(), (std::vector<std::string>{"T7 3", "T7 3", "T1 3"}));
    EXPECT_FALSE(harmless.m_bRemoved);
    EXPECT_TRUE(shot.m_bRemoved);
}

TEST_F(HitsTest, PiercingShotsAndStrikesHitEachCharacterOnce) {
    struct {
        bool moving;
        int pierceChara, pierceBlock;
        bool blockVictim;
        bool goesOn;
    } cases[] = {
        {true, 1, 0, false, true},  {true, 2, 1, false, false}, {true, 0, 1, true, true},
        {true, 1, 0, true, false},  {false, 0, 0, false, true}, {false, 0, 0, true, true},
    };
    for (const auto& c : cases) {
        cChara& victim = Chara(3);
        victim.m_bBlockChara = c.blockVictim;
        // Raising HP to 100 keeps the victim alive through all cases, so the HP check counts
        // exactly one hit per shot.
        victim.m_nHP = victim.m_nMaxHP = 100;
        cShot& shot = Shot(1, 1);
        shot.m_bMoving = c.moving;
        shot.m_nPierceChara = c.pierceChara;
        shot.m_nPierceBlockChara = c.pierceBlock;
        // The second pass checks that a shot still present does not hit the same character again:
        // HP ends at 99, not 98.
        Passes();
        Passes();
        EXPECT_EQ(victim.m_nHP, 99) << c.moving << c.pierceChara << c.pierceBlock << c.blockVictim;
        // In this table a moving shot survives an ordinary victim with m_nPierceChara 1, and a
        // block victim only with m_nPierceBlockChara set; shots that are not moving survive every
        // case.
        EXPECT_EQ(!shot.m_bRemoved, c.goesOn) << c.moving << c.pierceChara << c.pierceBlock << c.blockVictim;
        // Removing a surviving shot leaves only the next case's shot in the world.
        if (!shot.m_bRemoved) t.world.RemoveShot(shot);
    }
}

TEST_F(HitsTest, ShotsMissWhoIsNotThereForThem) {
    struct {
        const char* what;
        std::function<void(cStageWorld&, cChara&, cShot&)> change;
        bool hit;
    } cases[] = {
        {"nothing", [](cStageWorld&, cChara&, cShot&) {}, true},
        {"passes through", [](cStageWorld&, cChara& c, cShot&) { c.m_nInvincible = 2; }, false},
        {"dead", [](cStageWorld&, cChara& c, cShot&) { c.m_bDead = true; }, false},
        {"inactive", [](cStageWorld&, cChara& c, cShot&) { c.m_bActive = false; }, false},
        {"off screen", [](cStageWorld&, cChara& c, cShot&) { c.m_bOnScreen = false; }, false},
        {"shot off screen", [](cStageWorld&, cChara&, cShot& s) { s.m_bOnScreen = false; }, false},
        {"off screen, all count",
         [](cStageWorld& w, cChara& c, cShot& s) {
             // With m_bHitsOnScreen at 0 objects off screen still count, so this case hits even
             // with both flagged off screen.
             w.m_Stage.m_bHitsOnScreen = 0;
             c.m_bOnScreen = s.m_bOnScreen = false;
         },
         true},
        {"apart", [](cStageWorld&, cChara& c, cShot&) { MoveTo(c, kSpotX + 40, kSpotY); }, false},
        {"edges touch", [](cStageWorld&, cChara& c, cShot&) { MoveTo(c, kSpotX + 22, kSpotY); }, true},
    };
    for (const auto& c : cases) {
        // A fresh stage per case keeps one case's change away from the next; only the rules object
        // is shared, and its log is cleared before the passes.
        cTestStage fresh(HitStage({1, 1, 2}));
        ASSERT_TRUE(fresh.SetUp(false, rules));
        cChara& victim = *fresh.world.FindChara(3);
        MoveTo(victim, kSpotX, kSpotY);
        cShot& shot = AddTestShot(fresh.world, 1, kSpotX, kSpotY);
        shot.m_nPower = 1;
        ViewSpot(fresh.world, kSpotX);
        c.change(fresh.world, victim, shot);
        rules.log.clear();
        HitPasses(fresh.world, rules);
        // The T7 count on character 3 tells whether the shot and character met at all.
        EXPECT_EQ(rules.Count("T7 3"), c.hit ? 1u : 0u) << c.what;
    }
}

TEST_F(HitsTest, ShotsMeetCharactersOnlyOnScheduledSubSteps) {
    Shot(1, 1);
    // The schedule has no shot check on sub-step 1 and one on sub-step 2, as the two passes below
    // show.
    t.world.m_abShotCheck = {0, 1};
    t.world.m_nSubStep = 1;
    Passes();
    EXPECT_TRUE(ShotLog().empty());
    t.world.m_nSubStep = 2;
    Passes();
    EXPECT_EQ(rules.Count("T7 3"), 1u);
}

TEST_F(HitsTest, KillsByShotsSoundForCharactersAndEndTheFrameForTheHero) {
    Chara(1).m_nHP = 1;
    // A piercing shot of power 5 kills character 1 (1 HP) and character 2 (5 HP) of group 1, then
    // goes on to character 3.
    Shot(0, 5).m_nPierceChara = 1;
    EXPECT_EQ(Passes(), RESULT_RUNNING);
    // The piercing shot goes on through group 2.
    for (int id : {1, 2, 3}) EXPECT_EQ(rules.Count("Die " + std::to_string(id)), 1u) << id;
    EXPECT_TRUE(Chara(1).m_bDead);
    EXPECT_EQ(Chara(2).m_nHP, 0);
    // A kill sounds only SE_ENEMY_DEATH; no SE_HIT is recorded for these three hits.
    EXPECT_EQ(sounds.sounds, (std::vector<int>(3, SE_ENEMY_DEATH)));

    MoveTo(*t.world.m_pHero, kSpotX, kSpotY);
    t.world.m_pHero->m_nHP = 1;
    sounds.sounds.clear();
    // A group 2 shot meets the hero, now on the spot with 1 HP; character 3 is dead and shares the
    // shot's group.
    Shot(2, 5);
    EXPECT_EQ(Passes(), RESULT_HERO_DEATH);
    EXPECT_TRUE(sounds.sounds.empty());  // the frame sounds the hero's death
    // The passes only report the hero's death; the hero is not marked dead and no sound plays
    // until the frame handles it, as TheFourthTouchOfPowerThirtyKillsTheHero shows.
    EXPECT_FALSE(t.world.m_pHero->m_bDead);
}

TEST_F(HitsTest, BonusItemsGoToTheHeroOnEveryHit) {
    cShot& shot = Shot(2, 0);
    // Palette 2 with index 1 names the "bonus" item HitStage adds; a shot of power 0 still hands
    // it over on each hit.
    shot.m_nBonusPalette = 2;
    shot.m_nBonusIndex = 1;
    shot.m_nPierceChara = 1;
    EXPECT_EQ(Passes(), RESULT_RUNNING);
    // Piercing, the shot gives one bonus per character of group 1 and meets nobody else; character
    // 3 shares its group.
    EXPECT_EQ(ShotLog(), (std::vector<std::string>{"T7 1", "Item bonus", "T7 2", "Item bonus"}));
    // A bonus that clears the stage ends the passes.
    rules.onItem = [](cStageWorld&, const cItemRecord&) { return RESULT_CLEAR; };
    rules.log.clear();
    // The first hits left invincibility timers; clearing them lets the new shot hit character 1
    // again. The first, piercing shot stays in the world but does not hit 1 or 2 a second time.
    Chara(1).m_nInvTimer = Chara(2).m_nInvTimer = 0;
    cShot& other = Shot(2, 0);
    other.m_nBonusPalette = 2;
    other.m_nBonusIndex = 1;
    EXPECT_EQ(Passes(), RESULT_CLEAR);
    // RESULT_CLEAR from the item stops the passes right after character 1, so character 2 is never
    // met.
    EXPECT_EQ(ShotLog(), (std::vector<std::string>{"T7 1", "Item bonus"}));
    EXPECT_TRUE(other.m_bRemoved);
}

TEST_F(HitsTest, TouchingCharactersHitEachOtherOnOneState) {
    t.world.m_Stage.m_nComInvincible = 4;
    t.world.m_Stage.m_nComImmunity = 6;
    // Equal HP and max HP make the damage easy to read: character 1 loses character 3's power 20
    // (50 to 30), character 3 loses character 1's power 10 (50 to 40).
    Chara(1).m_nHP = Chara(1).m_nMaxHP = 50;
    Chara(3).m_nHP = Chara(3).m_nMaxHP = 50;
    Chara(1).m_Record.m_nPower = 10;
    Chara(3).m_Record.m_nPower = 20;
    Chara(3).m_Record.m_nImpact = 3;
    Chara(3).m_dVX = 1;
    // With character 2 inactive only the pair 1 and 3 touch.
    Chara(2).m_bActive = false;
    EXPECT_EQ(Passes(), RESULT_RUNNING);
    // Both touch triggers come first, then the damage triggers; only character 1, hit by character
    // 3 with its impact and speed, also gets kind 2.
    EXPECT_EQ(rules.log, (std::vector<std::string>{"T4 1", "T4 3", "T1 1", "T2 1", "T1 3"}));
    // One touch that hurts both sides sounds SE_HIT once.
    EXPECT_EQ(sounds.sounds, std::vector<int>{SE_HIT});
    EXPECT_EQ(Chara(1).m_nHP, 30);
    EXPECT_EQ(Chara(3).m_nHP, 40);
    EXPECT_EQ(Chara(1).m_nInvTimer, 4);
    // Each side records its attacker's id with the stage's immunity of 6, so the same pair cannot
    // hurt each other again while that entry stands.
    EXPECT_EQ(Chara(1).m_lstHitBy, (std::vector<std::pair<int, int>>{{3, 6}}));
    EXPECT_EQ(Chara(3).m_lstHitBy, (std::vector<std::pair<int, int>>{{1, 6}}));
    // Immune to each other now: they still touch.
    Chara(1).m_nInvTimer = Chara(3).m_nInvTimer = 0;
    rules.log.clear();
    Passes();
    EXPECT_EQ(rules.log, (std::vector<std::string>{"T4 1", "T4 3"}));
}

TEST_F(HitsTest, BothFightersMayDieFromOneTouch) {
    for (int id : {1, 3}) {
        // Power 5 against 1 HP on each side, so both die from the same touch.
        Chara(id).m_nHP = 1;
        Chara(id).m_Record.m_nPower = 5;
    }
    // A block character takes no part in touches: no T4 2 entry appears.
    Chara(2).m_bBlockChara = true;  // block characters do not fight
    Passes();
    EXPECT_TRUE(Chara(1).m_bDead);
    EXPECT_TRUE(Chara(3).m_bDead);
    // One SE_HIT for the touch, then one SE_ENEMY_DEATH for each of the two kills.
    EXPECT_EQ(sounds.sounds, (std::vector<int>{SE_HIT, SE_ENEMY_DEATH, SE_ENEMY_DEATH}));
    EXPECT_EQ(rules.Count("T4 2"), 0u);

    // A hero killed by a touch ends the passes.
    MoveTo(*t.world.m_pHero, kSpotX, kSpotY);
    t.world.m_pHero->m_nHP = 1;
    Chara(2).m_bBlockChara = false;
    // Characters 1 and 3 are dead now, so only character 2 can touch the hero; power 1 is enough
    // against the hero's 1 HP.
    Chara(2).m_Record.m_nPower = 1;
    EXPECT_EQ(Passes(), RESULT_HERO_DEATH);
}

// The hero (100 HP) stands in two enemies of power 10; an attacker cannot
// hit the hero again for the stage's immunity frames, and the hero's
// invincibility after a hit lasts its invincibility frames.
class HitTimersTest : public ::testing::Test {
protected:
    // The hero and both enemies start on block (2, 12), so they touch from the first frame;
    // hitLevel goes to MakeStage, and at level 2 the 60 invincibility frames cover 120 sub-steps,
    // as the test notes.
    cTestStage Stage(int hitLevel, int heroImmunity, int heroInvincible) {
        cStageData data = MakeStage(40, 15, 2, 12, hitLevel);
        AddBlock(data, 2, 13);
        // Entry 0 of the stage characters is the hero, given 100 HP so that the damage steps are
        // easy to read.
        data.m_StageCharas.Items()[0].m_nMaxHP = 100;
        for (int n = 0; n < 2; ++n) {
            cCharaRecord& enemy = AddChara(data, 2, 12);
            enemy.m_nFlying = 1;
            enemy.m_nPower = 10;
        }
        data.m_nHeroImmunity = heroImmunity;
        data.m_nHeroInvincible = heroInvincible;
        return cTestStage(data);
    }
    // The hero's HP after each of n frames.
    std::vector<int> Run(cTestStage& t, int frames) {
        // hp[f] is the hero's HP after frame f + 1.
        std::vector<int> hp;
        for (int f = 0; f < frames; ++f) {
            // The default rules are used here, so the frame's own handling of a hero's death runs.
            RunFrameSteps(t.world, DefaultStageRules());
            hp.push_back(t.world.m_pHero->m_nHP);
        }
        return hp;
    }
    cRecordedSounds sounds;
};

TEST_F(HitTimersTest, EachAttackerWaitsItsOwnImmunity) {
    cTestStage t = Stage(1, 30, 0);
    ASSERT_TRUE(t.SetUp());
    const std::vector<int> hp = Run(t, 31);
    // Invincibility 0 lets both power-10 touches land in frame 1: 100 - 20 = 80.
    EXPECT_EQ(hp[0], 80);   // both at once: no invincibility
    EXPECT_EQ(hp[29], 80);
    // With immunity 30 neither enemy hits again during frames 2 to 30; both hit again in frame 31,
    // taking the hero to 60.
    EXPECT_EQ(hp[30], 60);  // frame 31
}

TEST_F(HitTimersTest, TheFourthTouchOfPowerThirtyKillsTheHero) {
    cTestStage t = Stage(1, 30, 0);
    ASSERT_TRUE(t.SetUp());
    // Only enemy 1 hurts now: 30 a touch, every 30 frames.
    t.world.FindChara(1)->m_Record.m_nPower = 30;
    t.world.FindChara(2)->m_Record.m_nPower = 0;
    const std::vector<int> hp = Run(t, 90);
    EXPECT_EQ(hp[0], 70);
    EXPECT_EQ(hp[30], 40);  // frame 31
    EXPECT_EQ(hp[60], 10);  // frame 61
    // After frame 61 the hero has 10 HP; no further hit lands up to frame 90.
    EXPECT_EQ(hp[89], 10);
    sounds.sounds.clear();
    // The fourth touch takes the hero from 10 below zero, and the frame ends with the hero's
    // death.
    EXPECT_EQ(RunFrameSteps(t.world, DefaultStageRules()).end, eFrameEnd::HeroDied);  // frame 91
    EXPECT_TRUE(t.world.m_pHero->m_bDead);
    EXPECT_TRUE(t.world.m_pHero->m_bDeathPlayed);
    // The power-0 touch of enemy 2 adds no SE_HIT; the frame itself marks the death played and
    // sounds SE_HERO_DEATH after the touch.
    EXPECT_EQ(sounds.sounds, (std::vector<int>{SE_HIT, SE_HERO_DEATH}));  // the touch, then the frame's death
}

TEST_F(HitTimersTest, InvincibilityBlocksEveryHitForItsSubSteps) {
    cTestStage t = Stage(2, 0, 60);  // 120 sub-steps
    ASSERT_TRUE(t.SetUp());
    // Only enemy 1 hurts, by 10; immunity 0 leaves invincibility as the only thing stopping
    // further hits.
    t.world.FindChara(2)->m_Record.m_nPower = 0;
    const std::vector<int> hp = Run(t, 61);
    EXPECT_EQ(hp[0], 90);
    EXPECT_EQ(hp[59], 90);  // sub-step 120
    // The first hit lands in frame 1; invincibility blocks every touch through frame 60, and the
    // next lands in frame 61.
    EXPECT_EQ(hp[60], 80);  // sub-step 121
}

TEST_F(HitsTest, CancellableShotsGiveWayToStrongerOnes) {
    struct {
        bool cancelA, cancelB;
        int strengthA, strengthB;
        bool goneA, goneB;
    } cases[] = {
        {true, true, 3, 3, true, true},     {true, true, 3, 4, true, false}, {true, true, 4, 3, false, true},
        {true, false, 9, 0, true, false},   {false, true, 0, 9, false, true}, {false, false, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        // Groups 4 and 5 belong to no character, so the overlapping boxes at (0, 0) and (8, 8)
        // meet only each other.
        cShot& a = AddTestShot(t.world, 4, 0, 0);
        cShot& b = AddTestShot(t.world, 5, 8, 8);
        a.m_bCancellable = c.cancelA;
        b.m_bCancellable = c.cancelB;
        a.m_nCancelStrength = c.strengthA;
        b.m_nCancelStrength = c.strengthB;
        Passes();
        EXPECT_EQ(a.m_bRemoved, c.goneA) << c.strengthA << " vs " << c.strengthB;
        EXPECT_EQ(b.m_bRemoved, c.goneB) << c.strengthA << " vs " << c.strengthB;
        // Both shots are removed before the next case, so only the new pair meets.
        for (cShot* s : {&a, &b}) t.world.RemoveShot(*s);
    }
    // A cancelled shot meets no further shot: the last one touches only the
    // weak one.
    cShot& weak = AddTestShot(t.world, 4, 0, 0);
    cShot& strong = AddTestShot(t.world, 5, 10, 0);
    cShot& later = AddTestShot(t.world, 6, -12, 0);
    for (cShot* s : {&weak, &strong, &later}) s->m_bCancellable = true;
    weak.m_nCancelStrength = 1;
    strong.m_nCancelStrength = 5;
    // The later shot, strength 0, is weaker than the weak one, so it would have gone had the
    // cancelled weak shot still met it.
    later.m_nCancelStrength = 0;
    Passes();
    EXPECT_TRUE(weak.m_bRemoved);
    EXPECT_FALSE(strong.m_bRemoved);
    EXPECT_FALSE(later.m_bRemoved);
}

TEST_F(HitsTest, HitEffectsPlayOnTheOverlapUntilTheirFramesEnd) {
    cDatabase database;
    database.m_aEffect.resize(2);
    // A 20 x 20 frame puts the effect's corner 10 dots up and left of the overlap's middle.
    database.m_aEffect[1].m_nFrameW = database.m_aEffect[1].m_nFrameH = 20;
    database.m_aEffect[1].m_aPart.resize(1);  // one frame of a tenth of a second
    SetDatabase(database);
    SetAnimeTables(BuildAnimeTables(database));
    // Character 3 is given power 1 so that the touch hurts character 1 and plays character 3's hit
    // effect 1.
    Chara(3).m_Record.m_nPower = 1;
    Chara(3).m_Record.m_nHitEffect = 1;
    Chara(2).m_bActive = false;
    // Moving character 3 by (6, 10) gives an overlap whose middle is worked out below.
    MoveTo(Chara(3), kSpotX + 6, kSpotY + 10);
    Passes();
    // Flying body boxes 12 x 16 at (x + 2, y): the overlap is x 1008..1013,
    // y 510..515, its middle (1011, 513).
    ASSERT_EQ(t.world.m_lstEffect.size(), 1u);
    EXPECT_EQ(t.world.m_lstEffect[0].dX, 1011 - 10);
    EXPECT_EQ(t.world.m_lstEffect[0].dY, 513 - 10);
    cStageBackgrounds backgrounds;
    // Five drawn frames keep the effect; a still frame does not advance it; the next drawn frame
    // ends it.
    for (int frame = 1; frame <= 5; ++frame) UpdateStageDrawing(t.world, backgrounds);
    EXPECT_EQ(t.world.m_lstEffect.size(), 1u);
    UpdateStageDrawing(t.world, backgrounds, true);  // the stage stands still
    EXPECT_EQ(t.world.m_lstEffect.size(), 1u);
    UpdateStageDrawing(t.world, backgrounds);
    EXPECT_TRUE(t.world.m_lstEffect.empty());
    // The global tables are emptied so that later tests do not see this test's database.
    SetAnimeTables({});
    SetDatabase(cDatabase());
}

}  // namespace
