/*
 * Turns the stage's size settings into the bodies and hit boxes of characters and items. SizesFor
 * picks the hero's or a computer character's set for walking or flying. ShapeChara places the body
 * in the 32-dot picture cell, scales it by the giant factor, and positions each box with BoxInCell
 * as an offset from the body's corner. For the hero, ShapeChara also lists the boxes to show.
 * ReshapeChara keeps the picture cell in place around a reshape.
 */
#include "stage/CharaShape.h"

#include <algorithm>

#include "stage/ScrollAxis.h"

namespace {

// Sizes of one kind of character (hero or computer) in one flying state.
struct sShapeSizes {
    // Unscaled dots within the 32 x 32 picture cell; a Bottom flag bottom-aligns its box,
    // otherwise the box is centred vertically.
    int bodyW, bodyH;
    bool bodyBottom;
    int charaW, charaH;
    bool charaBottom;
    int shotBoxW, shotBoxH;
    int itemW, itemH;
    int firedW, firedH;  // the boxes of the shots it fires
};

// Only the body and character box differ with flying; computer characters get an item box of 0 x
// 0.
sShapeSizes SizesFor(const cStageData& s, bool bHero, bool bFlying) {
    if (bHero)
        return bFlying ? sShapeSizes{s.m_nHeroFlyBodyW,     s.m_nHeroFlyBodyH,     s.m_bHeroFlyBodyBottom != 0,
                                     s.m_nHeroFlyCharaBoxW, s.m_nHeroFlyCharaBoxH, s.m_bHeroFlyCharaBoxBottom != 0,
                                     s.m_nHeroShotBoxW,     s.m_nHeroShotBoxH,     s.m_nHeroItemBoxW,
                                     s.m_nHeroItemBoxH,     s.m_nHeroShotW,        s.m_nHeroShotH}
                       : sShapeSizes{s.m_nHeroBodyW,     s.m_nHeroBodyH,     s.m_bHeroBodyBottom != 0,
                                     s.m_nHeroCharaBoxW, s.m_nHeroCharaBoxH, s.m_bHeroCharaBoxBottom != 0,
                                     s.m_nHeroShotBoxW,  s.m_nHeroShotBoxH,  s.m_nHeroItemBoxW,
                                     s.m_nHeroItemBoxH,  s.m_nHeroShotW,     s.m_nHeroShotH};
    return bFlying ? sShapeSizes{s.m_nComFlyBodyW,     s.m_nComFlyBodyH,     s.m_bComFlyBodyBottom != 0,
                                 s.m_nComFlyCharaBoxW, s.m_nComFlyCharaBoxH, s.m_bComFlyCharaBoxBottom != 0,
                                 s.m_nComShotBoxW,     s.m_nComShotBoxH,     0,
                                 0,                    s.m_nComShotW,        s.m_nComShotH}
                   : sShapeSizes{s.m_nComBodyW,     s.m_nComBodyH,     s.m_bComBodyBottom != 0,
                                 s.m_nComCharaBoxW, s.m_nComCharaBoxH, s.m_bComCharaBoxBottom != 0,
                                 s.m_nComShotBoxW,  s.m_nComShotBoxH,  0,
                                 0,                 s.m_nComShotW,     s.m_nComShotH};
}

// A box centred horizontally in the cell, bottom-aligned or centred
// vertically; as an offset from the body's cell position.
sBoxShape BoxInCell(int w, int h, bool bBottom, int bodyX, int bodyY, int g) {
    // Example: w 20, h 24, bottom-aligned puts the box's cell corner at (6, 8). With the body at
    // (4, 2) the offset is (2, 6), times g. Scaling only the unscaled difference keeps box and
    // body in step at any g.
    const int cellX = 16 - w / 2;
    const int cellY = bBottom ? 32 - h : 16 - h / 2;
    return {(cellX - bodyX) * g, (cellY - bodyY) * g, w * g, h * g};
}

// The hero's rectangles that the stage shows, the larger first.
void ListBoxRects(cPlayer& hero, const cStageData& stage) {
    // Box 0 is the whole body, 1 the character box, 2 the shot box, 3 the item box. Only show
    // settings 1 and 2 are listed, and the stable sort keeps that order for equal areas.
    const int area[4] = {hero.m_nWidth * hero.m_nHeight, hero.m_ShapeBody.w * hero.m_ShapeBody.h,
                         hero.m_ShapeShot.w * hero.m_ShapeShot.h, hero.m_ShapeItem.w * hero.m_ShapeItem.h};
    hero.m_aBoxRect.clear();
    for (int box = 0; box < 4; ++box) {
        const int show = stage.m_anHeroBoxShow[box];
        if (show == 1 || show == 2) hero.m_aBoxRect.push_back({box, show, stage.m_anHeroBoxColour[box]});
    }
    std::stable_sort(hero.m_aBoxRect.begin(), hero.m_aBoxRect.end(),
                     [&area](const auto& a, const auto& b) { return area[a.nBox] > area[b.nBox]; });
}

}  // namespace

