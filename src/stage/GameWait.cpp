/*
 * Runs a game stop: one frame of the wait loop's rule, the sound for a wait ended by the key, and
 * handing a request to the stage.
 */
#include "stage/GameWait.h"

#include "stage/StageWorld.h"

namespace {
constexpr int kSoundMessageRead = 12;
constexpr int kSoundDecide = 1;
}  // namespace

eWaitStep cWaitLoop::Frame(const INPUTWORD& word) {
    const bool down = (word.buttons & ButtonBit(1)) != 0;
    const bool pressed = down && !m_bWasDown;
    m_bWasDown = down;
    if (m_Request.nLeadIn > 0) {
        --m_Request.nLeadIn;
        return eWaitStep::Still;
    }
    if (m_Request.bKey) return pressed ? eWaitStep::Pressed : eWaitStep::Still;
    // With nFrames 3 the first three frames stay still, and the fourth takes the count to -1 and
    // ends the wait.
    return --m_Request.nFrames < 0 ? eWaitStep::Elapsed : eWaitStep::Still;
}

int WaitEndSound(int nKind) { return nKind == WAIT_MESSAGE ? kSoundMessageRead : kSoundDecide; }

void StopGame(cStageWorld& world, const sWaitRequest& request) {
    world.m_Wait = request;
    if (world.m_pGameStop) world.m_pGameStop->Stop(world);
}

bool GameClosing(const cStageWorld& world) { return world.m_pGameStop && world.m_pGameStop->Closing(); }
