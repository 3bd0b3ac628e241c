/*
 * Tests the handlers behind the main loop's file requests: opening a stage, opening or saving a
 * replay, and name entry. A scripted picker records the setup it is shown and returns a set
 * answer, and hooks record paths instead of loading anything. Each test calls DispatchMainRequest,
 * then checks g_App's done and ok flags, the close requests counted by the fake services, the
 * picker's title, filter and start folder, and the current play's paths.
 */
#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/FileRequests.h"
#include "app/MainRequests.h"
#include "../support/FakeAppServices.h"
#include "../support/TempFolder.h"
#include "data/CurrentPlay.h"
#include "data/SystemIni.h"
#include "input/Replay.h"

namespace {

class cScriptedPicker final : public cFilePicker {
public:
    // An empty answer stands for a cancelled picker; opening and saving share one answer.
    std::optional<std::string> PickFileToOpen(const sFilePickerSetup& setup) override {
        seen = setup;
        return answer;
    }
    std::optional<std::string> PickFileToSave(const sFilePickerSetup& setup) override {
        seen = setup;
        return answer;
    }
    std::optional<std::string> answer;
    sFilePickerSetup seen;
};

struct FileRequestsTest : ::testing::Test {
    void SetUp() override {
        InstallFileRequestHandlers();
        hooks.picker = &picker;
        // Opening a stage and loading a replay share this hook; it fails when loadSucceeds is
        // false.
        hooks.startFreePlay = [this](const std::string& path) {
            started.push_back(path);
            return loadSucceeds;
        };
        hooks.loadReplay = hooks.startFreePlay;
        // The save hook records the replay buffer index in front of the path.
        hooks.saveReplay = [this](int which, const std::string& path) {
            started.push_back(std::to_string(which) + ":" + path);
            return loadSucceeds;
        };
        SetFileRequestHooks(hooks);
        // Done starts false and ok true, so each test sees what the handler changed.
        g_App.m_bRequestDone = false;
        g_App.m_bRequestOk = true;
    }
    // CurrentPlay is shared by every test, so its paths are emptied here.
    void TearDown() override {
        SetFileRequestHooks({});
        CurrentPlay().m_szReplayPath.clear();
        CurrentPlay().m_szStagePath.clear();
    }
    cScriptedPicker picker;
    cFakeAppServices services;
    sFileRequestHooks hooks;
    std::vector<std::string> started;
    bool loadSucceeds = true;
};

}  // namespace

TEST_F(FileRequestsTest, ChosenStageStartsFreePlayAndReportsSuccess) {
    picker.answer = "data\\stg4\\c01-1.stg4_003";
    DispatchMainRequest(UM_OPEN_STAGE, 0, 0);
    EXPECT_TRUE(g_App.m_bRequestDone);
    EXPECT_TRUE(g_App.m_bRequestOk);
    EXPECT_EQ(started, (std::vector<std::string>{"data\\stg4\\c01-1.stg4_003"}));
    EXPECT_EQ(picker.seen.startFolder, "data\\stg4\\");
    EXPECT_EQ(picker.seen.title, "ステージファイルの読み込み");
    EXPECT_EQ(picker.seen.filterLabel, "StageFile ( *.stg4_*;*.rpl4_* )");
    EXPECT_EQ(picker.seen.pattern, "*.stg4_*;*.rpl4_*");
    EXPECT_EQ(services.closeRequests, 0);
}

TEST_F(FileRequestsTest, AChosenFileThatFailsToLoadIsAFailureAndCloses) {
    picker.answer = "user_data\\rpl4\\broken.rpl4_698";
    loadSucceeds = false;
    // Each request kind that picks a file which then fails to load ends done but not ok and asks
    // once to close, three closes in all.
    for (uint32_t request : {UM_OPEN_STAGE, UM_OPEN_REPLAY, UM_SAVE_REPLAY}) {
        g_App.m_bRequestDone = false;
        g_App.m_bRequestOk = true;
        // The second argument 1 picks the second replay buffer for the save.
        DispatchMainRequest(request, 1, 0);
        EXPECT_TRUE(g_App.m_bRequestDone) << request;
        EXPECT_FALSE(g_App.m_bRequestOk) << request;
    }
    EXPECT_EQ(services.closeRequests, 3);
    // A replay that failed to load leaves no current replay path.
    EXPECT_TRUE(CurrentPlay().m_szReplayPath.empty());
    EXPECT_EQ(started.back(), "1:user_data\\rpl4\\broken.rpl4_698");  // the second replay buffer
}

TEST_F(FileRequestsTest, CancelIsNoSuccessAndNoClose) {
    // With no picker answer the request is cancelled: done, not ok, nothing started and no close.
    DispatchMainRequest(UM_OPEN_REPLAY, 0, 0);
    EXPECT_TRUE(g_App.m_bRequestDone);
    EXPECT_FALSE(g_App.m_bRequestOk);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(services.closeRequests, 0);
    EXPECT_EQ(picker.seen.pattern, "*.rpl4_*");
    EXPECT_EQ(picker.seen.filterLabel, "ReplayFile ( *.rpl4_* )");
}

