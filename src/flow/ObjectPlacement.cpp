/*
 * Computes the top-left corner of a w x h object from the command's five position parameters.
 * ObjectPlaceParams reads mode, cell X/Y and offset X/Y from consecutive parameters, and
 * PlaceObject turns them into stage dots. PercentSize scales an image size for the caller.
 */
#include "flow/ObjectPlacement.h"

#include <algorithm>

#include "flow/CommandTable.h"
#include "flow/StatusOperands.h"
#include "stage/StageWorld.h"

sObjectPlace ObjectPlaceParams(const sCommandCall& call, int first) {
    return {CommandParam(call, first), CommandParam(call, first + 1), CommandParam(call, first + 2),
            CommandParam(call, first + 3), CommandParam(call, first + 4)};
}

// The 64-bit percentage is clamped before narrowing, so a negative percent gives 0.
int PercentSize(int size, int percent) { return int(std::clamp<int64_t>(PercentOf(size, percent), 0, 1 << 20)); }

void PlaceObject(const cStageWorld& world, const cChara& owner, int w, int h, const sObjectPlace& place, double& x,
                 double& y) {
    const double cameraX = world.m_Scroll[0].m_dPos, cameraY = world.m_Scroll[1].m_dPos;
    switch (place.nMode) {
    case OBJECT_OWNER_CENTRE:
    case OBJECT_HERO_CENTRE: {
        // A hero mode with no hero falls back to the owner.
        const cChara& at = place.nMode == OBJECT_HERO_CENTRE && world.m_pHero ? *world.m_pHero : owner;
        // The integer half of w rounds down, so w 33 moves the corner by 16.
        x = CentreX(at) - w / 2;
        y = CentreY(at) - h / 2;
        break;
    }
    case OBJECT_SCREEN_CELL:
        // Screen cells count whole blocks from the camera's position.
        x = cameraX + kBlockDots * double(place.nCellX);
        y = cameraY + kBlockDots * double(place.nCellY);
        break;
    case OBJECT_STAGE_CELL:
        // Stage cells are counted past the map's margin.
        x = kBlockDots * (double(place.nCellX) + kMapMarginBlocks);
        y = kBlockDots * (double(place.nCellY) + kMapMarginBlocks);
        break;
    default:
        // Any other mode centres the object on camera + (320, 240).
        x = cameraX + 320 - w / 2;
        y = cameraY + 240 - h / 2;
        break;
    }
    // Offsets are added in every mode, after the base point.
    x += place.nOffX;
    y += place.nOffY;
}
