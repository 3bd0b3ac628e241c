/*
 * Tests of RunFrameSteps driven by a scripted rule set that records each call it receives as a
 * string in rules.calls. Each test builds a small stage, sets it up with those rules and then
 * changes the world or installs hooks (onAct, onActivate, heroResult). It runs one or more frames
 * and checks the frame outcome, the recorded call order and world fields. Sub-steps show up in the
 * recording as "Activate N" entries, and SubStepCalls slices the recording at them. Sounds are
 * checked through the recorded list held by the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ScriptedRules.h"
#include "StageFixture.h"
#include "data/SystemData.h"
#include "stage/StageFrame.h"

namespace {

// The calls of sub-step s (from its Activate to the next one).
std::vector<std::string> SubStepCalls(const std::vector<std::string>& calls, int s) {
    // If there is no "Activate s", begin is end and the result is empty. For {"Activate 1","Act
    // 0","Activate 2","Act 0"} and s = 1 it gives {"Activate 1","Act 0"}.
    auto begin = std::find(calls.begin(), calls.end(), "Activate " + std::to_string(s));
    // The search starts one past begin only when begin was found, so it never steps past end. With
    // no "Activate s+1" the slice runs to the end, so the last sub-step also takes in every call
    // recorded after it.
    auto end = std::find(begin == calls.end() ? begin : begin + 1, calls.end(), "Activate " + std::to_string(s + 1));
    return {begin, end};
}

cShot& AddShot(cStageWorld& world, double x, double y, double vx) {
    auto shot = std::make_unique<cShot>();
    shot->m_dX = x;
    shot->m_dY = y;
    // The chained assignment gives the shot the same speed and inertia, so it moves vx per
    // sub-step.
    shot->m_dVX = shot->m_dInertiaX = vx;
    // The boxes are refreshed before the world takes ownership so they match the new position. The
    // reference returned points at the world's own shot.
    shot->UpdateBoxes();
    return world.AddShot(std::move(shot));
}

class StageFrameTest : public ::testing::Test {
protected:
    // The block character is id 1 and the plain computer character is id 2, with the hero as id 0.
    // The hit level also sets the sub-step count here: 3 gives m_nSubStepCount 3.
    cTestStage Stage(int hitLevel) {
        cStageData data = MakeStage(40, 15, 2, 12, hitLevel);
        cCharaRecord& block = AddChara(data, 20, 12);
        block.m_bBlockChara = 1;
        block.m_nActiveRange = 3;  // just right of the view
        AddChara(data, 10, 12);
        return cTestStage(data);
    }
    cRecordedSounds sounds;
    cScriptedRules rules;
};

TEST_F(StageFrameTest, SubStepsRunThePhasesInOrder) {
    cTestStage t = Stage(3);
    ASSERT_TRUE(t.SetUp(false, rules));
    AddShot(t.world, 500, 500, 1);
    // Drops the calls made during set-up so only the frame's calls are compared.
    rules.calls.clear();
    EXPECT_EQ(RunFrameSteps(t.world, rules).end, eFrameEnd::Draw);
    EXPECT_EQ(t.world.m_nSubStepCount, 3);
    // Only the hero gets ScreenY calls, one after MoveY and one after TouchY. The shot is moved
    // once per sub-step, after every character.
    const std::vector<std::string> expected = {
        "Activate 1",
        // the block character first, then the hero, then the others
        "Act 1", "MoveX 1", "TouchX 1", "MoveY 1", "TouchY 1", "TouchBlockChara 1",
        "Act 0", "MoveX 0", "TouchX 0", "MoveY 0", "ScreenY 0", "TouchY 0", "ScreenY 0", "TouchBlockChara 0",
        "Act 2", "MoveX 2", "TouchX 2", "MoveY 2", "TouchY 2", "TouchBlockChara 2",
        "MoveShot 1", "FloorEvent", "HitPasses", "ItemPickups"};
    for (int s = 1; s <= 3; ++s) {
        std::vector<std::string> calls = SubStepCalls(rules.calls, s);
        ASSERT_FALSE(calls.empty()) << s;
        // The first entry is renamed so one expected list fits all three sub-steps. Sub-step 3's
        // slice runs to the end, so it also proves nothing is recorded after its ItemPickups.
        calls[0] = "Activate 1";
        EXPECT_EQ(calls, expected) << "sub-step " << s;
    }
}

TEST_F(StageFrameTest, ObjectsAddedAndRemovedMidPhaseAreSafe) {
    cTestStage t = Stage(2);
    ASSERT_TRUE(t.SetUp(false, rules));
    bool done = false;
    // The done flag makes the hook fire only on the hero's first Act of the frame.
    rules.onAct = [&](cStageWorld& w, cChara& c) {
        if (c.m_nId != 0 || done) return;
        done = true;
        // The hero's flows remove the character that would act next and
        // summon a new one.
        w.RemoveChara(*w.FindChara(2));
        auto summoned = std::make_unique<cNpc>();
        summoned->m_nHP = summoned->m_nMaxHP = 1;
        cChara& added = w.AddChara(std::move(summoned));
        // Marked active and present so it is walked in the same sub-step. It gets id 3.
        added.m_bActive = added.m_bPresent = true;
    };
    rules.calls.clear();
    RunFrameSteps(t.world, rules);
    const auto calls = SubStepCalls(rules.calls, 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Act 2"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Act 3"), 1);  // met in the same walk
    EXPECT_EQ(t.world.FindChara(2), nullptr);
    EXPECT_EQ(t.world.m_lstChara.Count(), 2u);
    // The group lists must not keep a removed character.
    for (const auto& group : t.world.m_alstCharaGroup)
        group.ForEach([](const cChara& c) { EXPECT_NE(c.m_nId, 2); });
}

TEST_F(StageFrameTest, AClearInTheSecondSubStepEndsTheFrameAtOnce) {
    cTestStage t = Stage(3);
    ASSERT_TRUE(t.SetUp(false, rules));
    rules.onAct = [](cStageWorld& w, cChara& c) {
        // The clear is set during the hero's Act in sub-step 2. The checks then show nothing more
        // runs: the hero's moves, the other characters and sub-step 3 are all skipped, and the
        // count stops at 2.
        if (c.m_nId == 0 && w.m_nSubStep == 2) w.m_nResult = RESULT_CLEAR;
    };
    rules.calls.clear();
    EXPECT_EQ(RunFrameSteps(t.world, rules).end, eFrameEnd::Cleared);
    const auto second = SubStepCalls(rules.calls, 2);
    EXPECT_EQ(second.back(), "Act 0");
    EXPECT_TRUE(SubStepCalls(rules.calls, 3).empty());
    EXPECT_EQ(t.world.m_nSubStepCount, 2);
}

TEST_F(StageFrameTest, HeroDeathsNameTheirCause) {
    struct {
        const char* call;
        int result;
        const char* trace;
    } cases[] = {{"TouchX", 2, "Dead 1"}, {"MoveY", 7, "Dead 2"}, {"ScreenY", 2, "Dead 3"},
                 {"TouchY", 2, "Dead 4"}, {"TouchBlockChara", 2, "Dead 6"}};
    for (const auto& c : cases) {
        // A fresh stage per case, since the hero stays dead afterwards.
        cTestStage t = Stage(1);
        ASSERT_TRUE(t.SetUp(false, rules));
        rules.heroResult = [&c](const std::string& call, cChara&) { return call == c.call ? c.result : 0; };
        sounds.sounds.clear();
        const sFrameOutcome outcome = RunFrameSteps(t.world, rules);
        EXPECT_EQ(outcome.end, eFrameEnd::HeroDied) << c.call;
        EXPECT_EQ(outcome.szDeathTrace, c.trace) << c.call;
        EXPECT_TRUE(t.world.m_pHero->m_bDead);
        // Exactly one death sound per case; the list is cleared before each run.
        EXPECT_EQ(sounds.sounds, std::vector<int>{SE_HERO_DEATH});
    }
}

TEST_F(StageFrameTest, AHeroBlockedOnOppositeSidesIsCrushedUnlessItJustChangedFlying) {
    // A fly grace of 2 lets the hero survive the squeeze; 0 kills it with the "Dead SP" trace.
    for (int grace : {0, 2}) {
        cTestStage t = Stage(1);
        ASSERT_TRUE(t.SetUp(false, rules));
        t.world.m_pHero->m_nFlyGrace = grace;
        rules.heroResult = [](const std::string& call, cChara& hero) {
            if (call == "TouchY") hero.m_abBlocked[SIDE_UP] = hero.m_abBlocked[SIDE_DOWN] = true;
            return 0;
        };
        const sFrameOutcome outcome = RunFrameSteps(t.world, rules);
        EXPECT_EQ(outcome.end, grace ? eFrameEnd::Draw : eFrameEnd::HeroDied);
        EXPECT_EQ(outcome.szDeathTrace, grace ? "" : "Dead SP");
    }
}

TEST_F(StageFrameTest, ADeadHeroStopsMovementButNotScrollOrShots) {
    cStageData data = MakeStage(40, 15, 2, 12, 2);
    data.m_bAutoScrollX = 1;
    data.m_nAutoSpeedX = 10;
    AddChara(data, 10, 12);
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp(false, rules));
    const cShot& shot = AddShot(t.world, 500, 500, 1.5);
    // The hero is dead before the frame starts, so no character acts and no hit passes run.
    t.world.m_pHero->m_bDead = true;
    rules.calls.clear();
    EXPECT_EQ(RunFrameSteps(t.world, rules).end, eFrameEnd::Draw);
    EXPECT_EQ(std::count_if(rules.calls.begin(), rules.calls.end(),
                            [](const std::string& call) { return call.starts_with("Act "); }),
              0);
    EXPECT_EQ(std::count(rules.calls.begin(), rules.calls.end(), "HitPasses"), 0);
    // Auto-scroll speed 10 moves the view 0.5 dots in each of the 2 sub-steps, taking it from 320
    // to 321. The shot moves 1.5 in each sub-step: 500 + 3 = 503.
    EXPECT_NEAR(t.world.m_Scroll[0].m_dPos, 321, 1e-9);
    EXPECT_EQ(shot.m_dX, 503);
}

TEST_F(StageFrameTest, SyncedCharactersMoveWithTheScrollUntilItRestsAtItsLimit) {
    cStageData data = MakeStage(24, 15, 2, 12, 2);
    for (int x = 0; x < 24; ++x) AddBlock(data, x, 13);
    data.m_bAutoScrollX = 1;
    data.m_nAutoSpeedX = 10;
    AddChara(data, 10, 12).m_bScrollSync = 1;
    AddChara(data, 11, 12);
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp(false, rules));
    const double synced = t.world.FindChara(1)->m_dX, still = t.world.FindChara(2)->m_dX;
    RunFrameSteps(t.world, rules);
    // After one frame the synced character has moved by the same 1 dot as the view.
    EXPECT_NEAR(t.world.FindChara(1)->m_dX - synced, 1, 1e-9);
    // 200 frames give 400 sub-steps, more than the 256 the view needs to reach its limit.
    for (int frame = 2; frame <= 200; ++frame) RunFrameSteps(t.world, rules);
    // The view rests at 1088 - 640 after 256 half-dot sub-steps; in the
    // sub-step that reached the limit the character no longer moved.
    EXPECT_EQ(t.world.m_Scroll[0].m_dPos, 448);
    EXPECT_EQ(t.world.FindChara(1)->m_dX - synced, 127.5);
    // The unsynced character never moves.
    EXPECT_EQ(t.world.FindChara(2)->m_dX, still);
}

TEST_F(StageFrameTest, TimeLimitCountsSecondsAndKillsTheHeroAtZero) {
    cStageData data = MakeStage(20, 15, 2, 12);
    for (int x = 0; x < 20; ++x) AddBlock(data, x, 13);
    data.m_bTimeLimit = 1;
    data.m_nTimeLimit = 2;
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp(false, rules));
    for (int frame = 1; frame <= 120; ++frame) {
        const sFrameOutcome outcome = RunFrameSteps(t.world, rules);
        // The time limit of 2 counts down once every 60 frames and reaches 0 on frame 120, the
        // frame on which the hero dies.
        const int expected = frame < 60 ? 2 : frame < 120 ? 1 : 0;
        ASSERT_EQ(t.world.m_nTime, expected) << frame;
        ASSERT_EQ(outcome.end, frame < 120 ? eFrameEnd::Draw : eFrameEnd::HeroDied) << frame;
    }
    EXPECT_TRUE(t.world.m_pHero->m_bDead);
}

TEST_F(StageFrameTest, ClearTimeStopsAt99Minutes59) {
    cTestStage t = Stage(1);
    ASSERT_TRUE(t.SetUp(false, rules));
    // 359998 frames plus one frame is 359999 frames. At 60 frames per second that is 5999.98 s,
    // shown as 599998 hundredths. The next frame hits the cap of 599999, and after that both
    // counters stay put: 360000 frames and 599999.
    t.world.m_nPlayFrames = 359998;
    RunFrameSteps(t.world, rules);
    EXPECT_EQ(t.world.m_nPlayTime, 599998);
    RunFrameSteps(t.world, rules);
    EXPECT_EQ(t.world.m_nPlayTime, 599999);
    RunFrameSteps(t.world, rules);
    EXPECT_EQ(t.world.m_nPlayTime, 599999);
    EXPECT_EQ(t.world.m_nPlayFrames, 360000);
}

TEST_F(StageFrameTest, KeepAreasRemoveOnlyInTheFirstSubStep) {
    cStageData data = MakeStage(60, 15, 2, 12, 2);
    data.m_KeepArea[KEEP_CHARAS].m_abSide[SIDE_RIGHT] = 1;
    AddChara(data, 50, 12);  // far right of the view
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp(false, rules));
    // At each Activate, m_bOnScreen is set from x alone, compared against the end of the
    // horizontal view.
    rules.onActivate = [](cStageWorld& w) {
        w.m_lstChara.ForEach([&w](cChara& c) { c.m_bOnScreen = c.m_dX < w.m_Scroll[0].End(); });
    };
    // In sub-step 2 the character walks off; it stays until the next frame's first sub-step.
    cChara* chara = t.world.FindChara(1);
    chara->m_dX = 700;
    chara->UpdateBoxes();
    rules.onAct = [](cStageWorld& w, cChara& c) {
        if (c.m_nId == 1 && w.m_nSubStep == 2) {
            c.m_dX = 2000;
            c.UpdateBoxes();
        }
    };
    // The character left the view in sub-step 2 of the first frame, so it survives until the next
    // frame's first sub-step.
    RunFrameSteps(t.world, rules);
    ASSERT_NE(t.world.FindChara(1), nullptr);
    RunFrameSteps(t.world, rules);
    EXPECT_EQ(t.world.FindChara(1), nullptr);
}

TEST_F(StageFrameTest, DefeatedCharactersAreRemovedOrKeptByTheProjectSetting) {
    for (int keep : {0, 1}) {
        cSystemData system;
        system.m_bKeepDefeated = keep;
        // The setting is global system data, so each case sets it before building the stage.
        SetSystemData(system);
        cTestStage t = Stage(1);
        ASSERT_TRUE(t.SetUp(false, rules));
        rules.onAct = [](cStageWorld&, cChara& c) {
            if (c.m_nId == 2) c.m_nHP = 0;
        };
        sounds.sounds.clear();
        EXPECT_EQ(RunFrameSteps(t.world, rules).end, eFrameEnd::Draw);
        const cChara* defeated = t.world.FindChara(2);
        if (keep) {
            ASSERT_NE(defeated, nullptr);
            EXPECT_TRUE(defeated->m_bDead);
            // Kept characters are marked dead and play the enemy death sound.
            EXPECT_EQ(sounds.sounds, std::vector<int>{SE_ENEMY_DEATH});
        } else {
            EXPECT_EQ(defeated, nullptr);
        }
        rules.onAct = nullptr;
    }
    // Restores the default system data so later tests see the default setting.
    SetSystemData(cSystemData());
}

}  // namespace