TEST_F(FileRequestsTest, LoadedReplayBecomesTheCurrentReplay) {
    picker.answer = "user_data\\rpl4\\run.rpl4_698";
    DispatchMainRequest(UM_OPEN_REPLAY, 0, 0);
    EXPECT_TRUE(g_App.m_bRequestOk);
    EXPECT_EQ(CurrentPlay().m_szReplayPath, "user_data\\rpl4\\run.rpl4_698");
}

TEST_F(FileRequestsTest, ReplaySaveOffersANameAfterTheStage) {
    cTempFolder folder;
    // An existing _00 file makes the proposal move on to the next number, _01, named after the
    // stage file's base name.
    WriteTestFile("user_data/rpl4/c01-1_00.rpl4_698", "x");
    CurrentPlay().m_szStagePath = "data\\stg4\\c01-1.stg4_002";
    DispatchMainRequest(UM_SAVE_REPLAY, 0, 0);
    EXPECT_EQ(picker.seen.defaultName, "c01-1_01.rpl4_698");
    EXPECT_EQ(picker.seen.startFolder, "user_data\\rpl4\\");
    EXPECT_EQ(picker.seen.title, "リプレイファイルの保存");
    EXPECT_EQ(picker.seen.filterLabel, "ReplayFile ( *.rpl4_698 )");
    EXPECT_EQ(picker.seen.pattern, "*.rpl4_698");
    // true asks for the English title.
    EXPECT_EQ(SaveReplayPickerSetup(true, "").title, "Save replay file");

    // Without a save dialog the proposal is taken; without a stage there is none.
    hooks.picker = nullptr;
    SetFileRequestHooks(hooks);
    DispatchMainRequest(UM_SAVE_REPLAY, 1, 0);
    EXPECT_TRUE(g_App.m_bRequestOk);
    EXPECT_EQ(started, (std::vector<std::string>{"1:user_data\\rpl4\\c01-1_01.rpl4_698"}));
    // Without a stage there is no proposal, so the save fails without calling the hook or asking
    // to close.
    CurrentPlay().m_szStagePath.clear();
    DispatchMainRequest(UM_SAVE_REPLAY, 0, 0);
    EXPECT_TRUE(g_App.m_bRequestDone);
    EXPECT_FALSE(g_App.m_bRequestOk);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(services.closeRequests, 0);
}

TEST_F(FileRequestsTest, WithoutHooksReplaysAreSavedFromAndLoadedIntoThePlay) {
    cTempFolder folder;
    std::filesystem::create_directories("user_data/rpl4");
    // With the hooks removed the real save and load run against the temporary user_data folder.
    hooks.loadReplay = nullptr;
    hooks.saveReplay = nullptr;
    hooks.picker = nullptr;
    SetFileRequestHooks(hooks);
    cCurrentPlay& play = CurrentPlay();
    play.m_szStagePath = "data\\stg4\\c02-1.stg4_000";
    play.m_Stage.m_StageCharas.resize(1);
    play.m_Stage.m_StageCharas[0].m_nGraphicNo = 1;
    play.m_Pristine = play.m_Stage;
    // Width 44 is set only on the pristine copy; after the reload both stage and pristine have it,
    // so the saved stage is the pristine one.
    play.m_Pristine.m_nWidth = 44;
    ResetReplayRecordings();
    // One recorded entry gives the replay directions to save and restore.
    g_ReplayNow.ReplayAppend(2, 1);
    DispatchMainRequest(UM_SAVE_REPLAY, 0, 0);
    EXPECT_TRUE(g_App.m_bRequestOk);

    // The play and recordings are cleared so the values checked below can only come from the saved
    // file.
    play = cCurrentPlay();
    ResetReplayRecordings();
    hooks.picker = &picker;
    SetFileRequestHooks(hooks);
    // The name the save proposed for stage c02-1 in an empty replay folder.
    picker.answer = "user_data\\rpl4\\c02-1_00.rpl4_698";
    DispatchMainRequest(UM_OPEN_REPLAY, 0, 0);
    EXPECT_TRUE(g_App.m_bRequestOk);
    EXPECT_EQ(play.m_Stage.m_nWidth, 44);
    EXPECT_EQ(play.m_Pristine.m_nWidth, 44);
    EXPECT_TRUE(g_ReplayNow.HasDirections());
    EXPECT_EQ(services.closeRequests, 0);
    // The globals are cleared again so later tests start empty.
    play = cCurrentPlay();
    ResetReplayRecordings();
}

TEST(FilePickerSetup, EnglishTitles) {
    EXPECT_EQ(OpenStagePickerSetup(true).title, "Load stage file");
    EXPECT_EQ(OpenReplayPickerSetup(true).title, "Load replay file");
    EXPECT_EQ(OpenReplayPickerSetup(false).title, "リプレイファイルの読み込み");
}

TEST(NameEntryRequest, RunsTheDialogAndSetsItsFlag) {
    int dialogs = 0;
    sFileRequestHooks hooks;
    hooks.runNameEntry = [&] { ++dialogs; };
    SetFileRequestHooks(hooks);
    // The handlers are installed after the hooks, and the hooks are cleared at the end.
    InstallFileRequestHandlers();
    g_App.m_bNameEntryDone = false;
    DispatchMainRequest(UM_NAME_ENTRY, 0, 0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(g_App.m_bNameEntryDone);
    SetFileRequestHooks({});
}
