/*
 * Tests drive cStageScene one frame at a time through the StageSceneTest fixture: Start builds the
 * scene, ToPlay runs it through the stage-start state, and each later Frame call advances play.
 * The cases check how many start-banner frames show, that Space and F1 take effect before the
 * stage frame counter moves, how held buttons and movement locks are filtered before they reach
 * the replay recording, that a loaded replay feeds its recorded directions and then starts over,
 * and that a stage whose setup fails never runs. The recording under test is the global
 * g_ReplayNow.
 */
#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "StageSceneFixture.h"
#include "input/ReplayFiles.h"

namespace {

// Copies any iterable of ints into a std::vector<int>, so gtest can compare a recording column
// with a literal list and print both on failure.
template <class List>
std::vector<int> Ints(const List& list) {
    return std::vector<int>(list.begin(), list.end());
}

TEST_F(StageSceneTest, StartBannersShowFor79FramesEach) {
    struct {
        int banner1, banner2;
        bool editorTest;
        int frames;
    } cases[] = {{0, 1, false, 80}, {1, 1, false, 159}, {0, 0, false, 1}, {1, 1, true, 1}};
    for (const auto& c : cases) {
        cStageData data = MakeStage(20, 15, 2, 12);
        data.m_bStartBanner1 = c.banner1;
        data.m_bStartBanner2 = c.banner2;
        Play(data);
        // The chained assignment sets both flags at once, so only the last case is an editor test
        // play.
        CurrentPlay().m_bTestPlay = CurrentPlay().m_bFromEditor = c.editorTest;
        Start();
        EXPECT_EQ(ToPlay(), c.frames) << c.banner1 << c.banner2 << c.editorTest;
        // Banner frames never advance the stage frame counter.
        EXPECT_EQ(scene->World().m_nStageFrame, 0);
    }
}

// The first play frame brings the counter to 1. The Space frame opens the pause menu, stores PLAY
// as the state to return to, keeps the counter at 1, and plays only the pause sound.
TEST_F(StageSceneTest, SpacePausesBeforeTheFrameCounts) {
    Start();
    ToPlay();
    scene->Frame();
    EXPECT_EQ(scene->World().m_nStageFrame, 1);
    keys.held.insert(kSpace);
    scene->Frame();
    EXPECT_EQ(scene->m_nState, cStageScene::PAUSE_MENU);
    EXPECT_EQ(scene->m_nPauseState, cStageScene::PLAY);
    EXPECT_EQ(scene->World().m_nStageFrame, 1);
    EXPECT_EQ(sounds.sounds, std::vector<int>{SE_PAUSE});
}

TEST_F(StageSceneTest, AnF1SaveSkipsTheFrame) {
    Start();
    ToPlay();
    GameInput().Player(0).m_Word.dirBits = kDirRight;
    for (int i = 0; i < 3; ++i) scene->Frame();
    // Makes sure the three right-held frames reached the recording, so the run length checked
    // after F1 means something.
    ASSERT_TRUE(g_ReplayNow.HasDirections());
    keys.held.insert(kF1);
    scene->Frame();
    EXPECT_EQ(saves.saved, std::vector<int>{0});
    EXPECT_EQ(scene->World().m_nStageFrame, 3);
    // F1 saves replay 0, and that frame neither counts nor lengthens the run of three right
    // frames.
    EXPECT_EQ(Ints(g_ReplayNow.m_Data.m_anDirRun), (std::vector<int>{3}));
}

TEST_F(StageSceneTest, HeldButtonsAndLocksAreFilteredBeforeTheRecording) {
    Start();
    ToPlay();
    INPUTWORD& word = GameInput().Player(0).m_Word;
    // Sets the flag as if the button were still held from a menu.
    scene->m_bHoldButtons = true;
    word = {kDirLeft, 1};
    scene->Frame();  // still held from the menu: ignored
    EXPECT_EQ(word.buttons, 0);
    word = {kDirLeft, 0};
    scene->Frame();  // let go
    EXPECT_FALSE(scene->m_bHoldButtons);
    word = {kDirLeft, 1};
    scene->Frame();
    scene->World().m_pHero->m_bLockMove = true;
    word = {kDirLeft, 1};
    scene->Frame();
    // In the run-length columns, button 0 covers frames 1–2 and button 1 covers frames 3–4, so the
    // move lock does not filter buttons. The direction is left for three frames and then 0 under
    // the lock.
    EXPECT_EQ(Ints(g_ReplayNow.m_Data.m_anBtn), (std::vector<int>{0, 1}));
    EXPECT_EQ(Ints(g_ReplayNow.m_Data.m_anBtnRun), (std::vector<int>{2, 2}));
    EXPECT_EQ(Ints(g_ReplayNow.m_Data.m_anDir), (std::vector<int>{kDirLeft, 0}));
    EXPECT_EQ(Ints(g_ReplayNow.m_Data.m_anDirRun), (std::vector<int>{3, 1}));
}

TEST_F(StageSceneTest, AReplayPlaysItsRecordingThenStartsOver) {
    cTempFolder folder;
    const cStageData data = CurrentPlay().m_Stage;
    // The recording holds three frames, right, right and left, all with button 0. It is saved with
    // seed 1234 and three lives at the start.
    for (uint16_t dir : {kDirRight, kDirRight, kDirLeft}) g_ReplayNow.ReplayAppend(dir, 0);
    g_ReplayNow.m_Data.m_nSeed = 1234;
    g_ReplayNowStart.m_nLivesLeft = 3;
    const std::string path = (folder.Path() / "c01-1_00.rpl4_698").string();
    ASSERT_TRUE(SaveReplay(0, path, data, data));
    CurrentPlay().m_szReplayPath = path;
    // This value of 9 must be replaced by the three lives stored in the file.
    CurrentPlay().m_Progress.m_nLivesLeft = 9;

    Start(4);
    // The single REPLAY banner takes 79 + 1 frames.
    EXPECT_EQ(ToPlay(), 80);  // the "REPLAY" banner
    EXPECT_EQ(scene->World().m_Random.State(), 1234u);
    EXPECT_EQ(CurrentPlay().m_Progress.m_nLivesLeft, 3);  // the start state of the file
    std::vector<uint16_t> played;
    for (int i = 0; i < 3; ++i) {
        scene->Frame();
        played.push_back(GameInput().Player(0).m_Word.dirBits);
    }
    EXPECT_EQ(played, (std::vector<uint16_t>{kDirRight, kDirRight, kDirLeft}));
    EXPECT_EQ(scene->World().m_nStageFrame, 3);
    // On the fourth frame the recording runs out. The scene goes back to the start display with
    // the counter at 0, then replays from the first recorded direction.
    scene->Frame();  // the recording has run out
    EXPECT_EQ(scene->m_nState, cStageScene::START_DISPLAY);
    EXPECT_EQ(scene->World().m_nStageFrame, 0);
    EXPECT_EQ(ToPlay(), 80);
    scene->Frame();
    EXPECT_EQ(GameInput().Player(0).m_Word.dirBits, kDirRight);
    // Space pauses a replay like a live play.
    keys.held.insert(kSpace);
    scene->Frame();
    EXPECT_EQ(scene->m_nState, cStageScene::PAUSE_MENU);
    // Pausing a replay asks the app for no close.
    EXPECT_EQ(app.closeRequests, 0);
}

TEST_F(StageSceneTest, AFailedSetUpRunsNothingOfTheStage) {
    cStageData data = MakeStage(20, 15, 2, 12);
    // A negative width makes setup fail. After 200 frames the counter is still 0, the app has been
    // asked to close, and any entry in rules.calls is an empty string.
    data.m_nWidth = -3;
    Play(data);
    Start();
    for (int i = 0; i < 200; ++i) scene->Frame();
    EXPECT_TRUE(scene->World().m_bSetupFailed);
    EXPECT_EQ(scene->World().m_nStageFrame, 0);
    EXPECT_GE(app.closeRequests, 1);
    EXPECT_TRUE(rules.calls.empty() ||
                std::all_of(rules.calls.begin(), rules.calls.end(), [](const std::string& c) { return c.empty(); }));
}

}  // namespace