void ShapeChara(cChara& chara, const cStageData& stage) {
    const int g = chara.m_nGiant < 1 ? 1 : chara.m_nGiant;
    // A block character is one block square per giant step, with no draw offset and all three
    // boxes covering it.
    if (chara.m_bBlockChara) {
        chara.m_nWidth = chara.m_nHeight = kBlockDots * g;
        chara.m_nDrawOffsetX = chara.m_nDrawOffsetY = 0;
        chara.m_ShapeBody = chara.m_ShapeShot = chara.m_ShapeItem = {0, 0, chara.m_nWidth, chara.m_nHeight};
        chara.UpdateBoxes();
        return;
    }
    const sShapeSizes z = SizesFor(stage, !chara.m_bComputer, chara.m_bFlying);
    // The body's corner in the cell: a 20 x 28 bottom-aligned body gives (6, 4); an odd spare
    // width rounds down.
    const int bodyX = (32 - z.bodyW) / 2;
    const int bodyY = z.bodyBottom ? 32 - z.bodyH : (32 - z.bodyH) / 2;
    chara.m_nWidth = z.bodyW * g;
    chara.m_nHeight = z.bodyH * g;
    chara.m_nDrawOffsetX = bodyX * g;
    chara.m_nDrawOffsetY = bodyY * g;

    // Modes 1 to 3 take the shot box, the fired shot's box or the whole cell, always centred; only
    // the default keeps its own bottom alignment.
    switch (chara.m_Record.m_nCharaBoxMode) {
    case 1:
        chara.m_ShapeBody = BoxInCell(z.shotBoxW, z.shotBoxH, false, bodyX, bodyY, g);
        break;
    case 2:
        chara.m_ShapeBody = BoxInCell(z.firedW, z.firedH, false, bodyX, bodyY, g);
        break;
    case 3:
        chara.m_ShapeBody = BoxInCell(32, 32, false, bodyX, bodyY, g);
        break;
    default:
        chara.m_ShapeBody = BoxInCell(z.charaW, z.charaH, z.charaBottom, bodyX, bodyY, g);
        break;
    }
    chara.m_ShapeShot = BoxInCell(z.shotBoxW, z.shotBoxH, false, bodyX, bodyY, g);
    chara.m_ShapeItem = BoxInCell(z.itemW, z.itemH, false, bodyX, bodyY, g);
    // Boxes are updated after all shapes are set, and only a cPlayer gets the shown-box list.
    chara.UpdateBoxes();
    if (auto* hero = dynamic_cast<cPlayer*>(&chara)) ListBoxRects(*hero, stage);
}

void ReshapeChara(cChara& chara, const cStageData& stage) {
    // m_dX and m_dY are the body's corner, so the cell corner is taken before the offsets change.
    // At x 100 with offset 6 the cell sits at 94, and a new offset 4 moves the body to 98.
    const double cellX = chara.m_dX - chara.m_nDrawOffsetX, cellY = chara.m_dY - chara.m_nDrawOffsetY;
    ShapeChara(chara, stage);
    chara.m_dX = cellX + chara.m_nDrawOffsetX;
    chara.m_dY = cellY + chara.m_nDrawOffsetY;
    chara.UpdateBoxes();
}

void ShapeItem(cItem& item, const cStageData& stage) {
    const int g = item.m_Record.m_nGiant < 1 ? 1 : item.m_Record.m_nGiant;
    item.m_nWidth = item.m_nHeight = kBlockDots * g;
    // Centred both ways in a 32-dot cell, taking the body as the cell itself (offset 0).
    item.m_ShapeBox = BoxInCell(stage.m_nItemBoxW, stage.m_nItemBoxH, false, 0, 0, g);
    item.UpdateBoxes();
}

double CellLeftOnBlock(int bx, int nGiant) {
    // The block's edge (map margin included) plus half a block is its centre. Going back half a
    // block per giant step gives the cell's corner, so a factor of 1 gives the block's own edge.
    return (bx + kMapMarginBlocks) * kBlockDots + kBlockDots / 2 - kBlockDots / 2 * nGiant;
}

double CellTopOnBlock(int by, int nGiant) {
    return (by + kMapMarginBlocks) * kBlockDots + kBlockDots / 2 - kBlockDots / 2 * nGiant;
}
