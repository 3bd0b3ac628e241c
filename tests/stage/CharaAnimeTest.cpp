// What a character shows: its base animation by how it moves, and the
// animations flows run over it, stepped once per drawn frame.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "data/AnimeTables.h"
#include "data/Database.h"
#include "stage/CharaAnime.h"
#include "stage/StageObjects.h"

namespace {

cDbAnimeFrame Frame(int cell, int tenths, bool hold = false) {
    cDbAnimeFrame frame;
    frame.m_nCell = cell;
    frame.m_nTime = tenths;
    frame.m_bHold = hold;
    return frame;
}

// Anime 1: cell 3 for half a second, cell 4 for 0.2 s. Anime 2..5 show
// cells 20..23 for a second each; anime 6 holds its second frame (0.2 s).
// The base set shows cell n for base animation n, and offsets 100 while
// invincible, 2 for block characters, 8 while flying.
class CharaAnime : public ::testing::Test {
protected:
    void SetUp() override {
        cDatabase database;
        database.m_aAnime.resize(7);
        database.m_aAnime[1].m_aFrame = {Frame(3, 5), Frame(4, 2)};
        for (int n = 2; n <= 5; ++n) database.m_aAnime[n].m_aFrame = {Frame(18 + n, 10)};
        database.m_aAnime[6].m_aFrame = {Frame(5, 1), Frame(6, 2, true), Frame(7, 1)};
        database.m_aAnimeSet.resize(1);
        cDbAnimeSet& set = database.m_aAnimeSet[0];
        set.m_aAnime.resize(4);
        for (int a = 0; a < 4; ++a) set.m_aAnime[a].m_aFrame = {Frame(a, 1)};
        set.m_nInvincibleCell = 100;
        set.m_nBlockCell = 2;
        set.m_nFlyCell = 8;
        SetDatabase(database);
        SetAnimeTables(BuildAnimeTables(Database()));
        SetAnimeSet(chara, 0, true);
    }
    void TearDown() override {
        SetDatabase(cDatabase());
        SetAnimeTables(cAnimeTables());
    }
    cChara chara;
};

TEST_F(CharaAnime, PlayedAnimationRunsItsFramesThenTheBaseShows) {
    PlayAnime(chara, 1, 7);
    for (int call = 1; call <= 42; ++call) {
        const int cell = AnimeCell(chara, false);
        EXPECT_EQ(cell, call <= 29 ? 3 : call <= 41 ? 4 : 0) << call;
    }
    EXPECT_TRUE(chara.m_lstRunAnime.empty());

    AddLeadIn(chara, 1, 10, 100, 0, false, 1);
    for (int call = 1; call <= 20; ++call) {
        const int cell = AnimeCell(chara, false);
        EXPECT_EQ(cell, call < 20 ? 3 : 4) << call;
    }
    RemoveAllAnime(chara);

    // A still frame steps nothing.
    PlayAnime(chara, 1, 7);
    for (int call = 0; call < 50; ++call) EXPECT_EQ(AnimeCell(chara, true), 3);
}

TEST_F(CharaAnime, TheTailOfALeadInHoldsThroughItsCommand) {
    AddLeadIn(chara, 6, 0, 30, 12, true, 1);
    ASSERT_EQ(chara.m_lstRunAnime.size(), 1u);
    const cAnimation& copy = chara.m_lstRunAnime[0].player.Animations()[0];
    EXPECT_EQ(copy[1].nTime, 12 + 11);
    EXPECT_EQ(AnimeTables().m_aAnime[6][1].nTime, 12);  // the table keeps its own
    AddLeadIn(chara, 6, 0, 30, INT_MAX, true, 1);
    EXPECT_EQ(chara.m_lstRunAnime[1].player.Animations()[0][1].nTime, INT_MAX);  // no wrap
}

TEST_F(CharaAnime, TheChoiceAmongRunningAnimations) {
    struct sCase {
        std::vector<int> remains;  // lead-ins of anime 2, 3, 4 ...
        int shown;
    };
    for (const sCase& c : {sCase{{5, 2}, 21}, sCase{{-1, -3, -2}, 22}, sCase{{-3, -1}, 21}, sCase{{0, 4}, 20}}) {
        RemoveAllAnime(chara);
        for (size_t i = 0; i < c.remains.size(); ++i) AddLeadIn(chara, int(2 + i), 0, c.remains[i], 0, false, 1);
        EXPECT_EQ(AnimeCell(chara, true), c.shown) << c.remains.size() << " " << c.remains[0];
    }
    // "アニメの実行" shows only while no lead-in runs; the newest first.
    RemoveAllAnime(chara);
    PlayAnime(chara, 2, 1);
    PlayAnime(chara, 3, 1);
    EXPECT_EQ(AnimeCell(chara, true), 21);
    AddLeadIn(chara, 4, 0, 50, 0, false, 2);
    EXPECT_EQ(AnimeCell(chara, true), 22);
    PauseAnimeByTag(chara, 2);
    EXPECT_EQ(AnimeCell(chara, true), 21);
    ResumeAnimeByTag(chara, 2);
    EXPECT_EQ(AnimeCell(chara, true), 22);

    // A lead-in with nothing of its command left is removed, not paused.
    RemoveAllAnime(chara);
    AddLeadIn(chara, 2, 0, -5, 5, false, 3);
    AddLeadIn(chara, 3, 0, -5, 6, false, 3);
    PauseAnimeByTag(chara, 3);
    ASSERT_EQ(chara.m_lstRunAnime.size(), 1u);
    EXPECT_TRUE(chara.m_lstRunAnime[0].m_bPaused);
}

TEST_F(CharaAnime, BaseAnimationAndTheDrawnCell) {
    ChangeBaseAnime(chara, MovingAnime(chara));
    EXPECT_EQ(AnimeCell(chara, false), 1);
    chara.m_bFlying = true;
    ChangeBaseAnime(chara, MovingAnime(chara));
    EXPECT_EQ(AnimeCell(chara, false), 3);
    ChangeBaseAnime(chara, StandingAnime(chara));
    EXPECT_EQ(AnimeCell(chara, false), 2);

    chara.m_Record.m_nGraphicCell = 10;
    EXPECT_EQ(DrawnCell(chara, 2), 20);  // 10 + 2 + the flying offset 8
    chara.m_bBlockChara = true;
    chara.m_nInvincible = 1;
    EXPECT_EQ(DrawnCell(chara, 2), 122);

    // A held frame is not interrupted without force.
    cAnimePlayer& base = chara.m_BaseAnime;
    base.Animations()[1][0].bNoInterrupt = 1;
    base.Set(1, true);
    EXPECT_FALSE(base.Set(0, false));
}

// Through the stage's rules: a flow's movement shows walking; standing
// with inertia left keeps it, none left shows standing.
TEST_F(CharaAnime, MovingAndStandingThroughTheRules) {
    cStageData data = MakeStage(20, 15, 2, 5);
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp());
    cChara& hero = *t.world.m_pHero;
    cStageRules& rules = DefaultStageRules();
    EXPECT_EQ(hero.m_BaseAnime.AnimationNo(), ANIME_STAND);
    rules.ShowMoving(t.world, hero);
    EXPECT_EQ(hero.m_BaseAnime.AnimationNo(), ANIME_WALK);
    hero.m_dInertiaX = 0.5;
    rules.RunFlows(t.world, hero, false);
    EXPECT_EQ(hero.m_BaseAnime.AnimationNo(), ANIME_WALK);
    hero.m_dInertiaX = 0;
    rules.RunFlows(t.world, hero, false);
    EXPECT_EQ(hero.m_BaseAnime.AnimationNo(), ANIME_STAND);
}

}  // namespace
