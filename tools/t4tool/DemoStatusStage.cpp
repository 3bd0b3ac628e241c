#include "DemoFlows.h"
#include "DemoImages.h"
#include "DemoRecords.h"
#include "DemoSheets.h"
#include "DemoStages.h"

namespace {

cDbAnimeFrame AnimeFrame(int32_t cell, int32_t tenths) {
    cDbAnimeFrame frame;
    frame.m_nCell = cell;
    frame.m_nTime = tenths;
    return frame;
}

cDbAnime Anime(const char* name, std::initializer_list<cDbAnimeFrame> frames) {
    cDbAnime anime;
    anime.m_szName = name;
    anime.m_aFrame = frames;
    return anime;
}

// The hero of the status stage walks on the arrows and jumps on Z; each
// jump costs 10 SP, so that both of the bar's gauges move. It blinks while
// it stands.
cCharaRecord StatusHero() {
    cCharaRecord hero = WalkingHero();
    hero.m_nAnimeSet = kDemoHeroAnimeSet;
    hero.m_nMaxSP = 50;
    hero.m_aFlow.push_back(
        OnKeys(Flow(TRIGGER_ALWAYS, {NoWait(Code("my.sp = my.sp - 10")), Jump(6, true)}), {Press({kKeyButton1})}));
    return hero;
}

// A slime of group 1 pacing to and fro across the hero's road, first the
// way given: each pass hurts the hero, and the hero's touch knocks it away
// and hurts it back.
cCharaRecord Pacer(eMoveDirection first, int16_t tenths) {
    cCharaRecord slime = Enemy(kSlimePicture);
    slime.m_nGroup = 1;
    slime.m_nPower = 4;
    slime.m_nMaxHP = 6;
    const eMoveDirection back = first == kLeft ? kRight : kLeft;
    slime.m_aFlow = {Flow(TRIGGER_ALWAYS, {Walk(first, 10, tenths), Walk(back, 10, tenths)})};
    return slime;
}

// A bird that, every few seconds, swoops at where the hero stands and
// flies back up.
cCharaRecord Swooper() {
    constexpr int32_t kTargetHero = 0;
    cCharaRecord bird = Enemy(kBirdPicture);
    bird.m_nGroup = 1;
    bird.m_nPower = 3;
    bird.m_nMaxHP = 9999;
    bird.m_nScore = 0;
    bird.m_nFlying = 1;  // through blocks
    cEdMove swoop;
    swoop.m_nSpeed = 40;
    bird.m_aFlow = {Flow(TRIGGER_BEFORE_START, {NoWait(Command(kCmdSetTarget, 0, {kTargetHero}))}),
                    Flow(TRIGGER_ALWAYS, {Wait(25), MoveCommand(kCmdChargeMove, swoop, 14), Wait(5),
                                          Walk(kUp, 40, 14)})};
    return bird;
}

}  // namespace

cDbAnimeSet DemoHeroAnimeSet() {
    cDbAnimeSet set;
    set.m_szName = "hero";
    set.m_aAnime = {
        Anime("stand", {AnimeFrame(0, 20), AnimeFrame(kBlinkingHeroCell, 2)}),
        Anime("walk", {AnimeFrame(1, 2), AnimeFrame(0, 2)}),
        Anime("fly", {AnimeFrame(2, 1)}),
        Anime("fly and move", {AnimeFrame(2, 1)}),
    };
    return set;
}

cStageData DemoStatusStage() {
    cStageData stage = SkyScreenStage("Hourglass Hill");
    stage.m_bStatusBar = 1;
    stage.m_bTimeLimit = 1;
    stage.m_nTimeLimit = 30;
    stage.m_nTimeWarning = 20;
    const cBlockRecord grass = stage.m_Palette.m_aBlock[1];
    const cBlockRecord stone = stage.m_Palette.m_aBlock[2];
    Row(stage, grass, 0, 19, 14);
    for (int y : {12, 13}) {  // walls that keep the slimes on the screen
        stage.m_MapBlocks.push_back(At(stone, 0, y));
        stage.m_MapBlocks.push_back(At(stone, 19, y));
    }

    const cCharaRecord hero = StatusHero(), slow = Pacer(kLeft, 40), quick = Pacer(kRight, 25), bird = Swooper();
    stage.m_Palette.m_aChara = {cCharaRecord::NoneEntry(), hero, slow, quick, bird};
    stage.m_Palette.m_aItem = {cItemRecord::NoneEntry()};

    stage.m_StageCharas.push_back(At(hero, 9, 13));
    stage.m_StageCharas.push_back(At(slow, 13, 13));
    stage.m_StageCharas.push_back(At(quick, 6, 13));
    stage.m_StageCharas.push_back(At(bird, 15, 4));
    return stage;
}
