#include "stage/StageScene.h"

#include <atomic>

#include "gfx/BackBuffer.h"

namespace {
std::atomic<cStageScene*> g_pCurrentStage{nullptr};
constexpr uint32_t kStageColour = 0xFF101010u;
}  // namespace

cStageScene* CurrentStageScene() { return g_pCurrentStage.load(); }

cStageScene::cStageScene(cSceneManagerData& manager) : cScene(manager, SCENE_STAGE) {
    m_lpfnState.resize(STATE_COUNT);
    m_lpfnState[FADE_IN] = [this] { FadeIn(); };
    m_lpfnState[START_DISPLAY] = [this] { m_nState = PLAY; Draw(); };
    m_lpfnState[PLAY] = [this] { Draw(); };
    for (int state : {PAUSE_MENU, CLEAR, RETRY_MENU, GAME_OVER}) m_lpfnState[state] = [this] { m_nState = LEAVE; Draw(); };
    m_lpfnState[LEAVE] = [this] { Leave(); };
    g_pCurrentStage = this;
}

cStageScene::~cStageScene() {
    cStageScene* self = this;
    g_pCurrentStage.compare_exchange_strong(self, nullptr);
}

void cStageScene::LeaveFor(int nextKind) {
    m_Manager.m_nNextScene = nextKind;
    m_nState = LEAVE;
}

void cStageScene::Draw() { BackBuffer().FillFaded(kStageColour, m_Fade.Level()); }

void cStageScene::FadeIn() {
    if (m_Fade.StepIn(m_Manager.m_nFadeStep)) m_nState = START_DISPLAY;
    Draw();
}

void cStageScene::Leave() {
    const bool done = m_Fade.StepOut(m_Manager.m_nFadeStep);
    Draw();
    if (!done) return;
    BackBuffer().Fill(0xFF000000u);
    m_Manager.m_nFrameRate = 60;
    m_nState = -1;
    FinishLeave();
}
