#include "flow/SwordStrike.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "data/Database.h"
#include "stage/Shots.h"
#include "stage/StageWorld.h"

namespace {

enum eStrikePlace : int { STRIKE_FRONT = 0, STRIKE_BEHIND = 1, STRIKE_ABOVE = 2, STRIKE_BELOW = 3 };

// The frames of the strike's sword type (none when the databases changed
// under it).
const std::vector<cDbSwordFrame>& FramesOf(const cShot& strike) {
    static const std::vector<cDbSwordFrame> kNone;
    const cVector<cDbSwordType>& types = Database().m_aSwordType;
    const int type = strike.m_Strike.nSwordType;
    return types.InRange(type) ? types.Items()[size_t(type)].m_aFrame.Items() : kNone;
}

int FrameSubSteps(int nTenths, int nSubSteps) {
    const long long steps = (long long)nTenths * 6 * nSubSteps + 1;
    return int(std::clamp<long long>(steps, 1, INT_MAX));
}

// The strike's box for a frame (its first sub-step).
void SizeFor(cShot& strike, const cDbSwordFrame& frame) {
    strike.m_nWidth = strike.m_Strike.nSize * frame.m_nWidth;
    strike.m_nHeight = strike.m_Strike.nSize * frame.m_nHeight;
}

// Beside, above or below the owner's body, then moved by the frame's
// offsets (those mirrored for a right-facing owner go the other way).
void Place(cShot& strike, const cChara& owner, const cDbSwordFrame& frame) {
    const int facing = owner.m_nDir == 1 ? 1 : 0;
    const double left = owner.m_dX, top = owner.m_dY;
    const double right = left + owner.m_nWidth - 1, bottom = top + owner.m_nHeight - 1;
    const int sw = strike.m_nWidth, sh = strike.m_nHeight;
    double x = left + owner.m_nWidth / 2 - sw / 2, y = top + owner.m_nHeight / 2 - sh / 2;
    int dir = facing;
    switch (frame.m_nPosKind) {
    case STRIKE_ABOVE: y = top - sh; break;
    case STRIKE_BELOW: y = bottom + 1; break;
    case STRIKE_BEHIND: dir = 1 - facing; [[fallthrough]];
    default: x = dir == 1 ? right + 1 : left - sw; break;
    }
    const int size = strike.m_Strike.nSize;
    const bool right1 = facing == 1;
    x += (right1 && frame.m_bMirrorX ? -1 : 1) * frame.m_nOffsetX * size;
    y += (right1 && frame.m_bMirrorY ? -1 : 1) * frame.m_nOffsetY * size;
    strike.m_nDir = dir;
    strike.m_dX = x;
    strike.m_dY = y;
    strike.UpdateBoxes();
}

}  // namespace

cShot* CreateSwordStrike(cStageWorld& world, cChara& owner, const std::shared_ptr<cEdShot>& def) {
    const cVector<cDbSwordType>& types = Database().m_aSwordType;
    if (types.empty()) return nullptr;
    int type = def->m_nTrajectory;
    if (!types.InRange(type)) {
        (void)types[type];  // reports the fault and asks to close
        type = 0;
    }
    sEmission emission;
    emission.nX = int(owner.m_dX);
    emission.nY = int(owner.m_dY);
    cShot& strike = CreateShot(world, owner, def, emission);
    strike.m_bMoving = false;
    strike.m_dVX = strike.m_dVY = strike.m_dInertiaX = strike.m_dInertiaY = 0;
    strike.m_Path = sShotPath();
    strike.m_Path.bDone = true;  // the trajectory byte is the sword type
    strike.m_Strike = sSwordStrike();
    strike.m_Strike.nFrame = -1;  // its first step starts frame 0
    strike.m_Strike.nSwordType = type;
    strike.m_Strike.nSize = def->m_nSize > 0 ? def->m_nSize : 1;
    const std::vector<cDbSwordFrame>& frames = FramesOf(strike);
    if (!frames.empty()) {
        SizeFor(strike, frames[0]);
        Place(strike, owner, frames[0]);
    }
    return &strike;
}

bool StepSwordStrike(cStageWorld& world, cShot& strike) {
    cChara* owner = world.FindChara(strike.m_nOwner);
    if (!owner || owner->m_bRemoved) return true;
    sSwordStrike& state = strike.m_Strike;
    const std::vector<cDbSwordFrame>& frames = FramesOf(strike);
    // A frame stays the one shown until the sub-step that starts the next.
    if (state.nFrameLeft <= 0) {
        ++state.nFrame;
        if (state.nFrame < 0 || size_t(state.nFrame) >= frames.size()) return true;
        state.nFrameLeft = FrameSubSteps(frames[size_t(state.nFrame)].m_nTime, world.SubSteps());
        SizeFor(strike, frames[size_t(state.nFrame)]);
    }
    if (size_t(state.nFrame) >= frames.size()) return true;
    owner->UpdateBoxes();
    Place(strike, *owner, frames[size_t(state.nFrame)]);
    --state.nFrameLeft;
    return false;
}
