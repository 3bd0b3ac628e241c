// The commands that change statuses, targets and the stage's result, run
// once each the way an item's list runs them (no flow, no duration).
#include <gtest/gtest.h>

#include "../stage/ScriptedRules.h"
#include "FlowFixture.h"
#include "data/Progress.h"
#include "data/WorldData.h"
#include "data/WorldMap.h"
#include "flow/NearestChara.h"
#include "stage/StageWorld.h"

namespace {

// Starts from Cmd(kind) and overwrites only the listed indices, so the others keep Cmd's values.
cEdCommand WithParams(eCharaCommand kind, std::initializer_list<std::pair<int, int32_t>> params) {
    cEdCommand command = Cmd(kind);
    for (const auto& [i, v] : params) command.m_anParam[i] = v;
    return command;
}

// Looks up the executor by list and kind. The EXPECT flags a missing one, and the 0 return keeps
// the test going.
int RunOn(cFlowWorld& w, cChara& owner, const cEdCommand& command) {
    const tCommandExecutor* exec = GameCommands().Executor(CommandKindOf(command.m_nList, command.m_nKind));
    EXPECT_NE(exec, nullptr);
    sCommandCall call{w.test.world, w.rules, owner, command};
    return exec ? (*exec)(call) : 0;
}

// "ステータスの操作" on the owner's status `which` (1 HP, 3 max HP ...).
cEdCommand OwnStatus(int which, int op, int32_t value) {
    return WithParams(kCmdStatus, {{0, 0}, {3, 0}, {4, which}, {5, op}, {6, 0}, {7, value}});
}

// Taking 30% off HP of 150: of the maximum 200 takes 60, leaving 90. Of the current HP it takes
// 45, leaving 105. Invincibility alone still takes it, but with parameter 17 set it leaves 150.
TEST(StatusCommand, ComputesInSixtyFourBitsAndClampsToTheLeftRange) {
    cFlowWorld w({});
    cChara& c = *w.owner;
    cStageWorld& world = w.test.world;
    c.m_nMaxHP = 200;

    struct sCase {
        const char* name;
        int hp, percentMode;
        bool invincible, skipInvincible;
        int hpAfter;
    };
    for (const sCase& s : {sCase{"of maximum", 150, 1, false, false, 90}, sCase{"of current", 150, 2, false, false, 105},
                           sCase{"invincible", 150, 1, true, false, 90}, sCase{"skips invincible", 150, 1, true, true, 150}}) {
        c.m_nHP = s.hp;
        c.m_nInvincible = s.invincible ? 1 : 0;
        cEdCommand minus = OwnStatus(1, 2, 30);
        minus.m_anParam[15] = s.percentMode;
        minus.m_anParam[17] = s.skipInvincible;
        RunOn(w, c, minus);
        EXPECT_EQ(c.m_nHP, s.hpAfter) << s.name;
    }
    c.m_nInvincible = 0;

    world.m_Progress.m_nScore = 600000;
    // 600000 combined with 5000 under op 3 goes far past 32 bits, yet it ends at the cap of
    // 999999.
    RunOn(w, c, WithParams(kCmdStatus, {{3, 2}, {4, 3}, {5, 3}, {7, 5000}}));
    EXPECT_EQ(world.m_Progress.m_nScore, 999999);

    world.m_Progress.m_anVar[1] = 400000;  // C1
    // 400000 with -5 under the same op clamps at the lower bound of -999999.
    RunOn(w, c, WithParams(kCmdStatus, {{0, 1}, {1, 0}, {2, 1}, {5, 3}, {7, -5}}));
    EXPECT_EQ(world.m_Progress.m_anVar[1], -999999);
    for (int op : {4, 5}) {
        // Ops 4 and 5 with a value of 0 leave C1 where it was.
        RunOn(w, c, WithParams(kCmdStatus, {{0, 1}, {2, 1}, {5, op}, {7, 0}}));
        EXPECT_EQ(world.m_Progress.m_anVar[1], -999999) << op;
    }

    // Seeding makes the random pick between parameters 8 and 9 repeatable.
    world.m_Random.Seed(7);
    RunOn(w, c, WithParams(kCmdStatus, {{0, 1}, {2, 1}, {5, 0}, {6, 1}, {8, 10}, {9, 5}}));
    EXPECT_EQ(world.m_Progress.m_anVar[1], 6);

    world.m_Progress.m_anVar[1] = 25;
    RunOn(w, c, WithParams(kCmdStatus, {{0, 1}, {2, 1}, {5, 1}, {7, 50}, {14, 1}}));
    EXPECT_EQ(world.m_Progress.m_anVar[1], 38);  // 25 + 12.5 rounded away from zero

    c.m_nHP = 80;
    // Setting the maximum HP to 50 also pulls the current 80 down to 50.
    RunOn(w, c, OwnStatus(3, 0, 50));
    EXPECT_EQ(c.m_nMaxHP, 50);
    EXPECT_EQ(c.m_nHP, 50);

    // Without a target nothing happens (and nothing is drawn).
    const uint32_t rng = world.m_Random.State();
    // No target is set, so nothing runs; the unchanged state proves the random parameters drew
    // nothing.
    RunOn(w, c, WithParams(kCmdStatus, {{3, 1}, {4, 1}, {6, 1}, {8, 1}, {9, 9}}));
    EXPECT_EQ(world.m_Random.State(), rng);
}

TEST(StatusCommand, FlagsVanishResizeAndTheHerosFlying) {
    cFlowWorld w({});
    cStageWorld& world = w.test.world;
    cChara& hero = *world.m_pHero;
    cChara& enemy = *w.owner;
    // Vanishing zeroes the hero's HP but only marks another character for removal.
    const cEdCommand vanish = WithParams(kCmdStatus2, {{0, 0}, {1, 0}, {2, 1}});
    RunOn(w, hero, vanish);
    EXPECT_EQ(hero.m_nHP, 0);
    RunOn(w, enemy, vanish);
    EXPECT_TRUE(enemy.m_bMarkedForRemoval);

    const int width = enemy.m_nWidth;
    RunOn(w, enemy, WithParams(kCmdStatus2, {{1, 5}, {2, 0}}));
    EXPECT_EQ(enemy.m_nGiant, 1);  // size 0 would leave no body
    RunOn(w, enemy, WithParams(kCmdStatus2, {{1, 5}, {2, 2}}));
    EXPECT_EQ(enemy.m_nGiant, 2);
    EXPECT_EQ(enemy.m_nWidth, 2 * width);

    hero.m_bFlying = false;
    // Only the hero takes the flying setting: flying on, m_nFlyHit 1, m_nFlyGrace 2.
    RunOn(w, hero, WithParams(kCmdStatus2, {{1, 3}, {2, 2}}));
    EXPECT_TRUE(hero.m_bFlying);
    EXPECT_EQ(hero.m_nFlyHit, 1);
    EXPECT_EQ(hero.m_nFlyGrace, 2);
    enemy.m_bFlying = false;
    RunOn(w, enemy, WithParams(kCmdStatus2, {{1, 3}, {2, 1}}));
    EXPECT_FALSE(enemy.m_bFlying);  // only the hero changes its flying

    RunOn(w, hero, WithParams(kCmdStatus2, {{0, 2}, {1, 0}, {2, 1}}));
    EXPECT_TRUE(world.m_Scroll[0].m_bAuto);
}

TEST(TargetCommand, NearestByStepsWithItsFilters) {
    cStageData data = MakeStage(40, 20, 30, 2);
    for (int i = 0; i < 4; ++i) AddChara(data, 5 + i, 5, 1);
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp());
    cStageWorld& world = t.world;
    cChara* owner = world.m_lstChara.Slot(0);
    cChara* a = world.m_lstChara.Slot(1);
    cChara* b = world.m_lstChara.Slot(2);
    cChara* c = world.m_lstChara.Slot(3);
    auto centre = [](cChara& chara, double x, double y) { MoveChara(chara, x - chara.m_nWidth / 2, y - chara.m_nHeight / 2); };
    // Steps are |dx| + |dy| between centres: a is 30 + 10 = 40, b is 40 + 0 = 40, and c is 0 + 45
    // = 45.
    centre(*owner, 100, 100);
    centre(*a, 130, 110);  // 40 steps
    centre(*b, 60, 100);   // 40 steps, later in the list
    centre(*c, 100, 145);  // 45
    world.m_lstChara.ForEach([](cChara& chara) { chara.m_bActive = true; });
    cLeadInRules rules;
    auto target = [&](std::initializer_list<std::pair<int, int32_t>> params) {
        cEdCommand command = WithParams(kCmdSetTarget, params);
        sCommandCall call{world, rules, *owner, command};
        (*GameCommands().Executor(kCmdSetTarget))(call);
        return owner->m_nTarget;
    };
    const std::initializer_list<std::pair<int, int32_t>> nearest = {{0, 2}, {1, 1}, {3, 1}, {4, 1}};
    // a and b tie at 40, and a wins as the earlier in the list; the target records the owner in
    // m_anTargetedBy.
    EXPECT_EQ(target(nearest), a->m_nId);
    EXPECT_EQ(a->m_anTargetedBy, std::vector<int>{owner->m_nId});
    a->m_nInvincible = 1;
    // Parameter 5 skips invincible characters, so b is chosen and a's back-reference is dropped.
    EXPECT_EQ(target({{0, 2}, {1, 1}, {3, 1}, {4, 1}, {5, 1}}), b->m_nId);
    EXPECT_TRUE(a->m_anTargetedBy.empty());  // it left its old target's list
    EXPECT_EQ(target({{0, 0}}), kHeroId);
    // Removing the owner also clears it from its target's (the hero's) list.
    world.RemoveChara(*owner);
    EXPECT_TRUE(world.m_pHero->m_anTargetedBy.empty());
}

