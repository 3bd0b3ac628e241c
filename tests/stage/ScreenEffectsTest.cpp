// Screen and character effects on a stage: how their states advance frame
// by frame in the update half, and what the screen kinds draw over the
// composed frame, in every back end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../gfx/GfxFixture.h"
#include "StageFixture.h"
#include "data/Database.h"
#include "gfx/Palette.h"
#include "gfx/SystemSurfaces.h"
#include "stage/BackgroundLayers.h"
#include "stage/CharaEffects.h"
#include "stage/Damage.h"
#include "stage/ScreenEffects.h"
#include "stage/StageDraw.h"

namespace {

using Rows = std::vector<std::string>;


enum eScreenEntry { kMove = 1, kSplit7, kCircle, kBlink, kShake, kWave };
enum eCharaEntry { kCharaBlink = 1, kCharaGrowth, kCharaDeath };

class EffectsOnStage : public ::testing::Test {
protected:
    void SetUp() override {
        cDatabase db;
        db.m_aScrEffect.resize(7);
        db.m_aScrEffect[kMove] = MakeEffectDef<cDbScrEffect>(SCREEN_MOVE, 10, 0, 0, 640, 0);
        db.m_aScrEffect[kSplit7] = MakeEffectDef<cDbScrEffect>(SCREEN_SPLIT_ROWS, 10, 0, 640, 7);
        db.m_aScrEffect[kCircle] = MakeEffectDef<cDbScrEffect>(SCREEN_CIRCLE, 10, 0, 0, 8);
        db.m_aScrEffect[kBlink] = MakeEffectDef<cDbScrEffect>(SCREEN_BLINK, 10, 3);
        db.m_aScrEffect[kShake] = MakeEffectDef<cDbScrEffect>(SCREEN_SHAKE_X, 1, 6, 1);
        db.m_aScrEffect[kWave] = MakeEffectDef<cDbScrEffect>(SCREEN_WAVE_ROWS, 10, 8, 8, 60, 0);  // roughness 0
        db.m_aCharaEffect.resize(4);
        db.m_aCharaEffect[kCharaBlink] = MakeEffectDef<cDbCharaEffect>(CHARA_BLINK, 10, 10);
        db.m_aCharaEffect[kCharaGrowth] = MakeEffectDef<cDbCharaEffect>(CHARA_ENLARGE, 10, 32, 64);
        db.m_aCharaEffect[kCharaDeath] = MakeEffectDef<cDbCharaEffect>(CHARA_BURST, 1, 0, 32);
        SetDatabase(db);
    }
    void TearDown() override { SetDatabase(cDatabase()); }

    cTestStage t{MakeStage(20, 15, 2, 12)};
};

TEST_F(EffectsOnStage, AMoveShowsEachFrameWhereItsTimeLeadsAndThenStops) {
    ASSERT_TRUE(t.SetUp());
    StartScreenEffect(t.world.m_ScrEffect, kMove, EFFECT_FORWARD, false);
    std::vector<int> x;
    for (int frame = 1; frame <= 62; ++frame) {
        StepScreenEffect(t.world, false);
        x.push_back(t.world.m_ScrEffectShown.Running() ? t.world.m_ScrEffectShown.nA : -1);
    }
    EXPECT_EQ(x[0], 0);
    EXPECT_EQ(x[30], 320);
    EXPECT_EQ(x[59], 629);
    EXPECT_EQ(x[60], -1);  // finished after 60 frames
    EXPECT_FALSE(t.world.m_ScrEffect.Running());

    // A still frame shows the effect without moving it on.
    StartScreenEffect(t.world.m_ScrEffect, kMove, EFFECT_FORWARD, false);
    StepScreenEffect(t.world, false);
    StepScreenEffect(t.world, true);
    StepScreenEffect(t.world, true);
    EXPECT_EQ(t.world.m_ScrEffectShown.nA, 10);
    EXPECT_EQ(t.world.m_ScrEffect.nFrames, 1);

    // A new set-up (a retry) starts without the effect.
    ASSERT_TRUE(t.SetUp(true));
    EXPECT_FALSE(t.world.m_ScrEffect.Running());
    EXPECT_FALSE(t.world.m_ScrEffectShown.Running());
}

TEST_F(EffectsOnStage, ABlinkingCharacterIsHiddenForItsFirstIntervalAndOne) {
    ASSERT_TRUE(t.SetUp());
    cChara& hero = *t.world.m_pHero;
    StartCharaEffect(hero.m_Effect, kCharaBlink, EFFECT_FORWARD, true);
    std::string shown;
    for (int frame = 1; frame <= 31; ++frame) {
        StepCharaEffect(hero, false);
        shown += hero.m_EffectShown.nB ? 'S' : '-';
    }
    EXPECT_EQ(shown, std::string(11, '-') + std::string(10, 'S') + std::string(10, '-'));
}

TEST_F(EffectsOnStage, ADeathEffectKeepsTheCharacterUntilItHasPlayed) {
    AddChara(t.stage, 5, 12).m_nDeathEffect = kCharaDeath;
    AddChara(t.stage, 7, 12);  // no death effect: played out at once
    ASSERT_TRUE(t.SetUp());
    cStageBackgrounds backgrounds;
    std::vector<cChara*> charas;
    t.world.m_lstChara.ForEach([&](cChara& chara) { charas.push_back(&chara); });
    ASSERT_EQ(charas.size(), 2u);
    Die(t.world, DefaultStageRules(), *charas[0]);
    Die(t.world, DefaultStageRules(), *charas[1]);
    EXPECT_TRUE(charas[1]->m_bDeathPlayed);
    EXPECT_FALSE(charas[0]->m_bDeathPlayed);
    int frames = 0;
    do {
        UpdateStageDrawing(t.world, backgrounds);
        ++frames;
    } while (t.world.m_lstChara.Count() > 0 && frames < 100);
    // 0 to 32 in steps of 32 / 6: the seventh step passes the end; that
    // frame still shows the character, the next one takes it away.
    EXPECT_EQ(frames, 8);
}

class ScreenEffectGolden : public ::testing::TestWithParam<sGfxConfig> {
protected:
    void SetUp() override {
        cDatabase db;
        db.m_aScrEffect.resize(7);
        db.m_aScrEffect[kSplit7] = MakeEffectDef<cDbScrEffect>(SCREEN_SPLIT_ROWS, 10, 0, 640, 7);
        db.m_aScrEffect[kCircle] = MakeEffectDef<cDbScrEffect>(SCREEN_CIRCLE, 10, 0, 0, 8);
        db.m_aScrEffect[kBlink] = MakeEffectDef<cDbScrEffect>(SCREEN_BLINK, 10, 3);
        db.m_aScrEffect[kWave] = MakeEffectDef<cDbScrEffect>(SCREEN_WAVE_ROWS, 10, 8, 8, 60, 0);
        db.m_aScrEffect[kShake] = MakeEffectDef<cDbScrEffect>(SCREEN_SHAKE_X, 1, 6, 1);
        SetDatabase(db);
    }
    void TearDown() override { SetDatabase(cDatabase()); }

