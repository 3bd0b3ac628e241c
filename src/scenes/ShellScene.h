#pragma once
// A scene whose content has not been built yet: it fades in to a plain
// colour, waits, and fades out when asked to leave. The title, world map,
// world menu, challenge list and options scenes use it until their own
// classes exist.
#include <cstdint>

#include "core/Scene.h"

class cShellScene : public cScene {
public:
    cShellScene(cSceneManagerData& manager, int kind);

    // Ask the scene to leave for another kind (what a menu choice will do).
    void LeaveFor(int nextKind);

protected:
    void FadeIn() override;
    void Wait();
    void Leave() override;

private:
    uint32_t m_dwColour;
};
