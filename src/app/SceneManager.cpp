#include "app/SceneManager.h"

#include <exception>
#include <new>

#include "core/AppServices.h"
#include "core/Report.h"
#include "data/SystemData.h"
#include "gfx/PaletteAnimation.h"
#include "gfx/RenderDevice.h"
#include "gfx/SystemFonts.h"
#include "stage/StageScene.h"

cSceneManager::cSceneManager(cClock& clock, SceneFactory factory, PresentFn present)
    : m_Clock(clock), m_Timing(clock), m_Factory(std::move(factory)), m_PresentFn(std::move(present)) {}

cSceneManager::~cSceneManager() { DestroyAllScenes(); }

cScene* cSceneManager::Scene(int kind) const {
    return (kind >= 0 && kind < SCENE_KIND_COUNT) ? m_lpScene[static_cast<size_t>(kind)].get() : nullptr;
}

void cSceneManager::DestroyAllScenes() {
    for (auto& scene : m_lpScene) scene.reset();
}

void cSceneManager::Switch(int kind) {
    for (int other = 0; other < SCENE_KIND_COUNT; ++other)
        if (other != kind) m_lpScene[static_cast<size_t>(other)].reset();
    if (kind < 0 || kind >= SCENE_KIND_COUNT || m_lpScene[static_cast<size_t>(kind)]) return;
    try {
        m_lpScene[static_cast<size_t>(kind)] = m_Factory(*this, kind);
    } catch (const std::bad_alloc&) {
        ErrorBox("メモリが不足しています！");
        AppServices().PostCloseRequest();
    }
}

void cSceneManager::StartTestPlay() {
    m_nPlayMode = 2;
    m_bRankingOn = 1;
    m_nTitleAction = 3;
    m_nScene = SCENE_STAGE;
    m_nPrevScene = SCENE_TITLE;
}

void cSceneManager::StartReplayPlay() {
    m_nPlayMode = 3;
    m_bRankingOn = 0;
    m_nTitleAction = 4;
    m_nScene = SCENE_STAGE;
    m_nPrevScene = SCENE_TITLE;
}

void cSceneManager::Pace() {
    // The palette back end paces before the frame; the texture back end
    // paces its presents (Present below). Headless runs are not paced.
    if (m_Present.bUnpaced || m_Present.bDirect3D) return;
    while (!m_Timing.FrameDue(m_nFrameRate)) m_Clock.SleepMs(1);
}

bool cSceneManager::Frame() {
    return RunFrame([this] {
        // Before the scene draws: its characters take this frame's tints,
        // and a fade sets its palette over the turned entries.
        const cSystemData& system = SystemData();
        PaletteAnimation().Step(system.m_bPaletteAnim != 0, system.m_nPaletteAnimStep);
        RunScene();
        MeasureFrame();
    });
}

bool cSceneManager::ModalFrame(const std::function<void()>& body) { return RunFrame(body); }

bool cSceneManager::RunFrame(const std::function<void()>& body) {
    if (m_nFrameLimit >= 0 && m_nFramesRun >= m_nFrameLimit) return false;
    // Numbered as it starts: the modal frames inside a frame take the
    // numbers after it.
    const long long frame = m_nFramesRun++;
    Pace();
    m_Timing.StartFrame();
    if (!m_Present.bDirect3D && m_RestoreLostSurfaces && !m_RestoreLostSurfaces()) return false;
    if (m_PollInput) m_PollInput(frame);
    body();
    // A modal loop inside the frame ran into the frame limit: the run ends
    // with the last frame that loop showed, not with what the frame drew
    // after the loop was cut short.
    if (m_nFrameLimit >= 0 && m_nFramesRun > frame + 1 && m_nFramesRun >= m_nFrameLimit) return true;
    Present();
    if (m_Present.bUnpaced) m_Clock.AdvanceFrame(m_nFrameRate);
    return true;
}

void cSceneManager::RunScene() {
    try {
        Switch(m_nScene);
    } catch (const std::exception& error) {
        TraceClose("%s", error.what());
    }
    cScene* scene = Scene(m_nScene);
    if (!scene) return;
    try {
        scene->Frame();
    } catch (const std::bad_alloc&) {
        ErrorBox("メモリが不足しています！");
        AppServices().PostCloseRequest();
    } catch (const std::exception& error) {
        TraceClose("%s", error.what());
    }
}

void cSceneManager::MeasureFrame() {
    const int fps = m_Timing.CountFrame();
    const uint32_t frameTime = m_Timing.FrameTime();
    if (cStageScene* stage = dynamic_cast<cStageScene*>(Scene(SCENE_STAGE))) stage->m_nFps = fps;
    if (m_Present.nShowFps == 0) return;
    m_adwFrameTime[m_nFramePos] = frameTime;
    if (++m_nFramePos == 16) {
        m_nFramePos = 0;
        unsigned sum = 0;
        for (unsigned time : m_adwFrameTime) sum += time;
        m_nFpsAveTime = sum >> 4;
    }
    if (m_Present.nShowFps == 2)
        SystemFont(0).DrawTextF(DDBackBufferSurface(), 549, 469, "FPS%2d(%2d)", fps, int(m_nFpsAveTime));
    else
        SystemFont(1).DrawTextF(DDBackBufferSurface(), 495, 463, "FPS%2d(%2d)", fps, int(m_nFpsAveTime));
}

void cSceneManager::Present() {
    if (m_Present.bDirect3D && !m_Present.bVSync && !m_Present.bUnpaced) {
        while (!m_Timing.PresentDue(m_nFrameRate)) m_Clock.SleepMs(1);
    }
    if (m_PresentFn) m_PresentFn();
}
