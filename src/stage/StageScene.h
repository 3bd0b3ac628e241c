#pragma once
// The stage scene. Its states: 0 fade-in, 1 stage-start display, 2 play,
// 3 pause menu, 4 stage clear, 5 retry menu, 6 game over, 7 leave. The stage
// runtime fills them in; until then the scene fades in and idles in play.
#include <atomic>

#include "core/Scene.h"
#include "gfx/Fade.h"

class cStageScene : public cScene {
public:
    enum eState { FADE_IN, START_DISPLAY, PLAY, PAUSE_MENU, CLEAR, RETRY_MENU, GAME_OVER, LEAVE, STATE_COUNT };

    explicit cStageScene(cSceneManagerData& manager);
    ~cStageScene() override;

    // Set by the close handler while a modal sub-loop of the stage runs.
    std::atomic<bool> m_bQuitRequested{false};
    int m_nFps = 0;             // frame rate measured by the scene manager
    int m_nStageFrameRate = 60; // the stage's own frame-rate setting

    void LeaveFor(int nextKind);

protected:
    void FadeIn() override;
    void Leave() override;

private:
    void Draw();
    cFade m_Fade;
};

// The stage scene while it exists, else null.
cStageScene* CurrentStageScene();
