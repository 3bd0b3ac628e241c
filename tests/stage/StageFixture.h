#pragma once
// Small stages built in code, and a world set up from them, for the stage
// tests.
#include <array>
#include <memory>

#include "data/Progress.h"
#include "data/StageData.h"
#include "gfx/SystemSurfaces.h"
#include "stage/StageRules.h"
#include "stage/StageSetup.h"
#include "stage/StageWorld.h"

// A W x H stage with its hero on block (heroX, heroY), every keep area off.
inline cStageData MakeStage(int w, int h, int heroX, int heroY, int hitLevel = 1) {
    cStageData stage;
    stage.m_nWidth = w;
    stage.m_nHeight = h;
    stage.SetHitLevel(hitLevel);
    for (cKeepArea& area : stage.m_KeepArea) area = cKeepArea();
    stage.m_Backgrounds.clear();
    cCharaRecord hero = cCharaRecord::NoneEntry();
    hero.m_bComputer = 0;
    hero.m_nGraphicNo = 1;
    hero.m_nMaxHP = 10;
    hero.m_nGroup = 0;
    hero.m_nItemLink = -1;
    hero.m_nX = int16_t(heroX);
    hero.m_nY = int16_t(heroY);
    stage.m_StageCharas.push_back(hero);
    return stage;
}

// A computer character on block (x, y).
inline cCharaRecord& AddChara(cStageData& stage, int x, int y, int group = 1) {
    cCharaRecord chara = cCharaRecord::NoneEntry();
    chara.m_bComputer = 1;
    chara.m_nGraphicNo = 2;
    chara.m_nMaxHP = 5;
    chara.m_nGroup = int8_t(group);
    chara.m_nItemLink = -1;
    chara.m_nX = int16_t(x);
    chara.m_nY = int16_t(y);
    stage.m_StageCharas.push_back(chara);
    return stage.m_StageCharas.Items().back();
}

inline cItemRecord& AddItem(cStageData& stage, int x, int y) {
    cItemRecord item = cItemRecord::NoneEntry();
    item.m_nGraphicNo = 1;
    item.m_nX = int16_t(x);
    item.m_nY = int16_t(y);
    stage.m_MapItems.push_back(item);
    return stage.m_MapItems.Items().back();
}

inline cBlockRecord& AddBlock(cStageData& stage, int x, int y, int hit = 1) {
    cBlockRecord block = cBlockRecord::NoneEntry();
    block.m_nGraphicNo = 1;
    block.m_nHit = int8_t(hit);
    block.m_nX = int16_t(x);
    block.m_nY = int16_t(y);
    stage.m_MapBlocks.push_back(block);
    return stage.m_MapBlocks.Items().back();
}

// A background layer that fills the view with palette number n.
inline void AddFillBackground(cStageData& stage, int n) {
    cBackgroundLayer fill;
    fill.m_bFillColour = 1;
    fill.m_nFillColour = int32_t(n);
    stage.m_Backgrounds.push_back(fill);
}

// The work surfaces of the effects and the screen colour, which a stage
// scene loads with its pictures.
inline bool LoadEffectWorkSurfaces() {
    const std::array<int, 2> work{kSurfaceEffectWork, kSurfaceEffectWork + 1};
    return DDLoadSurfaceTable(SystemSurfaces(), SystemSurfaceInfo(), kSystemSurfaceCount, work);
}

// Puts a character's body at (x, y).
inline void MoveChara(cChara& chara, double x, double y) {
    chara.m_dX = x;
    chara.m_dY = y;
    chara.UpdateBoxes();
}

// A stage, its pristine copy and the play state, with a world on them.
struct cTestStage {
    explicit cTestStage(cStageData data) : stage(data), pristine(std::move(data)) {}

    sStageStart Start() const {
        sStageStart start;
        start.pPristine = &pristine;
        start.fixedSeed = 7;
        return start;
    }
    bool SetUp(bool bRestart = false, cStageRules& rules = DefaultStageRules()) {
        return SetStage(world, rules, Start(), bRestart, true);
    }

    cStageData stage;
    cStageData pristine;
    cProgress progress;
    cStageWorld world{stage, progress};
};
