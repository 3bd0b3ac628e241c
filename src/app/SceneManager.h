#pragma once
// Runs the program one frame at a time on the game thread: pacing, input,
// making sure exactly the current scene exists, one frame of that scene, the
// frame-rate measurement and the present.
#include <array>
#include <functional>
#include <memory>

#include "core/Clock.h"
#include "core/FrameTiming.h"
#include "core/Scene.h"

// How frames are paced and shown; set once the display mode is chosen.
struct sPresentSettings {
    bool bDirect3D = true;     // texture back end: presents follow the per-second schedule
    bool bVSync = false;       // texture back end: presents wait for the vertical blank instead
    bool bSoftPresent = false; // palette back end in full screen: copy instead of flip
    bool bUnpaced = false;     // headless: no pacing, the simulated clock advances per frame
    int nShowFps = 0;          // 0 off, 1 and 2: frame-rate display
};

class cSceneManager : public cSceneManagerData {
public:
    using SceneFactory = std::function<std::unique_ptr<cScene>(cSceneManagerData&, int kind)>;
    using PresentFn = std::function<void()>;

    cSceneManager(cClock& clock, SceneFactory factory, PresentFn present);
    ~cSceneManager();

    // One frame; false to end the program.
    bool Frame();
    // One frame of a modal loop that a scene runs inside its own frame:
    // paced, restored, polled and presented like a frame, and counted like
    // one (the frame limit, the scripted input, the simulated clock); body
    // runs instead of the scene and draws. False to end the program.
    bool ModalFrame(const std::function<void()>& body);
    // Destroys every scene but kind, and creates kind when it does not exist.
    void Switch(int kind);
    void DestroyAllScenes();

    cScene* Scene(int kind) const;
    sPresentSettings m_Present;
    // Before each frame of the palette back end: restores lost surfaces
    // (false ends the program). Unset: nothing to restore.
    std::function<bool()> m_RestoreLostSurfaces;
    // Each frame before the scene runs: reads the input devices into the
    // input words; gets the number of the frame (from 0). Unset: no input.
    std::function<void(long long frame)> m_PollInput;
    // Stop after this many frames (-1: never).
    long long m_nFrameLimit = -1;
    long long FramesRun() const { return m_nFramesRun; }
    cFrameTiming& Timing() { return m_Timing; }

    // Frames of the test play start directly in the stage scene.
    void StartTestPlay();
    // The same for a replay named at start-up: the stage scene plays it back.
    void StartReplayPlay();

private:
    bool RunFrame(const std::function<void()>& body);
    void RunScene();
    void Pace();
    void MeasureFrame();
    void Present();

    cClock& m_Clock;
    cFrameTiming m_Timing;
    SceneFactory m_Factory;
    PresentFn m_PresentFn;
    std::array<std::unique_ptr<cScene>, SCENE_KIND_COUNT> m_lpScene;
    long long m_nFramesRun = 0;
};