TEST(StageClearCommand, NamesTheNextAreaAndEndsAnItemList) {
    cRecordedSounds sounds;
    cFlowWorld w({});
    cStageWorld& world = w.test.world;
    world.m_Progress.m_nAreaNo = 4;
    struct sCase {
        int target, number, next;
    };
    // From area 4, target 0 names 5 (the next area), target 1 names the given 9, and target 2
    // names 0. Each returns 1 and clears the stage.
    for (const sCase& c : {sCase{0, 0, 5}, sCase{1, 9, 9}, sCase{2, 0, 0}}) {
        world.m_nResult = RESULT_RUNNING;
        EXPECT_EQ(RunOn(w, *w.owner, WithParams(kCmdStageClear, {{0, c.target}, {1, c.number}})), 1);
        EXPECT_EQ(world.m_nNextArea, c.next);
        EXPECT_EQ(world.m_nResult, RESULT_CLEAR);
    }
    RunOn(w, *w.owner, WithParams(kCmdStageClear, {{2, 1}, {3, 25}, {4, -3}, {5, 1}, {6, 7}, {7, 8}, {8, 2}}));
    // The given 25 and -3 end as the last column and row 0, kept inside the world map.
    EXPECT_EQ(world.m_Progress.m_nMapX, WorldMap().m_nWidth - 1);
    EXPECT_EQ(world.m_Progress.m_nMapY, 0);
    EXPECT_EQ(world.m_Progress.m_bContinuePoint, 1);
    EXPECT_EQ(world.m_Progress.m_nContinueX, 7);

    cVector<cEdCommand> list;
    list.push_back(Cmd(kCmdMessage));
    list.push_back(WithParams(kCmdStageClear, {}));
    list.push_back(WithParams(kCmdSound, {{0, 7}}));
    // The clear in the middle returns 1 and stops the list, so the sound after it never plays.
    EXPECT_EQ(RunItemCommands(world, w.rules, *world.m_pHero, list), 1);
    EXPECT_TRUE(sounds.sounds.empty());
}

