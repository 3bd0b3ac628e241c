/*
 * Checks that ShapeChara sets a character's body box and shot box, as offsets and sizes from its
 * picture cell, from the stage's sizes and the character's box mode, giant factor and block flag.
 * It also checks that ReshapeChara, run after the flying flag changes, moves the character so its
 * picture stays in place while the boxes follow. The first test is driven by a table. The second
 * shapes a hero, builds its shown boxes with UpdateBoxes, then switches it to flying.
 */
#include <gtest/gtest.h>

#include "data/StageData.h"
#include "stage/CharaShape.h"

namespace {

// Offset from the body and size.
struct sShape {
    int dx, dy, w, h;
};

void ExpectShape(const sBoxShape& box, sShape expected, const char* what) {
    EXPECT_EQ(box.dx, expected.dx) << what;
    EXPECT_EQ(box.dy, expected.dy) << what;
    EXPECT_EQ(box.w, expected.w) << what;
    EXPECT_EQ(box.h, expected.h) << what;
}

TEST(CharaShapeTest, BoxesSitInThePictureCellByTheStageSizes) {
    const cStageData stage;  // the default sizes
    struct {
        const char* what;
        bool hero;
        int mode, giant;
        bool block;
        sShape body, shot;
    } cases[] = {
        {"hero", true, 0, 1, false, {0, 0, 16, 24}, {2, 4, 12, 8}},
        {"computer", false, 0, 1, false, {2, 0, 12, 24}, {-7, -7, 30, 30}},
        {"computer, giant 2", false, 0, 2, false, {4, 0, 24, 48}, {-14, -14, 60, 60}},
        {"box of the shot size", false, 1, 1, false, {-7, -7, 30, 30}, {-7, -7, 30, 30}},
        {"box of its shots' size", false, 2, 1, false, {0, 0, 16, 16}, {-7, -7, 30, 30}},
        {"32 x 32", false, 3, 1, false, {-8, -8, 32, 32}, {-7, -7, 30, 30}},
        {"block character, giant 2", false, 3, 2, true, {0, 0, 64, 64}, {0, 0, 64, 64}},
    };
    for (const auto& c : cases) {
        // A fresh hero and computer character for each case keep the earlier shapes out of this
        // one; c.hero picks which one is shaped.
        cPlayer hero;
        cNpc npc;
        cChara& chara = c.hero ? static_cast<cChara&>(hero) : npc;
        chara.m_Record.m_nCharaBoxMode = int8_t(c.mode);
        // Giant 2 doubles each number of the computer's giant 1 boxes: body {2, 0, 12, 24} becomes
        // {4, 0, 24, 48}, shot {-7, -7, 30, 30} becomes {-14, -14, 60, 60}.
        chara.m_nGiant = c.giant;
        chara.m_bBlockChara = c.block;
        // The box mode, giant factor and block flag are all set before this call, because
        // ShapeChara reads them.
        ShapeChara(chara, stage);
        ExpectShape(chara.m_ShapeBody, c.body, c.what);
        ExpectShape(chara.m_ShapeShot, c.shot, c.what);
    }
}

TEST(CharaShapeTest, ChangingTheFlyingModeKeepsThePictureInPlace) {
    cStageData stage;
    stage.m_nHeroFlyBodyH = 20;
    stage.m_anHeroBoxShow[0] = 2;  // the body, outlined
    stage.m_anHeroBoxShow[2] = 1;  // the box against shots
    stage.m_anHeroBoxShow[3] = 1;  // the pick-up box
    stage.m_anHeroBoxColour[3] = 7;
    cPlayer hero;
    ShapeChara(hero, stage);
    hero.m_dX = 108;
    hero.m_dY = 208;  // the picture cell at (100, 200)
    hero.UpdateBoxes();
    auto order = [&hero] {
        std::vector<int> boxes;
        for (const auto& rect : hero.m_aBoxRect) boxes.push_back(rect.nBox);
        return boxes;
    };
    // Box 1 has no show setting and is left out, and the list comes out as 0, 3, 2 rather than in
    // box number order.
    EXPECT_EQ(order(), (std::vector<int>{0, 3, 2}));  // 16 x 24, 16 x 16, 12 x 8
    // Entry 1 holds box 3, the pick-up box, so it carries that box's colour.
    EXPECT_EQ(hero.m_aBoxRect[1].nColour, 7);

    hero.m_bFlying = true;
    ReshapeChara(hero, stage);
    // Flying: a 16 x 20 body centred in the cell, the boxes centred too.
    EXPECT_EQ(hero.m_dX, 108);
    // The height drops from 24 to 20, and y moves from 208 to 206: half of the 4-dot loss, which
    // keeps the centre in place.
    EXPECT_EQ(hero.m_dY, 206);
    EXPECT_EQ(hero.m_nHeight, 20);
    EXPECT_EQ(hero.m_boxBody.y1, 208);
    EXPECT_EQ(hero.m_boxBody.y2, 223);
    EXPECT_EQ(hero.m_boxShot.y1, 212);
}

}  // namespace
