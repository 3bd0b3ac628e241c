/*
 * Builds the effects demo stage and the two tables of effect definitions it shows. Effect names a
 * definition made by MakeEffectDef, and the two Demo…Effects functions list 13 screen effects and
 * 16 character effects with their kinds, durations and parameters. The stage's hero carries a flow
 * that plays screen effects 1 to 13 in turn. Sixteen harmless showcase characters each carry one
 * character effect, numbered 1 to 16 to match the character-effect list.
 */
#include "DemoFlows.h"
#include "DemoImages.h"
#include "DemoRecords.h"
#include "DemoStages.h"

namespace {

template <class T>
T Effect(const char* name, int32_t kind, int32_t tenths, int32_t p1, int32_t p2 = 0, int32_t p3 = 0, int32_t p4 = 0) {
    T effect = MakeEffectDef<T>(kind, tenths, p1, p2, p3, p4);
    effect.m_szName = name;
    return effect;
}

// Every screen effect in turn, a second each with two between, after eight
// quiet seconds; then the tour starts again.
cEdFlow ScreenEffectTour() {
    constexpr int32_t kScreenEffects = 13;
    // Wait(80) is eight seconds in tenths. Each effect below is followed by Wait(30): three
    // seconds, enough for a 10-tenth effect and the two-second pause.
    cEdFlow tour = Flow(TRIGGER_ALWAYS, {Wait(80)});
    for (int32_t n = 1; n <= kScreenEffects; ++n) {
        tour.m_aCommand.push_back(Command(kCmdScrEffect, 0, {n, 0, 0}));
        tour.m_aCommand.push_back(Wait(30));
    }
    return tour;
}

// A hero who walks on the arrows and jumps on Z, seeing only a disc ahead
// of itself, while the screen effects take their turns.
cCharaRecord EffectHero() {
    cCharaRecord hero = WalkingHero();
    hero.m_aFlow.push_back(OnKeys(Flow(TRIGGER_ALWAYS, {Jump(7, true)}), {Press({kKeyButton1})}));
    hero.m_nSightMode = 2;
    hero.m_nSight = 6;
    hero.m_aFlow.push_back(ScreenEffectTour());
    return hero;
}

// A harmless slime of the hero's group showing character effect n, forth
// and back for ever.
cCharaRecord Showcase(int16_t n) {
    // Odd effect numbers use the slime picture and even numbers the bird, so neighbours in a row
    // look different.
    cCharaRecord slime = Enemy(n % 2 ? kSlimePicture : kBirdPicture);
    slime.m_nPower = 0;
    slime.m_nCharaEffect = n;
    slime.m_nCharaEffectMode = 2;
    slime.m_bCharaEffectLoop = 1;
    return slime;
}

}  // namespace

std::vector<cDbScrEffect> DemoScreenEffects() {
    return {
        Effect<cDbScrEffect>("move", 1, 10, 0, 0, 640, 0),      Effect<cDbScrEffect>("shake", 2, 10, 4, 4),
        Effect<cDbScrEffect>("quake", 3, 10, 4, 4),             Effect<cDbScrEffect>("rows", 4, 10, 0, 640, 15),
        Effect<cDbScrEffect>("columns", 5, 10, 0, 480, 20),     Effect<cDbScrEffect>("ripple", 6, 10, 0, 640, 4, 8),
        Effect<cDbScrEffect>("sway", 7, 10, 0, 480, 4, 10),     Effect<cDbScrEffect>("blink", 8, 10, 10),
        Effect<cDbScrEffect>("spin", 9, 10, 0, 1440),           Effect<cDbScrEffect>("iris", 10, 10, 640, 0, 8),
        Effect<cDbScrEffect>("zoom", 11, 10, 640, 1280),        Effect<cDbScrEffect>("lens", 12, 10, 1500, 5),
        Effect<cDbScrEffect>("mosaic", 13, 10, 1, 60),
    };
}

std::vector<cDbCharaEffect> DemoCharaEffects() {
    return {
        Effect<cDbCharaEffect>("burst", 1, 5, 0, 32),          Effect<cDbCharaEffect>("rows", 2, 5, 0, 32, 4),
        Effect<cDbCharaEffect>("columns", 3, 5, 0, 32, 4),     Effect<cDbCharaEffect>("ripple", 4, 5, 0, 32, 2, 2),
        Effect<cDbCharaEffect>("sway", 5, 5, 0, 32, 2, 2),     Effect<cDbCharaEffect>("blink", 6, 10, 2),
        Effect<cDbCharaEffect>("spin A", 7, 10, 0, 1440),      Effect<cDbCharaEffect>("spin B", 8, 10, 0, 1440),
        Effect<cDbCharaEffect>("card", 9, 10, 0, 256),         Effect<cDbCharaEffect>("iris", 10, 5, 32, 0, 2),
        Effect<cDbCharaEffect>("grow", 11, 10, 32, 64),        Effect<cDbCharaEffect>("lens", 12, 10, 100, 5),
        Effect<cDbCharaEffect>("tint", 13, 10, 1, 4, 2),       Effect<cDbCharaEffect>("ghost", 14, 10, 30),
        Effect<cDbCharaEffect>("mosaic", 15, 10, 1, 8),        Effect<cDbCharaEffect>("blur", 16, 10, 1, 4),
    };
}

cStageData DemoEffectStage() {
    cStageData stage = SkyScreenStage("Hall of Mirrors");
    // Copies the block entries at 1 and 2 of the palette SkyScreenStage set up, so the walls and
    // ledge add no new block kinds.
    const cBlockRecord grass = stage.m_Palette.m_aBlock[1];
    const cBlockRecord stone = stage.m_Palette.m_aBlock[2];
    Row(stage, grass, 0, 19, 14);
    Row(stage, stone, 2, 17, 10);
    // Stone columns at x 0 and 19 for rows 0 to 13, above the grass of row 14, close the room on
    // both sides.
    for (int y = 0; y < 14; ++y) {
        stage.m_MapBlocks.push_back(At(stone, 0, y));
        stage.m_MapBlocks.push_back(At(stone, 19, y));
    }

    const cCharaRecord hero = EffectHero();
    stage.m_Palette.m_aChara = {cCharaRecord::NoneEntry(), hero};
    // Palette indices 2 to 17 now hold Showcase(1) to Showcase(16), which is the index arithmetic
    // the placement loop below relies on.
    for (int16_t n = 1; n <= 16; ++n) stage.m_Palette.m_aChara.push_back(Showcase(n));
    stage.m_Palette.m_aItem = {cItemRecord::NoneEntry()};

    stage.m_StageCharas.push_back(At(hero, 1, 13));
    for (int n = 1; n <= 8; ++n) {
        // For n = 1..8, index 1 + n is effects 1 to 8 on the ground at x = 3, 5, …, 17. Index 9 +
        // n is effects 9 to 16 standing on the stone ledge of row 10.
        stage.m_StageCharas.push_back(At(stage.m_Palette.m_aChara[size_t(1 + n)], 2 * n + 1, 13));
        stage.m_StageCharas.push_back(At(stage.m_Palette.m_aChara[size_t(9 + n)], 2 * n + 1, 9));
    }
    return stage;
}
