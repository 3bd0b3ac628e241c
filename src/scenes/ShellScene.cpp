#include "scenes/ShellScene.h"

#include "gfx/BackBuffer.h"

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
    if (m_Fade.StepIn(m_Manager.m_nFadeStep)) m_nState = 1;
    BackBuffer().FillFaded(m_dwColour, m_Fade.Level());
}

void cShellScene::Wait() { BackBuffer().FillFaded(m_dwColour, m_Fade.Level()); }

void cShellScene::Leave() {
    const bool done = m_Fade.StepOut(m_Manager.m_nFadeStep);
    BackBuffer().FillFaded(m_dwColour, m_Fade.Level());
    if (!done) return;
    BackBuffer().Fill(0xFF000000u);
    FinishLeave();
}
