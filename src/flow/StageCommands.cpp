/*
 * Carries out the stage-clear and get-item commands from the command's parameters. ExecStageClear
 * picks the next area, can move the world-map position and set a continue point, then marks the
 * stage as cleared. ExecGetItem runs an item's commands on the hero and stores their result in the
 * world.
 */
#include "flow/StageCommands.h"

#include <algorithm>

#include "data/Progress.h"
#include "data/WorldData.h"
#include "data/WorldMap.h"
#include "flow/CommandTable.h"
#include "stage/StageWorld.h"

namespace {

enum eClearTarget : int { CLEAR_NEXT = 0, CLEAR_NUMBER = 1, CLEAR_WORLD = 2 };
enum eMapFacing : int { FACING_LEFT = 0, FACING_RIGHT = 1, FACING_AS_NOW = 2 };

}  // namespace

int ExecStageClear(sCommandCall& call) {
    const cVector<int32_t>& p = call.command.m_anParam;
    cStageWorld& world = call.world;
    cProgress& progress = world.m_Progress;
    switch (p[0]) {
    case CLEAR_NEXT: world.m_nNextArea = progress.m_nAreaNo + 1; break;
    case CLEAR_NUMBER: world.m_nNextArea = p[1]; break;
    // Any other target value, CLEAR_WORLD included, gives 0.
    default: world.m_nNextArea = 0; break;  // back to the world map
    }
    if (p[2] != 0) {
        const cWorldMap& map = WorldMap();
        // max(0, ...) keeps the upper bound non-negative, so an empty map clamps to 0; a width of
        // 0 gives the range [0, 0].
        progress.m_nMapX = std::clamp(p[3], 0, std::max(0, map.m_nWidth - 1));
        progress.m_nMapY = std::clamp(p[4], 0, std::max(0, map.m_nHeight - 1));
    }
    if (p[5] != 0) {
        // Where the hero starts again in the stage it goes on to.
        progress.m_bContinuePoint = 1;
        progress.m_nContinueX = p[6];
        progress.m_nContinueY = p[7];
        const int facing = world.m_pHero ? world.m_pHero->m_nDir : 0;
        // FACING_AS_NOW copies the hero's direction, or 0 without a hero; any value other than
        // FACING_RIGHT gives 0.
        progress.m_nContinueFacing = p[8] == FACING_AS_NOW ? facing : p[8] == FACING_RIGHT ? 1 : 0;
    }
    world.m_nResult = RESULT_CLEAR;
    return RESULT_CLEAR;
}

int ExecGetItem(sCommandCall& call) {
    const cVector<int32_t>& p = call.command.m_anParam;
    cStageWorld& world = call.world;
    // p[0] of 0 picks the common palette; any other value picks the stage's own palette.
    const cVector<cItemRecord>& items = p[0] == 0 ? CommonPalette().m_Palette.m_aItem : world.m_Stage.m_Palette.m_aItem;
    const cItemRecord& item = items[p[1]];
    // Without a hero no commands run and the world's result stays as it was.
    if (!world.m_pHero) return 0;
    world.m_nResult = RunItemCommands(world, call.rules, *world.m_pHero, item.m_aCommand);
    return 0;
}
