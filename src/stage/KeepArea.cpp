/*
 * Removes characters and items that have left their keep areas, and counts down lifetimes. A keep
 * area is the 640 by 480 view at the scroll position, widened on each enabled side by 32 times
 * that side's distance, together with the stage's outer border.
 */
#include "stage/KeepArea.h"

#include "stage/StageWorld.h"

bool OutsideKeepArea(const cKeepArea& area, const sBox& box, bool bOnScreen, const cStageWorld& world) {
    // An object on screen is never outside.
    if (bOnScreen) return false;
    const double viewX = world.m_Scroll[0].m_dPos, viewY = world.m_Scroll[1].m_dPos;
    // With a left distance of 2, a box is kept while its right edge lies at most 64 left of the
    // view.
    const double extend[4] = {area.m_anDistance[0] * 32.0, area.m_anDistance[1] * 32.0, area.m_anDistance[2] * 32.0,
                              area.m_anDistance[3] * 32.0};
    if (area.m_abSide[SIDE_LEFT] && box.x2 < viewX - extend[SIDE_LEFT]) return true;
    if (area.m_abSide[SIDE_RIGHT] && box.x1 >= viewX + 640 + extend[SIDE_RIGHT]) return true;
    if (area.m_abSide[SIDE_UP] && box.y2 < viewY - extend[SIDE_UP]) return true;
    if (area.m_abSide[SIDE_DOWN] && box.y1 >= viewY + 480 + extend[SIDE_DOWN]) return true;
    // On either axis, a box reaching 0 or m_nOuter - 1 counts as outside even when no side is
    // enabled.
    return box.x1 <= 0 || box.y1 <= 0 || box.x2 >= world.m_Scroll[0].m_nOuter - 1 ||
           box.y2 >= world.m_Scroll[1].m_nOuter - 1;
}

void RemoveOutsideKeepAreas(cStageWorld& world) {
    const cKeepArea* areas = world.m_Stage.m_KeepArea;
    world.m_lstChara.ForEach([&](cChara& chara) {
        if (!chara.Alive() || !chara.m_bActive) return;
        const bool block = chara.m_bBlockChara;
        if (!world.m_abRemoval[block ? REMOVE_BLOCK_CHARAS : REMOVE_CHARAS]) return;
        const sBox body{chara.m_dX, chara.m_dY, chara.m_dX2, chara.m_dY2};
        if (OutsideKeepArea(areas[block ? KEEP_BLOCK_CHARAS : KEEP_CHARAS], body, chara.m_bOnScreen, world))
            world.RemoveChara(chara);
    });
    if (!world.m_abRemoval[REMOVE_ITEMS]) return;
    world.m_lstItem.ForEach([&](cItem& item) {
        if (OutsideKeepArea(areas[KEEP_ITEMS], item.m_Box, item.m_bOnScreen, world)) world.RemoveItem(item);
    });
}

void CountDownLifetimes(cStageWorld& world) {
    world.m_lstChara.ForEach([&](cChara& chara) {
        if (chara.m_bDead || chara.m_nLifetime == kUnlimitedLifetime) return;
        // The count is decremented before the test, so a lifetime of 2 removes the character on
        // the third call.
        if (--chara.m_nLifetime < 0) world.RemoveChara(chara);
    });
    world.m_lstItem.ForEach([&](cItem& item) {
        if (item.m_nLifetime == kUnlimitedLifetime) return;
        if (--item.m_nLifetime < 0) world.RemoveItem(item);
    });
}
