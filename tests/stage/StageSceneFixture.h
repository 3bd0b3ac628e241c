#pragma once
// The stage scene driven frame by frame: a stage built in code as the play
// in progress, keys held by the test, replay saves and sounds written down,
// the frame's rules scripted.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "../support/FakeAppServices.h"
#include "ScriptedRules.h"
#include "StageFixture.h"
#include "data/CurrentPlay.h"
#include "gfx/SceneFade.h"
#include "input/FrameDevices.h"
#include "input/InputState.h"
#include "input/Replay.h"
#include "input/ReplayServices.h"
#include "stage/StageScene.h"

constexpr int kSpace = 0x20;
constexpr int kF1 = 0x70;

class cHeldKeys : public cInputDevices {
public:
    cHeldKeys() { SetFrameDevices(this); }
    ~cHeldKeys() override { SetFrameDevices(nullptr); }
    bool IsKeyDown(int key) const override { return held.count(key) != 0; }
    bool ReadJoystick(int, JOYSTICKREADING&) override { return false; }
    int JoystickCount() const override { return 0; }
    std::set<int> held;
};

class cReplaySaves : public cReplayServices {
public:
    cReplaySaves() { SetReplayServices(this); }
    ~cReplaySaves() override { SetReplayServices(nullptr); }
    void PlaySystemSound(int) override {}
    void SaveReplayNow(int which) override { saved.push_back(which); }
    std::vector<int> saved;
};

class StageSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        cStageData data = MakeStage(20, 15, 2, 12);
        data.m_bStartBanner1 = 0;
        data.m_bStartBanner2 = 1;
        Play(data);
        ResetReplayRecordings();
        GameInput().Player(0).m_Word = INPUTWORD();
    }
    void TearDown() override { CurrentPlay() = cCurrentPlay(); }

    static void Play(const cStageData& data) {
        cCurrentPlay& play = CurrentPlay();
        play = cCurrentPlay();
        play.m_Stage = data;
        play.m_Pristine = data;
        play.m_FixedSeed = 7;
    }

    // Entered as from another stage, the scene loads only the optional
    // background sheets, so it runs without pictures.
    void Start(int titleAction = 3) {
        manager.m_nPrevScene = SCENE_STAGE;
        manager.m_nTitleAction = titleAction;
        manager.m_nFadeStep = 255;  // each fade takes two frames
        SceneFade().Reset();        // a scene of an earlier test may have left one half done
        scene = std::make_unique<cStageScene>(manager, &rules);
    }
    // Frames until the scene plays; the number of stage-start frames.
    int ToPlay() {
        int startFrames = 0;
        for (int i = 0; i < 400 && scene->m_nState != cStageScene::PLAY; ++i) {
            if (scene->m_nState == cStageScene::START_DISPLAY) ++startFrames;
            scene->Frame();
        }
        return startFrames;
    }

    cFakeAppServices app;
    cRecordedSounds sounds;
    cHeldKeys keys;
    cReplaySaves saves;
    cScriptedRules rules;
    cSceneManagerData manager;
    std::unique_ptr<cStageScene> scene;
};
