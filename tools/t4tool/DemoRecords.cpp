/*
 * Builds the records shared by the demo stages: blocks, enemies, items, heroes and the stage
 * frame. Each record starts from its type's NoneEntry and overrides only a few fields. Heroes are
 * layered, Hero → FightingHero → WalkingHero, each adding to the previous one. Row and
 * SkyScreenStage lay out the stage's blocks and background.
 */
#include "DemoRecords.h"

#include "DemoFlows.h"
#include "DemoImages.h"

cBlockRecord Block(int16_t picture) {
    cBlockRecord block = cBlockRecord::NoneEntry();
    block.m_nGraphicNo = picture;
    // Every block built here is solid (hit 1).
    block.m_nHit = 1;
    return block;
}

cCharaRecord Enemy(int16_t picture) {
    // The base enemy has 2 HP, power 1 and score 100, and links to no item (-1).
    cCharaRecord enemy = cCharaRecord::NoneEntry();
    enemy.m_nGraphicNo = picture;
    enemy.m_nItemLink = -1;
    enemy.m_nMaxHP = 2;
    enemy.m_nPower = 1;
    enemy.m_nScore = 100;
    return enemy;
}

cItemRecord Item(int16_t picture, const char* name) {
    cItemRecord item = cItemRecord::NoneEntry();
    item.m_nGraphicKind = kItemSheet;
    item.m_nGraphicNo = picture;
    item.m_nPickupSound = kCoinSound;
    item.m_szName = name;
    return item;
}

cCharaRecord Hero() {
    cCharaRecord hero = cCharaRecord::NoneEntry();
    hero.m_bComputer = 0;
    hero.m_nGraphicNo = kHeroPicture;
    hero.m_nItemLink = -1;
    return hero;
}

cCharaRecord FightingHero() {
    cCharaRecord hero = Hero();
    hero.m_nGroup = 0;
    hero.m_nMaxHP = 100;
    hero.m_nPower = 1;
    hero.m_nImpact = 6;
    return hero;
}

cCharaRecord WalkingHero() {
    cCharaRecord hero = FightingHero();
    hero.m_nFacing = 1;
    hero.m_bFixedFacing = 1;
    // Replaces the flow list, so callers append their own flows after these three. Acceleration
    // runs while either arrow is held; turning happens on each press.
    hero.m_aFlow = {
        OnKeys(Flow(TRIGGER_ALWAYS, {Accelerate()}), {PressEither({kKeyLeft, kKeyRight})}, true),
        OnKeys(Flow(TRIGGER_ALWAYS, {Turn(kFaceLeft)}), {Press({kKeyLeft})}),
        OnKeys(Flow(TRIGGER_ALWAYS, {Turn(kFaceRight)}), {Press({kKeyRight})}),
    };
    return hero;
}

void Row(cStageData& stage, const cBlockRecord& block, int x0, int x1, int y) {
    // Both ends are inclusive; Row(stage, grass, 0, 19, 14) adds 20 blocks.
    for (int x = x0; x <= x1; ++x) stage.m_MapBlocks.push_back(At(block, x, y));
}

cStageData SkyScreenStage(const char* name) {
    cStageData stage;
    stage.m_szStageName = name;
    stage.m_nWidth = 20;
    stage.m_nHeight = 15;
    stage.SetHitLevel(1);
    cBackgroundLayer sky;
    sky.m_szFile = kDemoSkyPicture;
    stage.m_Backgrounds = {sky};
    // Index 1 is grass and index 2 is stone, the entries DemoMessageStage copies back out.
    stage.m_Palette.m_aBlock = {cBlockRecord::NoneEntry(), Block(kGrass), Block(kStone)};
    return stage;
}
