#include "stage/Shots.h"

#include "stage/StageWorld.h"

// Placeholder until the shot object is built: a plain moving shot.
cShot& CreateShot(cStageWorld& world, cChara& owner, const std::shared_ptr<cEdShot>& def, const sEmission& emission) {
    auto shot = std::make_unique<cShot>();
    shot->m_pDef = def;
    shot->m_nOwner = owner.m_nId;
    shot->m_nGroup = owner.m_nGroup;
    shot->m_dX = emission.nX;
    shot->m_dY = emission.nY;
    shot->m_dVX = emission.dVX / world.SubSteps();
    shot->m_dVY = emission.dVY / world.SubSteps();
    shot->m_nWidth = emission.nWidth;
    shot->m_nHeight = emission.nHeight;
    shot->UpdateBoxes();
    return world.AddShot(std::move(shot));
}