TEST(GetItemCommand, StoresTheResultAndStopsASelfTakingItem) {
    cFlowWorld w({});
    cStageWorld& world = w.test.world;
    // With no command table the game's built-in status command runs inside the item.
    world.m_pCommandTable = nullptr;  // the game's own status command
    cItemRecord self = cItemRecord::NoneEntry();
    self.m_aCommand.push_back(WithParams(kCmdStatus, {{0, 1}, {2, 2}, {5, 1}, {7, 1}}));  // C2 + 1
    self.m_aCommand.push_back(WithParams(kCmdGetItem, {{0, 1}, {1, 1}}));  // takes itself
    world.m_Stage.m_Palette.m_aItem.resize(2);
    world.m_Stage.m_Palette.m_aItem[1] = self;
    world.m_nResult = RESULT_CLEAR;
    RunOn(w, *w.owner, WithParams(kCmdGetItem, {{0, 1}, {1, 1}}));
    // C2 reaching 16 shows the self-taking item ran 16 times before the nesting stopped. The depth
    // is back at 0 afterwards.
    EXPECT_EQ(world.m_Progress.m_anVar[2], 16);
    EXPECT_EQ(world.m_nResult, RESULT_RUNNING);  // stored even when 0
    EXPECT_EQ(world.m_nItemListDepth, 0);
}

TEST(SoundCommand, PlaysItsSlotOnlyWhenVisibleIfAsked) {
    cRecordedSounds sounds;
    cFlowWorld w({});
    cEdCommand play = WithParams(kCmdSound, {{0, 7}});
    RunOn(w, *w.owner, play);
    play.m_bSoundIfVisible = 1;
    w.owner->m_bOnScreen = false;
    RunOn(w, *w.owner, play);
    // Only the first play is recorded: the second asks for visibility while the owner is off
    // screen.
    EXPECT_EQ(sounds.sounds, std::vector<int>{23});
    RunOn(w, *w.owner, WithParams(kCmdBgm, {{0, 3}, {1, 1}}));
    EXPECT_EQ(sounds.music.back(), 3);
}

}  // namespace