    // The composed frame: columns in stripes of red, green, blue, white.
    static void ComposeStripes() {
        static const char kLetters[] = "RGBW";
        for (int x = 0; x < 640; ++x) DDFillPal(DDBackBufferSurface(), x, 0, 1, 480, PalNumOf(kLetters[(x / 4) % 4]));
    }
    static std::string Stripes(int from, int count) {
        static const char kLetters[] = "RGBW";
        std::string row;
        for (int x = from; x < from + count; ++x) row += x < 0 || x >= 640 ? 'K' : kLetters[(x / 4) % 4];
        return row;
    }
};

TEST_P(ScreenEffectGolden, SplitCircleBlinkShakeAndWave) {
    cGfxScope gfx(GetParam(), SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount);
    ASSERT_TRUE(gfx.Ok());
    ASSERT_TRUE(LoadEffectWorkSurfaces());
    cStageData data = MakeStage(20, 15, 9, 7);
    cBackgroundLayer fill;
    fill.m_bFillColour = 1;
    fill.m_nFillColour = int32_t(PalNumOf('Y'));
    data.m_Backgrounds.push_back(fill);
    cTestStage t(data);
    ASSERT_TRUE(t.SetUp());
    cStageBackgrounds backgrounds;
    backgrounds.Load(t.stage.m_Backgrounds);
    auto draw = [&](int id, auto&& before) {
        StartScreenEffect(t.world.m_ScrEffect, id, EFFECT_FORWARD, false);
        before();
        StepScreenEffect(t.world, false);
        ComposeStripes();
        DrawScreenEffect(DDBackBufferSurface(), t.world, backgrounds);
        return ScreenRows(640, 480);
    };
    const std::string all = Stripes(0, 640);

    // Seven parts: strips of 69 rows, six drawn, the even ones moved right
    // and the odd ones left by the value; rows 414.. show palette number 16.
    Rows screen = draw(kSplit7, [&] { t.world.m_ScrEffect.dValue = 5; });
    EXPECT_EQ(screen[0], Stripes(-5, 640));
    EXPECT_EQ(screen[69], Stripes(5, 640));
    EXPECT_EQ(screen[413], Stripes(5, 640));
    EXPECT_EQ(screen[414], std::string(640, 'K'));
    EXPECT_EQ(screen[479], std::string(640, 'K'));

    // A circle of radius 0 leaves only palette number 16.
    screen = draw(kCircle, [] {});
    EXPECT_EQ(screen[240], std::string(640, 'K'));

    // The blink's first phase shows only the backgrounds; the next the frame.
    screen = draw(kBlink, [] {});
    EXPECT_EQ(screen[100], std::string(640, 'Y'));
    for (int k = 0; k < 4; ++k) StepScreenEffect(t.world, false);
    ComposeStripes();
    DrawScreenEffect(DDBackBufferSurface(), t.world, backgrounds);
    EXPECT_EQ(ScreenRows(640, 480)[100], all);

    // A shake moves the frame sideways by its offset.
    screen = draw(kShake, [&] { t.world.m_ScrEffect.dOffset = 3.7; });
    EXPECT_EQ(screen[10], Stripes(-3, 640));

    // A wave with a roughness below 1 takes single rows. Phase 0, 60 waves:
    // row 0 (band 1) turns by 60 x (360 / 480 = 0) degrees, no shift; row 1
    // (band 2) by 60 x (720 / 480 = 1) degrees: 8 sin 60 = 6.9 -> 6.
    screen = draw(kWave, [] {});
    EXPECT_EQ(screen[0], all);
    EXPECT_EQ(screen[1], Stripes(-6, 640));
}

INSTANTIATE_TEST_SUITE_P(AllBackEnds, ScreenEffectGolden, ::testing::ValuesIn(AllGfxConfigs()), GfxConfigName);

}  // namespace
