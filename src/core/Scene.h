#pragma once
// One screen of the program (title, world map, world menu, challenge list,
// stage, options) is a scene: a small state machine whose states are one
// function each. State 0 is always the fade-in and the last state the leave.
#include <functional>
#include <vector>

enum eSceneKind : int {
    SCENE_TITLE = 0,
    SCENE_WORLD_MAP = 1,
    SCENE_WORLD_MENU = 2,
    SCENE_CHALLENGE_LIST = 3,
    SCENE_STAGE = 4,
    SCENE_OPTIONS = 5,
    SCENE_KIND_COUNT = 6,
};

// What scenes read and write of the scene manager.
class cSceneManagerData {
public:
    int m_nScene = SCENE_TITLE;       // current kind
    int m_nNextScene = SCENE_TITLE;   // kind to switch to when the current scene leaves
    int m_nPrevScene = SCENE_TITLE;   // kind of the scene that left last
    int m_nTitleAction = 0;           // title-menu entry that started the current play
    int m_nPlayMode = 0;              // 0 story, 1 challenge, 2 free play, 3 replay
    int m_bRankingOn = 0;
    int m_nFrameRate = 60;
    int m_nFadeStep = 10;
    unsigned m_nFpsAveTime = 0;
    unsigned m_adwFrameTime[16] = {};
    int m_nFramePos = 0;
};

class cScene {
public:
    cScene(cSceneManagerData& manager, int kind) : m_Manager(manager), m_nKind(kind) {}
    virtual ~cScene() = default;
    cScene(const cScene&) = delete;
    cScene& operator=(const cScene&) = delete;

    // Enters on the first call, then runs the current state once.
    void Frame();
    int Kind() const { return m_nKind; }
    int LeaveState() const { return static_cast<int>(m_lpfnState.size()) - 1; }

    int m_nState = -1;   // -1: not entered yet
    int m_nSubState = 0;

protected:
    // One-time set-up when the scene becomes current.
    virtual void Enter() {}
    // State 0: draw and fade in; moves to state 1 when the fade is complete.
    virtual void FadeIn() = 0;
    // The last state: fade out, then hand over to m_nNextScene.
    virtual void Leave() = 0;
    // The common end of every leave: remember who left and switch.
    void FinishLeave();

    cSceneManagerData& m_Manager;
    std::vector<std::function<void()>> m_lpfnState;  // filled by the concrete scene

private:
    int m_nKind;
};
