/*
 * Drives the stage scene frame by frame through the ends of a stage: losing a life, the retry and
 * pause menus, game over, the clear screen with its extra-life messages and ranking registration,
 * and the sub-loop those messages run in. The fixture steers play through cScriptedRules hooks
 * (heroResult for a deadly touch, onAct for a clear), the input word and held keys, and
 * cRecordedSounds, whose onModalFrame acts inside modal frames. TearDown puts back the global
 * system data, options and rankings that tests and loop cases change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../support/FakeClock.h"
#include "../support/TempFolder.h"
#include "StageSceneFixture.h"
#include "core/Clock.h"
#include "data/RankingSet.h"
#include "data/SystemData.h"
#include "data/UserFiles.h"
#include "stage/StageSubLoop.h"

namespace {

constexpr int kF3 = 0x72;
enum { STORY = 0, CHALLENGE = 1, FREE = 2 };
constexpr int kTitleFor[] = {0, 2, 3};  // the title-menu entry that starts each mode

class StageEndTest : public StageSceneTest {
protected:
    // Cases of one test start over with SetUp.
    void SetUp() override {
        StageSceneTest::SetUp();
        // The recorded sounds and modal frames are emptied so each case counts from zero; every
        // case starts with 3 lives, the same stage file and rankings off.
        sounds.sounds.clear();
        sounds.modalFrames = 0;
        progress().m_nLivesLeft = 3;
        progress().SetStageFile("boss.stg4_000");
        manager.m_bRankingOn = 0;
    }
    void TearDown() override {
        // System data, options and rankings are global and outlive the scene, so each one is reset
        // here.
        SetSystemData(saved);
        UserOption() = cOption();
        RankingNow() = cRankingSet();
        StageSceneTest::TearDown();
    }
    static cProgress& progress() { return CurrentPlay().m_Progress; }
    // Changes a copy of the current system data and installs the copy.
    void System(const std::function<void(cSystemData&)>& change) {
        cSystemData data = SystemData();
        change(data);
        SetSystemData(data);
    }
    // The mode is set on the manager first, then the title entry for that mode starts the game.
    void StartIn(int mode) {
        manager.m_nPlayMode = mode;
        Start(kTitleFor[mode]);
        ToPlay();
    }
    // The hero touches a deadly wall; the next frame finds its death played out.
    void Die() {
        // For this one frame, TouchX returns 2 for the hero and every other call on the hero
        // returns 0; the hook is then removed.
        rules.heroResult = [](const std::string& call, cChara&) { return call == "TouchX" ? 2 : 0; };
        scene->Frame();
        rules.heroResult = nullptr;
        ASSERT_TRUE(scene->World().m_pHero->m_bDead);
        // Marking the death as played out lets the next frame move on to what follows it.
        scene->World().m_pHero->m_bDeathPlayed = true;
        scene->Frame();
    }
    // The hero's flows clear the stage with this stage score.
    void Clear(int score = 0) {
        // Only the hero's act sets the score and the clear result, in the single frame run here.
        rules.onAct = [score](cStageWorld& w, cChara& c) {
            if (c.m_nId != kHeroId) return;
            w.m_Progress.m_nScore = score;
            w.m_nResult = RESULT_CLEAR;
        };
        scene->Frame();
        rules.onAct = nullptr;
    }
    // A frame without keys (a menu that has just come up opens, a key held
    // before is let go), then one with these held.
    void Press(uint16_t buttons, uint16_t dirs = 0) {
        scene->Frame();
        // The input word holds the directions first, then the buttons.
        GameInput().Player(0).m_Word = {dirs, buttons};
        scene->Frame();
        GameInput().Player(0).m_Word = {};
    }
    // The ranking display after a registration waits for a new press of
    // button 1: the keys are let go in its first frames and pressed in frame n.
    void PressInRankingDisplay(int n) {
        sounds.onModalFrame = [n](int frame) { GameInput().Player(0).m_Word = {0, frame == n ? ButtonBit(1) : uint16_t(0)}; };
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) scene->Frame();
    }
    // Returns the number of frames run until the scene reaches the state, or -1 if it does not get
    // there within limit frames.
    int FramesUntil(int state, int limit = 300) {
        for (int frame = 1; frame <= limit; ++frame) {
            scene->Frame();
            if (scene->m_nState == state) return frame;
        }
        return -1;
    }

    // Copied when the fixture is built, before any test changes it, and restored in TearDown.
    const cSystemData saved = SystemData();
};

}  // namespace

TEST_F(StageEndTest, ALostLifeLeadsToTheRetryMenuARestartOrTheGameOver) {
    struct {
        int mode;
        bool testPlay;
        int lives;
        int state;
        int livesAfter;
    } cases[] = {
        {STORY, false, 3, cStageScene::RETRY_MENU, 2},
        {CHALLENGE, false, 3, cStageScene::START_DISPLAY, 2},
        {FREE, false, 0, cStageScene::GAME_OVER, 0},
        {FREE, false, kInfiniteLives, cStageScene::START_DISPLAY, kInfiniteLives},
        {FREE, true, 5, cStageScene::START_DISPLAY, 5},
    };
    // In story mode a death leads to the retry menu with a life spent, and in challenge mode the
    // stage restarts at once. In free mode with no lives left the game ends, while infinite lives
    // and test play spend none.
    for (const auto& c : cases) {
        // Each case builds the scene again and tears it down at its end.
        SetUp();
        CurrentPlay().m_bTestPlay = c.testPlay;
        progress().m_nLivesLeft = c.lives;
        StartIn(c.mode);
        scene->Frame();
        Die();
        EXPECT_EQ(scene->m_nState, c.state) << c.mode << " " << c.lives;
        EXPECT_EQ(progress().m_nLivesLeft, c.livesAfter) << c.mode << " " << c.lives;
        if (c.state == cStageScene::START_DISPLAY) {
            EXPECT_EQ(scene->World().m_nStageFrame, 0);  // the next attempt counts from the start
            EXPECT_FALSE(scene->World().m_pHero->m_bDead);
        }
        TearDown();
    }
}

TEST_F(StageEndTest, TheRetryMenuStartsAgainOrGivesUpToTheMap) {
    StartIn(STORY);
    Die();
    ASSERT_EQ(scene->m_nState, cStageScene::RETRY_MENU);
    // Button 1 on the first entry restarts the stage.
    Press(ButtonBit(1));
    EXPECT_EQ(scene->m_nState, cStageScene::START_DISPLAY);
    ToPlay();
    Die();
    ASSERT_EQ(scene->m_nState, cStageScene::RETRY_MENU);
    // Moving down to the second entry, giving up, makes the test's only cursor sound.
    Press(0, kDirDown);
    Press(ButtonBit(1));
    EXPECT_EQ(scene->m_nState, cStageScene::LEAVE);
    EXPECT_EQ(manager.m_nNextScene, SCENE_WORLD_MAP);
    EXPECT_EQ(progress().m_bReturnPending, 1);
    // The two deaths took the lives from 3 to 1.
    EXPECT_EQ(progress().m_nLivesLeft, 1);
    EXPECT_EQ(std::count(sounds.sounds.begin(), sounds.sounds.end(), SE_CURSOR), 1);
}

TEST_F(StageEndTest, GameOverPausesOnSpaceAndLeavesOnButtonOne) {
    progress().m_nLivesLeft = 0;
    StartIn(FREE);
    Die();
    ASSERT_EQ(scene->m_nState, cStageScene::GAME_OVER);
    // Space held for one frame opens the pause menu over the game-over screen.
    keys.held.insert(kSpace);
    scene->Frame();
    keys.held.clear();
    EXPECT_EQ(scene->m_nState, cStageScene::PAUSE_MENU);
    Press(ButtonBit(2));  // cancel: continue
    EXPECT_EQ(scene->m_nState, cStageScene::GAME_OVER);
    Press(ButtonBit(1));
    EXPECT_EQ(scene->m_nState, cStageScene::LEAVE);
    EXPECT_EQ(manager.m_nNextScene, SCENE_TITLE);
    // Leaving is confirmed with the decide sound.
    EXPECT_EQ(sounds.sounds.back(), SE_DECIDE);
}

TEST_F(StageEndTest, RetryIsOfferedWhereTheStageWasClearedBeforeAndNeverInAReplay) {
    cSystemData system;
    cProgress p;
    p.ResetRecord();
    p.m_nStageNo = 3;
    p.m_aChallenge.resize(5);
    // There are three entries when retry is offered and two without it. Free play offers retry
    // except in a replay; story and challenge offer it only once the stage is marked cleared, and
    // m_abPauseRetry off for both modes takes it away again.
    EXPECT_EQ(PauseEntryCount(PLAYMODE_FREE, false, p, system), 3);
    EXPECT_EQ(PauseEntryCount(PLAYMODE_FREE, true, p, system), 2);
    EXPECT_EQ(PauseEntryCount(PLAYMODE_STORY, false, p, system), 2);
    EXPECT_EQ(PauseEntryCount(PLAYMODE_CHALLENGE, false, p, system), 2);
    p.m_anCleared[3] = 1;
    p.m_aChallenge[2].m_bCleared = 1;
    EXPECT_EQ(PauseEntryCount(PLAYMODE_STORY, false, p, system), 3);
    EXPECT_EQ(PauseEntryCount(PLAYMODE_CHALLENGE, false, p, system), 3);
    system.m_abPauseRetry[0] = system.m_abPauseRetry[1] = 0;
    EXPECT_EQ(PauseEntryCount(PLAYMODE_STORY, false, p, system), 2);
    EXPECT_EQ(PauseEntryCount(PLAYMODE_CHALLENGE, false, p, system), 2);
}

TEST_F(StageEndTest, PauseRetryRestoresTheStageStartAndQuitLeavesOrClosesTheTestPlay) {
    StartIn(FREE);
    // After a few frames of play, the lives and total are changed so the retry can be seen
    // restoring them.
    for (int i = 0; i < 5; ++i) scene->Frame();
    progress().m_nLivesLeft = 1;
    progress().m_nTotal = 999;
    keys.held.insert(kSpace);
    scene->Frame();
    keys.held.clear();
    ASSERT_EQ(scene->m_nState, cStageScene::PAUSE_MENU);
    Press(0, kDirDown);  // continue -> retry
    Press(ButtonBit(1));
    EXPECT_EQ(scene->m_nState, cStageScene::START_DISPLAY);
    // The values from the start of the stage come back: 3 lives and a total of 0.
    EXPECT_EQ(progress().m_nLivesLeft, 3);
    EXPECT_EQ(progress().m_nTotal, 0);
    EXPECT_TRUE(scene->m_bHoldButtons);
    EXPECT_EQ(scene->World().m_nStageFrame, 0);

    for (bool testPlay : {true, false}) {
        CurrentPlay().m_bTestPlay = testPlay;
        ToPlay();
        keys.held.insert(kSpace);
        scene->Frame();
        keys.held.clear();
        Press(0, kDirUp);  // continue -> quit
        Press(ButtonBit(1));
        // Only the quit in test play asks the app to close, so the count is still 1 after both
        // passes; a normal play leaves the scene instead.
        EXPECT_EQ(app.closeRequests, 1);
        EXPECT_EQ(scene->m_nState, testPlay ? cStageScene::PAUSE_MENU : cStageScene::LEAVE);
        // The scene is put back into play so the next pass can open the pause menu again.
        scene->m_nState = cStageScene::PLAY;
    }
    EXPECT_EQ(manager.m_nNextScene, SCENE_TITLE);
}

TEST_F(StageEndTest, EachExtraLifeStopsTheGameForThirtyFrames) {
    struct {
        int lives, frames, livesAfter;
    } cases[] = {{3, 60, 5}, {98, 30, 99}, {kInfiniteLives, 0, kInfiniteLives}};
    // 250 + 180 = 430 earns two lives at 100 points each, with 30 modal frames and one extra-life
    // sound per life. At 98 lives only one fits, and infinite lives get no message.
    for (const auto& c : cases) {
        SetUp();
        System([](cSystemData& s) {
            s.m_bExtraLifeOn = 1;
            s.m_nExtraLifeScore = 100;
        });
        progress().m_nLivesLeft = c.lives;
        progress().m_nTotal = 250;
        StartIn(FREE);
        Clear(180);
        EXPECT_EQ(scene->m_nState, cStageScene::CLEAR);
        EXPECT_EQ(sounds.modalFrames, c.frames) << c.lives;
        EXPECT_EQ(progress().m_nLivesLeft, c.livesAfter);
        EXPECT_EQ(progress().m_nTotal, 430);
        EXPECT_EQ(std::count(sounds.sounds.begin(), sounds.sounds.end(), SE_EXTRA_LIFE), c.frames / 30);
        EXPECT_EQ(std::count(sounds.sounds.begin(), sounds.sounds.end(), SE_CLEAR), 1);
        TearDown();
    }
}

TEST_F(StageEndTest, ACloseDuringTheExtraLifeMessageEndsItAndTheStageAsksAgain) {
    System([](cSystemData& s) {
        s.m_bExtraLifeOn = 1;
        s.m_nExtraLifeScore = 100;
    });
    StartIn(FREE);
    // The first request only stops the loop (the close handler's part).
    sounds.onModalFrame = [this](int frame) {
        EXPECT_TRUE(StageSubLoopRunning());
        // This is set on modal frame 5, inside the first message.
        if (frame == 5) scene->m_bQuitRequested = true;
    };
    Clear(200);
    EXPECT_EQ(sounds.modalFrames, 5);
    EXPECT_EQ(app.closeRequests, 1);
    EXPECT_EQ(progress().m_nLivesLeft, 4);  // the second life is not shown nor added
    EXPECT_FALSE(StageSubLoopRunning());
}

TEST(StageSubLoop, ALoopStartedWhileClosingWaitsTwoSecondsAndRunsNoFrame) {
    cFakeClock clock;
    SetClock(&clock);
    std::atomic<bool> quit{true};
    int frames = 0;
    // With quit already set, the loop runs no frame and returns false once the fake clock has
    // moved by 2000.
    EXPECT_FALSE(RunStageSubLoop(quit, [&] { return ++frames < 3; }));
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(clock.now, 2000u);
    quit = false;
    // The frame callback is called until it returns false: true twice, then false on the third
    // call.
    EXPECT_TRUE(RunStageSubLoop(quit, [&] { return ++frames < 3; }));
    EXPECT_EQ(frames, 3);
    // The global clock is put back.
    SetClock(nullptr);
}

TEST_F(StageEndTest, TheClearScreenAdvancesByItselfOnceTheBannerIsIn) {
    // With a clear banner the screen leaves after 50 frames, and without one after 1; the scene
    // then asks for the stage again.
    for (bool banner : {true, false}) {
        cStageData data = MakeStage(20, 15, 2, 12);
        data.m_bStartBanner2 = 0;
        data.m_bAutoAdvance = 1;
        data.m_bClearBanner = banner;
        Play(data);
        progress().SetStageFile("boss.stg4_000");
        StartIn(FREE);
        Clear();
        ASSERT_EQ(scene->m_nState, cStageScene::CLEAR);
        EXPECT_EQ(FramesUntil(cStageScene::LEAVE), banner ? 50 : 1);
        EXPECT_EQ(manager.m_nNextScene, SCENE_STAGE);  // a single free stage is played again
        scene->Frame();  // the fade-out's first frame, still clear
        EXPECT_TRUE(sounds.reloads.empty());
        scene->Frame();  // the fade is done: the stage file is read again
        EXPECT_EQ(sounds.reloads, std::vector<std::string>{"boss.stg4_000"});
        sounds.reloads.clear();
    }
}

TEST_F(StageEndTest, ButtonOneEndsTheClearScreenAndRegistersARankedResult) {
    // The ranking is stored under user_data/free, which is created for this test.
    cTempFolder folder;
    std::filesystem::create_directories("user_data/free");
    manager.m_bRankingOn = 1;
    UserOption().m_nRankingMode = 2;  // automatic, the name typed
    progress().m_szName = "abc";
    StartIn(FREE);
    Clear(300);
    // Button 1 is pressed in the third modal frame of the ranking display.
    PressInRankingDisplay(3);
    ASSERT_TRUE(scene->LastClear().bRanked);
    Press(ButtonBit(1));  // too early: the screen is not ready
    EXPECT_EQ(scene->m_nState, cStageScene::CLEAR);
    // Fifty more frames do not end the clear screen by themselves.
    RunFrames(50);
    EXPECT_EQ(scene->m_nState, cStageScene::CLEAR);
    Press(ButtonBit(1));
    EXPECT_EQ(scene->m_nState, cStageScene::LEAVE);
    EXPECT_EQ(sounds.nameEntries, 1);
    EXPECT_EQ(std::count(sounds.sounds.begin(), sounds.sounds.end(), SE_RANKING_ENTERED), 1);
    EXPECT_EQ(sounds.modalFrames, 3);  // the ranking shown until button 1
    // The result is read back from the stored ranking of the free stage.
    const cRankingSet file = LoadRanking(PLAYMODE_FREE, "boss.stg4_000");
    EXPECT_EQ(file.m_aGenre[0].m_aEntry[0].m_nValue, 300);
    EXPECT_EQ(file.m_aGenre[0].m_aEntry[0].m_szName, "abc");
}

TEST_F(StageEndTest, WithRegistrationOnTheKeyF3RegistersOnceAndButtonOneOnlyLeaves) {
    cTempFolder folder;
    std::filesystem::create_directories("user_data/free");
    manager.m_bRankingOn = 1;
    UserOption().m_nRankingMode = 1;  // on the key, the fixed name
    UserOption().m_szRankingName = "fix";
    StartIn(FREE);
    Clear(300);
    PressInRankingDisplay(3);
    // F3 held over two frames registers only once.
    keys.held.insert(kF3);
    scene->Frame();
    scene->Frame();
    keys.held.clear();
    GameInput().Player(0).m_Word = {};  // the press that closed the ranking is let go
    EXPECT_EQ(sounds.nameEntries, 0);
    EXPECT_EQ(std::count(sounds.sounds.begin(), sounds.sounds.end(), SE_RANKING_ENTERED), 1);
    EXPECT_EQ(RankingNow().m_aGenre[0].m_aEntry[0].m_szName, "fix");
    // The ranking display again closed on its third modal frame.
    EXPECT_EQ(sounds.modalFrames, 3);
    EXPECT_EQ(sounds.sounds.back(), SE_DECIDE);
    RunFrames(50);
    // Button 1 now leaves, again with the decide sound.
    Press(ButtonBit(1));
    EXPECT_EQ(scene->m_nState, cStageScene::LEAVE);
    EXPECT_EQ(sounds.sounds.back(), SE_DECIDE);
}

namespace {

TEST_F(StageEndTest, TheRankingDisplayTurnsToTheNextRankedGenreOnV) {
    cTempFolder folder;
    std::filesystem::create_directories("user_data/free");
    System([](cSystemData& s) {
        s.m_aModeRule[PLAYMODE_FREE].m_abRule = {1, 0, 1, 0, 0};  // score and clear time
    });
    manager.m_bRankingOn = 1;
    UserOption().m_nRankingMode = 3;  // automatic, the fixed name
    StartIn(FREE);
    Clear(300);
    // The sounds so far are dropped, so only the genre turns are counted.
    sounds.sounds.clear();
    // V is held in modal frames 2 and 5, and button 1 is pressed in frame 7, which closes the
    // ranking display.
    sounds.onModalFrame = [this](int frame) {
        keys.held.clear();
        if (frame == 2 || frame == 5) keys.held.insert('V');
        GameInput().Player(0).m_Word = {0, frame == 7 ? ButtonBit(1) : uint16_t(0)};
    };
    // Button 1 is pressed until the clear screen is left, at most 300 times.
    for (int frame = 0; frame < 300 && scene->m_nState == cStageScene::CLEAR; ++frame) Press(ButtonBit(1));
    // Two turns through the two ranked genres come back to genre 0.
    EXPECT_EQ(std::count(sounds.sounds.begin(), sounds.sounds.end(), SE_RANKING_GENRE), 2);
    EXPECT_EQ(progress().m_nRankingGenre, 0);  // score, clear time, score
    EXPECT_EQ(sounds.modalFrames, 7);
}

}  // namespace
