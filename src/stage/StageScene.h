#pragma once
// The stage scene. Its states: 0 fade-in, 1 stage-start display, 2 play,
// 3 pause menu, 4 stage clear, 5 retry menu, 6 game over, 7 leave. It owns
// the stage's world (map, objects, camera, timers) and its pictures; the
// stage data and the play state it plays are the play in progress.
#include <atomic>
#include <memory>

#include "core/Scene.h"
#include "stage/BackgroundLayers.h"
#include "stage/StageClear.h"
#include "stage/StageEndMenus.h"
#include "stage/StageImages.h"
#include "stage/StageSetup.h"
#include "stage/StageWorld.h"

class cStageRules;

class cStageScene : public cScene, private cGameStop {
public:
    enum eState { FADE_IN, START_DISPLAY, PLAY, PAUSE_MENU, CLEAR, RETRY_MENU, GAME_OVER, LEAVE, STATE_COUNT };

    // rules: the rules the frames play by (tests script single steps).
    explicit cStageScene(cSceneManagerData& manager, cStageRules* rules = nullptr);
    ~cStageScene() override;

    // Set by the close handler while a modal sub-loop of the stage runs.
    std::atomic<bool> m_bQuitRequested{false};
    int m_nFps = 0;  // frame rate measured by the scene manager

    cStageWorld& World() { return m_World; }
    // Ask the scene to leave for another kind.
    void LeaveFor(int nextKind);
    // The set-up of this stage start as the scene sees it.
    sStageStart StartInfo() const;
    // Runs the set-up again (bRestart true), copies the stage's frame rate
    // to the scene manager and goes to the stage-start display.
    bool Restart(bool bNewMusic);

    int m_nPauseState = 0;
    int m_nPauseSubState = 0;
    bool m_bHoldButtons = false;
    // The last clear: totals, rank positions.
    const sClearResult& LastClear() const { return m_Clear; }

protected:
    void Enter() override;
    void FadeIn() override;
    void Leave() override;

private:
    void StartDisplay();
    void Play();
    // Step 5 of a frame: the hero's input word. False when a replay ran out
    // (the stage has been started over).
    bool TakeInput();
    void PauseMenu();
    void ClearScreen();
    void RetryMenu();
    void GameOver();
    // The update half of the drawing (what drawing steps), then the render half.
    void DrawStage(bool bPause = false);
    // Only the render half: a still frame.
    void RenderStage(bool bPause = false);
    // The hero's death has played out: what comes next.
    void AfterHeroDeath();
    // Space, read directly: the pause menu, coming back to this state.
    bool PauseOnSpace();
    // The bookkeeping of a clear and the extra lives' messages.
    void StageClear();
    // One extra life's message over the still stage: false when the program
    // is closing.
    bool ShowExtraLife();
    // A command stopped the game: the wait loop of still frames.
    bool Closing() const override { return m_bQuitRequested; }
    void Stop(cStageWorld& world) override;
    // A frame in which the stage stands still, drawn into the back buffer.
    void DrawStillFrame();
    // Rankings are kept for this play (the editor's plays keep none).
    bool RankingOn() const;
    void RegisterRanking();
    // The ranking display after a registration: false when the program is closing.
    bool ShowRanking();
    // Leaves after a clear for the scene NextAfterClear chooses.
    void LeaveAfterClear();
    bool IsReplay() const;
    bool IsEditorTestPlay() const;
    void StartNewRun();

    cStageRules& m_Rules;
    cStageWorld m_World;
    cStageBackgrounds m_Backgrounds;
    cStageImageSets m_Images;
    cStageMenu m_Menu;
    sClearResult m_Clear;
    int m_nClearCounter = 0;
    bool m_bRegistered = false;  // the ranking registration runs once per clear
};

// The stage scene while it exists, else null.
cStageScene* CurrentStageScene();
