/*
 * A placeholder scene that fills the back buffer with its kind's colour every frame and runs three
 * states in order: fading in, waiting, then fading out. LeaveFor stores the next kind in the
 * manager and switches to the leaving state. Once the fade-out finishes, the buffer is cleared to
 * black and FinishLeave is called.
 */
#include "scenes/ShellScene.h"

#include "gfx/BackBuffer.h"
#include "gfx/SceneFade.h"

namespace {
// A distinct dark colour per kind, so a switch is visible on screen.
constexpr uint32_t kKindColours[SCENE_KIND_COUNT] = {
    0xFF203060u, 0xFF205030u, 0xFF304020u, 0xFF502030u, 0xFF101010u, 0xFF403050u,
};
}  // namespace

cShellScene::cShellScene(cSceneManagerData& manager, int kind)
    : cScene(manager, kind), m_dwColour(kKindColours[(kind >= 0 && kind < SCENE_KIND_COUNT) ? kind : 0]) {
    m_lpfnState = {[this] { FadeIn(); }, [this] { Wait(); }, [this] { Leave(); }};
}

void cShellScene::LeaveFor(int nextKind) {
    m_Manager.m_nNextScene = nextKind;
    m_nState = LeaveState();
}

void cShellScene::FadeIn() {
    BackBuffer().Fill(m_dwColour);
    // State 1 is Wait, the second entry of m_lpfnState.
    if (SceneFade().In(m_Manager.m_nFadeStep)) m_nState = 1;
}

void cShellScene::Wait() { BackBuffer().Fill(m_dwColour); }

void cShellScene::Leave() {
    BackBuffer().Fill(m_dwColour);
    if (!SceneFade().Out(m_Manager.m_nFadeStep)) return;
    BackBuffer().Fill(0xFF000000u);
    FinishLeave();
}
